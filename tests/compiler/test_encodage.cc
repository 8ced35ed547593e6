// The encoding of a grafcet: variable layout and identifier sets, the copy of
// the grafcet, receptivities and guard flags checked by brute force,
// assertions, accessors with their diagnostics, step-variable lookups,
// action conditions and the text of a BDD.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "encodage_test.h"
#include "run_tool.h"

using testing::ExitedWithCode;

namespace {

// Declarations of the bool inputs a and b and the event e, shared by the tests whose
// receptivities, assertions and actions name these three.
const std::string deux_etapes_a_b_e = "\"a\" : bool \"b\" : bool \"e\" : event";

// One bool input, one event and two steps give 11 variables: the bool input a is followed by
// a_pre_, the event e has no such partner, then each step, in table order, takes RE, FE, X and
// RTL, so step 2 starts at 3 + 4 = 7.
TEST(Encodage, VariableLayoutAndIdentifierSets) {
  encodage_teste t = encode(gt_entrees("\"a\" : bool \"e\" : event", {"IS: 1 0 0", "NS: 2 0 4"},
                                       {"1 0 2 FR: (0) TO: (1) : \"a\""}));
  encodage_lu& e = *t.e;
  const std::vector<std::string> noms = {"a",    "a_pre_", "e",   "RE1", "FE1", "X1",
                                         "RTL1", "RE2",    "FE2", "X2",  "RTL2"};
  ASSERT_EQ(e.nombre_variables(), 11);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(e.nom_variable(i), noms[i]);
    // Looking a variable up by its index and by its name must give the same BDD, for every one of
    // the 11.
    EXPECT_EQ(e.bdd_variable(i), e.bdd_variable(noms[i]));
  }
  // The kinds split as follows: a_pre_ counts as an internal condition and never as an event,
  // while the RE and FE variables of the steps are internal events and also internal conditions.
  EXPECT_EQ(e.cond_ext(), (std::set<int>{0}));
  EXPECT_EQ(e.even_ext(), (std::set<int>{2}));
  EXPECT_EQ(e.cond_int(), (std::set<int>{1, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(e.even_int(), (std::set<int>{3, 4, 7, 8}));
  EXPECT_EQ(e.ens_var_internes(), (std::set<int>{1, 3, 4, 5, 6, 7, 8, 9, 10}));

  // The constants "0" and "1" are read as the BDD constants, and a name that matches no variable
  // also gives 0.
  EXPECT_EQ(e.bdd_variable("0"), e.man()->Bdd_zero());
  EXPECT_EQ(e.bdd_variable("1"), e.man()->Bdd_one());
  EXPECT_EQ(e.bdd_variable("nothing"), e.man()->Bdd_zero());

  // These take a step position and not a step number: position 1 is step 2, whose RE and FE are 7
  // and 8, and position 0 has X1 at 5.
  EXPECT_EQ(e.ident_garde_RE_etape(1), 7);
  EXPECT_EQ(e.ident_garde_FE_etape(1), 8);
  EXPECT_EQ(e.ident_cond_X_etape(0), 5);
  // Only the ids that are RE (or FE) variables map back to a step position: in {0, 3, 8}, 3 is
  // RE1, so position 0, and 8 is FE2, so position 1; 0 is an input and matches neither.
  EXPECT_EQ(e.ens_ident_etape_by_RE({0, 3, 8}), (std::set<int>{0}));
  EXPECT_EQ(e.ens_ident_etape_by_FE({0, 3, 8}), (std::set<int>{1}));
  EXPECT_EQ(e.ens_ident_etape_by_RE({4, 8}), (std::set<int>{}));
}

// Inputs of both kinds interleaved, and steps whose table order is not the
// order of their numbers: the variables follow the declarations and the
// table, never the kinds or the numbers.
TEST(Encodage, VariablesFollowDeclarationAndTableOrder) {
  encodage_teste t = encode(gt_entrees("\"e\" : event \"a\" : bool \"f\" : event \"b\" : bool",
                                       {"NS: 7 0 0", "IS: 3 0 4"},
                                       {"1 0 2 FR: (0) TO: (1) : \"a\""}));
  encodage_lu& e = *t.e;
  // The event e has no _pre_ variable, each bool input is followed by its own, and step 7 comes
  // before step 3 because it is first in the table.
  const std::vector<std::string> noms = {"e",   "a",   "a_pre_", "f",   "b",   "b_pre_", "RE7",
                                         "FE7", "X7",  "RTL7",   "RE3", "FE3", "X3",     "RTL3"};
  ASSERT_EQ(e.nombre_variables(), 14);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(e.nom_variable(i), noms[i]) << i;
  EXPECT_EQ(e.cond_ext(), (std::set<int>{1, 4}));
  EXPECT_EQ(e.even_ext(), (std::set<int>{0, 3}));
  EXPECT_EQ(e.cond_int(), (std::set<int>{2, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(e.even_int(), (std::set<int>{6, 7, 10, 11}));

  // Position 0 is step 7, so RE7 is 6; position 1 is step 3, with FE3 at 11 and X3 at 12.
  EXPECT_EQ(e.ident_garde_RE_etape(0), 6);
  EXPECT_EQ(e.ident_garde_FE_etape(1), 11);
  EXPECT_EQ(e.ident_cond_X_etape(1), 12);
  EXPECT_EQ(e.ens_ident_etape_by_RE({10}), (std::set<int>{1}));
  EXPECT_EQ(e.ens_ident_etape_by_FE({7, 11}), (std::set<int>{0, 1}));
  // Transition 0 leads to position 1 (step 3), so its downstream FE set is {FE3} = {11}.
  EXPECT_EQ(e.ens_ident_FEk_post_transition(0), (std::set<int>{11}));
}

// The sets are the only part of the dump that the copy does not take over.
TEST(Encodage, CopiesTheGrafcetAndSharesNothing) {
  lecture source = lit_texte(read_file(std::string(TARVEK_EXAMPLES) + "/machine_cycle.gt"));
  ASSERT_EQ(source.code, 0);
  // The encoding is built from the grafcet that was read and is then compared with it.
  tpen_BDD_fichier e(source.g.get());
  // put dumps a grafcet as text; the lambda keeps every line except those that start with "{",
  // since those set lines are the only ones the copy is allowed to differ on.
  auto sans_ensembles = [](tpen_fichier& g) {
    std::ostringstream os;
    g.put(os);
    std::istringstream in(os.str());
    std::string r, ligne;
    while (std::getline(in, ligne))
      if (ligne.rfind("{", 0) != 0) r += ligne + "\n";
    return r;
  };
  EXPECT_EQ(sans_ensembles(e), sans_ensembles(*source.g));
  EXPECT_EQ(e.ens_ident_etapes(), source.g->ens_ident_etapes());
  EXPECT_EQ(e.ens_ident_post_transition(4), (std::set<int>{0}));
  // The source's internal variable set stays empty, so encoding the copy writes nothing into the
  // grafcet that was read.
  EXPECT_EQ(source.g->ens_var_internes(), (std::set<int>{}));

  // export_etapes adds 10 outputs and 2 actions at step position 0 on the copy alone; the source
  // keeps its own counts.
  int sorties = source.g->nbr_outputs();
  e.export_etapes();
  EXPECT_EQ(e.nbr_outputs(), sorties + 10);
  EXPECT_EQ(e.nbr_actions(0), 2);
  EXPECT_EQ(source.g->nbr_outputs(), sorties);
  EXPECT_EQ(source.g->nbr_actions(0), 0);
}

// Each text is the receptivity of the only transition, between steps 1 and 2.
TEST(Encodage, ReceptivitiesAndGuards) {
  // One case per receptivity text: the expected function, the expected guard flag (0 or 1) and the
  // expected parser message.
  struct cas {
    std::string texte;
    std::function<bool(const valeur_de&)> attendu;
    int garde;
    std::string err;  // what the parser says of a text it refuses
  };
  auto vrai = [](const valeur_de&) { return true; };
  auto faux = [](const valeur_de&) { return false; };
  auto a = [](const valeur_de& v) { return v("a"); };
  // Worked cases: "a=1" gives 1 by the "=1" rule, and "" gives 0; ":" is guarded with both parts
  // empty and gives 1; in "a and not a : e" the guarded part is 0, so it is read as 1 and only e
  // remains.
  const cas table[] = {
      {"a", a, 0, ""},
      {"a and not b or e", [](const valeur_de& v) { return (v("a") && !v("b")) || v("e"); }, 0, ""},
      {"a_pre_ xor X2 . RE1",
       [](const valeur_de& v) { return v("a_pre_") != (v("X2") && v("RE1")); }, 0, ""},
      {"<3> a", a, 0, ""},
      {"=1", vrai, 0, ""},
      {"a=1", vrai, 0, ""},
      {"x=10 or anything", vrai, 0, ""},
      {"", faux, 0, ""},
      {":", vrai, 1, ""},
      {"a:", a, 1, ""},
      {":a", a, 1, ""},
      {"0:a", a, 1, ""},
      {" a : b ", [](const valeur_de& v) { return v("a") && v("b"); }, 1, ""},
      // A part of blanks only is an empty part.
      {"a : ", a, 1, ""},
      {"  :  a", a, 1, ""},
      {" : ", vrai, 1, ""},
      {"a and not a : e", [](const valeur_de& v) { return v("e"); }, 1, ""},
      {"a : not X1", [](const valeur_de& v) { return v("a") && !v("X1"); }, 1, ""},
      // Blanks after the condition are no text left unread.
      {"a   ", a, 0, ""},
      {"<2> a : b  ", [](const valeur_de& v) { return v("a") && v("b"); }, 1, ""},
  };
  // Each text becomes transition 5, the only one, going from position 0 to position 1.
  for (auto const& c : table) {
    encodage_teste t = encode(gt_entrees(deux_etapes_a_b_e, {"IS: 1 0 0", "NS: 2 0 4"},
                                         {"5 0 2 FR: (0) TO: (1) : \"" + c.texte + "\""}));
    ASSERT_TRUE(t.e) << c.texte;
    EXPECT_TRUE(meme_fonction(*t.e, t.e->bdd_receptivite_transition(0), c.attendu)) << c.texte;
    EXPECT_EQ(t.e->transition_gardee(0), c.garde) << c.texte;
    // Every text in the table is accepted, so the expected error is always empty.
    EXPECT_EQ(t.err, c.err) << c.texte;
  }
}

// The "=1" rule makes these receptivities 1; those that say more than "=1"
// are noted for the driver's warning.
TEST(Encodage, ReceptivitiesThatSayMoreThanEqualOne) {
  // Each text paired with whether it must be noted: "=1" alone, even repeated with blanks, is not
  // noted, while "a=1", "==1" and "x=10 or anything" are.
  const std::pair<const char*, bool> table[] = {
      {"=1", false}, {" =1 =1 ", false}, {"a=1", true},  {"x=10 or anything", true},
      {"==1", true}, {"a : b", false}, {"a", false},
  };
  // The text is the second transition, at position 1; the first one, "a", is never noted, so the
  // expected set is either {1} or empty.
  for (auto const& [texte, note] : table) {
    encodage_teste t = encode(gt_entrees(deux_etapes_a_b_e, {"IS: 1 0 0", "NS: 2 0 4"},
                                         {"1 0 2 FR: (0) TO: (1) : \"a\"",
                                          "5 0 6 FR: (1) TO: (0) : \"" + std::string(texte) + "\""}));
    ASSERT_TRUE(t.e) << texte;
    EXPECT_EQ(t.e->ens_ident_transitions_egal_un(), note ? std::set<int>{1} : std::set<int>{})
        << texte;
  }
}

// A guarded part that gives 0 is read as 1; one that is not empty is noted
// for the driver's warning, the first of the transition only.
TEST(Encodage, GuardedPartsAlwaysFalse) {
  // Each text paired with the false guarded part expected to be noted, as written without its
  // outer blanks, or nullptr when nothing is noted; an unguarded "0" is never noted.
  const std::pair<const char*, const char*> table[] = {
      {"a : 0", "0"},   {"0 : 0", "0"}, {" a and not a  : b", "a and not a"}, {"a : X1 xor X1", "X1 xor X1"},
      {" : ", nullptr}, {"a :", nullptr}, {"0", nullptr}, {"a : b", nullptr},
  };
  for (auto const& [texte, partie] : table) {
    encodage_teste t = encode(gt_entrees(deux_etapes_a_b_e, {"IS: 1 0 0", "NS: 2 0 4"},
                                         {"1 0 2 FR: (0) TO: (1) : \"a\"",
                                          "5 0 6 FR: (1) TO: (0) : \"" + std::string(texte) + "\""}));
    ASSERT_TRUE(t.e) << texte;
    std::map<int, std::string> attendu;
    // The map is keyed by transition position, and only position 1 can hold an entry.
    if (partie) attendu[1] = partie;
    EXPECT_EQ(t.e->parties_gardees_fausses(), attendu) << texte;
  }
}

TEST(Encodage, StepModeAndTransitionPositions) {
  encodage_teste t =
      encode(gt_entrees(deux_etapes_a_b_e, {"IS: 1 0 0", "NS: 2 0 4"},
                        {"1 0 2 FR: (0) TO: (1) : \"a\"", "2 0 6 FR: (1) TO: (0) : \"b : e\""}));
  tpen_BDD_fichier& e = *t.e;
  // "a" is unguarded and "b : e" is guarded; forcing the step mode then makes every transition
  // guarded, while the out-of-range positions -1 and 2 still report false.
  EXPECT_EQ(e.transition_gardee(0), 0);
  EXPECT_EQ(e.transition_gardee(1), 1);
  e.force_garde_transitions();
  for (int p : {-1, 0, 1, 2}) EXPECT_EQ(e.transition_gardee(p), p == 0 || p == 1) << p;

  // An out-of-range position gives the BDD 0 and a message on cerr that names the position; the
  // run goes on.
  for (int p : {-1, 2}) {
    bdd f;
    std::string err = capture_cerr([&] { f = e.bdd_receptivite_transition(p); });
    EXPECT_EQ(f, e.man()->Bdd_zero());
    EXPECT_EQ(err, "PROBLEME DANS L'UTILISATION DE 'bdd_receptivite_transition()':\nIDENT " +
                       std::to_string(p) + " DEMANDE\n");
  }
}

TEST(Encodage, Assertions) {
  // Without assertions there is no table, and both the general assertion and any single one are 1.
  encodage_teste sans = encode(gt_entrees(deux_etapes_a_b_e, {"IS: 1 0 0"}, {}));
  EXPECT_EQ(sans.e->ma_table_assertions(), nullptr);
  EXPECT_EQ(sans.e->assertion_generale, sans.e->man()->Bdd_one());
  EXPECT_EQ(sans.e->assertion(0), sans.e->man()->Bdd_one());

  encodage_teste t =
      encode(gt_entrees(deux_etapes_a_b_e, {"IS: 1 0 0"}, {}, {"not (a and b)", "e or X1"}));
  tpen_BDD_fichier& e = *t.e;
  ASSERT_NE(e.ma_table_assertions(), nullptr);
  EXPECT_TRUE(
      meme_fonction(e, e.assertion(0), [](const valeur_de& v) { return !(v("a") && v("b")); }));
  EXPECT_TRUE(
      meme_fonction(e, e.assertion(1), [](const valeur_de& v) { return v("e") || v("X1"); }));
  // The general assertion is the conjunction of all the assertions.
  EXPECT_TRUE(meme_fonction(e, e.assertion_generale, [](const valeur_de& v) {
    return !(v("a") && v("b")) && (v("e") || v("X1"));
  }));
  // Out-of-range assertion positions give 1.
  EXPECT_EQ(e.assertion(-1), e.man()->Bdd_one());
  EXPECT_EQ(e.assertion(2), e.man()->Bdd_one());
}

// Neither the "=1" rule nor the guarded form of the receptivities applies:
// "=" and ":" are text that the condition leaves unread, which ends the run.
TEST(EncodageDeathTest, AssertionsAndActionConditionsKeepNoRuleOfReceptivities) {
  // The threadsafe style runs each death test in a fresh run of the test binary, so the forked
  // child does not depend on the state of the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Step 1 has the action conditions "b=1", "a : b" and "b  "; the assertions are "a " and "b and
  // e".
  encodage_teste t = encode(gt_entrees(
      deux_etapes_a_b_e,
      {"IS: 1 0 0 Action: 0 \"N\" : \"b=1\" 0 \"N\" : \"a : b\" 0 \"N\" : \"b  \" EndAction:",
       "NS: 2 0 4"},
      {"1 0 2 FR: (0) TO: (1) : \"a\""}, {"a ", "b and e"}));
  tpen_BDD_fichier& e = *t.e;
  bdd a = e.bdd_variable("a"), b = e.bdd_variable("b");
  EXPECT_EQ(e.assertion(0), a);
  EXPECT_EQ(e.assertion_generale, e.man()->Bdd_and(a, e.assertion(1)));
  EXPECT_EQ(e.bdd_cond_action(0, 2), b);
  // The encoding itself reports nothing: action conditions are parsed only when bdd_cond_action is
  // called, so the faulty ones end the run only then.
  EXPECT_EQ(t.err, "");
  const std::string fin = "\"\n\n  --> break compilation processing \\.\\.\\.\n\n$";
  EXPECT_EXIT(e.bdd_cond_action(0, 0), ExitedWithCode(1),
              "^ERROR about the step :\"1\":\n    action post-condition \"b=1\" is unknown "
              "\\.\\.\\.\ntext after the condition is not read: \"=1" +
                  fin);
  EXPECT_EXIT(e.bdd_cond_action(0, 1), ExitedWithCode(1),
              "is unknown \\.\\.\\.\ntext after the condition is not read: \": b" + fin);
  // An assertion is parsed when the encoding is built, so "a=1" ends the run inside the
  // constructor even though the file itself reads without error.
  lecture assertion = lit_texte(gt_entrees(deux_etapes_a_b_e, {"IS: 1 0 0"}, {}, {"a=1"}));
  ASSERT_EQ(assertion.code, 0);
  EXPECT_EXIT(tpen_BDD_fichier refusee(assertion.g.get()), ExitedWithCode(1),
              "^ERROR: the assertion :\"a=1\" has an uncorrect syntax!\ntext after the condition "
              "is not read: \"=1\"\n  --> break compilation processing \\.\\.\\.\n\n$");

  // Read from the actions at each call, so the exported ones are seen too.
  e.export_etapes();
  // After the export, step position 1 has two actions, and the condition of the second one is 1.
  ASSERT_EQ(e.nbr_actions(1), 2);
  EXPECT_EQ(e.bdd_cond_action(1, 1), e.man()->Bdd_one());
}

// With a before b before c in the order.
TEST(Encodage, TextOfABdd) {
  // Three events, declared in the order a, b, c.
  encodage_teste t =
      encode(gt_entrees("\"a\" : event \"b\" : event \"c\" : event", {"IS: 1 0 0"}, {}));
  tpen_BDD_fichier& e = *t.e;
  bddpp_manager& m = *e.man();
  bdd a = e.bdd_variable("a"), b = e.bdd_variable("b"), c = e.bdd_variable("c");
  struct cas {
    bdd f;
    std::string texte;
  } const table[] = {
      {bdd(), ""},
      {m.Bdd_zero(), "0"},
      {m.Bdd_one(), "1"},
      {a, "a"},
      {m.Bdd_not(a), "not a"},
      {m.Bdd_and(a, b), "a and b"},
      {m.Bdd_or(a, b), "a or not a and b"},
      {m.Bdd_and(a, m.Bdd_or(b, c)), "a and (b or not b and c)"},
      {m.Bdd_xor(a, b), "a and not b or not a and b"},
      {m.Bdd_and(m.Bdd_not(a), m.Bdd_xor(b, c)), "not a and (b and not c or not b and c)"},
      {m.Bdd_or(m.Bdd_and(a, b), c), "a and (b or not b and c) or not a and c"},
  };
  // The text follows the BDD's branches from the top variable down, so each "or" alternative
  // repeats the negation of the branch before it: a or b gives "a or not a and b", and the empty
  // bdd() gives "".
  for (auto const& x : table) EXPECT_EQ(e.bddtoString(x.f, 0, "", ""), x.texte) << x.texte;
  // With the second argument set to 1, the constants print as "tick" and "not tick".
  EXPECT_EQ(e.bddtoString(m.Bdd_zero(), 1, "", ""), "not tick");
  EXPECT_EQ(e.bddtoString(m.Bdd_one(), 1, "", ""), "tick");
  // The prefix and suffix wrap every variable name.
  EXPECT_EQ(e.bddtoString(m.Bdd_or(a, m.Bdd_not(b)), 1, "p_", "_s"),
            "p_a_s or not p_a_s and not p_b_s");
}

// Steps named 4 and 9 downstream of the first transition.
TEST(Encodage, StepVariablesAndTheirDiagnostics) {
  // Steps 1, 4 and 9 sit at positions 0, 1 and 2, and transition 0 goes from position 0 to
  // positions 1 and 2.
  encodage_teste t = encode(
      gt_entrees("\"a\" : bool", {"IS: 1 0 0", "NS: 4 0 4", "NS: 9 4 4"},
                 {"1 0 2 FR: (0) TO: (1,2) : \"a\"", "2 0 6 FR: (1,2) TO: (0) : \"not a\""}));
  tpen_BDD_fichier& e = *t.e;
  EXPECT_EQ(e.ens_ident_FEk_post_transition(0),
            (std::set<int>{e.ident_garde_FE_etape(1), e.ident_garde_FE_etape(2)}));
  // With a and a_pre_ at 0 and 1, position k has FE at 3 + 4k, which gives 7 and 11 for positions
  // 1 and 2, and 3 for position 0, the target of transition 1.
  EXPECT_EQ(e.ens_ident_FEk_post_transition(0), (std::set<int>{7, 11}));
  EXPECT_EQ(e.ens_ident_FEk_post_transition(1), (std::set<int>{3}));

  // Out of range, ident_cond_X_etape returns 0 with a message and the run goes on, unlike the RE
  // and FE lookups.
  int r = -1;
  std::string err = capture_cerr([&] { r = e.ident_cond_X_etape(3); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(err, "ERREUR INTERNE 2 D'ACCES DANS 'ident_cond_X_etape()'\n");
  // For a position in range, the unguarded lookups return 0 and print a message.
  err = capture_cerr([&] { r = e.ident_nongarde_RE_etape(1); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(err, " tpen_fichier::ident_nongarde_RE_etape(int ident) arefaire ?\n");
  err = capture_cerr([&] { r = e.ident_nongarde_FE_etape(1); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(err, "tpen_fichier::ident_nongarde_FE_etape(int ident) a refaire ?\n");
}

// The topology is made when first asked; in a run, the step mode, which
// guards every transition, and -simul, which gives every step an impulse
// action, come after the encoding and must reach it. It is made again in
// place: the reference of a search that holds it stays good.
TEST(Encodage, TopologyFollowsTheStepModeAndTheExportedSteps) {
  encodage_teste t = encode(
      gt_entrees("\"a\" : bool", {"IS: 1 0 0", "NS: 2 0 4"},
                 {"1 0 2 FR: (0) TO: (1) : \"a\"", "2 0 6 FR: (1) TO: (0) : \"not a\""}));
  tpen_BDD_fichier& e = *t.e;
  // The reference is kept on purpose, to check further on that the topology is rebuilt in the same
  // place.
  const topologie_grafcet& g = e.topologie();
  EXPECT_TRUE(g.gardees.est_vide());
  EXPECT_TRUE(g.actions_impulsions[1].empty());
  e.force_garde_transitions();
  // The step mode, forced after the topology was first made, shows up on the next call.
  EXPECT_EQ(e.topologie().gardees.en_set(), (std::set<int>{0, 1}));
  e.export_etapes();
  // Outputs o and e, then for each step its activity and its activation:
  // step 2's activation is output 5, its action 1.
  using actions = std::vector<std::pair<int, int>>;
  EXPECT_EQ(e.topologie().actions_impulsions[1], (actions{{1, 5}}));
  EXPECT_EQ(&e.topologie(), &g);
}

// These out-of-range positions end the run with code 1, and the message gives both the position
// and the step count.
TEST(EncodageDeathTest, BadStepPositionsEndTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  encodage_teste t = encode(gt_entrees("\"a\" : bool", {"IS: 1 0 0", "NS: 2 0 4"}, {}));
  tpen_BDD_fichier& e = *t.e;
  // The shared middle of the four messages; the parentheses and dots are escaped because the
  // expected text is a regular expression.
  const std::string fin = "\\(\\)'\nacces a l'etape ";
  EXPECT_EXIT(e.ident_garde_RE_etape(2), ExitedWithCode(1),
              "^ERREUR INTERNE 2 D'ACCES DANS 'ident_garde_RE_etape" + fin +
                  "2 avec seulement 2 etapes!\n$");
  EXPECT_EXIT(e.ident_garde_FE_etape(-1), ExitedWithCode(1),
              "^ERREUR INTERNE 2 D'ACCES DANS 'ident_garde_FE_etape" + fin +
                  "-1 avec seulement 2 etapes!\n$");
  // Unlike their in-range behaviour, which returns 0, the unguarded lookups end the run on an
  // out-of-range position.
  EXPECT_EXIT(e.ident_nongarde_RE_etape(5), ExitedWithCode(1),
              "^ERREUR INTERNE 2 D'ACCES DANS 'ident_nongarde_RE_etape" + fin + "5 avec");
  EXPECT_EXIT(e.ident_nongarde_FE_etape(2), ExitedWithCode(1),
              "^ERREUR INTERNE 2 D'ACCES DANS 'ident_nongarde_FE_etape" + fin + "2 avec");
}

// Step 1 has the actions "a and X1", "", "a +", "(a"; step 2 none.
TEST(EncodageDeathTest, ActionConditions) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  encodage_teste t = encode(gt_entrees(
      "\"a\" : bool",
      {"IS: 1 0 0 Action: 0 \"N\" : \"a and X1\" 0 \"P\" : \"\" 0 \"N\" : \"a +\" "
       "0 \"N\" : \"(a\" EndAction:",
       "NS: 2 0 4"},
      {}));
  tpen_BDD_fichier& e = *t.e;
  // A well-formed action condition may name a step variable such as X1.
  EXPECT_TRUE(meme_fonction(e, e.bdd_cond_action(0, 0),
                            [](const valeur_de& v) { return v("a") && v("X1"); }));
  // Bad step or action positions print a message and give the BDD 0 without ending the run: step
  // position 1 (step 2) has no action at all, and step position 0 has only actions 0 to 3.
  struct cas {
    int s, k;
    std::string err;
  } const hors_table[] = {
      {2, 0, "PROBLEME DANS L'UTILISATION DE `cond_action()':\nIDENT ETAPE 2 DEMANDE\n"},
      {-1, 0, "PROBLEME DANS L'UTILISATION DE `cond_action()':\nIDENT ETAPE -1 DEMANDE\n"},
      {1, 0, "PROBLEME INTERNE DANS L'UTILISATION DE `cond_action()':\nIDENT ACTION 0 DEMANDE\n"},
      {0, 4, "PROBLEME INTERNE DANS L'UTILISATION DE `cond_action()':\nIDENT ACTION 4 DEMANDE\n"},
  };
  for (auto const& c : hors_table) {
    bdd f;
    EXPECT_EQ(capture_cerr([&] { f = e.bdd_cond_action(c.s, c.k); }), c.err);
    EXPECT_EQ(f, e.man()->Bdd_zero());
  }
  const std::string fin =
      "\" is unknown \\.\\.\\.\n\n  --> break compilation processing \\.\\.\\.\n\n$";
  // An empty action condition ends the run with code 1.
  EXPECT_EXIT(e.bdd_cond_action(0, 1), ExitedWithCode(1),
              "^ERROR about the step :\"1\":\n    action post-condition \"" + fin);
  // "a +" fails in the grammar, so the parser's message comes before the message about the step.
  EXPECT_EXIT(e.bdd_cond_action(0, 2), ExitedWithCode(1),
              "PARSING ERROR about expression: \"a \\+\"\nERROR about the step :\"1\":\n    "
              "action post-condition \"a \\+" +
                  fin);
  // Refused before the grammar runs, and a syntax error all the same.
  EXPECT_EXIT(e.bdd_cond_action(0, 3), ExitedWithCode(1),
              "^PARSING ERROR about expression: \"\\(a\": bad parenthesing!\nERROR about the step "
              ":\"1\":\n    action post-condition \"\\(a" +
                  fin);
}

}  // namespace
