// The programs that run generated code on input lines: their arguments
// are pairs (module, file of input lines, as texte_sequences writes them);
// for each pair they print "= module", then its trace, as
// traces_du_programme reads it.
#ifndef TARVEK_TESTS_PILOTES_TEST_H
#define TARVEK_TESTS_PILOTES_TEST_H

#include <string>
#include <vector>

#include "generation_test.h"

// The C of the automata, each compiled from its module's .c and .h; the
// state is read through the globals, as a user may.
std::string pilote_c(const std::vector<automate_genere>& automates);

// The sketch of each automaton included whole in a namespace of its own,
// beside a user side whose inputs read the line and whose outputs note
// their calls; compiled as C++.
std::string pilote_ino(const std::vector<automate_genere>& automates);

#endif
