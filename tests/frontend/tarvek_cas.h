// Helpers of the tests that run the tarvek binary: the endings of its
// messages, a run in a folder, the names a folder holds, and small .gt
// texts.
#ifndef TARVEK_TESTS_TARVEK_CAS_H
#define TARVEK_TESTS_TARVEK_CAS_H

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

// The command `avant` (a shell or a wrapper, then the tarvek binary) on
// g.gt with the options.
inline std::vector<std::string> commande(const std::vector<std::string>& avant,
                                         const std::vector<std::string>& options) {
  std::vector<std::string> r = avant;
  r.push_back("g.gt");
  r.insert(r.end(), options.begin(), options.end());
  return r;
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
