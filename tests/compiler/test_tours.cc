// Without the interpreted-parallelism check, the transitions that leave one
// step fire together where their receptivities hold together: each round
// fires every transition that can fire in it. On random charts where such
// transitions often hold together, the default compilation against the
// reference simulator, which fires rounds, in every reachable situation on
// every input vector; and both rules of the splits against each other. A
// chart that the check accepts compiles as it does without the option,
// which other tests judge.
#include <gtest/gtest.h>

#include <sstream>

#include "simulation.h"

namespace {

recherche_testee cherche_par_tours(const std::string& texte, bool pas_a_pas,
                                   decoupage d = decoupage::decisif) {
  return cherche(texte, pas_a_pas, d, true);
}

std::set<vecteur> ensemble(const std::vector<vecteur>& v) { return {v.begin(), v.end()}; }

std::set<vecteur> ensemble(const std::vector<std::set<int>>& ordre, int nbr_etapes) {
  std::set<vecteur> r;
  for (auto const& s : ordre) {
    vecteur v(static_cast<size_t>(nbr_etapes), false);
    for (int e : s) v[static_cast<size_t>(e)] = true;
    r.insert(v);
  }
  return r;
}

struct comptes {
  int compilees = 0, instables = 0;
};

// The search meets an instability exactly where the rounds of some
// reachable situation fire a transition twice; elsewhere it finds the
// simulator's situations and answers each of them as the rounds do.
void compare(const std::string& texte, bool pas_a_pas, comptes& c) {
  SCOPED_TRACE(texte + (pas_a_pas ? " -step" : ""));
  recherche_testee r = cherche_par_tours(texte, pas_a_pas);
  ASSERT_TRUE(r.automate);
  if (!r.encodage->tours_entiers()) return;
  std::vector<std::string> entrees = noms_entrees(*r.automate);
  simulateur_reference ref(*r.source.g, entrees, pas_a_pas);
  int n = static_cast<int>(entrees.size());
  std::vector<vecteur> situations = situations_atteintes(ref, n);
  if (situations.empty()) {
    EXPECT_EQ(ref.defaut.rfind("unstable: ", 0), 0u) << ref.defaut;
    EXPECT_EQ(r.bilan.faute, faute_cycle);
    c.instables++;
    return;
  }
  ASSERT_EQ(r.bilan.faute, pas_de_faute) << "bad " << r.bilan.bad.size();
  EXPECT_EQ(ensemble(r.bilan.ordre, r.source.g->nbr_etapes()), ensemble(situations));
  evaluateur_FBA eval(*r.automate);
  for (auto const& etat : situations) {
    for (auto const& v : tous_les_vecteurs(n)) {
      ASSERT_TRUE(eval.couverte(etat, v)) << chiffres(etat) << " " << chiffres(v);
      ASSERT_EQ(eval.reaction(etat, v), ref.reaction(etat, v)) << chiffres(etat) << " " << chiffres(v);
    }
  }
  c.compilees++;
}

TEST(Tours, RandomChartsAgreeWithTheRoundsInEveryReachableSituation) {
  comptes c;
  for (unsigned graine = 1; graine <= 1500; ++graine)
    compare(grafcet_aleatoire_paralleles(graine), graine % 4 == 0, c);
  EXPECT_GT(c.compilees, 400);
  EXPECT_GT(c.instables, 350);
}

// The argument that the coarse split builds the functions of the split on
// every input holds in rounds: the rounds of an input vector are the same
// whatever its context, a round fires once all its transitions are
// decided, and only what is certain in every round is learnt.
TEST(Tours, BothRulesOfTheSplitsAgree) {
  int sans_faute = 0, indecises = 0;
  for (unsigned graine = 1; graine <= 1500; ++graine) {
    std::string texte = grafcet_aleatoire_libre(graine);
    bool pas_a_pas = graine % 4 == 0;
    SCOPED_TRACE(texte + (pas_a_pas ? " -step" : ""));
    recherche_testee utile = cherche_par_tours(texte, pas_a_pas, decoupage::decisif);
    ASSERT_TRUE(utile.automate);
    if (!utile.encodage->tours_entiers()) continue;
    recherche_testee tout = cherche_par_tours(texte, pas_a_pas, decoupage::exhaustif);
    ASSERT_TRUE(tout.automate);
    EXPECT_EQ(utile.bilan.faute, tout.bilan.faute);
    EXPECT_EQ(utile.bilan.bad, tout.bilan.bad);
    if (tout.bilan.faute != pas_de_faute) {
      EXPECT_EQ(utile.bilan.ordre, tout.bilan.ordre);
      indecises += tout.bilan.faute == faute_indecise;
      continue;
    }
    ++sans_faute;
    std::set<std::set<int>> a(utile.bilan.ordre.begin(), utile.bilan.ordre.end());
    std::set<std::set<int>> b(tout.bilan.ordre.begin(), tout.bilan.ordre.end());
    EXPECT_EQ(a, b);
    // Where assertions hold, the functions agree only on the inputs that
    // they allow (tests of the splits).
    if (texte.find("Assertion: EndAssertion:") != std::string::npos) {
      EXPECT_EQ(utile.texte, tout.texte);
    }
  }
  EXPECT_GT(sans_faute, 300);
  EXPECT_GT(indecises, 100);
}

}  // namespace
