// The count of the cubes that the ternary tree of the prime implicants
// offers, against a bound, without walking it.
#include "bdd_lean_walk.h"

namespace bdd_lean_parts {

bool implicant_tree::offers_within(uint64_t most) {
  uint64_t walk_bound = bound;
  bound = most;
  bool within;
  try {
    within = offers(top, true) <= bound;
  } catch (too_many const&) {
    within = false;
  }
  bound = walk_bound;
  return within;
}

uint64_t implicant_tree::tree_offers() {
  try {
    return offers(top, false);
  } catch (too_many const&) {
    return bound == unknown ? bound : bound + 1;
  }
}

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
uint64_t implicant_tree::offers(int32_t k, bool safe) {
  uint64_t r = 0;
  if (offers_known(k, safe, r)) return r;
  std::vector<offers_call>& stack = offers_calls;
  stack.clear();
  stack.push_back({k, safe, 0, 0});
  for (;;) {
    offers_call& c = stack.back();
    int32_t then_k = nodes[c.k].child[0], else_k = nodes[c.k].child[1], cons_k = nodes[c.k].child[2];
    bool below_safe = c.safe && cons_k == 0;
    int32_t child = -1;
    bool child_safe = below_safe;
    if (c.stage == 0) {
      child = then_k;
    } else if (c.stage == 1) {
      c.sum = r;
      child = else_k;
    } else {
      c.sum = add(c.sum, r);
      // The whole tree offers at least what one of its subtrees does.
      if (c.stage == 2 && c.sum <= bound) {
        child = cons_k;
        child_safe = c.safe;
      }
    }
    ++c.stage;
    if (child >= 0) {
      if (!offers_known(child, child_safe, r)) stack.push_back({child, child_safe, 0, 0});
      continue;
    }
    r = c.sum;
    if (r > bound) throw too_many();
    counts[c.safe ? 1 : 0][c.k] = r;
    stack.pop_back();
    if (stack.empty()) return r;
  }
}

// Whether the count of node k is known without its children, in r;
// otherwise k is expanded, its count to come.
bool implicant_tree::offers_known(int32_t k, bool safe, uint64_t& r) {
  if (k < 2) {
    r = static_cast<uint64_t>(k);
    return true;
  }
  std::vector<uint64_t>& known = counts[safe ? 1 : 0];
  if (known.size() <= static_cast<size_t>(k)) known.resize(nodes.size(), unknown);
  if (known[k] != unknown) {
    r = known[k];
    return true;
  }
  int32_t form = safe ? forms.of(fn_of(nodes[k].f)) : -1;
  if (form >= 0 && forms.width(form) != 0) {
    r = 0;
    counts[safe ? 1 : 0][k] = 0;
    return true;
  }
  if (!nodes[k].expanded && ++expanded > most_nodes()) throw too_many();
  expand(k);
  // Expanding made nodes: the counts grow with them.
  for (std::vector<uint64_t>& c : counts)
    if (c.size() < nodes.size()) c.resize(nodes.size(), unknown);
  return false;
}

}  // namespace bdd_lean_parts

uint64_t bdd_lean::tree_offers(bddpp_manager* m, bdd const& f, uint64_t bound) {
  bdd_lean_parts::implicant_tree tree(m, f, bound);
  return tree.tree_offers();
}
