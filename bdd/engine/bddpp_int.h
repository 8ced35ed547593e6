// Internal header of the BDD engine, included by its own files and by the
// libraries built on it: the headers of the storage, the tables and the
// keys, and the engine's own access to nodes and managers, with the node
// constructor that every operation goes through.
#ifndef TARVEK_BDDPP_INT_H
#define TARVEK_BDDPP_INT_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bdd_cache.h"
#include "bdd_copy.h"
#include "bdd_cubes.h"
#include "bdd_handle.h"
#include "bdd_keys.h"
#include "bdd_manager.h"
#include "bdd_node.h"
#include "bdd_open_table.h"
#include "bdd_storage.h"

// The engine's own access to the private parts of nodes and managers.
struct bdd_engine {
  // Index of a node: -3 without manager, the id when negative, else the
  // position of its variable in its own manager.
  static int32_t index(bdd_node const* n) {
    if (!n->stored) return -3;
    if (n->id < 0) return n->id;
    return bdd_block_head::of(n)->manager->index_of[n->id];
  }
  // The same for a node of m, which the walks of m meet: read through m,
  // which spares the head of the node's block. Mixing managers is the
  // caller's error.
  static int32_t index_in(bddpp_manager const* m, bdd_node const* n) {
    if (!n->stored) return -3;
    if (n->id < 0) return n->id;
    return m->index_of[n->id];
  }
  // The walks read children and indexes through the walk's manager, where
  // a node of another manager would read as some node of this one: their
  // public entries check their operands once.
  static void check_owner(bddpp_manager const* m, bdd_node const* n, char const* operation) {
    if (n->manager() != m) foreign_node(operation);
  }
  [[noreturn]] static void foreign_node(char const* operation);
  static bool is_var_node(bddpp_manager const* m, bdd_node const* n) {
    return n->then_node() == m->one && n->else_node() == m->one && n->else_link == -1;
  }
  static bdd_storage& store(bddpp_manager* m) { return *m->store; }
  static bdd_cache& cache(bddpp_manager* m) { return m->store->cache; }
  // How many collections m has made: a node word kept without a reference
  // stays valid while this does not change.
  static int collections(bddpp_manager const* m) { return m->gc_count; }
  static bool cache_default_on();
  static bdd_node* var_node_at(bddpp_manager* m, int32_t index) { return m->var_nodes[m->id_at[index]]; }
  static std::string const& name_at(bddpp_manager* m, int32_t index) { return m->names[m->id_at[index]]; }
  static int32_t id_at(bddpp_manager const* m, int32_t index) { return m->id_at[index]; }
  static std::string const& name_of(bdd_node const* n) { return n->manager()->names[n->id]; }
  static bdd_node* var_node_of(bdd_node const* n) { return n->manager()->var_nodes[n->id]; }
  // The ids below a non-constant node, sorted, made at the first call.
  static std::vector<int32_t> const& support_ids(bdd_node* n);
  static std::vector<int32_t> const* known_support(bdd_node const* n) {
    auto const& known = n->manager()->store->support_of_node;
    if (known.empty()) return nullptr;
    auto it = known.find(n);
    return it == known.end() ? nullptr : &it->second->ids;
  }
  // A fresh stamp for a walk that visits each node of n's manager once.
  static uint32_t new_visit(bdd_node const* n);
  // A node made outside a manager keeps no stamp: it is never found
  // visited.
  static bool visited(bdd_node* n, uint32_t stamp) {
    if (!n->stored) return false;
    uint32_t& v = bdd_storage::visit_of(n);
    if (v == stamp) return true;
    v = stamp;
    return false;
  }
  static bool in_range(bddpp_manager const* m, long i) { return i >= 0 && i < m->nbr_var; }
  static int32_t new_global_id(bddpp_manager* m) {
    if (m->next_global_id == INT32_MAX) counter_exhausted();
    return m->next_global_id++;
  }
  [[noreturn]] static void counter_exhausted();
  // Whether f leaves its first note. A function is known by its node's
  // global id, which no later node takes, not by the node's address, which
  // a collection hands to another function.
  static bool first_note(bddpp_manager* m, bdd const& f) {
    return m->store->noted.insert(bdd_id_key(f.link_type(), f.node())).second;
  }
  // A new node with no reference, entered into the unique table (at the
  // place a look-up just found, when given).
  static inline bdd_node* make_node(bddpp_manager* m, int32_t id, int else_link, bdd_node* t, bdd_node* e,
                                    bdd_unique_table::place const* at = nullptr);
  // The work of Find_or_create_bdd_node, which the walks reach through join.
  static inline bdd_node* find_or_make(bddpp_manager* m, long index, int then_link, int else_link, bdd_node* then_node,
                                       bdd_node* else_node, int& link);
  [[noreturn]] static void index_out_of_range(long index);
  [[noreturn]] static void index_not_above(long index, bool then_fault, int32_t child_index);
  // The node of (variable at index ? (t_link, t) : (e_link, e)): the half
  // itself when both are equal, otherwise the node found or created.
  static bdd_node* join(bddpp_manager* m, int32_t index, int t_link, bdd_node* t, int e_link, bdd_node* e,
                        int& link) {
    if (t == e && t_link == e_link) {
      link = t_link;
      return t;
    }
    link = 1;
    return find_or_make(m, index, t_link, e_link, t, e, link);
  }
  // Doubles the per-variable tables when they are full.
  static void grow_tables(bddpp_manager* m);
  static void resize_tables(bddpp_manager* m, int capacity);
  // The one place where a variable enters the order: a new id placed at
  // index, the variables from index on moving one position down.
  static bdd_node* create_variable(bddpp_manager* m, std::string const& name, int32_t index);
  // First id whose name in the name table is name, or -1.
  static long id_named(bddpp_manager* m, std::string const& name);
  // Gives each id its new name, in the name table and in the look-up.
  static void rename(bddpp_manager* m, std::map<int32_t, std::string> const& new_names);
  // The association table, with the associations in the texts library.
  static bdd association(bddpp_manager* m, int32_t index);
  static void associate(bddpp_manager* m, int32_t index, bdd const& f);
  // Nodes of the unique table in ascending signature order.
  static std::vector<bdd_node*> nodes_by_signature(bddpp_manager* m);
  static int is_correct(bdd_node* n, uint32_t stamp);
  // r combined by op, index by index from the top, with the literal of
  // every entry that is 1 or 0.
  static bdd fold_literals(bddpp_manager* m, bdd r, int const* literals,
                           bdd (bddpp_manager::*op)(bdd const&, bdd const&));
};

// Its support set is made when first asked for (bdd_support.cc).
bdd_node* bdd_engine::make_node(bddpp_manager* m, int32_t id, int else_link, bdd_node* t, bdd_node* e,
                                bdd_unique_table::place const* at) {
  bdd_storage& st = *m->store;
  // Every caller gives a variable id; the signature ends the process on a
  // child with a bad global id.
  if (t->global_id < 0 || e->global_id < 0) bdd_node_signature(id, else_link, t, e);
  bdd_node* n = st.take(id, else_link, t, e, new_global_id(m));
  if (at)
    st.map.insert_at(*at, n);
  else
    st.map.insert(n);
  st.cache.fit(st.map.size());
  return n;
}

bdd_node* bdd_engine::find_or_make(bddpp_manager* m, long index, int then_link, int else_link, bdd_node* then_node,
                                   bdd_node* else_node, int& link) {
  link *= then_link;
  if (index == -1) return m->one;
  if (!in_range(m, index)) index_out_of_range(index);
  int e = then_link * else_link;
  if (then_node == m->one && else_node == m->one) return e == 1 ? m->one : var_node_at(m, index);
  // The order is checked on the nodes to be made: a node found was
  // checked when it was made, on the same children, and the walks find
  // most of theirs on children that they have not read (those of the
  // cache), which the check would read.
  int32_t id = m->id_at[index];
  bdd_unique_table::place at;
  bdd_node* n = m->store->map.find(id, e, then_node, else_node, at);
  if (n) return n;
  int32_t ti = bdd_engine::index_in(m, then_node);
  int32_t ei = bdd_engine::index_in(m, else_node);
  bool then_fault = ti >= 0 && index >= ti;
  if (then_fault || (ei >= 0 && index >= ei)) index_not_above(index, then_fault, then_fault ? ti : ei);
  n = make_node(m, id, e, then_node, else_node, &at);
  ++then_node->refs;
  ++else_node->refs;
  return n;
}

// Ends the process after an internal error whose message is written.
[[noreturn]] void bdd_fatal();

#endif
