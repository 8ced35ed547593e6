// The search splits a context only on the inputs that decide its outcome.
// The rule that splits on every input still open is kept for these tests
// alone, as the oracle: both searches must build the same automaton, find
// the same situations and stop on the same fault with the same transitions.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "gt_source.h"
#include "run_tool.h"
#include "simulation.h"

namespace {

struct recherche_testee {
  bilan_recherche bilan;
  std::string automate;
};

recherche_testee cherche(const std::string& texte, bool pas_a_pas, decoupage d) {
  recherche_testee r;
  lecture source = lit_texte(texte);
  EXPECT_EQ(source.code, 0) << source.err;
  if (source.code != 0) return r;
  tpen_BDD_fichier encodage(source.g.get());
  if (pas_a_pas) encodage.force_garde_transitions();
  std::ostringstream log;
  std::unique_ptr<FBA> a(cherche_situations(encodage, log, r.bilan, pliage::par_situation, d));
  r.automate = automate_en_texte(*a);
  return r;
}

std::set<std::set<int>> ensemble(const std::vector<std::set<int>>& ordre) {
  return {ordre.begin(), ordre.end()};
}

struct comptes {
  int sans_faute = 0, instables = 0, indecises = 0;
};

// The automaton holds the reactions of the situations studied before a
// fault. The order of the situations may differ where nothing stops the
// search: a target first met in another context comes in another place.
void compare(const std::string& texte, bool pas_a_pas, comptes& c) {
  SCOPED_TRACE(texte + (pas_a_pas ? " -step" : ""));
  recherche_testee utile = cherche(texte, pas_a_pas, decoupage::decisif);
  recherche_testee tout = cherche(texte, pas_a_pas, decoupage::exhaustif);
  EXPECT_EQ(utile.bilan.faute, tout.bilan.faute);
  EXPECT_EQ(utile.bilan.bad, tout.bilan.bad);
  if (tout.bilan.faute != 0)
    EXPECT_EQ(utile.bilan.ordre, tout.bilan.ordre);
  else
    EXPECT_EQ(ensemble(utile.bilan.ordre), ensemble(tout.bilan.ordre));
  EXPECT_EQ(utile.automate, tout.automate);
  EXPECT_LE(utile.bilan.reactions, tout.bilan.reactions);
  (tout.bilan.faute == 0 ? c.sans_faute : tout.bilan.faute == 1 ? c.instables : c.indecises)++;
}

TEST(Decoupage, SameAutomatonAndFaultsOnTheCorpus) {
  comptes c;
  for (std::string dossier : {std::string(TARVEK_EXAMPLES), std::string(TARVEK_TEST_DATA) + "/compiler/data"})
    for (auto const& e : std::filesystem::directory_iterator(dossier))
      if (e.path().extension() == ".gt")
        for (bool pas_a_pas : {false, true}) compare(read_file(e.path()), pas_a_pas, c);
  EXPECT_GT(c.sans_faute, 10);
}

// Charts of every shape, a quarter of them under the step mode, and the
// clean charts of the semantic tests.
TEST(Decoupage, SameAutomatonAndFaultsOnRandomCharts) {
  comptes c;
  for (unsigned graine = 1; graine <= 3000; ++graine) {
    compare(grafcet_aleatoire_libre(graine), graine % 4 == 0, c);
    if (graine <= 500) compare(grafcet_aleatoire(graine), graine % 2 == 0, c);
  }
  EXPECT_GT(c.sans_faute, 1500);
  EXPECT_GT(c.instables, 500);
  EXPECT_GT(c.indecises, 500);
}

// A ring of m steps, each transition on an input of its own: from each
// situation the token goes on 0 to m - 1 steps. Splitting on the inputs
// of the transitions that cannot fire yet made a number of reactions that
// grew fourfold every four steps.
TEST(Decoupage, ARingSplitsOnlyAlongTheToken) {
  const int m = 10;
  std::ostringstream gt;
  gt << "Name: anneau Input:";
  for (int i = 0; i < m; ++i) gt << " \"a" << i << "\" : bool";
  gt << " EndInput: Output: \"o\" : bool EndOutput:\nStep:\n";
  for (int s = 0; s < m; ++s) gt << (s ? "  NS: " : "  IS: ") << s + 1 << " " << s << " 0\n";
  gt << "EndStep:\nTransition:\n";
  for (int i = 0; i < m; ++i)
    gt << (i ? ",\n" : "") << "  " << i + 1 << " " << i + 1 << " 0 FR: (" << i << ") TO: ("
       << (i + 1) % m << ") : \"a" << i << (i == m - 1 ? " and not a0" : "") << "\"";
  gt << "\nEndTransition:\nLink: EndLinkTable: Assertion: EndAssertion:\n";
  recherche_testee utile = cherche(gt.str(), false, decoupage::decisif);
  recherche_testee tout = cherche(gt.str(), false, decoupage::exhaustif);
  EXPECT_EQ(utile.automate, tout.automate);
  EXPECT_EQ(utile.bilan.situations, m);
  EXPECT_LE(utile.bilan.reactions, m * (m + 1));
  EXPECT_GT(tout.bilan.reactions, 4 * m * (m + 1));
}

// An assertion that reads an input of a receptivity: the split on a drops
// the half that the assertion excludes, and the automaton has no reaction
// for it. Step 2 can never be active, so its transition decides nothing;
// not splitting on it would give the reaction from step 1 the condition 1.
TEST(Decoupage, InputsThatTheAssertionExcludesStayOut) {
  std::string texte = gt({"IS: 1 0 0", "NS: 2 0 4"}, {"1 0 2 FR: (1) TO: (0) : \"not a\""},
                         "\"a\" : bool \"c\" : bool \"d\" : bool", {"a and (c or d)"});
  recherche_testee utile = cherche(texte, false, decoupage::decisif);
  recherche_testee tout = cherche(texte, false, decoupage::exhaustif);
  EXPECT_EQ(utile.automate, tout.automate);
  EXPECT_NE(utile.automate.find("table des BDDs de forcage a 1\nn  expression\n0: X1.!X2.a\n"),
            std::string::npos)
      << utile.automate;
}

// The coarser contexts meet an instability first; splitting on every input
// meets a transition left undecided first, and that is the fault reported.
TEST(Decoupage, TheFaultReportedIsTheOneMetFirstBySplittingOnEveryInput) {
  std::string texte = read_file(std::string(TARVEK_TEST_DATA) + "/compiler/data/deux_fautes.gt");
  recherche_testee utile = cherche(texte, false, decoupage::decisif);
  EXPECT_EQ(utile.bilan.faute, 2);
  EXPECT_EQ(utile.bilan.bad, (std::set<int>{0, 4}));
}

}  // namespace
