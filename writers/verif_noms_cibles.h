// The check of the names of each target, before its writer runs: what the
// driver calls. The languages' tables behind it are in noms_cibles.h.
#ifndef TARVEK_VERIF_NOMS_CIBLES_H
#define TARVEK_VERIF_NOMS_CIBLES_H

#include <list>
#include <string>
#include <vector>

class FBA;
class b_automaton;

// The names of an automaton as the writers read them: the symbolic automaton
// has no locals and no node network.
struct noms_automate {
  std::string module;
  bool equationnel = false;
  std::vector<std::string> entrees, sorties, etats, suivants, locales;
  long nbr_noeuds = 0;  // the node networks' element count (Bdd_total_size)
};
noms_automate noms_automate_de(const FBA& a);
noms_automate noms_automate_de(b_automaton& a, const std::string& module);

// The check of each target, before its writer runs: "" or the message.
std::string verif_noms_c(const noms_automate& a);
std::string verif_noms_ino(const noms_automate& a, const std::list<std::string>& evenements);
std::string verif_noms_vhdl(const noms_automate& a, int altera);
std::string verif_noms_vhdl_grafcet(const noms_automate& a, int altera);
std::string verif_noms_blif(const noms_automate& a);
std::string verif_noms_fba(const noms_automate& a);
std::string verif_noms_lustre(const noms_automate& a);
std::string verif_noms_vestrane(const noms_automate& a);
std::string verif_noms_esterel(const noms_automate& a);
std::string verif_noms_brimot(const noms_automate& a);
std::string verif_noms_sc(const noms_automate& a);
std::string verif_noms_csharp(const noms_automate& a);
std::string verif_noms_systemc(const noms_automate& a);
std::string verif_noms_latex(const noms_automate& a);

#endif
