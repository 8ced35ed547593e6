// The number of paths of a diagram to true.
#include "bdd_lean_int.h"

using namespace bdd_lean_parts;

// Each node after its two children, on a stack of its own: a path is as
// long as the variables. The counts go with the call: kept for the next
// functions, those of the last next states of the packing line of 60
// steps added 100 MB to the peak of its refusal and doubled its faults.
uint64_t bdd_path_count(bdd const& f) {
  if (!f.node()) return 0;
  id_table<uint64_t> counts;
  // The count of g, or null when g's frame is to run first.
  auto known = [&](fn g) -> uint64_t const* {
    static uint64_t const none = 0, one = 1;
    if (g.is_constant()) return g.is_one() ? &one : &none;
    return counts.find(counts.key(g));
  };
  std::vector<fn> stack(1, fn_of(f));
  while (!stack.empty()) {
    fn g = stack.back();
    if (known(g)) {
      stack.pop_back();
      continue;
    }
    uint64_t const* h = known(g.high());
    uint64_t const* l = known(g.low());
    if (!h || !l) {
      if (!h) stack.push_back(g.high());
      if (!l) stack.push_back(g.low());
      continue;
    }
    counts.put(counts.key(g), bdd_disjoint_count::sum(*h, *l));
    stack.pop_back();
  }
  return *known(fn_of(f));
}
