// The search splits a context only on the inputs that decide its outcome.
// The rule that splits on every input still open is kept for these tests
// alone, as the oracle: both searches must find the same situations and
// stop on the same fault with the same transitions, and build the same
// automaton, or, where the chart's assertions read an input of its
// receptivities, the same functions wherever the assertions hold. The
// reaction computed with every input known judges them too.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "gt_source.h"
#include "listpp.h"
#include "run_tool.h"
#include "simulation.h"

namespace {

std::set<std::set<int>> ensemble(const std::vector<std::set<int>>& ordre) {
  return {ordre.begin(), ordre.end()};
}

// Whether the general assertion reads a variable that some receptivity
// reads: only then may the splits change the code.
bool assertion_lit_une_receptivite(tpen_BDD_fichier& f) {
  bddpp_manager* m = f.man();
  std::set<long> lues = m->set_of_index_depend_on(f.assertion_generale);
  for (int t : f.ens_ident_transitions())
    for (long v : m->set_of_index_depend_on(f.bdd_receptivite_transition(t)))
      if (v >= 0 && lues.count(v)) return true;
  return false;
}

// Whether the general assertion reads a step's edge or an input's previous
// value: then it allows inputs only as a reaction learns its events, and
// no reaction with every input known can judge it.
bool assertion_lit_la_reaction(tpen_BDD_fichier& f) {
  std::set<int> X;
  for (int s = 0; s < f.nbr_etapes(); ++s) X.insert(f.ident_cond_X_etape(s));
  std::set<int> internes = f.ens_var_internes();
  for (long v : f.man()->set_of_index_depend_on(f.assertion_generale))
    if (internes.count(static_cast<int>(v)) && !X.count(static_cast<int>(v))) return true;
  return false;
}

// Each condition of both automata where the general assertion holds, in
// the manager of the first.
void memes_fonctions_sous_l_assertion(const recherche_testee& a, const recherche_testee& b) {
  bddpp_manager* m = a.automate->get_manager();
  bdd A = bdd_translation_by_String(a.encodage->man(), a.encodage->assertion_generale, m);
  auto compare = [&](const char* nom, int i, const bdd& x, const bdd& y) {
    bdd z = bdd_translation_by_String(b.automate->get_manager(), y, m);
    EXPECT_EQ(m->Bdd_and(x, A), m->Bdd_and(z, A))
        << nom << " " << i << ": " << a.automate->my_bddtoa(x) << " against "
        << a.automate->my_bddtoa(z) << " under " << a.automate->my_bddtoa(A);
  };
  for (int i = 0; i < a.automate->state_variables_number; ++i) {
    compare("force1", i, a.automate->force1[i], b.automate->force1[i]);
    compare("force0", i, a.automate->force0[i], b.automate->force0[i]);
  }
  for (int j = 0; j < a.automate->actions_number; ++j)
    compare("emission", j, a.automate->emissions[j], b.automate->emissions[j]);
}

// The values of the encoding's variables for the situation s and the
// input vector x (in the automaton's order of inputs); every other
// variable false.
vecteur valeurs_encodage(tpen_BDD_fichier& f, const std::vector<std::string>& entrees,
                         const std::set<int>& s, const vecteur& x) {
  vecteur v(static_cast<size_t>(f.nombre_variables()), false);
  for (size_t j = 0; j < entrees.size(); ++j) v[f.man()->Index_var_by_name(entrees[j])] = x[j];
  for (int e : s) v[f.ident_cond_X_etape(e)] = true;
  return v;
}

// The chart whose only assertion is the input vector x: its cube reduces
// every receptivity, before the first split, to what it asks of the
// steps, so that the search computes each reaction with every input known.
std::string avec_entrees_connues(const std::string& texte, const std::vector<std::string>& entrees,
                                 const vecteur& x) {
  std::string cube;
  for (size_t j = 0; j < entrees.size(); ++j)
    cube += (j ? " and " : "") + std::string(x[j] ? "" : "not ") + entrees[j];
  size_t debut = texte.find("Assertion:") + 10, fin = texte.find("EndAssertion:");
  return texte.substr(0, debut) + " \"" + cube + "\" " + texte.substr(fin);
}

// The reaction of each situation that the coarse split found to each input
// vector that the assertions allow, computed with every input known, judges
// the coarse split's: it must be determined and end where the coarse
// split's reaction for those inputs ends, with the same impulses.
void juge_avec_entrees_connues(const std::string& texte, bool pas_a_pas, recherche_testee& utile) {
  tpen_BDD_fichier& f = *utile.encodage;
  std::vector<std::string> entrees = noms_entrees(*utile.automate);
  std::ostringstream nul;
  std::vector<std::list<trans_instantanee>> par_situation;
  for (auto const& s : utile.bilan.ordre) {
    std::set<int> bad;
    par_situation.emplace_back();
    EXPECT_EQ(PFI_symbolique(f, s, {}, {}, &par_situation.back(), &bad, false, nul), 0);
  }
  for (auto const& x : tous_les_vecteurs(static_cast<int>(entrees.size()))) {
    lecture connue = lit_texte(avec_entrees_connues(texte, entrees, x));
    ASSERT_EQ(connue.code, 0) << connue.err;
    tpen_BDD_fichier k(connue.g.get());
    if (pas_a_pas) k.force_garde_transitions();
    for (size_t i = 0; i < utile.bilan.ordre.size(); ++i) {
      const std::set<int>& s = utile.bilan.ordre[i];
      vecteur v = valeurs_encodage(f, entrees, s, x);
      if (!valeur_bdd(*f.man(), f.assertion_generale, v)) continue;
      std::ostringstream trace;
      trace << "from " << s << " under " << chiffres(x);
      SCOPED_TRACE(trace.str());
      std::list<trans_instantanee> une;
      std::set<int> bad;
      ASSERT_EQ(PFI_symbolique(k, s, {}, {}, &une, &bad, false, nul), 0);
      ASSERT_EQ(une.size(), 1u);
      int trouvees = 0;
      for (auto const& r : par_situation[i]) {
        if (!valeur_bdd(*f.man(), r.cond, v)) continue;
        ++trouvees;
        EXPECT_EQ(r.finale, une.front().finale);
        for (int o = 0; o < f.nbr_outputs(); ++o)
          EXPECT_EQ(valeur_bdd(*f.man(), r.actions[o], v), valeur_bdd(*k.man(), une.front().actions[o], v))
              << "output " << o;
      }
      EXPECT_EQ(trouvees, 1);
    }
  }
}

struct comptes {
  int sans_faute = 0, instables = 0, indecises = 0;
  int jugees = 0;  // with every input known
};

// The automaton holds the reactions of the situations studied before a
// fault. The order of the situations may differ where nothing stops the
// search: a target first met in another context comes in another place.
// Where the assertion reads a receptivity's input, splitting on every input
// may drop a half that it excludes early and make fewer reactions. Where
// that rule meets an undetermined reaction and the coarse split compiles,
// and with entrees_connues for every chart that compiles, each reaction is
// judged with every input known; not on a chart that the interpreted
// parallelism check refuses (two transitions that leave one step and fire
// for the same inputs fire together or in turn as the events are learnt,
// which a split moves) nor on an assertion that reads the reaction itself.
void compare(const std::string& texte, bool pas_a_pas, comptes& c, bool entrees_connues = false) {
  SCOPED_TRACE(texte + (pas_a_pas ? " -step" : ""));
  recherche_testee utile = cherche(texte, pas_a_pas, decoupage::decisif);
  recherche_testee tout = cherche(texte, pas_a_pas, decoupage::exhaustif);
  if (!utile.automate || !tout.automate) return;
  bool assertion_lue = assertion_lit_une_receptivite(*utile.encodage);
  if (!assertion_lue) {
    EXPECT_LE(utile.bilan.reactions, tout.bilan.reactions);
  }
  bool juge_possible = utile.encodage->check_interpreted_parallelism().empty() &&
                      !assertion_lit_la_reaction(*utile.encodage);
  if (tout.bilan.faute == faute_indecise && utile.bilan.faute == pas_de_faute && juge_possible) {
    juge_avec_entrees_connues(texte, pas_a_pas, utile);
    c.jugees++;
    return;
  }
  EXPECT_EQ(utile.bilan.faute, tout.bilan.faute);
  EXPECT_EQ(utile.bilan.bad, tout.bilan.bad);
  if (tout.bilan.faute != 0)
    EXPECT_EQ(utile.bilan.ordre, tout.bilan.ordre);
  else
    EXPECT_EQ(ensemble(utile.bilan.ordre), ensemble(tout.bilan.ordre));
  if (assertion_lue)
    memes_fonctions_sous_l_assertion(utile, tout);
  else
    EXPECT_EQ(utile.texte, tout.texte);
  (tout.bilan.faute == 0 ? c.sans_faute : tout.bilan.faute == 1 ? c.instables : c.indecises)++;
  if (entrees_connues && utile.bilan.faute == pas_de_faute && juge_possible) {
    juge_avec_entrees_connues(texte, pas_a_pas, utile);
    c.jugees++;
  }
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

// Whether some input satisfies every assertion of the chart: tarvek
// refuses the others before any search. Read on the chart without them.
bool assertions_possibles(const std::string& texte) {
  size_t debut = texte.find("Assertion:") + 10, fin = texte.find("EndAssertion:");
  lecture l = lit_texte(texte.substr(0, debut) + " " + texte.substr(fin));
  EXPECT_EQ(l.code, 0) << l.err;
  tpen_BDD_fichier e(l.g.get());
  bddpp_manager* m = e.man();
  bdd A = m->Bdd_one();
  for (size_t p = texte.find('"', debut); p < fin; p = texte.find('"', p + 1)) {
    size_t q = texte.find('"', p + 1);
    int erreur = 0;
    A = m->Bdd_and(A, m->Parse_expression(texte.substr(p + 1, q - p - 1), &erreur));
    EXPECT_EQ(erreur, 0);
    p = q;
  }
  return !m->Bdd_is_zero_tautologic(A);
}

// Charts that always have assertions, most of them over inputs that the
// receptivities read; a quarter under the step mode.
TEST(Decoupage, SameFunctionsWhereTheAssertionsHoldOnRandomCharts) {
  comptes c;
  int impossibles = 0;
  for (unsigned graine = 1; graine <= 1500; ++graine) {
    std::string texte = grafcet_aleatoire_assertions(graine);
    if (!assertions_possibles(texte)) {
      ++impossibles;
      continue;
    }
    compare(texte, graine % 4 == 0, c, true);
  }
  EXPECT_GT(c.sans_faute, 500);
  EXPECT_GT(c.instables, 200);
  EXPECT_GT(c.indecises, 200);
  EXPECT_GT(c.jugees, 300);
  EXPECT_LT(impossibles, 150);
}

// A ring of m steps, each transition on an input of its own: from each
// situation the token goes on 0 to m - 1 steps. Splitting on the inputs
// of the transitions that cannot fire yet made a number of reactions that
// grew fourfold every four steps. Assertions that two inputs are never
// true together, which made the search split on every input again, leave
// it along the token, and the functions alike where they hold.
TEST(Decoupage, ARingSplitsOnlyAlongTheTokenWithOrWithoutAssertions) {
  const int m = 10;
  for (int assertions : {0, 1, 2, 4}) {
    SCOPED_TRACE(std::to_string(assertions) + " assertions");
    std::ostringstream gt;
    gt << "Name: anneau Input:";
    for (int i = 0; i < m; ++i) gt << " \"a" << i << "\" : bool";
    gt << " EndInput: Output: \"o\" : bool EndOutput:\nStep:\n";
    for (int s = 0; s < m; ++s) gt << (s ? "  NS: " : "  IS: ") << s + 1 << " " << s << " 0\n";
    gt << "EndStep:\nTransition:\n";
    for (int i = 0; i < m; ++i)
      gt << (i ? ",\n" : "") << "  " << i + 1 << " " << i + 1 << " 0 FR: (" << i << ") TO: ("
         << (i + 1) % m << ") : \"a" << i << (i == m - 1 ? " and not a0" : "") << "\"";
    gt << "\nEndTransition:\nLink: EndLinkTable: Assertion:";
    for (int k = 0; k < assertions; ++k)
      gt << (k ? ", " : " ") << "\"not (a" << (1 + 2 * k) % m << " and a" << (3 + 2 * k) % m << ")\"";
    gt << " EndAssertion:\n";
    recherche_testee utile = cherche(gt.str(), false, decoupage::decisif);
    recherche_testee tout = cherche(gt.str(), false, decoupage::exhaustif);
    memes_fonctions_sous_l_assertion(utile, tout);
    EXPECT_EQ(utile.bilan.situations, m);
    EXPECT_LE(utile.bilan.reactions, m * (m + 1));
    EXPECT_GT(tout.bilan.reactions, 8 * utile.bilan.reactions);
  }
}

// Where the assertion reads a receptivity's input, the coarse split does
// not split on what cannot decide the outcome, and the reaction covers
// inputs that the assertion excludes. Step 2 can never be active: from
// step 1 the split on every input drops the half where a is false, the
// coarse split makes one reaction with the condition 1.
TEST(Decoupage, InputsThatTheAssertionExcludesMayShareAReaction) {
  std::string texte = gt({"IS: 1 0 0", "NS: 2 0 4"}, {"1 0 2 FR: (1) TO: (0) : \"not a\""},
                         "\"a\" : bool \"c\" : bool \"d\" : bool", {"a and (c or d)"});
  recherche_testee utile = cherche(texte, false, decoupage::decisif);
  recherche_testee tout = cherche(texte, false, decoupage::exhaustif);
  const std::string force1 = "table des BDDs de forcage a 1\nn  expression\n0: ";
  EXPECT_NE(utile.texte.find(force1 + "X1.!X2\n"), std::string::npos) << utile.texte;
  EXPECT_NE(tout.texte.find(force1 + "X1.!X2.a\n"), std::string::npos) << tout.texte;
  memes_fonctions_sous_l_assertion(utile, tout);
}

// A split can make a transition certain to fire whose step events are
// learnt only one iteration later: the search follows the reaction until
// they are. A search that stopped at the first iteration after the split
// that learnt nothing called such reactions undetermined. The first chart
// then compiles, and each of its reactions is the one computed with every
// input known; in the second, a reaction runs round the loop whichever a
// is, and the loop that it meets first is named instead of the
// transitions left open.
TEST(Decoupage, ASplitIsFollowedUntilTheEventsItMakesCertainAreLearnt) {
  struct cas {
    std::string texte;
    int faute;
    std::set<int> bad;
  };
  const std::string ab = "\"a\" : bool \"b\" : bool";
  for (auto const& c : std::vector<cas>{
           {gt({"IS: 1 0 0 Action: 1 \"P\" : \"1\" EndAction:"},
               {"1 0 2 FR: (0) TO: (0) : \"not a or b :\""}, ab),
            pas_de_faute, {}},
           {gt({"IS: 1 0 0", "NS: 2 0 4"},
               {"1 0 2 FR: (0) TO: (1) : \"a\"", "2 0 6 FR: (1) TO: (0) : \"1\"",
                "3 0 8 FR: (0) TO: (1) : \"not a\""},
               ab),
            faute_cycle, {0}}}) {
    SCOPED_TRACE(c.texte);
    recherche_testee utile = cherche(c.texte, false, decoupage::decisif);
    EXPECT_EQ(utile.bilan.faute, c.faute);
    EXPECT_EQ(utile.bilan.bad, c.bad);
    if (c.faute == pas_de_faute) juge_avec_entrees_connues(c.texte, false, utile);
  }
}

// The coarser contexts meet an instability first; splitting on every input
// meets a transition left undecided first, and that is the fault reported.
TEST(Decoupage, TheFaultReportedIsTheOneMetFirstBySplittingOnEveryInput) {
  std::string texte = read_file(std::string(TARVEK_TEST_DATA) + "/compiler/data/deux_fautes.gt");
  recherche_testee utile = cherche(texte, false, decoupage::decisif);
  EXPECT_EQ(utile.bilan.faute, 2);
  EXPECT_EQ(utile.bilan.bad, (std::set<int>{0, 4}));
}

// A chain of m steps, each left on an input of its own, but for a loop in
// its middle: step p = m / 2 left on t, step p + 1 on d or back to p on
// "not d and not t". Where no reaction reaches the loop, both its steps stay
// undecided, and the steps after them. The transition back written last or
// just before the loop's way out; closed, the last step leads back to the
// first.
std::string chaine_a_boucle(int m, bool retour_avant, bool fermee) {
  const int p = m / 2;
  std::string entrees;
  std::vector<std::string> etapes, transitions;
  auto entree = [&](int k) { return k == p ? std::string("t") : k == p + 1 ? "d" : "s" + std::to_string(k); };
  for (int k = 1; k <= m; ++k) {
    entrees += " \"" + entree(k) + "\" : bool";
    etapes.push_back((k == 1 ? "IS: " : "NS: ") + std::to_string(k) + " 0 " + std::to_string(4 * k));
  }
  auto transition = [&](int de, int vers, const std::string& r) {
    int n = static_cast<int>(transitions.size()) + 1;
    transitions.push_back(std::to_string(n) + " 2 " + std::to_string(4 * n) + " FR: (" +
                          std::to_string(de) + ") TO: (" + std::to_string(vers) + ") : \"" + r + "\"");
  };
  for (int k = 1; k <= (fermee ? m : m - 1); ++k) {
    if (retour_avant && k == p + 1) transition(p, p - 1, "not d and not t");
    transition(k - 1, k % m, entree(k) + (fermee && k == m ? " and not s1" : ""));
  }
  if (!retour_avant) transition(p, p - 1, "not d and not t");
  return gt(etapes, transitions, entrees);
}

// The last open transition in position order used to be split on first,
// even downstream of the loop: written before the loop's way out, the
// transition back left the chain after it to be split input by input, and
// the reactions grew sevenfold every four steps (at 12 steps, 940 against
// 114, and 2,146 against 148 closed). Both orders now make about as many
// reactions, and the same automaton, that of the split on every input.
TEST(Decoupage, AChainWithALoopSplitsAsFewTimesWhicheverOrderItIsWrittenIn) {
  const int m = 12;
  for (bool fermee : {false, true}) {
    SCOPED_TRACE(fermee ? "closed" : "open");
    recherche_testee ordres[2];
    for (bool retour_avant : {false, true}) {
      std::string texte = chaine_a_boucle(m, retour_avant, fermee);
      SCOPED_TRACE(texte);
      recherche_testee& r = ordres[retour_avant];
      r = cherche(texte, false, decoupage::decisif);
      recherche_testee tout = cherche(texte, false, decoupage::exhaustif);
      EXPECT_EQ(r.bilan.faute, pas_de_faute);
      EXPECT_EQ(r.texte, tout.texte);
      EXPECT_LE(r.bilan.reactions, m * (m + 1));
    }
    EXPECT_EQ(ordres[0].texte, ordres[1].texte);
    EXPECT_EQ(ensemble(ordres[0].bilan.ordre), ensemble(ordres[1].bilan.ordre));
    EXPECT_LE(ordres[1].bilan.reactions, 2 * ordres[0].bilan.reactions);
    EXPECT_LE(ordres[0].bilan.reactions, 2 * ordres[1].bilan.reactions);
  }
}

// Two shapes whose reactions grew with the order of their transitions:
// parallel branches of loops entered on t and left back on "not d and not
// t" (388,438 reactions one way, 71,996 the other at 2 x 12 steps), and a
// chain with a loop whose assertion reads the inputs of the chain's first
// transitions (513,158 against 561 at 24 steps); now 71,996 and 469 both
// ways. Two branches, each with a loop and a selection, the first loop
// under an assertion on its own inputs and the second selection exclusive
// only by its assertion, still make 36,758 reactions in the order they are
// drawn in against 1,896 the other way; a branch of five loops in a row
// beside one whose loop is under an assertion on its own inputs made
// 42,450 against 11,285, now 12,105 against 9,445. Each file of ordre/ holds
// its transitions in one order, its _inverse twin in the other: both must
// find the same situations, without fault, at about one cost, but for the
// branches with selections: their assertion, two conjunctions, is one the
// try does not take, and which half of it a later split drops shows in the
// files, so their cost still follows the order.
TEST(Decoupage, ChartsOfLoopsSplitAsFewTimesWhicheverOrderTheyAreWrittenIn) {
  struct cas {
    const char* nom;
    bool meme_cout;
  };
  for (cas c : {cas{"branches_boucles", true}, cas{"chaine_boucle_assertion", true},
                cas{"branches_selections_assertion", false}, cas{"boucles_en_chaine_assertion", true}}) {
    std::string nom = c.nom;
    SCOPED_TRACE(nom);
    std::string dossier = std::string(TARVEK_TEST_DATA) + "/compiler/ordre/";
    bilan_recherche ordres[2];
    for (int inverse : {0, 1}) {
      // The search alone: the automaton's dump would cost more than it.
      lecture source = lit_texte(read_file(dossier + nom + (inverse ? "_inverse" : "") + ".gt"));
      ASSERT_EQ(source.code, 0) << source.err;
      tpen_BDD_fichier encodage(source.g.get());
      std::ostringstream log;
      delete cherche_situations(encodage, log, ordres[inverse], pliage::par_situation, decoupage::decisif);
      EXPECT_EQ(ordres[inverse].faute, pas_de_faute);
    }
    EXPECT_EQ(ensemble(ordres[0].ordre), ensemble(ordres[1].ordre));
    if (!c.meme_cout) continue;
    EXPECT_LE(ordres[1].reactions, 2 * ordres[0].reactions) << ordres[0].reactions;
    EXPECT_LE(ordres[0].reactions, 2 * ordres[1].reactions) << ordres[1].reactions;
  }
}

// The try of the upstream choice under an assertion that a loop's inputs
// read must build what the split on every input builds wherever the
// assertion holds. boucles_sous_assertion: two loops that no reaction from
// step 1 reaches, the split on the first one's differing from the old
// choice, and the second one's then split on an input of the assertion, so
// that the reactions are made again the old way. boucle_morte_sous_assertion:
// below a split that differed, the loop under the assertion is split on
// though no step active or entered can reach it any more, without making
// the reactions again.
TEST(Decoupage, ReactionsOfTheTryUnderAnAssertionAreThoseOfTheSplitOnEveryInput) {
  for (std::string nom : {"boucles_sous_assertion", "boucle_morte_sous_assertion"}) {
    SCOPED_TRACE(nom);
    std::string texte = read_file(std::string(TARVEK_TEST_DATA) + "/compiler/ordre/" + nom + ".gt");
    recherche_testee utile = cherche(texte, false, decoupage::decisif);
    recherche_testee tout = cherche(texte, false, decoupage::exhaustif);
    EXPECT_EQ(utile.bilan.faute, pas_de_faute);
    EXPECT_EQ(ensemble(utile.bilan.ordre), ensemble(tout.bilan.ordre));
    memes_fonctions_sous_l_assertion(utile, tout);
    juge_avec_entrees_connues(texte, false, utile);
  }
}

}  // namespace
