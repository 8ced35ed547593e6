// The default compilation: the breadth-first search of the reachable
// situations, each one's reactions folded into the symbolic automaton, and
// the crossing of their conditions from the encoding's manager into the
// automaton's by variable names.
#include <algorithm>
#include <deque>
#include <iostream>
#include <sstream>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Stringpp.h"
#include "compil_messages.h"
#include "compil_modes.h"
#include "g_messages.h"
#include "listpp.h"
#include "tarvek_recherche.h"
#include "tarvek_ensembles.h"

namespace {

struct hache_situation {
  size_t operator()(const std::set<int>& s) const {
    size_t h = s.size();
    for (int e : s) h = h * 1000003u ^ static_cast<size_t>(e);
    return h;
  }
};

// The situations in their order of discovery, which the trace lists, and
// an index beside them so that a reached situation is found at once.
class situations_connues {
 public:
  bool contient(const std::set<int>& s) const { return index.count(s) != 0; }
  void ajoute(const std::set<int>& s) {
    liste.push_back(s);
    index.insert(s);
  }
  size_t nombre() const { return liste.size(); }
  const std::list<std::set<int>>& dans_l_ordre() const { return liste; }

 private:
  std::list<std::set<int>> liste;
  std::unordered_set<std::set<int>, hache_situation> index;
};

// The log receives the faulty set before the message ends the run, with or
// without -explain.
[[noreturn]] void faute_du_grafcet(tpen_BDD_fichier& f, int resultat, std::set<int>& bad,
                                   std::ostream& log) {
  const std::string fin = "\n\n  --> break compilation processing ...\n";
  std::string ensemble = chaine_ens_num_grafcet_trans(f, bad);
  if (resultat == faute_cycle) {
    log << "CYCLE linked to : " << std::endl << bad << std::endl;
  } else {
    log << "UNDETERMINISM OR CAUSALITY VIOLATION !" << std::endl;
    log << "about : " << bad << std::endl;
  }
  affiche_ens_num_grafcet_trans(log, f, bad) << std::endl;
  if (resultat == faute_cycle)
    arrete_sur_message("INSTABILITY CYCLE including the transitions set: " + ensemble + fin);
  arrete_sur_message("UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:" +
                     ensemble + fin);
}

// The reactions are listed anew after every situation: each one's line is
// made once, when it is found, and the list kept as its text.
void trace_listes(std::ostream& log, const situations_connues& connues, const std::string& toutes) {
  log << std::endl << "SITUATIONS LIST:" << std::endl;
  for (auto const& s : connues.dans_l_ordre()) {
    log << "{";
    for (int e : s) log << e << " ";
    log << "} " << std::endl;
  }
  log << std::endl << std::endl << "TRANSITIONS LIST: " << std::endl;
  log << toutes;
}

void montre_compteurs(const char* trouvees, const char* restantes, size_t n, size_t q) {
  std::cout << trouvees << n << restantes << q << "   \r" << std::flush;
}

// The reactions of one situation: the new targets are queued, every
// reaction is folded into the automaton. One at a time, each is translated
// and folded before the next is looked at, as the counts of the log have it.
// The reactions are left without their situations, which move into the
// automaton's records.
void traite_reactions(FBA& a, std::list<trans_instantanee>& reactions, int* outmap,
                      situations_connues& connues, std::deque<std::set<int>>& attente,
                      std::string& toutes, pliage p, std::ostream& log,
                      FBA_pli& pli, bdd_copy_by_names& t) {
  if (explain_mode) log << "==> SITUATIONS GOAL: " << std::endl;
  std::vector<FBA_transition> traduites;
  if (p == pliage::par_situation) traduites.reserve(reactions.size());
  for (auto& r : reactions) {
    if (explain_mode) {
      std::ostringstream ligne;
      ligne << r;
      toutes += ligne.str();
    }
    if (connues.contient(r.finale)) {
      if (explain_mode) log << "  ==> SITUATION ALREADY FOUND: " << r.finale << std::endl;
    } else {
      if (explain_mode) log << "  ==> NEW SITUATION: " << r.finale << std::endl;
      attente.push_back(r.finale);
      connues.ajoute(r.finale);
    }
    if (p == pliage::une_a_une)
      a.add_evolution(normalise_transition_FBA(a, std::move(r), outmap, t));
    else
      traduites.push_back(normalise_transition_FBA(a, std::move(r), outmap, t));
  }
  pli.ajoute(traduites);
}

// One search of the situations under one rule of the splits, up to the
// first fault. montre: the counters of -show, which a search done again
// does not show again.
FBA* explore(tpen_BDD_fichier& f, std::ostream& log, bilan_recherche& bilan, pliage p, decoupage d,
             bool montre) {
  bilan = bilan_recherche();
  int* varmap = new int[f.nombre_variables()];
  int* outmap = new int[f.nbr_outputs()];
  std::set<int> s0;
  lis_Xtheta(f, s0);
  situations_connues connues;
  connues.ajoute(s0);
  std::deque<std::set<int>> attente{s0};
  FBA* a = normalise_FBA(f, s0, varmap, outmap);
  std::list<trans_instantanee> reactions;
  std::string toutes;
  FBA_pli pli(*a);
  bdd_copy_by_names traduction = traduction_par_noms(f.man(), a->get_manager());
  // Folded one at a time, the reactions make the nodes that the log counts
  // with a collection after each situation. Else a collection, which walks
  // every slot of the store, waits until the nodes made since the last one
  // could fill an eighth of it: the store holds every node that building
  // the initial situation made, n^2 / 2 for n steps.
  int collecte = a->get_bdd_nodes_number();
  while (!attente.empty()) {
    if (montre) montre_compteurs("FINDING STATES: ", "  REMAIN STATES: ", connues.nombre(), attente.size());
    if (explain_mode)
      log << "FINDING STATES: " << connues.nombre() << "  REMAIN STATES: " << attente.size() << std::endl;
    std::set<int> s = attente.front();
    attente.pop_front();
    if (explain_mode) log << "SITUATION DE DEPART: " << s << std::endl << std::endl;
    bilan.faute = PFI_symbolique(f, s, {}, {}, &reactions, &bilan.bad, explain_mode, log, d);
    if (bilan.faute != 0) break;
    traite_reactions(*a, reactions, outmap, connues, attente, toutes, p, log, pli, traduction);
    bilan.reactions += static_cast<long>(reactions.size());
    log.flush();
    if (explain_mode) trace_listes(log, connues, toutes);
    size_t faits = static_cast<size_t>(a->get_bdd_nodes_number() - collecte);
    if (p == pliage::une_a_une || 8 * faits >= a->get_manager()->Bdd_store_slots()) {
      a->bdd_garbage_collector();
      collecte = a->get_bdd_nodes_number();
    }
  }
  pli.termine();
  if (montre && bilan.faute == 0) {
    montre_compteurs("FINDING SITUATIONS: ", "  REMAIN SITUATIONS: ", connues.nombre(), 0);
    std::cout << std::endl;
  }
  bilan.situations = static_cast<long>(connues.nombre());
  bilan.ordre.assign(connues.dans_l_ordre().begin(), connues.dans_l_ordre().end());
  delete[] varmap;
  delete[] outmap;
  return a;
}

}  // namespace

FBA* cherche_situations(tpen_BDD_fichier& f, std::ostream& log, bilan_recherche& bilan, pliage p,
                        decoupage d) {
  log << std::endl << "EFFECTIVE COMPILATION" << std::endl << std::endl;
  if (show_mode) std::cout << "COMPILATION BY REACHABLE SITUATIONS" << std::endl;
  FBA* a = explore(f, log, bilan, p, d, show_mode);
  if (recherche_a_refaire(d, bilan.faute)) {
    delete a;
    a = explore(f, log, bilan, p, decoupage::exhaustif, false);
  }
  return a;
}

FBA* genere_FBA_symbolique(tpen_BDD_fichier& f, std::ostream& log, bilan_recherche* bilan, pliage p) {
  verif_noms_par_situations(f);
  bilan_recherche b;
  FBA* a = cherche_situations(f, log, b, p, decoupage::decisif);
  if (b.faute != 0) faute_du_grafcet(f, b.faute, b.bad, log);
  if (bilan) *bilan = b;
  return a;
}

// Only the steps of type 1 are taken: the checks before any compilation
// refuse every other type but the normal step.
int lis_Xtheta(tpen_BDD_fichier& f, std::set<int>& s) {
  for (int e : f.ens_ident_etapes())
    if (f.type_etape(e) == 1) s.insert(e);
  return f.nbr_etapes();
}

// Boolean inputs first, then event inputs, each in declaration order.
// Outputs that share a name share one action.
FBA* normalise_FBA(tpen_BDD_fichier& f, std::set<int> initial, int* varmap, int* outmap) {
  for (int i = 0; i < f.nombre_variables(); ++i) varmap[i] = -1;
  std::list<FSM_input> inputs;
  int p = 0;
  for (int v : f.ens_conditions_externes()) {
    inputs.push_back(FSM_input(FSM_bool, f.nom_variable(v)));
    varmap[v] = p++;
  }
  for (int v : f.ens_evenements_externes()) {
    inputs.push_back(FSM_input(FSM_pure, f.nom_variable(v)));
    varmap[v] = p++;
  }
  std::list<std::string> etats, actions;
  for (int s : f.ens_ident_etapes()) etats.push_back(f.nom_etape(s));
  for (int o = 0; o < f.nbr_outputs(); ++o) {
    std::string nom = f.nom_output(o);
    if (!item_in(actions, nom)) actions.push_back(nom);
    outmap[o] = item_where(actions, nom) - 1;
  }
  FBA* a = new FBA(f.mon_nom_module(), initial, inputs, actions, etats);
  // The impulse actions are collected by each reaction instead.
  const std::set<int> valuees = variables_de_l_automate(f);
  for (int s : f.ens_ident_etapes()) {
    for (int k = 0; k < f.nbr_actions(s); ++k) {
      int o = f.ident_output(s, k);
      if (f.type_output(o) != "bool") continue;
      bdd c = bdd_translation_by_String(f.man(), cond_action_recherche(f, valuees, s, k),
                                        a->get_manager());
      a->add_post_evolution(s, outmap[o], c);
    }
  }
  return a;
}

// The translation into the automaton reads a variable that the automaton
// lacks as false: an action on a step's activation or deactivation, or on an
// input's previous value, would silently never sound. A name that the
// function does not depend on is harmless.
std::set<int> variables_de_l_automate(tpen_BDD_fichier& f) {
  std::set<int> r = set_union(f.ens_conditions_externes(), f.ens_evenements_externes());
  for (int s = 0; s < f.nbr_etapes(); ++s) r.insert(f.ident_cond_X_etape(s));
  return r;
}

int variable_sans_valeur(tpen_BDD_fichier& f, const std::set<int>& valuees, const bdd& c) {
  for (long v : f.man()->set_of_index_depend_on(c)) {
    int i = static_cast<int>(v);
    if (!valuees.count(i)) return i;
  }
  return -1;
}

bdd cond_action_recherche(tpen_BDD_fichier& f, const std::set<int>& valuees, int s, int k) {
  bdd c = f.bdd_cond_action(s, k);
  int i = variable_sans_valeur(f, valuees, c);
  if (i < 0) return c;
  std::string output = f.nom_output(f.ident_output(s, k));
  arrete_sur_message(message_cond_action_sans_valeur(f.nom_etape(s), f.cond_action(s, k), output,
                                                     f.nom_variable(i)));
}

FBA_transition normalise_transition_FBA(const FBA& a, trans_instantanee&& r, int* outmap,
                                        bdd_copy_by_names& t) {
  bdd* conditions = correspondance_FBA_actions(a, *r.fichier, outmap, r.actions, t);
  bdd c = t.copy(r.cond);
  FBA_transition n(&a, std::move(r.initiale), std::move(r.finale), conditions, c);
  delete[] conditions;
  return n;
}

// Outputs declared under one name share one action, which is emitted when
// any of them is: their conditions are ORed.
bdd* correspondance_FBA_actions(const FBA& a, tpen_BDD_fichier& f, int* outmap, bdd* conditions,
                                bdd_copy_by_names& t) {
  bddpp_manager* vers = a.get_manager();
  bdd* r = new bdd[a.get_actions_number()];
  for (int j = 0; j < a.get_actions_number(); ++j) r[j] = vers->Bdd_zero();
  for (int o = 0; o < f.nbr_outputs(); ++o) {
    bdd c = t.copy(conditions[o]);
    r[outmap[o]] = vers->Bdd_or(r[outmap[o]], c);
  }
  return r;
}

bdd_copy_by_names traduction_par_noms(bddpp_manager* de, bddpp_manager* vers) {
  return bdd_copy_by_names(de, vers);
}

bdd bdd_translation_by_String(bddpp_manager* from, bdd b, bddpp_manager* to) {
  return traduction_par_noms(from, to).copy(b);
}

std::string chaine_ens_num_grafcet_trans(tpen_BDD_fichier& f, std::set<int>& transitions) {
  std::string r = "{";
  bool premier = true;
  for (int t : transitions) {
    r += (premier ? "" : ",") + nom_transition(f, t);
    premier = false;
  }
  return r + "}";
}
