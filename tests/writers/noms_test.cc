// The charts, the runs and the judges of the tests of the names.
#include "noms_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "croquis_test.h"
#include "noms_cibles.h"
#include "reseau_blif.h"
#include "verif_cibles.h"

namespace {

// A name that a condition can read: a word of the expression reader that
// is no operator and no constant.
bool variable_lisible(const std::string& n) {
  // The words the expression reader takes as operators or constants, in both cases. Any other name
  // made only of letters, digits and underscores can stand in a condition.
  static const std::set<std::string> mots = {"and",  "AND",  "or",  "OR",  "xor", "XOR",
                                             "xnor", "XNOR", "not", "NOT", "0",   "1"};
  // An empty name and a reserved word are refused before the scan. Each char is cast to unsigned
  // char so that a byte above 127 never reaches isalnum as a negative value.
  if (n.empty() || mots.count(n)) return false;
  for (char c : n)
    if (!isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The readers of these tests for the files that no tool here reads.
std::string lit_fichier(const std::string& extension, const std::string& texte) {
  // Each reader returns its complaint, empty when the text is accepted. An extension with no
  // reader here also gives "", so lance_cible accepts such a file unread.
  if (extension == ".lus") return verif_lustre(texte);
  if (extension == ".strl") return verif_esterel(texte);
  if (extension == ".sc") return lit_sc(texte).defauts;
  if (extension == ".fba" || extension == ".blif") return reseau_blif(texte).erreur;
  return "";
}

void attend_succes(const run_result& r, const std::string& quoi) {
  // The message carries the run's stdout and stderr, so a failure shows what the tool said.
  EXPECT_EQ(r.exit_code, 0) << quoi << "\n" << r.out << r.err;
}

// Every base is paired with every extension, base by base, after the given arguments. For example,
// bases {"a","b"} with {".c",".h"} append a.c, a.h, b.c, b.h.
std::vector<std::string> avec(std::vector<std::string> args, const std::vector<std::string>& bases,
                              const std::vector<std::string>& extensions_lues) {
  for (auto const& b : bases)
    for (auto const& e : extensions_lues) args.push_back(b + e);
  return args;
}

// Groups of entries of distinct modules, in their order.
std::vector<std::vector<classe_ecrite>> groupes(const std::vector<classe_ecrite>& classes) {
  // The group at index k has its modules in modules[k], and the two vectors grow together.
  std::vector<std::vector<classe_ecrite>> r;
  std::vector<std::set<std::string>> modules;
  for (auto const& c : classes) {
    // First fit: an entry joins the first group that does not yet hold its module, or opens a new
    // group. Modules A, B, A, A give {A,B}, {A}, {A}.
    size_t k = 0;
    while (k < r.size() && modules[k].count(c.module)) ++k;
    if (k == r.size()) {
      r.emplace_back();
      modules.emplace_back();
    }
    r[k].push_back(c);
    modules[k].insert(c.module);
  }
  return r;
}

// One run of the tool on each group; a group whose run fails is run again
// file by file, and only a file that fails alone is a failure.
template <typename Lance>
void juge_par_groupes(const std::vector<classe_ecrite>& classes, const char* outil_nom,
                      Lance lance) {
  for (auto const& g : groupes(classes)) {
    // A group whose run passes is done. Otherwise each member is run alone, so one bad file cannot
    // fail its neighbours.
    if (lance(g).exit_code == 0) continue;
    for (auto const& c : g) attend_succes(lance({c}), std::string(outil_nom) + " on " + c.chemin);
  }
}

}  // namespace

std::string texte_charte(const charte& c) {
  // The chart's inputs are copied because "e0" may have to be added.
  std::vector<std::string> entrees = c.entrees;
  // x is the first input a condition can name. When no input qualifies, "e0" is appended to the
  // declared inputs and used instead.
  auto v = std::find_if(entrees.begin(), entrees.end(), variable_lisible);
  std::string x = v != entrees.end() ? *v : "e0";
  if (v == entrees.end()) entrees.push_back(x);
  std::string t = "Name: " + c.module + " Input:";
  for (auto const& e : entrees) t += " \"" + e + "\" : bool";
  t += " EndInput: Output:";
  for (auto const& s : c.sorties) t += " \"" + s + "\" : bool";
  if (!c.evenement.empty()) t += " \"" + c.evenement + "\" : event";
  // derniere is the index of the last output, counting the event declared after the bool outputs.
  // Three outputs plus an event give 3, and two outputs without one give 1.
  size_t derniere = c.sorties.size() + (c.evenement.empty() ? 0 : 1) - 1;
  // Step 1 is initial and its action at index 0 reads x. Step 2 has its action at index derniere
  // with condition "1". The transitions go 1 to 2 on x and 2 to 1 on "not x".
  return t + " EndOutput:\nStep: IS: 1 0 0 Action: 0 \"N\" : \"" + x +
         "\" EndAction: NS: 2 0 4 Action: " + std::to_string(derniere) +
         " \"P\" : \"1\" EndAction: EndStep:\nTransition: 1 0 2 FR: (0) TO: (1) : \"" + x +
         "\", 2 0 6 FR: (1) TO: (0) : \"not " + x +
         "\" EndTransition:\nLink: EndLinkTable:\nAssertion: EndAssertion:\n";
}

std::string refus(const std::string& cible, const std::string& nom, const std::string& origine,
                  const std::string& raison) {
  return "ERROR: the " + cible + " target cannot hold the name \"" + nom + "\" of " + origine +
         ": " + raison + " !!!\n    --> break compilation processing ...\n";
}

run_result lance_cible(const std::string& dossier, const std::string& base,
                       const std::string& texte, const std::vector<std::string>& options,
                       fichiers_a_juger& lots) {
  sortie_tarvek s = lance_tarvek(dossier, base, texte, options);
  std::string quoi = base;
  for (auto const& o : options) quoi += " " + o;
  // A refused run must exit 1 and must leave no target file. Each file it still wrote is reported.
  if (s.r.exit_code != 0) {
    EXPECT_EQ(s.r.exit_code, 1) << quoi << "\n" << s.r.err;
    for (auto const& [e, t] : s.fichiers) ADD_FAILURE() << quoi << " refused, yet wrote " << e;
    return s.r;
  }
  std::string chemin = dossier + "/" + base;
  // Each file of an accepted run goes to the test readers, then is queued by its base path,
  // without extension, under its kind. Kinds not listed here are only read.
  for (auto const& [e, t] : s.fichiers) {
    EXPECT_EQ(lit_fichier(e, t), "") << quoi << " " << e << "\n" << t;
    if (e == ".c") lots.c.push_back(chemin);
    if (e == ".ino") lots.ino.push_back(chemin);
    if (e == ".vhd") lots.vhdl.push_back(chemin);
    if (e == ".blif") lots.blif.push_back(chemin);
  }
  return s.r;
}

namespace {

// Header names without ".h". juge_c includes all of them at the top of each C driver.
const char* const entetes_c17[] = {
    "assert",  "complex", "ctype",    "errno",  "fenv",     "float",     "inttypes", "iso646",
    "limits",  "locale",  "math",     "setjmp", "signal",   "stdalign",  "stdarg",   "stdatomic",
    "stdbool", "stddef",  "stdint",   "stdio",  "stdlib",   "stdnoreturn", "string", "tgmath",
    "threads", "time",    "uchar",    "wchar",  "wctype"};

// These headers come before the generated header, which the C++ driver wraps in extern "C".
const char* const entetes_cpp[] = {"cstdio", "cstdlib", "cmath", "string", "iostream", "thread"};

// The C files as C17 and as C23 as far as the compilers here know it; each
// header in a C driver that includes every standard header first, in the
// strict and in the default dialects of C17 and C23 with gcc, and of C23
// with clang; and in a C++ driver that includes it inside extern "C" after
// the standard headers that a C++ program may include before it, as C++17
// and C++20.
void juge_c(const std::string& dossier, const std::vector<std::string>& bases) {
  std::vector<std::string> pilotes, pilotes_cpp;
  std::string standard, standard_cpp;
  for (const char* e : entetes_c17) standard += std::string("#include <") + e + ".h>\n";
  for (const char* e : entetes_cpp) standard_cpp += std::string("#include <") + e + ">\n";
  for (auto const& b : bases) {
    write_file(b + "_driver.c", standard + "#include \"" + b + ".h\"\n");
    pilotes.push_back(b + "_driver.c");
    write_file(b + "_driver.cc",
               standard_cpp + "extern \"C\" {\n#include \"" + b + ".h\"\n}\n");
    pilotes_cpp.push_back(b + "_driver.cc");
  }
  // First, gcc checks every .c and .h in C17 with -Wall. Then gcc and clang-14 check the .c files
  // alone as C2x. Last, every dialect below reads the drivers.
  attend_succes(
      run_tool(avec({outil("gcc"), "-std=c17", "-Wall", "-fsyntax-only"}, bases, {".c", ".h"}),
               dossier, 300),
      "gcc -std=c17");
  for (const char* c : {"gcc", "clang-14"})
    attend_succes(run_tool(avec({outil(c), "-std=c2x", "-fsyntax-only"}, bases, {".c"}), dossier,
                           300),
                  std::string(c) + " -std=c2x");
  const std::pair<const char*, const char*> dialectes[] = {
      {"gcc", "-std=c17"},       {"gcc", "-std=gnu17"},      {"gcc", "-std=c2x"},
      {"gcc", "-std=gnu2x"},     {"clang-14", "-std=c2x"},   {"clang-14", "-std=gnu2x"},
      {"g++", "-std=c++17"},     {"g++", "-std=c++20"}};
  for (auto const& [compilateur, dialecte] : dialectes) {
    // Only g++ gets the C++ drivers; each other compiler gets the C ones.
    bool cpp = std::string(compilateur) == "g++";
    std::vector<std::string> args = {outil(compilateur), dialecte, "-fsyntax-only"};
    args.insert(args.end(), (cpp ? pilotes_cpp : pilotes).begin(),
                (cpp ? pilotes_cpp : pilotes).end());
    // The driver runs get twice the limit of the other runs here.
    attend_succes(run_tool(args, dossier, 600),
                  std::string(compilateur) + " " + dialecte + " on the drivers");
  }
}

void juge_vhdl(const std::string& dossier, const std::vector<std::string>& fichiers,
               const std::vector<std::string>& options) {
  for (const char* norme : {"--std=93c", "--std=08"}) {
    // substr(6) strips "--std=" and leaves "93c" or "08". Each standard gets its own work
    // directory, ghdl93c or ghdl08.
    std::string travail = dossier + "/ghdl" + std::string(norme).substr(6);
    std::filesystem::create_directories(travail);
    std::vector<std::string> args = {outil("ghdl"), "-a", norme, "--workdir=" + travail};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), fichiers.begin(), fichiers.end());
    attend_succes(run_tool(args, dossier, 300), std::string("ghdl ") + norme);
  }
}

}  // namespace

void juge_fichiers(const std::string& dossier, const fichiers_a_juger& lots) {
  if (!lots.c.empty()) juge_c(dossier, lots.c);
  if (!lots.ino.empty()) {
    std::vector<std::string> bases;
    // The sketches are passed by file name alone, relative to dossier.
    for (auto const& b : lots.ino) bases.push_back(std::filesystem::path(b).filename().string());
    run_result r = construit_croquis(dossier, bases);
    EXPECT_EQ(r.exit_code, 0) << "the sketches built for an Uno\n" << r.out << r.err;
  }
  if (!lots.vhdl.empty()) juge_vhdl(dossier, avec({}, lots.vhdl, {".vhd"}), {});
  if (lots.blif.empty()) return;
  std::string script;
  // Each network is read, checked with its top picked, asserted, then the design is reset so the
  // next file starts empty. All of them share one yosys run.
  for (auto const& b : lots.blif)
    script += "read_blif -sop " + b +
              ".blif; hierarchy -check -auto-top; check -assert; "
              "design -reset; ";
  attend_succes(run_tool({outil("yosys"), "-q", "-p", script}, dossier, 300), "yosys");
}

int ecrit_classes(const std::string& dossier, const std::string& base, const FBA* fba,
                  b_automaton* automate, const std::string& module, classes_a_juger& lots) {
  // Names come from the FBA when one is given, otherwise from the automaton under the module name.
  noms_automate n = fba ? noms_automate_de(*fba) : noms_automate_de(*automate, module);
  int refusees = 0;
  // A target is written only when its name check returns nothing; otherwise it counts as refused.
  // The grafcet VHDL applies only to an FBA and SystemC only to an automaton.
  if (verif_noms_csharp(n).empty()) {
    std::ostringstream os;
    if (fba)
      fba->CSHARP_put(os, 0);
    else
      automate->CSHARP_put(os, 0, module);
    write_file(dossier + "/" + base + ".cs", os.str());
    lots.csharp.push_back({dossier + "/" + base + ".cs", n.module});
  } else {
    ++refusees;
  }
  if (fba && verif_noms_vhdl_grafcet(n, 1).empty()) {
    std::ostringstream os;
    fba->VHDL_grafcet_put(os, 1, 0);
    write_file(dossier + "/" + base + "_grafcet.vhd", os.str());
    lots.vhdl_grafcet.push_back({dossier + "/" + base + "_grafcet.vhd", n.module});
  } else if (fba) {
    ++refusees;
  }
  if (automate && verif_noms_systemc(n).empty()) {
    std::string d = dossier + "/" + base + "_systemc";
    std::filesystem::create_directories(d);
    std::ostringstream cc, h;
    automate->SYSTEMC_put(cc, h, 0, module);
    // Each base gets its own folder, and both files are named after the module. Only the .cc path
    // is queued.
    write_file(d + "/" + module + ".cc", cc.str());
    write_file(d + "/" + module + ".h", h.str());
    lots.systemc.push_back({d + "/" + module + ".cc", module});
  } else if (automate) {
    ++refusees;
  }
  return refusees;
}

void juge_classes(const std::string& dossier, const classes_a_juger& lots) {
  juge_par_groupes(lots.csharp, "mcs", [&](const std::vector<classe_ecrite>& g) {
    // A group's classes compile together into noms.dll, which each run writes over.
    std::vector<std::string> args = {outil("mcs"), "-target:library", "-warn:0",
                                     "-out:" + dossier + "/noms.dll"};
    for (auto const& c : g) args.push_back(c.chemin);
    return run_tool(args, dossier, 120);
  });
  juge_par_groupes(lots.systemc, "g++", [&](const std::vector<classe_ecrite>& g) {
    // One unit includes systemc.h, then every module of the group. Two modules of the same name
    // would clash here, which is why a group never holds two.
    std::string tu = "#include <systemc.h>\n";
    for (auto const& c : g) tu += "#include \"" + c.chemin + "\"\n";
    write_file(dossier + "/systemc_noms.cc", tu);
    return run_tool({outil("g++"), "-fsyntax-only", "systemc_noms.cc"}, dossier, 300);
  });
  // Each standard judges all the grafcet designs group by group on its own. Both standards analyse
  // into dossier itself.
  for (const char* norme : {"--std=93c", "--std=08"})
    juge_par_groupes(lots.vhdl_grafcet, "ghdl", [&](const std::vector<classe_ecrite>& g) {
      std::vector<std::string> args = {outil("ghdl"), "-a", "-fsynopsys", norme,
                                       "--workdir=" + dossier};
      for (auto const& c : g) args.push_back(c.chemin);
      return run_tool(args, dossier, 120);
    });
}
