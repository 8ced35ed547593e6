// The switches of the lean covers and the notes they leave.
#include "bddpp_int.h"

// Any nonzero value turns the lean covers on; the store keeps a bool, so the getter answers 0 or
// 1.
void bddpp_manager::Bdd_set_lean_covers(int on) { store->lean_covers = on != 0; }

int bddpp_manager::Bdd_lean_covers() const { return store->lean_covers; }

void bddpp_manager::Bdd_set_prime_walk_bound(uint64_t cubes) { store->prime_walk_bound = cubes; }

uint64_t bddpp_manager::Bdd_prime_walk_bound() const { return store->prime_walk_bound; }

void bddpp_manager::Bdd_set_prime_set_bound(uint32_t primes) { store->prime_set_bound = primes; }

uint32_t bddpp_manager::Bdd_prime_set_bound() const { return store->prime_set_bound; }

void bddpp_manager::Bdd_set_tree_walk_bound(uint64_t cubes) { store->tree_walk_bound = cubes; }

uint64_t bddpp_manager::Bdd_tree_walk_bound() const { return store->tree_walk_bound; }

// The swap moves the notes out, so each call returns those left since the last call and leaves the
// store's list empty.
std::vector<std::string> bddpp_manager::Bdd_take_notes() {
  std::vector<std::string> notes;
  notes.swap(store->notes);
  return notes;
}
