// The manager aside of the covers: a manager of the caller's variables
// where their work makes its nodes, shared by bdd_cover.cc, which sends
// covers there, and bdd_aside.cc, which holds it and the scopes that keep
// one.
#ifndef TARVEK_BDD_ASIDE_H
#define TARVEK_BDD_ASIDE_H

#include <memory>
#include <vector>

#include "bdd_lean_int.h"

// A manager of its own with the variables of m at the same places, into
// which functions of m are copied: what is worked out there makes no node
// in m, whose creation counter and ids the texts show, and m gains only
// the results that it is handed. The notes left there are m's, once per
// function of m. The manager is made when first needed: the prime cover
// opens a scope for each function, for the few that need one.
class bdd_aside {
 public:
  explicit bdd_aside(bddpp_manager* m) : m(m), nbr_var(m->nbr_variables()) {}
  bddpp_manager* manager() {
    make();
    return s.get();
  }
  bool holds(bddpp_manager* x) const { return s.get() == x; }
  // Copies are known by the global ids of m's nodes, which no collection
  // hands on.
  bdd copy(bdd const& h) {
    make();
    return made->copy(h);
  }
  bdd back(bdd const& r) { return bdd_copy_by_positions(manager(), m).copy(r); }
  void take_notes(bdd const& f);
  // The cubes of f's cover by a method, with m's settings of the covers;
  // a variable made in m since the last call makes the manager anew. They
  // are lean whatever m's setting where they give the tree's cubes: the
  // tree's reduced cover of an or of 400 inputs compares whole
  // disjunctions once per product (35 s). The disjoint and reduced covers
  // give the same cubes whatever the bounds and leave no note; the tree's
  // primes are walked while it offers at most the tree's bound, which the
  // lean walk's takes in when no lower, and go lean with m's bound beyond.
  void cover_cubes(bdd const& f, int method, bdd_cubes& cover);
  // m's bounds of the covers, with the lean covers on or off, in a manager
  // aside.
  void take_settings(bddpp_manager* a, bool lean);
  // A variable made in m since the manager was made makes it anew, and
  // the copies with it.
  void follow_variables();
  // The prime sets kept here, anew past `most` functions met.
  bdd_lean_parts::prime_sets* kept_primes(uint32_t most);
  bdd_lean_parts::kept_widening* kept_widening();

 private:
  void make() {
    if (s) return;
    s = std::make_unique<bddpp_manager>(m);
    made = std::make_unique<bdd_copy_by_positions>(m, s.get());
  }

  // The cover of a function of few variables, worked out in a manager of
  // 64 where they stand in the same order at the first places: rows of a
  // word, not one per 64 of m's variables (tables and rows as wide as the
  // 4,600 variables of 64 rings of 8 steps were most of their equational
  // trace). The covers read the order only; functions of one shape share
  // theirs. Only where no walk passes its bound (3 to the power of the
  // variables), since a shared walk's note would be left once; not for
  // the extended method, whose fixed covers read m's first places.
  bool few_cubes(bdd const& f, int method, bool lean, bdd_cubes& cover);

  bddpp_manager* m;
  int32_t nbr_var;  // m's, when the copies were begun
  std::unique_ptr<bddpp_manager> s;
  std::unique_ptr<bdd_copy_by_positions> made;
  // After s: its handles go first.
  std::unique_ptr<bdd_lean_parts::prime_sets> primes;
  std::unique_ptr<bdd_lean_parts::kept_widening, bdd_lean_parts::kept_widening_end> widening;
  // For few_cubes: the positions of the last function and their places.
  std::unique_ptr<bddpp_manager> few;
  std::vector<int32_t> positions, place;
};

#endif
