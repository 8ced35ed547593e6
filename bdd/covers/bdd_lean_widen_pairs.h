// The pairs of the primes that the widening by primes reads in its cuts
// (bdd_lean_last_widened.cc): which later primes' cubes lie within an
// earlier one's once it has lost a literal.
#ifndef TARVEK_BDD_LEAN_WIDEN_PAIRS_H
#define TARVEK_BDD_LEAN_WIDEN_PAIRS_H

#include "bdd_lean_int.h"

namespace bdd_lean_parts {

// For the primes of a run, in the list's order, by pair of an earlier
// prime i and a later one j: the deepest variable where i holds a literal
// that j lacks (0 if none). Cut at a node of variable x, the cube of i
// without its literal of x lies within the cube of j when that variable
// is x or above: the literals of both above x, and j's lack of i's
// literal of x, are what the path took away. So the later primes whose
// cubes lie within i's, cut at x, are a set of bits made once for each
// i and x that a cut meets, and a cut asks one bit of each cube after
// its first shortened one, where the cubes filed by a literal, asked of
// each, were made at every cut for 64 cubes on average on the user's
// packing line of 60 steps.
//
// A row of pairs is made the first time asked, its variables kept a bit
// of each in a word per 64 primes, so that the set of those at x or
// above is a few operations per word: compared one pair at a time, the
// sets (one for 24 questions) were a third of the cuts. Beyond `most`
// primes (the set of a cut is read in whole at each shortened cube) or
// 2^22 primes and variables, none is made; past 2^21 words of sets,
// they start anew.
class covering_primes {
 public:
  void start(bdd_cubes const& list, int32_t nbr_var, uint32_t most);
  void stop() {
    primes = nullptr;
    planes.reset();
  }
  bool made() const { return primes != nullptr; }
  size_t words() const { return set_words; }
  // The later primes whose cubes lie within prime i's cube without its
  // literal of x: the set's words that are not 0, as a count and then
  // pairs of a word's place and its bits. A set has a sixth of its words
  // set on the user's packing line of 60 steps, where the cuts or-ed 250
  // million words of them. They are kept by variable first: a cut asks
  // about one variable, for primes close together.
  uint64_t const* within(uint32_t i, int32_t x) {
    uint32_t& at = set_at[static_cast<size_t>(x) * size + i];
    if (at == 0) at = make_set(i, x);
    return &sets[at - 1];
  }

 private:
  uint32_t make_set(uint32_t i, int32_t x);
  void make_row(uint32_t i);
  bdd_cubes const* primes = nullptr;
  size_t size = 0, vars = 0, set_words = 0;
  size_t bits = 0;  // of a variable
  // By prime, word of 64 later primes and bit: that bit of the deepest
  // variable of each pair.
  std::unique_ptr<uint64_t[]> planes;
  std::vector<char> row_made;
  std::vector<uint32_t> set_at;  // by variable and prime: 1 + the set's first word, 0 for none yet
  std::vector<uint64_t> sets;
};

}  // namespace bdd_lean_parts

#endif
