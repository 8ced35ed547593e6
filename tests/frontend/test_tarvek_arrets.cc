// The ends of a run that its road does not reach: a lack of memory, and
// signals that stop it while it writes large targets. Each ends with its
// message or its signal, leaves no temporary file, and the files of an
// earlier run or complete new ones.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "run_tool.h"
#include "tarvek_cas.h"

namespace {

// Under limits on its address space spread from the least that lets the
// program start to the least under which it compiles the ring, a run
// either completes or ends with exit 1 and the one message that says it ran
// out of memory, its targets and its log those of the earlier run, and no
// temporary file; never with an abort.
TEST(TarvekArrets, ARunOutOfMemoryEndsWithItsMessage) {
#ifdef TARVEK_SOUS_ASAN
  GTEST_SKIP() << "a sanitized run reserves more address space than any limit would leave";
#endif
  std::string d = scratch_dir("tarvek_memory");
  const std::vector<std::string> options = {"-equational", "-c", "-esterel", "-vhdl", "-blif"};
  const std::vector<std::string> fichiers = {"g.c", "g.h", "g.strl", "g.vhd", "g.blif", "g.log"};
  write_file(d + "/g.gt", anneau(30));
  ASSERT_EQ(tarvek(d, commande({}, options)).exit_code, 0);
  std::map<std::string, std::string> ancien;
  for (auto const& f : fichiers) ancien[f] = read_file(d + "/" + f);
  write_file(d + "/g.gt", anneau(150));
  std::set<std::string> attendues = entrees(d);

  auto sous = [&](uint64_t limite, const std::vector<std::string>& args) {
    for (auto const& [f, t] : ancien) write_file(d + "/" + f, t);
    std::vector<std::string> a = {TARVEK_LIMITE_MEMOIRE, std::to_string(limite), tarvek_path()};
    a.insert(a.end(), args.begin(), args.end());
    return run_tool(a, d, 120);
  };
  // The least limit, to a megabyte, under which the command ends with 0,
  // above `bas`.
  auto seuil = [&](const std::vector<std::string>& args, uint64_t bas) {
    uint64_t haut = uint64_t(4) << 30;
    EXPECT_EQ(sous(haut, args).exit_code, 0);
    while (haut - bas > (1 << 20)) {
      uint64_t milieu = bas + (haut - bas) / 2;
      (sous(milieu, args).exit_code == 0 ? haut : bas) = milieu;
    }
    return haut;
  };
  uint64_t depart = seuil({"-v"}, 1 << 20);
  uint64_t complet = seuil(commande({}, options), depart);
  ASSERT_GT(complet, depart + (uint64_t(8) << 20)) << "the ring needs too little memory";

  const std::string message = "ERROR: the run ran out of memory !!!" + casse;
  int manques = 0;
  for (int i = 1; i <= 10; ++i) {
    uint64_t limite = depart + (complet - depart) * i / 11;
    SCOPED_TRACE("address space of " + std::to_string(limite >> 20) + " MB");
    run_result r = sous(limite, commande({}, options));
    EXPECT_EQ(entrees(d), attendues);
    if (r.exit_code == 0) continue;
    ++manques;
    EXPECT_EQ(r.exit_code, 1) << r.err;
    size_t p = r.err.find(message);
    EXPECT_TRUE(p != std::string::npos && p + message.size() == r.err.size()) << r.err;
    EXPECT_EQ(r.err.find("ERROR", p + 1), std::string::npos) << r.err;
    for (auto const& f : fichiers) EXPECT_EQ(read_file(d + "/" + f), ancien[f]) << f;
  }
  EXPECT_GE(manques, 5);
}

// Under a stack limit of 256 KB, which the BDD engine's recursion, a few
// hundred bytes per variable level, exceeds on a ring of a few hundred
// steps, the runs of deep rings complete in every mode; a recursion 16 MB
// deep comes back too, and one deeper than the stack of the
// run (a sixteenth of the address space that limite_memoire leaves) ends
// with exit 1 and its message, never a fault.
TEST(TarvekArrets, TheStackOfARunDoesNotDependOnTheCallers) {
#ifdef TARVEK_SOUS_ASAN
  GTEST_SKIP() << "a sanitized run computes on the caller's stack";
#endif
  std::string d = scratch_dir("tarvek_stack");
  auto sous_256k = [](std::vector<std::string> args) {
    args.insert(args.begin(), {"/bin/bash", "-c", "ulimit -s 256; exec \"$0\" \"$@\""});
    return args;
  };
  struct cas {
    int etapes;
    std::vector<std::string> options;
  } const table[] = {{2000, {}}, {2000, {"-equational", "-c"}}, {300, {"-c"}}};
  for (auto const& c : table) {
    SCOPED_TRACE("ring of " + std::to_string(c.etapes) + " steps," +
                 (c.options.empty() ? std::string(" search alone") : " " + c.options[0]));
    write_file(d + "/g.gt", anneau(c.etapes, true));
    run_result r = run_tool(commande(sous_256k({tarvek_path()}), c.options), d, 600);
    EXPECT_EQ(r.exit_code, 0) << r.err;
  }

  run_result r = run_tool(sous_256k({TARVEK_PILE_PROFONDE, "16384"}), d, 120);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  r = run_tool({TARVEK_LIMITE_MEMOIRE, std::to_string(1 << 30), TARVEK_PILE_PROFONDE, "1000000"}, d,
               120);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "ERROR: the run ran out of stack !!!" + casse);

  // A SIGSEGV that another process sends is no overflow, wherever its
  // sender's fields point.
  r = run_tool({"/bin/bash", "-c", "ulimit -s 256; ulimit -c 0; exec \"$0\" \"$@\"",
                TARVEK_PILE_PROFONDE, "-sent-segv"},
               d, 120);
  EXPECT_EQ(r.exit_code, -1) << r.err;
  EXPECT_EQ(r.err.find("stack"), std::string::npos) << r.err;
}

// 50 runs stopped by `timeout`, which sends SIGTERM to the run and again to
// its group at once, at times spread over a run writing large targets, and
// runs sent two signals back to back while a target is open: none leaves a
// temporary file, and each leaves the earlier files or complete new ones.
TEST(TarvekArrets, SignalsDuringALargeWriteLeaveNoTemporaryFile) {
  std::string d = scratch_dir("tarvek_timeout");
  const std::vector<std::string> options = {"-equational", "-esterel", "-c"};
  auto chronometre = [&] {
    auto debut = std::chrono::steady_clock::now();
    std::vector<std::string> args = {tarvek_path()};
    EXPECT_EQ(run_tool(commande(args, options), d, 600).exit_code, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  };
  // The ring that a run writes in about half a second, up to 100 steps: a
  // build slowed by checks of its own gets a smaller one, so that the 50
  // runs stay short.
  int etapes = 25;
  write_file(d + "/g.gt", anneau(etapes));
  double duree = chronometre();
  while (duree < 0.3 && etapes < 100) {
    etapes *= 2;
    write_file(d + "/g.gt", anneau(etapes));
    duree = chronometre();
  }
  for (int i = 0; i < 2; ++i) duree = std::min(duree, chronometre());
  std::map<std::string, std::string> complets;
  for (auto const& f : {"g.strl", "g.c", "g.h"}) complets[f] = read_file(d + "/" + f);
  const std::set<std::string> seuls = {"g.gt", "g.log"};
  const std::set<std::string> tous = {"g.gt", "g.log", "g.strl", "g.c", "g.h"};
  int arretes = 0;
  // Each run starts from the input and the log alone, so that a file left
  // behind is counted once.
  auto seuls_restent = [&] {
    for (auto const& e : entrees(d))
      if (!seuls.count(e)) std::filesystem::remove(d + "/" + e);
  };
  for (int i = 0; i < 50; ++i) {
    seuls_restent();
    char temps[32];
    std::snprintf(temps, sizeof temps, "%.3f", duree * (0.1 + 0.8 * i / 50));
    SCOPED_TRACE(std::string("stopped after ") + temps + " s");
    run_result r = run_tool(commande({"/usr/bin/timeout", "-s", "TERM", temps, tarvek_path()}, options), d, 120);
    arretes += r.exit_code == 124;
    // A signal after the last rename finds the new files in place.
    std::set<std::string> e = entrees(d);
    if (r.exit_code == 0 || e != seuls) {
      EXPECT_EQ(e, tous) << r.exit_code;
      for (auto const& [f, t] : complets) EXPECT_EQ(read_file(d + "/" + f), t) << f;
    }
  }
  EXPECT_GE(arretes, 25);

  const std::vector<std::string> deux_signaux = tenu_par_l_entete("kill -TERM $p; kill -TERM $p");
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("two signals, run " + std::to_string(i));
    seuls_restent();
    ASSERT_EQ(mkfifo((d + "/g.h").c_str(), 0644), 0);
    std::vector<std::string> args = deux_signaux;
    args.push_back(tarvek_path());
    run_result r = run_tool(commande(args, {"-equational", "-c"}), d, 60);
    EXPECT_EQ(r.exit_code, 128 + SIGTERM) << r.err;
    EXPECT_EQ(entrees(d), (std::set<std::string>{"g.gt", "g.log", "g.h"}));
  }
}

}  // namespace
