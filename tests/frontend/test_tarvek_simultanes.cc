// Runs that write the same files at the same time, as a parallel build
// does with `-c` and `-c -equational`: whatever their timing, the files
// that they leave are those of one run, every one of them, and a run that
// stops does not take back the files of a run that ended after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_tool.h"
#include "tarvek_cas.h"

namespace {

const std::vector<std::string> options_cibles = {"-esterel", "-lustre", "-blif", "-vune",
                                                 "-c",       "-ino",    "-vhdl", "-doc"};
// Every file of the run, in which each of the two modes writes another
// text for the chart below.
const std::vector<std::string> extensions = {".strl", ".lus", ".blif", ".vune", ".c",
                                             ".h",    ".ino", ".vhd",  ".doc",  ".log"};
const std::vector<std::string> modes = {"default", "equational"};

// The text of a file of the run without the lines of its CPU time.
std::string sans_temps(const std::string& texte) {
  std::istringstream in(texte);
  std::string r;
  for (std::string l; std::getline(in, l);)
    if (l.rfind("CPU computing time: ", 0) != 0 && l.rfind("Temps CPU de compilation: ", 0) != 0)
      r += l + "\n";
  return r;
}

std::string entre_apostrophes(const std::string& s) { return "'" + s + "'"; }

// The variables of a run with the library that slows or stops its renames
// (its own, then `autres`), each between apostrophes. A sanitized tarvek
// wants its runtime first among the libraries, and its leak check cannot
// run under strace, which traces it already.
std::vector<std::string> variables_cale(const std::vector<std::string>& autres) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> r = {std::string("LD_PRELOAD=") + TARVEK_CALE,
                                std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                                    "verify_asan_link_order=0:detect_leaks=0"};
  r.insert(r.end(), autres.begin(), autres.end());
  for (auto& v : r) v = entre_apostrophes(v);
  return r;
}

// The command that runs tarvek with the library, as the shell reads it.
std::string avec_cale(const std::vector<std::string>& autres) {
  std::string r = "env";
  for (auto const& v : variables_cale(autres)) r += " " + v;
  return r;
}

// The command line of one run on g.gt in the mode, as the shell reads it,
// its standard error into the file `err`.
std::string ligne_tarvek(const std::string& mode, const std::string& err = "/dev/null") {
  std::string r = entre_apostrophes(tarvek_path()) + " g.gt";
  for (auto const& o : options_cibles) r += " " + o;
  return r + (mode == "equational" ? " -equational" : "") + " >/dev/null 2>" + entre_apostrophes(err);
}

// The runs keep their locks where every run of the user does, in /tmp:
// each lock is named by its folder, and the folders are the tests' own.
class TarvekSimultanes : public ::testing::Test {
 protected:
  // The files that a run of each mode writes alone. ctest runs each test
  // of the suite in a process of its own, and two of them at once: the
  // folder is the process's, or one process reads the files that the other
  // is removing.
  static void SetUpTestSuite() {
    texte = read_file(std::string(TARVEK_EXAMPLES) + "/traffic_light.gt");
    for (auto const& m : modes) {
      std::string d = scratch_dir("tarvek_simultanes_" + m + "_" + std::to_string(getpid()));
      a_retirer.push_back(d);
      write_file(d + "/g.gt", texte);
      std::vector<std::string> args = {"g.gt"};
      args.insert(args.end(), options_cibles.begin(), options_cibles.end());
      if (m == "equational") args.push_back("-equational");
      ASSERT_EQ(tarvek(d, args).exit_code, 0);
      for (auto const& e : extensions) jeux[m][e] = sans_temps(read_file(d + "/g" + e));
    }
    for (auto const& e : extensions) ASSERT_NE(jeux["default"][e], jeux["equational"][e]) << e;
  }

  static void TearDownTestSuite() {
    for (auto const& d : a_retirer) std::filesystem::remove_all(d);
  }

  // The folder d with g.gt and the files of a complete run in the mode.
  static void prepare(const std::string& d, const std::string& mode) {
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    write_file(d + "/g.gt", texte);
    for (auto const& e : extensions) write_file(d + "/g" + e, jeux[mode][e]);
  }

  // The mode of the run whose files the folder holds, all of them and
  // nothing else; otherwise what each file holds.
  static std::string auteur(const std::string& d) {
    std::set<std::string> attendues = {"g.gt"};
    for (auto const& e : extensions) attendues.insert("g" + e);
    std::set<std::string> vues = entrees(d);
    std::string r;
    for (auto const& m : modes) {
      bool tout = vues == attendues;
      for (auto const& e : extensions)
        tout = tout && sans_temps(read_file(d + "/g" + e)) == jeux[m][e];
      if (tout) return m;
    }
    for (auto const& n : vues)
      if (!attendues.count(n)) r += n + ": left behind; ";
    for (auto const& e : extensions) {
      std::string t = sans_temps(read_file(d + "/g" + e));
      r += "g" + e + ": ";
      r += t == jeux["default"][e] ? "default" : t == jeux["equational"][e] ? "equational" : "other";
      r += "; ";
    }
    return r;
  }

  // The shell text that starts a default run in d which stops once its C
  // source is in place, holding the lock of d, runs `pendant` meanwhile
  // ($a being the stopped run), lets the run go on and writes its exit
  // code as the last line. The run's standard error goes to d.err; it
  // runs with the variables `autres` besides those of the library.
  static std::string arretee_pendant(const std::string& d, const std::string& pendant,
                                     std::vector<std::string> autres = {}) {
    autres.push_back("CALE_RENAME_ARRET=g.c");
    return avec_cale(autres) + " " + ligne_tarvek("default", d + ".err") +
           " & a=$!; i=0; until [ \"$(cut -d' ' -f3 /proc/$a/stat 2>/dev/null)\" = T ] || "
           "[ $i -ge 6000 ]; do sleep 0.01; i=$((i+1)); done; " +
           pendant + "; kill -CONT $a; wait $a; echo \"$?\"";
  }

  static std::string texte;
  static std::map<std::string, std::map<std::string, std::string>> jeux;
  static std::vector<std::string> a_retirer;
};

std::string TarvekSimultanes::texte;
std::map<std::string, std::map<std::string, std::string>> TarvekSimultanes::jeux;
std::vector<std::string> TarvekSimultanes::a_retirer;

// Whether strace runs here: a container may forbid tracing.
bool strace_marche(std::string& raison) {
  if (access("/usr/bin/strace", X_OK) != 0) {
    raison = "/usr/bin/strace is missing";
    return false;
  }
  run_result r = run_tool({"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "/bin/true"}, "", 60);
  if (r.exit_code != 0) raison = "strace cannot trace here: " + r.err;
  return r.exit_code == 0;
}

// A default run slowed at each rename starts putting its files in place;
// once its first file has taken its place, an equational run starts. The
// second run waits for the first: the folder then holds the second run's
// files, every one, whatever the first did. The folder held a default
// run's files before, which a stopped run puts back.
TEST_F(TarvekSimultanes, ASecondRunWaitsForTheSlowedRunsFilesToTakeTheirPlaces) {
  std::string d = scratch_dir("tarvek_simultanes/lente");
  std::string marque = d + ".marque";
  std::string cale = avec_cale({"CALE_RENAME_MARQUE=" + marque}), par_strace;
  for (auto const& v : variables_cale({"CALE_RENAME_MARQUE=" + marque})) par_strace += " -E " + v;
  std::string strace_non;
  bool strace = strace_marche(strace_non);
  struct cas {
    const char* quoi;
    std::string lente;  // what runs the slowed run
    int code_lente;     // its exit code as the shell gives it
    bool strace;
  } const table[] = {
      {"each rename slowed by 150 ms", cale + " CALE_RENAME_PAUSE=150", 0, false},
      {"each rename slowed by 300 ms under strace",
       "strace -f -qq -o /dev/null -e inject=rename:delay_enter=300000" + par_strace, 0, true},
      {"the slowed run stopped by SIGTERM once its C source is in place",
       cale + " CALE_RENAME_PAUSE=150 CALE_RENAME_SIGNAL=g.c", 128 + SIGTERM, false},
  };
  for (auto const& c : table) {
    SCOPED_TRACE(c.quoi);
    if (c.strace && !strace) {
      std::cout << "[  SKIPPED ] " << c.quoi << ": " << strace_non << std::endl;
      continue;
    }
    prepare(d, "default");
    std::filesystem::remove(marque);
    std::string script = c.lente + " " + ligne_tarvek("default") + " & a=$!; i=0; " +
                         "while [ ! -e " + entre_apostrophes(marque) + " ] && [ $i -lt 6000 ]; do " +
                         "sleep 0.005; i=$((i+1)); done; " + ligne_tarvek("equational") +
                         "; b=$?; wait $a; echo \"$? $b\"";
    run_result r = run_tool({"/bin/bash", "-c", script}, d, 120);
    EXPECT_EQ(r.out, std::to_string(c.code_lente) + " 0\n") << r.err;
    EXPECT_EQ(auteur(d), "equational");
  }
  std::filesystem::remove(marque);
}

// Pairs of runs started together, one in each mode, each pair in a folder
// of its own and two pairs at once: each folder holds one run's files,
// all of them. TARVEK_PAIRES sets the number of pairs (400 for a long run
// by hand).
TEST_F(TarvekSimultanes, SimultaneousPairsLeaveTheFilesOfOneRun) {
  int paires = 16;
  if (const char* n = std::getenv("TARVEK_PAIRES")) paires = std::atoi(n);
  std::string racine = scratch_dir("tarvek_simultanes/paires");
  std::string script = "cd " + entre_apostrophes(racine) + "; for i in $(seq 1 " + std::to_string(paires) +
                       "); do ( cd $i; " + ligne_tarvek("default") + " & a=$!; " +
                       ligne_tarvek("equational") + "; b=$?; wait $a; echo \"$? $b\" > codes ) & " +
                       "[ $((i % 2)) -eq 0 ] && wait; done; wait";
  for (int i = 1; i <= paires; ++i) prepare(racine + "/" + std::to_string(i), "default");
  run_result r = run_tool({"/bin/bash", "-c", script}, racine, 60 + paires);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  int melanges = 0;
  for (int i = 1; i <= paires; ++i) {
    std::string d = racine + "/" + std::to_string(i);
    SCOPED_TRACE("pair " + std::to_string(i));
    EXPECT_EQ(read_file(d + "/codes"), "0 0\n");
    std::filesystem::remove(d + "/codes");
    std::string a = auteur(d);
    if (a != "default" && a != "equational") {
      ++melanges;
      ADD_FAILURE() << a;
    }
  }
  std::cout << paires << " pairs, " << melanges << " with files of both runs or lost" << std::endl;
}

// A caller may serialise its builds with its own lock on the folder or on
// a file of the run, as `flock . make` does: the run holds no lock of the
// caller's, and ends.
TEST_F(TarvekSimultanes, ACallersOwnLockDoesNotHoldTheRun) {
  std::string d = scratch_dir("tarvek_simultanes/flock");
  for (std::string tenu : {".", "g.gt", "g.c"}) {
    SCOPED_TRACE("flock " + tenu);
    prepare(d, "default");
    std::string script = "/usr/bin/timeout 60 /usr/bin/flock " + tenu + " " + ligne_tarvek("equational") +
                         "; echo $?";
    run_result r = run_tool({"/bin/bash", "-c", script}, d, 120);
    EXPECT_EQ(r.out, "0\n");
    EXPECT_EQ(auteur(d), "equational");
  }
}

// A run stopped (SIGSTOP) while it puts its files in place holds the lock
// of the folder: a second run there says once that it waits, naming the
// folder, and waits; once the first goes on and ends, the second puts its
// own files in place. So whatever runtime folder of a session each run
// has, or none: a cron job and a desktop session of one user exclude
// each other. The second run is left at most 30 s to say so.
TEST_F(TarvekSimultanes, ARunThatMustWaitSaysSo) {
  std::string d = scratch_dir("tarvek_simultanes/attente");
  std::string err = d + ".attente", s1 = d + ".session1", s2 = d + ".session2";
  for (auto const& s : {s1, s2}) {
    std::filesystem::remove_all(s);
    std::filesystem::create_directory(s);
    ASSERT_EQ(chmod(s.c_str(), 0700), 0);
  }
  struct cas {
    const char* quoi;
    std::string premiere, seconde;  // XDG_RUNTIME_DIR of each run, empty for none
  } const table[] = {
      {"neither run in a session", "", ""},
      {"the first run without a session, the second in a session folder of its own", "", s2},
      {"the first run in a session, the second without", s1, ""},
      {"each run in a session folder of its own", s1, s2},
  };
  for (auto const& c : table) {
    SCOPED_TRACE(c.quoi);
    prepare(d, "default");
    std::filesystem::remove(err);
    auto session = [](const std::string& s) {
      return s.empty() ? std::vector<std::string>{} : std::vector<std::string>{"XDG_RUNTIME_DIR=" + s};
    };
    std::string seconde = "/usr/bin/timeout 120 env";
    for (auto const& v : session(c.seconde)) seconde += " " + entre_apostrophes(v);
    seconde += " " + ligne_tarvek("equational", err) + " & b=$!; " + "j=0; until grep -q Waiting " +
               entre_apostrophes(err) + " || [ $j -ge 3000 ]; do sleep 0.01; j=$((j+1)); done";
    std::string script =
        "unset XDG_RUNTIME_DIR; " + arretee_pendant(d, seconde, session(c.premiere)) + "; wait $b; echo \"$?\"";
    run_result r = run_tool({"/bin/bash", "-c", script}, d, 300);
    EXPECT_EQ(r.out, "0\n0\n") << r.err;
    std::string attente = "\nWaiting for another run of tarvek to put its files in place in " +
                          std::filesystem::canonical(d).string() + " ...\n";
    std::string e = read_file(err);
    EXPECT_NE(e.find(attente), std::string::npos) << e;
    EXPECT_EQ(e.find("Waiting"), e.rfind("Waiting")) << e;
    EXPECT_EQ(auteur(d), "equational");
  }
  for (auto const& f : {err, d + ".err", s1, s2}) std::filesystem::remove_all(f);
}

// Where the lock of a folder lives while a run holds it: a file named by
// the folder's device and inode in /tmp/tarvek-<uid>, whatever the
// session's runtime folder, never through a link that another may have
// made there nor in a folder that others may write or that another user
// owns. Where /tmp cannot hold it, the session's runtime folder does, for
// the runs of that session only, which the warning says; where neither
// can, the warning says that the run does not wait, and the run goes on.
// The lock file goes with the lock. The cases that make /tmp unusable run
// with a /tmp of their own, in a mount namespace, where the run is root.
TEST_F(TarvekSimultanes, TheLocksLiveInAFolderOfTheUsersOwn) {
  std::string d = scratch_dir("tarvek_simultanes/verrous");
  std::string x = d + ".session", y = d + ".ailleurs";
  std::string sans_montage;
  const std::vector<std::string> tmp_a_soi = apres_montage_de_tmp(sans_montage);
  const std::string tmp_reel = "/tmp/tarvek-" + std::to_string(geteuid()), tmp = "/tmp/tarvek-0";
  // A folder of another user, mounted on the run's folder in /tmp: a
  // user namespace maps none but the caller, so it is one made here and
  // given away by root, or else the root folder, whose mounts go with it.
  std::string z = d + ".autre";
  std::filesystem::remove_all(z);
  std::filesystem::create_directory(z);
  if (geteuid() != 0)
    z = "/";
  else
    ASSERT_EQ(chown(z.c_str(), 65534, 65534), 0);
  struct cas {
    const char* quoi;
    bool tmp_a_soi;        // under a /tmp of its own, where the run is root
    std::string prepare;   // shell text: $X the session's folder, $Y another, $Z another user's,
                           // $T the run's in /tmp
    std::string verrou;    // the folder that holds the lock, or none
    std::string raison;    // of the warning, or none
  } const table[] = {
      {"/tmp, whatever the session", false, "T=" + tmp_reel, tmp_reel, ""},
      {"no session, a link in /tmp", true, "unset XDG_RUNTIME_DIR; mkdir $Y && ln -s $Y $T", "",
       "it is a symbolic link"},
      {"no session, a folder that others may write in /tmp", true, "unset XDG_RUNTIME_DIR; mkdir -m 777 $T",
       "", "other users may write in it"},
      {"no session, a folder of another user in /tmp", true,
       "unset XDG_RUNTIME_DIR; mkdir $T && mount --rbind $Z $T", "", "it belongs to another user"},
      {"no session, a file in /tmp", true, "unset XDG_RUNTIME_DIR; touch $T", "", std::strerror(ENOTDIR)},
      {"no session, /tmp read-only", true, "unset XDG_RUNTIME_DIR; mount -o remount,ro /tmp", "",
       std::strerror(EROFS)},
      {"a link in /tmp, the session's folder serves", true, "mkdir $Y && ln -s $Y $T", x + "/tarvek",
       "it is a symbolic link"},
      {"/tmp read-only, a link in the session's folder", true,
       "mkdir $Y && ln -s $Y $X/tarvek && mount -o remount,ro /tmp", "", std::strerror(EROFS)},
  };
  for (auto const& c : table) {
    SCOPED_TRACE(c.quoi);
    if (c.tmp_a_soi && tmp_a_soi.empty()) {
      std::cout << "[  SKIPPED ] " << c.quoi << ": " << sans_montage << std::endl;
      continue;
    }
    prepare(d, "default");
    struct stat st;
    ASSERT_EQ(stat(d.c_str(), &st), 0);
    std::string nom = std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino);
    std::filesystem::remove_all(x);
    std::filesystem::remove_all(y);
    std::filesystem::create_directory(x);
    ASSERT_EQ(chmod(x.c_str(), 0700), 0);
    // The folders that hold a lock file of d, while the run is stopped and
    // once it has ended.
    std::string lieux = "for f in $X/tarvek $Y $T; do [ -e $f/" + nom + " ] && echo $f; done; echo -";
    std::string script = "X=" + entre_apostrophes(x) + "; Y=" + entre_apostrophes(y) + "; Z=" + entre_apostrophes(z) + "; T=" + tmp +
                         "; export XDG_RUNTIME_DIR=$X; " + c.prepare + "; " + arretee_pendant(d, lieux) +
                         "; " + lieux;
    std::vector<std::string> args = c.tmp_a_soi ? tmp_a_soi : std::vector<std::string>{};
    args.insert(args.end(), {"/bin/bash", "-c", script});
    run_result r = run_tool(args, d, 120);
    EXPECT_EQ(r.out, (c.verrou.empty() ? "" : c.verrou + "\n") + "-\n0\n-\n") << r.err;
    std::string attente = c.verrou.empty()
                              ? "this run does not wait for other runs that put files in place in its folders"
                              : "this run waits only for the runs that keep theirs in " + c.verrou;
    std::string avertissement = c.raison.empty() ? ""
                                                 : "Warning: tarvek cannot keep its locks in " + tmp + ": " +
                                                       attente + " !\n    reason: " + c.raison + continue_;
    EXPECT_EQ(read_file(d + ".err"), par_situations + avertissement);
    EXPECT_EQ(auteur(d), "default");
  }
  std::filesystem::remove_all(x);
  std::filesystem::remove_all(y);
  std::filesystem::remove_all(d + ".autre");
  std::filesystem::remove(d + ".err");
}

// What stands at the lock file's name is the user's own doing, in a
// folder that is the user's alone; a FIFO there once held the run for
// ever, in silence, as the open waited for a writer.
TEST_F(TarvekSimultanes, ALockFileThatIsNoFileDoesNotHoldTheRun) {
  std::string sans_montage;
  const std::vector<std::string> tmp_a_soi = apres_montage_de_tmp(sans_montage);
  if (tmp_a_soi.empty()) GTEST_SKIP() << sans_montage;
  std::string d = scratch_dir("tarvek_simultanes/fifo");
  prepare(d, "equational");
  struct stat st;
  ASSERT_EQ(stat(d.c_str(), &st), 0);
  std::string verrou = "/tmp/tarvek-0/" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino);
  std::vector<std::string> args = tmp_a_soi;
  args.insert(args.end(), {"/bin/bash", "-c",
                           "unset XDG_RUNTIME_DIR; mkdir -m 700 /tmp/tarvek-0 && mkfifo " + verrou + " && " +
                               ligne_tarvek("default", d + ".err") + "; echo $?"});
  run_result r = run_tool(args, d, 60);
  EXPECT_EQ(r.out, "0\n") << r.err;
  EXPECT_EQ(read_file(d + ".err"), par_situations + "Warning: tarvek cannot keep its locks in " + verrou +
                                       ": this run does not wait for other runs that put files in place in "
                                       "its folders !\n    reason: it is not a regular file" + continue_);
  EXPECT_EQ(auteur(d), "default");
  std::filesystem::remove(d + ".err");
}

}  // namespace
