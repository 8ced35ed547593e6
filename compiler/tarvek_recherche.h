// The default compilation: the reactions of one situation and the search
// of the reachable situations that builds the symbolic automaton, on the
// encoding of tarvek_compil.h.
#ifndef TARVEK_TARVEK_RECHERCHE_H
#define TARVEK_TARVEK_RECHERCHE_H

#include <cstdint>
#include <list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "FBA.h"
#include "bddpp.h"
#include "tarvek_compil.h"
#include "tarvek_decoupage.h"

// One reaction: from the situation initiale to the situation finale under
// the input context cond, emitting each output under its condition. The
// conditions live in the encoding's manager.
class trans_instantanee {
 public:
  trans_instantanee();
  trans_instantanee(std::set<int> initiale, std::set<int> finale, bdd* actions, bdd cond,
                    tpen_BDD_fichier* f);
  // Kept for old callers: a record without output conditions.
  trans_instantanee(int i, int j, bdd* actions, bdd cond, tpen_BDD_fichier* f);
  trans_instantanee(const trans_instantanee& r);
  trans_instantanee& operator=(const trans_instantanee& r);
  ~trans_instantanee();

  std::set<int> initiale;
  std::set<int> finale;
  bdd* actions;  // one per output of the grafcet; null without a grafcet
  bdd cond;
  tpen_BDD_fichier* fichier;
};

// Compares the situations and the grafcet, not the conditions.
bool operator!=(const trans_instantanee& a, const trans_instantanee& b);
std::ostream& operator<<(std::ostream& os, const trans_instantanee& r);

// What a search of the reactions of one situation ends on.
enum faute_reactions : int {
  pas_de_faute = 0,
  faute_cycle = 1,
  faute_indecise = 2,
  faute_action_sans_valeur = 3
};

// Every reaction of the grafcet from the situation depart, one per class of
// input values, its contexts split by the rule d (tarvek_decoupage.h):
// pas_de_faute when all contexts concluded, faute_cycle on an instability
// cycle and faute_indecise when some transition stays undecided, with the
// transitions concerned in *bad. An impulse action that reads a variable
// the automaton lacks ends the run with its message on the reaction that
// activates its step, or, where the rule says so, returns
// faute_action_sans_valeur instead.
int PFI_symbolique(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> Ecp0,
                   const std::set<int> Eca0, std::list<trans_instantanee>* reactions,
                   std::set<int>* bad, bool explain, std::ostream& log,
                   decoupage d = decoupage::decisif);

// What a search found: its counts of situations and of reactions, the
// situations in the order found and, for a search that does not end the
// process on it, the fault that stopped it (as PFI_symbolique returns it,
// 0 for none) with the transitions concerned.
struct bilan_recherche {
  long situations = 0;
  long reactions = 0;
  std::vector<std::set<int>> ordre;
  int faute = 0;
  std::set<int> bad;
};

// How the reactions reach the automaton: all those of a situation at once,
// or one at a time as they are found, which makes the nodes whose count the
// log shows after the search (the other way makes far fewer, and the same
// functions).
enum class pliage { par_situation, une_a_une };

// The default compilation. A name that two variables or actions of the
// automaton would share, or a fault of the grafcet, ends the process with
// its message and exit code 1. The caller owns the automaton.
FBA* genere_FBA_symbolique(tpen_BDD_fichier& f, std::ostream& log, bilan_recherche* bilan = nullptr,
                           pliage p = pliage::par_situation);
// The same search without the check of the names, which stops at the first
// fault with the automaton of the situations studied before it; done again
// from the start where the split's rule says so (recherche_a_refaire).
FBA* cherche_situations(tpen_BDD_fichier& f, std::ostream& log, bilan_recherche& bilan, pliage p,
                        decoupage d);
int lis_Xtheta(tpen_BDD_fichier& f, std::set<int>& s);
FBA* normalise_FBA(tpen_BDD_fichier& f, std::set<int> initial, int* varmap, int* outmap);
// The variables that the automaton has: the inputs and the step activities.
std::set<int> variables_de_l_automate(tpen_BDD_fichier& f);
// The condition of action k of step s as the search reads it, valuees being
// variables_de_l_automate(f): a condition that depends on any other
// variable ends the run with its message.
bdd cond_action_recherche(tpen_BDD_fichier& f, const std::set<int>& valuees, int s, int k);
// The first variable of c, in index order, that is not in valuees; -1 when
// there is none.
int variable_sans_valeur(tpen_BDD_fichier& f, const std::set<int>& valuees, const bdd& c);
// The search's crossing of conditions from the encoding's manager into the
// automaton's, by names: a variable that the automaton lacks reads as
// false, and the nodes are made as the conjunctions of each variable with
// its halves make them (see bdd_copy_by_names).
bdd_copy_by_names traduction_par_noms(bddpp_manager* de, bddpp_manager* vers);

// The record of the reaction r in a, its conditions translated by t; r's
// situations move into it.
FBA_transition normalise_transition_FBA(const FBA& a, trans_instantanee&& r, int* outmap,
                                        bdd_copy_by_names& t);
bdd* correspondance_FBA_actions(const FBA& a, tpen_BDD_fichier& f, int* outmap, bdd* conditions,
                                bdd_copy_by_names& t);
// b rebuilt by a translation of its own (see traduction_par_noms).
bdd bdd_translation_by_String(bddpp_manager* from, bdd b, bddpp_manager* to);
std::string chaine_ens_num_grafcet_trans(tpen_BDD_fichier& f, std::set<int>& transitions);

#endif
