// Without the interpreted-parallelism check, both modes fire together the
// transitions that leave one step where their receptivities hold together.
// On random charts of such transitions, each of one upstream step at most,
// the default mode's next situation from each situation that it reaches,
// on each input vector, is the equational mode's wherever both compile,
// but for the reactions that enter a step already active, which the modes
// answer apart by design. The outputs are not compared: the modes read the
// qualifiers of the actions apart.
#include <gtest/gtest.h>

#include <sstream>

#include "automate_test.h"
#include "simulation.h"

namespace {

TEST(ModesParalleles, BothModesReachTheSameSituations) {
  int jugees = 0;
  for (unsigned graine = 1; graine <= 3000; ++graine) {
    std::string texte = grafcet_aleatoire_paralleles(graine, false);
    SCOPED_TRACE(texte);
    lecture source = lit_texte(texte);
    ASSERT_EQ(source.code, 0) << source.err;
    tpen_BDD_fichier encodage(source.g.get());
    encodage.admet_parallelisme_interprete();
    if (!encodage.tours_entiers()) continue;
    bilan_recherche bilan;
    std::ostringstream log;
    std::unique_ptr<FBA> fba(
        cherche_situations(encodage, log, bilan, pliage::par_situation, decoupage::decisif));
    if (bilan.faute != pas_de_faute) continue;
    compilation_eq eq = compile_equationnel(texte);
    if (eq.triable != 1) continue;
    ++jugees;
    std::vector<std::string> entrees = noms_entrees(*fba);
    simulateur_reference ref(*source.g, entrees);
    evaluateur_FBA eval(*fba);
    for (auto const& situation : bilan.ordre) {
      vecteur etat(static_cast<size_t>(source.g->nbr_etapes()), false);
      for (int s : situation) etat[static_cast<size_t>(s)] = true;
      for (auto const& v : tous_les_vecteurs(static_cast<int>(entrees.size()))) {
        ref.active_une_etape_active = false;
        ref.reaction(etat, v);
        if (ref.active_une_etape_active) continue;
        // The equational automaton takes its inputs in declaration order.
        valeurs x;
        for (int j = 0; j < source.g->nbr_inputs(); ++j)
          for (size_t k = 0; k < entrees.size(); ++k)
            if (entrees[k] == source.g->nom_input(j)) x.push_back(v[k]);
        ASSERT_EQ(eval.reaction(etat, v).etat, reaction_automate(*eq.automate, eq.d, etat, x).suivant)
            << chiffres(etat) << " " << chiffres(v);
      }
    }
  }
  EXPECT_GT(jugees, 300);
}

}  // namespace
