// The transition and event sets of one reaction, the loading of known
// values into a valuation, and the printers of these sets for the log.
#include "tarvek_ensembles.h"

#include <algorithm>

#include "compil_messages.h"
#include "listpp.h"

namespace {

// The transitions with a certainly true receptivity whose upstream steps
// lie in pour_gardees for a guarded one, in pour_autres for the others.
ensemble_dense receptives(const topologie_grafcet& g, valuateur& v,
                          const ensemble_dense& pour_gardees, const ensemble_dense& pour_autres) {
  ensemble_dense r;
  v.certainement_vraies().pour_chaque([&](int t) {
    bool gardee = g.gardee[t];
    if (g.amont[t].inclus_dans(gardee ? pour_gardees : pour_autres) &&
        (!gardee || v.garde(t) == 0))
      r.ajoute(t);
  });
  return r;
}

// Certainly not fireable in this reaction: its receptivity is false, or it
// is guarded and its upstream steps were not all active at the start (or
// its guard is false), or one upstream step will certainly not be active.
bool bloquee(const topologie_grafcet& g, int t, const ensemble_dense& depart,
             const ensemble_dense& jamais, valuateur& v) {
  return v.cond(t) == 1 ||
         (g.gardee[t] && (!g.amont[t].inclus_dans(depart) || v.garde(t) == 1)) ||
         g.amont[t].rencontre(jamais);
}

// The union of one table's sets over the given positions.
ensemble_dense union_de(const std::vector<ensemble_dense>& table, const ensemble_dense& positions) {
  ensemble_dense r;
  positions.pour_chaque([&](int i) { r |= table[i]; });
  return r;
}

}  // namespace

etapes_connues::etapes_connues(const topologie_grafcet& g, const ensemble_dense& depart,
                               const ensemble_dense& Ecp, const ensemble_dense& Eca) {
  for (int t = 0; t < g.nbr_transitions; ++t)
    if (g.amont[t].inclus_dans(depart)) pretes.ajoute(t);
  ajoute(g, depart, Ecp, Eca);
}

// Only the transitions downstream of a step newly named can change.
void etapes_connues::ajoute(const topologie_grafcet& g, const ensemble_dense& depart,
                            const ensemble_dense& Ecp, const ensemble_dense& Eca) {
  if (!Ecp.est_vide()) {
    ensemble_dense nouvelles = etapes_par(g, g.RE, Ecp) - entrees;
    entrees |= nouvelles;
    quittees |= etapes_par(g, g.FE, Ecp);
    ensemble_dense actives = depart | entrees;
    (union_de(g.sortantes, nouvelles - depart) - pretes).pour_chaque([&](int t) {
      if (!g.gardee[t] && g.amont[t].inclus_dans(actives)) pretes.ajoute(t);
    });
  }
  if (!Eca.est_vide()) {
    ensemble_dense nouvelles = etapes_par(g, g.RE, Eca) - pas_entrees;
    pas_entrees |= nouvelles;
    bloquees |= union_de(g.sortantes, nouvelles - depart);
  }
}

ensemble_dense etapes_amont(const topologie_grafcet& g, const ensemble_dense& transitions) {
  return union_de(g.amont, transitions);
}

ensemble_dense etapes_aval(const topologie_grafcet& g, const ensemble_dense& transitions) {
  return union_de(g.aval, transitions);
}

// The transitions with a certainly true receptivity whose upstream steps
// are ready.
ensemble_dense cree_Tpf(const topologie_grafcet& g, const etapes_connues& e, valuateur& v) {
  ensemble_dense r = v.certainement_vraies() & e.pretes;
  (r & g.gardees).pour_chaque([&](int t) {
    if (v.garde(t) != 0) r.retire(t);
  });
  return r;
}

ensemble_dense cree_Tpf_du_tour(const topologie_grafcet& g, const ensemble_dense& depart,
                                const etapes_connues& e, const ensemble_dense& Tcnf,
                                valuateur& v) {
  ensemble_dense r = cree_Tpf(g, e, v);
  ensemble_dense incertaines;
  r.pour_chaque([&](int t) {
    if (!g.amont[t].inclus_dans(depart) && !g.rivales_de_jonction[t].inclus_dans(Tcnf))
      incertaines.ajoute(t);
  });
  return r -= incertaines;
}

ensemble_dense tirables_du_tour(const topologie_grafcet& g, const ensemble_dense& depart,
                                const ensemble_dense& xi, const ensemble_dense& Tcf) {
  ensemble_dense actives_au_depart = depart & xi;
  ensemble_dense r;
  for (int t = 0; t < g.nbr_transitions; ++t) {
    bool gardee = g.gardee[t];
    if (g.amont[t].inclus_dans(gardee ? actives_au_depart : xi) && !(gardee && Tcf.contient(t)))
      r.ajoute(t);
  }
  return r;
}

ensemble_dense cree_Tsf(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& xi, valuateur& v) {
  return receptives(g, v, depart & xi, xi);
}

// bloquee, a reason at a time over the whole set. A step that will
// certainly not be active is not activated in the reaction and not active
// at the start, where it might still be deactivated by this very
// transition.
ensemble_dense cree_Tcnf(const topologie_grafcet& g, const ensemble_dense& depart,
                         const etapes_connues& e, valuateur& v) {
  ensemble_dense r = v.certainement_fausses();
  g.gardees.pour_chaque([&](int t) {
    if (!g.amont[t].inclus_dans(depart) || v.garde(t) == 1) r.ajoute(t);
  });
  return r |= e.bloquees;
}

// Greatest fixed point: a candidate stays while every transition that
// shares an upstream step with it is blocked or stays a candidate.
ensemble_dense cree_Tprimk(const topologie_grafcet& g, const ensemble_dense& candidats,
                           const ensemble_dense& Tcnf) {
  ensemble_dense R = candidats;
  for (;;) {
    ensemble_dense decidees = Tcnf | R;
    ensemble_dense retirees;
    R.pour_chaque([&](int t) {
      if (!g.rivales[t].inclus_dans(decidees)) retirees.ajoute(t);
    });
    if (retirees.est_vide()) return R;
    R -= retirees;
  }
}

// A transition fires once it is known, for each downstream step, whether
// that step is deactivated in the reaction; a guarded one fires only once.
ensemble_dense cree_Tk(const topologie_grafcet& g, const ensemble_dense& Tsf,
                       const ensemble_dense& Tcf, const ensemble_dense& Tcnf,
                       const ensemble_dense& Ecp, const ensemble_dense& Eca) {
  ensemble_dense connus = Eca | Ecp;
  ensemble_dense P = cree_Tprimk(g, Tsf, Tcnf);
  ensemble_dense exclues = Tcf & g.gardees;
  P.pour_chaque([&](int t) {
    if (!g.FE_aval[t].inclus_dans(connus)) exclues.ajoute(t);
  });
  return P -= exclues;
}

// The steps left and entered by the transitions able to fire.
ensemble_dense cree_delta_Ecp(const topologie_grafcet& g, const ensemble_dense& Ecp,
                              const ensemble_dense& Tpf) {
  ensemble_dense r = evenements_de(g, g.FE, etapes_amont(g, Tpf));
  r |= evenements_de(g, g.RE, etapes_aval(g, Tpf));
  return r -= Ecp;
}

namespace {

// A step whose every downstream transition is blocked is not deactivated;
// one whose every upstream transition is blocked is not activated. Only
// the steps of the first set are asked the one, of the second the other.
ensemble_dense evenements_bloques(const topologie_grafcet& g, const ensemble_dense& Eca,
                                  const ensemble_dense& Tcnf, const ensemble_dense& pour_FE,
                                  const ensemble_dense& pour_RE) {
  ensemble_dense restent, pas_entrees;
  pour_FE.pour_chaque([&](int s) {
    if (g.sortantes[s].inclus_dans(Tcnf)) restent.ajoute(s);
  });
  pour_RE.pour_chaque([&](int s) {
    if (g.entrantes[s].inclus_dans(Tcnf)) pas_entrees.ajoute(s);
  });
  ensemble_dense r = evenements_de(g, g.FE, restent);
  r |= evenements_de(g, g.RE, pas_entrees);
  return r -= Eca;
}

}  // namespace

ensemble_dense cree_delta_Eca(const topologie_grafcet& g, const ensemble_dense& Eca,
                              const ensemble_dense& Tcnf) {
  return evenements_bloques(g, Eca, Tcnf, g.etapes, g.etapes);
}

ensemble_dense detecte_etapes_restantes_actives(const ensemble_dense& depart,
                                                const etapes_connues& e) {
  return e.entrees & e.quittees & depart;
}

// A transition that cannot fire in a round can in the next one only if
// that round enters one of its upstream steps: each round asks only the
// transitions downstream of the steps that the round before entered, so
// that the rounds of a chain crossed in one reaction cost its length.
tours_rejoues rejoue_les_tours(const topologie_grafcet& g, const ensemble_dense& depart,
                               const ensemble_dense& tirees) {
  tours_rejoues r;
  r.situation = depart;
  ensemble_dense restent = tirees, franchies, a_voir = tirees;
  auto sensibilisee = [&](int t) {
    return g.amont[t].inclus_dans(r.situation) &&
           (!g.gardee[t] || g.amont[t].inclus_dans(depart));
  };
  for (;;) {
    ensemble_dense tour;
    (a_voir & restent).pour_chaque([&](int t) {
      if (sensibilisee(t)) tour.ajoute(t);
    });
    if (tour.est_vide()) break;
    ensemble_dense aval = etapes_aval(g, tour);
    r.situation -= etapes_amont(g, tour);
    r.situation |= aval;
    restent -= tour;
    franchies |= tour;
    a_voir = union_de(g.sortantes, aval) & tirees;
    ((a_voir & franchies) - g.gardees).pour_chaque([&](int t) {
      if (sensibilisee(t)) r.relancees.ajoute(t);
    });
    if (!r.relancees.est_vide()) break;
  }
  r.jamais = std::move(restent);
  return r;
}

void pec_cond_vrai(valuateur& v, const ensemble_dense& variables) {
  variables.pour_chaque([&](int i) { v.vrai(i); });
}

void pec_cond_faux(valuateur& v, const ensemble_dense& variables) {
  variables.pour_chaque([&](int i) { v.faux(i); });
}

// The events of a union are the union of the events, which is not so of
// the steps that a union blocks: the last Tcnf alone is kept. Steps
// without transitions are blocked by the empty set: it counts once seen.
// A step that no transition new in Tcnf touches is blocked by the last
// Tcnf already, if at all: only the others are asked.
void apprend_evenements(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& Tpf, valuateur& V, ensemble_dense& Ecp,
                        ensemble_dense& Eca, ensemble_dense& Tcnf, ensemble_dense& delta_Ecp,
                        ensemble_dense& delta_Eca, deja_appris& appris, etapes_connues& e) {
  if (Tpf.inclus_dans(appris.Tpf)) {
    delta_Ecp.efface();
  } else {
    delta_Ecp = cree_delta_Ecp(g, Ecp, Tpf);
    appris.Tpf |= Tpf;
  }
  Tcnf = cree_Tcnf(g, depart, e, V);
  if (!appris.Tcnf_vu) {
    delta_Eca = cree_delta_Eca(g, Eca, Tcnf);
    appris.Tcnf = Tcnf;
    appris.Tcnf_vu = true;
  } else if (Tcnf.inclus_dans(appris.Tcnf)) {
    delta_Eca.efface();
  } else {
    ensemble_dense nouvelles = Tcnf - appris.Tcnf;
    delta_Eca = evenements_bloques(g, Eca, Tcnf, etapes_amont(g, nouvelles),
                                   etapes_aval(g, nouvelles));
    appris.Tcnf = Tcnf;
  }
  pec_cond_vrai(V, delta_Ecp);
  pec_cond_faux(V, delta_Eca);
  Ecp |= delta_Ecp;
  Eca |= delta_Eca;
  e.ajoute(g, depart, delta_Ecp, delta_Eca);
}

std::set<int> cree_Tk_MPI(tpen_BDD_fichier& f, std::set<int>& candidats,
                          std::set<int>& transitions) {
  const topologie_grafcet& g = f.topologie();
  return (ensemble_dense(candidats) - (ensemble_dense(transitions) & g.gardees)).en_set();
}

// B holds the FE events of the steps left: a transition not in T (those
// fired) whose every upstream step is left has lost them to others and
// cannot fire any more. One upstream step not left is enough to keep it
// out, and so is having no upstream step at all.
std::set<int> cree_Tcnf_MPI(tpen_BDD_fichier& f, std::set<int>& depart, std::set<int>& A,
                            std::set<int>& B, std::set<int>& T, valuateur& v) {
  const topologie_grafcet& g = f.topologie();
  ensemble_dense D(depart), absents(A), quittes(B), tirees(T);
  ensemble_dense jamais = etapes_par(g, g.RE, absents) - D;
  auto bloquee_MPI = [&](int t) {
    if (bloquee(g, t, D, jamais, v)) return true;
    if (g.gardee[t] || tirees.contient(t) || g.amont[t].est_vide()) return false;
    bool tous_quittes = true;
    g.amont[t].pour_chaque([&](int s) { tous_quittes = tous_quittes && quittes.contient(g.FE[s]); });
    return tous_quittes;
  };
  std::set<int> r;
  for (int t = 0; t < g.nbr_transitions; ++t)
    if (bloquee_MPI(t)) r.insert(r.end(), t);
  return r;
}

void pec_etapes_initiales(valuateur& v, tpen_BDD_fichier& f, const ensemble_dense& depart) {
  const topologie_grafcet& g = f.topologie();
  for (int s = 0; s < g.nbr_etapes; ++s) {
    if (depart.contient(s))
      v.vrai(g.X[s]);
    else
      v.faux(g.X[s]);
  }
}

void pec_ev_present(valuateur& v, const ensemble_dense& variables) { pec_cond_vrai(v, variables); }
void pec_ev_absent(valuateur& v, const ensemble_dense& variables) { pec_cond_faux(v, variables); }

template <typename Nom>
static std::ostream& affiche_soit(std::ostream& os, const std::set<int>& ensemble, Nom nom) {
  os << " soit {";
  bool premier = true;
  for (int i : ensemble) {
    if (!premier) os << ",";
    premier = false;
    os << nom(i);
  }
  return os << "}";
}

std::ostream& affiche_ens_nom_etapes(std::ostream& os, tpen_BDD_fichier& f,
                                     const std::set<int> etapes) {
  return affiche_soit(os, etapes, [&](int s) { return "X" + f.nom_etape(s); });
}

std::ostream& affiche_ens_nom_event(std::ostream& os, tpen_BDD_fichier& f,
                                    const std::set<int> variables) {
  return affiche_soit(os, variables, [&](int v) { return f.nom_variable(v); });
}

std::ostream& affiche_ens_nom_cond(std::ostream& os, tpen_BDD_fichier& f,
                                   const std::set<int> variables) {
  return affiche_ens_nom_event(os, f, variables);
}

std::ostream& affiche_ens_num_grafcet_trans(std::ostream& os, tpen_BDD_fichier& f,
                                            const std::set<int> transitions) {
  return affiche_soit(os, transitions,
                      [&](int t) { return nom_transition(f, t); });
}
