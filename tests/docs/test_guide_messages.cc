// The guide's table of messages against what the program prints, on
// variants of the annotated chart; and the rules of the format that the
// guide states, on pairs of charts that must compile alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "familles_gt.h"
#include "guide_test.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

// One run per row of the guide's table of messages: the chart (a variant of
// latch.gt, or a text of its own), the arguments, the exit code, and the
// lines that the guide quotes, each of which the run prints (or writes into
// the log, for a line of the log).
struct cas_message {
  // Each cited line must be found both in the guide's Messages section and in what the run prints.
  std::vector<std::string> cites;
  // Given to variante, which builds latch.gt from them when texte is empty.
  std::vector<std::pair<std::string, std::string>> changements;
  // Arguments after the tool's path; the default compiles latch.gt to C.
  std::vector<std::string> args;
  // Expected exit status; most rows are refusals, hence the default of 1.
  int code;
  // An empty string means a variant built from changements, "-" writes no latch.gt at all so the
  // tool finds no file, and any other text is written as the chart.
  std::string texte;    // the chart when it is no variant; "-" for none
  // A folder with a name such as latch.h or latch.gt, so that the tool meets a directory where it
  // reads or writes a file.
  std::string dossier;  // a folder made under this name, where a file goes
  // When set, the cited lines are read from latch.log instead of the standard error.
  bool journal;         // the lines are looked for in latch.log
  // Shell commands run by bash, which then replaces itself with tarvek.
  std::string shell;    // what a shell does before it runs tarvek, if anything

  // The defaults let most rows give only their cited lines and their changes, and compile latch.gt
  // to C expecting exit code 1.
  cas_message(std::vector<std::string> cites_,
              std::vector<std::pair<std::string, std::string>> changements_ = {},
              std::vector<std::string> args_ = {"latch.gt", "-c"}, int code_ = 1,
              std::string texte_ = "", std::string dossier_ = "", bool journal_ = false,
              std::string shell_ = "")
      : cites(cites_), changements(changements_), args(args_), code(code_), texte(texte_),
        dossier(dossier_), journal(journal_), shell(shell_) {}
};

// Brackets nested n deep around a name.
std::string crochets(int n) {
  // Wraps the input estop in n pairs of brackets: n = 2 gives "( ( estop ) )"; the table uses 9996
  // to pass the nesting limit.
  std::string r;
  for (int i = 0; i < n; ++i) r += "( ";
  r += "estop";
  for (int i = 0; i < n; ++i) r += " )";
  return r;
}

// Three steps at positions 0 to 2, each transition moving one position on around the ring under a
// condition that reads a step variable; the input a is declared but no condition reads it.
const std::string anneau_des_activites =
    "Name: ring Input: \"a\" : bool EndInput: Output: EndOutput:\n"
    "Step: IS: 1 0 0 NS: 2 10 0 NS: 3 20 0 EndStep:\n"
    "Transition: 1 0 5 FR: (0) TO: (1) : \"X3\", 2 10 5 FR: (1) TO: (2) : \"X1\",\n"
    "  3 20 5 FR: (2) TO: (0) : \"X2\" EndTransition:\n"
    "Link: EndLinkTable: Assertion: EndAssertion:\n";

TEST(Guide, TheTableOfMessagesQuotesWhatTheProgramPrints) {
  // Replaces t1's guarded receptivity with an unguarded one; the rows that use it expect an
  // instability message in the default mode and a refusal in the equational mode.
  const std::string instable = "push and not estop";
  const std::vector<std::string> compile = {"latch.gt", "-c"};
  // Closes the line of the transition that ends with "push : not estop" and starts a transition 5
  // with no step after FR: that enters position 2; the rows finish it either unguarded with a
  // quote or guarded with " :" and a quote.
  const std::string sans_amont = "\"push : not estop\",\n  5 300 90 FR: TO: (2) : \"estop and push";
  // One row per message of the guide; rows whose exit code is 0 check warnings and notes of runs
  // that still succeed.
  const cas_message table[] = {
      {{"syntax error, unexpected WORD, expecting INPUT",
        "file latch.gt not found or syntax error ...", "line 2, at \"# motor\""},
       {{"Name: latch\n", "Name: latch\n# motor\n"}}},
      {{"line 29, at the end of the file"}, {{"Assertion:\nEndAssertion:\n", ""}}},
      {{"at \"EndTransition:\""},
       {{"FR: (2) TO: (0) : \"push : not estop\"", "FR: (2) TO: (0) : \"push : not estop\","}}},
      {{"at \"NS\""}, {{"NS: 30", "NS : 30"}}},
      {{"at \"\"not\""}, {{"\"not estop\" EndAction", "\"not estop/2\" EndAction"}}},
      {{"syntax error, number out of range", "line 13, at \"99999999999\""},
       {{"IS: 10 100 40", "IS: 10 99999999999 40"}}},
      {{"file latch.gt not found !", "reason: No such file or directory"}, {}, compile, 1, "-"},
      {{"ERROR: No initial step found !!!"}, {{"IS: 10", "NS: 10"}}},
      {{"ERROR: Macro Step not yet implemented ... "}, {{"NS: 30", "MS: 30"}}},
      {{"ERROR: Several steps have the same ident: \"20\" !!!"}, {{"NS: 30", "NS: 20"}}},
      {{"ERROR: transition: \"t3\" is not defined !!!"}, {{": \"estop\",", ": \"\","}}},
      {{"ERROR: transition: \"t3\" is not connected !!!"},
       {{"FR: (1) TO: (2) : \"estop\"", "FR: TO: : \"estop\""}}},
      {{"ERROR: step: \"30\" drives output 4, which is not declared !!!"},
       {{"Action: 2 \"N\"", "Action: 4 \"N\""}}},
      {{"WARNING: transition: \"t1\" shadows transition \"t2\" !!!"},
       {{"2 40 90", "2 100 90"}},
       compile,
       0},
      {{"WARNING: step: \"20\" shadows step \"30\" !!!"},
       {{"220 140 Action", "100 140 Action"}},
       compile,
       0},
      {{"WARNING: transition: \"t3\" shadows step \"30\" !!!"},
       {{"3 160 140", "3 220 140"}},
       compile,
       0},
      {{"ERROR: the receptivity :\"estop and\" has an uncorrect syntax!", "syntax error"},
       {{": \"estop\",", ": \"estop and\","}}},
      {{"parsing error in expression: name \"estpo\" not identificated ...",
        "t3: \"estpo\" is not a declared input",
        "ERROR: the receptivity :\"estpo\" has an uncorrect syntax!"},
       {{": \"estop\",", ": \"estpo\","}}},
      {{"step 10: \"estpo\" is not a declared input"},
       {{"\"not estop\" EndAction", "\"not estpo\" EndAction"}}},
      {{"step 10: \"estpo\" is not a declared input"},
       {{"\"not estop\" EndAction", "\"not estpo\" EndAction"}},
       {"latch.gt", "-c", "-equational"}},
      {{"assertion 2: \"estpo\" is not a declared input"},
       {{"\nAssertion:\n", "\nAssertion:\n  \"not (push and estop)\", \"not estpo\"\n"}}},
      {{"bad parenthesing!"}, {{": \"estop\",", ": \"(estop\","}}},
      {{"text after the condition is not read: \"=0\"",
        "ERROR: the receptivity :\"push=0 \" has an uncorrect syntax!"},
       {{"TO: (1) : \"push : not estop\"", "TO: (1) : \"push=0 : not estop\""}}},
      {{"text after the condition is not read: ", "has an uncorrect syntax!"},
       {{": \"estop\",", ": \"estop * push\","}}},
      {{"text after the condition is not read: ", "has an uncorrect syntax!"},
       {{": \"estop\",", ": \"estop push\","}}},
      {{"text after the condition is not read: ", "has an uncorrect syntax!"},
       {{"\nAssertion:\n", "\nAssertion:\n  \"estop=1\"\n"}}},
      {{"text after the condition is not read: ", "is unknown ..."},
       {{"\"not estop\" EndAction", "\"not (estop) X20\" EndAction"}}},
      {{"t3: the brackets and \"not\" of the condition are nested too deep",
        "ERROR: the receptivity :\"( ( ( ( ( ( ", "\": nesting too deep!",
        "PARSING ERROR about expression: \"( ( ( ( ( ( "},
       {{": \"estop\",", ": \"" + crochets(9996) + "\","}}},
      {{"ERROR: the assertion :\"estop and\" has an uncorrect syntax!"},
       {{"\nAssertion:\n", "\nAssertion:\n  \"estop and\"\n"}}},
      {{"ERROR: the assertion :\"estop and not estop\" is always false: it would make every "
        "situation impossible!"},
       {{"\nAssertion:\n", "\nAssertion:\n  \"estop and not estop\"\n"}}},
      {{"ERROR: the assertions :\"estop\", \"not estop\" are never true together: they would "
        "make every situation impossible!"},
       {{"\nAssertion:\n", "\nAssertion:\n  \"estop\",\n  \"not estop\"\n"}},
       {"latch.gt", "-c", "-equational"}},
      {{"ERROR about the step :\"10\":", "action post-condition \"not\" is unknown ..."},
       {{"\"not estop\" EndAction", "\"not\" EndAction"}}},
      {{"action post-condition \"not estop and RE20\" on output \"ready\" reads \"RE20\", which "
        "has no value in the compilation by reachable situations ..."},
       {{"\"not estop\" EndAction", "\"not estop and RE20\" EndAction"}}},
      {{"WARNING: transition: \"t4\" lists step position 5 after TO:, but the step positions run "
        "from 0 to 2: position ignored !!!"},
       {{"FR: (2) TO: (0)", "FR: (2) TO: (0,5)"}},
       compile,
       0},
      {{"WARNING: transition: \"t3\" has the receptivity \"estop=1\", which holds \"=1\" and is "
        "read as the constant 1 !!!"},
       {{": \"estop\",", ": \"estop=1\","}},
       {"latch.gt", "-c", "-noipcheck"},
       0},
      {{"WARNING: transition: \"t1\" has the guarded part \"0\", which is always false and is "
        "read as 1 !!!"},
       {{"TO: (1) : \"push : not estop\"", "TO: (1) : \"push : 0\""}},
       compile,
       0},
      {{"ERROR: the variable \"estop\" would stand for both the input \"estop\" and the output "
        "\"estop\" !!!"},
       {{"\"alarm\" : bool", "\"estop\" : bool"}}},
      {{"ERROR: the VHDL target cannot hold the name \"open\" of the input \"open\": it is a "
        "reserved word of VHDL !!!"},
       {{"estop", "open"}},
       {"latch.gt", "-c", "-vhdl"}},
      {{"ERROR: the VHDL target cannot hold the name \"latch_reset\" of the reset port: it is also "
        "the name of the input \"reset\" !!!"},
       {{"\"estop\" : bool", "\"estop\" : bool \"reset\" : bool"}},
       {"latch.gt", "-vhdl"}},
      {{"ERROR: the Arduino target cannot hold the name \"millis\" of the input \"millis\": the "
        "Arduino core and its headers already define it !!!"},
       {{"estop", "millis"}},
       {"latch.gt", "-ino"}},
      {{"it is a reserved word of GNU C++"}, {{"estop", "typeof"}}, {"latch.gt", "-ino"}},
      {{"ERROR: the Arduino target cannot hold the name \"_Estop\" of the input \"_Estop\": the "
        "implementations of C++ reserve it !!!"},
       {{"estop", "_Estop"}},
       {"latch.gt", "-ino"}},
      {{"ERROR: the C target cannot hold the name \"SEEK_SET\" of the input \"SET\": it is a "
        "macro of the standard headers of C !!!"},
       {{"Name: latch", "Name: SEEK"}, {"estop", "SET"}}},
      {{"ERROR: the C target cannot hold the name \"static_assert\" of the input \"assert\": it "
        "is a reserved word of C23 !!!"},
       {{"Name: latch", "Name: static"}, {"estop", "assert"}}},
      {{"ERROR: the C target cannot hold the name \"static_cast\" of the input \"cast\": it is "
        "a reserved word of C++ !!!"},
       {{"Name: latch", "Name: static"}, {"estop", "cast"}}},
      {{"ERROR: the C target cannot hold the name \"SEEK_DATA\" of the input \"DATA\": it is a "
        "macro of the standard headers of C++ !!!"},
       {{"Name: latch", "Name: SEEK"}, {"estop", "DATA"}}},
      {{"ERROR: the C target cannot hold the name \"latch_reset_automaton\" of the reaction "
        "function: it is also the name of the reset function of the module \"latch\", and the "
        "two modules could not be linked into one program !!!"},
       {{"Name: latch", "Name: latch_reset"}}},
      {{"ERROR: the VHDL target cannot hold the name \"default\" of the input \"default\": it is "
        "a reserved word of VHDL-2008 !!!"},
       {{"estop", "default"}},
       {"latch.gt", "-vhdl"}},
      {{"it is longer than 1023 characters !!!"},
       {{"estop", std::string(1024, 'e')}},
       {"latch.gt", "-vhdl"}},
      {{"ERROR: the VHDL target cannot hold the name \"bit\" of the module \"bit\": it is also "
        "the name of the signal type !!!"},
       {{"Name: latch", "Name: bit"}},
       {"latch.gt", "-vhdl"}},
      {{"ERROR: the VHDL target cannot hold the name \"work\" of the module \"work\": it is also "
        "the name of the library \"work\" !!!"},
       {{"Name: latch", "Name: work"}},
       {"latch.gt", "-vhdl"}},
      {{"ERROR: the VHDL target cannot hold the name \"rising_edge\" of the module "
        "\"rising_edge\": it is also a name that the file's use clauses make visible !!!"},
       {{"Name: latch", "Name: rising_edge"}},
       {"latch.gt", "-altera"}},
      {{"ERROR: the input \"push\" is declared twice !!!"},
       {{"\"estop\" : bool", "\"push\" : bool"}}},
      {{"ERROR: the variable \"X10\" would stand for both the input \"X10\" and step 10 !!!"},
       {{"\"estop\" : bool", "\"estop\" : bool \"X10\" : bool"}}},
      {{"ERROR: the Lustre target cannot hold the name \"unused\" of the output of a node "
        "without outputs: it is also the name of the input \"unused\" !!!"},
       {},
       {"latch.gt", "-lustre"},
       1,
       "Name: latch Input: \"unused\" : bool EndInput: Output: EndOutput: Step: IS: 1 0 0 "
       "EndStep: Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:"},
      {{"ERROR: the Esterel target cannot hold the name \"my_pre\" of the module \"my_pre\": it "
        "is also the name of the register module my_pre !!!"},
       {{"Name: latch", "Name: my_pre"}},
       {"latch.gt", "-esterel"}},
      {{"ERROR: the variable \"estop_pre_\" of a condition has no value in the equational "
        "compilation mode !!!"},
       {{"FR: (2) TO: (0) : \"push : not estop\"", "FR: (2) TO: (0) : \"estop_pre_\""}},
       {"latch.gt", "-c", "-equational"}},
      {{"interpreted parallelism between t2 (push : not estop) and t3 (estop or push) !"},
       {{": \"estop\",", ": \"estop or push\","}}},
      {{"interpreted parallelism between t2 at position 1 (push : not estop) and t2 at position 2 "
        "(estop or push) !"},
       {{": \"estop\",", ": \"estop or push\","}, {"3 160 140", "2 160 140"}}},
      {{"INSTABILITY CYCLE including the transitions set: {t1}"}, {{"push : not estop", instable}}},
      {{"UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t3}"},
       {{": \"estop\",", ": \"estop and RE30\","}}},
      {{"Error: possibly unstable grafcet! compilation aborted ..."},
       {{"push : not estop", instable}},
       {"latch.gt", "-c", "-equational"}},
      // A loop that the default mode shows stable and the equational mode
      // refuses.
      {{"RECHERCHE PAR ETAT ACCESSIBLES demande"}, {}, compile, 0, anneau_des_activites},
      {{"Error: possibly unstable grafcet! compilation aborted ..."}, {},
       {"latch.gt", "-c", "-equational"}, 1, anneau_des_activites},
      // The loop that no input value cuts, named in the log.
      {{"loop that no input value cuts, under a=1: X1_Set -> RTL1 -> X2_Set -> RTL2 -> X1_Set"},
       {},
       {"latch.gt", "-c", "-equational", "-explain"},
       1,
       variante({{"\"not a\"", "\"a and X11\""}}, "loop.gt"),
       "",
       true},
      // A transition without upstream step: unguarded, it fires for ever.
      {{"INSTABILITY CYCLE including the transitions set: "},
       {{"\"push : not estop\"\n", sans_amont + "\"\n"}}},
      {{"RECHERCHE PAR ETAT ACCESSIBLES demande"},
       {{"\"push : not estop\"\n", sans_amont + " :\"\n"}},
       compile,
       0},
      // A cycle whose next values double with each step.
      {{"ERROR: at -O0 the C target would write more than 500000 products (X1next alone 524288); -O1 "
        "writes the same behaviour in a shorter sum !!!"},
       {},
       compile,
       1,
       familles_gt::cycle(20)},
      // A cycle whose equational sketch would hold more locals than any AVR board.
      {{"ERROR: the Arduino target cannot hold the locals of loop(): the node array of 22194 ints "
        "and 3082 other ints, 50552 bytes, more than the 32000 that this target allows (no "
        "Arduino AVR board has that much memory, and avr-gcc refuses a function of about 32 KB "
        "of locals); write the sketch in the default mode !!!"},
       {},
       {"latch.gt", "-equational", "-c", "-ino"},
       1,
       familles_gt::cycle(140)},
      {{"Warning: no outputs required : only generation of .log file ..."}, {}, {"latch.gt"}, 0},
      {{"Warning: no outputs required : only generation of .log file ..."},
       {},
       {"latch.gt", "-simul"},
       0},
      {{"SC generation is incompatible with the equationnal compilation mode", "EQU_MODE demande"},
       {},
       {"latch.gt", "-c", "-sc", "-equational"},
       0},
      {{"BRIMOT generation is incompatible with the equationnal compilation mode"},
       {},
       {"latch.gt", "-brimot", "-equational"},
       0},
      {{"FBA generation is incompatible with the equationnal compilation mode"},
       {},
       {"latch.gt", "-intern", "-c", "-equational"},
       0},
      {{"file latch.h cannot be written !", "reason: Is a directory"}, {}, compile, 1, "", "latch.h"},
      // Room for the standard streams, the log and the C source, once what
      // the run would inherit beside them is closed.
      {{"file latch.h cannot be written !", "Too many open files"},
       {},
       compile,
       1,
       "",
       "",
       false,
       "for n in $(seq 3 63); do eval \"exec $n>&-\"; done; ulimit -n 5;"},
      {{"file latch.gt cannot be read !", "reason: Is a directory"}, {}, compile, 1, "-", "latch.gt"},
      {{"`-x' option inconnue: tapez tarvek -h pour en connaitre la liste"},
       {},
       {"latch.gt", "-x"}},
      {{"type : S non encore implemente !", " remplace par : N"},
       {{"3 \"P\"", "3 \"S\""}},
       compile,
       0},
      {{"tarvek: no display for the option window: give a .gt file (tarvek -h for the usage)"},
       {},
       {}},
      {{"bddpp_manager::Bdd_var_reorder(void) A FAIRE"}, {}, {"latch.gt", "-c", "-O2"}, 0},
  };
  // Cited lines are looked for only from the Messages heading to the end of the guide; if the
  // heading were absent, find would return npos and substr would throw std::out_of_range.
  std::string messages = guide.substr(guide.find("## 4. Messages"));
  // A counter that gives each row its own scratch folder, for example docs_guide_messages/0, so no
  // run sees another row's files.
  int n = 0;
  for (auto const& c : table) {
    std::string d = scratch_dir("docs_guide_messages/" + std::to_string(n++));
    // Every row has at least one cited line, so front() always has an element to label failures
    // with.
    SCOPED_TRACE(c.cites.front());
#ifdef TARVEK_SOUS_ASAN
    // The only limit of a shell here is one of open files, too low for the
    // sanitizers' runtime.
    if (!c.shell.empty()) continue;
#endif
    // With "-" nothing is written; an empty texte builds the variant of latch.gt from the row's
    // changes, and any other texte is written verbatim.
    if (c.texte != "-")
      write_file(d + "/latch.gt", c.texte.empty() ? variante(c.changements) : c.texte);
    // The directory takes the place of a file that the tool must read or write.
    if (!c.dossier.empty()) fs::create_directory(d + "/" + c.dossier);
    std::vector<std::string> args = {tarvek_path()};
    // bash takes the words after the script as $0 and the rest as $@, so "$0" is the tool's path
    // and "$@" its arguments; exec makes the exit status and the open-file limit the tool's own.
    if (!c.shell.empty())
      args.insert(args.begin(), {"/bin/bash", "-c", c.shell + " exec \"$0\" \"$@\""});
    args.insert(args.end(), c.args.begin(), c.args.end());
    run_result r = run_tool(args, d);
    EXPECT_EQ(r.exit_code, c.code) << r.err;
    // The cited lines are looked for in latch.log when journal is set, and in the standard error
    // otherwise.
    std::string imprime = c.journal ? read_file(d + "/latch.log") : r.err;
    // Each cited line is checked twice: the guide must quote it and the run must print it.
    for (auto const& cite : c.cites) {
      EXPECT_NE(messages.find(cite), std::string::npos) << "not in the guide: " << cite;
      EXPECT_NE(imprime.find(cite), std::string::npos) << "not printed: " << cite << "\n" << r.err;
    }
  }
}

// Rules of the format that the guide states, each as two writings of one
// chart that must give the same C, or, for the qualifiers of the
// equational mode, different C.
struct cas_regle {
  // The rule being checked; used only to label failures.
  const char* regle;
  // de is text found in latch.gt, and a and b are the two writings that replace it.
  std::string de, a, b;
  // Compiles both writings with -equational when set.
  bool equational;
  // Whether the two writings must give identical C; false for the rows where the equational mode
  // follows the action qualifier.
  bool meme;

  // The defaults cover the usual row: the default mode, with both writings expected to give the
  // same C.
  cas_regle(const char* regle_, std::string de_, std::string a_, std::string b_,
            bool equational_ = false, bool meme_ = true)
      : regle(regle_), de(de_), a(a_), b(b_), equational(equational_), meme(meme_) {}
};

TEST(Guide, TheRulesOfTheFormatHoldOnTheAnnotatedChart) {
  // Fragments of latch.gt as written there, each the text that rows replace; rows that give the
  // same fragment as de and as a compile the chart unchanged.
  const std::string t3 = ": \"estop\",";
  const std::string t1 = "TO: (1) : \"push : not estop\"";
  const std::string t4 = "FR: (2) TO: (0) : \"push : not estop\"";
  const std::string ready = "\"N\" : \"not estop\"";
  const std::string motor = "0 \"N\" : \"1\"";
  const std::string started = "3 \"P\" : \"1\"";
  // Read from the source tree so that liens matches the example chart exactly.
  const std::string chart = read_file(source + "/docs/examples/latch.gt");
  const size_t debut = chart.find("Link:");
  // Takes the text from "Link:" up to and including the newline before "Assertion:", since find
  // gives the newline's offset and + 1 keeps it; replacing it with an empty table checks that
  // links do not reach the C.
  const std::string liens = chart.substr(debut, chart.find("\nAssertion:") + 1 - debut);
  const cas_regle table[] = {
      {"the links are not compiled", liens, liens, "Link:\nEndLinkTable:\n"},
      {"the links are not compiled", liens, liens, "Link:\nEndLinkTable:\n", true},
      {"spellings of not", ready, "\"N\" : \"not estop\"", "\"N\" : \"~estop\""},
      {"spellings of not", ready, "\"N\" : \"NOT estop\"", "\"N\" : \"! estop\""},
      {"spellings of and", t3, ": \"estop and X20\",", ": \"estop & X20\","},
      {"spellings of and", t3, ": \"estop AND X20\",", ": \"estop . X20\","},
      {"spellings of or", ready, "\"N\" : \"estop or X20\"", "\"N\" : \"estop + X20\""},
      {"and before or", ready, "\"N\" : \"estop or X20 and push\"",
       "\"N\" : \"estop or (X20 and push)\""},
      {"brackets", ready, "\"N\" : \"(estop or X20) and push\"",
       "\"N\" : \"[estop or X20] and push\""},
      {"or and xor from left to right", ready, "\"N\" : \"estop or X20 xor push\"",
       "\"N\" : \"(estop or X20) xor push\""},
      {"blanks after a condition", t3, ": \"estop\",", ": \"estop   \","},
      {"the parts of a guarded receptivity", t1, "TO: (1) : \"push : not estop\"",
       "TO: (1) : \"push and not estop :\""},
      {"an empty part is 1", t1, "TO: (1) : \"push and not estop :\"",
       "TO: (1) : \": push and not estop\""},
      {"an empty part is 1", t1, "TO: (1) : \"push and not estop :\"",
       "TO: (1) : \"push and not estop : 1\""},
      {"a part always false is 1", t1, "TO: (1) : \"push and not estop : 1\"",
       "TO: (1) : \"push and not estop : 0\""},
      {"the =1 rule", t4, "FR: (2) TO: (0) : \"1\"", "FR: (2) TO: (0) : \"estop=1\""},
      {"the =1 rule", t4, "FR: (2) TO: (0) : \"1\"", "FR: (2) TO: (0) : \"x=10\""},
      {"the default mode follows the output's type", motor, motor, "0 \"P\" : \"1\""},
      {"the default mode follows the output's type", started, started, "3 \"N\" : \"1\""},
      {"the equational mode follows the qualifier", motor, motor, "0 \"P\" : \"1\"", true, false},
      {"the equational mode follows the qualifier", started, started, "3 \"N\" : \"1\"", true,
       false},
      {"an S action is read as N", motor, motor, "0 \"S\" : \"1\""},
      {"an S action is read as N", motor, motor, "0 \"S\" : \"1\"", true},
      {"a priority is read and dropped", t3, ": \"estop\",", ": \"<2> estop\","},
      {"a priority is read and dropped", t3, ": \"estop\",", ": \"<2> estop\",", true},
      {"in each part of a guarded receptivity", t1, t1,
       "TO: (1) : \"<1> push : <other> not estop\""},
      {"in each part of a guarded receptivity", t1, t1,
       "TO: (1) : \"<1> push : <other> not estop\"", true},
      {"in an action condition", ready, ready, "\"N\" : \"<default> not estop\""},
      {"in an action condition", ready, ready, "\"N\" : \"<default> not estop\"", true},
      {"in an assertion", "\nAssertion:\n", "\nAssertion:\n  \"not (push and estop)\"\n",
       "\nAssertion:\n  \"<12> not (push and estop)\"\n"},
      {"in an assertion", "\nAssertion:\n", "\nAssertion:\n  \"not (push and estop)\"\n",
       "\nAssertion:\n  \"<12> not (push and estop)\"\n", true},
  };
  // Rows share writings (the chart as it is, above all): each is compiled
  // once per mode.
  std::map<std::pair<std::string, bool>, std::string> compilees;
  // Compiles a chart text in one mode and returns the generated latch.c, caching by text and mode
  // because many rows share a writing, the unchanged chart above all.
  auto code_c = [&](std::string const& texte, bool equational) {
    auto deja = compilees.find({texte, equational});
    if (deja != compilees.end()) return deja->second;
    // Named after the cache's size, so each new compilation gets a fresh folder: 0, 1, 2 and so
    // on.
    std::string d = scratch_dir("docs_guide_rules/" + std::to_string(compilees.size()));
    write_file(d + "/latch.gt", texte);
    std::vector<std::string> args = {tarvek_path(), "latch.gt", "-c"};
    if (equational) args.push_back("-equational");
    run_result r = run_tool(args, d);
    // Every writing must compile; a refusal is reported here with its standard error.
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Stores the C under its key and returns it, so a later row with the same text and mode skips
    // the tool.
    return compilees[{texte, equational}] = read_file(d + "/latch.c");
  };
  for (auto const& c : table) {
    SCOPED_TRACE(c.regle + std::string(": ") + c.a + " / " + c.b);
    // Both writings are built from the same de, so they differ from the chart only where the rule
    // applies.
    std::string a = code_c(variante({{c.de, c.a}}), c.equational);
    std::string b = code_c(variante({{c.de, c.b}}), c.equational);
    // Equal empty texts would let a row that expects the same C pass without anything being
    // compiled.
    EXPECT_FALSE(a.empty());
    // For rows with meme true the C must match byte for byte; for the rest it must differ.
    EXPECT_EQ(a == b, c.meme);
  }
}

}  // namespace
