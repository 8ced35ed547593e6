// The state-change file (.fba) of the symbolic automaton: the header of its
// BLIF model, then the raw conditions that set each state variable to 0 and
// to 1, in BLIF syntax, and the emissions.
#include "ecrivains.h"
#include "noms_cibles.h"

namespace {

// One section of the state-change file: a block per state variable, each
// named after the next-state variable it concerns.
void section_fba(std::ostream& os, const FBA& a, const char* debut, const char* fin,
                 const bdd* conditions, cover_method method) {
  os << debut << std::endl;
  for (int i = 0; i < a.state_variables_number; ++i)
    a.manager->BLIF_print(os, fba_nom_etat_suivant(a, i), conditions[i], method);
  os << fin << std::endl << std::endl;
}

}  // namespace

void FBA::FBA_put(std::ostream& os, int method) const {
  const cover_method couverture = cover_method_of(method);
  entete_blif(os, *this);
  section_fba(os, *this, ".begin_falling", ".end_falling", force0, couverture);
  section_fba(os, *this, ".begin_rising", ".end_rising", force1, couverture);
  actions_et_fin_blif(os, *this, couverture);
}

std::string verif_noms_fba(const noms_automate& a) {
  return verif_noms_fichier(langage_blif, "state-change", {{a.module, origine_module(a.module)}},
                            noms_variables(a));
}
