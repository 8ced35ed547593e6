// The split's rule, whole. The fixed point of a reaction (tarvek_pfi.cc)
// asks it, whenever nothing fires, which literal to split the context on;
// the search (tarvek_recherche.cc) asks it whether to start again.
#include "tarvek_decoupage.h"

#include "tarvek_ensembles.h"
#include "tarvek_valuation.h"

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
  if (m->Bdd_is_tautology(r) || m->Bdd_is_var(r) || m->Bdd_is_negvar(r)) return r;
  return m->Bdd_if(r);
}

bdd help_Tpf(const topologie_grafcet& g, const etapes_connues& e, const ensemble_dense& Tcnf,
             const ensemble_dense& Tcf, valuateur& v) {
  bdd r = entree_a_scinder(e.pretes, v);
  if (!v.man()->Bdd_is_zero_tautologic(r)) return r;
  return entree_a_scinder(g.transitions - (Tcnf | Tcf), v);
}

// An assertion on a step's edge or an input's previous value allows an
// input only as the reaction learns its events: see the argument below.
void regle_decoupage::lit_la_situation(const valuateur& V) {
  if (situation == decoupage::decisif && V.assertion_lit_la_reaction() && !V.assertion_a_part())
    situation = decoupage::exhaustif;
}

// While the step events are still being learnt, a transition whose
// upstream steps are not active or certainly activated (help_Tpf's second
// pass) is not split on: the learning may yet put it into Tcnf, or make its
// steps certain and it a candidate of the first pass, and both halves would
// end alike. Once the learning has stopped, the second pass is taken as
// ever, and a context is concluded, as ever, only when nothing open is left.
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
                            bool apprend) const {
  if (situation == decoupage::decisif && apprend) return entree_a_scinder(e.pretes, V);
  return help_Tpf(g, e, Tcnf, Tcf, V);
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
