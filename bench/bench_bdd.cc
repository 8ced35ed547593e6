// Runs each workload on the tarvek engine and on BuDDy with the same
// variable order, prints the CPU time of each (the best of --repeat runs)
// and their ratio, and checks that both computed the same functions.
//   bench_bdd [--smoke] [--repeat N] [--only TEXT] [--side ours|buddy]
//   bench_bdd --process [--repeat N] [--only TEXT]
// --smoke runs every workload once at a tiny size (the test suite does);
// --side runs one engine alone, without the check, for a profiler.
// --process runs each workload in fresh processes, one engine each, the
// two alternating, and prints what a program pays: the whole process's
// CPU time and its peak memory (best of N), with the workload's own time.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engines.h"
#include "g_platform.h"
#include "workloads.h"

namespace {

struct workload {
  std::string name;
  int nbr_vars;
  // Each runs the workload on a fresh engine, compares the results when
  // asked (then both engines are alive), and gives the measured time.
  std::function<double(ours&, stopwatch&, std::vector<bdd>&)> on_ours;
  std::function<double(buddy&, stopwatch&, std::vector<buddy_fn>&)> on_buddy;
};

template <typename W>
workload make(std::string name, int nbr_vars, W w) {
  return {name, nbr_vars,
          [w](ours& e, stopwatch& sw, std::vector<bdd>& out) {
            out = w(e, sw);
            return sw.seconds();
          },
          [w](buddy& e, stopwatch& sw, std::vector<buddy_fn>& out) {
            out = w(e, sw);
            return sw.seconds();
          }};
}

// The same function on both sides: on every assignment for few variables;
// otherwise on random assignments, on assignments that make each side's
// result true (and ours false), and by the number of solutions.
std::string compare(ours& o, std::vector<bdd> const& fo, buddy& b, std::vector<buddy_fn> const& fb) {
  if (fo.size() != fb.size()) return "result counts differ";
  int n = o.nbr_vars();
  std::mt19937 rng(12345);
  for (size_t r = 0; r < fo.size(); ++r) {
    std::vector<std::vector<char>> points;
    if (n <= 14) {
      for (uint32_t a = 0; a < (1u << n); ++a) {
        std::vector<char> v(n);
        for (int i = 0; i < n; ++i) v[i] = (a >> i) & 1u;
        points.push_back(v);
      }
    } else {
      for (int k = 0; k < 200; ++k) {
        std::vector<char> v(n);
        for (auto& x : v) x = static_cast<char>(rng() & 1u);
        points.push_back(v);
      }
      for (int k = 0; k < 50; ++k) {
        if (!o.is_false(fo[r])) points.push_back(o.random_sat(fo[r], rng));
        if (!o.is_false(o.not_(fo[r]))) points.push_back(o.random_sat(o.not_(fo[r]), rng));
        if (!b.is_false(fb[r])) points.push_back(b.random_sat(fb[r], rng));
      }
    }
    for (auto const& v : points)
      if (o.eval(fo[r], v) != b.eval(fb[r], v)) return "result " + std::to_string(r) + " differs";
    if (n <= 120) {
      double so = o.satcount(fo[r]), sb = b.satcount(fb[r]);
      if (std::fabs(so - sb) > 1e-9 * std::max(1.0, std::fabs(sb)))
        return "result " + std::to_string(r) + ": " + std::to_string(so) + " solutions against " +
               std::to_string(sb);
    }
  }
  return "";
}

// The workloads of a run, or only the one named (a child process builds
// only the workload it runs, whose inputs its figures then count alone).
std::vector<workload> workloads(bool smoke, std::string const& named = "") {
  std::vector<workload> w;
  auto add = [&](std::string name, int nbr_vars, auto build) {
    if (named.empty() || name == named) w.push_back(make(name, nbr_vars, build()));
  };
  std::vector<int> queens_sizes = smoke ? std::vector<int>{4, 5} : std::vector<int>{4, 5, 6, 7, 8, 9, 10};
  for (int n : queens_sizes)
    add("queens " + std::to_string(n), n * n, [n] { return [n](auto& e, stopwatch& sw) { return queens(e, sw, n); }; });
  for (int n : smoke ? std::vector<int>{10} : std::vector<int>{1000, 4000})
    add("parity " + std::to_string(n), n, [] { return [](auto& e, stopwatch& sw) { return parity(e, sw); }; });
  for (int n : smoke ? std::vector<int>{10} : std::vector<int>{1000, 4000})
    add("two parities " + std::to_string(n), n,
        [] { return [](auto& e, stopwatch& sw) { return two_parities(e, sw); }; });
  for (int n : smoke ? std::vector<int>{12} : std::vector<int>{12, 20, 30, 40}) {
    add("3-cnf " + std::to_string(n), n, [n] {
      auto cs = random_3cnf(n, static_cast<int>(std::lround(4.26 * n)), 1000u + n);
      return [cs](auto& e, stopwatch& sw) { return cnf(e, sw, cs); };
    });
  }
  for (int n : smoke ? std::vector<int>{12} : std::vector<int>{20, 30, 40}) {
    auto clauses = [n] { return random_3cnf(n, 2 * n, 2000u + n); };
    add("quantify " + std::to_string(n), n, [clauses] {
      return [cs = clauses()](auto& e, stopwatch& sw) { return quantify(e, sw, cs); };
    });
    add("compose " + std::to_string(n), n, [clauses] {
      return [cs = clauses()](auto& e, stopwatch& sw) { return compose(e, sw, cs); };
    });
    add("rename " + std::to_string(n), 2 * n, [clauses] {
      return [cs = clauses()](auto& e, stopwatch& sw) { return rename(e, sw, cs); };
    });
  }
  for (int n : smoke ? std::vector<int>{12} : std::vector<int>{24, 28, 32, 36, 40}) {
    add("random " + std::to_string(n), n, [n] {
      return [cs = random_3cnf(n, 3 * n, 3000u + n), ts = random_3cnf(n, 2 * n, 4000u + n)](auto& e, stopwatch& sw) {
        return random_mix(e, sw, cs, ts);
      };
    });
  }
  struct ring {
    int n, k;
  };
  for (ring r : smoke ? std::vector<ring>{{6, 3}} : std::vector<ring>{{200, 4}, {1000, 4}, {200, 8}})
    add("grafcet ring " + std::to_string(r.n) + "x" + std::to_string(r.k), r.k + 2 * r.n,
        [r] { return [r](auto& e, stopwatch& sw) { return grafcet_ring(e, sw, r.n, r.k); }; });
  return w;
}

// One run of a workload on one engine, in this process as a program would
// run it: the memory set up as tarvek sets it up, the first run timed. It
// prints the workload's own seconds.
int run_child(workload const& w, std::string const& side) {
  g_keep_freed_memory();
  stopwatch sw;
  double seconds;
  if (side == "buddy") {
    buddy b(w.nbr_vars);
    std::vector<buddy_fn> fb;
    seconds = w.on_buddy(b, sw, fb);
  } else {
    ours o(w.nbr_vars);
    std::vector<bdd> fo;
    seconds = w.on_ours(o, sw, fo);
  }
  std::printf("%.6f\n", seconds);
  return 0;
}

struct process_cost {
  double whole = 0;     // user and system seconds of the process
  double workload = 0;  // the workload's own, as it measured them
  long peak_kb = 0;     // its peak resident memory
};

// The workload named, run on one engine by a fresh copy of this program.
process_cost run_process(std::string const& name, std::string const& side) {
  int out[2];
  if (pipe(out) != 0) std::exit(2);
  pid_t pid = fork();
  if (pid < 0) std::exit(2);
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl("/proc/self/exe", "bench_bdd", "--child", side.c_str(), name.c_str(), static_cast<char*>(nullptr));
    _exit(2);
  }
  close(out[1]);
  std::string text;
  char buf[256];
  for (ssize_t k; (k = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(k));
  close(out[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_bdd: the run of %s on %s failed\n", name.c_str(), side.c_str());
    std::exit(1);
  }
  process_cost c;
  c.whole = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
            1e-6 * static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
  c.workload = std::atof(text.c_str());
  c.peak_kb = ru.ru_maxrss;
  return c;
}

void run_processes(std::vector<workload> const& ws, std::string const& only, int repeat) {
  std::printf("%-20s %10s %10s %8s %10s %10s %8s %10s %10s\n", "workload", "ours (s)", "BuDDy (s)", "ratio",
              "ours (MB)", "BuDDy (MB)", "ratio", "ours run", "BuDDy run");
  for (auto const& w : ws) {
    if (!only.empty() && w.name.find(only) == std::string::npos) continue;
    process_cost o{1e300, 1e300, LONG_MAX}, b{1e300, 1e300, LONG_MAX};
    for (int r = 0; r < repeat; ++r) {
      for (std::string side : {"ours", "buddy"}) {
        process_cost c = run_process(w.name, side);
        process_cost& best = side == "ours" ? o : b;
        best.whole = std::min(best.whole, c.whole);
        best.workload = std::min(best.workload, c.workload);
        best.peak_kb = std::min(best.peak_kb, c.peak_kb);
      }
    }
    std::printf("%-20s %10.3f %10.3f %8.2f %10.1f %10.1f %8.2f %10.3f %10.3f\n", w.name.c_str(), o.whole, b.whole,
                o.whole / std::max(b.whole, 1e-6), o.peak_kb / 1024.0, b.peak_kb / 1024.0,
                static_cast<double>(o.peak_kb) / static_cast<double>(std::max(b.peak_kb, 1L)), o.workload,
                b.workload);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--child") {
    std::vector<workload> one = workloads(false, argv[3]);
    return one.empty() ? 2 : run_child(one.front(), argv[2]);
  }
  // Memory freed by one run stays in the process for the next: fresh pages
  // from the system cost far more than the work itself on some machines
  // (virtual ones above all), and would then decide the ratio. The first
  // run pays them; the best of several runs does not.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  bool smoke = false;
  bool processes = false;
  int repeat = 3;
  std::string only;
  std::string side;  // one engine alone, for profiling: no check then
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--smoke") {
      smoke = true;
      repeat = 1;
    } else if (a == "--process") {
      processes = true;
    } else if (a == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--side" && i + 1 < argc) {
      side = argv[++i];
    } else {
      std::cerr << "usage: bench_bdd [--smoke] [--repeat N] [--only TEXT] [--side ours|buddy]" << std::endl
                << "       bench_bdd --process [--repeat N] [--only TEXT]" << std::endl;
      return 2;
    }
  }
  if (processes) {
    run_processes(workloads(false), only, repeat);
    return 0;
  }
  int failures = 0;
  std::printf("%-20s %10s %10s %8s %12s %12s  %s\n", "workload", "ours (s)", "BuDDy (s)", "ratio", "our nodes",
              "BuDDy nodes", "check");
  for (auto const& w : workloads(smoke)) {
    if (!only.empty() && w.name.find(only) == std::string::npos) continue;
    double best_ours = 1e300, best_buddy = 1e300;
    long nodes = 0, buddy_nodes = 0;
    std::string check;
    // Each run starts both engines afresh, alternately, so that neither
    // finds the nodes of an earlier run and both see the same load.
    for (int r = 0; r < repeat; ++r) {
      if (side == "buddy") {
        buddy b(w.nbr_vars);
        std::vector<buddy_fn> fb;
        stopwatch swb;
        best_buddy = std::min(best_buddy, w.on_buddy(b, swb, fb));
        buddy_nodes = b.created();
        continue;
      }
      ours o(w.nbr_vars);
      std::vector<bdd> fo;
      stopwatch sw;
      best_ours = std::min(best_ours, w.on_ours(o, sw, fo));
      nodes = o.created();
      if (side == "ours") continue;
      buddy b(w.nbr_vars);
      std::vector<buddy_fn> fb;
      stopwatch swb;
      best_buddy = std::min(best_buddy, w.on_buddy(b, swb, fb));
      buddy_nodes = b.created();
      if (r + 1 == repeat) check = compare(o, fo, b, fb);
    }
    if (!side.empty()) {
      std::printf("%-20s %10.4f %10.4f %8s %12ld %12ld  %s\n", w.name.c_str(), side == "ours" ? best_ours : 0.0,
                  side == "buddy" ? best_buddy : 0.0, "-", nodes, buddy_nodes, "not checked");
      std::fflush(stdout);
      continue;
    }
    if (!check.empty()) ++failures;
    std::printf("%-20s %10.4f %10.4f %8.2f %12ld %12ld  %s\n", w.name.c_str(), best_ours, best_buddy,
                best_ours / std::max(best_buddy, 1e-6), nodes, buddy_nodes,
                check.empty() ? "same functions" : check.c_str());
    std::fflush(stdout);
  }
  return failures ? 1 : 0;
}
