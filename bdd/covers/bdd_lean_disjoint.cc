// The disjoint cover on cubes, the count of its products, and the reduced
// cover that widens it. The count lets a text that would be too long to
// write be refused before any product is made.
#include "bdd_lean_int.h"

using namespace bdd_lean_parts;

namespace {

// The length of the disjoint cover. Each product is the first path (then
// branches first) of what the earlier ones left. Of a node (x, high, low)
// the first products are those of high's own cover behind x, and what is
// left is (x, what high's cover left, low) until that equals low: the node
// is then gone and the cover goes on with low's, without x. If it never
// does, the then half ends empty and low's cover follows behind not x. So
// a node counts high's products up to that point, then low's: a sum of
// path counts would count the products that the merge spares. Counts
// saturate far beyond any text.
class disjoint_counts {
 public:
  static constexpr uint64_t none = UINT64_MAX;
  static constexpr uint64_t most = bdd_disjoint_count::saturated;
  static uint64_t add(uint64_t a, uint64_t b) { return bdd_disjoint_count::sum(a, b); }

  // The number of a's products.
  uint64_t count(fn a) {
    if (a.is_constant()) return a.link == 1 ? 1 : 0;
    if (uint64_t* known = counts.find(counts.key(a))) return *known;
    uint64_t j = collapse(a.high(), a.low());
    uint64_t r = j != none ? add(j, count(a.low())) : add(count(a.high()), count(a.low()));
    counts.put(counts.key(a), r);
    return r;
  }

  // The number of a's products after which what is left of a is b, none if
  // it never is. What is left of a keeps a's top variable while a's then
  // half lasts (and its low side whole), then either loses it (the else
  // side of a as it stands) or keeps only its else half.
  uint64_t collapse(fn a, fn b) {
    if (a == b) return 0;
    if (b.is_zero()) return count(a);
    if (a.is_constant() || b.is_constant()) return none;
    if (uint64_t* known = collapses.find(collapses.key(a, b))) return *known;
    int32_t x = bdd_engine::index(a.n), y = bdd_engine::index(b.n);
    uint64_t gone = collapse(a.high(), a.low());
    uint64_t r = none;
    if (y == x) {
      // Before low is reached, what is left is (x, rest of high, low).
      if (b.low() == a.low()) {
        uint64_t j = collapse(a.high(), b.high());
        if (j != none && (gone == none || j < gone)) r = j;
      }
      // Once high is used up: (x, false, rest of low).
      if (r == none && gone == none && b.high().is_zero()) {
        uint64_t i = collapse(a.low(), b.low());
        if (i != none) r = add(count(a.high()), i);
      }
    } else if (y > x && gone != none) {
      uint64_t i = collapse(a.low(), b);
      if (i != none) r = add(gone, i);
    }
    collapses.put(collapses.key(a, b), r);
    return r;
  }

  // The count of a function asked from outside, from the answers kept
  // for those asked before while they are few: past that they are dropped,
  // their room kept for the next ones. Kept whole, the tables of the next
  // states of the packing line of 60 steps grew by doubling to 2 million
  // entries (64 MB at the end), each size fresh memory to clear: its
  // refusal took 2.6 s, 0.6 s more in the kernel and 169 MB; dropped past
  // 2^18 entries, 2.1 s, 0.3 s and 107 MB, though the last next states,
  // which share most of their nodes, are counted again. After a drop the
  // bound is at least twice what the function just asked filled, so that
  // a caller that asks next about its sub-functions (the sc netlist) finds
  // their answers, and each drop follows at least as much work as it
  // throws away.
  uint64_t products(fn a) {
    bool forget = counts.size() + collapses.size() > kept_at_most;
    if (forget) {
      counts.clear();
      collapses.clear();
    }
    uint64_t r = count(a);
    if (forget) kept_at_most = std::max(most_kept, 2 * (counts.size() + collapses.size()));
    return r;
  }

  size_t bytes() const { return counts.bytes() + collapses.bytes(); }

 private:
  static constexpr size_t most_kept = size_t{1} << 18;
  size_t kept_at_most = most_kept;
  id_table<uint64_t> counts;
  id_table<uint64_t> collapses;
};

// The products of the disjoint cover in turn, each behind the path that
// leads to it: a node's then half gives its products until the node is
// gone (see disjoint_counts), then its else half follows, behind not x
// when the node never goes.
template <typename Sink>
class disjoint_products {
 public:
  // put(pos, neg) receives each product in turn; the counts may be kept
  // by a scope, the nodes' collapses being those of f's count.
  disjoint_products(size_t words, Sink put, disjoint_counts& counts)
      : words(words), put(put), path(2 * words, 0), counts(counts) {}

  // The first `limit` products of a's cover, each behind the path so far;
  // gives how many there were.
  uint64_t emit(fn a, uint64_t limit) {
    if (limit == 0 || a.is_zero()) return 0;
    if (a.is_one()) {
      put(path.data(), path.data() + words);
      return 1;
    }
    int32_t x = bdd_engine::index(a.n);
    uint64_t gone = counts.collapse(a.high(), a.low());
    uint64_t* pos = path.data();
    uint64_t* neg = pos + words;
    set_bit(pos, x);
    uint64_t done = emit(a.high(), gone == none ? limit : std::min(limit, gone));
    clear_bit(pos, x);
    if (done == limit) return done;
    if (gone != none) return done + emit(a.low(), limit - done);
    set_bit(neg, x);
    done += emit(a.low(), limit - done);
    clear_bit(neg, x);
    return done;
  }

 private:
  static constexpr uint64_t none = disjoint_counts::none;

  size_t words;
  Sink put;
  std::vector<uint64_t> path;
  disjoint_counts& counts;
};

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

// For each cube of a list (the primes, in the widening's order), the
// number of the last product of the disjoint cover whose first cube of
// the list within it is that one, as if each product were met in turn
// (see disjoint_products), but without listing them: their number grows
// with the paths of the function, not with its nodes.
//
// Below a node of variable x, the products are the path so far and a
// product of the node's own cover on the variables from x on; a cube lies
// within such a product when its literals above x are the path's and the
// rest lies within the node's product. So what a node's products answer
// depends on the node, on how many of its products are taken, and on the
// cubes that agree with the path, cut to their literals from x on. Of
// those, a cube that holds all the literals of an earlier one is never
// the first within a product: it is left out, and with it the copies.
// The answers are kept by that key, the cut cubes being numbered once, so
// that equal sub-diagrams met behind many paths are worked out once.
class last_widened {
 public:
  static constexpr uint64_t none = UINT64_MAX;

 private:
  disjoint_counts own_counts;
  disjoint_counts& counts;

 public:
  // The counts of products may be those of a scope, which outlives the
  // tables and keeps the counts of the same functions.
  explicit last_widened(int32_t nbr_var, disjoint_counts* shared = nullptr)
      : counts(shared ? *shared : own_counts),
        words(bdd_cubes(nbr_var).words),
        nbr_var(nbr_var),
        cut_cube(2 * words),
        froms(static_cast<size_t>(nbr_var) + 2),
        lasts(static_cast<size_t>(nbr_var) + 2) {}

  // By place in the list, the number of the last product of f's cover
  // that it widens, or none. The answers are those of f's nodes, whatever
  // the list asked before: the same tables serve the functions of one
  // manager while no collection frees their nodes and it has the same
  // variables.
  std::vector<uint64_t> run(fn f, bdd_cubes const& list) {
    std::vector<uint32_t> own;
    for (size_t k = 0; k < list.size(); ++k) own.push_back(cube_id(list.pos(k)));
    uint32_t own_list = lists.id(own.data(), own.size());
    std::vector<uint32_t> from;
    uint32_t k = answer(f, disjoint_counts::most, cut(own_list, -1, 0, f, from), 0);
    std::vector<uint64_t> last(lists.size_of(own_list), none);
    outcome const& o = outcomes[k];
    for (size_t p = 0; p < o.size; ++p) last[from[last_pool[o.begin + p].place]] = last_pool[o.begin + p].at;
    return last;
  }

  // The bytes that the tables kept across runs hold: the numbered cubes
  // and lists, the answers and what they widen, and the counts of products
  // when they are the tables' own (a scope's shared counts are its own).
  size_t bytes_kept() const {
    return cubes.bytes() + lists.bytes() + limits.bytes() + answers.bytes() +
           outcomes.size() * sizeof(outcome) + last_pool.size() * sizeof(widens) + own_counts.bytes() +
           heads.size() * sizeof(cube_head) + firsts.size() * sizeof(first_answer);
  }
  // The variables that the cubes' rows were sized by.
  int32_t nbr_variables() const { return nbr_var; }

 private:
  struct outcome {
    uint64_t done;  // products taken
    size_t begin;   // in last_pool: the cubes of the list asked that a product widens
    size_t size;
  };
  struct widens {
    uint32_t place;  // in the list asked
    uint64_t at;     // the last product it widens
  };
  // The cubes of a list that products widen, met in any order: most of
  // a long list widen none of the products below a node, and an entry for
  // each, set and copied at every node, was most of the time of a line of
  // 60 steps.
  struct lasts_of_list {
    std::vector<uint64_t> at;
    std::vector<uint32_t> stamp;
    std::vector<uint32_t> touched;
    uint32_t now = 0;
    void start(size_t n) {
      if (at.size() < n) {
        at.resize(n);
        stamp.resize(n, 0);
      }
      if (++now == 0) {
        std::fill(stamp.begin(), stamp.end(), 0);
        now = 1;
      }
      touched.clear();
    }
    void set(uint32_t place, uint64_t last) {
      if (stamp[place] != now) {
        stamp[place] = now;
        touched.push_back(place);
      }
      at[place] = last;
    }
  };

  // A list's number, and whether the cut that gave it numbered it: such a
  // list has no answer yet.
  struct cut_list {
    uint32_t id;
    bool fresh;
  };

  // The list of the cut cubes of list l that agree with the
  // literal `sign` (1, 0 for none, -1) of the variable at index x and have
  // no other literal above node b's variable, cut to their literals from
  // there on, those that lie within an earlier one left out; `from` gets
  // the place in list l of each cube kept.
  //
  // No cube of a list lies within an earlier one (the primes of the first
  // list lie within none of the others). Cutting leaves a cube as it was
  // or drops its literal of x, and a cube lies within one that kept all its
  // literals only if it did before, whether it lost its own literal of x or
  // not: only the cubes that lost theirs need be asked about. Nor does a
  // cube that lost its literal of x lie within an earlier one that lost
  // it: both held it with the same sign, and the later lay within the
  // earlier before. So only the cubes without a literal of x are asked
  // (the cubes that lost theirs, asked too, read half the rows that the
  // cuts of the user's packing line of 60 steps read, to find none).
  //
  // The cubes of list l have no literal above x (they were cut at x's
  // level or below), so a literal of x is a cube's first one, and a cube
  // has a literal between x and b's variable when its first literal other
  // than x is above that variable: heads tell both without reading the
  // cube, and the cube without its literal of x is numbered once.
  cut_list cut(uint32_t l, int32_t x, int sign, fn b, std::vector<uint32_t>& from) {
    int32_t y = b.is_constant() ? nbr_var : bdd_engine::index(b.n);
    std::vector<uint32_t>& kept = cut_kept;
    // The cubes kept that lost their literal of x.
    shortened_cubes& shortened = cut_shortened;
    kept.clear();
    shortened.clear(2 * static_cast<size_t>(nbr_var), words);
    from.clear();
    // The list stays in place until the new one is numbered, at the end.
    uint32_t const* ids = lists.row(l);
    size_t count = lists.size_of(l);
    for (size_t p = 0; p < count; ++p) {
      uint32_t c = ids[p];
      cube_head const& h = heads[c];
      int32_t next = h.first;
      bool loses_x = x >= 0 && h.first == x;
      if (loses_x) {
        if (h.sign != sign) continue;
        next = h.second;
      }
      // Cut cubes hold no literal above x: those between x and y are
      // literals of no product below.
      if (next < y) continue;
      // All that a cut can drop of a cube left here is its literal of x.
      if (loses_x) c = tail_of(c);
      // Most cubes keep their literal and meet no shortened one: their
      // rows, a load each from a table of every cube, are not read.
      if (loses_x) {
        shortened.add(cubes.row(c), words, heads[c].literals);
      } else if (!shortened.none()) {
        uint64_t const* row = cubes.row(c);
        if (shortened.any_within(row, row + words, words, heads[c].literals)) continue;
      }
      kept.push_back(c);
      from.push_back(static_cast<uint32_t>(p));
    }
    // The list met again, cube for cube, has its number already: hashing
    // lists of thousands of cubes at every node was a tenth of the time of
    // a line of 60 steps.
    if (kept.size() == count && std::equal(kept.begin(), kept.end(), ids)) return {l, false};
    uint32_t numbered = lists.count();
    uint32_t id = lists.id(kept.data(), kept.size());
    return {id, id >= numbered};
  }

  // The number of cube c without its first literal.
  uint32_t tail_of(uint32_t c) {
    if (heads[c].tail == none_cube) {
      uint64_t const* row = cubes.row(c);
      std::copy(row, row + 2 * words, cut_cube.begin());
      clear_bit(cut_cube.data(), heads[c].first);
      clear_bit(cut_cube.data() + words, heads[c].first);
      uint32_t t = cube_id(cut_cube.data());
      heads[c].tail = t;
    }
    return heads[c].tail;
  }

  // The outcome of the first `limit` products of a's cover against list l.
  // Below a node the variables are fewer: `depth` picks the buffers of
  // this call, which its own calls leave alone. A list fresh from its cut
  // has no answer yet: half the lists are, and each look-up of theirs was
  // two misses in tables far larger than the processor's caches.
  uint32_t answer(fn a, uint64_t limit, cut_list cl, size_t depth) {
    uint32_t l = cl.id;
    bool fresh = cl.fresh;
    // A limit past the node's products takes them all, whichever it is.
    limit = std::min(limit, counts.count(a));
    if (!fresh)
      if (uint32_t const* known = known_answer(a, limit, l)) return *known;
    lasts_of_list& last = lasts[depth];
    last.start(lists.size_of(l));
    uint64_t done = 0;
    if (limit == 0 || a.is_zero()) {
    } else if (a.is_one()) {
      done = 1;
      if (lists.size_of(l)) last.set(0, 0);
    } else {
      int32_t x = bdd_engine::index(a.n);
      uint64_t gone = counts.collapse(a.high(), a.low());
      std::vector<uint32_t>& from = froms[depth];
      cut_list hl = cut(l, x, 1, a.high(), from);
      take(done, last, answer(a.high(), gone == none ? limit : std::min(limit, gone), hl, depth + 1), from);
      if (done != limit) {
        cut_list ll = cut(l, x, gone != none ? 0 : -1, a.low(), from);
        take(done, last, answer(a.low(), limit - done, ll, depth + 1), from);
      }
    }
    auto k = static_cast<uint32_t>(outcomes.size());
    outcomes.push_back({done, last_pool.size(), last.touched.size()});
    for (uint32_t place : last.touched) last_pool.push_back({place, last.at[place]});
    keep_answer(a, limit, l, k);
    return k;
  }

  // The products of a later part, after those taken so far.
  void take(uint64_t& done, lasts_of_list& last, uint32_t k, std::vector<uint32_t> const& from) {
    outcome const& part = outcomes[k];
    for (size_t p = 0; p < part.size; ++p) {
      widens const& w = last_pool[part.begin + p];
      last.set(from[w.place], disjoint_counts::add(done, w.at));
    }
    done = disjoint_counts::add(done, part.done);
  }

  // A list found again by its cut has almost always its answer already,
  // and with the node and limit of its first: that answer is kept beside
  // the list, in a row read by the list's number, and the others (hardly
  // any of the two million answers of a line of 60 steps) in tables. Two
  // tables of every answer, asked at every node, were two loads from
  // memory each time and a third of the bytes that the widening took from
  // the system.
  uint32_t const* known_answer(fn a, uint64_t limit, uint32_t l) {
    if (l >= firsts.size() || firsts[l].node == 0) return nullptr;
    first_answer const& first = firsts[l];
    if (first.node == a.key() && first.limit == limit) return &first.k;
    uintptr_t* key = limits.find(limit + 1, l + uintptr_t{1});
    return key ? answers.find(a.key(), *key) : nullptr;
  }
  void keep_answer(fn a, uint64_t limit, uint32_t l, uint32_t k) {
    if (l >= firsts.size()) firsts.resize(lists.count());
    if (firsts[l].node == 0) {
      firsts[l] = {a.key(), limit, k};
      return;
    }
    uintptr_t* known = limits.find(limit + 1, l + uintptr_t{1});
    uintptr_t key = known ? *known : limits.size() + 1;
    if (!known) limits.put(limit + 1, l + uintptr_t{1}, key);
    answers.put(a.key(), key, k);
  }

  uint32_t cube_id(uint64_t const* c) {
    uint32_t k = cubes.id(c, 2 * words);
    if (k == heads.size()) {
      // The first two variables of the cube (nbr_var for none) and the
      // sign of its first literal.
      uint64_t const* pos = c;
      uint64_t const* neg = c + words;
      cube_head h{nbr_var, nbr_var, none_cube, 0, shortened_cubes::signature(pos, neg, words)};
      for (size_t w = 0; w < words && h.second == nbr_var; ++w)
        for (uint64_t bits = pos[w] | neg[w]; bits; bits &= bits - 1) {
          auto v = static_cast<int32_t>(64 * w) + __builtin_ctzll(bits);
          if (h.first == nbr_var) {
            h.first = v;
            h.sign = has_bit(pos, v) ? 1 : -1;
          } else {
            h.second = v;
            break;
          }
        }
      heads.push_back(h);
    }
    return k;
  }

  size_t words;
  int32_t nbr_var;
  // The answers are keyed by the number of their list of cut cubes, and
  // the lists and cubes met again are many.
  numbered_rows<uint64_t> cubes;  // positive literals, then negative ones
  numbered_rows<uint32_t> lists;  // of cube numbers
  // cut's buffers: cut never calls itself
  // Cubes filed by one of their literals: whether one of them lies within
  // a given cube is asked of those filed under one of its own literals.
  // Asked of every earlier cube of a cut, the lists of a line of 60 steps,
  // of thousands of primes each, took five billion comparisons.
  class shortened_cubes {
   public:
    void clear(size_t literals, size_t words) {
      if (by_literal.size() < literals) by_literal.resize(literals);
      // The slices in use are laid out by the words of the last fill.
      std::fill(counts.begin(), counts.begin() + static_cast<ptrdiff_t>(slices_used * stride), 0);
      stride = 2 * words;
      counts.resize(most_slices * stride);
      slices_used = 0;
      rows.clear();
      filed.assign(2 * words, 0);
      common = ~uint64_t{0};
      empty = false;
    }
    // A cube that lies within the one asked about has all its literals
    // there, so it is found by any one of them: it is filed by the one
    // that the fewest cubes so far hold, and the cubes asked about, alike,
    // hold it as seldom. Filed by their first literal, the cubes that a
    // cut shortens (they lost the same literal, and the next one is often
    // the same too) made each question of the branches of a 4 x 6 chart
    // walk hundreds of them, to find none.
    //
    // The counts are kept a bit of every literal per word: a cube of 45
    // literals is counted in a few operations on its own words, where a
    // count of each literal in turn was a sixth of the cuts of a line of
    // 60 steps. The first literal of the least count is the one a count
    // per literal in slot order would pick.
    void add(uint64_t const* c, size_t words, uint64_t sign) {
      size_t n = 2 * words;
      carry.assign(c, c + n);
      for (size_t b = 0;; ++b) {
        uint64_t* slice = &counts[b * n];
        uint64_t more = 0;
        for (size_t w = 0; w < n; ++w) {
          uint64_t t = slice[w] & carry[w];
          slice[w] ^= carry[w];
          carry[w] = t;
          more |= t;
        }
        slices_used = std::max(slices_used, b + 1);
        if (!more) break;
      }
      fewest.assign(c, c + n);
      for (size_t b = slices_used; b-- > 0;) {
        uint64_t const* slice = &counts[b * n];
        uint64_t any = 0;
        for (size_t w = 0; w < n; ++w) any |= fewest[w] & ~slice[w];
        if (!any) continue;
        for (size_t w = 0; w < n; ++w) fewest[w] &= ~slice[w];
      }
      size_t w = 0;
      while (w < n && !fewest[w]) ++w;
      if (w == n) {
        empty = true;
        return;
      }
      size_t half = w / words;
      size_t k = 2 * (64 * (w % words) + static_cast<size_t>(__builtin_ctzll(fewest[w]))) + half;
      uint64_t bit = uint64_t{1} << (k / 2 % 64);
      if (!(filed[w] & bit)) by_literal[k].clear();
      filed[w] |= bit;
      auto at = static_cast<uint32_t>(rows.size() / n);
      rows.insert(rows.end(), c, c + n);
      by_literal[k].push_back({sign, at});
      common &= by_literal[k].back().sign;
    }
    bool none() const { return !empty && rows.empty(); }
    // Whether one of the cubes lies within the cube (pos, neg) of
    // signature `sign`.
    bool any_within(uint64_t const* pos, uint64_t const* neg, size_t words, uint64_t sign) const {
      if (empty) return true;
      if (rows.empty()) return false;
      // Most rows met hold a literal that the cube lacks, and their
      // signature tells it without reading the row; a fifth of the cubes
      // asked about on a line of 40 steps lack one that every row holds.
      uint64_t outside = ~sign;
      if (common & outside) return false;
      // Only the literals that some cube is filed by: the cubes asked
      // about hold many that none is, and each cost a look at its list.
      return for_each_slot(pos, neg, filed.data(), filed.data() + words, words, [&](size_t k) {
        for (filed_row const& r : by_literal[k]) {
          if (r.sign & outside) continue;
          uint64_t const* row = &rows[static_cast<size_t>(r.at) * 2 * words];
          if (literals_within(row, row + words, pos, neg, words)) return true;
        }
        return false;
      });
    }

    // A bit for each literal of the cube (pos, neg), shared by literals
    // 64 variables apart and by v + 32 and not v: a cube within another
    // has its bits among the other's. Kept with each cube numbered: asked
    // of every cube that a cut reads, it took a tenth of the cuts.
    static uint64_t signature(uint64_t const* pos, uint64_t const* neg, size_t words) {
      uint64_t s = 0;
      for (size_t w = 0; w < words; ++w) s |= pos[w] | (neg[w] << 32 | neg[w] >> 32);
      return s;
    }

   private:
    // Calls f with the slot of each literal of the cube (pos, neg) that the
    // mask (mpos, mneg) holds, 2 v for v, 2 v + 1 for not v, until f says
    // true; says whether it did. The cube as its own mask gives them all.
    template <class F>
    static bool for_each_slot(uint64_t const* pos, uint64_t const* neg, uint64_t const* mpos, uint64_t const* mneg,
                              size_t words, F f) {
      for (size_t half = 0; half < 2; ++half)
        for (size_t w = 0; w < words; ++w)
          for (uint64_t bits = half == 0 ? pos[w] & mpos[w] : neg[w] & mneg[w]; bits; bits &= bits - 1)
            if (f(2 * (64 * w + static_cast<size_t>(__builtin_ctzll(bits))) + half)) return true;
      return false;
    }

    // A row's signature and place, side by side in its literal's list:
    // the walk of a list reads both, one after the other. Chained row to
    // row, each step of a walk waited on the load of the one before, and
    // those walks were two fifths of the cuts of a 4 x 6 chart's sc
    // netlist.
    struct filed_row {
      uint64_t sign;
      uint32_t at;
    };
    std::vector<uint64_t> rows;
    std::vector<std::vector<filed_row>> by_literal;
    std::vector<uint64_t> filed;  // the literals with a row, positive words then negative ones
    // The cubes added that hold each literal: bit b of the counts in
    // slice b, a cube's words long; a cut adds fewer than 2^32 cubes.
    static constexpr size_t most_slices = 33;
    std::vector<uint64_t> counts;
    size_t slices_used = 0;
    size_t stride = 0;
    std::vector<uint64_t> carry, fewest;  // add's
    uint64_t common = 0;  // the bits of every row's signature
    bool empty = false;  // a cube without literals, within every cube
  };

  // By cube number, what cut asks of a cube.
  static constexpr uint32_t none_cube = UINT32_MAX;
  struct cube_head {
    int32_t first, second;  // variables
    uint32_t tail;          // the cube without its first literal, once numbered
    int32_t sign;           // of the first literal: 1, -1
    uint64_t literals;      // its signature (shortened_cubes)
  };
  std::vector<cube_head> heads;
  std::vector<uint64_t> cut_cube;
  shortened_cubes cut_shortened;
  std::vector<uint32_t> cut_kept;
  // answer's, by depth
  std::vector<std::vector<uint32_t>> froms;
  std::vector<lasts_of_list> lasts;
  // The first answer of each list, by number (node 0: none yet).
  struct first_answer {
    uintptr_t node;
    uint64_t limit;
    uint32_t k;
  };
  std::vector<first_answer> firsts;
  word_table<uintptr_t> limits;
  word_table<uint32_t> answers;
  std::vector<outcome> outcomes;
  std::vector<widens> last_pool;
};

}  // namespace

// The tables of last_widened kept with a manager aside for the calls of a
// scope: the sub-functions that they ask about share their nodes there.
// With them, the counts of products of the functions of the scope's own
// manager m and the tables of its own widenings by primes, which key
// answers by nodes' addresses that a collection of m may hand on: both
// start anew after one (the counts, keyed by ids that no node takes again,
// so that they hold the live functions' alone).
class bdd_lean_parts::kept_widening {
 public:
  explicit kept_widening(int32_t nbr_var) : nbr_var(nbr_var) {}
  // Anew past `most` bytes held, so that what it keeps stays bounded.
  last_widened& tables(size_t most) {
    if (!lasts || lasts->bytes_kept() > most) lasts = std::make_unique<last_widened>(nbr_var);
    return *lasts;
  }
  disjoint_counts& counts_of(bddpp_manager* m) {
    follow_collections(m);
    return *counts;
  }
  // The tables of the widening by primes for the functions of m itself,
  // sized by m's variables: m may make more within the scope, which the
  // manager aside only follows when a cover goes aside.
  last_widened& tables_of(bddpp_manager* m, size_t most) {
    follow_collections(m);
    int32_t vars = m->nbr_variables();
    if (!lasts_of_m || lasts_of_m->nbr_variables() != vars || lasts_of_m->bytes_kept() > most)
      lasts_of_m = std::make_unique<last_widened>(vars, counts.get());
    return *lasts_of_m;
  }
  // The prime sets of m's own functions, whose calls answer as sets of
  // their own would (see prime_sets::alone), anew past `most_bytes`.
  prime_sets& primes_of(bddpp_manager* m, uint32_t bound, size_t most_bytes) {
    follow_collections(m);
    if (!primes_of_m || primes_of_m->nbr_variables() != m->nbr_variables() || primes_of_m->bound() != bound ||
        primes_of_m->alone_bytes() > most_bytes)
      primes_of_m = std::make_unique<prime_sets>(m, bound);
    return *primes_of_m;
  }

 private:
  void follow_collections(bddpp_manager* m) {
    if (counts && collections == bdd_engine::collections(m)) return;
    counts = std::make_unique<disjoint_counts>();
    lasts_of_m.reset();
    primes_of_m.reset();
    collections = bdd_engine::collections(m);
  }

  int32_t nbr_var;
  std::unique_ptr<last_widened> lasts;
  std::unique_ptr<disjoint_counts> counts;
  std::unique_ptr<last_widened> lasts_of_m;
  // Its keys are the nodes' addresses, which a collection may hand on.
  std::unique_ptr<prime_sets> primes_of_m;
  int collections = 0;
};

bdd_lean_parts::kept_widening* bdd_lean_parts::make_kept_widening(int32_t nbr_var) {
  return new kept_widening(nbr_var);
}

void bdd_lean_parts::kept_widening_end::operator()(kept_widening* k) const { delete k; }

namespace {

// The length of f's disjoint cover, with the counts kept in a scope if
// one lives: the covers asked there are of functions that share nodes.
uint64_t products_of(bddpp_manager* m, fn f) {
  if (kept_widening* kept = kept_widening_of(m)) return kept->counts_of(m).count(f);
  return disjoint_counts().count(f);
}

// The first `limit` products of f's disjoint cover, added to `cover`. The
// walk asks of each node what its count asked: with the counts kept in a
// scope, where the reduced cover has just counted f's products, it finds
// every answer there (with tables of its own, they were a tenth of the
// time of the sc netlist of a cycle of 64 steps).
void first_products(bddpp_manager* m, fn f, uint64_t limit, bdd_cubes& cover) {
  auto put = [&](uint64_t const* p, uint64_t const* n) { cover.push_back(p, n); };
  kept_widening* kept = kept_widening_of(m);
  disjoint_counts own;
  disjoint_products<decltype(put)> products(cover.words, put, kept ? kept->counts_of(m) : own);
  products.emit(f, limit);
}

// The widened products of the disjoint cover of f, each once at its last
// place, found from f's primes (see reduce), with the tables of `kept` if
// any, else with tables of its own.
void widened_by_primes(fn f, bdd_cubes const& primes, bdd_cubes& copies, last_widened* kept = nullptr) {
  size_t words = primes.words;
  std::vector<uint32_t> order(primes.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<uint32_t>(k);
  auto earlier_dropped = [&](uint32_t a, uint32_t b) {
    for (size_t w = 0; w < words; ++w) {
      uint64_t x = primes.pos(a)[w] | primes.neg(a)[w], y = primes.pos(b)[w] | primes.neg(b)[w];
      if (x == y) continue;
      uint64_t first = (x ^ y) & (~(x ^ y) + 1);
      return (x & first) == 0;
    }
    return false;
  };
  std::stable_sort(order.begin(), order.end(), earlier_dropped);
  bdd_cubes by_order(primes.nbr_var);
  for (uint32_t k : order) by_order.push_back(primes, k);
  // The number of the last product that each prime widens, by place in
  // that order.
  std::unique_ptr<last_widened> own;
  last_widened* lasts = kept ? kept : (own = std::make_unique<last_widened>(primes.nbr_var)).get();
  std::vector<uint64_t> last = lasts->run(f, by_order);
  std::vector<std::pair<uint64_t, uint32_t>> met;
  for (size_t r = 0; r < last.size(); ++r)
    if (last[r] != UINT64_MAX) met.push_back({last[r], static_cast<uint32_t>(r)});
  std::sort(met.begin(), met.end());
  for (auto const& e : met) copies.push_back(by_order, e.second);
}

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
      widened_by_primes(fn_of(g), *primes, copies, kept ? &kept->tables(size_t{1} << 23) : nullptr);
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
  uint64_t products = products_of(m, fn_of(f));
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
  if (products > most_functions) {
    widened = widened_aside(m, f, products, copies);
  } else {
    kept_widening* kept = kept_widening_of(m);
    std::unique_ptr<prime_sets> own;
    bdd_cubes const* primes = kept ? kept->primes_of(m, Bdd_prime_set_bound(m), size_t{1} << 26).alone(f)
                                   : (own = std::make_unique<prime_sets>(m, Bdd_prime_set_bound(m)))->of(f);
    if (primes) {
      widened_by_primes(fn_of(f), *primes, copies, kept ? &kept->tables_of(m, size_t{1} << 21) : nullptr);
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

struct bdd_disjoint_count::tables {
  disjoint_counts counts;
};

bdd_disjoint_count::bdd_disjoint_count() : t(new tables) {}

bdd_disjoint_count::~bdd_disjoint_count() = default;

uint64_t bdd_disjoint_count::products(bdd const& f) {
  if (!f.node()) return 0;
  return t->counts.products({f.node(), f.link_type()});
}

void bdd_lean::disjoint_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover) {
  remembered(m, f, 0, cover, [&](bdd const& g, bdd_cubes& made) {
    first_products(m, fn_of(g), disjoint_counts::most, made);
  });
}

// The disjoint cover widened, without the products that the others cover
// (see reduce).
void bdd_lean::reduced_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover) {
  remembered(m, f, 1, cover, [&](bdd const& g, bdd_cubes& made) { reduce(m, g, made); });
}
