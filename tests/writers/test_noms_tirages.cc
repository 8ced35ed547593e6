// The reserved words of the names' tables confirmed by the compilers, and
// charts of plain names, which pass every tool, and charts whose names are
// drawn from the reserved words of every language, the writers' own names
// and plain names, in both modes and with every target.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "Stringcase.h"
#include "automate_test.h"
#include "noms_cibles.h"
#include "noms_environnements.h"
#include "noms_test.h"

namespace {

// The lines of the file that the tool's report marks as wrong.
std::set<int> lignes_refusees(const run_result& r, const std::string& fichier) {
  std::set<int> l;
  for (auto const& x : lignes(r.err + r.out))
    if (x.rfind(fichier + ":", 0) == 0 && x.find("warning") == std::string::npos &&
        x.find("note:") == std::string::npos)
      l.insert(std::atoi(x.c_str() + fichier.size() + 1));
  return l;
}

// One line per word, the word standing where the writers put a name: the
// tool must find every line wrong.
void confirme(const std::string& nom, const std::vector<std::string>& mots,
              const std::string& modele, const std::string& fichier,
              std::vector<std::string> commande) {
  std::string d = scratch_dir("writers_names_words_" + nom), texte;
  for (size_t k = 0; k < mots.size(); ++k)
    texte += remplit(modele, {{"@W", mots[k]}, {"@K", std::to_string(k)}}) + "\n";
  write_file(d + "/" + fichier, texte);
  commande.push_back(fichier);
  std::set<int> l = lignes_refusees(run_tool(commande, d, 300), fichier);
  for (size_t k = 0; k < mots.size(); ++k)
    EXPECT_TRUE(l.count(static_cast<int>(k) + 1)) << nom << " accepts " << mots[k];
}

std::vector<std::string> mots(const std::set<std::string>& s) { return {s.begin(), s.end()}; }

TEST(NomsCibles, ReservedWordsAreRefusedByTheCompilers) {
  for (auto const& o : {"gcc", "g++", "avr-g++", "ghdl", "mcs", "clang-14"})
    ASSERT_NE(outil(o), "") << o;
  const std::string variable = "void f@K(void) { int @W = 0; (void)@W; }";
  confirme("c", mots(langage_c.reserves), variable, "k.c",
           {outil("gcc"), "-std=c17", "-fsyntax-only"});
  confirme("cpp", mots(langage_cpp.reserves), variable, "k.cc",
           {outil("g++"), "-std=c++20", "-fsyntax-only"});
  confirme("avr", {"AVR"}, variable, "k.cc",
           {outil("avr-g++"), "-x", "c++", "-mmcu=atmega328p", "-fsyntax-only"});
  confirme("host", {"linux", "unix"}, variable, "k.cc", {outil("g++"), "-fsyntax-only"});
  // GNU C++'s keywords in the dialects of the IDE and of g++.
  confirme("gnu_avr", mots(mots_gnu_cpp()), variable, "k.cc",
           {outil("avr-g++"), "-std=gnu++11", "-mmcu=atmega328p", "-fsyntax-only"});
  confirme("gnu", mots(mots_gnu_cpp()), variable, "k.cc", {outil("g++"), "-fsyntax-only"});
  // Of C23's keywords, gcc 12 and clang 14 know only typeof, in their GNU
  // dialect: the others stand in the table alone.
  confirme("c23", {"typeof"}, variable, "k.c", {outil("gcc"), "-std=gnu2x", "-fsyntax-only"});
  confirme("c23_clang", {"typeof"}, variable, "k.c",
           {outil("clang-14"), "-std=gnu2x", "-fsyntax-only"});
  // VHDL in lower and in upper case alike.
  std::vector<std::string> vhdl;
  for (auto const& w : langage_vhdl.reserves)
    for (std::string m : {w, upcase(w)}) vhdl.push_back(m);
  confirme("vhdl", vhdl, "entity e@K is port(@W : in bit); end;", "k.vhd",
           {outil("ghdl"), "-s", "--std=93", "-fmax-errors=1000"});
  // PSL's assume_guarantee, fairness and strong are reserved words of
  // VHDL-2008 that ghdl 2.0 still reads as identifiers.
  std::vector<std::string> vhdl_2008;
  for (auto const& w : mots_vhdl_2008())
    if (w != "assume_guarantee" && w != "fairness" && w != "strong")
      for (std::string m : {w, upcase(w)}) vhdl_2008.push_back(m);
  confirme("vhdl_2008", vhdl_2008, "entity e@K is port(@W : in bit); end;", "k.vhd",
           {outil("ghdl"), "-s", "--std=08", "-fmax-errors=1000"});
  // mcs does not go on after a class that does not parse: a file each.
  std::string d = scratch_dir("writers_names_words_csharp");
  std::vector<std::string> commande = {outil("mcs"), "-target:library", "-warn:0", "-out:k.dll"};
  for (auto const& w : langage_csharp.reserves) {
    std::string f = "k" + std::to_string(commande.size()) + ".cs";
    write_file(d + "/" + f, "public class " + f.substr(0, f.size() - 3) + " { private bool " + w +
                                "; public bool P { get { return " + w + "; } } }\n");
    commande.push_back(f);
  }
  run_result r = run_tool(commande, d, 120);
  std::set<std::string> refuses;
  for (auto const& x : lignes(r.err + r.out))
    if (x.find("error") != std::string::npos) refuses.insert(x.substr(0, x.find('(')));
  size_t k = 4;
  for (auto const& w : langage_csharp.reserves)
    EXPECT_TRUE(refuses.count(commande[k++])) << "mcs accepts " << w;
}

// What a .gt file can hold as an input or output name.
bool nom_gt(const std::string& n) {
  for (char c : n)
    if (c < ' ' || c > '~' || std::string("\"-/@^|").find(c) != std::string::npos) return false;
  return true;
}

// And as a module name: a word that is not all digits.
bool module_gt(const std::string& n) {
  bool lettre = false;
  for (char c : n) {
    if (!isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    lettre = lettre || !isdigit(static_cast<unsigned char>(c));
  }
  return lettre;
}

// The names the writers add, "@M" standing for the module, "@E" for the
// first input and "@S" for the first output.
const char* const noms_des_ecrivains[] = {"reset",
                                          "clk",
                                          "@M_reset",
                                          "@M_clk",
                                          "@M_a",
                                          "@M_node",
                                          "array_@M_node",
                                          "def_node",
                                          "automaton",
                                          "reset_automaton",
                                          "setup",
                                          "loop",
                                          "main",
                                          "my_setup",
                                          "my_after",
                                          "useless",
                                          "my_pre",
                                          "value",
                                          "React",
                                          "Next",
                                          "Reset_Outputs",
                                          "P_@E",
                                          "GS_@S",
                                          "@S_true",
                                          "@Enext",
                                          "X1",
                                          "X1next",
                                          "X2next",
                                          "x2",
                                          "node_1",
                                          "node_7",
                                          "@M_H",
                                          "@M_thread",
                                          "sensitive",
                                          "SC_CURRENT_USER_MODULE",
                                          "bit",
                                          "std_logic",
                                          "@M"};

// Plain names, most of which every target holds.
const char* const noms_simples[] = {
    "a",     "b",     "go",  "stop",  "motor",     "Valve2", "temp_ok", "x_1",  "A",       "B",
    "start", "level", "fan", "lamp2", "door_open", "Int",    "Open",    "pump", "_hidden", "a_",
    "a__b",  "a b",   "a.b", "a#b",   "$x",        "a:b",    "a[0]",    "12",   "a$",      "a\\b"};

struct tirage {
  std::mt19937 rng;
  std::vector<std::string> reserves, modules;

  explicit tirage(unsigned graine) : rng(graine) {
    std::set<std::string> r;
    for (const langage_cible* l : {&langage_c, &langage_cpp, &langage_vhdl, &langage_lustre,
                                   &langage_esterel, &langage_csharp, &langage_brimot}) {
      r.insert(l->reserves.begin(), l->reserves.end());
      r.insert(l->predefinis.begin(), l->predefinis.end());
    }
    for (auto* t : {&mots_c23, &mots_gnu_cpp, &mots_vhdl_2008}) r.insert(t().begin(), t().end());
    // A few names of each environment's table, and their neighbours in
    // other case.
    for (auto* t : {&noms_arduino, &macros_c, &macros_cpp, &noms_systemc, &noms_ieee}) {
      std::vector<std::string> v(t().begin(), t().end());
      for (int k = 0; k < 12; ++k) {
        const std::string& n = v[au_hasard(v.size())];
        r.insert(n);
        if (k < 3) r.insert(upcase(n) == n ? downcase(n) : upcase(n));
      }
    }
    for (auto const& n : r)
      if (nom_gt(n)) reserves.push_back(n);
    for (auto const& n : reserves)
      if (module_gt(n)) modules.push_back(n);
    for (auto const& n : noms_simples)
      if (module_gt(n)) modules.push_back(n);
    for (std::string n : {"_Static", "12a", "m_reset", "ctl_H"}) modules.push_back(n);
  }

  size_t au_hasard(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

  // A reserved word or a name of the writers three times in ten each, a
  // plain name four times.
  std::string nom(const charte& c) {
    size_t tirage = au_hasard(10);
    if (tirage < 3) return reserves[au_hasard(reserves.size())];
    if (tirage < 6)
      return remplit(noms_des_ecrivains[au_hasard(std::size(noms_des_ecrivains))],
                     {{"@M", c.module},
                      {"@E", c.entrees.empty() ? "a" : c.entrees[0]},
                      {"@S", c.sorties.empty() ? "o" : c.sorties[0]}});
    return noms_simples[au_hasard(std::size(noms_simples))];
  }

  charte charte_au_hasard() {
    charte c;
    const char* const simples[] = {"m", "ctl", "Pump", "door2", "Mixer_A"};
    c.module =
        au_hasard(2) ? simples[au_hasard(std::size(simples))] : modules[au_hasard(modules.size())];
    for (size_t k = 0, n = 1 + au_hasard(2); k < n; ++k) c.entrees.push_back(nom(c));
    // A module and an input that the prefix joins into a name of an
    // environment.
    if (au_hasard(5) == 0) {
      static const std::pair<const char*, const char*> jointures[] = {
          {"LED", "BUILTIN"}, {"SEEK", "SET"},  {"static", "assert"}, {"_", "LINE__"},
          {"EXIT", "FAILURE"}, {"thread", "local"}, {"digital", "pin_to_port_PGM"},
          {"static", "cast"}, {"SEEK", "DATA"}, {"INT", "WIDTH"}};
      auto [m, e] = jointures[au_hasard(std::size(jointures))];
      c.module = m;
      c.entrees.push_back(e);
    }
    c.sorties.push_back(nom(c));
    if (au_hasard(3) == 0) c.evenement = nom(c);
    return c;
  }
};

// The options of a target, by the name that its refusals give it.
const std::map<std::string, std::vector<std::string>> options_des_cibles = {
    {"C", {"-c"}},
    {"Arduino", {"-ino"}},
    {"VHDL", {"-vhdl", "-altera"}},
    {"BLIF", {"-blif"}},
    {"state-change", {"-intern"}},
    {"Lustre", {"-lustre"}},
    {"Esterel", {"-esterel"}},
    {"Vestrane", {"-vune"}},
    {"BRIMOT", {"-brimot"}},
    {"sc", {"-sc"}}};

// The target that a refusal names, "" for any other error.
std::vector<std::string> options_refusees(const std::string& err) {
  const std::string debut = "ERROR: the ", fin = " target cannot hold the name";
  size_t p = err.find(debut), q = err.find(fin);
  if (p == std::string::npos || q == std::string::npos) return {};
  auto c = options_des_cibles.find(err.substr(p + debut.size(), q - p - debut.size()));
  return c == options_des_cibles.end() ? std::vector<std::string>() : c->second;
}

// Plain names, which every target writes and every tool accepts.
const charte temoins[] = {{"ctl", {"start", "stop_btn"}, {"motor", "lamp"}, "beep"},
                          {"Pump2", {"level_low", "LevelHigh"}, {"pump"}, ""},
                          {"door", {"open_cmd", "x_1", "a2b"}, {"door_Motor"}, "Horn"},
                          {"Mixer_A", {"Speed2"}, {"valve_in", "ValveOut"}, ""}};

// Charts of plain names, then charts of drawn names, every target at once;
// each refusal names its target, which the next run leaves out, until the
// run writes its files or another error stops it. Every run either stops
// with exit 1 and leaves no target file, or ends with 0 and every file it
// wrote is accepted by the target's tool; so do the files of the writers
// that no option reaches. The charts of plain names pass at once.
TEST(NomsCibles, ChartsOfPlainAndDrawnNames) {
  for (auto const& o : {"gcc", "avr-g++", "ghdl", "yosys", "mcs", "g++"})
    ASSERT_NE(outil(o), "") << o;
  std::string d = scratch_dir("writers_names_drawn");
  std::vector<charte> chartes(std::begin(temoins), std::end(temoins));
  tirage t(28);
  for (int k = 0; k < 12; ++k) chartes.push_back(t.charte_au_hasard());
  fichiers_a_juger lots;
  classes_a_juger classes;
  std::map<std::string, int> acceptes, refuses;
  for (size_t k = 0; k < chartes.size(); ++k) {
    const charte& c = chartes[k];
    bool temoin = k < std::size(temoins);
    std::string texte = texte_charte(c);
    SCOPED_TRACE(texte);
    for (bool eq : {false, true}) {
      std::vector<std::string> options = {"-c",      "-ino",     "-blif",
                                          "-lustre", "-esterel", "-vune",
                                          "-brimot", "-doc",     k % 2 ? "-altera" : "-vhdl"};
      if (!eq) options.insert(options.end(), {"-sc", "-intern"});
      std::string base = "g" + std::to_string(k) + (eq ? "_eq" : "_fba");
      bool ecrit = false;
      for (int essai = 0; !ecrit; ++essai) {
        std::vector<std::string> args = options;
        if (eq) args.push_back("-equational");
        run_result r = lance_cible(d, base + "_" + std::to_string(essai), texte, args, lots);
        ecrit = r.exit_code == 0;
        if (temoin) {
          EXPECT_TRUE(ecrit) << r.err;
        }
        if (ecrit) {
          for (auto const& o : options) ++acceptes[o];
          break;
        }
        std::vector<std::string> refusees = options_refusees(r.err);
        size_t avant = options.size();
        for (auto const& o : refusees) {
          auto fin = std::remove(options.begin(), options.end(), o);
          if (fin != options.end()) ++refuses[o];
          options.erase(fin, options.end());
        }
        if (refusees.empty()) break;
        ASSERT_LT(options.size(), avant) << r.err;
      }
      if (!ecrit) continue;
      int n;
      if (eq) {
        compilation_eq e = compile_equationnel(texte);
        n = ecrit_classes(d, base, nullptr, e.automate.get(), c.module, classes);
      } else {
        compilation_test f = compile_texte(texte);
        n = ecrit_classes(d, base, f.automate.get(), nullptr, c.module, classes);
      }
      if (temoin) {
        EXPECT_EQ(n, 0);
      }
      refuses["C#"] += n;
    }
  }
  juge_fichiers(d, lots);
  juge_classes(d, classes);
  // Enough runs of each kind for the test to mean something.
  for (auto const& o : {"-c", "-ino", "-vhdl", "-altera", "-blif", "-lustre", "-esterel", "-vune",
                        "-brimot", "-sc", "-intern"}) {
    EXPECT_GE(acceptes[o], 4) << o;
    EXPECT_GE(refuses[o], o == std::string("-sc") ? 0 : 2) << o;
  }
  EXPECT_GE(refuses["C#"], 15);
  EXPECT_GE(classes.csharp.size(), 10u);
  EXPECT_GE(classes.systemc.size(), 5u);
  EXPECT_GE(classes.vhdl_grafcet.size(), 5u);
}

}  // namespace
