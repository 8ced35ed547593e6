// Whole runs of the tarvek binary that must leave the same files: with the
// BDD operation cache on and off (TARVEK_BDD_CACHE=0), which may only save
// time, with and without the trace of -explain, which writes only into
// the log, and with and without -noipcheck on a chart that the check
// accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>

#include "gt_source.h"
#include "run_tool.h"
#include "simulation.h"

namespace {

namespace fs = std::filesystem;

const char* const toutes_cibles[] = {"-sc",   "-brimot", "-lustre", "-esterel", "-blif", "-vune",
                                     "-intern", "-c",   "-ino",    "-vhdl",    "-altera", "-doc"};

// The CPU time, and the addresses that the equational dumps print, differ
// from one run to the next.
std::string sans_adresses(const std::string& ligne) {
  std::string r;
  for (size_t p = 0; p < ligne.size();) {
    size_t q = p + 2;
    if (ligne.compare(p, 2, "0x") == 0)
      while (q < ligne.size() && std::isxdigit(static_cast<unsigned char>(ligne[q])) &&
             !std::isupper(static_cast<unsigned char>(ligne[q])))
        ++q;
    if (q - p - 2 >= 6) {
      r += "0xADDRESS";
      p = q;
    } else {
      r += ligne[p++];
    }
  }
  return r;
}

std::string sans_variations(const std::string& texte) {
  std::istringstream in(texte);
  std::string ligne, r;
  while (std::getline(in, ligne)) {
    if (ligne.rfind("CPU computing time: ", 0) == 0 || ligne.rfind("Temps CPU de compilation: ", 0) == 0)
      continue;
    r += sans_adresses(ligne) + "\n";
  }
  return r;
}

struct trace_run {
  run_result r;
  std::map<std::string, std::string> fichiers;
};

trace_run lance(const std::string& dossier, const std::string& gt, const std::vector<std::string>& options,
                bool cache = true) {
  fs::remove_all(dossier);
  fs::create_directories(dossier);
  fs::copy_file(gt, dossier + "/" + fs::path(gt).filename().string());
  std::vector<std::string> argv = {"/usr/bin/env", std::string("TARVEK_BDD_CACHE=") + (cache ? "1" : "0"),
                                   tarvek_path(), fs::path(gt).filename().string()};
  argv.insert(argv.end(), options.begin(), options.end());
  trace_run t;
  t.r = run_tool(argv, dossier, 120);
  for (auto const& f : fs::directory_iterator(dossier))
    t.fichiers[f.path().filename().string()] = sans_variations(read_file(f.path().string()));
  return t;
}

// Both runs compiled, with the same messages and the same files, the
// grafcet, the log and at least one target; the log aside when it may
// differ.
void attend_memes(const trace_run& a, const trace_run& b, const std::string& cas, const std::string& sauf = "") {
  EXPECT_EQ(a.r.exit_code, 0) << cas << "\n" << a.r.err;
  EXPECT_EQ(a.r.exit_code, b.r.exit_code) << cas;
  EXPECT_EQ(a.r.out, b.r.out) << cas;
  EXPECT_EQ(a.r.err, b.r.err) << cas;
  EXPECT_GE(a.fichiers.size(), 3u) << cas;
  std::vector<std::string> noms_a, noms_b;
  for (auto const& f : a.fichiers) noms_a.push_back(f.first);
  for (auto const& f : b.fichiers) noms_b.push_back(f.first);
  EXPECT_EQ(noms_a, noms_b) << cas;
  for (auto const& f : a.fichiers) {
    auto autre = b.fichiers.find(f.first);
    if (f.first == sauf || autre == b.fichiers.end()) continue;
    EXPECT_TRUE(f.second == autre->second) << cas << ": " << f.first << " differs";
  }
}

TEST(TarvekCache, RunsWithAndWithoutTheCacheLeaveTheSameFiles) {
  std::string d = scratch_dir("tarvek_cache_runs");
  const std::vector<std::vector<std::string>> modes = {{"-explain", "-O2"},
                                                       {"-explain", "-step", "-simul"},
                                                       {"-equational", "-explain", "-O1"},
                                                       {"-equational", "-simul", "-O2"}};
  const char* const exemples[] = {"parallel_press.gt", "guarded_gate.gt"};
  for (const char* exemple : exemples) {
    for (auto const& mode : modes) {
      std::vector<std::string> options = mode;
      options.insert(options.end(), std::begin(toutes_cibles), std::end(toutes_cibles));
      std::string cas = exemple;
      for (auto const& o : options) cas += " " + o;
      std::string gt = std::string(TARVEK_EXAMPLES) + "/" + exemple;
      trace_run avec = lance(d + "/on", gt, options, true);
      trace_run sans = lance(d + "/off", gt, options, false);
      attend_memes(avec, sans, cas);
    }
  }
}

// Charts that the trace used to change: cycles through inputs, whose
// equations hold combinational loops, and conditions over many inputs.

// A cycle of n steps, each transition on an input of its own, the last
// also asking "not a0": in one reaction the steps pass on while the inputs
// hold.
std::string cycle_par_entrees(int n) {
  std::string t = "Name: cycle Input:";
  for (int i = 0; i < n; ++i) t += " \"a" + std::to_string(i) + "\" : bool";
  t += " EndInput: Output: \"o\" : bool EndOutput:\nStep:\n";
  for (int i = 0; i < n; ++i)
    t += std::string(i ? "  NS: " : "  IS: ") + std::to_string(i + 1) + " " + std::to_string(i) +
         " 0 Action: 0 \"N\" : \"1\" EndAction:\n";
  t += "EndStep:\nTransition:\n";
  for (int i = 0; i < n; ++i) {
    std::string c = "a" + std::to_string(i) + (i == n - 1 ? " and not a0" : "");
    t += "  " + std::to_string(i + 1) + " " + std::to_string(i + 1) + " 100 FR: (" + std::to_string(i) +
         ") TO: (" + std::to_string((i + 1) % n) + ") : \"" + c + "\"" + (i == n - 1 ? "\n" : ",\n");
  }
  return t + "EndTransition:\nLink: EndLinkTable: Assertion: EndAssertion:\n";
}

// Rings of two steps, each cut on its own input: on a and back on not a.
std::string anneaux_coupes(int anneaux) {
  std::string t = "Name: anneaux Input:";
  for (int i = 0; i < anneaux; ++i) t += " \"a" + std::to_string(i) + "\" : bool";
  t += " EndInput: Output: EndOutput:\nStep:\n";
  for (int i = 0; i < anneaux; ++i)
    t += "  IS: " + std::to_string(2 * i + 1) + " " + std::to_string(10 * i) + " 0 NS: " +
         std::to_string(2 * i + 2) + " " + std::to_string(10 * i) + " 4\n";
  t += "EndStep:\nTransition:\n";
  for (int i = 0; i < anneaux; ++i) {
    std::string a = "a" + std::to_string(i), x = std::to_string(10 * i);
    t += "  " + std::to_string(2 * i + 1) + " " + x + " 2 FR: (" + std::to_string(2 * i) + ") TO: (" +
         std::to_string(2 * i + 1) + ") : \"" + a + "\",\n";
    t += "  " + std::to_string(2 * i + 2) + " " + x + " 6 FR: (" + std::to_string(2 * i + 1) + ") TO: (" +
         std::to_string(2 * i) + ") : \"not " + a + "\"" + (i == anneaux - 1 ? "\n" : ",\n");
  }
  return t + "EndTransition:\nLink: EndLinkTable: Assertion: EndAssertion:\n";
}

// Two steps: on to the second when the condition over the inputs e1 to en
// holds, back to the first on ack, guarded so that the two cannot cycle.
std::string condition_large(int n, const std::string& condition) {
  std::string t = "Name: large Input:";
  for (int i = 1; i <= n; ++i) t += " \"e" + std::to_string(i) + "\" : bool";
  t += " \"ack\" : bool EndInput: Output: \"lampe\" : bool EndOutput:\nStep:\n"
       "  IS: 1 5 2\n  NS: 2 5 6 Action: 0 \"N\" : \"1\" EndAction:\nEndStep:\nTransition:\n"
       "  1 5 4 FR: (0) TO: (1) : \"" +
       condition + "\",\n  2 5 8 FR: (1) TO: (0) : \": ack\"\nEndTransition:\nLink: EndLinkTable:\n";
  return t + "Assertion: EndAssertion:\n";
}

// Any of n inputs, or at least m of n as an or of and-terms.
std::string au_moins(int m, int n) {
  std::string somme;
  std::vector<int> choix(m);
  for (int i = 0; i < m; ++i) choix[i] = i + 1;
  while (true) {
    std::string terme;
    for (int c : choix) terme += (terme.empty() ? "e" : " and e") + std::to_string(c);
    somme += (somme.empty() ? "(" : " or (") + terme + ")";
    int k = m - 1;
    while (k >= 0 && choix[k] == n - m + k + 1) --k;
    if (k < 0) break;
    ++choix[k];
    for (int j = k + 1; j < m; ++j) choix[j] = choix[j - 1] + 1;
  }
  return somme;
}

// Every target file of a run with -explain is the one written without it,
// in both modes and at every level: the trace may only add to the log.
TEST(TarvekExplain, TheTraceChangesNoTargetFile) {
  std::string d = scratch_dir("tarvek_explain_runs");
  std::vector<std::string> charts;
  for (const char* exemple : {"guarded_gate", "machine_cycle", "parallel_press", "sorting_events", "tank_filling",
                              "traffic_light"})
    charts.push_back(std::string(TARVEK_EXAMPLES) + "/" + exemple + ".gt");
  std::vector<std::pair<std::string, std::string>> faits = {
      {"cycle_6", cycle_par_entrees(6)},
      {"anneaux_3", anneaux_coupes(3)},
      {"un_de_10", condition_large(10, au_moins(1, 10))},
      {"trois_de_7", condition_large(7, au_moins(3, 7))}};
  for (auto const& [nom, texte] : faits) {
    write_file(d + "/" + nom + ".gt", texte);
    charts.push_back(d + "/" + nom + ".gt");
  }
  for (auto const& gt : charts) {
    for (const char* mode : {"", "-equational"}) {
      for (const char* niveau : {"-O0", "-O1", "-O2"}) {
        std::vector<std::string> options = {niveau};
        if (*mode) options.push_back(mode);
        options.insert(options.end(), std::begin(toutes_cibles), std::end(toutes_cibles));
        std::string cas = fs::path(gt).filename().string();
        for (auto const& o : options) cas += " " + o;
        trace_run sans = lance(d + "/plain", gt, options);
        options.push_back("-explain");
        trace_run avec = lance(d + "/explain", gt, options);
        attend_memes(avec, sans, cas, fs::path(gt).stem().string() + ".log");
      }
    }
  }
}

// Where the check finds no two transitions of one step that hold
// together, skipping it changes nothing, the log and its trace included,
// in both modes. In the chart written here, the source transition enters
// step 1 while it is active and the join leaves it in the next round: the
// default mode keeps it active, where rounds fired whole would not.
TEST(TarvekParallelisme, SkippingTheCheckThatAChartPassesChangesNothing) {
  std::string d = scratch_dir("tarvek_noipcheck_runs");
  std::vector<std::string> charts;
  for (auto const& e : fs::directory_iterator(TARVEK_EXAMPLES))
    if (e.path().extension() == ".gt") charts.push_back(e.path().string());
  write_file(d + "/entre_active.gt",
             gt({"IS: 1 0 0", "NS: 2 0 4", "IS: 3 4 0", "NS: 4 4 4"},
                {"1 4 2 FR: (2) TO: (3) : \"1\"", "2 0 6 FR: (0,3) TO: (1) : \"b\"",
                 "3 0 0 FR: TO: (0) : \": a\"", "4 0 8 FR: (1) TO: (2) : \"not a :\""},
                "\"a\" : bool \"b\" : bool"));
  charts.push_back(d + "/entre_active.gt");
  for (auto const& gt : charts) {
    for (const char* mode : {"-O2", "-equational"}) {
      std::vector<std::string> options = {mode, "-explain"};
      options.insert(options.end(), std::begin(toutes_cibles), std::end(toutes_cibles));
      std::string cas = fs::path(gt).filename().string() + " " + mode;
      trace_run avec = lance(d + "/check", gt, options);
      options.push_back("-noipcheck");
      trace_run sans = lance(d + "/nocheck", gt, options);
      attend_memes(avec, sans, cas);
    }
  }
}

// The targets that write a file of their own, -altera aside: asked with
// -vhdl it changes the VHDL file.
const char* const cibles_seules[] = {"-sc",  "-brimot", "-esterel", "-lustre", "-blif", "-vune",
                                     "-intern", "-c",   "-ino",     "-vhdl",   "-doc"};

// Every target file of a run that asks for every target is the one that the
// target writes asked alone, in both modes, at every level and with -simul
// (at -O1): the texts
// written first leave nothing that the later ones show, such as the node
// counter that sizes the node arrays of the equational C, Arduino and VHDL
// code. A target that refuses the chart alone (a name it cannot hold, a
// mode it does not have) is left out of the run of them all.
TEST(TarvekCibles, EachTargetWritesAmongAllWhatItWritesAlone) {
  std::string d = scratch_dir("tarvek_cibles_seules");
  struct graphe {
    std::string gt;
    std::vector<std::string> options;
  };
  std::vector<graphe> charts;
  for (const char* exemple : {"guarded_gate", "machine_cycle", "parallel_press", "sorting_events", "tank_filling",
                              "traffic_light"})
    charts.push_back({std::string(TARVEK_EXAMPLES) + "/" + exemple + ".gt", {}});
  // Random charts that both modes compile at every level.
  for (unsigned graine : {7505u, 7510u, 7512u, 7516u}) {
    std::string gt = d + "/aleatoire_" + std::to_string(graine) + ".gt";
    write_file(gt, grafcet_aleatoire(graine));
    charts.push_back({gt, {}});
  }
  std::string libre = d + "/libre_7508.gt";
  write_file(libre, grafcet_aleatoire_libre(7508));
  charts.push_back({libre, {}});
  // Receptivities over eleven inputs, two of them leaving one step: the
  // covers of the equational texts make thousands of nodes (155,000 at
  // -O2), which the node arrays written after them counted. The default
  // mode refuses the chart.
  charts.push_back({std::string(TARVEK_TEST_DATA) + "/frontend/data/larges.gt", {"-noipcheck"}});
  int comparees = 0;
  for (auto const& c : charts) {
    for (const char* mode : {"", "-equational"}) {
      for (const std::vector<std::string>& niveau :
           {std::vector<std::string>{"-O0"}, {"-O1", "-simul"}, {"-O2"}}) {
        std::vector<std::string> options = c.options;
        options.insert(options.end(), niveau.begin(), niveau.end());
        if (*mode) options.push_back(mode);
        std::string cas = fs::path(c.gt).filename().string();
        for (auto const& o : options) cas += " " + o;
        std::vector<std::string> toutes = options;
        std::vector<trace_run> seules;
        for (const char* cible : cibles_seules) {
          std::vector<std::string> une = options;
          une.push_back(cible);
          trace_run r = lance(d + "/seule", c.gt, une);
          if (r.r.exit_code != 0) continue;
          toutes.push_back(cible);
          seules.push_back(std::move(r));
        }
        if (seules.empty()) continue;
        trace_run ensemble = lance(d + "/toutes", c.gt, toutes);
        ASSERT_EQ(ensemble.r.exit_code, 0) << cas << "\n" << ensemble.r.err;
        for (auto const& s : seules) {
          for (auto const& f : s.fichiers) {
            std::string ext = fs::path(f.first).extension().string();
            if (ext == ".gt" || ext == ".log") continue;
            auto autre = ensemble.fichiers.find(f.first);
            ASSERT_TRUE(autre != ensemble.fichiers.end()) << cas << ": no " << f.first;
            EXPECT_TRUE(f.second == autre->second) << cas << ": " << f.first << " differs";
            ++comparees;
          }
        }
      }
    }
  }
  // Each example writes 12 files in the default mode and 10 in the
  // equational one, at each of the three levels.
  EXPECT_GE(comparees, 6 * 3 * (12 + 10));
}

}  // namespace
