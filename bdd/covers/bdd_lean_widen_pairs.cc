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
  if (sets.size() + 1 + 2 * (set_words - first) > (size_t{1} << 21)) {
    std::fill(set_at.begin(), set_at.end(), 0);
    sets.clear();
  }
  if (!row_made[i]) make_row(i);
  size_t at = sets.size();
  sets.push_back(0);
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
    if (!lanes) continue;
    sets.push_back(w);
    sets.push_back(lanes);
    ++sets[at];
  }
  return static_cast<uint32_t>(at + 1);
}

// An 8 x 8 matrix of bits, row r in byte r, turned so that bit c of
// row r lands in bit r of byte c.
static uint64_t turned(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x = x ^ t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x = x ^ t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  return x ^ t ^ (t << 28);
}

// The deepest variables of 64 pairs at a time, then their bits laid into
// the planes eight lanes by eight bits at once: a bit at a time, the
// planes were nine tenths of the rows' instructions.
void covering_primes::make_row(uint32_t i) {
  size_t words = primes->words;
  uint64_t const* ip = primes->pos(i);
  uint64_t const* in = primes->neg(i);
  uint64_t* row = &planes[size_t{i} * set_words * bits];
  size_t first = i / 64;
  std::fill(row + first * bits, row + set_words * bits, 0);
  uint32_t deepest[64];
  for (size_t w = first; w < set_words; ++w) {
    std::fill(deepest, deepest + 64, 0);
    for (size_t j = std::max<size_t>(64 * w, size_t{i} + 1); j < std::min(size, 64 * w + 64); ++j) {
      uint64_t const* jp = primes->pos(j);
      uint64_t const* jn = primes->neg(j);
      for (size_t v = words; v-- > 0;) {
        uint64_t lacks = (ip[v] & ~jp[v]) | (in[v] & ~jn[v]);
        if (lacks) {
          deepest[j % 64] = static_cast<uint32_t>(64 * v + 63 - static_cast<size_t>(__builtin_clzll(lacks)));
          break;
        }
      }
    }
    uint64_t* plane = row + w * bits;
    for (size_t k = 0; 8 * k < bits; ++k)
      for (size_t g = 0; g < 8; ++g) {
        uint64_t lanes = 0;
        for (size_t r = 0; r < 8; ++r) lanes |= uint64_t{deepest[8 * g + r] >> (8 * k) & 0xff} << (8 * r);
        if (!lanes) continue;
        lanes = turned(lanes);
        for (size_t c = 0; c < 8 && 8 * k + c < bits; ++c) plane[8 * k + c] |= (lanes >> (8 * c) & 0xff) << (8 * g);
      }
  }
  row_made[i] = 1;
}
