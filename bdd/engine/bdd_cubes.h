// Cubes as rows of bits, the form in which the covers find their products
// and the cache keeps them.
#ifndef TARVEK_BDD_CUBES_H
#define TARVEK_BDD_CUBES_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Cubes over the variable indexes of one manager, each as two rows of bits
// (its positive and its negative literals), one after the other in one
// block: containment between cubes is a test of their literals.
class bdd_cubes {
 public:
  explicit bdd_cubes(int32_t nbr_var) : nbr_var(nbr_var), words(nbr_var > 64 ? (nbr_var + 63) / 64 : 1) {}
  size_t size() const { return bits.size() / (2 * words); }
  bool empty() const { return bits.empty(); }
  uint64_t const* pos(size_t k) const { return &bits[k * 2 * words]; }
  uint64_t const* neg(size_t k) const { return pos(k) + words; }
  uint64_t* pos(size_t k) { return &bits[k * 2 * words]; }
  uint64_t* neg(size_t k) { return pos(k) + words; }
  // Word by word: a cube is one or a few words, which a range insert
  // would move by a call to the library each.
  void push_back(uint64_t const* p, uint64_t const* n) {
    for (size_t w = 0; w < words; ++w) bits.push_back(p[w]);
    for (size_t w = 0; w < words; ++w) bits.push_back(n[w]);
  }
  void push_back(bdd_cubes const& other, size_t k) { push_back(other.pos(k), other.neg(k)); }
  void append(bdd_cubes const& other) { bits.insert(bits.end(), other.bits.begin(), other.bits.end()); }
  // Whole cubes' rows, as append_rows_to leaves them.
  void append_rows(uint64_t const* first, uint64_t const* last) { bits.insert(bits.end(), first, last); }
  void append_rows_to(std::vector<uint64_t>& out) const { out.insert(out.end(), bits.begin(), bits.end()); }
  void clear() { bits.clear(); }
  void reserve(size_t cubes) { bits.reserve(cubes * 2 * words); }
  // 1, 0 or 2 (absent) for the literal of cube k at index i.
  int literal(size_t k, int32_t i) const {
    uint64_t bit = uint64_t{1} << (i % 64);
    return (pos(k)[i / 64] & bit) ? 1 : (neg(k)[i / 64] & bit) ? 0 : 2;
  }
  // Calls put(index, positive) for each literal of cube k, top of the order
  // first.
  template <typename Put>
  void for_each_literal(size_t k, Put put) const {
    for (size_t w = 0; w < words; ++w) {
      uint64_t p = pos(k)[w], n = neg(k)[w];
      for (uint64_t all = p | n; all; all &= all - 1) {
        int b = __builtin_ctzll(all);
        put(static_cast<int32_t>(w * 64 + b), ((p >> b) & 1) != 0);
      }
    }
  }

  // The literal of cube k at the top of the order, as 2 index, + 1 when
  // negative; -1 for a cube without literals.
  int32_t first_literal(size_t k) const { return first_literal_of(pos(k), neg(k), words); }
  // The same of the cube of rows pos and neg, held anywhere.
  static int32_t first_literal_of(uint64_t const* pos, uint64_t const* neg, size_t words) {
    for (size_t w = 0; w < words; ++w) {
      uint64_t p = pos[w], all = p | neg[w];
      if (!all) continue;
      int b = __builtin_ctzll(all);
      return 2 * static_cast<int32_t>(w * 64 + b) + (((p >> b) & 1) ? 0 : 1);
    }
    return -1;
  }

  int32_t nbr_var;
  size_t words;

 private:
  std::vector<uint64_t> bits;
};

#endif
