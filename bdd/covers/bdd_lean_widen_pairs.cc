// The sets of later primes whose cubes lie within an earlier one's cut
// cube, made from the rows of the primes' pairs.
#include "bdd_lean_widen_pairs.h"

using namespace bdd_lean_parts;

void covering_primes::start(bdd_cubes const& list, int32_t nbr_var, uint32_t most) {
  size_t n = list.size();
  if (n == 0 || n > most || n * static_cast<size_t>(nbr_var) > (size_t{1} << 22)) return;
  primes = &list;
  size = n;
  vars = static_cast<size_t>(nbr_var);
  set_words = (n + 63) / 64;
  // Wide enough for the primes' variables and the nodes'.
  bits = 1;
  while ((size_t{1} << bits) < std::max(vars, 64 * list.words)) ++bits;
  planes.reset(new uint64_t[n * set_words * bits]);
  row_made.assign(n, 0);
  set_at.assign(n * vars, 0);
  sets.clear();
}

// 1 + the first word of the new set of prime i at x.
uint32_t covering_primes::make_set(uint32_t i, int32_t x) {
  size_t first = i / 64;
  if (sets.size() + set_words - first > (size_t{1} << 21)) {
    std::fill(set_at.begin(), set_at.end(), 0);
    sets.clear();
  }
  if (!row_made[i]) make_row(i);
  size_t at = sets.size();
  sets.resize(at + set_words - first);
  uint64_t* set = &sets[at];
  auto bound = static_cast<uint64_t>(x);
  for (size_t w = first; w < set_words; ++w) {
    // The lanes whose variable is at most x, from the highest bit down:
    // below while equal so far, lower at the first that differs.
    uint64_t const* plane = &planes[(size_t{i} * set_words + w) * bits];
    uint64_t below = 0, equal = ~uint64_t{0};
    for (size_t b = bits; b-- > 0;) {
      if (bound >> b & 1) {
        below |= equal & ~plane[b];
        equal &= plane[b];
      } else {
        equal &= ~plane[b];
      }
    }
    uint64_t lanes = below | equal;
    if (w == first) lanes &= ~uint64_t{0} << (i % 64) << 1;
    if (w + 1 == set_words && size % 64) lanes &= (uint64_t{1} << (size % 64)) - 1;
    set[w - first] = lanes;
  }
  return static_cast<uint32_t>(at + 1);
}

void covering_primes::make_row(uint32_t i) {
  size_t words = primes->words;
  uint64_t const* ip = primes->pos(i);
  uint64_t const* in = primes->neg(i);
  uint64_t* row = &planes[size_t{i} * set_words * bits];
  size_t first = i / 64;
  std::fill(row + first * bits, row + set_words * bits, 0);
  for (size_t j = i + 1; j < size; ++j) {
    uint64_t const* jp = primes->pos(j);
    uint64_t const* jn = primes->neg(j);
    uint64_t d = 0;
    for (size_t w = words; w-- > 0;) {
      uint64_t lacks = (ip[w] & ~jp[w]) | (in[w] & ~jn[w]);
      if (lacks) {
        d = 64 * w + 63 - static_cast<uint64_t>(__builtin_clzll(lacks));
        break;
      }
    }
    uint64_t* plane = row + j / 64 * bits;
    for (size_t b = 0; b < bits; ++b) plane[b] |= (d >> b & 1) << (j % 64);
  }
  row_made[i] = 1;
}
