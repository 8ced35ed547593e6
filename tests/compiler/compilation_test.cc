// The default compilation of a .gt text in-process, for the tests.
#include <gtest/gtest.h>

#include <sstream>

#include "simulation.h"

// Compiles a .gt text in-process for the tests, in two ways. compile_texte reads the text, encodes
// it as BDDs and builds the symbolic FBA, keeping the log. cherche reads and encodes it the same
// way, then runs the situation search and keeps the automaton's dump. Either one returns early
// when the text does not read.
compilation_test compile_texte(const std::string& texte, bool pas_a_pas, pliage p) {
  compilation_test c;
  c.source = lit_texte(texte);
  // A text that does not read leaves encodage and automate null.
  if (c.source.code != 0 || !c.source.g) return c;
  c.encodage = std::make_unique<tpen_BDD_fichier>(c.source.g.get());
  if (pas_a_pas) c.encodage->force_garde_transitions();
  std::ostringstream log;
  c.automate.reset(genere_FBA_symbolique(*c.encodage, log, &c.bilan, p));
  c.log = log.str();
  return c;
}

recherche_testee cherche(const std::string& texte, bool pas_a_pas, decoupage d, bool tours) {
  recherche_testee r;
  r.source = lit_texte(texte);
  EXPECT_EQ(r.source.code, 0) << r.source.err;
  // The EXPECT_EQ above has already failed the test here; the result is returned with only source
  // filled.
  if (r.source.code != 0) return r;
  r.encodage = std::make_unique<tpen_BDD_fichier>(r.source.g.get());
  if (pas_a_pas) r.encodage->force_garde_transitions();
  if (tours) r.encodage->admet_parallelisme_interprete();
  std::ostringstream log;
  r.automate.reset(cherche_situations(*r.encodage, log, r.bilan, pliage::par_situation, d));
  r.texte = automate_en_texte(*r.automate);
  return r;
}
