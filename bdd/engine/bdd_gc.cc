// The explicit garbage collection of a manager.
#include "bddpp_int.h"

// Frees the unreferenced nodes and then those that their release leaves
// unreferenced, down to the fixpoint; variable nodes and the constant stay.
void bddpp_manager::Bdd_gc() {
  auto collectable = [this](bdd_node* n) { return n->id != -1 && var_nodes[n->id] != n; };
  std::vector<uint32_t>& dead = store->dead;
  dead.clear();
  auto bury = [&](bdd_node* n) {
    n->doomed = 1;
    dead.push_back(bdd_block_head::number_of(n));
  };
  // The nodes of the table, read in storage order rather than table order.
  store->for_each_slot([&](bdd_node& n) {
    if (n.in_table && n.refs <= 0 && collectable(&n)) bury(&n);
  });
  // The dead and their children lie anywhere in memory: the nodes a few
  // places ahead in the list are loaded while this one is read, and their
  // children one step later, in the order the list gives.
  constexpr size_t node_ahead = 16, children_ahead = 8;
  for (size_t k = 0; k < dead.size(); ++k) {
    if (k + node_ahead < dead.size()) __builtin_prefetch(store->node_at(dead[k + node_ahead]), 1);
    if (k + children_ahead < dead.size()) {
      bdd_node const* later = store->node_at(dead[k + children_ahead]);
      __builtin_prefetch(store->then_of(later), 1);
      __builtin_prefetch(store->else_of(later), 1);
    }
    bdd_node* n = store->node_at(dead[k]);
    // A child that Map_integrate replaced in the table is not freed: its
    // key now names the node that replaced it, which erase would remove.
    for (bdd_node* child : {store->then_of(n), store->else_of(n)})
      if (--child->refs == 0 && child->in_table && collectable(child)) bury(child);
  }
  // When many go, one pass through memory is cheaper than a look-up each.
  if (4 * dead.size() >= store->map.size()) {
    store->refill();
  } else {
    for (uint32_t k : dead) {
      bdd_node* n = store->node_at(k);
      store->map.erase(n);
      store->release(n);
    }
  }
  store->cache.flush();
  ++gc_count;
}

// Counted by 1024, the room that the storage once took at a time: the
// search decides when to collect on this number, and the moments of the
// collections decide which unreferenced nodes are found again rather than
// made anew with new global ids.
size_t bddpp_manager::Bdd_store_slots() const {
  constexpr size_t unit = 1024;
  return (store->slots_handed_out() + unit - 1) / unit * unit;
}
