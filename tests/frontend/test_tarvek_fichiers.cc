// The target files of a run that stops: each is left as the earlier run
// wrote it or as a complete run writes it, never cut short, and no
// temporary file stays behind; targets reached through links and devices,
// and those that cannot be written aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "run_tool.h"
#include "tarvek_cas.h"

namespace {

// Every target but the sc netlist, the largest and the first written, in
// the order of the writers.
const std::vector<std::string> options_cibles = {"-brimot", "-esterel", "-lustre", "-blif",
                                                 "-vune",   "-intern",  "-c",      "-ino",
                                                 "-vhdl",   "-doc"};
const std::vector<std::string> extensions = {".brm", ".strl", ".lus", ".blif", ".vune", ".fba",
                                             ".c",   ".h",    ".ino", ".vhd",  ".doc"};

std::map<std::string, std::string> cibles(const std::string& d) {
  std::map<std::string, std::string> r;
  for (auto const& e : extensions) r[e] = read_file(d + "/g" + e);
  return r;
}

// The documentation without its last line, the CPU time, which differs
// from run to run; empty when that line is missing.
std::string sans_temps(const std::string& doc) {
  size_t p = doc.rfind("\nTemps CPU de compilation: ");
  size_t fin = doc.size() < 11 ? 0 : doc.size() - 11;
  if (p == std::string::npos || doc.compare(fin, 11, " secondes\n\n") != 0) return "";
  return doc.substr(0, p);
}

// What runs tarvek with the library that makes a rename or a link fail,
// given the variables that tell it what to do.
std::vector<std::string> avec_cale(const std::vector<std::string>& variables) {
  std::vector<std::string> r = {"/usr/bin/env", std::string("LD_PRELOAD=") + TARVEK_CALE};
  // A sanitized tarvek wants its runtime first among the libraries.
  const char* asan = std::getenv("ASAN_OPTIONS");
  r.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
              "verify_asan_link_order=0");
  r.insert(r.end(), variables.begin(), variables.end());
  return r;
}

// The earlier run compiled another grafcet under the same file name, so
// that its every file differs from those of the run that each case makes
// fail or stop: every target must then be the earlier one, and the log the
// earlier one or the whole log of the failed run; only a complete run puts
// its targets in place, all of them.
TEST(TarvekFichiers, AStoppedRunLeavesEveryEarlierFile) {
  std::string texte = read_file(std::string(TARVEK_EXAMPLES) + "/parallel_press.gt");
  std::string ref = scratch_dir("tarvek_stop_ref"), d = scratch_dir("tarvek_stop");
  write_file(ref + "/g.gt", texte);
  ASSERT_EQ(tarvek(ref, commande({}, options_cibles)).exit_code, 0);
  std::map<std::string, std::string> nouveau = cibles(ref);
  std::string nouveau_log = read_file(ref + "/g.log");
  std::string vidage = nouveau_log.substr(0, nouveau_log.find("\nCPU computing time: "));
  write_file(d + "/g.gt", read_file(std::string(TARVEK_EXAMPLES) + "/traffic_light.gt"));
  ASSERT_EQ(tarvek(d, commande({}, options_cibles)).exit_code, 0);
  std::map<std::string, std::string> ancien = cibles(d);
  std::string ancien_log = read_file(d + "/g.log");
  write_file(d + "/g.gt", texte);
  for (auto const& e : extensions) ASSERT_NE(ancien[e], nouveau[e]) << e;
  ASSERT_NE(ancien_log.substr(0, 40), vidage.substr(0, 40));
  std::set<std::string> attendues = entrees(d);

  // A limit on the size of the files that the C source alone exceeds, and
  // one that only the log under -explain exceeds.
  size_t limite = (nouveau[".c"].size() - 1) / 1024;
  for (auto const& e : {".brm", ".strl", ".lus", ".blif", ".vune", ".fba", ".h"})
    ASSERT_LE(nouveau[e].size(), limite * 1024) << e;
  ASSERT_LE(nouveau_log.size(), limite * 1024);
  auto ulimit = [](size_t blocs) {
    return std::vector<std::string>{
        "/bin/bash", "-c", "ulimit -f " + std::to_string(blocs) + "; exec \"$0\" \"$@\""};
  };
  // Room for the standard streams, the log and one more file: the C
  // header finds no descriptor while the source is open. Whatever the run
  // inherits beside the standard streams is closed first.
  const std::vector<std::string> cinq_descripteurs = {
      "/bin/bash", "-c",
      "for n in $(seq 3 63); do eval \"exec $n>&-\"; done; ulimit -n 5; exec \"$0\" \"$@\""};
  size_t limite_log = 2 * limite;
  for (auto const& [e, t] : nouveau) ASSERT_LE(t.size(), limite_log * 1024) << e;

  auto rien = [] {};
  auto entete_dossier = [&] {
    std::filesystem::remove(d + "/g.h");
    std::filesystem::create_directory(d + "/g.h");
  };
  auto log_plein = [&] {
    std::filesystem::remove(d + "/g.log");
    ASSERT_EQ(symlink("/dev/full", (d + "/g.log").c_str()), 0);
  };
  struct cas {
    const char* quoi;
    std::function<void()> prepare;
    std::vector<std::string> avant;  // the command that runs tarvek
    std::vector<std::string> options;  // beside the targets
    int code;
    std::string fin_err;
    const char* log;  // "earlier", "this run's" (whole as far as it went), "new"
  } const table[] = {
      {"header that is a folder", entete_dossier, {}, {}, 1,
       "file g.h cannot be written !" + raison_systeme(EISDIR),
       "this run's"},
      {"file size limit", rien, ulimit(limite), {}, 1,
       "file g.c cannot be written !" + raison_systeme(EFBIG),
       "this run's"},
      {"file size limit that the log exceeds", rien, ulimit(limite_log), {"-explain"}, 1,
       "file g.log cannot be written !" + raison_systeme(EFBIG), "earlier"},
      {"log that cannot be written", log_plein, {}, {}, 1,
       "file g.log cannot be written !" + raison_systeme(ENOSPC), ""},
      {"five file descriptors", rien, cinq_descripteurs, {}, 1,
       "file g.h cannot be written !" + raison_systeme(EMFILE), "this run's"},
      {"rename of the header that fails", rien, avec_cale({"CALE_RENAME_ECHOUE=g.h"}), {}, 1,
       "file g.h cannot be written !" + raison_systeme(EIO), "this run's"},
      {"rename of the header that fails, errno changed as the signals are let through", rien,
       avec_cale({"CALE_RENAME_ECHOUE=g.h", "CALE_MASQUE_ERRNO=1"}), {}, 1,
       "file g.h cannot be written !" + raison_systeme(EIO), "this run's"},
      {"rename of the log that fails", rien, avec_cale({"CALE_RENAME_ECHOUE=g.log"}), {}, 1,
       "file g.log cannot be written !" + raison_systeme(EIO), "earlier"},
      {"SIGTERM once the C source is in place", rien, avec_cale({"CALE_RENAME_SIGNAL=g.c"}), {},
       -1, "", "earlier"},
      {"no second links, SIGTERM once the C source is in place", rien,
       avec_cale({"CALE_LINK_ECHOUE=1", "CALE_RENAME_SIGNAL=g.c"}), {}, -1, "", "earlier"},
      {"no second links", rien, avec_cale({"CALE_LINK_ECHOUE=1"}), {}, 0, "", "new"},
      {"complete run", rien, {}, {}, 0, "", "new"},
  };
  for (auto const& c : table) {
    SCOPED_TRACE(c.quoi);
#ifdef TARVEK_SOUS_ASAN
    if (c.avant == cinq_descripteurs) {
      std::cout << "[  SKIPPED ] " << c.quoi << ": the sanitizers need more open files" << std::endl;
      continue;
    }
#endif
    std::filesystem::remove_all(d + "/g.h");
    std::filesystem::remove(d + "/g.log");
    for (auto const& [e, t] : ancien) write_file(d + "/g" + e, t);
    write_file(d + "/g.log", ancien_log);
    c.prepare();
    std::vector<std::string> args = c.avant;
    args.push_back(tarvek_path());  // $0 of the shell, when there is one
    std::vector<std::string> options = options_cibles;
    options.insert(options.end(), c.options.begin(), c.options.end());
    run_result r = run_tool(commande(args, options), d, 60);
    EXPECT_EQ(r.exit_code, c.code) << r.err;
    if (!c.fin_err.empty()) {
      EXPECT_NE(r.err.find(c.fin_err + casse), std::string::npos) << r.err;
    }
    EXPECT_EQ(entrees(d), attendues);
    // Which text each target holds, the documentation's CPU time aside.
    auto etat = [&](const std::string& e) -> std::string {
      std::string t = read_file(d + "/g" + e);
      if (t == ancien[e]) return "earlier";
      if (e == ".doc" ? !sans_temps(t).empty() && sans_temps(t) == sans_temps(nouveau[e])
                      : t == nouveau[e])
        return "new";
      return std::to_string(t.size()) + " other bytes";
    };
    for (auto const& e : extensions) {
      if (!std::filesystem::is_directory(d + "/g" + e)) {
        EXPECT_EQ(etat(e), c.code == 0 ? "new" : "earlier") << e;
      }
    }
    if (*c.log == 0) continue;
    std::string log = read_file(d + "/g.log");
    std::string etat_log = "other";
    if (log == ancien_log)
      etat_log = "earlier";
    else if (log.rfind(vidage, 0) == 0)
      etat_log = c.code == 0 && log.find("\nCPU computing time: ") != std::string::npos
                     ? "new"
                     : "this run's";
    EXPECT_EQ(etat_log, c.log);
  }
}

// Each target alone, in each mode, and the log of -explain, over a
// file-size limit or on a file system that has room for a few kilobytes:
// the run that fails names the file and gives the system's reason,
// whichever write met the limit. A large write goes past the stream's
// buffer, and the close then has nothing left to write that would fail
// again. Every file larger than the room must fail, and name that file.
TEST(TarvekFichiers, AFileThatCannotBeWrittenGivesTheReason) {
  std::string d = scratch_dir("tarvek_raison");
  const std::string texte = anneau(40);
  write_file(d + "/g.gt", texte);
  struct option_cible {
    std::string option, extension;
  };
  const std::vector<option_cible> par_situations = {
      {"-sc", ".sc"},   {"-brimot", ".brm"}, {"-esterel", ".strl"}, {"-lustre", ".lus"},
      {"-blif", ".blif"}, {"-vune", ".vune"}, {"-intern", ".fba"},  {"-c", ".c"},
      {"-ino", ".ino"}, {"-vhdl", ".vhd"},  {"-doc", ".doc"},      {"-explain", ".log"}};
  const std::vector<option_cible> equationnelles = {
      {"-esterel", ".strl"}, {"-lustre", ".lus"}, {"-blif", ".blif"}, {"-vune", ".vune"},
      {"-c", ".c"},          {"-ino", ".ino"},    {"-vhdl", ".vhd"},  {"-doc", ".doc"},
      {"-explain", ".log"}};
  std::string sans_montage;
  const size_t place_tmpfs = 12;
  std::vector<std::string> tmpfs = apres_montage(
      "mkdir plein && mount -t tmpfs -o size=" + std::to_string(place_tmpfs) +
          "k tmpfs plein && cp g.gt plein && cd plein",
      sans_montage);
  if (tmpfs.empty()) std::cout << "[  SKIPPED ] a small file system: " << sans_montage << std::endl;
  int echecs = 0;
  for (bool equ : {false, true}) {
    for (auto const& c : equ ? equationnelles : par_situations) {
      std::vector<std::string> options = {c.option};
      if (equ) options.push_back("-equational");
      SCOPED_TRACE(c.option + (equ ? " -equational" : ""));
      for (auto const& n : entrees(d))
        if (n != "g.gt") std::filesystem::remove_all(d + "/" + n);
      ASSERT_EQ(tarvek(d, commande({}, options)).exit_code, 0);
      size_t taille = std::filesystem::file_size(d + "/g" + c.extension);
      struct lieu {
        std::vector<std::string> avant;
        size_t place;  // in kilobytes
        int erreur;
      };
      std::vector<lieu> lieux;
      for (size_t k : {1, 5, 90})
        lieux.push_back({{"/bin/bash", "-c", "ulimit -f " + std::to_string(k) + "; exec \"$0\" \"$@\""},
                         k, EFBIG});
      if (!tmpfs.empty()) lieux.push_back({tmpfs, place_tmpfs, ENOSPC});
      for (auto const& l : lieux) {
        std::vector<std::string> args = l.avant;
        args.push_back(tarvek_path());
        run_result r = run_tool(commande(args, options), d, 60);
        SCOPED_TRACE(l.avant.back() + " " + r.err);
        // A file that fits may leave no room for the log.
        bool trop_grand = taille > l.place * 1024;
        if (!trop_grand && r.exit_code == 0) continue;
        ++echecs;
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find((trop_grand ? "file g" + c.extension : std::string()) +
                             " cannot be written !" + raison_systeme(l.erreur) + casse),
                  std::string::npos);
      }
    }
  }
  std::cout << echecs << " runs that could not write their file" << std::endl;
}

// A two-step grafcet, written as g.gt in `ref` with the C source and header
// that a complete run makes of it.
std::string deux_etapes(const std::string& ref) {
  std::string texte = gt({"IS: 1 0 0", "NS: 2 0 4"},
                         {"1 0 2 FR: (0) TO: (1) : \"a\"", "2 0 6 FR: (1) TO: (0) : \"not a\""});
  write_file(ref + "/g.gt", texte);
  EXPECT_EQ(tarvek(ref, {"g.gt", "-c"}).exit_code, 0);
  return texte;
}

// A target reached through a link is written into the file it names, which
// keeps its permissions; a device is written in place; a new file gets
// those that the user's mask leaves.
TEST(TarvekFichiers, TargetsThroughLinksAndDevices) {
  std::string ref = scratch_dir("tarvek_links_ref"), d = scratch_dir("tarvek_links");
  std::string texte = deux_etapes(ref);
  write_file(d + "/g.gt", texte);
  std::filesystem::create_directory(d + "/sous");
  write_file(d + "/sous/vrai.c", "an earlier text\n");
  ASSERT_EQ(chmod((d + "/sous/vrai.c").c_str(), 0640), 0);
  ASSERT_EQ(symlink("sous/vrai.c", (d + "/g.c").c_str()), 0);
  ASSERT_EQ(symlink("/dev/null", (d + "/g.vhd").c_str()), 0);
  run_result r = tarvek(d, {"g.gt", "-c", "-vhdl"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_symlink(d + "/g.c"));
  EXPECT_TRUE(std::filesystem::is_symlink(d + "/g.vhd"));
  EXPECT_EQ(read_file(d + "/sous/vrai.c"), read_file(ref + "/g.c"));
  struct stat st;
  ASSERT_EQ(stat((d + "/sous/vrai.c").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  mode_t masque = umask(0);
  umask(masque);
  ASSERT_EQ(stat((d + "/g.h").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~masque);
  EXPECT_EQ(entrees(d), (std::set<std::string>{"g.gt", "g.log", "g.c", "g.h", "g.vhd", "sous"}));
  EXPECT_EQ(entrees(d + "/sous"), std::set<std::string>{"vrai.c"});
}

// What runs tarvek as a user who may not write in the folder d once its
// mode forbids it: nothing for a user who is not root, setpriv to nobody
// for root, whom no mode stops. Empty with the reason when nobody cannot
// run the binary.
std::vector<std::string> sans_droits(const std::string& d, std::string& raison) {
  if (geteuid() != 0) return {};
  const std::string setpriv = "/usr/bin/setpriv";
  if (access(setpriv.c_str(), X_OK) != 0) {
    raison = setpriv + " is missing to run tarvek as nobody";
    return {};
  }
  std::vector<std::string> r = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
  std::vector<std::string> essai = r;
  essai.insert(essai.end(), {tarvek_path(), "-v"});
  run_result v = run_tool(essai, d, 60);
  if (v.exit_code != 0) raison = "nobody cannot run " + tarvek_path() + ": " + v.err;
  return v.exit_code == 0 ? r : std::vector<std::string>{};
}

// Runs that once left a temporary file beside their targets or refused a
// target that writing in place rewrote: each ends as it should, and its
// folder holds what it held and the targets it wrote, nothing else.
TEST(TarvekFichiers, EveryEndingLeavesNoTemporaryFile) {
  std::string ref = scratch_dir("tarvek_aside_ref"), d = scratch_dir("tarvek_aside");
  std::string texte = deux_etapes(ref);

  // Standard output on a pipe that nobody reads: the BLIF writer, and the
  // equational Lustre writer, print to it while their file is open.
  struct sigaction pipe_avant, pipe_defaut;
  std::memset(&pipe_defaut, 0, sizeof pipe_defaut);
  pipe_defaut.sa_handler = SIG_DFL;
  ASSERT_EQ(sigaction(SIGPIPE, &pipe_defaut, &pipe_avant), 0);
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  close(tube[0]);
  const std::vector<std::string> tube_ferme = {"/bin/bash", "-c",
                                               "exec \"$0\" \"$@\" >&" + std::to_string(tube[1])};
  const std::vector<std::string> abandon = tenu_par_l_entete("kill -ABRT $p");
  std::string raison;
  const std::vector<std::string> nobody = sans_droits(d, raison);
  const std::string longue(247, 'n');
  auto rien = [] {};
  auto nouveaux = [&] {
    EXPECT_EQ(read_file(d + "/g.c"), read_file(ref + "/g.c"));
    EXPECT_EQ(read_file(d + "/g.h"), read_file(ref + "/g.h"));
  };
  struct cas {
    const char* quoi;
    std::function<void()> prepare;
    std::vector<std::string> avant;  // the command that runs tarvek
    std::vector<std::string> arguments;
    int code;
    std::string fin_err;
    std::set<std::string> entrees;  // beside g.gt and g.log
    std::function<void()> verifie;
    bool sans_droits;  // run as a user who may not write the folder
  } const table[] = {
      {"BLIF, standard output closed",
       rien,
       tube_ferme,
       {"g.gt", "-blif", "-c"},
       -1,
       "",
       {},
       rien,
       false},
      {"equational Lustre, standard output closed",
       rien,
       tube_ferme,
       {"g.gt", "-equational", "-lustre"},
       -1,
       "",
       {},
       rien,
       false},
      {"SIGABRT",
       [&] { ASSERT_EQ(mkfifo((d + "/g.h").c_str(), 0644), 0); },
       abandon,
       {"g.gt", "-c"},
       128 + SIGABRT,
       "",
       {"g.h"},
       rien,
       false},
      {"folder that the user may not write, its targets writable",
       [&] {
         for (auto const& e : {"/g.c", "/g.h", "/g.log"}) {
           write_file(d + e, "earlier\n");
           ASSERT_EQ(chmod((d + e).c_str(), 0666), 0);
         }
         ASSERT_EQ(chmod(d.c_str(), 0555), 0);
       },
       {},
       {"g.gt", "-c"},
       0,
       "",
       {"g.c", "g.h"},
       nouveaux,
       true},
      {"name of 250 characters",
       [&] { write_file(d + "/" + longue + ".gt", texte); },
       {},
       {longue + ".gt", "-c", "-blif"},
       0,
       "",
       {longue + ".gt", longue + ".log", longue + ".c", longue + ".h", longue + ".blif"},
       rien,
       false},
      {"link to a file not made yet",
       [&] {
         std::filesystem::create_directory(d + "/autre");
         ASSERT_EQ(symlink("autre/vrai.c", (d + "/g.c").c_str()), 0);
       },
       {},
       {"g.gt", "-c"},
       0,
       "",
       {"g.c", "g.h", "autre"},
       [&] {
         EXPECT_TRUE(std::filesystem::is_symlink(d + "/g.c"));
         EXPECT_EQ(read_file(d + "/autre/vrai.c"), read_file(ref + "/g.c"));
         EXPECT_EQ(entrees(d + "/autre"), std::set<std::string>{"vrai.c"});
       },
       false},
      {"link into a missing folder",
       [&] { ASSERT_EQ(symlink("absent/vrai.c", (d + "/g.c").c_str()), 0); },
       {},
       {"g.gt", "-c"},
       1,
       "file g.c cannot be written !" + raison_systeme(ENOENT),
       {"g.c"},
       [&] { EXPECT_TRUE(std::filesystem::is_symlink(d + "/g.c")); },
       false},
  };
  for (auto const& c : table) {
    SCOPED_TRACE(c.quoi);
    chmod(d.c_str(), 0755);
    std::filesystem::remove_all(d);
    std::filesystem::create_directory(d);
    write_file(d + "/g.gt", texte);
    write_file(d + "/g.log", "");
    c.prepare();
    if (c.sans_droits && !raison.empty()) {
      std::cout << "[  SKIPPED ] " << c.quoi << ": " << raison << std::endl;
      continue;
    }
    std::vector<std::string> args = c.sans_droits ? nobody : c.avant;
    args.push_back(tarvek_path());  // $0 of the shell, when there is one
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    run_result r = run_tool(args, d, 60);
    chmod(d.c_str(), 0755);
    EXPECT_EQ(r.exit_code, c.code) << r.err;
    if (!c.fin_err.empty()) {
      EXPECT_NE(r.err.find(c.fin_err + casse), std::string::npos) << r.err;
    }
    std::set<std::string> attendues = c.entrees;
    attendues.insert({"g.gt", "g.log"});
    EXPECT_EQ(entrees(d), attendues);
    c.verifie();
  }
  close(tube[1]);
  sigaction(SIGPIPE, &pipe_avant, nullptr);
}

// Names of one run that lead to one file, through links or as two links of
// one file, are refused before anything is written, naming both; devices,
// written in place, and the files that the mode does not write are not. A
// bind mount gives one folder two real paths: a file not made yet there is
// still one file.
TEST(TarvekFichiers, NoFileOfTheRunIsAnotherOne) {
  std::string ref = scratch_dir("tarvek_same_ref"), d = scratch_dir("tarvek_same");
  std::string texte = deux_etapes(ref);
  auto lien = [&](const std::string& vers, const std::string& nom) {
    ASSERT_EQ(symlink(vers.c_str(), (d + "/" + nom).c_str()), 0);
  };
  const std::string refus = "file g.h cannot be written: it is the same file as g.c, another target of this run !";
  std::string sans_montage;
  const std::vector<std::string> lie_b_a = apres_montage("mount --bind sous/A sous/B", sans_montage);
  struct cas {
    const char* quoi;
    std::function<void()> prepare;
    std::vector<std::string> options;
    int code;
    std::string err;  // the whole of it for a refusal
    bool monte = false;  // run after the bind mount of sous/A on sous/B
  } const table[] = {
      {"C source linked to the input", [&] { lien("g.gt", "g.c"); }, {"-c"}, 1,
       "file g.c cannot be written: it is the same file as g.gt, the input of this run !"},
      {"log linked to the input", [&] { lien("g.gt", "g.log"); }, {}, 1,
       "file g.log cannot be written: it is the same file as g.gt, the input of this run !"},
      {"VHDL a second link of the input",
       [&] { ASSERT_EQ(link((d + "/g.gt").c_str(), (d + "/g.vhd").c_str()), 0); }, {"-vhdl"}, 1,
       "file g.vhd cannot be written: it is the same file as g.gt, the input of this run !"},
      {"sketch linked to the log", [&] { lien("g.log", "g.ino"); }, {"-ino"}, 1,
       "file g.ino cannot be written: it is the same file as g.log, the log of this run !"},
      {"C source linked to its header, not made yet", [&] { lien("g.h", "g.c"); }, {"-c"}, 1,
       refus},
      {"two spellings of a file not made yet",
       [&] {
         std::filesystem::create_directory(d + "/sous");
         lien("sous/x", "g.c");
         lien("./sous/../sous/x", "g.h");
       },
       {"-c"}, 1, refus},
      {"a file not made yet, through a folder and its bind mount",
       [&] {
         std::filesystem::create_directories(d + "/sous/A");
         std::filesystem::create_directories(d + "/sous/B");
         lien("sous/A/x", "g.c");
         lien("sous/B/x", "g.h");
       },
       {"-c"}, 1, refus, true},
      {"both C files linked to /dev/null",
       [&] {
         lien("/dev/null", "g.c");
         lien("/dev/null", "g.h");
       },
       {"-c"}, 0, ""},
      {"state-change file linked to the input, not written in the equational mode",
       [&] { lien("g.gt", "g.fba"); }, {"-intern", "-c", "-equational"}, 0, ""},
  };
  for (auto const& c : table) {
    SCOPED_TRACE(c.quoi);
    if (c.monte && lie_b_a.empty()) {
      std::cout << "[  SKIPPED ] " << c.quoi << ": " << sans_montage << std::endl;
      continue;
    }
    std::filesystem::remove_all(d);
    std::filesystem::create_directory(d);
    write_file(d + "/g.gt", texte);
    c.prepare();
    std::set<std::string> avant = entrees(d);
    if (avant.count("g.log") == 0) write_file(d + "/g.log", "earlier\n");
    std::string log_avant = read_file(d + "/g.log");
    std::vector<std::string> args = c.monte ? lie_b_a : std::vector<std::string>{};
    args.push_back(tarvek_path());
    run_result r = run_tool(commande(args, c.options), d, 60);
    EXPECT_EQ(r.exit_code, c.code) << r.err;
    EXPECT_EQ(read_file(d + "/g.gt"), texte);
    if (c.code == 0) {
      for (auto const& e : avant) {
        if (e != "g.gt" && e != "g.log") {
          EXPECT_TRUE(std::filesystem::is_symlink(d + "/" + e)) << e;
        }
      }
      continue;
    }
    EXPECT_EQ(r.err, c.err + casse);
    avant.insert("g.log");
    EXPECT_EQ(entrees(d), avant);
    EXPECT_EQ(read_file(d + "/g.log"), log_avant);
  }
}

}  // namespace
