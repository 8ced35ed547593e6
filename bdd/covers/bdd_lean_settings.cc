// The switches of the lean covers and the notes they leave.
#include "bdd_covers_int.h"

// Any nonzero value turns the lean covers on, and the getter below reads the flag back as 0 or 1.
void bddpp_manager::Bdd_set_lean_covers(int on) { store->lean_covers = on != 0; }

int bddpp_manager::Bdd_lean_covers() const { return store->lean_covers; }

void Bdd_set_prime_walk_bound(bddpp_manager* m, uint64_t cubes) { bdd_engine::store(m).prime_walk_bound = cubes; }

uint64_t Bdd_prime_walk_bound(bddpp_manager* m) { return bdd_engine::store(m).prime_walk_bound; }

void Bdd_set_prime_set_bound(bddpp_manager* m, uint32_t primes) { bdd_engine::store(m).prime_set_bound = primes; }

uint32_t Bdd_prime_set_bound(bddpp_manager* m) { return bdd_engine::store(m).prime_set_bound; }

// The reduced cover widens a disjoint cover from f's nodes only when its product count is at most
// this bound; above it, it goes straight to the primes.
void Bdd_set_node_widening_bound(bddpp_manager* m, uint64_t products) {
  bdd_engine::store(m).node_widening_bound = products;
}

uint64_t Bdd_node_widening_bound(bddpp_manager* m) { return bdd_engine::store(m).node_widening_bound; }

void Bdd_set_prime_pair_bound(bddpp_manager* m, uint32_t primes) { bdd_engine::store(m).prime_pair_bound = primes; }

uint32_t Bdd_prime_pair_bound(bddpp_manager* m) { return bdd_engine::store(m).prime_pair_bound; }

void Bdd_set_tree_walk_bound(bddpp_manager* m, uint64_t cubes) { bdd_engine::store(m).tree_walk_bound = cubes; }

uint64_t Bdd_tree_walk_bound(bddpp_manager* m) { return bdd_engine::store(m).tree_walk_bound; }

// The swap hands over the notes gathered since the last take and leaves the store's list empty, so
// each note is returned once.
std::vector<std::string> bddpp_manager::Bdd_take_notes() {
  std::vector<std::string> notes;
  notes.swap(store->notes);
  return notes;
}
