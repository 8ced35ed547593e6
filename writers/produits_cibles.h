// The number of products that each target's text would hold at the
// disjoint cover (cover method 0), counted on the diagrams of the functions
// that its writer prints as sums of products, before any file is written.
// Each count follows its writer: the same functions, the same names, in the
// order of the text.
#ifndef TARVEK_PRODUITS_CIBLES_H
#define TARVEK_PRODUITS_CIBLES_H

#include <cstdint>
#include <string>
#include <vector>

#include "FBA.h"
#include "b_automaton.h"

// The products of one text, and the sum that holds the most of them (the
// first such in the text), by the name the text gives it. Counts stop at
// bdd_disjoint_count::saturated.
//
// A text counted against a bound stops at the first sum that takes its
// total past the bound: the total then says no more than that, and the
// largest sum is the largest of those counted, each counted whole. What
// the text would hold past that point decides nothing: the text is too
// long whatever follows, and the sums still to come need not be made (the
// next states of a packing line of 60 steps took ten times its search, for
// a total of 1.7 10^18 that only said "too long").
struct produits_texte {
  explicit produits_texte(uint64_t au_plus = sans_borne) : au_plus(au_plus) {}
  static constexpr uint64_t sans_borne = bdd_disjoint_count::saturated;

  uint64_t total = 0;
  std::string plus_grande;
  uint64_t dans_plus_grande = 0;
  uint64_t au_plus;

  // A sum of the text, by its name.
  void ajoute(const std::string& nom, uint64_t produits);
  // Products that no name stands for, and a sum counted elsewhere in the
  // total that may be the largest.
  void ajoute(uint64_t produits);
  void compare(const std::string& nom, uint64_t produits);
  bool passe() const { return total > au_plus; }
  // Past the bound, or, counted whole, once the total and the largest sum
  // are both past any count, nothing further in the text changes what is
  // said of it (a cycle of 128 steps made 127 next-state functions, twice
  // the search, for a message that its first one fixed).
  bool fixe() const {
    return passe() ||
           (total == bdd_disjoint_count::saturated && dans_plus_grande == bdd_disjoint_count::saturated);
  }
};

// The texts of one symbolic automaton, each counted against `au_plus`
// (see produits_texte). Its next-state functions, which most writers
// print, are built once, as far as a count asks, and the answers of the
// count are shared by every target.
class produits_fba {
 public:
  explicit produits_fba(const FBA& a, uint64_t au_plus = produits_texte::sans_borne);

  produits_texte sc();
  produits_texte brimot();
  produits_texte esterel();
  produits_texte lustre_vestrane();
  produits_texte blif();
  produits_texte changements_etat();  // the .fba file
  produits_texte c_ino();
  produits_texte vhdl();
  produits_texte doc();

 private:
  const bdd& suivante(int i);
  produits_texte texte() const { return produits_texte(au_plus); }
  void ajoute_suivantes(produits_texte& p);
  void ajoute_forcages(produits_texte& p, const bdd* conditions, const char* suffixe);
  void ajoute_emissions(produits_texte& p);

  const FBA& a;
  uint64_t au_plus;
  bdd_disjoint_count compte;
  std::vector<bdd> suivantes_;  // built in order, as far as asked
  std::vector<bdd> suivantes_blif;
};

// The text of an equational automaton in the targets that print its
// equations as sums of products (Lustre, Vestrane, Esterel and the
// documentation; the others print node networks): every equation once,
// counted against `au_plus`.
produits_texte produits_equations(b_automaton& a, uint64_t au_plus = produits_texte::sans_borne);

#endif
