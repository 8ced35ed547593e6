// The check for interpreted parallelism: two transitions that leave one
// step and whose receptivities can hold together under the assertions;
// and, without the check, the firing of such transitions in one round.
#include <iterator>

#include "compil_messages.h"
#include "tarvek_compil.h"

// The first pair that conflicts, taking the steps in order, then the first
// transition of the pair, then the second, is reported alone: listing every
// pair would cost the square of the transitions that leave one step, in
// time and in the text, where the first one found is enough to refuse.
std::string tpen_BDD_fichier::check_interpreted_parallelism() {
  for (int s = 0; s < nombre_etapes; ++s) {
    std::set<int> const& aval = table_etapes[s].post;
    for (auto t1 = aval.begin(); t1 != aval.end(); ++t1) {
      for (auto t2 = std::next(t1); t2 != aval.end(); ++t2) {
        bdd ensemble =
            manager->Bdd_and(bdd_receptivite_transition(*t1), bdd_receptivite_transition(*t2));
        if (manager->Bdd_is_zero_tautologic(manager->Bdd_and(ensemble, assertion_generale)))
          continue;
        return "interpreted parallelism between " + nom_transition(*this, *t1) + " (" +
               receptivite_transition(*t1) + ") and " + nom_transition(*this, *t2) + " (" +
               receptivite_transition(*t2) + ") !\n";
      }
    }
  }
  return std::string();
}

// A chart that the check accepts compiles as it does without the option.
// There the search's own order reaches the rounds' situations, but that it
// calls undetermined a transition that no round can fire but that it
// cannot prove blocked (a loop of steps that nothing enters).
// Otherwise the topology is made again when next asked, with the rivals
// that may take the steps of each join (tarvek_topologie.h).
void tpen_BDD_fichier::admet_parallelisme_interprete() {
  if (check_interpreted_parallelism().empty()) return;
  tours_entiers_ = true;
  cle_topologie_.reset();
}
