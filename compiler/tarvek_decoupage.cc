// The split's rule, whole. The fixed point of a reaction (tarvek_pfi.cc)
// asks it, whenever nothing fires, which literal to split the context on;
// the search (tarvek_recherche.cc) asks it whether to start again.
#include "tarvek_decoupage.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "tarvek_ensembles.h"
#include "tarvek_valuation.h"

namespace {

// r cut to one literal: r itself when it is one, else the positive literal
// of its top variable; a constant as it is.
bdd litteral(bddpp_manager* m, const bdd& r) {
  if (m->Bdd_is_tautology(r) || m->Bdd_is_var(r) || m->Bdd_is_negvar(r)) return r;
  return m->Bdd_if(r);
}

// The strongly connected components of a graph given by its successors,
// numbered in the order they are closed: an arc between two components
// goes from a higher number to a lower one. Iterative, as a chain of
// thousands of steps would be a recursion that deep.
std::vector<int> composantes(const std::vector<std::vector<int>>& suivants, int& nbr) {
  const int n = static_cast<int>(suivants.size());
  std::vector<int> rang(n, -1), bas(n, 0), composante(n, -1), pile;
  std::vector<std::pair<int, size_t>> appels;
  int compteur = 0;
  nbr = 0;
  for (int racine = 0; racine < n; ++racine) {
    if (rang[racine] >= 0) continue;
    rang[racine] = bas[racine] = compteur++;
    pile.push_back(racine);
    appels.push_back({racine, 0});
    while (!appels.empty()) {
      int v = appels.back().first;
      size_t& i = appels.back().second;
      if (i < suivants[v].size()) {
        int w = suivants[v][i++];
        if (rang[w] < 0) {
          rang[w] = bas[w] = compteur++;
          pile.push_back(w);
          appels.push_back({w, 0});
        } else if (composante[w] < 0) {
          bas[v] = std::min(bas[v], rang[w]);
        }
        continue;
      }
      if (bas[v] == rang[v]) {
        int w;
        do {
          w = pile.back();
          pile.pop_back();
          composante[w] = nbr;
        } while (w != v);
        ++nbr;
      }
      appels.pop_back();
      if (!appels.empty()) bas[appels.back().first] = std::min(bas[appels.back().first], bas[v]);
    }
  }
  return composante;
}

// Among the transitions a_entree, those that no other of them reaches but
// through a loop of its own. The graph: the undecided transitions point to
// their downstream steps still pending, which point to their undecided
// downstream transitions; steps are numbered after the transitions.
ensemble_dense sans_amont_ouvert(const topologie_grafcet& g, const ensemble_dense& depart,
                                 const etapes_connues& e, const ensemble_dense& indecises,
                                 const ensemble_dense& a_entree) {
  const int T = g.nbr_transitions;
  ensemble_dense en_attente = g.etapes - depart;
  en_attente -= e.entrees;
  en_attente -= e.pas_entrees;
  std::vector<std::vector<int>> suivants(static_cast<size_t>(T + g.nbr_etapes));
  indecises.pour_chaque([&](int t) {
    (g.aval[t] & en_attente).pour_chaque([&](int s) { suivants[t].push_back(T + s); });
  });
  en_attente.pour_chaque([&](int s) {
    (g.sortantes[s] & indecises).pour_chaque([&](int t) { suivants[T + s].push_back(t); });
  });
  int nbr = 0;
  std::vector<int> composante = composantes(suivants, nbr);
  std::vector<std::vector<int>> membres(static_cast<size_t>(nbr));
  for (size_t v = 0; v < suivants.size(); ++v) membres[composante[v]].push_back(static_cast<int>(v));
  std::vector<char> ouverte(nbr, 0), nourrie(nbr, 0);
  a_entree.pour_chaque([&](int t) { ouverte[composante[t]] = 1; });
  // Upstream components first: they carry the higher numbers.
  for (int c = nbr - 1; c >= 0; --c)
    for (int v : membres[c])
      for (int w : suivants[v])
        if (composante[w] != c && (ouverte[c] || nourrie[c])) nourrie[composante[w]] = 1;
  ensemble_dense r;
  a_entree.pour_chaque([&](int t) {
    if (!nourrie[composante[t]]) r.ajoute(t);
  });
  return r;
}

// Whether every transition still undecided waits on a step that nothing
// can enter in this reaction: the largest set of steps neither active at
// the start nor known entered, each of whose upstream transitions has not
// fired and is certainly not fired or leaves a step of the set. The first
// entry into the set would need one of its steps active already. Such
// transitions never fire, whatever their inputs: every context below ends
// alike at all its inputs, only its undecided transitions being split.
bool ne_restent_que_des_mortes(const topologie_grafcet& g, const ensemble_dense& depart,
                               const etapes_connues& e, const ensemble_dense& Tcnf,
                               const ensemble_dense& Tcf) {
  ensemble_dense indecises = g.transitions - (Tcnf | Tcf);
  ensemble_dense fermees = g.etapes - depart;
  fermees -= e.entrees;
  for (bool change = true; change;) {
    change = false;
    (fermees - e.pas_entrees).pour_chaque([&](int s) {
      bool ouverte = g.entrantes[s].rencontre(Tcf);
      (g.entrantes[s] - Tcnf).pour_chaque([&](int t) {
        if (!g.amont[t].rencontre(fermees)) ouverte = true;
      });
      if (ouverte) fermees.retire(s), change = true;
    });
  }
  bool toutes = true;
  indecises.pour_chaque([&](int t) {
    if (!g.amont[t].rencontre(fermees)) toutes = false;
  });
  return toutes;
}

// Whether the variable of the literal x is one that the reduced
// assertion reads.
bool lit_l_assertion(valuateur& V, const bdd& x) {
  bddpp_manager* m = V.man();
  return m->set_of_index_depend_on(V.assertion_reduite()).count(m->Index_var_by_bdd(x)) != 0;
}

// assertion_sans_chute on a. The verdicts on the functions already judged
// are kept by node, the functions themselves held in gardees so that no
// node is freed and made anew for another; reste counts down the functions
// that may still be judged.
struct verdicts_de_chute {
  std::map<std::pair<const void*, int>, bool> vus;
  std::vector<bdd> gardees;
  int reste = 4096;
};

bool sans_chute(bddpp_manager* m, const bdd& a, verdicts_de_chute& j) {
  if (m->Bdd_is_one_tautologic(a) || (!m->Bdd_is_tautology(a) && m->Bdd_is_cube(a))) return true;
  if (m->Bdd_is_tautology(a)) return false;
  auto cle = std::make_pair(static_cast<const void*>(a.node()), a.link_type());
  auto deja = j.vus.find(cle);
  if (deja != j.vus.end()) return deja->second;
  if (--j.reste < 0) return false;
  j.gardees.push_back(a);
  bool r = true;
  for (long v : m->set_of_index_depend_on(a)) {
    bdd x = m->Bdd_var_by_index(v);
    for (const bdd& l : {x, m->Bdd_not(x)}) {
      bdd c = m->Bdd_cube_reduce(a, l);
      r = r && !m->Bdd_is_zero_tautologic(c) && sans_chute(m, c, j);
    }
    if (!r) break;
  }
  j.vus[cle] = r;
  return r;
}

}  // namespace

bool assertion_sans_chute(bddpp_manager* m, const bdd& a) {
  verdicts_de_chute j;
  return sans_chute(m, a, j);
}

// The last qualifying transition in position order wins; the result is cut
// to one literal: the function itself when it is one, else the positive
// literal of its top variable. Each quantification makes nodes: the
// transitions are taken in the same order whatever the sets' form. A
// receptivity already decided asks nothing of the inputs and is passed
// over.
bdd entree_a_scinder(const ensemble_dense& transitions, valuateur& v) {
  bddpp_manager* m = v.man();
  ensemble_dense ouvertes = transitions - v.certainement_vraies();
  ouvertes -= v.certainement_fausses();
  bdd r = m->Bdd_zero();
  ouvertes.pour_chaque([&](int t) {
    bdd d = v.bdd_entrees(t);
    if (!m->Bdd_is_tautology(d)) r = d;
  });
  return litteral(m, r);
}

bdd help_Tpf(const topologie_grafcet& g, const etapes_connues& e, const ensemble_dense& Tcnf,
             const ensemble_dense& Tcf, valuateur& v) {
  bdd r = entree_a_scinder(e.pretes, v);
  if (!v.man()->Bdd_is_zero_tautologic(r)) return r;
  return entree_a_scinder(g.transitions - (Tcnf | Tcf), v);
}

// Where a loop of undecided transitions holds the steps after it pending,
// the last transition in position order may lie downstream of the loop:
// each split there doubles the contexts below it and decides nothing of
// the loop, so that the reactions grew with the chain written after the
// loop, and with the place where the loop's transitions were written. A
// split on the loop's own input decides the loop, whose deciding teaches
// the rest. The receptivities are asked in the same order as
// entree_a_scinder asks them, which makes the same nodes.
bdd entree_en_amont(const topologie_grafcet& g, const ensemble_dense& depart,
                    const etapes_connues& e, const ensemble_dense& Tcnf, const ensemble_dense& Tcf,
                    valuateur& v) {
  bddpp_manager* m = v.man();
  ensemble_dense indecises = g.transitions - (Tcnf | Tcf);
  ensemble_dense ouvertes = indecises - v.certainement_vraies();
  ouvertes -= v.certainement_fausses();
  std::vector<std::pair<int, bdd>> lues;
  ensemble_dense a_entree;
  ouvertes.pour_chaque([&](int t) {
    bdd d = v.bdd_entrees(t);
    if (m->Bdd_is_tautology(d)) return;
    lues.emplace_back(t, d);
    a_entree.ajoute(t);
  });
  if (lues.empty()) return m->Bdd_zero();
  ensemble_dense premieres = sans_amont_ouvert(g, depart, e, indecises, a_entree);
  // premieres holds at least the transitions of the first loop, in the
  // flow, that has an open input; the last one read stands for safety.
  // Among them, the literal that most of them read: a loop entered on t
  // and left back on "not d and not t" is decided by t alone, where d
  // leaves t open in one half, and which of the two came last in position
  // order made parallel branches of such loops cost five times more
  // written one way than the other. Ties go to the last one in position.
  std::vector<const bdd*> candidats;
  for (auto const& [t, d] : lues)
    if (premieres.contient(t)) candidats.push_back(&d);
  if (candidats.empty()) return litteral(m, lues.back().second);
  bdd meilleur;
  int score_meilleur = -1;
  for (const bdd* d : candidats) {
    bdd l = litteral(m, *d);
    long x = m->Index_var_by_bdd(l);
    int score = 0;
    for (const bdd* c : candidats) score += m->Variable_awaited(*c, x) != 0;
    if (score >= score_meilleur) meilleur = l, score_meilleur = score;
  }
  return meilleur;
}

// An assertion on a step's edge or an input's previous value allows an
// input only as the reaction learns its events; one that reads a variable
// of a receptivity makes the code, on the inputs it excludes, follow the
// splits, which then stay those that the files have always had: see the
// argument below.
void regle_decoupage::lit_la_situation(const valuateur& V, const ensemble_dense& D) {
  if (situation == decoupage::decisif && V.assertion_lit_la_reaction() && !V.assertion_a_part())
    situation = decoupage::exhaustif;
  en_amont = situation == decoupage::decisif && V.assertion_a_part();
  essai = situation == decoupage::decisif && !en_amont && essai_permis &&
          assertion_sans_chute(V.man(), V.assertion_reduite());
  if (en_amont || essai) depart = D;
}

// While the step events are still being learnt, a transition whose
// upstream steps are not active or certainly activated (help_Tpf's second
// pass) is not split on: the learning may yet put it into Tcnf, or make its
// steps certain and it a candidate of the first pass, and both halves would
// end alike. Once the learning has stopped, the second pass is taken, and a
// context is concluded, as ever, only when nothing open is left. Its
// transition is chosen upstream first (entree_en_amont) where the
// assertion reads no variable of a receptivity: there no half is dropped
// and no receptivity cut by the assertion, so that x ends alike at every
// input, whichever open input was split on (below).
//
// Why the functions, where the general assertion A holds, the situations
// and the faults are those of the split on every open input. Take a start
// situation and inputs x that A, read with its steps, allows. A context is
// a cube Q of input literals and r|Q(x) = r(x); once A|Q is a cube c, the
// receptivities are cut by c as well, and r|Q|c(x) = r(x) since c(x)
// holds: whatever x's context decides, x decides alike. A half that A
// excludes holds no such x and is dropped; every context concluded holds
// one. The learning (Ecp, Eca, Tpf, Tcnf) only grows and follows from the
// start and the decided receptivities, which read the start, the
// reaction's events and the inputs, never the steps reached on the way; a
// transition fires only when its receptivity is true, its rivals decided
// and the deactivation of its downstream steps known. A split put off
// here is on a transition that cannot fire yet: made, it would only speed
// the learning up. So x ends where the fixed point with x known ends, with
// the same impulses or fault, however its context was split: both rules'
// reactions agree at x, reach the same situations (each target is that of
// some such x) and meet a fault in a context only if each such x in it
// does. At the inputs that A excludes, the code goes where the splits led
// their context. Both rules follow a split until the events it makes
// certain are learnt (apprendrait_encore): a search that stopped sooner
// called some determined reactions undetermined. This fails where two
// transitions leaving one step can fire for one x, which fire together or
// in turn as the events are learnt (the interpreted parallelism check
// refuses that), and for an assertion on a step's edge or an input's
// previous value, which allows x only as the reaction learns its events:
// lit_la_situation then splits that situation on every open input. Which
// fault is met first follows the order of the contexts, which the search
// answers by doing it again that way (recherche_a_refaire).
bdd regle_decoupage::entree(const topologie_grafcet& g, const etapes_connues& e,
                            const ensemble_dense& Tcnf, const ensemble_dense& Tcf, valuateur& V,
                            bool apprend) {
  if (essai) return entree_essayee(g, e, Tcnf, Tcf, V, apprend);
  if (situation == decoupage::decisif && apprend) return entree_a_scinder(e.pretes, V);
  if (!en_amont) return help_Tpf(g, e, Tcnf, Tcf, V);
  bdd r = entree_a_scinder(e.pretes, V);
  if (!V.man()->Bdd_is_zero_tautologic(r)) return r;
  return entree_en_amont(g, depart, e, Tcnf, Tcf, V);
}

// Where the assertion reads a variable of a receptivity, the code at the
// inputs it excludes follows the order in which its variables are split:
// at such an x, a context ends as at the x' that the assertion, reduced
// to a cube by the splits made so far, makes of x. A chain with a loop
// and such an assertion thus kept the old choice, whose splits downstream
// of the loop made it cost a hundred times more written one way than the
// other. The try takes the upstream choice wherever it splits on no
// variable that the reduced assertion reads, and keeps the old one
// otherwise until it first differs from it. Below a split that differs,
// no variable of the assertion is split on: every context holds, beside
// each x, the x' of the old splits (which differ from x only on those
// variables) and ends alike at all its inputs, as at that x'; and an
// assertion without chute (assertion_sans_chute) dropped no half of the
// old splits either. A split on such a variable below one that differed
// would follow another order: the try then gives up, and the situation is
// done again the old way; but not where every transition still undecided
// waits on a step that nothing can enter (ne_restent_que_des_mortes): none
// of them fires, so that the context's outcome is already that of all its
// inputs, and no half is dropped. Giving up there made a branch of loops
// beside a loop under such an assertion cost four times more written in
// the order of its flow than in the other: the learning never tells that
// a loop's steps, which only each other enter, stay inactive, and the old
// way split the whole branch again. Where the reduced assertion reads no
// variable of a receptivity any more, its variables are never split on
// again, and the upstream choice is the situation's as above.
bdd regle_decoupage::entree_essayee(const topologie_grafcet& g, const etapes_connues& e,
                                    const ensemble_dense& Tcnf, const ensemble_dense& Tcf,
                                    valuateur& V, bool apprend) {
  bddpp_manager* m = V.man();
  bdd r = entree_a_scinder(e.pretes, V);
  if (m->Bdd_is_zero_tautologic(r) && !apprend) {
    if (V.assertion_a_part()) return entree_en_amont(g, depart, e, Tcnf, Tcf, V);
    bdd ancienne = entree_a_scinder(g.transitions - (Tcnf | Tcf), V);
    r = entree_en_amont(g, depart, e, Tcnf, Tcf, V);
    if (r != ancienne && !m->Bdd_is_zero_tautologic(r) && !lit_l_assertion(V, r)) {
      devie = true;
      return r;
    }
    r = ancienne;
  }
  if (devie && !m->Bdd_is_zero_tautologic(r) && lit_l_assertion(V, r) &&
      !ne_restent_que_des_mortes(g, depart, e, Tcnf, Tcf))
    abandon = true;
  return r;
}

// The events of an iteration came from the Tpf of the one before: a
// transition that the split made certain would be learnt at the next
// iteration. Stopping here would leave it undecided and report a
// non-determinism that the grafcet does not have.
bool apprendrait_encore(const topologie_grafcet& g, const ensemble_dense& Ecp,
                        const ensemble_dense& Tpf, const deja_appris& appris) {
  return !Tpf.inclus_dans(appris.Tpf) && !cree_delta_Ecp(g, Ecp, Tpf).est_vide();
}

// The coarser contexts, and the situations that they find in another
// order, may meet another fault first: the fault reported is the one that
// splitting on every input meets first, as the messages have always named,
// and so is the impulse action on a variable without value.
bool recherche_a_refaire(decoupage d, int faute) { return d == decoupage::decisif && faute != 0; }
