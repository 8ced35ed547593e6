// The grafcet VHDL design of the symbolic automaton: plain port names, one
// clock edge, registers reset to the state the first reaction reaches.
#include "b_automaton.h"
#include "compil_messages.h"
#include "ecrivains.h"
#include "noms_cibles.h"

// The next-state functions are built before anything is printed, as in the
// main design: the order of the BDD operations decides the nodes created.
void FBA::VHDL_grafcet_put(std::ostream& os, int altera, int method) const {
  const cover_method couverture = cover_method_of(method);
  const std::string& m = name;
  std::string t = type_vhdl(altera);
  std::vector<bdd> suivantes, remises;
  for (int i = 0; i < state_variables_number; ++i) {
    suivantes.push_back(fba_fonction_suivante(*this, i));
    remises.push_back(manager->Bdd_simplify3(manager->Bdd_and(force1[i], initial_state),
                                             manager->Bdd_and(force0[i], initial_state)));
  }
  std::vector<std::string> etats = fba_noms_etats(*this), actions = fba_noms_actions(*this);
  os << "-- VHDL generation by tarvek from " << m << " grafcet" << std::endl << std::endl;
  if (altera)
    os << "LIBRARY ieee;" << std::endl
       << "USE ieee.std_logic_1164.all;" << std::endl
       << "USE ieee.std_logic_unsigned.all;" << std::endl
       << std::endl;
  entite_ports_vhdl(os, m, altera, fba_noms_entrees(*this), "reset", "clk", actions, "     ");
  signaux_vhdl(os, etats, t);
  os << "begin" << std::endl
     << "-- state and output computation" << std::endl
     << "process (clk,reset)" << std::endl
     << "begin" << std::endl
     << "  if (reset = '0') then " << std::endl;
  for (auto const& a : actions) os << "    " << a << " <= '0';" << std::endl;
  os << std::endl;
  for (int i = 0; i < state_variables_number; ++i)
    os << "    " << etats[i] << " <= " << valeur_vhdl(*manager, remises[i], couverture) << ";"
       << std::endl;
  os << "  elsif ( clk'event and clk='1') then " << std::endl;
  fba_reaction_vhdl(os, *this, actions, suivantes, couverture);
}

// Plain ports, and the states and next states as signals.
std::string verif_noms_vhdl_grafcet(const noms_automate& a, int altera) {
  std::vector<nom_ecrit> n;
  ajoute_noms(n, a.entrees, origine_input);
  n.push_back({"reset", "the reset port"});
  n.push_back({"clk", "the clock port"});
  ajoute_noms(n, a.sorties, origine_output);
  ajoute_noms(n, a.etats, origine_etat);
  ajoute_noms(n, a.suivants, origine_suivant);
  n.push_back({type_vhdl(altera), "the signal type"});
  std::string r = verif_noms_fichier(langage_vhdl, "grafcet VHDL", unites_vhdl(a.module), n);
  return r.empty() ? verif_module_vhdl("grafcet VHDL", a.module, altera) : r;
}
