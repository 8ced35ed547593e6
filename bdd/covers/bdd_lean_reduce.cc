// The reduced cover: the disjoint cover's products widened while they stay
// within the function, from its nodes when that is cheap, else from its
// primes, then each that the others cover dropped.
#include "bdd_lean_disjoint.h"

using namespace bdd_lean_parts;

namespace {

// Whether functions are constant true on cubes, for many questions: below
// a node, the answer depends on the node and on the cube's literals from
// the node's variable down only, whatever the question. Those parts of the
// cubes are numbered once (a literal and the number of what follows it)
// and the answers kept by node and part, so that the questions of a
// widening, which share the literals below the one they drop, and those of
// cubes with the same literals below a node walk each node once. Every node
// asked about must stay in the table while the walk lives.
class suffix_walk {
 public:
  bool within(fn f, uint64_t const* p, uint64_t const* n, size_t words) {
    if (answers.size() > most_answers) {
      answers = word_table<char>();
      suffixes = word_table<uint32_t>();
    }
    literals.clear();
    for (size_t w = 0; w < words; ++w)
      for (uint64_t all = p[w] | n[w]; all; all &= all - 1) {
        auto b = static_cast<uint32_t>(__builtin_ctzll(all));
        literals.push_back(2 * static_cast<uint32_t>(w * 64 + b) + ((p[w] >> b) & 1));
      }
    ids.assign(literals.size() + 1, 0);
    for (size_t t = literals.size(); t-- > 0;) {
      uintptr_t a = literals[t] + uintptr_t{1}, b = ids[t + 1];
      if (uint32_t* known = suffixes.find(a, b)) {
        ids[t] = *known;
      } else {
        ids[t] = static_cast<uint32_t>(suffixes.size() + 1);
        suffixes.put(a, b, ids[t]);
      }
    }
    return all_one(f, 0);
  }

 private:
  static constexpr size_t most_answers = size_t{1} << 20;

  bool all_one(fn f, size_t at) {
    while (!f.is_constant()) {
      auto i = static_cast<uint32_t>(bdd_engine::index(f.n));
      while (at < literals.size() && literals[at] / 2 < i) ++at;
      if (at < literals.size() && literals[at] / 2 == i) {
        f = literals[at] & 1 ? f.high() : f.low();
        ++at;
        continue;
      }
      if (char* known = answers.find(f.key(), ids[at])) return *known;
      bool one = all_one(f.high(), at) && all_one(f.low(), at);
      answers.put(f.key(), ids[at], one);
      return one;
    }
    return f.link == 1;
  }

  std::vector<uint32_t> literals;  // 2 index + 1 when positive, by index
  std::vector<uint32_t> ids;       // of the literals from each on; 0 for none
  word_table<uint32_t> suffixes;
  word_table<char> answers;
};

// Each cube of a list of products of f (within f) widened in index order
// while it stays within f, read from f's nodes, as long as the work stays
// within a bound. Whether a cube lies within f once it drops its literal
// of x depends on two things: the functions of f that its literals above x
// lead to (the front), and whether those are true on its literals below
// x, which depend on the cube and the function alone. The second part is
// worked out for 64 cubes at a time, bottom up, a word per function; the
// front moves down the cube's literals, each function of f entering it at
// most once per cube. A disjoint cover of paths over every step, such as
// the stored force conditions of a ring of n steps (n products of n
// literals, none of which widens), costs its own length and n nodes per
// cube this way, where the primes of every function below took n^2 sets
// of up to n cubes, and the last product that each widens a walk of n^2
// nodes with lists of n cubes each.
class widening_by_nodes {
 public:
  static constexpr int32_t no = node_numbers::no, yes = node_numbers::yes;

  widening_by_nodes(fn f, int32_t variables)
      : positive_at(static_cast<size_t>(variables), 0),
        negative_at(static_cast<size_t>(variables), 0),
        by_level(static_cast<size_t>(variables)) {
    root = nodes.number(f);
  }
  // Its arrays are read through references to its own numbering.
  widening_by_nodes(widening_by_nodes const&) = delete;
  widening_by_nodes& operator=(widening_by_nodes const&) = delete;

  // Widens the cubes in place; false, with the cubes left in any state,
  // as soon as the fronts have taken more than two steps per literal of
  // the cubes so far: those of some covers hold most of f, cube after
  // cube.
  bool widen(bdd_cubes& cubes) {
    work = literals = 0;
    changed = false;
    entered_stamp.assign(level.size(), 0);
    true_below.resize(level.size());
    for (size_t first = 0; first < cubes.size(); first += 64) {
      size_t n = std::min<size_t>(64, cubes.size() - first);
      for (size_t b = 0; b < n; ++b)
        cubes.for_each_literal(first + b, [&](int32_t i, bool positive) {
          auto at = static_cast<size_t>(i);
          if (!positive_at[at] && !negative_at[at]) touched.push_back(at);
          (positive ? positive_at : negative_at)[at] |= uint64_t{1} << b;
        });
      // Children are numbered before their parents.
      for (size_t d = 0; d < level.size(); ++d) {
        auto v = static_cast<size_t>(level[d]);
        true_below[d] = (value(high[d]) | negative_at[v]) & (value(low[d]) | positive_at[v]);
      }
      for (size_t at : touched) positive_at[at] = negative_at[at] = 0;
      touched.clear();
      for (size_t b = 0; b < n; ++b) {
        widen_one(cubes, first + b, uint64_t{1} << b);
        if (work > 2 * literals + 256) return false;
      }
    }
    return true;
  }

 private:
  uint64_t value(int32_t d) const {
    return d == yes ? ~uint64_t{0} : d == no ? 0 : true_below[static_cast<size_t>(d)];
  }

  // Puts function d in the front, once per cube. The cube stays within f:
  // every function of the front is true on its literals below, and false
  // is never met; true needs nothing.
  void enter(int32_t d) {
    if (d < 0) return;
    auto u = static_cast<size_t>(d);
    if (entered_stamp[u] == stamp) return;
    entered_stamp[u] = stamp;
    ++work;
    std::vector<int32_t>& here = by_level[static_cast<size_t>(level[u])];
    if (here.empty()) {
      levels_held.push_back(level[u]);
      std::push_heap(levels_held.begin(), levels_held.end(), std::greater<int32_t>());
    }
    here.push_back(d);
  }

  // Takes the functions of the lowest level held out of the front; they
  // stay in their bucket until the caller empties it.
  std::vector<int32_t>& take_level() {
    int32_t lowest = levels_held.front();
    std::pop_heap(levels_held.begin(), levels_held.end(), std::greater<int32_t>());
    levels_held.pop_back();
    return by_level[static_cast<size_t>(lowest)];
  }

  void widen_one(bdd_cubes& cubes, size_t k, uint64_t bit) {
    if (++stamp == 0) {
      std::fill(entered_stamp.begin(), entered_stamp.end(), 0);
      stamp = 1;
    }
    // While the front is one function that the literals kept lead to, it
    // is followed without the buckets: the path of a product over every
    // step costs a few reads per literal.
    int32_t only = root;
    bool single = true;
    cubes.for_each_literal(k, [&](int32_t i, bool positive) {
      ++work;
      ++literals;
      auto drop_literal = [&] {
        clear_bit(cubes.pos(k), i);
        clear_bit(cubes.neg(k), i);
        changed = true;
      };
      if (single) {
        // Past the last node, or above a node of a lower variable: nothing
        // on the path tests i.
        if (only == yes || level[static_cast<size_t>(only)] > i) return drop_literal();
        auto u = static_cast<size_t>(only);
        if (level[u] == i) {
          int32_t other = positive ? low[u] : high[u];
          if (!(value(other) & bit)) {
            only = positive ? high[u] : low[u];
            return;
          }
          drop_literal();
          single = false;
          enter(high[u]);
          enter(low[u]);
          return;
        }
        single = false;
        enter(only);
      }
      // The variables above i that the cube leaves free: both ways.
      while (!levels_held.empty() && levels_held.front() < i) {
        moving.swap(take_level());
        for (int32_t d : moving) {
          enter(high[static_cast<size_t>(d)]);
          enter(low[static_cast<size_t>(d)]);
        }
        moving.clear();
      }
      at_i.clear();
      if (!levels_held.empty() && levels_held.front() == i) at_i.swap(take_level());
      // Within f without the literal: the other half of each function at i
      // is true on the literals below too.
      bool drop = true;
      for (size_t q = 0; q < at_i.size() && drop; ++q) {
        auto u = static_cast<size_t>(at_i[q]);
        drop = (value(positive ? low[u] : high[u]) & bit) != 0;
      }
      if (drop) drop_literal();
      for (int32_t d : at_i) {
        auto u = static_cast<size_t>(d);
        if (drop || positive) enter(high[u]);
        if (drop || !positive) enter(low[u]);
      }
    });
    while (!levels_held.empty()) take_level().clear();
  }

 public:
  size_t functions() const { return level.size(); }
  bool changed = false;  // some cube dropped a literal

 private:
  node_numbers nodes;
  std::vector<int32_t> const &level = nodes.level, &high = nodes.high, &low = nodes.low;
  int32_t root;
  std::vector<uint64_t> true_below;  // by function: a bit per cube of the batch
  std::vector<uint64_t> positive_at, negative_at;  // by index: the batch's literals
  std::vector<size_t> touched;
  std::vector<uint32_t> entered_stamp;
  uint32_t stamp = 0;
  std::vector<std::vector<int32_t>> by_level;
  std::vector<int32_t> levels_held;  // a heap of the levels of by_level not empty
  std::vector<int32_t> moving, at_i;
  uint64_t work = 0;      // steps of the fronts
  uint64_t literals = 0;  // of the cubes widened
};

// A disjoint cover longer than the functions that the manager's prime sets
// may meet: the primes are sought in a manager of their own, which may
// meet about as many functions as there are products to widen one by one
// otherwise. They are the primes that the manager's own sets would give,
// and those stop at their bound on most such functions, after the work.
bool widened_aside(bddpp_manager* m, bdd const& f, uint64_t products, bdd_cubes& copies) {
  auto most = static_cast<uint32_t>(std::min<uint64_t>(products / 4, uint64_t{1} << 22));
  bool found = false;
  bdd_work_aside(m, f, [&](bddpp_manager* s, bdd const& g) {
    // Kept sets, shared with the calls before, have a wider bound: the
    // primes are f's whatever the bound, and past this call's they are
    // not taken, as its own sets would not give them.
    std::unique_ptr<prime_sets> own;
    prime_sets* sets = kept_prime_sets(m, s, uint32_t{1} << 22);
    if (!sets) sets = (own = std::make_unique<prime_sets>(s, most)).get();
    bdd_cubes const* primes = sets->of(g);
    if (primes && primes->size() <= most) {
      kept_widening* kept = kept_widening_of(m);
      widened_by_primes(fn_of(g), *primes, copies, Bdd_prime_pair_bound(m),
                        kept ? &kept->tables(size_t{1} << 23) : nullptr);
      found = true;
    }
  });
  return found;
}

// The widened products of a short disjoint cover of f, each once at its
// last place, found from the nodes of f (see widening_by_nodes); false
// when the work on f's functions passes the literals of the products, or
// the fronts take more than two steps per literal: the products of some
// covers widen so much that the front holds most of f for each, where
// their primes serve at a fraction of the cost (the sub-functions of a
// cycle's next states that the sc netlist writes, one cover each, took
// six times as long).
//
// The widening of the first 64 products is that of the first batch of the
// whole cover, and most covers that fail do so there (within 20 products
// on average on a cycle of 64 steps and on the branches of a 4 x 6 chart,
// of covers of hundreds): those are refused before the rest is made.
bool widened_by_nodes(bddpp_manager* m, bdd const& f, uint64_t products, bdd_cubes& copies, bool& disjoint) {
  widening_by_nodes widening(fn_of(f), m->nbr_variables());
  bdd_cubes work(m->nbr_variables());
  if (products > 64) {
    first_products(m, fn_of(f), 64, work);
    if (!widening.widen(work)) return false;
    work.clear();
  }
  bdd_lean::disjoint_cover(m, f, work);
  // The products' literals and 4096 against a batch's walk of every
  // function, counted only until they reach it: counted whole, the
  // literals of the sc netlist's covers of a cycle of 64 steps took 3 %
  // of its instructions.
  uint64_t walks = (work.size() + 63) / 64 * widening.functions();
  uint64_t literals = 4096;
  for (size_t k = 0; k < work.size() && literals < walks; ++k) literals += static_cast<uint64_t>(literal_count(work, k));
  if (walks > literals) return false;
  if (!widening.widen(work)) return false;
  // Products that keep every literal are disjoint: each is its own last
  // copy, and none lies within the others.
  disjoint = !widening.changed;
  if (disjoint)
    copies.append(work);
  else
    last_copies(work, copies);
  return true;
}

// Each product of the disjoint cover widened in index order while it
// stays within f; then each that the others still kept cover is dropped,
// in order.
//
// A widened product that has a copy further on is dropped: the copy is
// kept at that point. What is left are the last copies, each met with
// every other cube's last copy (the earlier ones gone) but those dropped:
// the same pass on the last copies alone drops the same products. A long
// disjoint cover widens into copies of a few primes.
//
// The widening of a product d gives the prime within whose literals d's
// lie (a prime of f "above" d) that drops the earliest literals: among
// such primes p and p', at the first variable where one has a literal and
// the other none, the one without. The literal sets of the implicants
// above d are closed under adding literals of d, and the pass drops a
// literal exactly when what is left is one of them; if the pass kept a
// literal that the best of them lacks, the best would lie within what was
// left without it, and if it dropped one that the best holds, what is left
// would be a better set: by induction it leaves the best set, and the best
// is a prime (one with a literal fewer would be better). The order does
// not depend on d, so that the primes sorted by it, the first above d is
// its widening, found on bits without a walk.
void reduce(bddpp_manager* m, bdd const& f, bdd_cubes& cover) {
  size_t words = cover.words;
  bdd_cubes copies(m->nbr_variables());
  uint64_t most_functions = 4 * (uint64_t{Bdd_prime_set_bound(m)} + 1024);
  // Counted once for the choice of the way and the widening: counted
  // again, f's products were 6 % of the user's packing line at -c -O1.
  disjoint_counts counts;
  uint64_t products = products_of(m, fn_of(f), counts);
  bool widened = false;
  if (products <= Bdd_node_widening_bound(m)) {
    bool disjoint = false;
    if (widened_by_nodes(m, f, products, copies, disjoint)) {
      if (disjoint)
        cover.append(copies);
      else
        drop_covered(copies, cover);
      return;
    }
    copies.clear();
  }
  // The sets would meet as many functions as in widened_aside, or the
  // manager's bound.
  uint64_t most_primes = products > most_functions ? std::min<uint64_t>(products / 4, uint64_t{1} << 22)
                                                   : uint64_t{Bdd_prime_set_bound(m)};
  bdd_cubes by_consensus(m->nbr_variables());
  if (primes_made_of(m, fn_of(f), most_primes, by_consensus)) {
    kept_widening* kept = kept_widening_of(m);
    widened_by_primes(fn_of(f), by_consensus, copies, Bdd_prime_pair_bound(m),
                      kept ? &kept->tables_of(m, size_t{1} << 21) : nullptr, &counts);
    widened = true;
  } else if (products > most_functions) {
    // The copy aside has nodes of its own.
    counts = disjoint_counts();
    widened = widened_aside(m, f, products, copies);
  } else {
    kept_widening* kept = kept_widening_of(m);
    std::unique_ptr<prime_sets> own;
    bdd_cubes const* primes = kept ? kept->primes_of(m, Bdd_prime_set_bound(m), size_t{1} << 26).alone(f)
                                   : (own = std::make_unique<prime_sets>(m, Bdd_prime_set_bound(m)))->of(f);
    if (primes) {
      widened_by_primes(fn_of(f), *primes, copies, Bdd_prime_pair_bound(m),
                        kept ? &kept->tables_of(m, size_t{1} << 21) : nullptr, &counts);
      widened = true;
    }
  }
  if (!widened) {
    bdd_cubes work(m->nbr_variables());
    bdd_lean::disjoint_cover(m, f, work);
    suffix_walk walk;
    for (size_t k = 0; k < work.size(); ++k) {
      cube_copy p(work, k);
      work.for_each_literal(k, [&](int32_t i, bool) {
        p.drop_if(i, [&](uint64_t const* q, uint64_t const* n) { return walk.within(fn_of(f), q, n, words); });
      });
      std::copy(p.begin(), p.end(), work.pos(k));
    }
    last_copies(work, copies);
  }
  drop_covered(copies, cover);
}

}  // namespace

// The disjoint cover widened, without the products that the others cover
// (see reduce).
void bdd_lean::reduced_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover) {
  remembered(m, f, 1, cover, [&](bdd const& g, bdd_cubes& made) { reduce(m, g, made); });
}
