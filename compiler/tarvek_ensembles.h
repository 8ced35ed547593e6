// The sets from which one reaction is computed, iteration by iteration:
// transitions that will fire, that may fire, that cannot fire, step-edge
// events known present or absent, and the input on which to split the
// context when nothing can be decided. Each builder walks the transitions
// in increasing position order; what only grows with the known events (the
// steps they name, what they were learnt from) is kept by the caller
// instead of built again at every call.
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
#include "tarvek_valuation.h"

// The arcs, guard flags and step-edge variables of a grafcet as the fixed
// point reads them at every iteration, taken out of the model once per
// situation instead of copied out of it at each question.
struct topologie_grafcet {
  explicit topologie_grafcet(tpen_BDD_fichier& f);

  tpen_BDD_fichier* fichier;
  int nbr_etapes;
  int nbr_transitions;
  ensemble_dense etapes, transitions;  // all of them
  // By transition: its upstream and downstream steps, the downstream
  // transitions of its upstream steps, the FE variables of its downstream
  // steps.
  std::vector<ensemble_dense> amont, aval, rivales, FE_aval;
  // By step: the transitions downstream of it, and those upstream.
  std::vector<ensemble_dense> sortantes, entrantes;
  std::vector<char> gardee;
  ensemble_dense gardees;
  std::vector<int> RE, FE;  // by step
  // The encoder gives each step four variables in a row, RE and FE first:
  // a set of events is then read as steps, and steps written as events,
  // a word at a time. False for any other layout, read step by step.
  bool quatre_par_etape;
  // By step: its actions on impulse outputs, as (action, output) pairs in
  // action order. An output outside the table is kept, so that the
  // conclusion asks its type and reports it as ever.
  std::vector<std::vector<std::pair<int, int>>> actions_impulsions;
};

// The steps whose variable in the table (RE or FE) lies in the set, and
// the variables of the steps of the set.
ensemble_dense etapes_par(const topologie_grafcet& g, const std::vector<int>& variable,
                          const ensemble_dense& variables);
ensemble_dense evenements_de(const topologie_grafcet& g, const std::vector<int>& variable,
                             const ensemble_dense& etapes);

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

// The builders below on dense sets; those on ordered sets further down
// answer the same and serve the callers that hold ordered sets.
ensemble_dense cree_Tpf(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& Ecp, valuateur& v);
ensemble_dense cree_Tsf(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& xi, valuateur& v);
ensemble_dense cree_Tcnf(const topologie_grafcet& g, const ensemble_dense& depart,
                         const ensemble_dense& Eca, valuateur& v);
ensemble_dense cree_Tprimk(const topologie_grafcet& g, const ensemble_dense& candidats,
                           const ensemble_dense& Tcnf);
ensemble_dense cree_Tk(const topologie_grafcet& g, const ensemble_dense& Tsf,
                       const ensemble_dense& Tcf, const ensemble_dense& Tcnf,
                       const ensemble_dense& Ecp, const ensemble_dense& Eca);
ensemble_dense cree_delta_Ecp(const topologie_grafcet& g, const ensemble_dense& Ecp,
                              const ensemble_dense& Tpf);
ensemble_dense cree_delta_Eca(const topologie_grafcet& g, const ensemble_dense& Eca,
                              const ensemble_dense& Tcnf);
ensemble_dense detecte_etapes_restantes_actives(const topologie_grafcet& g,
                                                const ensemble_dense& depart,
                                                const ensemble_dense& Ecp);
// The upstream steps of the transitions, and their downstream steps.
ensemble_dense etapes_amont(const topologie_grafcet& g, const ensemble_dense& transitions);
ensemble_dense etapes_aval(const topologie_grafcet& g, const ensemble_dense& transitions);
bdd help_Tpf(const topologie_grafcet& g, const ensemble_dense& depart, const ensemble_dense& Ecp,
             const ensemble_dense& Tcnf, const ensemble_dense& Tcf, valuateur& v,
             bool seconde_passe = true);
// The same with the steps of the events already read.
ensemble_dense cree_Tpf(const topologie_grafcet& g, const ensemble_dense& depart,
                        const etapes_connues& e, valuateur& v);
ensemble_dense cree_Tcnf(const topologie_grafcet& g, const ensemble_dense& depart,
                         const etapes_connues& e, valuateur& v);
ensemble_dense detecte_etapes_restantes_actives(const ensemble_dense& depart,
                                                const etapes_connues& e);
bdd help_Tpf(const topologie_grafcet& g, const ensemble_dense& depart, const etapes_connues& e,
             const ensemble_dense& Tcnf, const ensemble_dense& Tcf, valuateur& v,
             bool seconde_passe = true);
void apprend_evenements(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& Tpf, valuateur& V, ensemble_dense& Ecp,
                        ensemble_dense& Eca, ensemble_dense& Tcnf, ensemble_dense& delta_Ecp,
                        ensemble_dense& delta_Eca);
// What Ecp and Eca were learnt from so far, kept with them as they grow:
// the events of the transitions of Tpf are all in Ecp, and, once Tcnf_vu,
// the steps that Tcnf blocks have theirs in Eca. A Tpf within the first,
// or a Tcnf within the second, has nothing new to teach.
struct deja_appris {
  ensemble_dense Tpf, Tcnf;
  bool Tcnf_vu = false;
};
void apprend_evenements(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& Tpf, valuateur& V, ensemble_dense& Ecp,
                        ensemble_dense& Eca, ensemble_dense& Tcnf, ensemble_dense& delta_Ecp,
                        ensemble_dense& delta_Eca, deja_appris& appris, etapes_connues& e);
void pec_cond_vrai(valuateur& v, const ensemble_dense& variables);
void pec_cond_faux(valuateur& v, const ensemble_dense& variables);

std::set<int> cree_Tpf(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> Ecp,
                       valuateur& v);
std::set<int> cree_Tsf(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> xi,
                       valuateur& v);
std::set<int> cree_Tcnf(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> Eca,
                        valuateur& v);
std::set<int> cree_Tprimk(tpen_BDD_fichier& f, std::set<int> candidats, std::set<int> Tcnf);
std::set<int> cree_Tk(tpen_BDD_fichier& f, std::set<int> Tsf, std::set<int> Tcf,
                      std::set<int> Tcnf, std::set<int> Ecp, std::set<int> Eca);
std::set<int> cree_delta_Ecp(tpen_BDD_fichier& f, std::set<int> Ecp, std::set<int> Tpf);
std::set<int> cree_delta_Eca(tpen_BDD_fichier& f, std::set<int> Eca, std::set<int> Tcnf);
std::set<int> detecte_etapes_restantes_actives(tpen_BDD_fichier& f, const std::set<int> depart,
                                               const std::set<int> Ecp);
bdd help_Tpf(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> Ecp,
             const std::set<int> Eca, const std::set<int> Tcnf, const std::set<int> Tcf,
             valuateur& v);

// Variants of the builders above. cree_Tk_MPI: the candidates minus the
// guarded transitions of the second set. cree_Tcnf_MPI: the transitions
// certainly not fireable given A (RE events absent), B (FE events present)
// and T (transitions fired, exempt from the FE test).
std::set<int> cree_Tk_MPI(tpen_BDD_fichier& f, std::set<int>& candidats,
                          std::set<int>& transitions);
std::set<int> cree_Tcnf_MPI(tpen_BDD_fichier& f, std::set<int>& depart, std::set<int>& A,
                            std::set<int>& B, std::set<int>& T, valuateur& v);

// One learning step of both fixed points: the steps that the transitions
// able to fire will activate (delta_Ecp), the transitions certainly not
// fireable (Tcnf) and the steps they leave certainly not activated
// (delta_Eca); both event sets set in the valuation, in that order, and
// added to the known ones.
void apprend_evenements(tpen_BDD_fichier& f, const std::set<int>& depart,
                        const std::set<int>& Tpf, valuateur& V, std::set<int>& Ecp,
                        std::set<int>& Eca, std::set<int>& Tcnf, std::set<int>& delta_Ecp,
                        std::set<int>& delta_Eca);

void pec_etapes_initiales(valuateur& v, tpen_BDD_fichier& f, const std::set<int> depart);
void pec_cond_vrai(valuateur& v, const std::set<int> variables);
void pec_cond_faux(valuateur& v, const std::set<int> variables);
void pec_ev_present(valuateur& v, const std::set<int> variables);
void pec_ev_absent(valuateur& v, const std::set<int> variables);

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
