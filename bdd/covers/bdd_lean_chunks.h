// Storage in blocks that never move, for the tables of the widening by
// primes (bdd_lean_last_widened.cc), which grow by millions of entries on
// the largest next states, and for the cubes that the consensus meets
// (bdd_lean_consensus.cc): a vector doubled took fresh pages from the
// system at each size and copied the old ones over, and its pages were
// four in five of the page faults of the user's packing line at -c -O1.
// Blocks of 64 KB or so come from the allocator's heap, which keeps them
// for the next tables once freed, where the vectors, past its threshold,
// were mapped anew each time; blocks of a megabyte took 10 MB more at the
// peak of the C writer of a cycle of 64 steps, which widens many small
// functions.
#ifndef TARVEK_BDD_LEAN_CHUNKS_H
#define TARVEK_BDD_LEAN_CHUNKS_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "bdd_lean_int.h"

namespace bdd_lean_parts {

// A vector of plain values in blocks of 2^Bits; its entries stay in place.
template <typename T, unsigned Bits = 12>
class block_vector {
 public:
  T& operator[](size_t i) { return blocks[i >> Bits][i & mask]; }
  T const& operator[](size_t i) const { return blocks[i >> Bits][i & mask]; }
  size_t size() const { return n; }
  void push_back(T const& v) {
    if (n == blocks.size() << Bits) blocks.emplace_back(new T[size_t{1} << Bits]);
    (*this)[n++] = v;
  }
  // Grows to m entries, the new ones set to v.
  void grow_to(size_t m, T const& v) {
    while (n < m) push_back(v);
  }
  size_t bytes() const { return (blocks.size() << Bits) * sizeof(T); }

 private:
  static constexpr size_t mask = (size_t{1} << Bits) - 1;
  std::vector<std::unique_ptr<T[]>> blocks;
  size_t n = 0;
};

// Rows of words numbered in the order first met, each kept once, each
// whole in one block: the lists of cube numbers that the widening numbers
// run to thousands of words, and the index holds the top half of each
// one's hash. A row stays in place while others are numbered.
template <typename Word>
class numbered_rows {
 public:
  uint32_t id(Word const* row, size_t n) {
    index.make_room(64);
    uint64_t h = row_hash(row, n);
    size_t at;
    uint32_t k = index.find(h, [&](uint32_t j) { return size_of(j) == n && same_row(row, this->row(j), n); }, at);
    if (k != bdd_open::row_index::none) return k;
    k = count();
    if (blocks.empty() || used + n > block_size) {
      block_size = std::max(n, block_words);
      blocks.emplace_back(new Word[block_size]);
      used = 0;
    }
    Word* place = blocks.back().get() + used;
    std::copy(row, row + n, place);
    used += n;
    held += n;
    rows.push_back({place, static_cast<uint32_t>(n)});
    index.put_at(at, h, k);
    return k;
  }
  Word const* row(uint32_t k) const { return rows[k].at; }
  size_t size_of(uint32_t k) const { return rows[k].size; }
  uint32_t count() const { return static_cast<uint32_t>(rows.size()); }
  // The least that the rows hold: their words, where each starts, and the
  // index's slots if half full (they may be fuller or emptier).
  size_t bytes() const { return held * sizeof(Word) + rows.size() * (sizeof(row_at) + 2 * sizeof(uint64_t)); }

 private:
  static constexpr size_t block_words = (size_t{1} << 16) / sizeof(Word);
  struct row_at {
    Word const* at;
    uint32_t size;
  };
  std::vector<std::unique_ptr<Word[]>> blocks;
  size_t block_size = 0, used = 0, held = 0;
  block_vector<row_at> rows;
  bdd_open::row_index index;
};

}  // namespace bdd_lean_parts

#endif
