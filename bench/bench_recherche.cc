// Times the search of reachable situations on generated grafcet families
// and prints one table row per size: the CPU time of the search with its
// counts of situations and reactions.
// The last columns give the time per reaction, whose growth with the size
// tells a cost that grows faster than the automaton (the reactions are the
// automaton's own size), and the node counters of the encoding's and of the
// automaton's manager.
//   bench_recherche [--repeat N]                   every size, best of N
//   bench_recherche --smoke                        the smallest sizes only
//   bench_recherche [--repeat N] FAMILY K M [-step]
//                                                  one size, for a profiler
//   bench_recherche --gt cycle|branches K M        the .gt text of one size
//   bench_recherche --gt packing 1 N               a packing line of N steps
//   bench_recherche --gt packing_shared 1 N        the same, its alternatives
//                                                  sharing a sensor
//   bench_recherche --gt stations K L              a rotary table of K stations
//                                                  of about L steps
//   bench_recherche --gt ring 1 M                  the cycle without "and not
//                                                  a0", which both modes refuse
//   bench_recherche --gt chain|chainring K M       a chain of M steps with a loop
//                                                  in its middle, written back
//                                                  last (K = 0) or before the
//                                                  loop's way out (K = 1); closed
//                                                  into a cycle for chainring
//   bench_recherche --gt chainassert K M          chainring with an assertion on
//                                                  s1 and s2, written in the
//                                                  chain's order (K = 0) or the
//                                                  reverse (K = 1)
//   bench_recherche --gt loopbranches|loopbranchesrev K M
//                                                  K branches of M steps, a loop
//                                                  at every third, written in
//                                                  order or in reverse
//   bench_recherche --gt loopchainassert K M      M loops in a row beside a loop
//                                                  under an assertion on its
//                                                  inputs, written in the
//                                                  flow's order (K = 0) or the
//                                                  reverse (K = 1)
//   ... K M --assertions N                         (one size, or --gt) with N
//                                                  assertions over pairs of inputs
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "familles_gt.h"
#include "lecture_gt.h"
#include "tarvek_recherche.h"

using namespace familles_gt;

namespace {

struct mesure {
  bilan_recherche bilan;
  double secondes = 0;
  long noeuds_encodage = 0;
  long noeuds_automate = 0;
};

// The node counters of both managers come with the time. The automaton's is
// that of the reactions folded by situation, as a run without -explain
// folds them; the log's count, of the reactions folded one at a time, is
// checked by the tests.
mesure compile(const std::string& gt, bool pas_a_pas) {
  std::fstream trace("/dev/null", std::ios::out);
  std::unique_ptr<tpen_fichier> grafcet(lit_texte_gt(gt, trace));
  tpen_BDD_fichier encodage(grafcet.get());
  if (pas_a_pas) encodage.force_garde_transitions();
  std::ostream nul(nullptr);
  mesure r;
  std::clock_t debut = std::clock();
  std::unique_ptr<FBA> a(genere_FBA_symbolique(encodage, nul, &r.bilan));
  r.secondes = double(std::clock() - debut) / CLOCKS_PER_SEC;
  r.noeuds_encodage = encodage.man()->Bdd_total_size();
  r.noeuds_automate = a->get_bdd_nodes_number();
  return r;
}

int repetitions = 1;

void ligne(const std::string& famille, int k, int m, bool pas_a_pas, const std::string& gt) {
  mesure r = compile(gt, pas_a_pas);
  for (int i = 1; i < repetitions; ++i) {
    mesure autre = compile(gt, pas_a_pas);
    if (autre.secondes < r.secondes) r.secondes = autre.secondes;
  }
  std::cout << std::left << std::setw(15) << famille << std::right << std::setw(3) << k
            << std::setw(5) << m << std::setw(7) << (pas_a_pas ? "-step" : "") << std::setw(12)
            << r.bilan.situations << std::setw(11) << r.bilan.reactions << std::setw(11)
            << std::fixed << std::setprecision(3) << r.secondes << std::setw(12)
            << std::setprecision(1) << 1e6 * r.secondes / double(r.bilan.reactions) << std::setw(12)
            << r.noeuds_encodage << std::setw(12) << r.noeuds_automate << std::endl;
}

std::string texte_famille(const std::string& famille, int k, int m) {
  if (famille == "cycle") return cycle(m);
  if (famille == "ring") return cycle(m, false);
  if (famille == "branches") return branches(k, m);
  if (famille == "packing") return ligne_conditionnement(m);
  if (famille == "packing_shared") return ligne_conditionnement_partagee(m);
  if (famille == "stations") return table_rotative(k, m);
  if (famille == "chain" || famille == "chainring") return chaine(m, k == 1, famille == "chainring");
  if (famille == "chainassert") return chaine_assertion(m, k == 1);
  if (famille == "loopbranches" || famille == "loopbranchesrev")
    return branches_boucles(k, m, famille == "loopbranchesrev");
  if (famille == "loopchainassert") return boucles_en_chaine_assertion(m, k == 1);
  std::cerr << "unknown family: " << famille << std::endl;
  std::exit(2);
}

// A trailing "--assertions N" taken off the arguments: N; 0 without it.
int lit_assertions(std::vector<std::string>& args) {
  size_t n = args.size();
  if (n < 2 || args[n - 2] != "--assertions") return 0;
  int r = std::max(0, std::atoi(args[n - 1].c_str()));
  args.resize(n - 2);
  return r;
}

}  // namespace

// Without -step the reactions of a cycle grow exponentially with m (the
// splits also fall on inputs of transitions that cannot fire yet), so the
// sizes stop lower there.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  repetitions = familles_gt::lit_repetitions(args);
  int assertions = lit_assertions(args);
  if (args.size() >= 4 && args[0] == "--gt") {
    std::cout << avec_assertions(
        texte_famille(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str())), assertions);
    return 0;
  }
  bool smoke = !args.empty() && args[0] == "--smoke";
  std::cout << "family           k    m   mode  situations  reactions    cpu (s)  us/reaction"
               "  nodes enc.  nodes aut." << std::endl;
  if (args.size() >= 3) {
    int k = std::atoi(args[1].c_str()), m = std::atoi(args[2].c_str());
    bool pas_a_pas = args.size() >= 4 && args[3] == "-step";
    ligne(args[0], k, m, pas_a_pas, avec_assertions(texte_famille(args[0], k, m), assertions));
    return 0;
  }
  std::vector<int> cycles = {4, 8, 12, 16, 20}, cycles_pas = {4, 8, 16, 32, 64, 128, 256};
  std::vector<std::pair<int, int>> formes = {{1, 8}, {2, 4}, {2, 8}, {3, 3}, {3, 5}, {4, 3}, {5, 2}, {6, 2}},
                                   formes_pas = {{1, 8}, {2, 8}, {3, 5}, {4, 4}, {5, 3}, {6, 3}};
  std::vector<int> lignes = {20, 40, 60};
  std::vector<std::pair<int, int>> tables = {{2, 6}, {3, 6}, {4, 6}};
  std::vector<int> chaines = {16, 32, 64}, chaines_assertion = {16, 24, 28};
  std::vector<std::pair<int, int>> boucles = {{2, 9}, {2, 12}, {3, 8}};
  std::vector<int> boucles_assertion = {5, 7};
  if (smoke) {
    cycles = cycles_pas = {4};
    formes = formes_pas = {{2, 2}};
    lignes = {20};
    tables = {{2, 3}};
    chaines = chaines_assertion = {8};
    boucles = {{2, 6}};
    boucles_assertion = {2};
  }
  for (int m : cycles) ligne("cycle", 1, m, false, cycle(m));
  for (int m : cycles_pas) ligne("cycle", 1, m, true, cycle(m));
  for (auto [k, m] : formes) ligne("branches", k, m, false, branches(k, m));
  for (auto [k, m] : formes_pas) ligne("branches", k, m, true, branches(k, m));
  for (int m : lignes) ligne("packing", 1, m, false, ligne_conditionnement(m));
  for (int m : lignes) ligne("packing_shared", 1, m, false, ligne_conditionnement_partagee(m));
  for (auto [k, m] : tables) ligne("stations", k, m, false, table_rotative(k, m));
  // Both orders of the same chart: the same situations, at about one cost.
  for (int m : chaines)
    for (int k : {0, 1}) {
      ligne("chain", k, m, false, chaine(m, k == 1, false));
      ligne("chainring", k, m, false, chaine(m, k == 1, true));
    }
  for (int m : chaines_assertion)
    for (int k : {0, 1}) ligne("chainassert", k, m, false, chaine_assertion(m, k == 1));
  for (auto [k, m] : boucles)
    for (bool envers : {false, true})
      ligne(envers ? "loopbranchesrev" : "loopbranches", k, m, false, branches_boucles(k, m, envers));
  for (int m : boucles_assertion)
    for (int k : {0, 1}) ligne("loopchainassert", k, m, false, boucles_en_chaine_assertion(m, k == 1));
  return 0;
}
