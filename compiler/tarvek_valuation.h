// What one reaction knows at a given moment of the encoding's variables: a
// three-valued value per variable, the receptivities and the general
// assertion with the known values substituted, and the input context that
// the reaction has been restricted to so far.
#ifndef TARVEK_TARVEK_VALUATION_H
#define TARVEK_TARVEK_VALUATION_H

#include <memory>
#include <ostream>
#include <vector>

#include "bddpp.h"
#include "ensemble_dense.h"

class tpen_BDD_fichier;

// What the receptivities of an encoding read, shared by every valuation
// of a run: the functions only lose variables, so a variable that a
// receptivity did not read at the start, it never reads.
struct lectures_receptivites {
  int nbr_variables = -1;                  // of the manager when made
  std::vector<std::vector<int>> lecteurs;  // by variable index: transitions
  std::vector<ensemble_dense> lues;        // by transition: variable indexes
  std::vector<char> interne;               // by variable index: a step variable
  std::vector<char> lit_interne;           // by transition: reads one
};

// Value codes are those of Bdd_eval: 0 false, 1 true, 2 undetermined. Only
// step variables are ever given values; the contexts are functions of the
// inputs. Once a value is set, no function depends on that variable any
// more: the values live in the functions alone, which a copy takes.
class valuateur {
 public:
  explicit valuateur(tpen_BDD_fichier& f);

  // The encoding's manager, in which every function here lives.
  bddpp_manager* man() const { return m; }

  void vrai(int v);
  void faux(int v);
  void contraint_contexte(bdd c);

  // 0 when the receptivity is certainly true, 1 certainly false, 2 open:
  // the reverse of the value codes.
  int cond(int t) const {
    const bdd& r = receptivites[static_cast<size_t>(t)];
    if (m->Bdd_is_one_tautologic(r)) return 0;
    if (m->Bdd_is_zero_tautologic(r)) return 1;
    return 2;
  }
  // The guard part lies in the receptivity: a guard of its own is never
  // known false.
  int garde(int) const { return 0; }
  // The transitions whose receptivity is certainly true (cond 0), and
  // certainly false (cond 1): the fixed point reads them as sets at every
  // iteration, where asking each transition cost more than the sets.
  const ensemble_dense& certainement_vraies() const { return vraies; }
  const ensemble_dense& certainement_fausses() const { return fausses; }
  bdd contraintes_evol() const;
  // The receptivity with every step variable quantified away: what it asks
  // of the inputs.
  bdd bdd_entrees(int t) const;
  // The assertion with the known values and contexts applied; constant 0
  // when they contradict it.
  bdd assertion_reduite() const;
  // True when no receptivity reads a variable that the assertion reads.
  bool assertion_a_part() const;
  // True when the assertion reads a variable that no value is given yet:
  // a step's edge, an input's previous value, of the reaction itself.
  bool assertion_lit_la_reaction() const;

  void put(std::ostream& os) const;

 private:
  void fixe(int v, int valeur);
  void reduit_receptivites(const bdd& c);
  // Every change of a receptivity goes through here, which keeps the two
  // sets above.
  void change_receptivite(int t, bdd r);

  std::shared_ptr<const lectures_receptivites> lu;

  tpen_BDD_fichier* fichier;
  bddpp_manager* m;  // the encoding's
  std::vector<bdd> receptivites;  // by transition position
  ensemble_dense vraies, fausses;
  bdd contraintes;
  bdd assertion;
  int nombre_valeurs;
  int nombre_receptivites;
};

std::ostream& operator<<(std::ostream& os, const valuateur& v);

#endif
