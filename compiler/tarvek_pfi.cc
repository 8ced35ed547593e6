// The reactions of one situation: a fixed point over the transition sets,
// one context per class of input values, splitting a context on one input
// literal when the outcome depends on an input still undecided.
//
// The order of operations decides the reactions, the trace and the node
// counter of the manager: the half of a split where the literal holds is
// queued and studied later from the state reached so far, the current
// context goes on with the literal false; Tcnf is computed before Eca is
// updated; the iteration counter runs on across the contexts of one call.
// Which literal a context is split on, and when, is the split's rule
// (tarvek_decoupage.h).
//
// Where transitions that leave one step may fire in one round (-noipcheck),
// a transition does not wait for its rivals, which may fire with it: each
// iteration fires a whole round, once every transition that can fire in it
// has a decided receptivity, and the situation is the rounds' own. Only
// what is certain in every round is learnt (cree_Tpf_du_tour), so that the
// rounds of each input vector are the same whatever its context, and a
// reaction ends once a round fires nothing; a round that stays open with
// nothing left to learn or split on is the undetermined reaction.
#include <deque>
#include <iostream>
#include <vector>

#include "compil_modes.h"
#include "listpp.h"
#include "tarvek_decoupage.h"
#include "tarvek_ensembles.h"
#include "tarvek_recherche.h"

namespace {

// abandon: the try of the split's rule gave up (regle_decoupage::abandonne).
enum issue_contexte { stable, cycle, exclu, abandon };

class point_fixe {
 public:
  point_fixe(tpen_BDD_fichier& f, const std::set<int>& depart, bool explain, std::ostream& log,
             decoupage d, bool essai)
      : f(f),
        g(f.topologie()),
        m(f.man()),
        log(log),
        P(explain),
        depart(depart),
        D(depart),
        regle(d, essai),
        par_tours(g.par_tours),
        V(f),
        Q(m->Bdd_one()) {}

  void premier_contexte(const std::set<int>& Ecp0, const std::set<int>& Eca0);
  void depile();
  issue_contexte itere();
  int conclut(issue_contexte issue, std::list<trans_instantanee>* reactions, std::set<int>* bad);
  bool reste_des_contextes() const { return !file.empty(); }
  void termine() {
    if (P) log << "PFI_symbolique termine" << std::endl;
  }

 private:
  void calcule_Tpf_Tsf_Tk();
  void calcule_tour();
  // The transitions left undecided at the end of a context.
  ensemble_dense indecidees() const {
    return par_tours ? indecises : g.transitions - (Tcf | Tcnf);
  }
  void iteration_suivante();
  bool scinde(const bdd& X);
  void trace_contexte(const char* titre, const valuateur& v);
  void trace_ensembles_decides();
  void trace_transitions(const char* nom, const ensemble_dense& T) {
    std::set<int> t = T.en_set();
    log << nom << t;
    affiche_ens_num_grafcet_trans(log, f, t) << std::endl;
  }
  void trace_etapes(const ensemble_dense& etapes) {
    std::set<int> e = etapes.en_set();
    log << "xi=" << e;
    affiche_ens_nom_etapes(log, f, e);
  }
  void trace_evenements(const char* nom, const ensemble_dense& E) {
    std::set<int> e = E.en_set();
    log << nom << e;
    affiche_ens_nom_event(log, f, e);
  }
  void empile(valuateur v) { file.emplace_back(*this, std::move(v)); }
  // Made on the first impulse action concluded, once per situation.
  const std::set<int>& valuees() {
    if (!valuees_faites) {
      valeurs_connues = variables_de_l_automate(f);
      valuees_faites = true;
    }
    return valeurs_connues;
  }
  std::string texte(const bdd& b) { return f.bddtoString(b, 0, "", ""); }

  // A context still to be finished, with the valuation it starts from.
  struct contexte {
    contexte(const point_fixe& p, valuateur&& v)
        : xi(p.xi), Ecp(p.Ecp), Eca(p.Eca), Tcf(p.Tcf), Tcnf(p.Tcnf),
          quittees_tirees(p.quittees_tirees), entrees_tirees(p.entrees_tirees),
          entrees_repetees(p.entrees_repetees), ordre_des_tours(p.ordre_des_tours),
          connues(p.connues), appris(p.appris), devie(p.regle.a_devie()), V(std::move(v)) {}
    ensemble_dense xi, Ecp, Eca, Tcf, Tcnf, quittees_tirees, entrees_tirees, entrees_repetees;
    bool ordre_des_tours;
    etapes_connues connues;
    deja_appris appris;
    bool devie;
    valuateur V;
  };

  tpen_BDD_fichier& f;
  const topologie_grafcet& g;
  bddpp_manager* m;
  std::ostream& log;
  const bool P;  // the trace asked by the caller; G lines follow explain_mode
  const std::set<int> depart;
  const ensemble_dense D;  // depart
  regle_decoupage regle;
  const bool par_tours;  // each iteration fires a whole round
  ensemble_dense xi, Ecp, Eca, Tcf, Tcnf, Tpf, Tsf, Tk, delta_Ecp, delta_Eca;
  ensemble_dense indecises;  // in rounds: can fire in this one, receptivity open
  // The steps that Tcf leaves, enters, and enters twice; whether the
  // situation is the rounds' (iteration_suivante).
  ensemble_dense quittees_tirees, entrees_tirees, entrees_repetees;
  bool ordre_des_tours = false;
  deja_appris appris;  // with Ecp and Eca
  etapes_connues connues;  // of Ecp and Eca
  valuateur V;
  bdd Q;
  std::deque<contexte> file;  // first in, first out
  int k = 0;
  std::set<int> valeurs_connues;
  bool valuees_faites = false;
};

void point_fixe::premier_contexte(const std::set<int>& Ecp0, const std::set<int>& Eca0) {
  if (P) {
    log << "demarrage PFI SYMBOLIQUE" << std::endl << "pre-iteration " << std::endl;
    log << "contexte booleen= " << texte(Q) << std::endl;
    log << "assertion generale= " << texte(f.assertion_generale) << std::endl;
  }
  xi = D;
  pec_etapes_initiales(V, f, D);
  Ecp = ensemble_dense(Ecp0);
  Eca = ensemble_dense(Eca0);
  connues = etapes_connues(g, D, Ecp, Eca);
  pec_cond_vrai(V, Ecp);
  pec_cond_faux(V, Eca);
  V.contraint_contexte(Q);
  regle.lit_la_situation(V, D);
  if (P) {
    log << "premier contexte" << std::endl;
    V.put(log);
    log << "xi=" << xi.en_set() << std::endl;
    affiche_ens_nom_etapes(log, f, xi.en_set()) << std::endl;
    log << "Ecp=" << Ecp.en_set() << std::endl;
    affiche_ens_nom_event(log, f, Ecp.en_set()) << std::endl;
    log << "Eca=" << Eca.en_set() << std::endl;
    affiche_ens_nom_event(log, f, Eca.en_set()) << std::endl;
    log << "Tcf=" << Tcf.en_set() << std::endl;
    V.put(log);
  }
  Tcnf = cree_Tcnf(g, D, connues, V);
  if (P) trace_transitions("Tcnf=", Tcnf);
  Tpf = par_tours ? cree_Tpf_du_tour(g, D, connues, Tcnf, V) : cree_Tpf(g, connues, V);
  if (P) trace_transitions("Tpf=", Tpf);
  empile(V);
}

void point_fixe::depile() {
  if (explain_mode) log << std::endl << "depilement d'un contexte" << std::endl;
  contexte& c = file.front();
  xi = std::move(c.xi);
  Ecp = std::move(c.Ecp);
  Eca = std::move(c.Eca);
  Tcf = std::move(c.Tcf);
  Tcnf = std::move(c.Tcnf);
  quittees_tirees = std::move(c.quittees_tirees);
  entrees_tirees = std::move(c.entrees_tirees);
  entrees_repetees = std::move(c.entrees_repetees);
  ordre_des_tours = c.ordre_des_tours;
  connues = std::move(c.connues);
  appris = std::move(c.appris);
  regle.reprend(c.devie);
  V = std::move(c.V);
  file.pop_front();
  if (explain_mode) {
    trace_etapes(xi);
    log << std::endl;
    trace_evenements("Ecp=", Ecp);
    log << std::endl;
    trace_evenements("Eca=", Eca);
    log << std::endl;
    trace_transitions("Tcf=", Tcf);
    trace_transitions("Tcnf=", Tcnf);
    V.put(log);
    log << std::endl;
  }
  Q = V.contraintes_evol();
  calcule_Tpf_Tsf_Tk();
}

void point_fixe::calcule_Tpf_Tsf_Tk() {
  if (par_tours) {
    calcule_tour();
  } else {
    Tpf = cree_Tpf(g, connues, V);
    Tsf = cree_Tsf(g, D, xi, V);
    Tk = cree_Tk(g, Tsf, Tcf, Tcnf, Ecp, Eca);
  }
  if (!P) return;
  trace_transitions("Tpf=", Tpf);
  trace_transitions("Tsf=", Tsf);
  trace_transitions("Tk=", Tk);
}

// The round from xi, fired once none of its transitions is open: until
// then Tk holds those of it that fired already, which make a cycle
// whatever the others do. The transitions that fire in it are certain,
// and their events are learnt with the others of Tpf.
void point_fixe::calcule_tour() {
  Tsf = cree_Tsf(g, D, xi, V);
  ensemble_dense tour = tirables_du_tour(g, D, xi, Tcf);
  indecises = tour - V.certainement_vraies();
  indecises -= V.certainement_fausses();
  tour &= V.certainement_vraies();
  Tpf = cree_Tpf_du_tour(g, D, connues, Tcnf, V) | tour;
  Tk = indecises.est_vide() ? tour : tour & Tcf;
}

// Fires Tk and learns the step-edge events that this makes certain. In
// rounds, a step entered and left stays active only if the last round
// that touched it entered it. Elsewhere the iterations fire in an order
// of their own. A step not active at the start that one transition enters
// and one leaves is left after it is entered, in the iterations as in the
// rounds; for the others the order is the rounds' own: once what fired
// enters and leaves a step active at the start, or one entered twice, the
// situation is that of the rounds that fire the same transitions. A step
// active at the start that the reaction will leave and enter is kept all
// the same until the conclusion, which judges it by the rounds: so an
// unguarded transition that leaves it meets its second firing as early as
// before.
void point_fixe::iteration_suivante() {
  ++k;
  ensemble_dense amont = etapes_amont(g, Tk), aval = etapes_aval(g, Tk);
  xi -= amont;
  xi |= aval;
  if (!par_tours) {
    Tk.pour_chaque([&](int t) {
      entrees_repetees |= entrees_tirees & g.aval[t];
      entrees_tirees |= g.aval[t];
    });
    quittees_tirees |= amont;
    if (!ordre_des_tours) {
      ensemble_dense des_deux_cotes = quittees_tirees & entrees_tirees;
      ordre_des_tours = des_deux_cotes.rencontre(D) || des_deux_cotes.rencontre(entrees_repetees);
    }
    if (ordre_des_tours) xi = rejoue_les_tours(g, D, Tcf | Tk).situation;
    xi |= detecte_etapes_restantes_actives(D, connues);
  }
  if (P) {
    log << "pre-conclusion: ";
    trace_etapes(xi);
    log << std::endl << std::endl << "iteration " << k << std::endl;
  }
  Tcf |= Tk;
  if (P) trace_transitions("Tcf=", Tcf);
  apprend_evenements(g, D, Tpf, V, Ecp, Eca, Tcnf, delta_Ecp, delta_Eca, appris, connues);
  if (P) trace_transitions("Tcnf=", Tcnf);
  if (P) trace_ensembles_decides();
  calcule_Tpf_Tsf_Tk();
}

void point_fixe::trace_ensembles_decides() {
  log << "Ecp=" << Ecp.en_set() << std::endl;
  affiche_ens_nom_event(log, f, Ecp.en_set()) << std::endl;
  log << "Eca=" << Eca.en_set() << std::endl;
  affiche_ens_nom_event(log, f, Eca.en_set()) << std::endl;
  V.put(log);
}

// Until the context ends; where nothing fires, the split's rule gives the
// literal to split on, if any.
issue_contexte point_fixe::itere() {
  for (;;) {
    iteration_suivante();
    if (Tk.rencontre(Tcf)) {
      if (P) log << "intersection de Tk et de Tcf non vide ==> CYCLE !!!" << std::endl << std::endl;
      return cycle;
    }
    if (!Tk.est_vide()) continue;
    if (par_tours && indecises.est_vide()) return stable;
    bool apprend =
        !delta_Ecp.est_vide() || !delta_Eca.est_vide() || apprendrait_encore(g, Ecp, Tpf, appris);
    bdd X = regle.entree(g, connues, Tcnf, Tcf, V, apprend);
    if (regle.abandonne()) {
      if (explain_mode) log << " essai abandonne, situation reprise" << std::endl;
      return abandon;
    }
    if (explain_mode) log << " suite de l'evolution depend de " << texte(X) << std::endl;
    if (m->Bdd_is_zero_tautologic(X)) {
      if (apprend) continue;
      return stable;
    }
    if (!scinde(X)) return exclu;
  }
}

void point_fixe::trace_contexte(const char* titre, const valuateur& v) {
  log << titre << std::endl << v;
  log << "pour ";
  trace_etapes(xi);
  log << std::endl << std::endl;
}

// A half whose input context contradicts the general assertion describes
// inputs that never occur: it is dropped rather than concluded, where it
// could raise a fault that no run can meet. The context's own situation is
// not judged here: only a half that the split itself makes impossible goes.
// False when the current half is dropped.
bool point_fixe::scinde(const bdd& X) {
  bool possible_avant = !m->Bdd_is_zero_tautologic(V.assertion_reduite());
  auto exclue = [&](const valuateur& v) {
    bool r = possible_avant && m->Bdd_is_zero_tautologic(v.assertion_reduite());
    if (r && explain_mode) log << " --> valuation exclue par l'assertion generale" << std::endl;
    return r;
  };
  // V holds Q already: each half is constrained by its literal alone, which
  // reduces the receptivities by the one variable that is new.
  valuateur V2(V);
  V2.contraint_contexte(X);
  if (explain_mode) trace_contexte(" --> valuation a etudier plus tard : ", V2);
  if (!exclue(V2)) empile(std::move(V2));
  Q = m->Bdd_and(Q, m->Bdd_not(X));
  V.contraint_contexte(m->Bdd_not(X));
  if (explain_mode) trace_contexte(" --> valuation a etudier maintenant : ", V);
  return !exclue(V);
}

// Only the impulse actions of the steps activated in the reaction are
// collected; the continuous ones belong to the next situation.
int point_fixe::conclut(issue_contexte issue, std::list<trans_instantanee>* reactions,
                        std::set<int>* bad) {
  if (P) log << std::endl << " CONCLUSION FINALE :" << std::endl;
  if (issue == cycle) {
    *bad = (Tk & Tcf).en_set();
    termine();
    return faute_cycle;
  }
  ensemble_dense ouvertes = indecidees();
  if (!ouvertes.est_vide()) {
    *bad = ouvertes.en_set();
    if (P) {
      log << "NON PARTITION sur les ensembles Tcnf et Tcf" << std::endl;
      trace_transitions("Tcnf=", Tcnf);
      trace_transitions("Tcf=", Tcf);
    }
    termine();
    return faute_indecise;
  }
  // Where the iterations' order may not be the rounds' (iteration_suivante),
  // or a step is kept for them, the situation is that of the rounds that
  // fire the same transitions; elsewhere it is already.
  if (!par_tours &&
      (ordre_des_tours || detecte_etapes_restantes_actives(D, connues).rencontre(xi))) {
    tours_rejoues tours = rejoue_les_tours(g, D, Tcf);
    if (!tours.relancees.est_vide()) {
      *bad = tours.relancees.en_set();
      termine();
      return faute_cycle;
    }
    if (!tours.jamais.est_vide()) {
      *bad = tours.jamais.en_set();
      termine();
      return faute_indecise;
    }
    xi = std::move(tours.situation);
  }
  if (explain_mode) log << "contexte final : " << texte(Q) << std::endl;
  std::vector<bdd> sorties(f.nbr_outputs(), m->Bdd_zero());
  for (int s = 0; s < g.nbr_etapes; ++s) {
    if (!connues.entrees.contient(s)) continue;
    for (auto [l, o] : g.actions_impulsions[s]) {
      // Asked again only of an output outside the table, for its message.
      if ((o < 0 || o >= f.nbr_outputs()) && f.type_output(o) != "event") continue;
      if (regle.arrete_sur_action_sans_valeur()) {
        sorties[o] = m->Bdd_or(cond_action_recherche(f, valuees(), s, l), sorties[o]);
        continue;
      }
      bdd c = f.bdd_cond_action(s, l);
      if (variable_sans_valeur(f, valuees(), c) >= 0) {
        termine();
        return faute_action_sans_valeur;
      }
      sorties[o] = m->Bdd_or(c, sorties[o]);
    }
  }
  reactions->emplace_back(depart, xi.en_set(), sorties.data(), Q, &f);
  if (explain_mode) log << "  " << reactions->back() << std::endl;
  return pas_de_faute;
}

}  // namespace

namespace {

// One attempt at the reactions of depart; false when the try of the
// split's rule gave up, the reactions then incomplete.
bool essaie_PFI(tpen_BDD_fichier& f, const std::set<int>& depart, const std::set<int>& Ecp0,
                const std::set<int>& Eca0, std::list<trans_instantanee>* reactions,
                std::set<int>* bad, bool explain, std::ostream& log, decoupage d, bool essai,
                int& faute) {
  reactions->clear();
  bad->clear();
  faute = pas_de_faute;
  std::cerr.flush();
  point_fixe calcul(f, depart, explain, log, d, essai);
  calcul.premier_contexte(Ecp0, Eca0);
  while (calcul.reste_des_contextes()) {
    calcul.depile();
    issue_contexte issue = calcul.itere();
    if (issue == abandon) return false;
    if (issue == exclu) continue;
    faute = calcul.conclut(issue, reactions, bad);
    if (faute != pas_de_faute) return true;
  }
  calcul.termine();
  return true;
}

}  // namespace

int PFI_symbolique(tpen_BDD_fichier& f, const std::set<int> depart, const std::set<int> Ecp0,
                   const std::set<int> Eca0, std::list<trans_instantanee>* reactions,
                   std::set<int>* bad, bool explain, std::ostream& log, decoupage d) {
  int faute = pas_de_faute;
  if (!essaie_PFI(f, depart, Ecp0, Eca0, reactions, bad, explain, log, d, true, faute))
    essaie_PFI(f, depart, Ecp0, Eca0, reactions, bad, explain, log, d, false, faute);
  return faute;
}
