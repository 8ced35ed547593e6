// The ternary tree of the prime implicants, its nodes found as they are
// needed, and the count of the cubes that it offers, which tells whether
// the walk of bdd_lean_walk.cc may start; the count is in
// bdd_lean_walk_offers.cc.
#ifndef TARVEK_BDD_LEAN_WALK_H
#define TARVEK_BDD_LEAN_WALK_H

#include "bdd_lean_int.h"

namespace bdd_lean_parts {

// The tree of a function f, one node per function (the subtree of a
// function is the same wherever it is met): node 0 false, 1 true, and
// the children of a node, once expanded, then, else and consensus (the
// conjunction of the two cofactors of its top variable).
class implicant_tree {
 public:
  implicant_tree(bddpp_manager* m, bdd const& f, uint64_t bound)
      : m(m), nbr_var(m->nbr_variables()), forms(bdd_cubes(nbr_var).words), bound(bound) {
    nodes.push_back({m->Bdd_zero(), -1, {0, 0, 0}, true});
    nodes.push_back({m->Bdd_one(), -1, {0, 0, 0}, true});
    top = key_of(f);
  }

  // Whether the tree offers at most `most` cubes, its thresholds met on
  // safe paths taken as offering none.
  bool offers_within(uint64_t most);

  // The cubes that the whole tree offers, thresholds walked as any other
  // subtree, or more than the bound when they pass it.
  uint64_t tree_offers();

 protected:
  struct node {
    bdd f;
    int32_t index;
    int32_t child[3];
    bool expanded;
  };

  int32_t key_of(bdd const& g) {
    if (m->Bdd_is_tautology(g)) return m->Bdd_is_one_tautologic(g) ? 1 : 0;
    uintptr_t key = bdd_tagged(g.link_type(), g.node());
    if (int32_t* known = ids.find(key)) return *known;
    auto k = static_cast<int32_t>(nodes.size());
    ids.put(key, k);
    nodes.push_back({g, bdd_engine::index(g.node()), {0, 0, 0}, false});
    return k;
  }

  void expand(int32_t k) {
    if (nodes[k].expanded) return;
    bdd g = nodes[k].f;
    bdd t = m->Bdd_then(g);
    bdd e = m->Bdd_else(g);
    int32_t then_k = key_of(t);
    int32_t else_k = key_of(e);
    int32_t cons_k = key_of(m->Bdd_and(t, e));
    nodes[k].child[0] = then_k;
    nodes[k].child[1] = else_k;
    nodes[k].child[2] = cons_k;
    nodes[k].expanded = true;
  }

  struct too_many {};

  // The cubes that the tree below node k offers where every threshold met
  // on a safe path offers none (as walk_alone takes it when no candidate
  // is left); too_many as soon as they pass the bound. The full tree offers at
  // least as many, and the walk counts at most as many when each such
  // threshold is met alone. Finding the nodes counts too: a node lies on
  // a path of at most one node per variable to a true leaf or a
  // threshold, so that too many nodes mean too many cubes.
  //
  // The calls wait on a stack of their own, in the recursion's order (see
  // walk): then child, else child, and the consensus child while the bound
  // is not passed.
  uint64_t offers(int32_t k, bool safe);
  static constexpr uint64_t unknown = UINT64_MAX;

  bddpp_manager* m;
  int32_t nbr_var;  // m's when the tree began: the rows of its cubes are that wide
  std::vector<node> nodes;  // 0 false, 1 true
  word_table<int32_t> ids;
  threshold_forms forms;
  uint64_t bound;
  int32_t top;

 private:
  struct offers_call {
    int32_t k;
    bool safe;
    int stage;
    uint64_t sum;
  };
  std::vector<offers_call> offers_calls;
  // Whether the count of node k is known without its children, in r;
  // otherwise k is expanded, its count to come.
  bool offers_known(int32_t k, bool safe, uint64_t& r);
  uint64_t add(uint64_t a, uint64_t b) const {
    uint64_t most = bound == unknown ? bound : bound + 1;
    return a > most - std::min(b, most) ? most : std::min(most, a + b);
  }
  uint64_t most_nodes() const {
    auto per_path = static_cast<uint64_t>(nbr_var) + 1;
    return bound >= unknown / per_path - 1 ? unknown : per_path * (bound + 1);
  }
  std::vector<uint64_t> counts[2];  // by safe
  uint64_t expanded = 0;
};

}  // namespace bdd_lean_parts

#endif
