// Threshold forms found on the nodes of a function (see threshold_forms).
#include "bdd_lean_int.h"

namespace bdd_lean_parts {

// Each node after those below it, on a stack of its own: a path is as
// long as the variables. The else child of a node whose then child has
// no form is not asked about.
int32_t threshold_forms::of(fn f) {
  auto known = [&](fn g) -> int32_t const* {
    static int32_t const pure_one = 0;
    return g.is_one() ? &pure_one : ids.find(g.key());
  };
  if (int32_t const* k = known(f)) return *k;
  std::vector<fn> stack(1, f);
  // The form of h, or null when h's frame is to run first.
  auto ask = [&](fn h) {
    int32_t const* k = known(h);
    if (!k) stack.push_back(h);
    return k;
  };
  while (!stack.empty()) {
    fn g = stack.back();
    int32_t i = bdd_engine::index(g.n);
    fn hi = g.high(), lo = g.low();
    int32_t r = -1;
    if (hi.is_zero() || lo.is_zero()) {
      int32_t const* k = ask(hi.is_zero() ? lo : hi);
      if (!k) continue;
      if (*k >= 0) {
        int32_t below = *k;
        r = add(needs[below]);
        std::copy(row(below, 0), row(below, 4), row(r, 0));
        set_bit(row(r, hi.is_zero() ? 3 : 2), i);
      }
    } else {
      int32_t const* a = ask(hi);
      if (!a) continue;
      if (*a >= 0) {
        int32_t then_form = *a;
        int32_t const* b = ask(lo);
        if (!b) continue;
        if (*b >= 0) r = join(i, then_form, *b);
      }
    }
    ids.put(g.key(), r);
    stack.pop_back();
  }
  return *known(f);
}

int32_t threshold_forms::join(int32_t i, int32_t a, int32_t b) {
  std::vector<uint64_t> none(words, 0), one(2 * words, 0);
  int32_t l = -1, c = -1;  // forms whose L, whose C the result takes
  int32_t hi_need = 0, lo_need = 0;
  bool pa = pure(a), pb = pure(b);
  if (!pa && !pb) {
    if (!equal_with(row(a, 0), row(a, 1), row(b, 0), row(b, 1), none.data(), none.data()) ||
        !equal_with(row(a, 2), row(a, 3), row(b, 2), row(b, 3), none.data(), none.data()))
      return -1;
    l = c = a;
    hi_need = needs[a];
    lo_need = needs[b];
  } else if (pa != pb) {
    int32_t cube = pa ? a : b, other = pa ? b : a;
    int32_t cube_need;
    if (equal_with(row(cube, 2), row(cube, 3), row(other, 2), row(other, 3), none.data(), none.data()))
      cube_need = 0;
    else if (equal_with(row(cube, 2), row(cube, 3), row(other, 2), row(other, 3), row(other, 0), row(other, 1)))
      cube_need = width(other);
    else
      return -1;
    l = c = other;
    hi_need = pa ? cube_need : needs[other];
    lo_need = pa ? needs[other] : cube_need;
  } else {
    // Two cubes, one the other and a literal w: (v or w) . C, either way.
    int32_t small = count(row(a, 2)) + count(row(a, 3)) < count(row(b, 2)) + count(row(b, 3)) ? a : b;
    int32_t big = small == a ? b : a;
    for (size_t w = 0; w < words; ++w) {
      one[w] = row(big, 2)[w] & ~row(small, 2)[w];
      one[words + w] = row(big, 3)[w] & ~row(small, 3)[w];
    }
    if (count(one.data()) + count(one.data() + words) != 1 ||
        !equal_with(row(big, 2), row(big, 3), row(small, 2), row(small, 3), one.data(), one.data() + words))
      return -1;
    c = small;
    hi_need = small == a ? 0 : 1;
    lo_need = 1 - hi_need;
  }
  bool positive = hi_need + 1 == lo_need;
  if (!positive && lo_need + 1 != hi_need) return -1;
  int32_t r = add(positive ? lo_need : hi_need);
  if (l >= 0) std::copy(row(l, 0), row(l, 2), row(r, 0));
  else std::copy(one.begin(), one.end(), row(r, 0));
  std::copy(row(c, 2), row(c, 4), row(r, 2));
  set_bit(row(r, positive ? 0 : 1), i);
  return r;
}

}  // namespace bdd_lean_parts
