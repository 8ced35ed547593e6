// The default branch of a compilation: the search of the reachable
// situations, the clean-up of its automaton's BDD manager and the dump of
// the automaton.
#include <iostream>

#include "FBA.h"
#include "tarvek.h"
#include "tarvek_compilation.h"
#include "tarvek_recherche.h"

FBA* compilation_par_situations(tpen_BDD_fichier& encodage, std::fstream& log) {
  std::cerr << "RECHERCHE PAR ETAT ACCESSIBLES demande" << std::endl;
  // The counts that the clean-up writes are those of the reactions folded
  // one at a time.
  pliage p = explain_mode && !noarrange_mode ? pliage::une_a_une : pliage::par_situation;
  FBA* automate = genere_FBA_symbolique(encodage, log, nullptr, p);
  nettoie_bdd(automate->get_manager(), log);
  // No text shows this manager's counter or a global id of its nodes after
  // the clean-up's counts: the covers of the dump and of the writers need
  // make no more than what they return. The tree's covers of the dump made
  // nodes by the million (12 s of 13 on a cycle of 32 steps).
  automate->get_manager()->Bdd_set_lean_covers(1);
  if (explain_mode) {
    log << std::endl << "BOOLEAN AUTOMATON:" << std::endl << std::endl;
    log.flush();
    log << *automate;
  }
  return automate;
}
