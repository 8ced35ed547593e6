// Vestrane Mealy machines of both automata: the registers with their
// initial values, then the equations as sums of products in words.
#include "b_automaton.h"
#include "ecrivains.h"
#include "noms_cibles.h"

void FBA::VUNE_put(std::ostream& os, int method) const {
  int n = state_variables_number;
  os << "module " << name << ":" << std::endl;
  if (inputs_number > 0) os << "Input: " << liste_noms(fba_noms_entrees(*this)) << ";" << std::endl;
  if (actions_number > 0)
    os << "Output: " << liste_noms(fba_noms_actions(*this)) << ";" << std::endl;
  os << std::endl << "Mealy Machine" << std::endl << "Register:" << std::endl;
  // Each register line is state, initial bit, next state; lines are joined by commas and the last
  // ends with a semicolon, so with n = 2 the first line ends in "," and the second in ";".
  for (int i = 0; i < n; ++i)
    os << "  " << fba_nom_etat(*this, i) << ": " << (variable_initialy_true(i) ? "1" : "0") << ": "
       << fba_nom_etat_suivant(*this, i) << (i + 1 < n ? "," : ";") << std::endl;
  os << std::endl;
  // The equations are printed as sums of products, using the cover that `method` selects.
  equations_fba(os, *this, cover_method_of(method), nullptr);
  os << std::endl << "end" << std::endl << std::endl;
}

void b_automaton::VUNE_put(std::ostream& os, int method, std::string const& module) {
  int n = names.nb_state_vars;
  os << "module " << module << ":" << std::endl;
  if (names.nb_inputs > 0)
    os << "Input: " << liste_noms(noms_table(names.input_names, names.nb_inputs)) << ";"
       << std::endl;
  if (names.nb_outputs > 0)
    os << "Output: " << liste_noms(noms_table(names.output_names, names.nb_outputs)) << ";"
       << std::endl;
  os << std::endl;
  // With locals, their list opens a block that the "}" before "end" closes; without them, an empty
  // line takes its place.
  if (names.nb_locals > 0)
    os << "local " << liste_noms(noms_table(names.local_names, names.nb_locals)) << std::endl
       << "{" << std::endl;
  else
    os << std::endl;
  os << "Mealy Machine" << std::endl << std::endl;
  // Unlike the symbolic writer, the Register section is left out when there are no state
  // variables.
  if (n > 0) {
    os << "Register: " << std::endl;
    for (int i = 0; i < n; ++i)
      os << names.state_names[i] << " : " << (initial_values[i] == 1 ? "1" : "0") << " : "
         << names.next_state_names[i] << (i + 1 < n ? "," : ";") << std::endl;
    os << std::endl;
  }
  if (wood->exp_number() > 0) {
    wood->Put_basic_doc(os, method);
    os << std::endl;
  }
  if (names.nb_locals > 0) os << "}" << std::endl;
  os << "end" << std::endl << std::endl;
}

// The module name is checked in its own space, apart from the variables, which are checked against
// each other.
std::string verif_noms_vestrane(const noms_automate& a) {
  return verif_noms_fichier(langage_vestrane, "Vestrane", {{a.module, origine_module(a.module)}},
                            noms_variables(a));
}
