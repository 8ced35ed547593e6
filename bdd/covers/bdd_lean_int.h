// The lean covers: the products of the procedures of bdd_cover.cc, in
// their order, found on cubes of bits and on the nodes of the function
// itself. Containment between cubes is a test of their literals, a cube
// against a function a walk of the function's nodes. The nodes made are
// those of the ternary tree's consensus functions (the reduced cover's
// primes included), of what the prime cover has covered so far and of the
// functions returned; the disjoint cover makes none.
//
// What the files of the lean covers share, included by them alone: the
// cube tools, the walk of a function against a cube, the cube copy, the
// cube-set tests, the prime sets, the threshold forms and the memo of
// results. Each family has its file: bdd_lean_settings.cc (switches and
// notes), bdd_lean_cubes.cc (cube sets), bdd_lean_primes.cc (prime sets),
// bdd_lean_consensus.cc (primes by consensus on cubes),
// bdd_lean_thresholds.cc (threshold forms), bdd_lean_walk.cc (the prime
// walk), bdd_lean_disjoint.cc (the disjoint cover and its count),
// bdd_lean_last_widened.cc (the widening by primes and the tables a scope
// keeps), bdd_lean_reduce.cc (the reduced cover),
// bdd_lean_prime_cover.cc (the prime cover) and bdd_lean_simplify.cc (the
// simplification).
#ifndef TARVEK_BDD_LEAN_INT_H
#define TARVEK_BDD_LEAN_INT_H

#include <algorithm>
#include <memory>

#include "bdd_covers_int.h"

namespace bdd_lean_parts {

using fn = bdd_edge;

inline fn fn_of(bdd const& f) { return {f.node(), f.link_type()}; }

// The place of a row of words in a table by its low bits, which a
// product alone draws from the low bits of the words: cubes that differ on
// the variables of a word's high bits only would all meet. The high bits
// are mixed down.
//
// Each step of a chain waits on the one before: words of 32 bits go two
// at a time, in half the steps, and a long row by four chains, mixed at
// the end (the lists of cube numbers that the widening numbers at each cut
// of a line of 60 steps are of some fifty words).
template <typename Word>
uint64_t row_hash(Word const* row, size_t n) {
  auto step = [](uint64_t& h, uint64_t word) {
    h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 32;
  };
  constexpr size_t per = sizeof(Word) == 4 ? 2 : 1;
  auto word_at = [row](size_t w) -> uint64_t {
    if constexpr (per == 2) return static_cast<uint64_t>(row[w]) | static_cast<uint64_t>(row[w + 1]) << 32;
    return static_cast<uint64_t>(row[w]);
  };
  uint64_t h = n;
  size_t w = 0;
  if (n >= 8 * per) {
    uint64_t lane[4] = {n, 0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL};
    for (; w + 4 * per <= n; w += 4 * per)
      for (size_t k = 0; k < 4; ++k) step(lane[k], word_at(w + k * per));
    h = lane[0];
    for (size_t k = 1; k < 4; ++k) step(h, lane[k]);
  }
  for (; w + per <= n; w += per) step(h, word_at(w));
  if (w < n) step(h, static_cast<uint64_t>(row[w]));
  h *= 0xC2B2AE3D27D4EB4FULL;
  return h ^ (h >> 29);
}

// Rows are a few words: a call to the library's comparison for each cost
// more than the comparison.
template <typename Word>
bool same_row(Word const* a, Word const* b, size_t n) {
  for (size_t w = 0; w < n; ++w)
    if (a[w] != b[w]) return false;
  return true;
}

// Values by one non-constant function or an ordered pair of them, keyed
// by global ids in one word (a function's id key is below 2^32 and never
// 0): an entry takes two words where the nodes' addresses took three, for
// the memos that the largest next states fill with millions of pairs,
// each a slot of fresh memory to touch.
template <typename Value>
class id_table : public keyed_table<uint64_t, Value> {
 public:
  static uint64_t key(fn a) { return a.id_key(); }
  static uint64_t key(fn a, fn b) { return a.id_key() << 32 | b.id_key(); }
};

// The functions below a node numbered bottom up, children before their
// parents (then child first), with the level and the children of each:
// the walks of the widenings go through these arrays rather than the
// nodes. The calls wait on a stack of their own, a path being as long as
// the variables.
class node_numbers {
 public:
  static constexpr int32_t no = -1, yes = -2;  // the constants

  int32_t number(fn f) {
    stack.push_back({f, 0});
    int32_t last = no;
    while (!stack.empty()) {
      fn g = stack.back().first;
      int& stage = stack.back().second;
      if (g.is_constant()) {
        last = g.is_one() ? yes : no;
        stack.pop_back();
        continue;
      }
      if (stage == 0) {
        if (int32_t* known = numbers.find(g.key())) {
          last = *known;
          stack.pop_back();
          continue;
        }
        stage = 1;
        stack.push_back({g.high(), 0});
      } else if (stage == 1) {
        pending_high.push_back(last);
        stage = 2;
        stack.push_back({g.low(), 0});
      } else {
        auto d = static_cast<int32_t>(level.size());
        level.push_back(bdd_engine::index(g.n));
        high.push_back(pending_high.back());
        pending_high.pop_back();
        low.push_back(last);
        numbers.put(g.key(), d);
        last = d;
        stack.pop_back();
      }
    }
    return last;
  }
  size_t size() const { return level.size(); }

  std::vector<int32_t> level, high, low;  // by number

 private:
  word_table<int32_t> numbers;
  std::vector<std::pair<fn, int>> stack;
  std::vector<int32_t> pending_high;
};

inline bool has_bit(uint64_t const* row, int32_t i) { return (row[i / 64] >> (i % 64)) & 1u; }
inline void set_bit(uint64_t* row, int32_t i) { row[i / 64] |= uint64_t{1} << (i % 64); }
inline void clear_bit(uint64_t* row, int32_t i) { row[i / 64] &= ~(uint64_t{1} << (i % 64)); }

// The number of literals of cube k of the list.
inline int32_t literal_count(bdd_cubes const& list, size_t k) {
  int32_t c = 0;
  for (size_t w = 0; w < 2 * list.words; ++w) c += __builtin_popcountll(list.pos(k)[w]);
  return c;
}

// The order of cubes (a row of positive words, then as many negative
// ones) by their literals from the top variable down: at the first
// variable where two differ, the positive literal, then the negative one,
// then none.
inline bool literals_first(uint64_t const* a, uint64_t const* b, size_t words) {
  for (size_t w = 0; w < words; ++w) {
    uint64_t differ = (a[w] ^ b[w]) | (a[words + w] ^ b[words + w]);
    if (!differ) continue;
    uint64_t bit = differ & (~differ + 1);
    auto rank = [&](uint64_t const* c) { return (c[w] & bit) ? 0 : (c[words + w] & bit) ? 1 : 2; };
    return rank(a) < rank(b);
  }
  return false;
}

// True when every literal of the cube (p, n) is a literal of the cube
// (bp, bn): the second cube is contained in the first.
inline bool literals_within(uint64_t const* p, uint64_t const* n, uint64_t const* bp, uint64_t const* bn,
                            size_t words) {
  for (size_t w = 0; w < words; ++w)
    if ((p[w] & ~bp[w]) | (n[w] & ~bn[w])) return false;
  return true;
}

// True when the two cubes have a variable with opposite literals.
inline bool clash(uint64_t const* p, uint64_t const* n, uint64_t const* bp, uint64_t const* bn, size_t words) {
  for (size_t w = 0; w < words; ++w)
    if ((p[w] & bn[w]) | (n[w] & bp[w])) return true;
  return false;
}

// Whether a function is constant true on a cube: its nodes are walked
// along the cube's literals, both ways on the other variables, each
// branching node once per question. The answers of one question are kept
// in a table that the next question finds stale, with no clearing.
class cube_walk {
 public:
  bool within(fn f, uint64_t const* p, uint64_t const* n) {
    answers.clear();
    return all_one(f, p, n);
  }
  // The cube and the function are disjoint.
  bool outside(fn f, uint64_t const* p, uint64_t const* n) { return within({f.n, -f.link}, p, n); }

 private:
  struct answer {
    uintptr_t key = 0;
    uint64_t stamp = 0;  // of its question
    bool one = false;
  };

  bool all_one(fn f, uint64_t const* p, uint64_t const* n) {
    while (!f.is_constant()) {
      int32_t i = bdd_engine::index(f.n);
      if (has_bit(p, i)) {
        f = f.high();
      } else if (has_bit(n, i)) {
        f = f.low();
      } else {
        uintptr_t key = f.key();
        if (answer const* a = answers.find(hash(key), same{key})) return a->one;
        bool one = all_one(f.high(), p, n) && all_one(f.low(), p, n);
        answer b;
        b.key = key;
        b.one = one;
        answers.put_at(answers.place(hash(key), same{key}), b);
        if (2 * answers.size() > answers.capacity())
          answers.resize(2 * answers.capacity(), [](answer const& x) { return hash(x.key); });
        return one;
      }
    }
    return f.link == 1;
  }
  static uint64_t hash(uintptr_t key) { return (static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> 32; }
  struct same {
    uintptr_t key;
    bool operator()(answer const& a) const { return a.key == key; }
  };
  // The answers of the question asked, the others stale by their stamp.
  bdd_open::open_table<answer, bdd_open::stamp_vacancy<answer>> answers{256};
};

// A cube of a list, widened literal by literal; up to 256 variables it
// needs no allocation.
struct cube_copy {
  cube_copy(bdd_cubes const& list, size_t k) : words(list.words) {
    if (words > small_words) more.resize(2 * words);
    std::copy(list.pos(k), list.pos(k) + words, pos());
    std::copy(list.neg(k), list.neg(k) + words, neg());
  }
  uint64_t* pos() { return words > small_words ? more.data() : small; }
  uint64_t* neg() { return pos() + words; }
  uint64_t const* begin() { return pos(); }
  uint64_t const* end() { return pos() + 2 * words; }
  // Whether the cube without its literal at index i passes the test; the
  // cube is left as it was.
  template <typename Test>
  bool passes_without(int32_t i, Test passes) {
    uint64_t had_pos = pos()[i / 64], had_neg = neg()[i / 64];
    clear_bit(pos(), i);
    clear_bit(neg(), i);
    bool r = passes(pos(), neg());
    pos()[i / 64] = had_pos;
    neg()[i / 64] = had_neg;
    return r;
  }
  // Drops the literal at index i when the cube without it passes the test.
  template <typename Test>
  void drop_if(int32_t i, Test passes) {
    if (!passes_without(i, passes)) return;
    clear_bit(pos(), i);
    clear_bit(neg(), i);
  }
  static constexpr size_t small_words = 4;
  size_t words;
  uint64_t small[2 * small_words];
  std::vector<uint64_t> more;
};

// The cubes of a list of distinct cubes that lie within the union of all
// the others go to `covered`, the rest to `uncovered`, in order.
void split_covered(bdd_cubes const& list, bdd_cubes& uncovered, bdd_cubes& covered);

// To a cover that holds the essential primes of a function, the other
// primes that the prime cover takes, in their order: each other disjoint
// from what the cover covers so far, then each that it leaves partly
// uncovered.
void add_other_primes(bdd_cubes& cover, bdd_cubes const& others);

// The cubes that the others still kept cover are dropped, in order, from a
// list of distinct cubes.
void drop_covered(bdd_cubes const& list, bdd_cubes& kept);

// The last copy of each cube of a list, in order.
void last_copies(bdd_cubes const& list, bdd_cubes& copies);

// The prime implicants of the functions below a node, by the usual
// recursion: those of (x, high, low) are the primes of the consensus
// high . low, the primes of high that are no implicant of low, behind x,
// and those of low that are no implicant of high, behind not x. A prime of
// a cofactor that is an implicant of the other cofactor is one of the
// consensus, whose primes are those of the function without x. Every
// function met has no more primes than the one asked about, so that the
// bound holds below it too; a function with more primes than the bound,
// or above one, has none here. A consensus that is one of the cofactors
// (one lies within the other) is found on the sets; the others are made in
// the manager and held until the sets go.
class prime_sets {
 public:
  prime_sets(bddpp_manager* m, uint32_t most);

  // The primes of f, or null past the bound.
  bdd_cubes const* of(bdd const& f);

  // The functions met so far, each consensus included.
  size_t functions_met() const { return met_count; }

  // The primes of f that sets of their own, made for this call, would give
  // (null where they would give none), with the sets and consensus
  // functions of the calls before (see bdd_lean_primes.cc).
  bdd_cubes const* alone(bdd const& f);
  // What alone holds, room reserved included: the cubes, the sets and the
  // functions, with the tables that number them (more than their rows on
  // narrow diagrams).
  size_t alone_bytes() const {
    return rows.capacity() * sizeof(uint64_t) + members.capacity() * sizeof(uint32_t) + mets.capacity() * sizeof(met) +
           sets.capacity() * sizeof(sets[0]) + marks.capacity() * sizeof(uint32_t) + cube_ids.held_bytes() +
           met_numbers.held_bytes();
  }
  uint32_t bound() const { return most; }
  int32_t nbr_variables() const { return nbr_var; }

 private:
  int32_t id(bdd const& f);
  bool known(fn f, int32_t& r);
  int32_t join(int32_t x, int32_t h, int32_t l, int32_t c);

  struct call {
    fn f;
    int stage;
    int32_t h, l;
  };
  fn consensus(call const& c);
  uint32_t cube_id(int32_t literal, uint32_t below);
  uint64_t const* row(uint32_t cube) const { return rows.data() + cube * scratch.size(); }
  bool lies_within(int32_t a, int32_t b);
  bool low_within(int32_t h, int32_t l);
  template <typename OfA>
  bool misses_within(size_t sizes, uint32_t const* begin, uint32_t const* end, OfA of_a);
  uint32_t mark(int32_t s);
  bool marked(uint32_t cube, uint32_t by) const { return cube < marks.size() && marks[cube] == by; }

  bddpp_manager* m;
  uint32_t most;
  int32_t nbr_var;  // m's when the sets began: their rows are that wide
  std::vector<call> calls;
  // A set is a run of cube numbers in `members`: a function high in a
  // large diagram holds most of the primes of those below it, and copying
  // each set's cubes whole took most of the time and memory.
  // A cube numbered by its top literal and the number of the cube of its
  // other literals, all below: each new cube is a prime of a cofactor
  // behind the literal of the node's variable. Numbered by their rows, the
  // cubes took a hash of every word of the row for each member of each set
  // made, the most costly part of the sets on the next states of a long
  // cycle, whose rows are as wide as the variables.
  word_table<uint32_t> cube_ids;  // by 2 x index + 1 when negative, plus 1, and the cube below
  std::vector<std::pair<int32_t, uint32_t>> lifts;  // by cube: the literal it was last lifted by, and to
  std::vector<uint64_t> rows;  // by cube number: positive literals, then negative ones
  std::vector<uint32_t> members;
  std::vector<std::pair<size_t, size_t>> sets;  // begin and size; 0 false, 1 true
  std::vector<std::unique_ptr<bdd_cubes>> shown;  // by set, once asked for
  // The consensus functions made, held while the sets live: every other
  // function met lies below one of them or below the function asked
  // about, whose nodes hold their children. A handle for each function
  // met, three per node, grew a vector of fresh pages for each next state
  // of a packing line, a tenth of its prime sets' time.
  std::vector<bdd> held;
  size_t met_count = 0;  // three per node met, one per consensus
  // By global id: entries of two words where nodes' addresses took three;
  // the keys dense enough in an array of their own (see keep).
  id_table<int32_t> ids;
  std::vector<int32_t> by_key;  // unmade where none
  size_t kept_count = 0;        // in by_key
  void keep(uint64_t key, int32_t r);
  // The stamp of the last set marked, by cube number: a set's members
  // found without a table of their own.
  std::vector<uint32_t> marks;
  uint32_t stamp = 0;
  int32_t last_marked = -1;  // the set whose marks the stamp holds
  std::vector<uint32_t> misses;
  // The members of set h that set l lacks, in h's order, gathered by
  // the last test of l within h, and that pair of sets.
  std::vector<uint32_t> high_rest;
  std::pair<int32_t, int32_t> rest_of{-1, -1};
  std::vector<uint64_t> scratch;

  // alone's: each function met by number, with the numbers of its
  // cofactors and consensus once known, and its set once made (-1 past
  // the bound, whatever the call).
  static constexpr int32_t is_false = -1, is_true = -2, unnumbered = -3;  // numbers
  static constexpr int32_t unmade = -2;                                     // sets
  struct met {
    fn f;
    int32_t hi = unnumbered, lo = unnumbered, with = unnumbered;
    int32_t set = unmade;
    uint32_t call = 0;  // the last call that met it
  };
  struct alone_frame {
    int32_t u;
    int stage;
    int32_t h, l;
  };
  int32_t alone_number(fn g);
  int32_t alone_child(int32_t u, bool high);
  int32_t alone_consensus(alone_frame const& c);
  bool alone_enter(int32_t u, int32_t& r);
  // The one recursion of id and alone, and how each meets functions.
  template <typename Walk, typename Frame>
  int32_t walk(Walk& w, std::vector<Frame>& stack);
  struct by_handles;
  struct by_numbers;
  std::vector<met> mets;
  word_table<int32_t> met_numbers;
  std::vector<alone_frame> frames;
  std::vector<bdd> made;  // the consensus functions of the call
  std::unique_ptr<bdd_cubes> alone_shown;
  uint32_t alone_call = 0;
  size_t alone_held = 0;  // what `held` would hold in sets of the call's own
  bool cut = false;       // the call met sets' own bound on the functions held
};

// The primes of the disjunction of the cubes, every one (the same set as
// the prime sets give), found by consensus on the cubes one variable after
// the other: each pair that clashes on that variable alone gives the cube
// of both without it, and a cube that holds all the literals of another
// is dropped. False when more than `most` cubes are held at once or the
// budget of rows read is spent.
bool primes_by_consensus(bdd_cubes const& cubes, size_t most, uint64_t budget, bdd_cubes& primes);

// The cubes that simplify3 or-ed into a function, kept in the manager's
// memo of covers until a node may leave its table; false when none are.
void remember_made_of(bddpp_manager* m, bdd const& f, bdd_cubes const& cubes);
bool made_of(bddpp_manager* m, fn f, bdd_cubes& cubes);

// The primes of f by consensus on the cubes kept for it (see made_of), at
// most `most` of them; false when none are kept or the consensus passes
// its bounds.
bool primes_made_of(bddpp_manager* m, fn f, uint64_t most, bdd_cubes& primes);

// The prime sets kept with the manager aside s of a bdd_work_kept_aside of
// m, shared by the calls of bdd_work_aside while it lives, with a bound of
// `most` on each set; null when s is no such manager. They start anew
// when they have met `most` functions: the handles they hold are the
// memory they keep.
prime_sets* kept_prime_sets(bddpp_manager* m, bddpp_manager* s, uint32_t most);

// The tables of the widening by primes kept with the manager aside of a
// bdd_work_kept_aside of m, null when none lives: its nodes, which no
// collection frees while it lives, key answers that the next calls meet
// again; and those of m's own functions, kept while m makes no collection
// and no variable.
class kept_widening;
kept_widening* make_kept_widening(int32_t nbr_var);
struct kept_widening_end {
  void operator()(kept_widening* k) const;
};
kept_widening* kept_widening_of(bddpp_manager* m);

// Functions of the form T . C: at least `need` of the literals of L true
// (a threshold, any polarities; the or of L at need 1, its and at need
// |L|) and every literal of the cube C, L and C on distinct variables. A
// cube alone, the constant true included, is kept with need 0 and no L;
// otherwise 0 < need < |L|, and L, C and need are the function's own: C is
// what every prime holds, L what some do. Found from the nodes bottom up,
// making none: below a variable v, either one cofactor is false (v is a
// literal of C) or both cofactors are forms with the same L and C whose
// needs differ by one (v joins L, positive when its then cofactor needs
// less), a cube standing for T(0; L) . C and for T(|L|; L) . (C - L).
class threshold_forms {
 public:
  explicit threshold_forms(size_t words) : words(words) { add(0); }

  // The form of f, not false, or -1.
  int32_t of(fn f);

  // The number of literals of L.
  int32_t width(int32_t k) { return count(row(k, 0)) + count(row(k, 1)); }

  // Calls put(pos, neg) for each prime of form k behind the cube (pos,
  // neg), in the order of the ternary tree's walk (see implicant_search).
  template <typename Put>
  void for_each_prime(int32_t k, uint64_t const* pos, uint64_t const* neg, Put put) {
    std::vector<std::pair<int32_t, bool>> literals;
    for (size_t w = 0; w < words; ++w)
      for (uint64_t bits = row(k, 0)[w] | row(k, 1)[w]; bits; bits &= bits - 1) {
        auto i = static_cast<int32_t>(w * 64 + __builtin_ctzll(bits));
        literals.push_back({i, has_bit(row(k, 0), i)});
      }
    std::vector<uint64_t> cube(2 * words);
    for (size_t w = 0; w < words; ++w) {
      cube[w] = pos[w] | row(k, 2)[w];
      cube[words + w] = neg[w] | row(k, 3)[w];
    }
    choose(literals, 0, needs[k], cube, put);
  }

 private:
  // The primes hold `left` more literals of L from t on: the literal
  // first where a positive literal is taken, last where a negative one is.
  template <typename Put>
  void choose(std::vector<std::pair<int32_t, bool>> const& literals, size_t t, int32_t left,
              std::vector<uint64_t>& cube, Put& put) {
    if (left == 0) {
      put(cube.data(), cube.data() + words);
      return;
    }
    if (literals.size() - t < static_cast<size_t>(left)) return;
    int32_t i = literals[t].first;
    bool positive = literals[t].second;
    uint64_t* half = cube.data() + (positive ? 0 : words);
    if (!positive) choose(literals, t + 1, left, cube, put);
    set_bit(half, i);
    choose(literals, t + 1, left - 1, cube, put);
    clear_bit(half, i);
    if (positive) choose(literals, t + 1, left, cube, put);
  }

  // Rows of form k: 0 and 1 the positive and negative literals of L, 2 and
  // 3 those of C.
  uint64_t* row(int32_t k, int r) { return &rows[(4 * static_cast<size_t>(k) + r) * words]; }
  int32_t add(int32_t need) {
    needs.push_back(need);
    rows.resize(rows.size() + 4 * words, 0);
    return static_cast<int32_t>(needs.size() - 1);
  }
  int32_t count(uint64_t const* r) {
    int32_t c = 0;
    for (size_t w = 0; w < words; ++w) c += __builtin_popcountll(r[w]);
    return c;
  }
  bool pure(int32_t k) { return width(k) == 0; }
  // Whether the cube of rows (p, n) equals that of rows (q, r) with the
  // rows (s, t) added.
  bool equal_with(uint64_t const* p, uint64_t const* n, uint64_t const* q, uint64_t const* r, uint64_t const* s,
                  uint64_t const* t) {
    for (size_t w = 0; w < words; ++w)
      if (p[w] != (q[w] | s[w]) || n[w] != (r[w] | t[w])) return false;
    return true;
  }

  // The form of (v at index i, then a, else b), both not false, or -1.
  int32_t join(int32_t i, int32_t a, int32_t b);

  size_t words;
  std::vector<int32_t> needs;
  std::vector<uint64_t> rows;
  word_table<int32_t> ids;
};

// The function below the nodes with a false child at the top of g (a
// chain of literals), each literal given to `literal` (index, and whether
// positive) from the top down: in a loop, a chain being as long as the
// variables.
template <typename Literal>
fn below_top_literals(fn g, Literal literal) {
  while (!g.is_constant() && (g.high().is_zero() || g.low().is_zero())) {
    bool positive = g.low().is_zero();
    literal(static_cast<int32_t>(bdd_engine::index(g.n)), positive);
    g = positive ? g.high() : g.low();
  }
  return g;
}

// The cubes that `make(g, cubes)` finds for a function g, kept under
// `what` (a method, or -1 for the prime implicants) for the next call
// while the cache is on. A literal and a function g below it (a gate of
// the sc netlist, say) has the cubes of g, each with that literal: its
// tree is the tree of g behind the literal, its disjoint cover g's, and
// every comparison of the reduced and prime covers compares the same parts
// of g's cubes.
template <typename Make>
void remembered(bddpp_manager* m, bdd const& f, int what, bdd_cubes& out, Make make) {
  std::vector<std::pair<int32_t, bool>> literals;
  fn g = below_top_literals(fn_of(f), [&](int32_t i, bool positive) { literals.push_back({i, positive}); });
  bdd_cubes made(m->nbr_variables());
  if (g.is_one()) {
    std::vector<uint64_t> no_literal(2 * made.words, 0);
    made.push_back(no_literal.data(), no_literal.data() + made.words);
  } else {
    bdd_cache& cache = bdd_engine::cache(m);
    uintptr_t key = g.key();
    auto kind = static_cast<uintptr_t>(what + 1);
    if (!cache.on || !cache.lean.find(key, kind, made)) {
      make(bdd(m, g.link, g.n), made);
      if (cache.on) cache.lean.put(key, kind, made);
    }
  }
  for (auto const& literal : literals)
    for (size_t k = 0; k < made.size(); ++k) set_bit(literal.second ? made.pos(k) : made.neg(k), literal.first);
  out.append(made);
}

}  // namespace bdd_lean_parts

#endif
