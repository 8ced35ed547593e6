// The split's rule, whole: how the reactions of one situation split their
// input contexts, and when the search of the situations is done again.
// The argument that it builds the same functions is in tarvek_decoupage.cc.
#ifndef TARVEK_TARVEK_DECOUPAGE_H
#define TARVEK_TARVEK_DECOUPAGE_H

#include "bddpp.h"
#include "ensemble_dense.h"

struct topologie_grafcet;
struct etapes_connues;
struct deja_appris;
class valuateur;

// decisif: a context is split on a transition that cannot fire yet only
// once the events of the reaction are all learnt; exhaustif: as soon as
// nothing fires, which makes far more reactions for the same automaton,
// and serves to judge the other.
enum class decoupage { decisif, exhaustif };

class regle_decoupage {
 public:
  // essai: a situation whose assertion reads a variable of a receptivity
  // may try the upstream choice where it changes no file (entree); false
  // when that try has given up, and the situation is done again without.
  regle_decoupage(decoupage de_la_recherche, bool essai_permis)
      : recherche(de_la_recherche), situation(de_la_recherche), essai_permis(essai_permis) {}

  // Once the start situation's steps and the first context are in V: a
  // situation whose assertion reads the reaction's own events and shares
  // a variable with a receptivity splits on every open input; one whose
  // assertion shares none splits where the undecided transitions start
  // (entree_en_amont) once nothing is ready.
  void lit_la_situation(const valuateur& V, const ensemble_dense& depart);
  // Nothing fired at this iteration; apprend: the events are still being
  // learnt. The literal on which to split the context, constant 0 when
  // there is none: the context then learns on, or, having learnt all, is
  // stable.
  bdd entree(const topologie_grafcet& g, const etapes_connues& e, const ensemble_dense& Tcnf,
             const ensemble_dense& Tcf, valuateur& V, bool apprend);
  // The try of the upstream choice met a split that could change a file:
  // the situation's reactions are to be made again without it.
  bool abandonne() const { return abandon; }
  // Whether a split above the current context differed from the old
  // choice: each context queued keeps it, and takes it back when studied.
  bool a_devie() const { return devie; }
  void reprend(bool a_devie) { devie = a_devie; }
  // Whether an impulse action that reads a variable the automaton lacks
  // ends the run at once with its message; else the reaction reports it as
  // a fault, and the search is done again.
  bool arrete_sur_action_sans_valeur() const { return recherche == decoupage::exhaustif; }

 private:
  bdd entree_essayee(const topologie_grafcet& g, const etapes_connues& e, const ensemble_dense& Tcnf,
                     const ensemble_dense& Tcf, valuateur& V, bool apprend);

  const decoupage recherche;
  decoupage situation;
  const bool essai_permis;
  bool en_amont = false;
  bool essai = false;   // the upstream choice tried, the old one kept where it must
  bool devie = false;   // a split above the context was not the old one
  bool abandon = false;
  ensemble_dense depart;
};

// Whether no input context can make the assertion a contradiction while it
// still reads two variables or more: each of its cofactors by a literal is
// a cube, or nonzero and so again. Such an assertion drops no half of a
// split, whatever the order of the splits. False too past a bound of work.
bool assertion_sans_chute(bddpp_manager* m, const bdd& a);

// The input that the last of the transitions whose receptivity is still
// open and reads an input asks, cut to one literal; constant 0 when none.
bdd entree_a_scinder(const ensemble_dense& transitions, valuateur& v);
// The input on which to split: that of the transitions whose upstream
// steps are ready, else that of the transitions neither fired nor blocked.
bdd help_Tpf(const topologie_grafcet& g, const etapes_connues& e, const ensemble_dense& Tcnf,
             const ensemble_dense& Tcf, valuateur& v);

// The input on which to split once no transition is ready: that of the
// last transition, in position order, among those whose input is open and
// that no other such transition can reach but through a loop of its own,
// a transition reaching another through a downstream step still neither
// active at the start nor known entered or not. Constant 0 when none.
bdd entree_en_amont(const topologie_grafcet& g, const ensemble_dense& depart,
                    const etapes_connues& e, const ensemble_dense& Tcnf, const ensemble_dense& Tcf,
                    valuateur& v);

// Whether the Tpf of the last iteration, which a split at its end may have
// left behind, would still teach events.
bool apprendrait_encore(const topologie_grafcet& g, const ensemble_dense& Ecp,
                        const ensemble_dense& Tpf, const deja_appris& appris);

// Whether a search under d that stopped on the fault faute (0 for none) is
// done again from the start, under exhaustif.
bool recherche_a_refaire(decoupage d, int faute);

#endif
