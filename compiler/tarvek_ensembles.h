// The sets from which one reaction is computed, iteration by iteration:
// transitions that will fire, that may fire, that cannot fire, step-edge
// events known present or absent. Each builder walks the transitions
// in increasing position order, over the encoding's topology; what only
// grows with the known events (the steps they name, what they were learnt
// from) is kept by the caller instead of built again at every call.
//
// Elements are step positions, transition positions, or the variable
// indexes of the step-edge variables RE<step> and FE<step>.
#ifndef TARVEK_TARVEK_ENSEMBLES_H
#define TARVEK_TARVEK_ENSEMBLES_H

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bddpp.h"
#include "ensemble_dense.h"
#include "tarvek_compil.h"
#include "tarvek_topologie.h"
#include "tarvek_valuation.h"

// The steps that the known events name: entered (RE in Ecp), left (FE in
// Ecp), not entered (RE in Eca); and the transitions that these settle:
// blocked by an upstream step not entered nor active at the start, and
// ready, their upstream steps active at the start or, for an unguarded
// one, entered. Read again only as the events grow, where every question
// of an iteration read them out of the events.
struct etapes_connues {
  etapes_connues() = default;
  etapes_connues(const topologie_grafcet& g, const ensemble_dense& depart,
                 const ensemble_dense& Ecp, const ensemble_dense& Eca);
  // The events added to Ecp and to Eca.
  void ajoute(const topologie_grafcet& g, const ensemble_dense& depart, const ensemble_dense& Ecp,
              const ensemble_dense& Eca);
  ensemble_dense entrees, quittees, pas_entrees;
  ensemble_dense bloquees, pretes;
};

ensemble_dense cree_Tpf(const topologie_grafcet& g, const etapes_connues& e, valuateur& v);
ensemble_dense cree_Tsf(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& xi, valuateur& v);
ensemble_dense cree_Tcnf(const topologie_grafcet& g, const ensemble_dense& depart,
                         const etapes_connues& e, valuateur& v);
ensemble_dense cree_Tprimk(const topologie_grafcet& g, const ensemble_dense& candidats,
                           const ensemble_dense& Tcnf);
ensemble_dense cree_Tk(const topologie_grafcet& g, const ensemble_dense& Tsf,
                       const ensemble_dense& Tcf, const ensemble_dense& Tcnf,
                       const ensemble_dense& Ecp, const ensemble_dense& Eca);
ensemble_dense cree_delta_Ecp(const topologie_grafcet& g, const ensemble_dense& Ecp,
                              const ensemble_dense& Tpf);
ensemble_dense cree_delta_Eca(const topologie_grafcet& g, const ensemble_dense& Eca,
                              const ensemble_dense& Tcnf);
ensemble_dense detecte_etapes_restantes_actives(const ensemble_dense& depart,
                                                const etapes_connues& e);
// The rounds of a reaction that fires the transitions of tirees: each round
// fires those of them whose upstream steps are all active (a guarded one's
// active at the start too, and once), leaves the steps that they leave,
// then enters those that they enter. So a step left and entered in one
// round, or entered in a later one, stays active, and one entered while
// active and left in a later round does not. situation: where the rounds
// end; relancees: the unguarded ones that a later round would fire again;
// jamais: those that no round fires.
struct tours_rejoues {
  ensemble_dense situation, relancees, jamais;
};
tours_rejoues rejoue_les_tours(const topologie_grafcet& g, const ensemble_dense& depart,
                               const ensemble_dense& tirees);
// When transitions that leave one step may fire in one round
// (topologie_grafcet::par_tours), each round fires together every
// transition that can fire in it. tirables_du_tour: those that can, from
// xi: their upstream steps active, a guarded one's active at the start too
// and not fired yet. cree_Tpf_du_tour: the transitions of cree_Tpf certain
// to fire in some round whatever fires beside them: those whose upstream
// steps were all active at the start, which the first round fires; those
// of one upstream step, which stays active once entered until the round
// that fires the transitions leaving it, this one among them; and the
// joins whose rivals that may hold with them are all blocked.
ensemble_dense tirables_du_tour(const topologie_grafcet& g, const ensemble_dense& depart,
                                const ensemble_dense& xi, const ensemble_dense& Tcf);
ensemble_dense cree_Tpf_du_tour(const topologie_grafcet& g, const ensemble_dense& depart,
                                const etapes_connues& e, const ensemble_dense& Tcnf,
                                valuateur& v);
// The upstream steps of the transitions, and their downstream steps.
ensemble_dense etapes_amont(const topologie_grafcet& g, const ensemble_dense& transitions);
ensemble_dense etapes_aval(const topologie_grafcet& g, const ensemble_dense& transitions);

// What Ecp and Eca were learnt from so far, kept with them as they grow:
// the events of the transitions of Tpf are all in Ecp, and, once Tcnf_vu,
// the steps that Tcnf blocks have theirs in Eca. A Tpf within the first,
// or a Tcnf within the second, has nothing new to teach.
struct deja_appris {
  ensemble_dense Tpf, Tcnf;
  bool Tcnf_vu = false;
};
// One learning step of both fixed points: the steps that the transitions
// able to fire will activate (delta_Ecp), the transitions certainly not
// fireable (Tcnf) and the steps they leave certainly not activated
// (delta_Eca); both event sets set in the valuation, in that order, and
// added to the known ones, with their steps in e.
void apprend_evenements(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& Tpf, valuateur& V, ensemble_dense& Ecp,
                        ensemble_dense& Eca, ensemble_dense& Tcnf, ensemble_dense& delta_Ecp,
                        ensemble_dense& delta_Eca, deja_appris& appris, etapes_connues& e);

// Variants of the builders above. cree_Tk_MPI: the candidates minus the
// guarded transitions of the second set. cree_Tcnf_MPI: the transitions
// certainly not fireable given A (RE events absent), B (FE events present)
// and T (transitions fired, exempt from the FE test).
std::set<int> cree_Tk_MPI(tpen_BDD_fichier& f, std::set<int>& candidats,
                          std::set<int>& transitions);
std::set<int> cree_Tcnf_MPI(tpen_BDD_fichier& f, std::set<int>& depart, std::set<int>& A,
                            std::set<int>& B, std::set<int>& T, valuateur& v);

void pec_etapes_initiales(valuateur& v, tpen_BDD_fichier& f, const ensemble_dense& depart);
void pec_cond_vrai(valuateur& v, const ensemble_dense& variables);
void pec_cond_faux(valuateur& v, const ensemble_dense& variables);
void pec_ev_present(valuateur& v, const ensemble_dense& variables);
void pec_ev_absent(valuateur& v, const ensemble_dense& variables);

// " soit {" and the names, separated by ","; no line end.
std::ostream& affiche_ens_nom_etapes(std::ostream& os, tpen_BDD_fichier& f,
                                     const std::set<int> etapes);
std::ostream& affiche_ens_nom_event(std::ostream& os, tpen_BDD_fichier& f,
                                    const std::set<int> variables);
std::ostream& affiche_ens_nom_cond(std::ostream& os, tpen_BDD_fichier& f,
                                   const std::set<int> variables);
std::ostream& affiche_ens_num_grafcet_trans(std::ostream& os, tpen_BDD_fichier& f,
                                            const std::set<int> transitions);

#endif
