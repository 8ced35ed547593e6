// Without the interpreted-parallelism check, the transitions that leave one
// step fire together where their receptivities hold together: each round
// fires every transition that can fire in it. On random charts where such
// transitions often hold together, the default compilation against the
// reference simulator, which fires rounds, in every reachable situation on
// every input vector, also where receptivities read the reaction's own
// step edges; and both rules of the splits against each other. A chart
// that the check accepts compiles as it does without the option, and is
// judged here too.
#include <gtest/gtest.h>

#include <sstream>

#include "simulation.h"

namespace {

recherche_testee cherche_par_tours(const std::string& texte, bool pas_a_pas,
                                   decoupage d = decoupage::decisif) {
  return cherche(texte, pas_a_pas, d, true);
}

std::set<vecteur> ensemble(const std::vector<vecteur>& v) { return {v.begin(), v.end()}; }

std::set<vecteur> ensemble(const std::vector<std::set<int>>& ordre, int nbr_etapes) {
  std::set<vecteur> r;
  for (auto const& s : ordre) {
    vecteur v(static_cast<size_t>(nbr_etapes), false);
    for (int e : s) v[static_cast<size_t>(e)] = true;
    r.insert(v);
  }
  return r;
}

struct comptes {
  int compilees = 0, instables = 0;
};

// The search meets an instability exactly where the rounds of some
// reachable situation fire a transition twice; elsewhere it finds the
// simulator's situations and answers each of them as the rounds do.
void compare(const std::string& texte, bool pas_a_pas, comptes& c) {
  SCOPED_TRACE(texte + (pas_a_pas ? " -step" : ""));
  recherche_testee r = cherche_par_tours(texte, pas_a_pas);
  ASSERT_TRUE(r.automate);
  std::vector<std::string> entrees = noms_entrees(*r.automate);
  simulateur_reference ref(*r.source.g, entrees, pas_a_pas);
  int n = static_cast<int>(entrees.size());
  std::vector<vecteur> situations = situations_atteintes(ref, n);
  // Where the check accepts the chart, the search goes its own way, which
  // calls undetermined a transition that no round can fire but that it
  // cannot prove blocked (a loop of steps that nothing enters).
  if (!r.encodage->tours_entiers() && r.bilan.faute == faute_indecise) return;
  if (situations.empty()) {
    EXPECT_EQ(ref.defaut.rfind("unstable: ", 0), 0u) << ref.defaut;
    EXPECT_EQ(r.bilan.faute, faute_cycle);
    c.instables++;
    return;
  }
  ASSERT_EQ(r.bilan.faute, pas_de_faute) << "bad " << r.bilan.bad.size();
  EXPECT_EQ(ensemble(r.bilan.ordre, r.source.g->nbr_etapes()), ensemble(situations));
  evaluateur_FBA eval(*r.automate);
  for (auto const& etat : situations) {
    for (auto const& v : tous_les_vecteurs(n)) {
      ASSERT_TRUE(eval.couverte(etat, v)) << chiffres(etat) << " " << chiffres(v);
      ASSERT_EQ(eval.reaction(etat, v), ref.reaction(etat, v)) << chiffres(etat) << " " << chiffres(v);
    }
  }
  c.compilees++;
}

TEST(Tours, RandomChartsAgreeWithTheRoundsInEveryReachableSituation) {
  comptes c;
  for (unsigned graine = 1; graine <= 1500; ++graine)
    compare(grafcet_aleatoire_paralleles(graine), graine % 4 == 0, c);
  EXPECT_GT(c.compilees, 400);
  EXPECT_GT(c.instables, 350);
}

// The step edges that the receptivities read: by name, the step and
// whether it is its activation (RE) or its deactivation (FE).
struct front_lu {
  std::string nom;
  int etape;
  bool activation;
};

std::vector<front_lu> fronts_lus(tpen_BDD_fichier& f) {
  std::set<long> lues;
  for (int t : f.ens_ident_transitions())
    for (long v : f.man()->set_of_index_depend_on(f.bdd_receptivite_transition(t))) lues.insert(v);
  std::vector<front_lu> r;
  for (int s = 0; s < f.nbr_etapes(); ++s)
    for (bool activation : {true, false}) {
      int v = activation ? f.ident_garde_RE_etape(s) : f.ident_garde_FE_etape(s);
      if (lues.count(v)) r.push_back({f.nom_variable(v), s, activation});
    }
  return r;
}

// Receptivities that read the reaction's own step edges: each reaction
// that the search finds is the one reaction of the rounds whose edges are
// those that its receptivities read, among every supposition of them.
TEST(Tours, ReactionsThatReadTheirOwnEdges) {
  int jugees = 0;
  for (unsigned graine = 1; graine <= 1500; ++graine) {
    std::string texte = grafcet_aleatoire_libre(graine);
    if (texte.find("Assertion: EndAssertion:") == std::string::npos) continue;
    bool pas_a_pas = graine % 4 == 0;
    SCOPED_TRACE(texte + (pas_a_pas ? " -step" : ""));
    recherche_testee r = cherche_par_tours(texte, pas_a_pas);
    ASSERT_TRUE(r.automate);
    if (r.bilan.faute != pas_de_faute) continue;
    std::vector<front_lu> lus = fronts_lus(*r.encodage);
    if (lus.empty()) continue;
    ++jugees;
    std::vector<std::string> entrees = noms_entrees(*r.automate);
    simulateur_reference ref(*r.source.g, entrees, pas_a_pas);
    // An edge written where it decides nothing ("RE2 or 1") is read all
    // the same.
    for (int e = 0; e < r.source.g->nbr_etapes(); ++e)
      for (const char* prefixe : {"RE", "FE"}) ref.fronts_supposes[prefixe + r.source.g->nom_etape(e)] = false;
    evaluateur_FBA eval(*r.automate);
    for (auto const& situation : r.bilan.ordre) {
      vecteur etat(static_cast<size_t>(r.source.g->nbr_etapes()), false);
      for (int e : situation) etat[static_cast<size_t>(e)] = true;
      for (auto const& v : tous_les_vecteurs(static_cast<int>(entrees.size()))) {
        std::vector<pas_simulation> coherentes;
        for (auto const& supposes : tous_les_vecteurs(static_cast<int>(lus.size()))) {
          for (size_t k = 0; k < lus.size(); ++k) ref.fronts_supposes[lus[k].nom] = supposes[k];
          ref.defaut.clear();
          pas_simulation p = ref.reaction(etat, v);
          bool coherente = ref.defaut.empty();
          for (size_t k = 0; k < lus.size(); ++k) {
            auto const& faits = lus[k].activation ? ref.entrees_derniere : ref.quittees_derniere;
            coherente = coherente && (faits.count(lus[k].etape) != 0) == supposes[k];
          }
          if (coherente) coherentes.push_back(p);
        }
        ASSERT_EQ(coherentes.size(), 1u) << chiffres(etat) << " " << chiffres(v);
        ASSERT_EQ(eval.reaction(etat, v), coherentes.front()) << chiffres(etat) << " " << chiffres(v);
      }
    }
  }
  EXPECT_GT(jugees, 120);
}

// The argument that the coarse split builds the functions of the split on
// every input holds in rounds: the rounds of an input vector are the same
// whatever its context, a round fires once all its transitions are
// decided, and only what is certain in every round is learnt.
TEST(Tours, BothRulesOfTheSplitsAgree) {
  int sans_faute = 0, indecises = 0;
  for (unsigned graine = 1; graine <= 1500; ++graine) {
    std::string texte = grafcet_aleatoire_libre(graine);
    bool pas_a_pas = graine % 4 == 0;
    SCOPED_TRACE(texte + (pas_a_pas ? " -step" : ""));
    recherche_testee utile = cherche_par_tours(texte, pas_a_pas, decoupage::decisif);
    ASSERT_TRUE(utile.automate);
    recherche_testee tout = cherche_par_tours(texte, pas_a_pas, decoupage::exhaustif);
    ASSERT_TRUE(tout.automate);
    EXPECT_EQ(utile.bilan.faute, tout.bilan.faute);
    EXPECT_EQ(utile.bilan.bad, tout.bilan.bad);
    if (tout.bilan.faute != pas_de_faute) {
      EXPECT_EQ(utile.bilan.ordre, tout.bilan.ordre);
      indecises += tout.bilan.faute == faute_indecise;
      continue;
    }
    ++sans_faute;
    std::set<std::set<int>> a(utile.bilan.ordre.begin(), utile.bilan.ordre.end());
    std::set<std::set<int>> b(tout.bilan.ordre.begin(), tout.bilan.ordre.end());
    EXPECT_EQ(a, b);
    // Where assertions hold, the functions agree only on the inputs that
    // they allow (tests of the splits).
    if (texte.find("Assertion: EndAssertion:") != std::string::npos) {
      EXPECT_EQ(utile.texte, tout.texte);
    }
  }
  EXPECT_GT(sans_faute, 300);
  EXPECT_GT(indecises, 100);
}

}  // namespace
