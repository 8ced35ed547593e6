// The widening of the disjoint cover by primes: the last product that each
// prime widens, worked out on the nodes without listing the products, and
// the tables that a scope keeps for it.
#include "bdd_lean_chunks.h"
#include "bdd_lean_disjoint.h"
#include "bdd_lean_widen_pairs.h"

using namespace bdd_lean_parts;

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
class bdd_lean_parts::last_widened {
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
        origins(static_cast<size_t>(nbr_var) + 3),
        lasts(static_cast<size_t>(nbr_var) + 2) {}

  // By place in the list, the number of the last product of f's cover
  // that it widens, or none. The answers are those of f's nodes, whatever
  // the list asked before: the same tables serve the functions of one
  // manager while no collection frees their nodes and it has the same
  // variables.
  std::vector<uint64_t> run(fn f, bdd_cubes const& list, uint32_t most_paired) {
    std::vector<uint32_t> own;
    for (size_t k = 0; k < list.size(); ++k) own.push_back(cube_id(list.pos(k)));
    uint32_t own_list = lists.id(own.data(), own.size());
    std::vector<uint32_t> from;
    std::vector<member>& first_origins = origins.back();
    first_origins.resize(list.size());
    for (size_t k = 0; k < list.size(); ++k) first_origins[k] = member_of(static_cast<uint32_t>(k), own[k]);
    covering.start(list, nbr_var, most_paired);
    uint32_t k = answer(f, disjoint_counts::most, cut(own_list, -1, 0, f, from, first_origins, origins[0]), 0);
    covering.stop();
    std::vector<uint64_t> last(lists.size_of(own_list), none);
    outcome const& o = outcomes[k];
    for (size_t p = 0; p < o.size; ++p) last[from[last_pool[o.begin + p].place]] = last_pool[o.begin + p].at();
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
  // Three words of 32 bits: with the number whole, its alignment made
  // them four, and the pool is the widening's largest table after its
  // lists.
  struct widens {
    uint32_t place;            // in the list asked
    uint32_t at_low, at_high;  // the last product it widens
    widens(uint32_t place, uint64_t at)
        : place(place), at_low(static_cast<uint32_t>(at)), at_high(static_cast<uint32_t>(at >> 32)) {}
    widens() = default;
    uint64_t at() const { return uint64_t{at_high} << 32 | at_low; }
  };
  // A cube of a list as a cut reads it: the place of its prime in the
  // run's list, and its head, carried from list to list beside the cube
  // numbers. Read from heads, a table of every cube, they were a load
  // from memory for each cube of every cut.
  struct member {
    uint32_t origin;
    int32_t first, second;
    int32_t sign;
  };
  member member_of(uint32_t origin, uint32_t c) const {
    cube_head const& h = heads[c];
    return {origin, h.first, h.second, h.sign};
  }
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
  //
  // The cubes kept come from the primes of the run, whose places and
  // heads `origin` gives (`kept_origin` gets those of the cubes kept). A cube
  // lies within an earlier one that lost its literal of x when the two
  // primes they come from differ only at x and above, which the pairs of
  // primes tell (see covering_primes) where they are made.
  cut_list cut(uint32_t l, int32_t x, int sign, fn b, std::vector<uint32_t>& from, std::vector<member> const& origin,
               std::vector<member>& kept_origin) {
    int32_t y = b.is_constant() ? nbr_var : bdd_engine::index(b.n);
    // The cubes kept that lost their literal of x.
    shortened_cubes& shortened = cut_shortened;
    bool paired = covering.made();
    bool covers = false;
    if (!paired) shortened.clear(2 * static_cast<size_t>(nbr_var), words);
    // The list stays in place until the new one is numbered, at the end.
    uint32_t const* ids = lists.row(l);
    size_t count = lists.size_of(l);
    // The buffers only grow, and are written in place: their first `kept`
    // entries are the cut's (a push of each entry on three vectors was a
    // fifth of the cut's instructions).
    if (cut_kept.size() < count) cut_kept.resize(count);
    if (from.size() < count) from.resize(count);
    if (kept_origin.size() < count) kept_origin.resize(count);
    uint32_t* kept_ids = cut_kept.data();
    uint32_t* kept_from = from.data();
    member* kept_members = kept_origin.data();
    size_t kept = 0;
    bool lost_literal = false;
    for (size_t p = 0; p < count; ++p) {
      uint32_t c = ids[p];
      member h = origin[p];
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
      uint32_t o = h.origin;
      if (paired) {
        if (loses_x) {
          if (!covers) cut_covered.assign(covering.words(), 0);
          covers = true;
          // The primes after the list's last are none of its cubes': their
          // bits are never asked.
          uint64_t const* set = covering.within(o, x);
          for (uint64_t e = 0; e < set[0]; ++e) cut_covered[set[1 + 2 * e]] |= set[2 + 2 * e];
        } else if (covers && (cut_covered[o / 64] >> (o % 64) & 1)) {
          continue;
        }
      } else if (loses_x) {
        shortened.add(cubes.row(c), words, heads[c].literals);
      } else if (!shortened.none()) {
        uint64_t const* row = cubes.row(c);
        if (shortened.any_within(row, row + words, words, heads[c].literals)) continue;
      }
      kept_ids[kept] = c;
      kept_from[kept] = static_cast<uint32_t>(p);
      kept_members[kept] = loses_x ? member_of(o, c) : h;
      ++kept;
      lost_literal |= loses_x;
    }
    // The list met again, cube for cube, has its number already: hashing
    // lists of thousands of cubes at every node was a tenth of the time of
    // a line of 60 steps. It is met again when no cube was left out and
    // none lost its literal.
    if (kept == count && !lost_literal) return {l, false};
    uint32_t numbered = lists.count();
    uint32_t id = lists.id(kept_ids, kept);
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
    disjoint_counts::node_counts node{a.is_one() ? 1u : 0u, 0};
    if (!a.is_constant()) node = counts.of_node(a);
    limit = std::min(limit, node.count);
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
      uint64_t gone = node.gone;
      std::vector<uint32_t>& from = froms[depth];
      std::vector<member> const& origin = origins[depth];
      std::vector<member>& kept_origin = origins[depth + 1];
      cut_list hl = cut(l, x, 1, a.high(), from, origin, kept_origin);
      take(done, last, answer(a.high(), gone == none ? limit : std::min(limit, gone), hl, depth + 1), from);
      if (done != limit) {
        cut_list ll = cut(l, x, gone != none ? 0 : -1, a.low(), from, origin, kept_origin);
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
      last.set(from[w.place], disjoint_counts::add(done, w.at()));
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
    if (l >= firsts.size()) firsts.grow_to(lists.count(), first_answer{0, 0, 0});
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
  covering_primes covering;
  std::vector<uint64_t> cut_covered;  // the primes whose cubes a shortened one kept covers
  // answer's, by depth: the places in the list cut, and the primes the
  // cubes of the list come from (the run's first list's, last)
  std::vector<std::vector<uint32_t>> froms;
  std::vector<std::vector<member>> origins;
  std::vector<lasts_of_list> lasts;
  // The first answer of each list, by number (node 0: none yet).
  struct first_answer {
    uintptr_t node;
    uint64_t limit;
    uint32_t k;
  };
  block_vector<first_answer> firsts;
  word_table<uintptr_t> limits;
  word_table<uint32_t> answers;
  block_vector<outcome> outcomes;
  block_vector<widens> last_pool;
};

bdd_lean_parts::kept_widening::kept_widening(int32_t nbr_var) : nbr_var(nbr_var) {}

bdd_lean_parts::kept_widening::~kept_widening() = default;

last_widened& bdd_lean_parts::kept_widening::tables(size_t most) {
  if (!lasts || lasts->bytes_kept() > most) lasts = std::make_unique<last_widened>(nbr_var);
  return *lasts;
}

disjoint_counts& bdd_lean_parts::kept_widening::counts_of(bddpp_manager* m) {
  follow_collections(m);
  return *counts;
}

last_widened& bdd_lean_parts::kept_widening::tables_of(bddpp_manager* m, size_t most) {
  follow_collections(m);
  int32_t vars = m->nbr_variables();
  if (!lasts_of_m || lasts_of_m->nbr_variables() != vars || lasts_of_m->bytes_kept() > most)
    lasts_of_m = std::make_unique<last_widened>(vars, counts.get());
  return *lasts_of_m;
}

prime_sets& bdd_lean_parts::kept_widening::primes_of(bddpp_manager* m, uint32_t bound, size_t most_bytes) {
  follow_collections(m);
  if (!primes_of_m || primes_of_m->nbr_variables() != m->nbr_variables() || primes_of_m->bound() != bound ||
      primes_of_m->alone_bytes() > most_bytes)
    primes_of_m = std::make_unique<prime_sets>(m, bound);
  return *primes_of_m;
}

void bdd_lean_parts::kept_widening::follow_collections(bddpp_manager* m) {
  if (counts && collections == bdd_engine::collections(m)) return;
  counts = std::make_unique<disjoint_counts>();
  lasts_of_m.reset();
  primes_of_m.reset();
  collections = bdd_engine::collections(m);
}

bdd_lean_parts::kept_widening* bdd_lean_parts::make_kept_widening(int32_t nbr_var) {
  return new kept_widening(nbr_var);
}

void bdd_lean_parts::kept_widening_end::operator()(kept_widening* k) const { delete k; }

// The widened products of the disjoint cover of f, each once at its last
// place, found from f's primes (see reduce), with the tables of `kept` if
// any, else with tables of its own.
void bdd_lean_parts::widened_by_primes(fn f, bdd_cubes const& primes, bdd_cubes& copies, uint32_t most_paired,
                                       last_widened* kept, disjoint_counts* counts) {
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
  last_widened* lasts = kept ? kept : (own = std::make_unique<last_widened>(primes.nbr_var, counts)).get();
  std::vector<uint64_t> last = lasts->run(f, by_order, most_paired);
  std::vector<std::pair<uint64_t, uint32_t>> met;
  for (size_t r = 0; r < last.size(); ++r)
    if (last[r] != UINT64_MAX) met.push_back({last[r], static_cast<uint32_t>(r)});
  std::sort(met.begin(), met.end());
  for (auto const& e : met) copies.push_back(by_order, e.second);
}
