// The chart as the compiler reads it: arcs, guard flags, the step-edge and
// activity variables of the steps, and the impulse actions, in dense sets
// taken out of the model once per encoding (tpen_BDD_fichier::topologie)
// where every question of the fixed point would copy them out of it.
//
// Elements are step positions, transition positions, or the variable
// indexes of the encoding's manager.
#ifndef TARVEK_TARVEK_TOPOLOGIE_H
#define TARVEK_TARVEK_TOPOLOGIE_H

#include <utility>
#include <vector>

#include "ensemble_dense.h"

class tpen_BDD_fichier;

struct topologie_grafcet {
  explicit topologie_grafcet(tpen_BDD_fichier& f);

  int nbr_etapes;
  int nbr_transitions;
  ensemble_dense etapes, transitions;  // all of them
  // By transition: its upstream and downstream steps, the downstream
  // transitions of its upstream steps, the FE variables of its downstream
  // steps.
  std::vector<ensemble_dense> amont, aval, rivales, FE_aval;
  // By step: the transitions downstream of it, and those upstream.
  std::vector<ensemble_dense> sortantes, entrantes;
  std::vector<char> gardee;
  ensemble_dense gardees;
  // Whether each round fires whole (tpen_BDD_fichier::tours_entiers), and
  // then, by transition, the rivals that may take a step of a join before
  // it fires: the transitions downstream of its upstream steps, itself
  // aside, whose receptivity can hold together with its own under the
  // assertions. Empty for a transition of fewer than two upstream steps,
  // and when rounds are not fired whole.
  bool par_tours;
  std::vector<ensemble_dense> rivales_de_jonction;
  // By step, the indexes of its variables found by name; -1 without one.
  std::vector<int> RE, FE, X;
  // The encoder gives each step four variables in a row, RE and FE first:
  // a set of events is then read as steps, and steps written as events,
  // a word at a time. False for any other layout, read step by step.
  bool quatre_par_etape;
  // By step: its actions on impulse outputs, as (action, output) pairs in
  // action order. An output outside the table is kept, so that the
  // conclusion asks its type and reports it as ever.
  std::vector<std::vector<std::pair<int, int>>> actions_impulsions;
};

// The steps whose variable in the table (RE or FE) lies in the set, and
// the variables of the steps of the set.
ensemble_dense etapes_par(const topologie_grafcet& g, const std::vector<int>& variable,
                          const ensemble_dense& variables);
ensemble_dense evenements_de(const topologie_grafcet& g, const std::vector<int>& variable,
                             const ensemble_dense& etapes);

#endif
