// The primes of a function from cubes whose disjunction it is, found on
// the cubes by consensus rather than on the function's nodes.
#include <algorithm>

#include "bdd_lean_chunks.h"

using namespace bdd_lean_parts;

namespace {

// A literal as 2 index, + 1 when negative, for each literal of the cube
// (p, n), the positive ones of each word first.
template <typename Put>
void each_literal(uint64_t const* p, uint64_t const* n, size_t words, Put put) {
  for (size_t w = 0; w < words; ++w) {
    for (uint64_t b = p[w]; b; b &= b - 1) put(static_cast<uint32_t>(2 * (64 * w + __builtin_ctzll(b))));
    for (uint64_t b = n[w]; b; b &= b - 1) put(static_cast<uint32_t>(2 * (64 * w + __builtin_ctzll(b)) + 1));
  }
}

// The number of the bits of row set before place `end`.
size_t bits_before(std::vector<uint64_t> const& row, size_t end) {
  size_t c = 0;
  for (size_t q = 0; q * 64 < end; ++q) {
    uint64_t word = row[q];
    if (end < q * 64 + 64) word &= ~(~uint64_t{0} << (end - q * 64));
    c += static_cast<size_t>(__builtin_popcountll(word));
  }
  return c;
}

// The cubes held while the consensus runs: rows of bits as bdd_cubes keeps
// them, a signature of the literals of each (a bit per literal, folded to
// one word) to pass over most of the rows that a test of containment would
// read, and whether each is still held.
//
// The cubes of a next state of a line of 60 steps have 35 literals on
// average, a few of them in nearly every cube and most in a few: the held
// cubes are found by their literals rather than by a pass over all of them
// (which read 19 million rows and 1.5 million pairs for each of its
// largest next states, four fifths of the consensus's time). The budget
// still counts what those passes would read: the same inputs end on it as
// before, and the work behind each unit is less.
class consensus_set {
 public:
  consensus_set(size_t words, uint64_t budget)
      : words(words), budget(budget), holders(128 * words), filed(128 * words + 1) {
    std::fill(std::begin(last_within), std::end(last_within), SIZE_MAX);
  }

  // Whether one of the last few held cubes found to hold a cube has all
  // the literals of (p, n): they hold most of the next ones, which come
  // from pairs that share a cube.
  bool recently_within(uint64_t const* p, uint64_t const* n) const {
    for (size_t k : last_within)
      if (k < held && alive[k] && literals_within(pos(k), neg(k), p, n, words)) return true;
    return false;
  }
  // Whether any held cube has them; true too once the budget is spent,
  // which the caller reads from `spent`. A cube with all of them is filed
  // under one of them, or has none: the lists of their literals hold it.
  // The last added of those found is kept for `recently_within`, as a pass
  // from the last would find it.
  bool within_held(uint64_t const* p, uint64_t const* n, uint64_t s) {
    if (!charge(held)) return true;
    size_t found = SIZE_MAX;
    auto look = [&](cube_list const& list) {
      size_t i = list.ids.size(), after = 0;
      if (found != SIZE_MAX)
        after = static_cast<size_t>(std::upper_bound(list.ids.begin(), list.ids.end(), found) - list.ids.begin());
      while (i-- > after) {
        if (list.sigs[i] & ~s) continue;
        uint32_t k = list.ids[i];
        if (alive[k] && literals_within(pos(k), neg(k), p, n, words)) {
          found = k;
          return;
        }
      }
    };
    each_literal(p, n, words, [&](uint32_t l) { look(filed[l]); });
    look(filed.back());
    if (found == SIZE_MAX) return false;
    last_within[next_last++ % 4] = found;
    return true;
  }

  // Adds the cube unless a held one has all its literals; then drops the
  // held cubes that have all of its own, among the holders of its rarest
  // literal. False once the budget is spent.
  bool add(uint64_t const* p, uint64_t const* n) {
    uint64_t s = signature(p, n);
    if (recently_within(p, n) || within_held(p, n, s)) return !spent;
    if (!charge(held)) return false;
    cube_list const* rarest = nullptr;
    each_literal(p, n, words, [&](uint32_t l) {
      if (!rarest || holders[l].ids.size() < rarest->ids.size()) rarest = &holders[l];
    });
    auto drop_within = [&](size_t k) {
      if (!alive[k] || !literals_within(p, n, pos(k), neg(k), words)) return;
      alive[k] = 0;
      --rows_alive;
      dropped.push_back(static_cast<uint32_t>(k));
    };
    if (rarest) {
      for (size_t i = 0; i < rarest->ids.size(); ++i)
        if (!(s & ~rarest->sigs[i])) drop_within(rarest->ids[i]);
    } else {
      for (size_t k = 0; k < held; ++k)
        if (!(s & ~sig[k])) drop_within(k);
    }
    rows.insert(rows.end(), p, p + words);
    rows.insert(rows.end(), n, n + words);
    sig.push_back(s);
    alive.push_back(1);
    ++rows_alive;
    file(held++);
    return true;
  }

  // Each pair of held cubes, one with x and one with not x, that clash on x
  // alone gives their consensus: both without x. A cube added while x is
  // done has no literal of x, so that a pass over the cubes held before it
  // begins meets every pair.
  bool resolve(int32_t x, size_t most) {
    size_t w = static_cast<size_t>(x) / 64;
    uint64_t bit = uint64_t{1} << (x % 64);
    with.clear();
    without.clear();
    for (size_t k = 0; k < held; ++k) {
      if (!alive[k]) continue;
      if (pos(k)[w] & bit) with.push_back(static_cast<uint32_t>(k));
      if (neg(k)[w] & bit) without.push_back(static_cast<uint32_t>(k));
    }
    if (with.empty() || without.empty()) return true;
    dropped.clear();
    size_t places = (without.size() + 63) / 64;
    alive_without.assign(places, ~uint64_t{0});
    if (without.size() % 64) alive_without.back() >>= 64 - without.size() % 64;
    // A cube holds at most 64 literals a word: making the rows of literals
    // reads no more than 64 cubes with x tested against each cube without
    // x, so that below that (on most variables) each pair is tested.
    bool by_literals = with.size() >= 64;
    row_of.clear();
    if (by_literals) file_without(x, places);
    for (uint32_t a : with) {
      if (!alive[a]) continue;
      if (by_literals) {
        clashes_by_literals(a, x, places);
      } else {
        clashes_one_by_one(a, w, bit, places);
      }
      if (!pairs_of(a, x, most)) return false;
    }
    compact();
    return true;
  }

  void take(bdd_cubes& out) const {
    for (size_t k = 0; k < held; ++k)
      if (alive[k]) out.push_back(pos(k), neg(k));
  }

 private:
  uint64_t const* pos(size_t k) const { return rows.data() + k * 2 * words; }
  uint64_t const* neg(size_t k) const { return pos(k) + words; }

  uint64_t signature(uint64_t const* p, uint64_t const* n) const { return fold(p[0]) | fold(n[0]) << 32 | rest(p, n); }
  static uint64_t fold(uint64_t w) { return (w | w >> 32) & 0xffffffffu; }
  uint64_t rest(uint64_t const* p, uint64_t const* n) const {
    uint64_t r = 0;
    for (size_t v = 1; v < words; ++v) r |= fold(p[v]) | fold(n[v]) << 32;
    return r;
  }

  bool charge(uint64_t cost) {
    if (budget < cost) {
      spent = true;
      return false;
    }
    budget -= cost;
    return true;
  }

  // Cube k among the holders of each of its literals, and filed under the
  // one of them held by the fewest cubes (or apart when it has none).
  void file(size_t k) {
    auto id = static_cast<uint32_t>(k);
    cube_list* rarest = &filed.back();
    size_t fewest = SIZE_MAX;
    each_literal(pos(k), neg(k), words, [&](uint32_t l) {
      if (holders[l].ids.size() < fewest) {
        fewest = holders[l].ids.size();
        rarest = &filed[l];
      }
      holders[l].push(id, sig[k]);
    });
    rarest->push(id, sig[k]);
  }

  // The pairs of a with the cubes without x, in their order. Those that
  // clash on another variable give nothing, nor those whose consensus a
  // cube of `recently_within` holds (`covered`, which each add may
  // change): they are passed over by words. Each pair is charged as the
  // pass over them charged it, once for each cube without x still held
  // when met, all at the end: a budget that the pass spent before the end
  // is spent by then too. False when a bound is passed.
  bool pairs_of(uint32_t a, int32_t x, size_t most) {
    size_t w = static_cast<size_t>(x) / 64;
    uint64_t bit = uint64_t{1} << (x % 64);
    size_t met_then_dropped = 0, end = without.size();
    covered_by_recent(a, x);
    for (size_t q = 0; q < alive_without.size() && end == without.size(); ++q) {
      uint64_t open = alive_without[q] & ~clashes[q] & ~covered[q];
      while (open) {
        size_t j = 64 * q + static_cast<size_t>(__builtin_ctzll(open));
        uint64_t const *ap = pos(a), *bp = pos(without[j]);  // each time: an add may move the rows
        uint64_t* cp = c.data();
        for (size_t v = 0, n = 2 * words; v < n; ++v) cp[v] = ap[v] | bp[v];
        cp[w] &= ~bit;
        cp[words + w] &= ~bit;
        // A cube met before was held or found within a held one then: what
        // drops a held cube holds fewer literals, so that either way a held
        // cube still has all the literals of this one. The cubes met are
        // kept up to a bound (a line of 60 steps meets 420,000 on its
        // largest next state), past which each is asked of the held ones:
        // the pairs alone, bounded by the budget, could fill gigabytes.
        open &= open - 1;
        if (recently_within(cp, cp + words)) continue;
        uint32_t known = seen.count();
        if (known < most_seen && seen.id(cp, 2 * words) < known) continue;
        if (!add(cp, cp + words)) return false;
        if (rows_alive > most) return false;
        for (uint32_t k : dropped) {
          auto at = std::lower_bound(without.begin(), without.end(), k);
          if (at == without.end() || *at != k) continue;
          auto i = static_cast<size_t>(at - without.begin());
          alive_without[i / 64] &= ~(uint64_t{1} << (i % 64));
          if (i <= j) ++met_then_dropped;
        }
        dropped.clear();
        if (!alive[a]) {
          end = j + 1;
          break;
        }
        // The cubes of `recently_within` may have changed both ways.
        covered_by_recent(a, x);
        open = alive_without[q] & ~clashes[q] & ~covered[q] & (~uint64_t{1} << (j % 64));
      }
    }
    return charge(bits_before(alive_without, end) + met_then_dropped);
  }

  // The cubes without x whose consensus with a (a cube with x) one of the
  // cubes of `recently_within` holds: a cube k without a literal of x
  // holds it when the literals of k that a lacks are all in the cube
  // without x, the places of whose holders are in the rows of literals.
  // None without those rows.
  void covered_by_recent(uint32_t a, int32_t x) {
    covered.assign(clashes.size(), 0);
    if (row_of.empty()) return;
    size_t w = static_cast<size_t>(x) / 64;
    uint64_t bit = uint64_t{1} << (x % 64);
    for (size_t k : last_within) {
      if (k >= held || !alive[k] || ((pos(k)[w] | neg(k)[w]) & bit)) continue;
      residue.assign(clashes.size(), ~uint64_t{0});
      bool some = true;
      uint64_t const* ap = pos(a);
      uint64_t const* kp = pos(k);
      for (size_t v = 0; v < 2 * words; ++v) lacking[v] = kp[v] & ~ap[v];
      each_literal(lacking.data(), lacking.data() + words, words, [&](uint32_t l) {
        if (row_of[l] == UINT32_MAX) {
          some = false;
          return;
        }
        uint64_t const* row = literal_rows.data() + size_t{row_of[l]} * clashes.size();
        for (size_t q = 0; q < residue.size(); ++q) residue[q] &= row[q];
      });
      if (!some) continue;
      for (size_t q = 0; q < residue.size(); ++q) covered[q] |= residue[q];
    }
  }

  // The cubes without x that clash with a on another variable, each
  // tested: for a few cubes with x.
  void clashes_one_by_one(uint32_t a, size_t w, uint64_t bit, size_t places) {
    clashes.assign(places, 0);
    for (size_t j = 0; j < without.size(); ++j) {
      uint32_t b = without[j];
      uint64_t other = 0;
      for (size_t v = 0; v < words; ++v) other |= ((pos(a)[v] & neg(b)[v]) | (neg(a)[v] & pos(b)[v])) & (v == w ? ~bit : ~uint64_t{0});
      if (other) clashes[j / 64] |= uint64_t{1} << (j % 64);
    }
  }

  // For many cubes with x, a row of the cubes without x by each literal
  // they hold (the places of its holders), so that the clashes of a cube
  // with x are the union of the rows of its opposite literals: a word of a
  // row stands for 64 pairs. The rows are made only for the literals met.
  void file_without(int32_t x, size_t places) {
    row_of.assign(128 * words, UINT32_MAX);
    literal_rows.clear();
    uint32_t nbr_rows = 0;
    for (size_t j = 0; j < without.size(); ++j) {
      each_literal(pos(without[j]), neg(without[j]), words, [&](uint32_t l) {
        if (l / 2 == static_cast<uint32_t>(x)) return;
        if (row_of[l] == UINT32_MAX) {
          row_of[l] = nbr_rows++;
          literal_rows.resize(nbr_rows * places, 0);
        }
        literal_rows[row_of[l] * places + j / 64] |= uint64_t{1} << (j % 64);
      });
    }
  }
  void clashes_by_literals(uint32_t a, int32_t x, size_t places) {
    clashes.assign(places, 0);
    each_literal(pos(a), neg(a), words, [&](uint32_t l) {
      uint32_t r = row_of[l ^ 1];
      if (l / 2 == static_cast<uint32_t>(x) || r == UINT32_MAX) return;
      uint64_t const* row = literal_rows.data() + size_t{r} * places;
      for (size_t q = 0; q < places; ++q) clashes[q] |= row[q];
    });
  }

  // Drops the rows of the cubes no longer held, so that the passes read
  // only the live ones, and files the others anew under their numbers.
  void compact() {
    if (2 * rows_alive > held) return;
    size_t to = 0;
    for (size_t k = 0; k < held; ++k) {
      if (!alive[k]) continue;
      std::copy(rows.begin() + static_cast<std::ptrdiff_t>(k * 2 * words),
                rows.begin() + static_cast<std::ptrdiff_t>((k + 1) * 2 * words),
                rows.begin() + static_cast<std::ptrdiff_t>(to * 2 * words));
      sig[to] = sig[k];
      alive[to] = 1;
      ++to;
    }
    held = to;
    rows.resize(to * 2 * words);
    sig.resize(to);
    alive.resize(to);
    for (auto& list : holders) list.clear();
    for (auto& list : filed) list.clear();
    for (size_t k = 0; k < held; ++k) file(k);
  }

  size_t words;
  uint64_t budget;
  bool spent = false;
  size_t held = 0;  // cubes added, those dropped since included
  std::vector<uint64_t> rows, sig;
  std::vector<char> alive;
  size_t rows_alive = 0;  // cubes still held
  // By literal: the held cubes that have it, and those filed under it (the
  // last list for those without literals); in the order added, each with
  // its signature, which passes over most of them without reading more.
  struct cube_list {
    std::vector<uint32_t> ids;
    std::vector<uint64_t> sigs;
    void push(uint32_t id, uint64_t s) {
      ids.push_back(id);
      sigs.push_back(s);
    }
    void clear() {
      ids.clear();
      sigs.clear();
    }
  };
  std::vector<cube_list> holders, filed;
  std::vector<uint32_t> dropped;  // by the last add
  // Of the variable being resolved: the cubes with it and those with its
  // negation, which of the latter are still held, and which clash with
  // the cube with it at hand on another variable, by place.
  std::vector<uint32_t> with, without;
  std::vector<uint64_t> alive_without, clashes;
  std::vector<uint32_t> row_of;  // by literal, its row in literal_rows
  std::vector<uint64_t> literal_rows;
  std::vector<uint64_t> covered, residue;
  std::vector<uint64_t> c = std::vector<uint64_t>(2 * words), lacking = c;
  static constexpr uint32_t most_seen = uint32_t{1} << 20;
  numbered_rows<uint64_t> seen;
  size_t last_within[4];
  size_t next_last = 0;
};

}  // namespace

// Every variable once, in any order, each with the cubes that the ones
// before added: the cubes held at the end are every prime of the
// disjunction (the multiple consensus of Tison).
bool bdd_lean_parts::primes_by_consensus(bdd_cubes const& cubes, size_t most, uint64_t budget, bdd_cubes& primes) {
  consensus_set set(cubes.words, budget);
  for (size_t k = 0; k < cubes.size(); ++k) {
    if (!set.add(cubes.pos(k), cubes.neg(k))) return false;
  }
  for (int32_t x = 0; x < cubes.nbr_var; ++x)
    if (!set.resolve(x, most)) return false;
  set.take(primes);
  return primes.size() <= most;
}

// The primes of f from the cubes that simplify3 or-ed into it, when it
// kept them and their consensus stays within the bounds: the prime sets
// walk every node of f and make the consensus functions of each, where a
// next state of a line of 60 steps has 180,000 nodes for 450 cubes, which
// give their 1,200 to 2,000 primes for a fifth of the time. The rows that
// the consensus may read grow with the square of the cubes (34 million
// there, a tenth of a second) up to about half a second's worth: what
// fails costs at most that before the sets.
//
// The prime cover asks for them twice, for its own list and for the
// reduced cover it compares with: they are kept beside the cubes.
bool bdd_lean_parts::primes_made_of(bddpp_manager* m, fn f, uint64_t most, bdd_cubes& primes) {
  bdd_cache& cache = bdd_engine::cache(m);
  bdd_lean_memo& memo = cache.lean;
  if (cache.on && memo.find(f.key(), bdd_lean_memo::primes_made_of, primes)) {
    if (primes.size() <= most) return true;
    primes.clear();
    return false;
  }
  bdd_cubes made(m->nbr_variables());
  if (!made_of(m, f, made)) return false;
  uint64_t n = made.size();
  uint64_t budget = std::min<uint64_t>((uint64_t{1} << 20) + (n * n << 10), uint64_t{1} << 27);
  if (primes_by_consensus(made, most, budget, primes)) {
    memo.put(f.key(), bdd_lean_memo::primes_made_of, primes);
    return true;
  }
  primes.clear();
  return false;
}
