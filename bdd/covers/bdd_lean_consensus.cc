// The primes of a function from cubes whose disjunction it is, found on
// the cubes by consensus rather than on the function's nodes.
#include "bdd_lean_chunks.h"

using namespace bdd_lean_parts;

namespace {

// The cubes held while the consensus runs: rows of bits as bdd_cubes keeps
// them, a signature of the literals of each (a bit per literal, folded to
// one word) to pass over most of the rows that a test of containment would
// read, and whether each is still held.
class consensus_set {
 public:
  consensus_set(size_t words, uint64_t budget) : words(words), budget(budget) {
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
  // Whether any held cube has them, the last added first; true too once
  // the budget is spent, which the caller reads from `spent`.
  bool within_held(uint64_t const* p, uint64_t const* n, uint64_t s) {
    if (!charge(held)) return true;
    for (size_t k = held; k-- > 0;) {
      if (!alive[k] || (sig[k] & ~s)) continue;
      if (literals_within(pos(k), neg(k), p, n, words)) {
        last_within[next_last++ % 4] = k;
        return true;
      }
    }
    return false;
  }

  // Adds the cube unless a held one has all its literals; then drops the
  // held cubes that have all of its own. False once the budget is spent.
  bool add(uint64_t const* p, uint64_t const* n) {
    uint64_t s = signature(p, n);
    if (recently_within(p, n) || within_held(p, n, s)) return !spent;
    if (!charge(held)) return false;
    for (size_t k = 0; k < held; ++k) {
      if (!alive[k] || (s & ~sig[k])) continue;
      if (literals_within(p, n, pos(k), neg(k), words)) {
        alive[k] = 0;
        --rows_alive;
      }
    }
    ++held;
    rows.insert(rows.end(), p, p + words);
    rows.insert(rows.end(), n, n + words);
    sig.push_back(s);
    alive.push_back(1);
    ++rows_alive;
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
    std::vector<uint64_t> c(2 * words);
    for (uint32_t a : with) {
      for (uint32_t b : without) {
        if (!alive[a]) break;
        if (!alive[b]) continue;
        if (!charge(1)) return false;
        bool single = true;
        for (size_t v = 0; v < words && single; ++v) {
          uint64_t x_clash = (pos(a)[v] & neg(b)[v]) | (neg(a)[v] & pos(b)[v]);
          single = x_clash == (v == w ? bit : 0);
        }
        if (!single) continue;
        for (size_t v = 0; v < 2 * words; ++v) c[v] = pos(a)[v] | pos(b)[v];
        c[w] &= ~bit;
        c[words + w] &= ~bit;
        // A cube met before was held or found within a held one then: what
        // drops a held cube holds fewer literals, so that either way a held
        // cube still has all the literals of this one. The cubes met are
        // kept up to a bound (a line of 60 steps meets 420,000 on its
        // largest next state), past which each is asked of the held ones:
        // the pairs alone, bounded by the budget, could fill gigabytes.
        if (recently_within(c.data(), c.data() + words)) continue;
        uint32_t known = seen.count();
        if (known < most_seen && seen.id(c.data(), 2 * words) < known) continue;
        if (!add(c.data(), c.data() + words)) return false;
        if (rows_alive > most) return false;
      }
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

  // Drops the rows of the cubes no longer held, so that the passes read
  // only the live ones.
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
  }

  size_t words;
  uint64_t budget;
  bool spent = false;
  size_t held = 0;  // cubes added, those dropped since included
  std::vector<uint64_t> rows, sig;
  std::vector<char> alive;
  size_t rows_alive = 0;  // cubes still held
  std::vector<uint32_t> with, without;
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
