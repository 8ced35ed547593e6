// The tarvek binary on charts large in one direction, where a cost that
// grew with the square (or worse) of the input once took minutes: a long
// condition, a line of guarded steps written in C, many transitions out of
// one step. The bounds hold on a loaded machine and under the sanitizers:
// the runs are timed in CPU seconds, absolute bounds are ten times what a
// quiet machine takes and a fraction of what the square took, and the C line
// is measured against the same chart run without a target.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "familles_gt.h"
#include "tarvek_cas.h"

namespace {

// Steps 1 to n, 1 initial, on rows of a thousand places.
std::vector<std::string> etapes(int n) {
  std::vector<std::string> r;
  for (int k = 1; k <= n; ++k)
    r.push_back(std::string(k == 1 ? "IS: " : "NS: ") + std::to_string(k) + " " + std::to_string((k - 1) % 1000) +
                " " + std::to_string(4 * ((k - 1) / 1000)));
  return r;
}

// Transition k at its own place, between the rows of steps.
std::string transition(int k, const std::string& de, const std::string& vers, const std::string& condition) {
  return std::to_string(k) + " " + std::to_string((k - 1) % 1000) + " " + std::to_string(4 * ((k - 1) / 1000) + 2) +
         " FR: (" + de + ") TO: (" + vers + ") : \"" + condition + "\"";
}

// Steps 1 and 2, there on a condition of `termes` terms that reads a, back
// on not a.
std::string longue_condition(int termes) {
  std::string c = "a";
  c.reserve(7u * static_cast<size_t>(termes));
  for (int k = 1; k < termes; ++k) c += k % 2 ? " and a" : " or a";
  return gt(etapes(2), {transition(1, "0", "1", c), transition(2, "1", "0", "not a")});
}

// A ring of n steps, each transition guarded on the one input.
std::string ligne_gardee(int n) {
  std::vector<std::string> t;
  for (int k = 1; k <= n; ++k) t.push_back(transition(k, std::to_string(k - 1), std::to_string(k % n), "a :"));
  return gt(etapes(n), t);
}

// Steps 1 and 2, there on any of n inputs, back guarded on the first.
std::string ou_large(int n) {
  std::string c = "e1", entrees = "\"e1\" : bool";
  for (int k = 2; k <= n; ++k) {
    c += " or e" + std::to_string(k);
    entrees += " \"e" + std::to_string(k) + "\" : bool";
  }
  return gt(etapes(2), {transition(1, "0", "1", c), transition(2, "1", "0", "e1 :")}, entrees);
}

// n transitions from step 1 to step 2 on a, and one back.
std::string eventail(int n) {
  std::vector<std::string> t;
  for (int k = 1; k <= n; ++k) t.push_back(transition(k, "0", "1", "a"));
  t.push_back(transition(n + 1, "1", "0", "1"));
  return gt(etapes(2), t);
}

// The CPU seconds of the finished children: the run and what it waited for.
double secondes_des_enfants() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A sanitized run on a loaded machine may take minutes of wall time.
double secondes_de(const std::string& d, std::vector<std::string> args, run_result& r) {
  args.insert(args.begin(), tarvek_path());
  double avant = secondes_des_enfants();
  r = run_tool(args, d, 600);
  return secondes_des_enfants() - avant;
}

TEST(TarvekTaille, CostsThatGrewFasterThanTheInput) {
  std::string d = scratch_dir("tarvek_taille");
  struct cas {
    std::string nom;
    std::string texte;
    std::vector<std::string> options;
    int code;
    std::string err;
    double secondes;             // the bound, beyond the reference run's time
    bool contre_sans_cible;      // a reference run without target, counted twice
  } const table[] = {
      // A million terms: 0.7 s; cutting each token off the rest, over 60 s
      // for a tenth of them.
      {"condition", longue_condition(1000000), {"-c"}, 0, par_situations, 20, false},
      // 300 steps: 0.5 s with -c, 0.4 s without; the C file's simplified
      // next states took 18 s more when each one listed the primes of what
      // the step must not be.
      {"ligne", ligne_gardee(300), {"-c"}, 0, par_situations, 10, true},
      // The search of 1,000 steps: 1.6 s; or-ing each situation into the
      // force-to-0 function of every step took 48 s.
      {"ligne_longue",
       ligne_gardee(1000),
       {},
       0,
       par_situations + "Warning: no outputs required : only generation of .log file ...\n",
       30,
       false},
      // Listing every pair that conflicts was 50 million lines, 3.7 GB and
      // minutes; the first one is found at once.
      {"eventail",
       eventail(10000),
       {},
       1,
       "ERROR: \ninterpreted parallelism between t1 (a) and t2 (a) !\n\n   --> break compilation processing ...\n",
       20,
       false},
  };
  for (auto const& c : table) {
    write_file(d + "/" + c.nom + ".gt", c.texte);
    run_result r;
    double limite = c.secondes;
    if (c.contre_sans_cible) {
      limite += 2 * secondes_de(d, {c.nom + ".gt"}, r);
      EXPECT_EQ(r.exit_code, c.code) << c.nom;
    }
    double t = secondes_de(d, [&] {
      std::vector<std::string> a = {c.nom + ".gt"};
      a.insert(a.end(), c.options.begin(), c.options.end());
      return a;
    }(), r);
    EXPECT_FALSE(r.timed_out) << c.nom;
    EXPECT_EQ(r.exit_code, c.code) << c.nom;
    EXPECT_EQ(r.err, c.err) << c.nom;
    EXPECT_LT(t, limite) << c.nom;
  }
}

// The trace of -explain costs a few times the run it explains, and a
// little more per megabyte of log: it cost 21 s against 0.16 on the cycle
// of 32 steps, 20 s against 0.16 on the branches of 3 x 5 and 79 s against
// 0.14 on the line of 120 guarded steps, when the sums of products of the
// automaton's dump made millions of nodes and every line of the log went
// to the file alone. Now 0.5, 0.7 and 0.5 s, for logs of 36, 81 and 18 MB;
// under the sanitizers on a loaded machine, 17 s against 3.6 on the cycle.
// In the equational mode, a receptivity that ors 400 inputs took 20 s
// against 0.02 for a log of 130 KB, when the equations' covers of the
// trace compared whole disjunctions once per product; now 0.05 s.
TEST(TarvekTaille, TheTraceCostsAFewTimesTheRunItExplains) {
  std::string d = scratch_dir("tarvek_taille_trace");
  struct cas {
    std::string nom;
    std::string texte;
    std::string mode;
  } const table[] = {
      {"cycle_32", familles_gt::cycle(32), "-O1"},
      {"branches_3_5", familles_gt::branches(3, 5), "-O1"},
      {"ligne_120", ligne_gardee(120), "-O1"},
      {"ou_400", ou_large(400), "-equational"},
  };
  for (auto const& c : table) {
    write_file(d + "/" + c.nom + ".gt", c.texte);
    run_result r;
    double sans = secondes_de(d, {c.nom + ".gt", "-c", c.mode}, r);
    EXPECT_EQ(r.exit_code, 0) << c.nom;
    double avec = secondes_de(d, {c.nom + ".gt", "-c", c.mode, "-explain"}, r);
    EXPECT_EQ(r.exit_code, 0) << c.nom;
    EXPECT_FALSE(r.timed_out) << c.nom;
    double megaoctets = static_cast<double>(read_file(d + "/" + c.nom + ".log").size()) / 1e6;
    EXPECT_LT(avec, 8 * sans + 4 + megaoctets / 25) << c.nom << ": " << sans << " s without the trace";
  }
}

}  // namespace
