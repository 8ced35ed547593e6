// The files of a run written aside, and put in place all together only once
// every one is complete, so that a run that stops leaves the earlier files
// as they were.
#ifndef TARVEK_TARVEK_FICHIER_CIBLE_H
#define TARVEK_TARVEK_FICHIER_CIBLE_H

#include <fstream>
#include <string>
#include <vector>

#include "tarvek_flot_fichier.h"

// Written under a short temporary name (".tarvek-" and six random
// characters) in the folder of the file that the name stands for, through
// its links, and renamed over that file by met_en_place: the links stay.
// Whatever stops the run first (an error, exit, an uncaught exception, any
// signal that it was left to die of) removes the temporary file. A file
// that exists as a device or another file that is not a regular one is
// written in place, as nothing there can be lost; so is a file whose folder
// does not let a file be made beside it, as it was before files were
// written aside. Every failure stops the run with the file's name.
class fichier_cible {
 public:
  explicit fichier_cible(const std::string& nom);
  ~fichier_cible();
  fichier_cible(const fichier_cible&) = delete;
  fichier_cible& operator=(const fichier_cible&) = delete;
  std::fstream& flot() { return f; }
  // What was written so far reached the file.
  void verifie();
  void ferme();

 private:
  friend void met_en_place(const std::vector<fichier_cible*>& fichiers);
  friend fichier_cible* ouvre_journal(const std::string& nom);
  friend void termine_fichiers();
  friend void journal_coupe();
  void ouvre_en_place();
  // Closed if it was open; whether all that was written reached the file.
  bool complet();

  std::string nom, destination;
  int place = -1;  // of the temporary file's name, -1 once there is none
  bool ferme_sans_erreur = false;
  flot_fichier f;
};

// Every file written aside takes its place, or none does: each earlier
// file is kept under a temporary name (a second link to it) until every
// rename has succeeded, and put back when one fails, the run then stopping
// with that file's name and the system's reason, or when a signal ends the
// run between two renames. The log, given last, is then left aside for
// termine_fichiers. The folders of the files are locked meanwhile
// (verrouille_dossiers): another run that puts files in place there waits
// until this one is done.
void met_en_place(const std::vector<fichier_cible*>& fichiers);

// The log of the run, written aside like the targets and kept to the end of
// the run, which puts it in place whatever its exit code, as the record of
// what the run did; a run killed by a signal, or whose log could not be
// written whole, leaves the earlier log.
fichier_cible* ouvre_journal(const std::string& nom);

// What file a name leads to, through its links, so that two names of one
// run can be told to be one file: a regular file by its device and inode, a
// file not made yet by its folder's device and inode and its own name; empty
// for what is written in place (a device, a pipe) or cannot be written.
std::string identite_fichier(const std::string& nom);

// The ends of a run. annule_fichiers may run in a signal handler: every
// temporary file removed and every earlier file put back. termine_fichiers
// runs at exit: the same, except the log, which takes its place when it
// was written whole.
void annule_fichiers();
void termine_fichiers();
// The log of a run that ran out of memory stops where the memory did, as
// that of a killed run: the earlier log stays.
void journal_coupe();

#endif
