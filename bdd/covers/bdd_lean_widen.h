// What the files of the simplification by primes share: the descent of a
// walk of c to a cut, and the widening of many primes at once, from the
// top of the order down (bdd_lean_widen_top_down.cc), which
// bdd_lean_simplify.cc calls when the primes are many.
#ifndef TARVEK_BDD_LEAN_WIDEN_H
#define TARVEK_BDD_LEAN_WIDEN_H

#include "bdd_lean_int.h"

namespace bdd_lean_parts {

// Adds to `reached` the functions that f leads to at index `cut` or
// below, both ways on the variables above it, which the cube being widened
// leaves free; a constant true met sets the walk's `reached_one`. The
// walk w numbers its functions its own way and knows which it has met.
// The functions wait on a stack, the then child on top: they are met in
// the order of a recursion, whose depth would be the variables'.
template <typename W, typename N>
void descend_to_cut(W& w, N f, int32_t cut, std::vector<N>& pending, std::vector<N>& reached) {
  pending.push_back(f);
  while (!pending.empty()) {
    f = pending.back();
    pending.pop_back();
    if (W::constant(f)) {
      if (W::one(f)) w.reached_one = true;
      continue;
    }
    if (!w.first_meeting(f)) continue;
    if (w.level_of(f) >= cut) {
      reached.push_back(f);
      continue;
    }
    pending.push_back(w.low_of(f));
    pending.push_back(w.high_of(f));
  }
}

// Widens each cube of the list in place: drops its literals from the top
// of the order down while it stays disjoint from c, a function of that
// many variables.
void widen_top_down(fn c, int32_t variables, bdd_cubes& cubes);

}  // namespace bdd_lean_parts

#endif
