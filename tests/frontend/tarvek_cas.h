// Helpers of the tests that run the tarvek binary: the endings of its
// messages, a run in a folder, the names a folder holds, and small .gt
// texts.
#ifndef TARVEK_TESTS_TARVEK_CAS_H
#define TARVEK_TESTS_TARVEK_CAS_H

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gt_source.h"
#include "run_tool.h"

inline const std::string casse = "\n    --> break compilation processing ...\n";
// The line of the system's reason that follows the first line of a
// message on a file that cannot be opened, read or written.
inline std::string raison_systeme(int erreur) { return std::string("\n    reason: ") + std::strerror(erreur); }
inline const std::string continue_ = "\n    --> continuing ...\n";
inline const std::string pas_de_sortie =
    "Warning: no outputs required : only generation of .log file ...\n";
// The announcement of the default compilation, which every run makes once
// its checks have passed.
inline const std::string par_situations = "RECHERCHE PAR ETAT ACCESSIBLES demande\n";
inline const std::string compile_seul = par_situations + pas_de_sortie;

inline run_result tarvek(const std::string& dossier, std::vector<std::string> args) {
  args.insert(args.begin(), tarvek_path());
  return run_tool(args, dossier, 60);
}

// The names in the folder d, hidden ones included.
inline std::set<std::string> entrees(const std::string& d) {
  std::set<std::string> r;
  for (auto const& e : std::filesystem::directory_iterator(d)) r.insert(e.path().filename());
  return r;
}

// A ring of n steps, each transition read on two of eight inputs: in the
// equational mode its C and Esterel files run to hundreds of kilobytes,
// whose writing takes most of the run's time. Guarded, each transition
// reads one input, and both modes compile it.
inline std::string anneau(int n, bool garde = false) {
  std::string inputs;
  for (int j = 0; j < 8; ++j) inputs += "\"i" + std::to_string(j) + "\" : bool ";
  std::vector<std::string> etapes, transitions;
  for (int s = 0; s < n; ++s) {
    etapes.push_back(std::string(s ? "NS: " : "IS: ") + std::to_string(s + 1) + " 0 " +
                     std::to_string(4 * s) + " Action: 0 \"N\" : \"1\" EndAction:");
    transitions.push_back(std::to_string(s + 1) + " 0 " + std::to_string(4 * s + 2) + " FR: (" +
                          std::to_string(s) + ") TO: (" + std::to_string((s + 1) % n) +
                          ") : \"i" + std::to_string(s % 8) +
                          (garde ? " :" : " and not i" + std::to_string((s + 1) % 8)) + "\"");
  }
  return gt(etapes, transitions, inputs);
}

// The command `avant` (a shell or a wrapper, then the tarvek binary) on
// g.gt with the options.
inline std::vector<std::string> commande(const std::vector<std::string>& avant,
                                         const std::vector<std::string>& options) {
  std::vector<std::string> r = avant;
  r.push_back("g.gt");
  r.insert(r.end(), options.begin(), options.end());
  return r;
}

// What runs a command after the shell text `montage` (mounts, made in
// the folder of the run) in a mount namespace of its own, which leaves the
// system's mounts as they were: unshare as a user mapped to root, else as
// root. Empty, with the reason, where neither may mount.
inline std::vector<std::string> apres_montage(const std::string& montage, std::string& raison) {
  // Tried in a folder of the process's own: ctest runs the tests of a
  // suite in processes of their own, at once.
  static std::vector<std::string> unshare = [] {
    std::string d = scratch_dir("tarvek_espace_de_montage_" + std::to_string(getpid()));
    std::vector<std::string> r;
    for (const char* o : {"-rm", "-m"}) {
      if (run_tool({"/usr/bin/unshare", o, "/bin/sh", "-c", "mount -t tmpfs tmpfs \"$0\"", d}, d, 30)
              .exit_code == 0) {
        r = {"/usr/bin/unshare", o};
        break;
      }
    }
    std::filesystem::remove_all(d);
    return r;
  }();
  if (unshare.empty()) {
    raison = "no mount namespace can be made here";
    return {};
  }
  std::vector<std::string> r = unshare;
  r.insert(r.end(), {"/bin/sh", "-c", montage + " && exec \"$0\" \"$@\""});
  return r;
}

// The same, under a /tmp of its own: where the build tree lies under /tmp,
// that mount would hide the case's own folder, so the case is skipped.
inline std::vector<std::string> apres_montage_de_tmp(std::string& raison) {
  if (std::filesystem::weakly_canonical(TARVEK_BINARY_DIR).string().rfind("/tmp/", 0) == 0) {
    raison = "the build tree lies under /tmp, which the case mounts over";
    return {};
  }
  return apres_montage("mount -t tmpfs tmpfs /tmp", raison);
}

// What runs tarvek -c and sends it signals (`kills`, the run being $p)
// while the header, a FIFO that nobody opens, holds the run, once the log
// and the C source are written aside (or after two seconds).
inline std::vector<std::string> tenu_par_l_entete(const std::string& kills) {
  return {"/bin/bash", "-c",
          "shopt -s nullglob; \"$0\" \"$@\" & p=$!; i=0; t=(); "
          "while [ ${#t[@]} -lt 2 ] && [ $i -lt 400 ]; do sleep 0.005; t=(.tarvek-*); i=$((i+1)); "
          "done; " +
              kills + "; wait $p"};
}

#endif
