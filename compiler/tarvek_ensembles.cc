// The transition and event sets of one reaction, the choice of the input on
// which to split a context, the loading of known values into a valuation,
// and the printers of these sets for the log.
#include "tarvek_ensembles.h"

#include "compil_messages.h"
#include "listpp.h"

// Two steps never share an edge variable; were they to, the table would
// be left empty and the steps asked one by one.
static std::vector<int> inverse(const std::vector<int>& variable) {
  std::vector<int> etape;
  for (size_t s = 0; s < variable.size(); ++s) {
    int v = variable[s];
    if (v < 0) continue;
    if (static_cast<size_t>(v) >= etape.size()) etape.resize(static_cast<size_t>(v) + 1, -1);
    if (etape[v] >= 0) return {};
    etape[v] = static_cast<int>(s);
  }
  return etape;
}

topologie_grafcet::topologie_grafcet(tpen_BDD_fichier& f)
    : fichier(&f),
      nbr_etapes(f.nbr_etapes()),
      nbr_transitions(static_cast<int>(f.ens_ident_transitions().size())) {
  for (int t = 0; t < nbr_transitions; ++t) {
    transitions.ajoute(t);
    amont.emplace_back(f.ens_ident_pre_transition(t));
    aval.emplace_back(f.ens_ident_post_transition(t));
    rivales.emplace_back(f.ens_ident_post_pre_transitions(t));
    FE_aval.emplace_back(f.ens_ident_FEk_post_transition(t));
    gardee.push_back(f.transition_gardee(t) != 0);
  }
  for (int s = 0; s < nbr_etapes; ++s) {
    etapes.ajoute(s);
    RE.push_back(f.ident_garde_RE_etape(s));
    FE.push_back(f.ident_garde_FE_etape(s));
  }
  etape_de_RE = inverse(RE);
  etape_de_FE = inverse(FE);
  if (etape_de_RE.empty() || etape_de_FE.empty()) {
    etape_de_RE.clear();
    etape_de_FE.clear();
  }
  for (int t = 0; t < nbr_transitions; ++t) {
    FE_amont.emplace_back();
    amont[t].pour_chaque([&](int s) { FE_amont[t].ajoute(FE[s]); });
    RE_aval.emplace_back();
    aval[t].pour_chaque([&](int s) { RE_aval[t].ajoute(RE[s]); });
  }
  for (int s = 0; s < nbr_etapes; ++s) {
    tous_FE.ajoute(FE[s]);
    tous_RE.ajoute(RE[s]);
  }
}

namespace {

// The steps whose variable in the table lies in the set.
ensemble_dense etapes_par(const topologie_grafcet& g, const std::vector<int>& variable,
                          const std::vector<int>& etape, const ensemble_dense& variables) {
  ensemble_dense r;
  if (etape.empty()) {
    for (int s = 0; s < g.nbr_etapes; ++s)
      if (variables.contient(variable[s])) r.ajoute(s);
    return r;
  }
  variables.pour_chaque([&](int v) {
    if (static_cast<size_t>(v) < etape.size() && etape[v] >= 0) r.ajoute(etape[v]);
  });
  return r;
}

// The steps active at the start or certainly activated so far.
ensemble_dense depart_ou_activees(const topologie_grafcet& g, const ensemble_dense& depart,
                                  const ensemble_dense& Ecp) {
  return depart | etapes_par(g, g.RE, g.etape_de_RE, Ecp);
}

// A guarded transition needs every upstream step active at the start; an
// unguarded one accepts steps certainly activated since.
bool amont_pret(const topologie_grafcet& g, int t, const ensemble_dense& depart,
                const ensemble_dense& actives) {
  return g.amont[t].inclus_dans(g.gardee[t] ? depart : actives);
}

bool entree_ouverte(bddpp_manager* m, const bdd& d) { return !m->Bdd_is_tautology(d); }

// The transitions with a certainly true receptivity whose upstream steps
// lie in pour_gardees for a guarded one, in pour_autres for the others.
ensemble_dense receptives(const topologie_grafcet& g, valuateur& v,
                          const ensemble_dense& pour_gardees, const ensemble_dense& pour_autres) {
  ensemble_dense r;
  for (int t = 0; t < g.nbr_transitions; ++t) {
    if (v.cond(t) != 0) continue;
    bool gardee = g.gardee[t];
    if (g.amont[t].inclus_dans(gardee ? pour_gardees : pour_autres) &&
        (!gardee || v.garde(t) == 0))
      r.ajoute(t);
  }
  return r;
}

// The steps that will certainly not be active: not activated in the
// reaction (Eca holds their RE event) and not active at the start, where
// they might still be deactivated by this very transition.
ensemble_dense jamais_actives(const topologie_grafcet& g, const ensemble_dense& depart,
                              const ensemble_dense& Eca) {
  return etapes_par(g, g.RE, g.etape_de_RE, Eca) - depart;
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

ensemble_dense gardees_parmi(const topologie_grafcet& g, const ensemble_dense& transitions) {
  ensemble_dense r;
  transitions.pour_chaque([&](int t) {
    if (g.gardee[t]) r.ajoute(t);
  });
  return r;
}

// The union of one table's sets over the given positions.
ensemble_dense union_de(const std::vector<ensemble_dense>& table, const ensemble_dense& positions) {
  ensemble_dense r;
  positions.pour_chaque([&](int i) { r |= table[i]; });
  return r;
}

// The FE events of the steps left and the RE events of the steps entered,
// those not known yet.
ensemble_dense evenements_nouveaux(const topologie_grafcet& g, const ensemble_dense& quittees,
                                   const ensemble_dense& entrees, const ensemble_dense& connus) {
  ensemble_dense r;
  quittees.pour_chaque([&](int s) { r.ajoute(g.FE[s]); });
  entrees.pour_chaque([&](int s) { r.ajoute(g.RE[s]); });
  return r -= connus;
}

}  // namespace

ensemble_dense etapes_amont(const topologie_grafcet& g, const ensemble_dense& transitions) {
  return union_de(g.amont, transitions);
}

ensemble_dense etapes_aval(const topologie_grafcet& g, const ensemble_dense& transitions) {
  return union_de(g.aval, transitions);
}

ensemble_dense cree_Tpf(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& Ecp, valuateur& v) {
  return receptives(g, v, depart, depart_ou_activees(g, depart, Ecp));
}

ensemble_dense cree_Tsf(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& xi, valuateur& v) {
  return receptives(g, v, depart & xi, xi);
}

ensemble_dense cree_Tcnf(const topologie_grafcet& g, const ensemble_dense& depart,
                         const ensemble_dense& Eca, valuateur& v) {
  ensemble_dense r;
  ensemble_dense jamais = jamais_actives(g, depart, Eca);
  for (int t = 0; t < g.nbr_transitions; ++t)
    if (bloquee(g, t, depart, jamais, v)) r.ajoute(t);
  return r;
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
  ensemble_dense exclues = gardees_parmi(g, Tcf);
  P.pour_chaque([&](int t) {
    if (!g.FE_aval[t].inclus_dans(connus)) exclues.ajoute(t);
  });
  return P -= exclues;
}

// The image of a union is the union of the images: the events are read
// by transition, without going through the steps.
ensemble_dense cree_delta_Ecp(const topologie_grafcet& g, const ensemble_dense& Ecp,
                              const ensemble_dense& Tpf) {
  ensemble_dense r;
  Tpf.pour_chaque([&](int t) {
    r |= g.FE_amont[t];
    r |= g.RE_aval[t];
  });
  return r -= Ecp;
}

// A step whose every downstream transition is blocked is not deactivated;
// one whose every upstream transition is blocked is not activated.
// With no edge variable shared by two steps, the events of the steps
// outside a set are all the events less those of the set's steps.
ensemble_dense cree_delta_Eca(const topologie_grafcet& g, const ensemble_dense& Eca,
                              const ensemble_dense& Tcnf) {
  ensemble_dense autres = g.transitions - Tcnf;
  if (g.etape_de_RE.empty())
    return evenements_nouveaux(g, g.etapes - etapes_amont(g, autres),
                               g.etapes - etapes_aval(g, autres), Eca);
  ensemble_dense FE_amont, RE_aval;
  autres.pour_chaque([&](int t) {
    FE_amont |= g.FE_amont[t];
    RE_aval |= g.RE_aval[t];
  });
  ensemble_dense r = g.tous_FE - FE_amont;
  r |= g.tous_RE - RE_aval;
  return r -= Eca;
}

ensemble_dense detecte_etapes_restantes_actives(const topologie_grafcet& g,
                                                const ensemble_dense& depart,
                                                const ensemble_dense& Ecp) {
  return etapes_par(g, g.RE, g.etape_de_RE, Ecp) & etapes_par(g, g.FE, g.etape_de_FE, Ecp) & depart;
}

// The last qualifying transition in position order wins; the result is cut
// to one literal: the function itself when it is one, else the positive
// literal of its top variable. Each quantification makes nodes: the
// transitions are taken in the same order whatever the sets' form. Without
// seconde_passe, only the transitions whose upstream steps are ready count.
bdd help_Tpf(const topologie_grafcet& g, const ensemble_dense& depart, const ensemble_dense& Ecp,
             const ensemble_dense& Tcnf, const ensemble_dense& Tcf, valuateur& v,
             bool seconde_passe) {
  bddpp_manager* m = g.fichier->man();
  ensemble_dense A = depart_ou_activees(g, depart, Ecp);
  bdd r = m->Bdd_zero();
  for (int t = 0; t < g.nbr_transitions; ++t) {
    if (!amont_pret(g, t, depart, A)) continue;
    bdd d = v.bdd_entrees(t);
    if (entree_ouverte(m, d)) r = d;
  }
  if (seconde_passe && m->Bdd_is_zero_tautologic(r)) {
    (g.transitions - (Tcnf | Tcf)).pour_chaque([&](int t) {
      bdd d = v.bdd_entrees(t);
      if (entree_ouverte(m, d)) r = d;
    });
  }
  if (m->Bdd_is_tautology(r) || m->Bdd_is_var(r) || m->Bdd_is_negvar(r)) return r;
  return m->Bdd_if(r);
}

void pec_cond_vrai(valuateur& v, const ensemble_dense& variables) {
  variables.pour_chaque([&](int i) { v.vrai(i); });
}

void pec_cond_faux(valuateur& v, const ensemble_dense& variables) {
  variables.pour_chaque([&](int i) { v.faux(i); });
}

void apprend_evenements(const topologie_grafcet& g, const ensemble_dense& depart,
                        const ensemble_dense& Tpf, valuateur& V, ensemble_dense& Ecp,
                        ensemble_dense& Eca, ensemble_dense& Tcnf, ensemble_dense& delta_Ecp,
                        ensemble_dense& delta_Eca) {
  delta_Ecp = cree_delta_Ecp(g, Ecp, Tpf);
  Tcnf = cree_Tcnf(g, depart, Eca, V);
  delta_Eca = cree_delta_Eca(g, Eca, Tcnf);
  pec_cond_vrai(V, delta_Ecp);
  pec_cond_faux(V, delta_Eca);
  Ecp |= delta_Ecp;
  Eca |= delta_Eca;
}

// The same builders on ordered sets.

std::set<int> cree_Tpf(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> Ecp,
                       valuateur& v) {
  return cree_Tpf(topologie_grafcet(f), ensemble_dense(depart), ensemble_dense(Ecp), v).en_set();
}

std::set<int> cree_Tsf(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> xi,
                       valuateur& v) {
  return cree_Tsf(topologie_grafcet(f), ensemble_dense(depart), ensemble_dense(xi), v).en_set();
}

std::set<int> cree_Tcnf(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> Eca,
                        valuateur& v) {
  return cree_Tcnf(topologie_grafcet(f), ensemble_dense(depart), ensemble_dense(Eca), v).en_set();
}

std::set<int> cree_Tprimk(tpen_BDD_fichier& f, std::set<int> candidats, std::set<int> Tcnf) {
  return cree_Tprimk(topologie_grafcet(f), ensemble_dense(candidats), ensemble_dense(Tcnf))
      .en_set();
}

std::set<int> cree_Tk(tpen_BDD_fichier& f, std::set<int> Tsf, std::set<int> Tcf,
                      std::set<int> Tcnf, std::set<int> Ecp, std::set<int> Eca) {
  return cree_Tk(topologie_grafcet(f), ensemble_dense(Tsf), ensemble_dense(Tcf),
                 ensemble_dense(Tcnf), ensemble_dense(Ecp), ensemble_dense(Eca))
      .en_set();
}

std::set<int> cree_Tk_MPI(tpen_BDD_fichier& f, std::set<int>& candidats,
                          std::set<int>& transitions) {
  topologie_grafcet g(f);
  return (ensemble_dense(candidats) - gardees_parmi(g, ensemble_dense(transitions))).en_set();
}

// B holds the FE events of the steps left: a transition not in T (those
// fired) whose every upstream step is left has lost them to others and
// cannot fire any more. One upstream step not left is enough to keep it
// out, and so is having no upstream step at all.
std::set<int> cree_Tcnf_MPI(tpen_BDD_fichier& f, std::set<int>& depart, std::set<int>& A,
                            std::set<int>& B, std::set<int>& T, valuateur& v) {
  topologie_grafcet g(f);
  ensemble_dense D(depart), absents(A), quittes(B), tirees(T);
  ensemble_dense jamais = jamais_actives(g, D, absents);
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

std::set<int> cree_delta_Ecp(tpen_BDD_fichier& f, std::set<int> Ecp, std::set<int> Tpf) {
  return cree_delta_Ecp(topologie_grafcet(f), ensemble_dense(Ecp), ensemble_dense(Tpf)).en_set();
}

std::set<int> cree_delta_Eca(tpen_BDD_fichier& f, std::set<int> Eca, std::set<int> Tcnf) {
  return cree_delta_Eca(topologie_grafcet(f), ensemble_dense(Eca), ensemble_dense(Tcnf)).en_set();
}

std::set<int> detecte_etapes_restantes_actives(tpen_BDD_fichier& f, const std::set<int> depart,
                                               const std::set<int> Ecp) {
  return detecte_etapes_restantes_actives(topologie_grafcet(f), ensemble_dense(depart),
                                          ensemble_dense(Ecp))
      .en_set();
}

bdd help_Tpf(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> Ecp,
             const std::set<int> Eca, const std::set<int> Tcnf, const std::set<int> Tcf,
             valuateur& v) {
  (void)Eca;
  return help_Tpf(topologie_grafcet(f), ensemble_dense(depart), ensemble_dense(Ecp),
                  ensemble_dense(Tcnf), ensemble_dense(Tcf), v);
}

void pec_etapes_initiales(valuateur& v, tpen_BDD_fichier& f, const std::set<int> depart) {
  for (int s : f.ens_ident_etapes()) {
    if (depart.count(s))
      v.vrai(f.ident_cond_X_etape(s));
    else
      v.faux(f.ident_cond_X_etape(s));
  }
}

void pec_cond_vrai(valuateur& v, const std::set<int> variables) {
  for (int i : variables) v.vrai(i);
}

void pec_cond_faux(valuateur& v, const std::set<int> variables) {
  for (int i : variables) v.faux(i);
}

void apprend_evenements(tpen_BDD_fichier& f, const std::set<int>& depart,
                        const std::set<int>& Tpf, valuateur& V, std::set<int>& Ecp,
                        std::set<int>& Eca, std::set<int>& Tcnf, std::set<int>& delta_Ecp,
                        std::set<int>& delta_Eca) {
  ensemble_dense P(Ecp), A(Eca), N, dP, dA;
  apprend_evenements(topologie_grafcet(f), ensemble_dense(depart), ensemble_dense(Tpf), V, P, A,
                     N, dP, dA);
  Ecp = P.en_set();
  Eca = A.en_set();
  Tcnf = N.en_set();
  delta_Ecp = dP.en_set();
  delta_Eca = dA.en_set();
}

void pec_ev_present(valuateur& v, const std::set<int> variables) { pec_cond_vrai(v, variables); }
void pec_ev_absent(valuateur& v, const std::set<int> variables) { pec_cond_faux(v, variables); }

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
