// Internal header of the covers library, included by its own files and by
// the texts library: the lean covers' entries and switches, the cover of
// a function as cubes, and the manager aside for their work.
#ifndef TARVEK_BDD_COVERS_INT_H
#define TARVEK_BDD_COVERS_INT_H

#include <cstdint>
#include <functional>

#include "bdd_covers.h"
#include "bddpp_int.h"

// The covers of a manager whose lean covers are on: the same products in
// the same order as the procedures of bdd_cover.cc, found on cubes
// of bits (the bdd_lean_*.cc files, see bdd_lean_int.h). f is never a
// constant.
struct bdd_lean {
  static void disjoint_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover);
  static void reduced_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover);
  static void prime_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover);
  static void prime_implicants(bddpp_manager* m, bdd const& f, bdd_cubes& primes);
  static void essential_implicants(bddpp_manager* m, bdd const& f, bdd_cubes& essential, bdd_cubes& others);
  static bdd simplify3(bddpp_manager* m, bdd const& f, bdd const& c);
  static bdd cube_bdd(bddpp_manager* m, bdd_cubes const& cubes, size_t k);
  // The disjunction of the cubes, false for none.
  static bdd cubes_or(bddpp_manager* m, bdd_cubes const& cubes);
  // The pairs of nodes a disjunction of that many cubes takes room for
  // ahead, after one of last_cubes that kept last_pairs (0: none).
  static size_t cubes_or_room(size_t last_cubes, size_t last_pairs, size_t cubes);
  // The cubes that the ternary tree of f offers to its walk, or a number
  // beyond the bound once they pass it.
  static uint64_t tree_offers(bddpp_manager* m, bdd const& f, uint64_t bound);
};

// The tuning switches of the lean covers (see Bdd_set_lean_covers), which
// only the engine, its tests and the bench set.
//
// The lean prime implicants walk the ternary tree while it has offered
// at most this many cubes; beyond, they list the same primes in the order
// of their cubes (bdd_lean_walk.cc) and leave a note. The default lets
// every known chart that compiled in about a second walk.
void Bdd_set_prime_walk_bound(bddpp_manager* m, uint64_t cubes);
uint64_t Bdd_prime_walk_bound(bddpp_manager* m);
// The lean reduced cover widens its products by the function's prime
// implicants, found on cubes, while no function below it has more than
// this many; beyond, by walking the function. Both give the same cover.
void Bdd_set_prime_set_bound(bddpp_manager* m, uint32_t primes);
uint32_t Bdd_prime_set_bound(bddpp_manager* m);
// Before either, a disjoint cover of at most this many products is widened
// product by product on the nodes of the function while that takes at
// most two steps per literal of its products; 0 leaves every cover to the
// primes. All give the same cover.
void Bdd_set_node_widening_bound(bddpp_manager* m, uint64_t products);
uint64_t Bdd_node_widening_bound(bddpp_manager* m);
// The widening by at most this many primes reads the pairs of primes
// (two bytes each) to find the cubes that a shortened one covers; by more,
// it files the shortened cubes by their literals. Both give the same cover.
void Bdd_set_prime_pair_bound(bddpp_manager* m, uint32_t primes);
uint32_t Bdd_prime_pair_bound(bddpp_manager* m);
// Without the lean covers, the prime implicants walk the ternary tree
// itself, made of nodes, while it offers at most this many cubes; a
// wider tree is left to the lean covers in a manager of their own, with
// the same products and the walk's order where the bound above lets
// them walk, and no node made in this one but those of the results.
// The default lets every known chart that compiled in about a second
// walk.
void Bdd_set_tree_walk_bound(bddpp_manager* m, uint64_t cubes);
uint64_t Bdd_tree_walk_bound(bddpp_manager* m);

// The products of f's cover by a method as cubes, none for a constant f:
// through Bdd_sop, or on cubes when the lean covers are on.
void bdd_cover_cubes(bddpp_manager* m, bdd const& f, int method, bdd_cubes& cover);

// Calls work with a manager of its own, made with m's variables, and f
// copied there: what it works out makes no node in m. Every handle of
// that manager must be gone when work returns, unless a
// bdd_work_kept_aside lives: the manager is then its own, kept from call
// to call with what was copied and made there.
void bdd_work_aside(bddpp_manager* m, bdd const& f, std::function<void(bddpp_manager*, bdd const&)> const& work);

#endif
