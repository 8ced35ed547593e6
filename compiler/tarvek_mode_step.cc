// The step mode: every transition guarded, before any later stage reads
// the guard flags.
#include "tarvek_compil.h"

// The topology holds the guard flags: it is made again when next asked.
void tpen_BDD_fichier::force_garde_transitions() {
  for (int t = 0; t < nombre_transitions; ++t) table_gardes[t] = 1;
  cle_topologie_.reset();
}
