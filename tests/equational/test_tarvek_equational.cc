// The tarvek binary with -equational: the fixtures and examples that
// compile, the loops that no input cuts, the log of -explain and the lines
// of -show, and every refusal of the equational model with its message.
#include <gtest/gtest.h>

#include "gt_source.h"
#include "run_tool.h"
#include "tarvek_cas.h"

namespace {

// The first line of stderr in every equational run; each expected stderr below starts with it.
const std::string annonce = "EQU_MODE demande\n";
// The stderr of a run that refuses a loop of transitions which an input may never cut; such runs
// exit with 1.
const std::string instable = "Error: possibly unstable grafcet! compilation aborted ...\n\n";

// Reads an expected text from the equational data folder, such as the automaton dump
// "chaine_gardee.automate" that ExplainAndShow compares with the log.
std::string donnee(const std::string& nom) {
  return read_file(std::string(TARVEK_TEST_DATA) + "/equational/data/" + nom);
}

// Copies a fixture or an example into the folder under its own name.
std::string copie(const std::string& d, const std::string& chemin) {
  // Keeps what follows the last slash; with no slash, rfind gives npos and npos + 1 wraps to 0, so
  // the whole path is kept. For example, ".../data/anneau.gt" gives "anneau.gt".
  std::string nom = chemin.substr(chemin.rfind('/') + 1);
  write_file(d + "/" + nom, read_file(chemin));
  return nom;
}

// Every case runs in one shared scratch folder, so each case reads back only the log named after
// its own file.
TEST(TarvekEquational, FixturesAndExamples) {
  std::string d = scratch_dir("equational_fixtures");
  const std::string data = std::string(TARVEK_TEST_DATA) + "/equational/data/";
  const std::string ex = std::string(TARVEK_EXAMPLES) + "/";
  // One case: the file to copy, the exit code expected, and the exact stderr expected.
  struct cas {
    std::string chemin;
    int code;
    std::string err;
  } const table[] = {
      {data + "chaine_gardee.gt", 0, annonce + pas_de_sortie},
      {data + "chaine_libre.gt", 0, annonce + pas_de_sortie},
      {data + "anneau.gt", 0, annonce + pas_de_sortie},
      {data + "anneau_instable.gt", 1, annonce + instable},
      {data + "parallele.gt", 0, annonce + pas_de_sortie},
      {data + "assertion.gt", 0, annonce + pas_de_sortie},
      {ex + "machine_cycle.gt", 0, annonce + pas_de_sortie},
      {ex + "tank_filling.gt", 0, annonce + pas_de_sortie},
      // Its ring of unguarded transitions would close when all three timers
      // end at once, which its assertions exclude.
      {ex + "traffic_light.gt", 0, annonce + pas_de_sortie},
  };
  // The cases run in table order. A failing case reports its file name through the streamed nom.
  for (auto const& c : table) {
    std::string nom = copie(d, c.chemin);
    run_result r = tarvek(d, {nom, "-equational"});
    EXPECT_EQ(r.exit_code, c.code) << nom;
    EXPECT_EQ(r.err, c.err) << nom;
    // The log name drops the last three characters and adds ".log", so "anneau.gt" gives
    // "anneau.log"; every entry must end in ".gt".
    std::string log = read_file(d + "/" + nom.substr(0, nom.size() - 3) + ".log");
    // "CPU computing time" appears in the log exactly when the run exits with 0, so
    // anneau_instable.gt, exiting 1, must not reach it.
    EXPECT_EQ(log.find("CPU computing time") != std::string::npos, c.code == 0) << nom;
  }
}

// The log of -explain, in its order, and the automaton's dump, kept here to
// the character for a small guarded chain.
TEST(TarvekEquational, ExplainAndShow) {
  std::string d = scratch_dir("equational_explain");
  std::string nom = copie(d, std::string(TARVEK_TEST_DATA) + "/equational/data/chaine_gardee.gt");
  // Besides the announcement, -O1 makes stderr carry one more line before the warning, and it adds
  // the cleanup section to the log, as the next checks show.
  run_result r = tarvek(d, {nom, "-equational", "-explain", "-show", "-O1"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, annonce + "bddpp_manager::Bdd_var_reorder(void) A FAIRE\n" + pas_de_sortie);
  EXPECT_EQ(r.out,
            "PARSINGPARSING OK\nDefinition des equations de comportements locaux:\n   operation "
            "terminee ...\n"
            "call make_sortable process \n   terminated ...\nRE-ENUMERATION of BDD variables\n");
  std::string log = read_file(d + "/chaine_gardee.log");
  // p moves past each match, so the pieces must appear in this order, while the text between them
  // (the BDD node counts, the CPU time) may be anything.
  size_t p = 0;
  for (std::string ligne : std::vector<std::string>{
           "\nEFFECTIVE COMPILATION:\nDefinition of equations of local behavior model:\nfinding "
           "wood:\n",
           "\nsorted and expanded wood:\nwood Bddexpression statistics:\n",
           "\nRE-ENUMARATION of BDD variables\n  before garbage collector: ",
           " BDD nodes\n  after garbage collector: ", " BDD nodes\n  after scheduling: ",
           " BDD nodes\n\n\nIMPLICITE BOOLEAN AUTOMATON:\n\n" + donnee("chaine_gardee.automate") +
               "\nCPU computing time: "}) {
    size_t q = log.find(ligne, p);
    EXPECT_NE(q, std::string::npos) << ligne;
    // On a miss p stays where it was, so the later pieces are still searched from the last match
    // and each miss is reported on its own.
    if (q != std::string::npos) p = q + ligne.size();
  }
  // Without -O1 nothing is cleaned up.
  run_result sans = tarvek(d, {nom, "-equational", "-explain"});
  EXPECT_EQ(sans.err, annonce + pas_de_sortie);
  // The second run writes chaine_gardee.log over, so this search sees only the run without -O1.
  EXPECT_EQ(read_file(d + "/chaine_gardee.log").find("RE-ENUMARATION"), std::string::npos);
}

// A ring broken on its input: the cut copies are locals of the automaton.
TEST(TarvekEquational, RingBrokenOnItsInput) {
  std::string d = scratch_dir("equational_ring");
  std::string nom = copie(d, std::string(TARVEK_TEST_DATA) + "/equational/data/anneau.gt");
  // Only the exit code is checked here; the ring's verdict in both modes is tested in
  // LoopVerdictFollowsTheLoopOnly.
  EXPECT_EQ(tarvek(d, {nom, "-equational", "-explain"}).exit_code, 0);
  std::string log = read_file(d + "/anneau.log");
  // The two cut copies of X1next sit in the list of locals right after RTL2.
  EXPECT_NE(log.find(", RTL2, X1next_a, X1next_nota, "), std::string::npos);
  // The next state of step 1 picks one copy or the other by the value of a.
  EXPECT_NE(log.find("\nX1next = a and X1next_a or not a and X1next_nota;\n"), std::string::npos);
}

// The verdict on a loop of unguarded transitions, in both modes: it follows
// the receptivities of the loop under the assertions, whatever the order in
// which the inputs are declared and whatever assertions say of inputs that
// the loop does not read. Refused: some input values satisfy the assertions
// and every receptivity of the loop, so a reaction would go round for ever.
TEST(TarvekEquational, LoopVerdictFollowsTheLoopOnly) {
  std::string d = scratch_dir("equational_loop_verdict");
  // One case: the receptivity of each step's outgoing transition, the inputs in declaration order,
  // the assertions, and the expected exit code. For example, {"t", "t"} is refused because t = 1
  // satisfies both transitions. {"a", "b", "c"} under "not (d and f)" is refused because a = b = c
  // = 1 is still allowed.
  struct cas {
    std::vector<std::string> receptivites, entrees, assertions;
    int code;
  } const table[] = {
      {{"t", "not t"}, {"a", "b", "t"}, {}, 0},
      {{"t", "not t"}, {"a", "b", "t"}, {"not (a and b)"}, 0},
      {{"t", "not t"}, {"t", "a", "b"}, {"not (a and b)"}, 0},
      {{"t", "not t"}, {"b", "t", "a"}, {"not (a and b)", "a or b"}, 0},
      {{"t", "not t"}, {"a", "b", "c", "t"}, {"not (a and b)", "not (b and c)"}, 0},
      {{"t", "t"}, {"a", "b", "t"}, {}, 1},
      {{"t", "t"}, {"a", "b", "t"}, {"not (a and b)"}, 1},
      {{"t", "t"}, {"t", "a", "b"}, {"not (a and b)"}, 1},
      {{"a", "b", "c"}, {"d", "f", "a", "b", "c"}, {"not (d and f)"}, 1},
      // Assertions on the inputs that the loop reads decide it.
      {{"a", "b"}, {"a", "b"}, {}, 1},
      {{"a", "b"}, {"a", "b"}, {"not (a and b)"}, 0},
      {{"a", "b"}, {"b", "a"}, {"not (a and b)"}, 0},
      {{"a", "b"}, {"a", "b"}, {"a or b"}, 1},
      {{"t and a", "t and b"}, {"a", "b", "t"}, {}, 1},
      {{"t and a", "t and b"}, {"a", "b", "t"}, {"not (a and b)"}, 0},
      {{"t and a", "t and b"}, {"t", "b", "a"}, {"not (a and b)"}, 0},
      {{"a", "b", "c"}, {"c", "b", "a"}, {"not (a and b and c)"}, 0},
  };
  for (auto const& c : table) {
    std::vector<std::string> etapes, transitions;
    // n receptivities give a ring of n steps and n transitions; only step 1 is initial ("IS").
    int n = static_cast<int>(c.receptivites.size());
    for (int s = 0; s < n; ++s) {
      // Step s+1 takes position 4*s and transition s+1 takes 4*s+2, from step s to (s+1) % n. For
      // n = 2 this gives "IS: 1 0 0", "NS: 2 0 4", "1 0 2 FR: (0) TO: (1) : \"t\"" and "2 0 6 FR:
      // (1) TO: (0) : \"not t\"".
      etapes.push_back((s ? "NS: " : "IS: ") + std::to_string(s + 1) + " 0 " +
                       std::to_string(4 * s));
      transitions.push_back(std::to_string(s + 1) + " 0 " + std::to_string(4 * s + 2) +
                            " FR: (" + std::to_string(s) + ") TO: (" + std::to_string((s + 1) % n) +
                            ") : \"" + c.receptivites[s] + "\"");
    }
    std::string entrees, nom;
    // Each input becomes ` "name" : bool`, with a leading space, in the order the case lists them.
    for (auto const& e : c.entrees) entrees += " \"" + e + "\" : bool";
    write_file(d + "/v.gt", gt(etapes, transitions, entrees, c.assertions));
    // nom only labels failures, for example "t / not t / inputs \"a\" : bool ..., assertion not (a
    // and b)".
    for (auto const& r : c.receptivites) nom += r + " / ";
    nom += "inputs" + entrees;
    for (auto const& a : c.assertions) nom += ", assertion " + a;
    // v.gt is rewritten for every case, so each run compiles only the current case.
    run_result r = tarvek(d, {"v.gt", "-equational"});
    EXPECT_EQ(r.exit_code, c.code) << nom;
    EXPECT_EQ(r.err, annonce + (c.code ? instable : pas_de_sortie)) << nom;
    // The same file without -equational must reach the same verdict; only its exit code is
    // compared.
    EXPECT_EQ(tarvek(d, {"v.gt"}).exit_code, c.code) << "default mode: " << nom;
  }
}

// Under -simul the steps are exported as outputs, with their equations;
// -simul asks for no file, and without a target the run says so.
TEST(TarvekEquational, Simul) {
  std::string d = scratch_dir("equational_simul");
  std::string nom = copie(d, std::string(TARVEK_TEST_DATA) + "/equational/data/chaine_gardee.gt");
  // Without -c or another target the run writes only the log, hence the warning on stderr.
  run_result r = tarvek(d, {nom, "-equational", "-simul", "-explain"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, annonce + "Warning: no outputs required : only generation of .log file ...\n");
  std::string log = read_file(d + "/chaine_gardee.log");
  // The activity (ZX) and RE variables of each of the three steps follow the declared outputs
  // moteur and bip, step by step.
  EXPECT_NE(log.find("outputs moteur, bip, EXPORTED_ZX1, EXPORTED_RE1, EXPORTED_ZX2, EXPORTED_RE2, "
                     "EXPORTED_ZX3, EXPORTED_RE3;"),
            std::string::npos);
  EXPECT_NE(log.find("\nEXPORTED_RE2 = RE2;\n"), std::string::npos);
  EXPECT_NE(log.find("\nEXPORTED_ZX3 = ZX3;\n"), std::string::npos);
}

// What the equational model refuses, each with its message: names that two
// variables of the automaton would share, conditions that read a variable
// it does not have, action conditions that do not parse.
TEST(TarvekEquational, Refusals) {
  std::string d = scratch_dir("equational_refusals");
  // The message for a name that two roles would share. Each case passes the two roles in the order
  // the compiler names them, and that order differs between cases.
  auto partage = [](const std::string& nom, const std::string& premier, const std::string& second) {
    return "ERROR: the variable \"" + nom + "\" would stand for both " + premier + " and " +
           second + " !!!" + casse;
  };
  // The message for a previous value (a name ending in "_pre_") read in a receptivity or an
  // assertion.
  auto sans_valeur = [](const std::string& nom) {
    return "ERROR: the variable \"" + nom +
           "\" of a condition has no value in the equational compilation mode !!!" + casse;
  };
  // lieu is an extra line placed between the "unknown" line and the break line; it is empty unless
  // the case passes one.
  auto action = [](const std::string& etape, const std::string& texte,
                   const std::string& lieu = "") {
    return "ERROR about the step :\"" + etape + "\":\n    action post-condition \"" + texte +
           "\" is unknown ...\n" + lieu + "\n  --> break compilation processing ...\n\n";
  };
  // Writes a whole .gt text with declared outputs: by default two steps, a transition on "a" and
  // one on ": not a", and no assertion.
  auto gt_sorties =
      [](const std::string& entrees, const std::string& sorties,
         std::vector<std::string> const& etapes = {"IS: 1 0 0", "NS: 2 0 4"},
         std::vector<std::string> const& transitions = {"1 0 2 FR: (0) TO: (1) : \"a\"",
                                                        "2 0 6 FR: (1) TO: (0) : \": not a\""},
         std::string const& assertion = "") {
        // Steps and transitions are read from positions 0 and 1 only, so each case gives exactly
        // two of each.
        return "Name: m Input: " + entrees + " EndInput: Output: " + sorties +
               " EndOutput:\nStep: " + etapes[0] + " " + etapes[1] +
               " EndStep:\nTransition: " + transitions[0] + ", " + transitions[1] +
               " EndTransition:\nLink: EndLinkTable:\nAssertion: " + assertion + " EndAssertion:\n";
      };
  // The one-input and one-output declarations that most cases build on.
  const std::string a = "\"a\" : bool";
  const std::string o = "\"o\" : bool";
  // One refusal: a label for failures, the .gt text, options added after -equational, and the
  // stderr after the announcement.
  struct cas {
    const char* nom;
    std::string texte;
    std::vector<std::string> options;
    std::string err;
  } const table[] = {
      {"input named like a next state",
       gt_sorties(a + " \"X1next\" : bool", o),
       {},
       partage("X1next", "step 1", "the input \"X1next\"")},
      {"input named like a reset",
       gt_sorties(a + " \"X2_Reset\" : event", o),
       {},
       partage("X2_Reset", "the input \"X2_Reset\"", "step 2")},
      {"input named like a set",
       gt_sorties("\"X1_Set\" : bool " + a, o),
       {},
       partage("X1_Set", "the input \"X1_Set\"", "step 1")},
      {"input named like an activity",
       gt_sorties(a + " \"ZX2\" : bool", o),
       {},
       partage("ZX2", "the input \"ZX2\"", "step 2")},
      {"output named like a state",
       gt_sorties(a, "\"X1\" : bool"),
       {},
       partage("X1", "step 1", "the output \"X1\"")},
      {"output named like an edge",
       gt_sorties(a, o + " \"FE2\" : event"),
       {},
       partage("FE2", "the output \"FE2\"", "step 2")},
      {"output named like a step variable",
       gt_sorties(a, "\"RTL1\" : bool"),
       {},
       partage("RTL1", "the output \"RTL1\"", "step 1")},
      {"output named like an input",
       gt_sorties(a, o + " \"a\" : event"),
       {},
       partage("a", "the input \"a\"", "the output \"a\"")},
      {"output named like a previous value",
       gt_sorties(a, "\"a_pre_\" : bool"),
       {},
       partage("a_pre_", "the previous value of input \"a\"", "the output \"a_pre_\"")},
      {"output declared twice",
       gt_sorties(a, o + " " + o),
       {},
       "ERROR: the output \"o\" is declared twice !!!" + casse},
      {"output named like an exported step",
       gt_sorties(a, "\"EXPORTED_ZX1\" : bool"),
       {"-simul"},
       partage("EXPORTED_ZX1", "the output \"EXPORTED_ZX1\"",
               "the output \"EXPORTED_ZX1\" that -simul adds")},
      {"previous value in a receptivity",
       gt_sorties(
           a, o, {"IS: 1 0 0", "NS: 2 0 4"},
           {"1 0 2 FR: (0) TO: (1) : \"a and not a_pre_\"", "2 0 6 FR: (1) TO: (0) : \": not a\""}),
       {},
       sans_valeur("a_pre_")},
      {"previous value in an assertion",
       gt_sorties(a + " \"b\" : bool", o, {"IS: 1 0 0", "NS: 2 0 4"},
                  {"1 0 2 FR: (0) TO: (1) : \": a\"", "2 0 6 FR: (1) TO: (0) : \": not a\""},
                  "\"b_pre_ or a\""),
       {},
       sans_valeur("b_pre_")},
      {"action condition that does not parse",
       gt_sorties(a, o, {"IS: 1 0 0", "NS: 2 0 4 Action: 0 \"N\" : \"a and\" EndAction:"}),
       {},
       "syntax error\nPARSING ERROR about expression: \"a and\"\n" + action("2", "a and")},
      {"empty action condition",
       gt_sorties(a, o, {"IS: 1 0 0", "NS: 2 0 4 Action: 0 \"N\" : \"\" EndAction:"}),
       {},
       action("2", "")},
      {"action condition reading a previous value",
       gt_sorties(a, o, {"IS: 1 0 0 Action: 0 \"P\" : \"a_pre_\" EndAction:", "NS: 2 0 4"}),
       {},
       "parsing error in expression: name \"a_pre_\" not identificated ...\n"
       "PARSING ERROR about expression: \"a_pre_\"\n" +
           action("1", "a_pre_", "step 1: \"a_pre_\" is not a declared input\n")},
  };
  // r.gt is rewritten for each case, and every case must exit with 1 with its exact stderr.
  for (auto const& c : table) {
    write_file(d + "/r.gt", c.texte);
    std::vector<std::string> args = {"r.gt", "-equational"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    run_result r = tarvek(d, args);
    EXPECT_EQ(r.exit_code, 1) << c.nom;
    EXPECT_EQ(r.err, annonce + c.err) << c.nom;
    // No refused run may reach the CPU time line of a log.
    EXPECT_EQ(read_file(d + "/r.log").find("CPU computing time"), std::string::npos) << c.nom;
  }
  // Names that only look alike, and an input named like a copy that loop
  // breaking makes.
  write_file(d + "/v.gt",
             gt_sorties(a + " \"X1next_a\" : bool \"x1\" : bool \"ZX\" : event",
                        "\"Xnext\" : bool \"X1_reset\" : bool", {"IS: 1 0 0", "NS: 2 0 4"},
                        {"1 0 2 FR: (0) TO: (1) : \"a\"", "2 0 6 FR: (1) TO: (0) : \"not a\""}));
  // x1, X1_reset, Xnext and ZX differ from the automaton's names by case or by a missing digit, so
  // they are accepted. The input X1next_a takes a cut copy's name, so that copy becomes
  // X1next_a_1, as the next check shows.
  run_result v = tarvek(d, {"v.gt", "-equational", "-explain"});
  // On failure the stderr of the run is printed, to show which name was refused.
  EXPECT_EQ(v.exit_code, 0) << v.err;
  EXPECT_NE(read_file(d + "/v.log").find("\nX1next = a and X1next_a_1 or not a and X1next_nota;\n"),
            std::string::npos);
}

}  // namespace
