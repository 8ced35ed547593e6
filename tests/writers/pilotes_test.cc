// The programs that run generated code on input lines and print its
// trace: the C of several automata linked into one program, and their
// sketches compiled as C++ with a user side that stands for the board.
#include "pilotes_test.h"

#include <algorithm>

namespace {

// One putchar a line.
std::string affiche(const std::vector<std::string>& valeurs) {
  std::string r;
  for (auto const& v : valeurs) r += "    putchar(" + v + ");\n";
  return r;
}

std::string etats(const automate_genere& a) {
  std::vector<std::string> r;
  for (auto const& x : a.etats) r.push_back(a.module + "_" + x + " ? '1' : '0'");
  return affiche(r);
}

std::string indice(const std::string& tableau, size_t k) {
  return tableau + "[" + std::to_string(k) + "]";
}

// A program that runs generated automata: its arguments are pairs
// (module, file of input lines); for each it prints "= module", then the
// trace. @APPELS calls the trace function of the module named.
const char* const programme = R"(#include <stdio.h>
#include <string.h>
@CORPS
int main(int argc, char** argv) {
  for (int k = 1; k + 1 < argc; k += 2) {
    FILE* in = fopen(argv[k + 1], "r");
    if (!in) return 2;
    printf("= %s\n", argv[k]);
@APPELS    fclose(in);
  }
  return 0;
}
)";

// The C of one automaton run on its lines. The state is read through the
// globals, as a user may; the array of outputs is left out when there are
// none, as it would be unused.
const char* const trace_c = R"(static void trace_@M(FILE* in) {
  char l[512] = {0};
@TABLEAU  @M_reset_automaton(@ARGS);
  while (fgets(l, sizeof l, in)) {
    if (l[0] == 'r') {
      @M_reset_automaton(@ARGS);
      puts("r");
      continue;
    }
    @M_automaton(@ARGS);
@SORTIES    putchar(' ');
@ETATS    putchar('\n');
  }
}
)";

// The user's side of one sketch, in a namespace of its own with the sketch:
// the hooks count their calls, each input reads its character of the line,
// an event output notes its call, a level output its value (2 until loop()
// calls either of its functions). A hook called other than once per
// setup() or loop() prints "hooks".
const char* const trace_ino = R"(int tv_setup, tv_avant, tv_apres;
const char* tv_l = "";
int tv_s[@NS];
void my_setup(void) { ++tv_setup; }
void my_before(void) { ++tv_avant; }
void my_after(void) { ++tv_apres; }
@FONCTIONS
void tv_trace(FILE* in) {
  char l[512];
  tv_setup = 0;
  setup();
  while (fgets(l, sizeof l, in)) {
    if (l[0] == 'r') {
      tv_setup = 0;
      setup();
      puts("r");
      continue;
    }
    tv_l = l;
    tv_avant = tv_apres = 0;
@INITIALES    loop();
    if (tv_setup != 1 || tv_avant != 1 || tv_apres != 1) puts("hooks");
@SORTIES    putchar(' ');
@ETATS    putchar('\n');
  }
}
)";

bool evenement(const automate_genere& a, const std::string& sortie) {
  return std::find(a.evenements.begin(), a.evenements.end(), sortie) != a.evenements.end();
}

std::string cote_utilisateur(const automate_genere& a) {
  std::string fonctions, initiales;
  std::vector<std::string> sorties;
  for (size_t j = 0; j < a.entrees.size(); ++j)
    fonctions += "int " + a.entrees[j] + "(void) { return " + indice("tv_l", j) + " == '1'; }\n";
  for (size_t k = 0; k < a.sorties.size(); ++k) {
    std::string s = a.sorties[k], e = indice("tv_s", k);
    if (evenement(a, s)) {
      fonctions += "void " + s + "(void) { " + e + " = 1; }\n";
      initiales += "    " + e + " = 0;\n";
    } else {
      fonctions += "void " + s + "_true(void) { " + e + " = 1; }\n";
      fonctions += "void " + s + "_false(void) { " + e + " = 0; }\n";
      initiales += "    " + e + " = 2;\n";
    }
    sorties.push_back("'0' + " + e);
  }
  return remplit(trace_ino, {{"@NS", std::to_string(a.sorties.size() + 1)},
                             {"@FONCTIONS", fonctions},
                             {"@INITIALES", initiales},
                             {"@SORTIES", affiche(sorties)},
                             {"@ETATS", etats(a)}});
}

}  // namespace

std::string pilote_c(const std::vector<automate_genere>& automates) {
  std::string corps, appels;
  for (auto const& a : automates) corps += "#include \"" + a.module + ".h\"\n";
  for (auto const& a : automates) {
    // The inputs read from the line, the outputs into the array.
    std::vector<std::string> args, sorties;
    for (size_t j = 0; j < a.entrees.size(); ++j) args.push_back(indice("l", j) + " == '1'");
    for (size_t k = 0; k < a.sorties.size(); ++k) {
      args.push_back("&" + indice("s", k));
      sorties.push_back(indice("s", k) + " ? '1' : '0'");
    }
    for (auto const& x : a.etats) corps += "extern int " + a.module + "_" + x + ";\n";
    std::string liste;
    for (size_t k = 0; k < args.size(); ++k) liste += (k ? ", " : "") + args[k];
    corps += remplit(
        trace_c,
        {{"@M", a.module},
         {"@TABLEAU",
          a.sorties.empty() ? "" : "  int s[" + std::to_string(a.sorties.size()) + "] = {0};\n"},
         {"@ARGS", liste},
         {"@SORTIES", affiche(sorties)},
         {"@ETATS", etats(a)}});
    appels += "    if (!strcmp(argv[k], \"" + a.module + "\")) trace_" + a.module + "(in);\n";
  }
  return remplit(programme, {{"@CORPS", corps}, {"@APPELS", appels}});
}

// Every sketch included whole in its namespace, then its user side.
std::string pilote_ino(const std::vector<automate_genere>& automates) {
  std::string corps, appels;
  for (auto const& a : automates) {
    corps += "namespace ino_" + a.module + " {\n#include \"" + a.module + ".ino\"\n" +
             cote_utilisateur(a) + "}\n";
    appels +=
        "    if (!strcmp(argv[k], \"" + a.module + "\")) ino_" + a.module + "::tv_trace(in);\n";
  }
  return remplit(programme, {{"@CORPS", corps}, {"@APPELS", appels}});
}

