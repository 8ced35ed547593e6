// The names of the files of one run and the writing of the requested
// targets, in the fixed order of their writers.
#ifndef TARVEK_TARVEK_CIBLES_H
#define TARVEK_TARVEK_CIBLES_H

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "FBA.h"
#include "b_automaton.h"

class fichier_cible;

struct noms_compilation {
  std::string input, log, sc, brimot, lustre, esterel, blif, vune, fba, c, h, ino, vhdl, doc;
};

noms_compilation construit_noms(const std::string& base);

// Whether the options ask for any target file.
bool cible_demandee();

// A file of the run that cannot be written is an error: a run must not end
// as a success without the record or the target it was asked for. The
// system's reason (an errno) follows the message's first line; 0 when
// there is none to give.
[[noreturn]] void fichier_impossible(const std::string& nom, int erreur);

// The line that gives the system's reason for a failure, to put before the
// end of a message; empty for 0.
std::string ligne_raison(int erreur);
std::string ligne_raison(const std::string& raison);

// What the writers of one run receive: the automaton of the mode (the other
// one is null), the module name (equational mode), the cover method, and
// the event outputs taken before -simul added any.
struct contexte_cibles {
  const FBA* fba;
  b_automaton* automate;
  std::string module;
  int methode;
  std::list<std::string> evenements;
};

// Each requested target in its order: its file opened aside, its writer
// called, the file closed and added to `fichiers`, none in place yet. A
// file that cannot be written stops the run with its name rather than end
// as a success without it. The documentation is left open, for the CPU
// time of the run to end it, and given back; null without it.
fichier_cible* ecrit_cibles(const contexte_cibles& ctx, const noms_compilation& noms,
                            std::vector<std::unique_ptr<fichier_cible>>& fichiers);

// Before any file is written: no file of the run, through its links, is
// another one of the run (the input, the log, the requested targets); the
// first that is ends the run with both names.
void verifie_fichiers_distincts(const noms_compilation& noms);

// Before ecrit_cibles: the names that each requested target would write,
// against its language and the other names of its file. The first name
// that a target cannot hold ends the run with its message.
void verifie_noms_cibles(const contexte_cibles& ctx);

// Before ecrit_cibles, at the default level: the products that each
// requested target's disjoint covers would write, against one bound. The
// first target past it ends the run with its message.
void verifie_produits_cibles(const contexte_cibles& ctx);

#endif
