// What the guide says of its small charts beyond the runs that it shows,
// run in both modes.
#include <gtest/gtest.h>

#include "guide_test.h"
#include "run_tool.h"

namespace {

// What the guide says of its small charts beyond the runs that it shows,
// most of all that the other mode answers alike: a chart of docs/examples,
// with changes, compiled with the options and driven by trace.c through
// the reactions, prints the trace; or the run is refused with its code and
// a line of the standard error stream.
struct cas_comportement {
  // The claim the row checks; it is used only to label failures through SCOPED_TRACE.
  const char* affirmation;
  // The chart's file name, given to variante as the text that the changes apply to.
  std::string exemple;
  // Pairs given to variante with the example; the loop adds one more pair that renames the chart
  // after its row.
  std::vector<std::pair<std::string, std::string>> changements;
  // Extra arguments placed after "-c" on the tool's command line; eq selects the equational mode,
  // and an empty list leaves the default mode.
  std::vector<std::string> options;
  // Words passed to the compiled trace after the row's index, for example "00 10 00"; rows that
  // expect a refusal leave it empty because they are never traced.
  std::string reactions;
  std::string attendu;  // the trace, or a line of the refusal
  // Expected exit status of the compilation; any nonzero value means attendu is searched for in
  // the standard error and the row is not traced.
  int code = 0;
};

// Runs in two passes: every row's chart is compiled first, then the C files of all charts that
// compiled are linked into one program, which is built once with gcc and run once per row.
TEST(Guide, TheSmallChartsBehaveAsTheGuideSays) {
  // Rows look for these messages as substrings, so the bare instable matches any set of
  // transitions, while instable + "{t1}" also pins the set.
  const std::string instable = "INSTABILITY CYCLE including the transitions set: ";
  const std::string boucle = "Error: possibly unstable grafcet! compilation aborted ...";
  const std::string cause = "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:";
  // Rows that give eq as options compile in the equational mode; rows with {} compile in the
  // default mode.
  const std::vector<std::string> eq = {"-equational"};
  // Expected traces shared by the rows that claim both modes print alike, so that a difference
  // between the modes shows as a mismatch against one string.
  const std::string traverse = "0 0 | 1 0 0\n1 0 | 0 0 1\n0 0 | 0 0 1\n";
  const std::string atteint = "0 0 | 1 0 0\n1 0 | 0 1 0\n0 0 | 0 1 0\n";
  const std::string front =
      "0 0 | 0 0 0\n1 0 | 1 1 1\n1 0 | 1 0 1\n1 1 | 0 0 1\n1 0 | 0 0 1\n0 0 | 0 0 0\n"
      "1 0 | 1 1 1\n";
  const std::string memoire =
      "0 0 | 0 0 0\n1 0 | 1 0 1\n1 0 | 1 0 1\n1 1 | 0 1 1\n1 0 | 0 1 1\n0 0 | 0 0 0\n";
  const std::string impulsion = "0 0 | 0 0 0\n1 0 | 1 1 0\n0 0 | 1 0 0\n0 0 | 1 0 0\n";
  const std::string attente =
      "0 0 | 1 0 0\n1 1 | 0 1 0\n0 1 | 0 0 1\n0 1 | 1 0 0\n0 0 | 1 0 0\n";
  const std::string mode =
      "0 0 | 1 0 0\n1 0 | 0 1 0\n0 1 | 0 1 1\n1 0 | 1 0 1\n1 0 | 1 0 1\n0 1 | 1 0 0\n"
      "1 0 | 0 1 0\n";
  const std::string boucle_coupee =
      "0 0 | 1 0 0\n1 0 | 0 1 0\n0 1 | 1 0 1\n1 0 | 1 0 1\n1 0 | 1 0 1\n0 1 | 1 0 0\n"
      "1 0 | 0 1 0\n";
  const std::string boucle_sur_2 = "0 0 | 1 0 0\n1 0 | 1 1 0\n1 0 | 1 1 0\n0 0 | 1 0 0\n";
  const std::string une_fois = "0 0 | 1 0 1\n1 1 | 1 1 0\n0 0 | 1 1 0\n";
  // Replacements shared by pairs of rows that differ only in their mode.
  const std::vector<std::pair<std::string, std::string>> x1_garde = {{"\"X1\"", "\"X1 :\""}};
  const std::vector<std::pair<std::string, std::string>> x1_atteint = {
      {"\"X1\"", "\"X1 and not FE1 or RE1\""}};
  const std::vector<std::pair<std::string, std::string>> b_pas_re2 = {
      {"\"X1\"", "\"b and not RE2\""}};
  const std::vector<std::pair<std::string, std::string>> garde_x11 = {
      {"\"not a\"", "\"a and X11 :\""}};
  const std::string puits = "0 0 | 0 0 0\n1 0 | 1 1 0\n0 1 | 0 0 1\n0 0 | 0 0 0\n1 0 | 1 1 0\n";
  const std::string numeros = "0 0 | 1 0 0\n1 0 | 0 1 0\n0 1 | 0 0 1\n0 0 | 1 0 0\n";
  // Rows that repeat one another except for their options check that the two modes give the same
  // answer.
  const cas_comportement table[] = {
      {"one reaction crosses from step 1 to step 3", "cross.gt", {}, eq, "00 10 00", traverse},
      {"a sink transition, in both modes", "source.gt", {{"FR: (2) TO: (1)", "FR: (2) TO:"}}, eq,
       "00 10 01 00 10", puits},
      {"a sink transition unguarded", "source.gt",
       {{"FR: (2) TO: (1) : \"not b :\"", "FR: (2) TO: : \"not b\""}}, {}, "00 10 01 00 10",
       puits},
      {"a sink transition unguarded", "source.gt",
       {{"FR: (2) TO: (1) : \"not b :\"", "FR: (2) TO: : \"not b\""}}, eq, "00 10 01 00 10",
       puits},
      {"an unguarded sink out of a step that a source transition enters compiles with "
       "-equational", "source.gt", {{"FR: (1) TO: (2) : \"b :\"", "FR: (1) TO: : \"b\""}}, eq,
       "00 10 11 01 00", "0 0 | 0 0 0\n1 0 | 1 1 0\n1 1 | 1 1 0\n0 1 | 0 0 0\n0 0 | 0 0 0\n"},
      {"numbers read as positions, in both modes", "numbers.gt", {}, eq, "00 10 01 00", numeros},
      {"the priority 0 is refused", "source.gt", {{"\"a :\"", "\"<0> a :\""}}, {}, "",
       "parsing error in expression: \"0\" is not a correct priority value ...", 1},
      {"and so is a word", "source.gt", {{"\"a :\"", "\"<x> a :\""}}, {}, "",
       "parsing error in expression: name \"x\" is not a correct priority value ...", 1},
      {"X1 and not FE1 reads the situation reached", "cross.gt",
       {{"\"X1\"", "\"X1 and not FE1\""}}, eq, "00 10 00", atteint},
      {"so does X1 :", "cross.gt", x1_garde, {}, "00 10 00", atteint},
      {"so does X1 :", "cross.gt", x1_garde, eq, "00 10 00", atteint},
      {"and X1 and not FE1 or RE1", "cross.gt", x1_atteint, {}, "00 10 00", atteint},
      {"and X1 and not FE1 or RE1", "cross.gt", x1_atteint, eq, "00 10 00", atteint},
      {"the rising edge", "edge.gt", {}, eq, "00 10 10 11 10 00 10", front},
      {"step 11 initial: a true at first is no edge", "edge.gt",
       {{"IS: 10", "NS: 10"}, {"NS: 11", "IS: 11"}}, {}, "10 00 10",
       "1 0 | 0 0 1\n0 0 | 0 0 0\n1 0 | 1 1 1\n"},
      {"step 11 initial: a true at first is no edge", "edge.gt",
       {{"IS: 10", "NS: 10"}, {"NS: 11", "IS: 11"}}, eq, "10 00 10",
       "1 0 | 0 0 1\n0 0 | 0 0 0\n1 0 | 1 1 1\n"},
      {"a timer and a memory", "store.gt", {}, eq, "00 10 10 11 10 00", memoire},
      {"the pair unguarded is a loop that reads no input", "store.gt",
       {{"\"RE2 :\"", "\"RE2\""}, {"\"RE1 :\"", "\"RE1\""}}, eq, "", boucle, 1},
      {"a time is a syntax error", "store.gt", {{"\"b :\"", "\"5s/X2\""}}, {}, "",
       "syntax error", 1},
      {"a source transition that fires once pulses alike", "source.gt", {}, {}, "00 10 00 00",
       impulsion},
      {"a source transition that fires once pulses alike", "source.gt", {}, eq, "00 10 00 00",
       impulsion},
      // Step 2 initial, entered from itself while a holds: it pulses in
      // both modes.
      {"a transition from the step to itself pulses in both modes", "source.gt",
       {{"NS: 2", "IS: 2"}, {"FR: TO: (1)", "FR: (1) TO: (1)"}}, {"-noipcheck"}, "00 10 10 00",
       boucle_sur_2},
      {"a transition from the step to itself pulses in both modes", "source.gt",
       {{"NS: 2", "IS: 2"}, {"FR: TO: (1)", "FR: (1) TO: (1)"}}, {"-equational", "-noipcheck"},
       "00 10 10 00", boucle_sur_2},
      // Step 1 enters itself and step 2 while a holds: step 2, active, is
      // entered again.
      {"another branch entering an active step", "source.gt",
       {{"FR: TO: (1)", "FR: (0) TO: (0,1)"}}, {}, "00 10 10 00",
       "0 0 | 0 0 0\n1 0 | 1 1 0\n1 0 | 1 1 0\n0 0 | 1 0 0\n"},
      {"another branch entering an active step", "source.gt",
       {{"FR: TO: (1)", "FR: (0) TO: (0,1)"}}, eq, "00 10 10 00",
       "0 0 | 0 0 0\n1 0 | 1 1 0\n1 0 | 1 0 0\n0 0 | 1 0 0\n"},
      {"b and not RE2 compiles in the default mode", "cross.gt", b_pas_re2, {}, "00 11 01 01 00",
       attente},
      {"and is refused with -step too", "cross.gt", b_pas_re2, {"-equational", "-step"}, "",
       boucle, 1},
      {"and guarded too", "cross.gt", {{"\"X1\"", "\"b and not RE2 :\""}}, eq, "", boucle, 1},
      {"b : compiles in both modes", "cross.gt", {{"\"X1\"", "\"b :\""}}, {}, "00 11 01 01 00",
       attente},
      {"b : compiles in both modes", "cross.gt", {{"\"X1\"", "\"b :\""}}, eq, "00 11 01 01 00",
       attente},
      {"the default mode refuses FE of a step that the transition leaves", "cross.gt",
       {{"\"X1\"", "\"b and FE2\""}}, {}, "", cause, 1},
      {"and RE of a step that it enters", "cross.gt", {{"\"X1\"", "\"b and not RE3\""}}, {}, "",
       cause, 1},
      {"an unguarded source transition is refused", "source.gt", {{"\"a :\"", "\"a\""}}, {}, "",
       instable + "{t1}", 1},
      {"the loop compiles in both modes", "loop.gt", {}, {}, "00 10 01 10 10 01 10",
       boucle_coupee},
      {"the loop compiles in both modes", "loop.gt", {}, eq, "00 10 01 10 10 01 10",
       boucle_coupee},
      {"the default mode compiles the loop through the mode", "loop.gt",
       {{"\"not a\"", "\"a and X11\""}}, {}, "00 10 01 10 10 01 10", mode},
      {"guarded, both modes compile it alike", "loop.gt", garde_x11, {}, "00 10 01 10 10 01 10",
       mode},
      {"guarded, both modes compile it alike", "loop.gt", garde_x11, eq, "00 10 01 10 10 01 10",
       mode},
      {"the equational mode compiles both forms and prints the same", "twice.gt", {}, eq,
       "00 11 00", une_fois},
      {"the equational mode compiles both forms and prints the same", "twice.gt",
       {{"\"a\",", "\"a :\","}}, eq, "00 11 00", une_fois},
      // Steps 2 and 3 entered by the source transition on b, and round
      // again and again on b.
      {"a reaction that never ends", "source.gt",
       {{"\"not b :\"", "\"b\""}, {"\"b :\"", "\"b\""}, {"\"a :\"", "\"b :\""}}, {}, "",
       instable, 1},
      {"the equational mode compiles it", "source.gt",
       {{"\"not b :\"", "\"b\""}, {"\"b :\"", "\"b\""}, {"\"a :\"", "\"b :\""}}, eq, "00 01 00",
       "0 0 | 0 0 0\n0 1 | 0 1 0\n0 0 | 0 0 0\n"},
  };
  // Each chart compiled is named after its row, so that the traces of all
  // of them make one program: trace.c once per chart, under its names.
  std::string d = dossier_des_exemples("docs_guide_behaviour");
  // programme collects what each compiled chart adds to traces.c, and aiguillage collects the line
  // of main that dispatches to that chart's trace.
  std::string programme, aiguillage;
  // Indices of the rows that compiled; only these are traced in the second pass.
  std::vector<size_t> traces;
  for (size_t i = 0; i < std::size(table); ++i) {
    auto const& c = table[i];
    SCOPED_TRACE(std::string(c.affirmation) + " (" + c.exemple + ")");
    // A unique name per row, for example row 3 gives "cas3", so that files and generated functions
    // never collide.
    std::string nom = "cas" + std::to_string(i);
    // The row is const, so the changes are copied before the renaming pair is added.
    auto changements = c.changements;
    // Renaming the chart makes the generated functions take the names cas3_automaton and
    // cas3_reset_automaton, which the #defines below rely on.
    changements.push_back({"Name: demo", "Name: " + nom});
    write_file(d + "/" + nom + ".gt", variante(changements, c.exemple));
    // The tool runs inside d, so the generated nom.c lands beside traces.c and can be included by
    // it.
    std::vector<std::string> args = {tarvek_path(), nom + ".gt", "-c"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    run_result r = run_tool(args, d);
    EXPECT_EQ(r.exit_code, c.code) << r.err;
    // Only refused rows check the message; a row expected to compile prints its standard error
    // only when the exit code check fails.
    if (c.code != 0) {
      EXPECT_NE(r.err.find(c.attendu), std::string::npos) << r.err;
    }
    // Refused rows, and rows that should have compiled but did not, are left out of traces.c so
    // that it never includes a missing file.
    if (c.code != 0 || r.exit_code != 0) continue;
    // Maps the demo_ names that trace.c uses to this chart's functions and renames trace.c's main
    // to trace_nom; the #undef lines let the next row define the same macros with other values.
    programme += "#include \"" + nom + ".c\"\n#define demo_reset_automaton " + nom +
                 "_reset_automaton\n#define demo_automaton " + nom +
                 "_automaton\n#define main trace_" + nom +
                 "\n#include \"trace.c\"\n#undef demo_reset_automaton\n#undef demo_automaton\n"
                 "#undef main\n";
    // For row 5 this gives "if (k == 5) return trace_cas5(argc - 1, argv + 1);"; shifting argv by
    // one puts the index where the program name was, so the trace reads its reactions from argv[1]
    // on.
    aiguillage += "  if (k == " + std::to_string(i) + ") return trace_" + nom + "(argc - 1, argv + 1);\n";
    traces.push_back(i);
  }
  // main takes the row index from argv[1] through atoi and returns 1 when no compiled row matches
  // it.
  write_file(d + "/traces.c", "#include <stdlib.h>\n" + programme +
                                  "int main(int argc, char **argv)\n{\n  int k = atoi(argv[1]);\n" +
                                  aiguillage + "  return 1;\n}\n");
  run_result gcc = commande(d, "gcc -o traces traces.c");
  // Without the combined program no row can be traced, so the test stops here.
  ASSERT_EQ(gcc.exit_code, 0) << gcc.err;
  for (size_t i : traces) {
    auto const& c = table[i];
    SCOPED_TRACE(std::string(c.affirmation) + " (" + c.exemple + ")");
    // For example row 0 runs "./traces 0 00 10 00".
    run_result t = commande(d, "./traces " + std::to_string(i) + " " + c.reactions);
    EXPECT_EQ(t.exit_code, 0) << t.err;
    // The standard output must equal the whole expected trace, not just contain it.
    EXPECT_EQ(t.out, c.attendu);
  }
}

}  // namespace
