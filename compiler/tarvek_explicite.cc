// The reaction of one situation under fully known inputs, and the
// translations of an input valuation into a cube of the encoding and into
// positions of the automaton's inputs.
#include "tarvek_explicite.h"

#include <iostream>

#include "compil_modes.h"
#include "listpp.h"
#include "tarvek_ensembles.h"

namespace {

class point_fixe_explicite {
 public:
  point_fixe_explicite(tpen_BDD_fichier& f, const std::set<int>& depart, bool explain,
                       std::ostream& log)
      : f(f), g(f.topologie()), log(log), P(explain), D(depart), V(f) {}

  void pre_iteration(const std::set<int>& Ecp0, const std::set<int>& vraies);
  // The transitions fired twice, empty when the reaction came to rest.
  std::set<int> itere();
  int conclut(std::set<int>* finale, std::set<int>* impulsions, std::set<int>* bad);

 private:
  void trace_transitions(const ensemble_dense& T) {
    if (!P) return;
    std::set<int> t = T.en_set();
    log << t;
    affiche_ens_num_grafcet_trans(log, f, t) << std::endl;
  }
  void trace_evenements(const ensemble_dense& E) {
    std::set<int> e = E.en_set();
    log << e << std::endl;
    affiche_ens_nom_event(log, f, e) << std::endl;
  }
  void calcule_Tpf_Tk() {
    Tpf = cree_Tpf(g, connues, V);
    trace_transitions(Tpf);
    Tk = cree_Tk(g, Tpf, Tcf, Tcnf, Ecp, Eca);
    trace_transitions(Tk);
  }
  void iteration();
  std::set<int> impulsions_emises();

  tpen_BDD_fichier& f;
  const topologie_grafcet& g;
  std::ostream& log;
  const bool P;
  const ensemble_dense D;  // the start situation
  ensemble_dense xi, Ecp, Eca, Tcf, Tcnf, Tpf, Tk, delta_Ecp, delta_Eca;
  deja_appris appris;      // with Ecp and Eca
  etapes_connues connues;  // of Ecp and Eca
  valuateur V;
  int k = 0;
};

// Every input is decided here: the present events join Ecp, the absent
// ones Eca, and each input variable gets its value in the valuation.
void point_fixe_explicite::pre_iteration(const std::set<int>& Ecp0, const std::set<int>& vraies) {
  if (P) log << "pre-iteration " << std::endl;
  xi = D;
  std::set<int> evenements = f.ens_evenements_externes();
  std::set<int> presents = set_inter(vraies, evenements);
  Ecp = ensemble_dense(set_union(Ecp0, presents));
  pec_etapes_initiales(V, f, D);
  Eca = ensemble_dense(set_priv(evenements, presents));
  connues = etapes_connues(g, D, Ecp, Eca);
  pec_cond_vrai(V, ensemble_dense(Ecp0));
  pec_cond_faux(V, Eca);
  pec_cond_vrai(V, ensemble_dense(vraies));
  pec_cond_faux(V, ensemble_dense(set_priv(f.ens_conditions_externes(), vraies)));
  if (P) {
    log << xi.en_set() << std::endl;
    affiche_ens_nom_etapes(log, f, xi.en_set()) << std::endl;
    trace_evenements(Ecp);
    trace_evenements(Eca);
    log << Tcf.en_set() << std::endl;
  }
  Tcnf = cree_Tcnf(g, D, connues, V);
  trace_transitions(Tcnf);
  calcule_Tpf_Tk();
}

void point_fixe_explicite::iteration() {
  ++k;
  xi -= etapes_amont(g, Tk);
  xi |= etapes_aval(g, Tk);
  if (P) {
    log << "conclusion: " << xi.en_set();
    affiche_ens_nom_etapes(log, f, xi.en_set()) << std::endl << std::endl;
    log << "iteration " << k << std::endl;
  }
  Tcf |= Tk;
  trace_transitions(Tcf);
  apprend_evenements(g, D, Tpf, V, Ecp, Eca, Tcnf, delta_Ecp, delta_Eca, appris, connues);
  trace_transitions(Tcnf);
  if (P) {
    log << "Ecp= ";
    trace_evenements(Ecp);
    trace_evenements(Eca);
  }
  calcule_Tpf_Tk();
}

// Ends: every iteration either fires transitions not fired before or
// learns events, and both are finite.
std::set<int> point_fixe_explicite::itere() {
  for (;;) {
    iteration();
    ensemble_dense deux_fois = Tk & Tcf;
    if (!deux_fois.est_vide()) return deux_fois.en_set();
    if (Tk.est_vide() && delta_Eca.est_vide() && delta_Ecp.est_vide()) return {};
  }
}

// The impulse actions of the steps activated in the reaction, whatever
// their conditions: with every input known there is nothing to condition.
std::set<int> point_fixe_explicite::impulsions_emises() {
  std::set<int> r;
  connues.entrees.pour_chaque(
      [&](int s) { r = set_union(r, f.ens_ident_outputs_impuls_etape(s)); });
  return r;
}

int point_fixe_explicite::conclut(std::set<int>* finale, std::set<int>* impulsions,
                                  std::set<int>* bad) {
  ensemble_dense decidees = Tcf | Tcnf;
  if (decidees == g.transitions) {
    *finale = xi.en_set();
    *impulsions = impulsions_emises();
    if (explain_mode) log << "ACT IMP: " << *impulsions << std::endl;
    return 0;
  }
  *bad = (g.transitions - decidees).en_set();
  if (P) {
    log << "NON PARTITION sur les ensembles Tcnf et Tcf" << std::endl;
    trace_transitions(Tcnf);
    trace_transitions(Tcf);
  }
  return 2;
}

}  // namespace

int PFI(tpen_BDD_fichier& f, std::set<int>& depart, std::set<int>& Ecp0, std::set<int>& vraies,
        std::set<int>* finale, std::set<int>* impulsions, std::set<int>* bad, bool explain,
        std::ostream& log) {
  point_fixe_explicite calcul(f, depart, explain, log);
  calcul.pre_iteration(Ecp0, vraies);
  std::set<int> deux_fois = calcul.itere();
  if (!deux_fois.empty()) {
    *bad = deux_fois;
    return 1;
  }
  return calcul.conclut(finale, impulsions, bad);
}

bdd inputversbdd(tpen_BDD_fichier& f, std::set<int>& Kc, std::set<int>& Ke, std::set<int>& Kt,
                 std::set<int>& Kp) {
  bddpp_manager* m = f.man();
  bdd r;
  auto ajoute = [&](int v, bool vrai) {
    bdd l = vrai ? f.bdd_variable(v) : m->Bdd_not(f.bdd_variable(v));
    r = r.node() ? m->Bdd_and(r, l) : l;
  };
  for (int v : Ke) ajoute(v, Kp.count(v) != 0);
  for (int v : Kc) ajoute(v, Kt.count(v) != 0);
  return r.node() ? r : m->Bdd_one();
}

// A negative index has no entry in any map: it is reported like a
// variable without input.
std::set<int> correspondance_FBA_input(int* map, std::set<int> variables) {
  std::set<int> r;
  for (int v : variables) {
    if (v < 0 || map[v] == -1) {
      std::cerr << "In correspondance_FBA_input(): ident cond non associe a " << v << std::endl;
      continue;
    }
    r.insert(map[v]);
  }
  return r;
}
