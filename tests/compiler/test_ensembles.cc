// The transition and event sets of one reaction, the choice of the split
// input, the loading of values into a valuation and the printers.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "encodage_test.h"
#include "listpp.h"
#include "tarvek_decoupage.h"
#include "tarvek_ensembles.h"
#include "tarvek_recherche.h"

namespace {

using ens = std::set<int>;

const std::string entrees = "\"a\" : bool \"b\" : bool \"c\" : bool";

// Steps 1 to 4 at positions 0 to 3; transitions numbered in the file as
// given, at positions in the order given.
encodage_teste grafcet(const std::vector<std::string>& transitions) {
  return encode(
      gt_entrees(entrees, {"IS: 1 0 0", "NS: 2 0 4", "NS: 3 4 4", "NS: 4 8 4"}, transitions));
}

std::string transition(int num, const std::string& de, const std::string& vers,
                       const std::string& r) {
  return std::to_string(num) + " " + std::to_string(num) + " 9 FR: (" + de + ") TO: (" + vers +
         ") : \"" + r + "\"";
}

ensemble_dense dense(const ens& s) { return ensemble_dense(s); }

// The builders read the encoding's topology and the steps of the events.
struct variables_etapes {
  tpen_BDD_fichier& e;
  const topologie_grafcet& g = e.topologie();
  int RE(int s) { return e.ident_garde_RE_etape(s); }
  int FE(int s) { return e.ident_garde_FE_etape(s); }
  etapes_connues connues(const ens& depart, const ens& Ecp, const ens& Eca = {}) {
    return etapes_connues(g, dense(depart), dense(Ecp), dense(Eca));
  }
};

// Step 4 has no transition at all; step 1 has no upstream one.
TEST(Ensembles, EventsOfStepsWithoutTransitions) {
  encodage_teste t = grafcet({transition(1, "0", "1", "a"), transition(2, "1", "2", "b"),
                              transition(3, "2", "1", "c")});
  tpen_BDD_fichier& e = *t.e;
  variables_etapes v{e};
  auto delta_Eca = [&](const ens& Eca, const ens& Tcnf) {
    return cree_delta_Eca(v.g, dense(Eca), dense(Tcnf)).en_set();
  };
  auto delta_Ecp = [&](const ens& Ecp, const ens& Tpf) {
    return cree_delta_Ecp(v.g, dense(Ecp), dense(Tpf)).en_set();
  };
  EXPECT_EQ(delta_Eca({}, {}), (ens{v.RE(0), v.FE(3), v.RE(3)}));
  EXPECT_EQ(delta_Eca({v.RE(0)}, {}), (ens{v.FE(3), v.RE(3)}));
  // Transition 1 blocked: step 1 stays, step 2 is entered only by t3.
  EXPECT_EQ(delta_Eca({}, {0}), (ens{v.RE(0), v.FE(0), v.FE(3), v.RE(3)}));
  EXPECT_EQ(delta_Eca({}, {0, 2}), (ens{v.RE(0), v.FE(0), v.RE(1), v.FE(2), v.FE(3), v.RE(3)}));
  EXPECT_EQ(delta_Ecp({}, {0, 1}), (ens{v.FE(0), v.FE(1), v.RE(1), v.RE(2)}));
  EXPECT_EQ(delta_Ecp({v.FE(0), v.RE(2)}, {0, 1}), (ens{v.FE(1), v.RE(1)}));
  const ens depart = {0, 1};
  EXPECT_EQ(detecte_etapes_restantes_actives(
                dense(depart), v.connues(depart, {v.RE(0), v.FE(0), v.RE(1), v.FE(2)}))
                .en_set(),
            (ens{0}));
}

// The rounds over the transitions that fire, whatever order they are given
// in: t1 (guarded) from step 1 to step 2, t2 from step 3 to step 4, the
// join t3 from steps 2 and 4 to step 1, t4 from step 2 to itself.
TEST(Ensembles, RoundsOfTheFiredTransitions) {
  encodage_teste t = grafcet({transition(1, "0", "1", "a :"), transition(2, "2", "3", "b"),
                              transition(3, "1,3", "0", "1"), transition(4, "1", "1", "c")});
  variables_etapes v{*t.e};
  struct cas {
    const char* nom;
    ens depart, tirees, situation, relancees, jamais;
  } const table[] = {
      // Step 2 entered while active in the first round, left in the second.
      {"entered then left", {0, 1, 2}, {0, 1, 2}, {0}, {}, {}},
      // Step 1 left in the first round, entered in the second: it stays.
      {"left then entered", {0, 2}, {0, 1, 2}, {0}, {}, {}},
      {"guarded from a step entered", {2}, {0, 1}, {3}, {}, {0}},
      {"join never whole", {1}, {2}, {1}, {}, {2}},
      {"fires again", {1}, {3}, {1}, {3}, {}},
  };
  for (auto const& c : table) {
    tours_rejoues r = rejoue_les_tours(v.g, dense(c.depart), dense(c.tirees));
    EXPECT_EQ(r.situation.en_set(), c.situation) << c.nom;
    EXPECT_EQ(r.relancees.en_set(), c.relancees) << c.nom;
    EXPECT_EQ(r.jamais.en_set(), c.jamais) << c.nom;
  }
}

// t1 from step 1 (active) to step 2; from step 2, t2 unguarded and t3
// guarded, both certainly true; t4 guarded from the active step 1.
TEST(Ensembles, GuardedTransitionsNeedTheStartSituation) {
  encodage_teste t = grafcet({transition(1, "0", "1", "a"), transition(2, "1", "2", "=1"),
                              transition(3, "1", "3", "1 :"), transition(4, "0", "3", ": 1")});
  tpen_BDD_fichier& e = *t.e;
  variables_etapes v{e};
  valuateur val(e);
  const ens depart = {0};
  auto Tpf = [&](const ens& Ecp) { return cree_Tpf(v.g, v.connues(depart, Ecp), val).en_set(); };
  auto Tsf = [&](const ens& xi) {
    return cree_Tsf(v.g, dense(depart), dense(xi), val).en_set();
  };
  auto Tcnf = [&](const ens& Eca) {
    return cree_Tcnf(v.g, dense(depart), v.connues(depart, {}, Eca), val).en_set();
  };
  EXPECT_EQ(Tpf({}), (ens{3}));
  EXPECT_EQ(Tpf({v.RE(1)}), (ens{1, 3}));
  EXPECT_EQ(Tsf({0, 1}), (ens{1, 3}));
  EXPECT_EQ(Tsf({1}), (ens{1}));
  EXPECT_EQ(Tcnf({}), (ens{2}));
  // An upstream step outside the start that is certainly not entered.
  EXPECT_EQ(Tcnf({v.RE(1)}), (ens{1, 2}));
  // One that is active at the start is never a reason.
  EXPECT_EQ(Tcnf({v.RE(0), v.FE(0)}), (ens{2}));
  val.contraint_contexte(e.man()->Bdd_not(e.bdd_variable("a")));
  EXPECT_EQ(Tcnf({}), (ens{0, 2}));
}

// t1 and t2 leave step 1, t3 leaves step 2 towards step 3, which t4 leaves.
TEST(Ensembles, FiringNeedsDecidedCompetitorsAndDownstreamSteps) {
  encodage_teste t = grafcet({transition(1, "0", "1", "a"), transition(2, "0", "3", "b"),
                              transition(3, "1", "2", "c :"), transition(4, "2", "3", "a")});
  tpen_BDD_fichier& e = *t.e;
  variables_etapes v{e};
  auto Tprimk = [&](const ens& candidats, const ens& Tcnf) {
    return cree_Tprimk(v.g, dense(candidats), dense(Tcnf)).en_set();
  };
  auto Tk = [&](const ens& Tsf, const ens& Tcf, const ens& Tcnf, const ens& Ecp, const ens& Eca) {
    return cree_Tk(v.g, dense(Tsf), dense(Tcf), dense(Tcnf), dense(Ecp), dense(Eca)).en_set();
  };
  EXPECT_EQ(Tprimk({0}, {1}), (ens{0}));
  EXPECT_EQ(Tprimk({0}, {}), (ens{}));
  EXPECT_EQ(Tprimk({0, 1}, {}), (ens{0, 1}));
  EXPECT_EQ(Tprimk({0, 2, 3}, {1}), (ens{0, 2, 3}));
  // t1 waits until it is known whether step 2 is left in the reaction.
  EXPECT_EQ(Tk({0}, {}, {1}, {}, {}), (ens{}));
  EXPECT_EQ(Tk({0}, {}, {1}, {v.FE(1)}, {}), (ens{0}));
  EXPECT_EQ(Tk({0}, {}, {1}, {}, {v.FE(1)}), (ens{0}));
  // A guarded transition fires once per reaction.
  const ens connus = {v.FE(1), v.FE(2), v.FE(3)};
  EXPECT_EQ(Tk({2, 3}, {}, {}, connus, {}), (ens{2, 3}));
  EXPECT_EQ(Tk({2, 3}, {2, 3}, {}, connus, {}), (ens{3}));
}

// The input to split on: the last open enabled transition, cut to the
// positive literal of its top input unless it is a literal; otherwise the
// last open undecided one; otherwise nothing.
TEST(Ensembles, SplitInput) {
  encodage_teste t = grafcet({transition(1, "0", "1", "a"), transition(2, "0", "2", "not c"),
                              transition(3, "1", "3", "b and c"), transition(4, "2", "3", "=1")});
  tpen_BDD_fichier& e = *t.e;
  variables_etapes v{e};
  bddpp_manager& m = *e.man();
  valuateur val(e);
  const ens depart = {0};
  auto entree = [&](const ens& Ecp, const ens& Tcnf, const ens& Tcf) {
    return help_Tpf(v.g, v.connues(depart, Ecp), dense(Tcnf), dense(Tcf), val);
  };
  EXPECT_EQ(entree({}, {}, {}), m.Bdd_not(e.bdd_variable("c")));
  EXPECT_EQ(entree({v.RE(1)}, {}, {}), e.bdd_variable("b"));
  // The ready transitions alone: t1 and t2 leave the active step 1.
  EXPECT_EQ(entree_a_scinder(v.connues(depart, {}).pretes, val), m.Bdd_not(e.bdd_variable("c")));
  val.contraint_contexte(m.Bdd_and(e.bdd_variable("a"), e.bdd_variable("c")));
  // Both enabled transitions are decided: the undecided t3 is asked.
  EXPECT_EQ(entree({}, {}, {}), e.bdd_variable("b"));
  EXPECT_EQ(entree_a_scinder(v.connues(depart, {}).pretes, val), m.Bdd_zero());
  EXPECT_EQ(entree({}, {2}, {}), m.Bdd_zero());
  EXPECT_EQ(entree({}, {}, {2}), m.Bdd_zero());
}

TEST(Ensembles, ValuesLoadedIntoAValuation) {
  encodage_teste t = grafcet({transition(1, "0", "1", "X1 and not X2"),
                              transition(2, "1", "2", "RE3 or FE4"), transition(3, "2", "3", "FE4")});
  tpen_BDD_fichier& e = *t.e;
  variables_etapes v{e};
  valuateur val(e);
  pec_etapes_initiales(val, e, dense({0}));
  EXPECT_EQ(val.cond(0), 0);
  pec_cond_faux(val, dense({v.RE(2)}));
  EXPECT_EQ(val.cond(1), 2);
  pec_ev_present(val, dense({v.FE(3)}));
  EXPECT_EQ(val.cond(1), 0);
  EXPECT_EQ(val.cond(2), 0);
  valuateur autre(e);
  pec_cond_vrai(autre, dense({e.ident_cond_X_etape(1)}));
  pec_ev_absent(autre, dense({v.RE(2), v.FE(3)}));
  EXPECT_EQ(autre.cond(0), 1);
  EXPECT_EQ(autre.cond(1), 1);
}

TEST(Ensembles, Printers) {
  encodage_teste t = grafcet({transition(3, "0", "1", "a"), transition(7, "1", "0", "b")});
  tpen_BDD_fichier& e = *t.e;
  variables_etapes v{e};
  std::ostringstream os;
  affiche_ens_nom_etapes(os, e, {0, 3}) << "|";
  affiche_ens_nom_event(os, e, {v.RE(0), v.FE(1)}) << "|";
  affiche_ens_nom_cond(os, e, {e.ident_cond_X_etape(2)}) << "|";
  affiche_ens_num_grafcet_trans(os, e, {0, 1}) << "|";
  affiche_ens_num_grafcet_trans(os, e, {});
  EXPECT_EQ(os.str(), " soit {X1,X4}| soit {RE1,FE2}| soit {X3}| soit {t3,t7}| soit {}");
  ens deux = {1, 0}, aucune;
  EXPECT_EQ(chaine_ens_num_grafcet_trans(e, deux), "{t3,t7}");
  EXPECT_EQ(chaine_ens_num_grafcet_trans(e, aucune), "{}");
}

// The steps read a word at a time out of a set of events, and written
// back, against the same read step by step: step counts that end inside a
// word or on its edge, variables that start anywhere in a word, event sets
// that hold other variables besides or stop short of the last steps.
TEST(Ensembles, StepsOfEventsWordByWord) {
  encodage_teste t = grafcet({transition(1, "0", "1", "a")});
  std::mt19937 alea(11);
  for (int etapes : {1, 15, 16, 17, 64, 65, 130}) {
    for (int debut = 0; debut < 70; debut += 3) {
      topologie_grafcet mots = t.e->topologie();
      mots.nbr_etapes = etapes;
      mots.etapes = ensemble_dense();
      mots.RE.clear();
      for (int s = 0; s < etapes; ++s) {
        mots.etapes.ajoute(s);
        mots.RE.push_back(debut + 4 * s);
      }
      mots.quatre_par_etape = true;
      topologie_grafcet une_a_une = mots;
      une_a_une.quatre_par_etape = false;
      for (int cas = 0; cas < 20; ++cas) {
        ensemble_dense variables, choisies;
        int n = static_cast<int>(alea() % 40);
        for (int k = 0; k < n; ++k)
          variables.ajoute(static_cast<int>(alea() % static_cast<unsigned>(debut + 4 * etapes + 70)));
        for (int k = 0; k < n; ++k) choisies.ajoute(static_cast<int>(alea() % static_cast<unsigned>(etapes)));
        EXPECT_EQ(etapes_par(mots, mots.RE, variables).en_set(),
                  etapes_par(une_a_une, une_a_une.RE, variables).en_set())
            << etapes << " steps from " << debut;
        EXPECT_EQ(evenements_de(mots, mots.RE, choisies).en_set(),
                  evenements_de(une_a_une, une_a_une.RE, choisies).en_set())
            << etapes << " steps from " << debut;
      }
    }
  }
}

// The bit arrays against the ordered sets, on sets that spread over several
// words and end at different words, so that the word that one side lacks
// counts as empty.
TEST(EnsembleDense, AgreesWithOrderedSets) {
  std::mt19937 alea(7);
  auto tire = [&](int bornes) {
    ens r;
    int n = static_cast<int>(alea() % 12);
    for (int k = 0; k < n; ++k) r.insert(static_cast<int>(alea() % static_cast<unsigned>(bornes)));
    return r;
  };
  for (int cas = 0; cas < 400; ++cas) {
    ens a = tire(cas % 2 ? 200 : cas % 5 ? 64 : 700), b = tire(cas % 3 ? 130 : cas % 7 ? 20 : 900);
    ensemble_dense A(a), B(b);
    EXPECT_EQ(A.en_set(), a);
    EXPECT_EQ((A | B).en_set(), set_union(a, b));
    EXPECT_EQ((A & B).en_set(), set_inter(a, b));
    EXPECT_EQ((A - B).en_set(), set_priv(a, b));
    EXPECT_EQ(A.inclus_dans(B), set_in(b, a) == 1);
    EXPECT_EQ(A.rencontre(B), !set_inter(a, b).empty());
    EXPECT_EQ(A == B, a == b);
    EXPECT_EQ(A.est_vide(), a.empty());
    for (int i : {0, 63, 64, 129, 199, 255, 256, 500, 650}) EXPECT_EQ(A.contient(i), a.count(i) == 1);
    ensemble_dense C = A | B;
    C.efface();
    EXPECT_TRUE(C.est_vide());
    EXPECT_EQ(C, ensemble_dense());
    // Copies and moves between sets held in place and on the heap.
    C = A;
    EXPECT_EQ(C.en_set(), a);
    C = B;
    EXPECT_EQ(C.en_set(), b);
    ensemble_dense D(std::move(C));
    EXPECT_EQ(D.en_set(), b);
    C = std::move(A);
    EXPECT_EQ(C.en_set(), a);
    C.ajoute(800);
    D = C;
    EXPECT_EQ(D, C);
    EXPECT_TRUE(D.contient(800));
  }
}

}  // namespace
