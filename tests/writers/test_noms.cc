// The names that each target writes into its file, through the binary and,
// for the writers that no option reaches, in-process: one table of names
// per target, each refused with its message and no file, or accepted and
// its file read by the target's own tool; and the modules of one program,
// whose files must not give it a name twice. The reserved words that the
// tables hold, and charts whose names are drawn from them, are tried in
// test_noms_tirages.cc.
#include <gtest/gtest.h>

#include <sstream>

#include "automate_test.h"
#include "noms_cibles.h"
#include "noms_test.h"

namespace {

// Builds a chart from lists of input and output names. By default it has the single output "o",
// the module "m" and an empty event. Most cases vary one name against this fixed rest, so any
// refusal comes from the name under test.
charte ch(std::vector<std::string> entrees, std::vector<std::string> sorties = {"o"},
          std::string module = "m", std::string evenement = "") {
  // The braces fill the chart's members in the order module, inputs, outputs, event, which is not
  // the order of the parameters.
  return {module, entrees, sorties, evenement};
}

// These helpers build the pieces of a refusal, so each expected message in the tables reads like
// the writer's own phrasing, e.g. entree("tick") gives the input "tick" in quotes.
std::string entree(const std::string& n) { return "the input \"" + n + "\""; }
std::string sortie(const std::string& n) { return "the output \"" + n + "\""; }
std::string aussi(const std::string& origine) { return "it is also the name of " + origine; }
std::string non_identificateur(const std::string& langage) {
  return "it is not an identifier of " + langage;
}
std::string reserve(const std::string& langage) { return "it is a reserved word of " + langage; }
std::string implementation(const std::string& langage) {
  return "the implementations of " + langage + " reserve it";
}
// The fixed reasons, shared by every row of the tables that cites them. A change of wording in the
// writers must be made here once.
const std::string noyau_arduino = "the Arduino core and its headers already define it",
                  macro_c = "it is a macro of the standard headers of C",
                  macro_cpp = "it is a macro of the standard headers of C++",
                  portee_systemc = "systemc.h brings it into the module's scope",
                  clauses_use = "it is also a name that the file's use clauses make visible";

// The reason of a module refused because another module's files would
// give the program one of its names.
std::string meme_programme(const std::string& quoi, const std::string& autre,
                           const std::string& ensemble = "linked") {
  // For example, meme_programme("the reset function", "m") gives: it is also the name of the reset
  // function of the module "m", and the two modules could not be linked into one program. The
  // SystemC check passes "built" in place of "linked".
  return "it is also the name of " + quoi + " of the module \"" + autre +
         "\", and the two modules could not be " + ensemble + " into one program";
}

// Tells whether texte ends with fin. The size test comes first because the unsigned subtraction
// would wrap when fin is longer, e.g. "ab" against "abc". An empty fin matches any text, so the
// tables use "" only for runs that must succeed, never as a refusal.
bool finit_par(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() &&
         texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// One run of the binary. option selects the target, equationnel adds -equational, and c is the
// chart written to the input file.
struct cas_nom {
  std::string option;
  bool equationnel;
  charte c;
  std::string attendu;  // the refusal, "" when the run writes its files
};

// Each case runs the binary on its chart. A success must exit 0. A refusal must exit 1 with stderr
// ending in the expected reason. The files of every run go into one batch that is judged after the
// loop.
TEST(NomsCibles, OneTablePerTarget) {
  // The string vhdl serves both as the target's name in refus and as the language in reserve and
  // non_identificateur, because the messages name them alike.
  const std::string vhdl = "VHDL", net_blif = "it is not a net name of BLIF";
  // Each row gives the option, the mode, the chart and the refusal, or "" for success. A name
  // under test is often joined to the module's prefix. For example, module "static" with input
  // "assert" gives static_assert. Module "m_reset" gives the reaction function m_reset_automaton,
  // which is the name that module m's reset function also takes.
  const cas_nom table[] = {
      // C: every name behind the module's prefix.
      {"-c", false, ch({"a"}, {"o"}, "12a"),
       refus("C", "12a_reset_automaton", "the reset function", non_identificateur("C"))},
      {"-c", true, ch({"a"}, {"o"}, "12a"),
       refus("C", "12a_reset_automaton", "the reset function", non_identificateur("C"))},
      {"-c", false, ch({"a", "automaton"}),
       refus("C", "m_automaton", entree("automaton"), aussi("the reaction function"))},
      {"-c", false, ch({"a", "a b"}), refus("C", "m_a b", entree("a b"), non_identificateur("C"))},
      {"-c", false, ch({"assert"}, {"o"}, "_Static"),
       refus("C", "_Static_reset_automaton", "the reset function", implementation("C"))},
      {"-c", true, ch({"def_node"}),
       refus("C", "m_def_node", "the node array", aussi(entree("def_node")))},
      {"-c", false, ch({"def_node", "int"}, {"class"}, "static"), ""},
      {"-c", true, ch({"int", "open", "tel"}, {"class"}, "static"), ""},
      // The names of C's implementations, C23's keywords, prefix joins
      // included.
      {"-c", false, ch({"LINE__"}, {"o"}, "_"),
       refus("C", "__reset_automaton", "the reset function", implementation("C"))},
      {"-c", true, ch({"a"}, {"o"}, "_X"),
       refus("C", "_X_reset_automaton", "the reset function", implementation("C"))},
      {"-c", true, ch({"assert"}, {"o"}, "static"),
       refus("C", "static_assert", entree("assert"), reserve("C23"))},
      {"-c", false, ch({"local"}, {"o"}, "thread"),
       refus("C", "thread_local", entree("local"), reserve("C23"))},
      {"-c", false, ch({"unqual"}, {"o"}, "typeof"),
       refus("C", "typeof_unqual", entree("unqual"), reserve("C23"))},
      {"-c", false, ch({"set", "Max", "bool", "true"}, {"nullptr"}, "SEEK"), ""},
      {"-c", true, ch({"set", "Max", "bool", "true"}, {"nullptr"}, "SEEK"), ""},
      // The header is read from C++ too: C++'s words, joined or whole.
      {"-c", false, ch({"cast"}, {"o"}, "static"),
       refus("C", "static_cast", entree("cast"), reserve("C++"))},
      {"-c", true, ch({"t"}, {"o"}, "wchar"), refus("C", "wchar_t", entree("t"), reserve("C++"))},
      {"-c", false, ch({"a"}, {"await"}, "co"),
       refus("C", "co_await", sortie("await"), reserve("C++"))},
      {"-c", true, ch({"a", "t"}, {"o"}, "char8"),
       refus("C", "char8_t", entree("t"), reserve("C++"))},
      {"-c", false, ch({"Cast", "awaits", "t_"}, {"yield_"}, "co"), ""},
      {"-c", true, ch({"Cast", "awaits", "t_"}, {"yield_"}, "co"), ""},
      // Functions that another module's would be named alike: m's reset
      // is m_reset's reaction.
      {"-c", false, ch({"a"}, {"o"}, "m_reset"),
       refus("C", "m_reset_automaton", "the reaction function",
             meme_programme("the reset function", "m"))},
      {"-c", true, ch({"a"}, {"o"}, "x__reset"),
       refus("C", "x__reset_automaton", "the reaction function",
             meme_programme("the reset function", "x_"))},
      {"-c", false, ch({"a"}, {"o"}, "m_Reset"), ""},
      {"-c", true, ch({"a"}, {"o"}, "reset"), ""},
      // Arduino: the user's functions bear the plain names.
      {"-ino", false, ch({"int"}), refus("Arduino", "int", entree("int"), reserve("C++"))},
      {"-ino", true, ch({"a"}, {"o"}, "m", "class"),
       refus("Arduino", "class", sortie("class"), reserve("C++"))},
      {"-ino", false, ch({"loop"}),
       refus("Arduino", "loop", entree("loop"), aussi("the sketch's function loop"))},
      {"-ino", false, ch({"a", "o_true"}),
       refus("Arduino", "o_true", sortie("o"), aussi(entree("o_true")))},
      {"-ino", true, ch({"AVR"}),
       refus("Arduino", "AVR", entree("AVR"), "the compilers of C++ predefine it")},
      {"-ino", false, ch({"a", "main"}),
       refus("Arduino", "main", entree("main"),
             aussi("the function main of the Arduino environment"))},
      {"-ino", true, ch({"def_node"}),
       refus("Arduino", "m_def_node", "the node array", aussi(entree("def_node")))},
      {"-ino", false, ch({"Int", "auto_"}, {"class"}, "int"), ""},
      {"-ino", true, ch({"Int", "auto_"}, {"class"}, "int"), ""},
      // The core's own set-up, which a user's function would replace, a
      // macro joined from the module and an input, GNU C++'s keywords and
      // the names of the implementations.
      {"-ino", false, ch({"a"}, {"o"}, "m", "init"),
       refus("Arduino", "init", sortie("init"), noyau_arduino)},
      {"-ino", true, ch({"BUILTIN"}, {"o"}, "LED"),
       refus("Arduino", "LED_BUILTIN", entree("BUILTIN"), noyau_arduino)},
      {"-ino", false, ch({"typeof"}), refus("Arduino", "typeof", entree("typeof"),
                                            reserve("GNU C++"))},
      {"-ino", true, ch({"_Pin"}), refus("Arduino", "_Pin", entree("_Pin"), implementation("C++"))},
      {"-ino", false, ch({"LINE__"}, {"o"}, "_"),
       refus("Arduino", "__X1", "the state variable \"X1\"", implementation("C++"))},
      {"-ino", false, ch({"Min", "serial", "high", "ledPin", "_pin"}, {"lamp"}, "LED"), ""},
      {"-ino", true, ch({"Min", "serial", "high", "ledPin", "_pin"}, {"lamp"}, "LED"), ""},
      // VHDL: both designs, and upper and lower case alike.
      {"-vhdl", false, ch({"a", "reset"}),
       refus(vhdl, "m_reset", "the reset port", aussi(entree("reset")))},
      {"-vhdl", true, ch({"a", "clk"}), refus(vhdl, "clk", "the clock port", aussi(entree("clk")))},
      {"-vhdl", false, ch({"x", "xnext"}),
       refus(vhdl, "xnext", "the next value of the input \"x\"", aussi(entree("xnext")))},
      {"-vhdl", true, ch({"x", "xnext"}), ""},
      {"-vhdl", false, ch({"a", "open"}), refus(vhdl, "open", entree("open"), reserve(vhdl))},
      {"-vhdl", true, ch({"a", "out"}), refus(vhdl, "out", entree("out"), reserve(vhdl))},
      {"-vhdl", true, ch({"a"}, {"Signal"}),
       refus(vhdl, "Signal", sortie("Signal"), reserve(vhdl))},
      {"-vhdl", false, ch({"a"}, {"Signal"}), ""},  // a port behind the prefix
      {"-altera", true, ch({"a", "IN"}), refus(vhdl, "IN", entree("IN"), reserve(vhdl))},
      {"-vhdl", false, ch({"A", "a"}),
       refus(vhdl, "m_a", entree("a"),
             "VHDL does not tell it from the name \"m_A\" of " + entree("A"))},
      {"-vhdl", false, ch({"x1"}),
       refus(vhdl, "X1", "the state variable \"X1\"",
             "VHDL does not tell it from the name \"x1\" of " + entree("x1"))},
      {"-vhdl", true, ch({"a__b"}), refus(vhdl, "a__b", entree("a__b"), non_identificateur(vhdl))},
      {"-vhdl", false, ch({"_a"}), refus(vhdl, "m__a", entree("_a"), non_identificateur(vhdl))},
      {"-vhdl", true, ch({"a_"}), refus(vhdl, "a_", entree("a_"), non_identificateur(vhdl))},
      {"-vhdl", false, ch({"a"}, {"o"}, "entity"),
       refus(vhdl, "entity", "the module \"entity\"", reserve(vhdl))},
      {"-vhdl", false, ch({"bit"}), refus(vhdl, "bit", "the signal type", aussi(entree("bit")))},
      {"-altera", true, ch({"bit"}), ""},
      {"-altera", false, ch({"std_logic"}),
       refus(vhdl, "std_logic", "the signal type", aussi(entree("std_logic")))},
      {"-vhdl", true, ch({"m_node"}),
       refus(vhdl, "m_node", "the node array", aussi(entree("m_node")))},
      // The module against the ports' type, the libraries and what the use
      // clauses make visible; VHDL-2008's reserved words.
      {"-vhdl", false, ch({"a"}, {"o"}, "Bit"),
       refus(vhdl, "Bit", "the module \"Bit\"", aussi("the signal type"))},
      {"-altera", true, ch({"a"}, {"o"}, "std_logic"),
       refus(vhdl, "std_logic", "the module \"std_logic\"", aussi("the signal type"))},
      {"-altera", false, ch({"a"}, {"o"}, "rising_edge"),
       refus(vhdl, "rising_edge", "the module \"rising_edge\"", clauses_use)},
      {"-vhdl", true, ch({"a"}, {"o"}, "work"),
       refus(vhdl, "work", "the module \"work\"", "it is also the name of the library \"work\"")},
      {"-altera", false, ch({"a"}, {"o"}, "IEEE"),
       refus(vhdl, "IEEE", "the module \"IEEE\"", "it is also the name of the library \"ieee\"")},
      {"-vhdl", false, ch({"a"}, {"o"}, "std"),
       refus(vhdl, "std", "the module \"std\"", "it is also the name of the library \"std\"")},
      {"-vhdl", true, ch({"a"}, {"o"}, "std_logic"), ""},
      {"-altera", true, ch({"a"}, {"o"}, "bit"), ""},
      {"-vhdl", true, ch({"a", "default"}),
       refus(vhdl, "default", entree("default"), reserve("VHDL-2008"))},
      {"-altera", false, ch({"a", "Vunit"}),
       refus(vhdl, "Vunit", entree("Vunit"), reserve("VHDL-2008"))},
      {"-vhdl", false, ch({"a"}, {"o"}, "protected"),
       refus(vhdl, "protected", "the module \"protected\"", reserve("VHDL-2008"))},
      // A port or a signal named like the module hides the entity's name
      // within the design, which VHDL allows: ghdl warns and takes it.
      {"-vhdl", true, ch({"a"}, {"M"}, "m"), ""},
      {"-altera", false, ch({"m"}), ""},
      {"-vhdl", false, ch({"opened", "x_1"}, {"signal_out"}, "next_gen"), ""},
      {"-vhdl", true, ch({"opened", "x_1"}, {"signal_out"}, "next_gen"), ""},
      // BLIF and the state-change file: blanks, comments and continuations.
      {"-blif", false, ch({"a b"}), refus("BLIF", "a b", entree("a b"), net_blif)},
      {"-blif", true, ch({"a#b"}), refus("BLIF", "a#b", entree("a#b"), net_blif)},
      {"-blif", false, ch({"$x"}), refus("BLIF", "$x", entree("$x"), net_blif)},
      {"-blif", true, ch({"a\\b"}), refus("BLIF", "a\\b", entree("a\\b"), net_blif)},
      {"-blif", true, ch({"node_3"}),
       refus("BLIF", "node_3", "a node of the network", aussi(entree("node_3")))},
      {"-blif", false, ch({"node_3"}), ""},
      {"-blif", false, ch({"a.b", "a[0]", "0"}, {"o"}, "12a"), ""},
      {"-blif", true, ch({"a.b", "a[0]", "0"}, {"o"}, "12a"), ""},
      {"-intern", false, ch({"a b"}), refus("state-change", "a b", entree("a b"), net_blif)},
      {"-intern", false, ch({"a.b"}), ""},
      // Lustre, Esterel, Vestrane, BRIMOT and sc.
      {"-lustre", false, ch({"node"}), refus("Lustre", "node", entree("node"), reserve("Lustre"))},
      {"-lustre", true, ch({"a"}, {"tel"}),
       refus("Lustre", "tel", sortie("tel"), reserve("Lustre"))},
      {"-lustre", false, ch({"_a"}),
       refus("Lustre", "_a", entree("_a"), non_identificateur("Lustre"))},
      {"-lustre", false, ch({"a_1", "Node"}), ""},
      {"-lustre", true, ch({"a_1", "Node"}), ""},
      {"-esterel", false, ch({"emit"}),
       refus("Esterel", "emit", entree("emit"), reserve("Esterel"))},
      {"-esterel", true, ch({"a", "tick"}),
       refus("Esterel", "tick", entree("tick"), reserve("Esterel"))},
      {"-esterel", false, ch({"a"}, {"o"}, "my_pre"),
       refus("Esterel", "my_pre", "the module \"my_pre\"", aussi("the register module my_pre"))},
      {"-esterel", false, ch({"a_1"}, {"Emit"}), ""},
      {"-esterel", true, ch({"a_1"}, {"Emit"}), ""},
      {"-vune", true, ch({"a", "and"}),
       refus("Vestrane", "and", entree("and"), reserve("Vestrane"))},
      {"-vune", false, ch({"a.b"}),
       refus("Vestrane", "a.b", entree("a.b"), non_identificateur("Vestrane"))},
      {"-vune", false, ch({"go"}), ""},
      {"-brimot", false, ch({"a", "not"}),
       refus("BRIMOT", "not", entree("not"), reserve("BRIMOT"))},
      {"-brimot", true, ch({"a", "not"}), ""},  // no BRIMOT file in the equational mode
      {"-sc", false, ch({"a:b"}), refus("sc", "a:b", entree("a:b"), "it is not a name of sc")},
      {"-sc", false, ch({"a.b"}), ""},
      {"-sc", true, ch({"a:b"}), ""},  // no netlist in the equational mode
      {"-doc", false, ch({"a b", "open", "node"}), ""},
  };
  // Copied into a vector so the loops below can append generated cases after the hand-written
  // ones.
  std::vector<cas_nom> cas(std::begin(table), std::end(table));
  // What the Arduino core and avr-libc's headers give a meaning to, in
  // both modes: macros, functions, objects and registers.
  bool eq = false;
  // The shared flag eq alternates the mode from one generated case to the next, and it keeps
  // running across all three loops. After these 17 names it has toggled 17 times and is true, so
  // the first C macro case ("SEEK", "SET") runs in the equational mode.
  for (const char* n : {"min", "max", "abs", "round", "HIGH", "PI", "A0", "Serial", "millis",
                        "random", "ADC", "PORTB", "B1", "DEC", "String", "yield", "boolean"}) {
    // The name is a lone input, so the plain name the Arduino writer gives it is the core's name
    // itself.
    cas.push_back({"-ino", eq, ch({n}), refus("Arduino", n, entree(n), noyau_arduino)});
    eq = !eq;
  }
  // C: the macros of the standard headers that the driver includes before
  // the header, under the module's prefix.
  for (auto const& [module, nom] : std::vector<std::pair<std::string, std::string>>{
           {"SEEK", "SET"}, {"EXIT", "FAILURE"}, {"INT", "MAX"}, {"va", "arg"}, {"BIG", "ENDIAN"},
           {"L", "tmpnam"}, {"math", "errhandling"},
           // C23's, which a driver built as C23 reads.
           {"INT", "WIDTH"}, {"BOOL", "MAX"}, {"INT8", "WIDTH"}, {"FLT", "NORM_MAX"},
           {"BITINT", "MAXWIDTH"}}) {
    // The refused name is the module joined to the input by an underscore, e.g. "SEEK" and "SET"
    // give SEEK_SET. The message reports it against the input "SET", not the module.
    cas.push_back({"-c", eq, ch({nom}, {"o"}, module),
                   refus("C", module + "_" + nom, entree(nom), macro_c)});
    // There are 12 pairs here, an even count, so eq is still true when the C++ loop begins.
    eq = !eq;
  }
  // And those that g++ defines with the standard headers of C++, which a
  // C++ driver includes before the header.
  for (auto const& [module, nom] : std::vector<std::pair<std::string, std::string>>{
           {"SEEK", "DATA"}, {"RENAME", "NOREPLACE"}, {"L", "cuserid"}, {"SCHED", "FIFO"},
           {"CLONE", "FS"}, {"PTHREAD", "ONCE_INIT"}, {"M", "PIl"}}) {
    // Same shape as the C loop. Only the reason differs: these macros come from g++'s C++ headers.
    cas.push_back({"-c", eq, ch({nom}, {"o"}, module),
                   refus("C", module + "_" + nom, entree(nom), macro_cpp)});
    eq = !eq;
  }
  // VHDL: a name longer than the simulators read; the longest name of the
  // accepted design, the input's next value, has 1023 characters.
  const std::string long_ = std::string(1024, 'a'), juste = std::string(1019, 'b');
  // A 1024-character input is refused in the equational mode, one character past the limit the
  // message states.
  cas.push_back({"-vhdl", true, ch({long_}), refus(vhdl, long_, entree(long_),
                                                 "it is longer than 1023 characters")});
  // 1019 characters are accepted, because the input's next value appends "next", as "xnext" does
  // for "x" in the table: 1019 + 4 = 1023, exactly the limit.
  cas.push_back({"-vhdl", false, ch({juste}), ""});
  // Every case writes into this one directory, so each needs a base name of its own.
  std::string d = scratch_dir("writers_names_table");
  // lance_cible is handed this batch, and juge_fichiers reads it once, after every case has run.
  fichiers_a_juger lots;
  int k = 0;
  for (auto const& c : cas) {
    std::vector<std::string> options = {c.option};
    if (c.equationnel) options.push_back("-equational");
    // The bases run t0, t1 and so on, so no run overwrites another's files.
    std::string base = "t" + std::to_string(k++);
    // Labels each failure with the base and options, since the cases are otherwise
    // indistinguishable in the output.
    SCOPED_TRACE(base + " " + c.option + (c.equationnel ? " -equational" : ""));
    run_result r = lance_cible(d, base, texte_charte(c.c), options, lots);
    // An empty expectation means the names pass. stderr is printed to show what was refused
    // instead.
    if (c.attendu.empty()) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
    } else {
      // A refusal exits with 1, not just any nonzero code.
      EXPECT_EQ(r.exit_code, 1);
      // Only the end of stderr is compared, so text that precedes the reason does not matter.
      EXPECT_TRUE(finit_par(r.err, c.attendu)) << r.err << "\nexpected:\n" << c.attendu;
    }
  }
  // Judges all accepted files at once, after the loop rather than run by run.
  juge_fichiers(d, lots);
  // A node without inputs takes a parameter of its own, a node without
  // outputs returns one of its own.
  struct cas_muet {
    // declarations holds the chart's input and output sections. nom is the name the writer must
    // refuse. origine is the generated item that takes that name. autre is the user's signal that
    // also bears it.
    std::string declarations, nom, origine, autre;
  } const muets[] = {
      {"Input: EndInput: Output: \"useless\" : bool EndOutput:", "useless",
       "the parameter of a node without inputs", sortie("useless")},
      {"Input: \"unused\" : bool EndInput: Output: EndOutput:", "unused",
       "the output of a node without outputs", entree("unused")},
  };
  for (auto const& c : muets) {
    // Only the "useless" case declares an output, and only that case adds an action to the step.
    bool sortie_declaree = c.nom == "useless";
    // Written by hand rather than through ch. The same file u.gt is overwritten for the second
    // case.
    write_file(d + "/u.gt", "Name: u " + c.declarations + " Step: IS: 1 0 0 " +
                                (sortie_declaree ? "Action: 0 \"N\" : \"1\" EndAction: " : "") +
                                "EndStep: Transition: EndTransition: Link: EndLinkTable: "
                                "Assertion: EndAssertion:");
    for (bool eq : {false, true}) {
      // The binary is run directly with -lustre, in both modes, on each chart.
      std::vector<std::string> args = {tarvek_path(), "u.gt", "-lustre"};
      if (eq) args.push_back("-equational");
      run_result r = run_tool(args, d);
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_TRUE(finit_par(r.err, refus("Lustre", c.nom, c.origine, aussi(c.autre)))) << r.err;
      // A refusal leaves no Lustre file behind.
      EXPECT_FALSE(file_exists(d + "/u.lus"));
    }
  }
}

// Modules whose names differ build into one program: their C files link
// together, their SystemC headers are read in one file. A module whose
// program names another module would also give, the C functions of
// "m_reset" and the SystemC guard of "m" named "m_H", is refused; its files,
// written in-process past the refusal, show why.
TEST(NomsCibles, ModulesOfOneProgram) {
  // The program is built from neighbours of "m": names that share its prefix or differ from it
  // only by case, each accepted on its own.
  std::string d = scratch_dir("writers_names_program");
  // Ten modules, so the printed sum below must be 10.
  const std::string voisins[] = {"m", "m_X", "m_X1", "m_automaton", "m_reset_", "m_Reset",
                                 "reset", "m_reset2", "m_H2", "m_h"};
  // principal collects one include per module, and corps collects the calls for main's body.
  std::string principal = "#include <stdio.h>\n", corps;
  std::vector<std::string> sources = {outil("gcc"), "-std=c99", "-o", "prog", "main.c"};
  // The mode alternates by module, so both modes' C files meet in one link.
  bool eq = false;
  for (auto const& m : voisins) {
    std::vector<std::string> options = {"-c"};
    if (eq) options.push_back("-equational");
    eq = !eq;
    // Each module's chart has input "a" and output "o". Any refusal here stops the test, since the
    // link would be meaningless.
    run_result r = lance_tarvek(d, m, texte_charte(ch({"a"}, {"o"}, m)), options).r;
    ASSERT_EQ(r.exit_code, 0) << m << "\n" << r.err;
    principal += "#include \"" + m + ".h\"\n";
    // Each module is reset, then reacts once with input 1, and its output o is added to n. The
    // expected total of 10 requires every reaction to leave o at 1.
    corps += "  " + m + "_reset_automaton(0, &o);\n  " + m + "_automaton(1, &o);\n  n += o;\n";
    sources.push_back(m + ".c");
  }
  write_file(d + "/main.c", principal + "int main(void)\n{\n  int o = 0, n = 0;\n" + corps +
                                "  printf(\"%d\\n\", n);\n  return 0;\n}\n");
  // One link of all ten C files with main.c. Success shows that no two modules define the same
  // symbol.
  run_result lien = run_tool(sources, d, 120);
  ASSERT_EQ(lien.exit_code, 0) << lien.err;
  run_result prog = run_tool({d + "/prog"}, d, 60);
  // std::size(voisins) is 10, followed by the newline from printf.
  EXPECT_EQ(prog.out, std::to_string(std::size(voisins)) + "\n");
  // m_reset is refused in both modes.
  const std::string texte = texte_charte(ch({"a"}, {"o"}, "m_reset"));
  // m_reset alone is refused in both modes, and the binary writes no file for it.
  for (bool equationnel : {false, true}) {
    std::vector<std::string> options = {"-c"};
    if (equationnel) options.push_back("-equational");
    sortie_tarvek s = lance_tarvek(d, "m_reset", texte, options);
    EXPECT_EQ(s.r.exit_code, 1);
    EXPECT_TRUE(finit_par(s.r.err, refus("C", "m_reset_automaton", "the reaction function",
                                         meme_programme("the reset function", "m"))))
        << s.r.err;
    EXPECT_TRUE(s.fichiers.empty());
  }
  // The same chart is compiled in-process and its C is written past the refusal. This shows what
  // the refusal prevents.
  compilation_test f = compile_texte(texte);
  std::ostringstream c, h;
  // c_put fills the source and header streams. Only the source is written out here.
  f.automate->c_put(c, h, 0);
  write_file(d + "/m_reset.c", c.str());
  // vide.c supplies main, so the link can fail only on the clash between m.c, from the first loop,
  // and m_reset.c.
  write_file(d + "/vide.c", "int main(void) { return 0; }\n");
  run_result refuse =
      run_tool({outil("gcc"), "-std=c99", "-o", "deux", "vide.c", "m.c", "m_reset.c"}, d, 120);
  EXPECT_NE(refuse.exit_code, 0);
  // Both modules define m_reset_automaton: m's reset function and m_reset's reaction function. The
  // linker names the duplicate in this form.
  EXPECT_NE((refuse.out + refuse.err).find("multiple definition of `m_reset_automaton'"),
            std::string::npos)
      << refuse.out << refuse.err;
  // SystemC: m_H is hidden by the guard of m's header wherever both are
  // read; m_H2 and m_h are not.
  auto systemc = [&](const std::string& module) {
    // Compiles the module equationally and writes its SystemC header as module.h. It returns the
    // SystemC checker's message, which is "" when the names pass. The header is written even when
    // the names fail.
    compilation_eq e = compile_equationnel(texte_charte(ch({"a"}, {"o"}, module)));
    // The equational form is given the module name explicitly.
    noms_automate n = noms_automate_de(*e.automate, module);
    std::ostringstream cc, hh;
    e.automate->SYSTEMC_put(cc, hh, 0, module);
    write_file(d + "/" + module + ".h", hh.str());
    return verif_noms_systemc(n);
  };
  // These three headers pass. Writing m.h here replaces the C header from the first loop, which is
  // why the C links above must run first.
  for (auto const& m : {"m", "m_H2", "m_h"}) EXPECT_EQ(systemc(m), "") << m;
  // The checker's message has no final newline, while refus gives one, so one is appended before
  // comparing.
  EXPECT_EQ(systemc("m_H") + "\n",
            refus("SystemC", "m_H", "the module \"m_H\"",
                  meme_programme("the include guard", "m", "built")));
  // Builds one translation unit that includes systemc.h and then each header, and only checks its
  // syntax with g++, under a 300-second limit.
  auto ensemble = [&](std::vector<std::string> modules) {
    std::string tu = "#include <systemc.h>\n";
    for (auto const& m : modules) tu += "#include \"" + m + ".h\"\n";
    write_file(d + "/ensemble.cc", tu);
    return run_tool({outil("g++"), "-fsyntax-only", "ensemble.cc"}, d, 300);
  };
  // m, m_H2 and m_h read together without error.
  run_result voisins_sc = ensemble({"m", "m_H2", "m_h"});
  EXPECT_EQ(voisins_sc.exit_code, 0) << voisins_sc.err;
  // m_H.h exists because systemc wrote it before returning the refusal. Read after m.h, it fails
  // to compile.
  EXPECT_NE(ensemble({"m", "m_H"}).exit_code, 0);
}

// cible names the checker and is also the target named in the refusal. attendu is "" when the
// names pass.
struct cas_classe {
  std::string cible;
  bool equationnel;
  charte c;
  std::string attendu;
};

// Dispatches to a target's checker. Any other target falls to the grafcet VHDL checker; in the
// table that is only g.
std::string verif_cible(const std::string& cible, const noms_automate& n) {
  if (cible == "C#") return verif_noms_csharp(n);
  if (cible == "SystemC") return verif_noms_systemc(n);
  if (cible == "LaTeX") return verif_noms_latex(n);
  return verif_noms_vhdl_grafcet(n, 1);
}

// The writers that no option reaches, on automata compiled in-process.
TEST(NomsCibles, OneTablePerTargetThatNoOptionReaches) {
  // g labels both the checker choice and the refusals of the grafcet VHDL writer.
  const std::string g = "grafcet VHDL", markup = "LaTeX reads some of its characters as markup";
  // These rows follow the same form as the first table. The target is chosen by the checker name
  // rather than by a command-line option.
  const cas_classe table[] = {
      {"C#", false, ch({"a", "value"}),
       refus("C#", "value", "the parameter of the properties' setters", aussi(entree("value")))},
      {"C#", true, ch({"a", "React"}),
       refus("C#", "React", "the method React", aussi(entree("React")))},
      {"C#", false, ch({"class"}), refus("C#", "class", entree("class"), reserve("C#"))},
      {"C#", false, ch({"a", "P_a"}),
       refus("C#", "P_a", "the property of the input \"a\"", aussi(entree("P_a")))},
      {"C#", true, ch({"a", "m"}), refus("C#", "m", entree("m"), aussi("the module \"m\""))},
      {"C#", true, ch({"a", "m_a"}), refus("C#", "m_a", entree("a"), aussi(entree("m_a")))},
      {"C#", false, ch({"Value", "react"}, {"Class"}), ""},
      {"C#", true, ch({"Value", "react"}, {"Class"}), ""},
      {"SystemC", true, ch({"a", "sensitive"}),
       refus("SystemC", "sensitive", entree("sensitive"),
             aussi("the sensitivity list of the module"))},
      {"SystemC", true, ch({"a", "m_H"}),
       refus("SystemC", "m_H", entree("m_H"), aussi("the include guard"))},
      {"SystemC", true, ch({"int"}), refus("SystemC", "int", entree("int"), reserve("C++"))},
      {"SystemC", true, ch({"a", "reset"}),
       refus("SystemC", "reset", entree("reset"), aussi("the reset port"))},
      {"SystemC", true, ch({"a", "sc_in"}), refus("SystemC", "sc_in", entree("sc_in"), portee_systemc)},
      {"SystemC", true, ch({"a"}, {"sensitive_pos"}),
       refus("SystemC", "sensitive_pos", sortie("sensitive_pos"), portee_systemc)},
      {"SystemC", true, ch({"a", "wait"}), refus("SystemC", "wait", entree("wait"), portee_systemc)},
      {"SystemC", true, ch({"a", "SC_MODULE"}),
       refus("SystemC", "SC_MODULE", entree("SC_MODULE"), portee_systemc)},
      {"SystemC", true, ch({"a", "typeof"}),
       refus("SystemC", "typeof", entree("typeof"), reserve("GNU C++"))},
      {"SystemC", true, ch({"a", "__x"}), refus("SystemC", "__x", entree("__x"), implementation("C++"))},
      {"SystemC", true, ch({"go", "Reset"}), ""},
      {"SystemC", true, ch({"go", "sc_In", "Wait"}, {"sensitive_up"}), ""},
      {"C#", false, ch({"a", "__x"}), refus("C#", "__x", entree("__x"), implementation("C#"))},
      {"C#", true, ch({"a"}, {"_Out"}), refus("C#", "_Out", sortie("_Out"), implementation("C#"))},
      {"C#", false, ch({"_a", "a__b"}), ""},
      {g, false, ch({"a"}, {"o"}, "shl"), refus(g, "shl", "the module \"shl\"", clauses_use)},
      {g, false, ch({"a", "vmode"}), refus(g, "vmode", entree("vmode"), reserve("VHDL-2008"))},
      {g, false, ch({"a", "reset"}), refus(g, "reset", "the reset port", aussi(entree("reset")))},
      {g, false, ch({"std_logic"}),
       refus(g, "std_logic", "the signal type", aussi(entree("std_logic")))},
      {g, false, ch({"bit", "go"}), ""},
      {"LaTeX", false, ch({"a", "a%b"}), refus("LaTeX", "a%b", entree("a%b"), markup)},
      {"LaTeX", true, ch({"a"}, {"o{"}), refus("LaTeX", "o{", sortie("o{"), markup)},
      {"LaTeX", false, ch({"a<b", "a.b", "a[0]", "a b"}, {"a'b", "a~b"}), ""},
      {"LaTeX", true, ch({"a<b", "a.b", "a[0]", "a b"}, {"a'b", "a~b"}), ""},
  };
  // All files go into one directory, with bases c0, c1 and so on, and are collected in lots for a
  // single judgement.
  std::string d = scratch_dir("writers_names_classes");
  classes_a_juger lots;
  int k = 0;
  for (auto const& c : table) {
    std::string texte = texte_charte(c.c), base = "c" + std::to_string(k++);
    SCOPED_TRACE(base + " " + c.cible + (c.equationnel ? " equational" : ""));
    // Only the compilation that matches the mode is run. Both are declared here so that their
    // automata outlive the branch.
    compilation_test fba;
    compilation_eq eq;
    if (c.equationnel)
      eq = compile_equationnel(texte);
    else
      fba = compile_texte(texte);
    // The same name extraction serves either kind of automaton. Only the equational one is given
    // the module name.
    noms_automate n = c.equationnel ? noms_automate_de(*eq.automate, c.c.module)
                                    : noms_automate_de(*fba.automate);
    std::string m = verif_cible(c.cible, n);
    // The message is compared with a newline appended, the form the table's refusals take.
    EXPECT_EQ(m.empty() ? "" : m + "\n", c.attendu);
    // A file whose names pass is read by its tool, even where the table
    // expects a refusal.
    if (!m.empty()) continue;
    if (c.cible != "LaTeX") {
      // Targets other than LaTeX write their files through ecrit_classes into lots, and
      // juge_classes reads them after the loop.
      ecrit_classes(d, base, fba.automate.get(), eq.automate.get(), c.c.module, lots);
      continue;
    }
    // LaTeX is written from whichever automaton the mode produced. The equational writer also
    // takes the module name.
    std::ostringstream tex;
    if (c.equationnel)
      eq.automate->LATEX_put(tex, 0, c.c.module);
    else
      fba.automate->LATEX_put(tex, 0);
    write_file(d + "/" + base + ".tex", tex.str());
    // pdflatex stops at the first error without prompting, under a 60-second limit. Exit 0 shows
    // that the accepted names, such as a<b or a~b, did not break the markup.
    run_result r = run_tool(
        {outil("pdflatex"), "-halt-on-error", "-interaction=nonstopmode", base + ".tex"}, d, 60);
    EXPECT_EQ(r.exit_code, 0) << r.out;
  }
  // Judges every non-LaTeX file written by the loop, in one pass.
  juge_classes(d, lots);
}

}  // namespace
