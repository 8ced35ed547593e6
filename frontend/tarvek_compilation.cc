// The clean-up of an automaton's BDD manager that both modes of a
// compilation share; each mode is in a file of its own
// (tarvek_compilation_situations.cc, tarvek_compilation_equationnelle.cc).
#include <iostream>

#include "bddpp.h"
#include "tarvek.h"
#include "tarvek_compilation.h"

// The counts are the manager's creation counter, which the collection does
// not lower: they show how many nodes the compilation made. The reordering
// only answers with its line and changes nothing.
void nettoie_bdd(bddpp_manager* m, std::fstream& log) {
  if (noarrange_mode) return;
  if (show_mode) std::cout << "RE-ENUMERATION of BDD variables" << std::endl;
  if (explain_mode)
    log << "RE-ENUMARATION of BDD variables" << std::endl
        << "  before garbage collector: " << m->Bdd_total_size() << " BDD nodes" << std::endl;
  m->Bdd_gc();
  if (explain_mode)
    log << "  after garbage collector: " << m->Bdd_total_size() << " BDD nodes" << std::endl;
  m->Bdd_var_reorder();
  if (explain_mode)
    log << "  after scheduling: " << m->Bdd_total_size() << " BDD nodes" << std::endl << std::endl;
}
