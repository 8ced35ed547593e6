// The simplification by primes: each prime of f widened while it stays
// disjoint from c.
#include <algorithm>
#include <functional>

#include "bdd_lean_int.h"

using namespace bdd_lean_parts;

namespace {

// The literals that a cube p may drop, one at a time in a given order,
// while it stays disjoint from a function given by its primes: a cube is
// disjoint from the function exactly when it clashes with each of them.
// For each prime of the function the variables where p clashes with it:
// p may drop the literal of a variable unless it is the only clash with
// some prime, and dropping it takes the variable out of the others.
class clash_widening {
 public:
  clash_widening(bdd_cubes const& forbidden) : forbidden(forbidden), by_variable(forbidden.nbr_var) {}

  void widen(cube_copy& p, std::vector<std::pair<int32_t, int32_t>> const& order) {
    size_t words = forbidden.words;
    size_t count = forbidden.size();
    clashes.assign(count * words, 0);
    alone.assign(static_cast<size_t>(forbidden.nbr_var), 0);
    for (auto& v : by_variable) v.clear();
    for (size_t r = 0; r < count; ++r) {
      for (size_t w = 0; w < words; ++w) {
        uint64_t x = (p.pos()[w] & forbidden.neg(r)[w]) | (p.neg()[w] & forbidden.pos(r)[w]);
        clashes[r * words + w] = x;
        for (; x; x &= x - 1) by_variable[w * 64 + static_cast<size_t>(__builtin_ctzll(x))].push_back(static_cast<uint32_t>(r));
      }
      int bits = few_bits(&clashes[r * words], words);
      // A prime that p meets: so does p with fewer literals.
      if (bits == 0) return;
      if (bits == 1) ++alone[only(r)];
    }
    for (auto const& id_index : order) {
      auto i = static_cast<size_t>(id_index.second);
      if (alone[i]) continue;
      clear_bit(p.pos(), id_index.second);
      clear_bit(p.neg(), id_index.second);
      for (uint32_t r : by_variable[i]) {
        uint64_t* x = &clashes[r * words];
        clear_bit(x, id_index.second);
        if (few_bits(x, words) == 1) ++alone[only(r)];
      }
    }
  }

 private:
  // 0, 1, or 2 for more, bits set in the words.
  static int few_bits(uint64_t const* x, size_t words) {
    int bits = 0;
    for (size_t w = 0; w < words && bits < 2; ++w)
      if (x[w]) bits += (x[w] & (x[w] - 1)) ? 2 : 1;
    return bits < 2 ? bits : 2;
  }

  // The variable of the one clash left with prime r.
  size_t only(size_t r) const {
    size_t words = forbidden.words;
    for (size_t w = 0; w < words; ++w)
      if (clashes[r * words + w]) return w * 64 + static_cast<size_t>(__builtin_ctzll(clashes[r * words + w]));
    return 0;
  }

  bdd_cubes const& forbidden;
  std::vector<uint64_t> clashes;                // by prime of the function
  std::vector<uint32_t> alone;                  // by variable: primes it is the one clash with
  std::vector<std::vector<uint32_t>> by_variable;  // the primes that clash with p there
};

// Adds to `reached` the functions that f leads to at index `cut` or
// below, both ways on the variables above it, which the cube being widened
// leaves free; a constant true met sets the walk's `reached_one`. The
// walk w numbers its functions its own way and knows which it has met.
// The functions wait on a stack, the then child on top: they are met in
// the order of a recursion, whose depth would be the variables'.
template <typename W, typename N>
void descend_to_cut(W& w, N f, int32_t cut, std::vector<N>& pending, std::vector<N>& reached) {
  pending.push_back(f);
  while (!pending.empty()) {
    f = pending.back();
    pending.pop_back();
    if (W::constant(f)) {
      if (W::one(f)) w.reached_one = true;
      continue;
    }
    if (!w.first_meeting(f)) continue;
    if (w.level_of(f) >= cut) {
      reached.push_back(f);
      continue;
    }
    pending.push_back(w.low_of(f));
    pending.push_back(w.high_of(f));
  }
}

// The same widening for one cube, the literals dropped from the top of
// the order down, by a walk of c that each question takes up where the
// last one left it. Asked about the literal at index v, the cube differs
// from the one first given above v only: the nodes of c that the literals
// kept above v lead to, met at v or below, are carried from question to
// question, and whether a node below v meets the cube depends on the node
// alone, so it is found once per cube: each node of c is walked once per
// cube. A few primes with many literals each, such as those of the next
// states of a line of n steps (n literals, the situation it comes from),
// cost n nodes each this way, n times as many asked together below.
class one_cube_widening {
 public:
  explicit one_cube_widening(fn c) : c(c) {}

  // Widens each cube of the list in place.
  void widen(bdd_cubes& cubes) {
    for (size_t k = 0; k < cubes.size(); ++k) {
      cube_copy p(cubes, k);
      widen(p);
      std::copy(p.begin(), p.end(), cubes.pos(k));
    }
  }

 private:
  void widen(cube_copy& p) {
    literals.clear();
    for (size_t w = 0; w < p.words; ++w)
      for (uint64_t all = p.pos()[w] | p.neg()[w]; all; all &= all - 1)
        literals.push_back(static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(all))));
    meets = word_table<char>();
    seen = word_table<uint32_t>();
    reached_one = false;
    front.clear();
    next.clear();
    descend(c, literals.empty() ? INT32_MAX : literals[0]);
    front.swap(next);
    for (size_t j = 0; j < literals.size() && !reached_one; ++j) {
      int32_t v = literals[j];
      bool positive = has_bit(p.pos(), v);
      bool meet = false;
      for (size_t k = 0; k < front.size() && !meet; ++k) {
        fn u = front[k];
        meet = bdd_engine::index(u.n) == v ? meets_cube(u.high(), p) || meets_cube(u.low(), p)
                                           : meets_cube(u, p);
      }
      if (!meet) {
        clear_bit(p.pos(), v);
        clear_bit(p.neg(), v);
      }
      int32_t below = j + 1 < literals.size() ? literals[j + 1] : INT32_MAX;
      ++stamp;
      next.clear();
      for (fn u : front) {
        if (bdd_engine::index(u.n) != v) {
          descend(u, below);
        } else {
          if (!meet || positive) descend(u.high(), below);
          if (!meet || !positive) descend(u.low(), below);
        }
      }
      front.swap(next);
    }
  }

  // Adds to `next` the nodes that f leads to at index `cut` or below (see
  // descend_to_cut).
  void descend(fn f, int32_t cut) { descend_to_cut(*this, f, cut, pending, next); }
  template <typename W, typename N>
  friend void descend_to_cut(W&, N, int32_t, std::vector<N>&, std::vector<N>&);
  static bool constant(fn f) { return f.is_constant(); }
  static bool one(fn f) { return f.is_one(); }
  static int32_t level_of(fn f) { return bdd_engine::index(f.n); }
  static fn high_of(fn f) { return f.high(); }
  static fn low_of(fn f) { return f.low(); }
  bool first_meeting(fn f) {
    if (uint32_t* s = seen.find(f.key()); s && *s == stamp) return false;
    seen.put(f.key(), stamp);
    return true;
  }

  // Whether f is not false on the cube, which holds the literals first
  // given on every variable of f: the then child where the cube has the
  // variable positive or free, the else child where it has it negative or
  // free and the then child was false. The calls wait on a stack of their
  // own.
  bool meets_cube(fn f, cube_copy& p) {
    bool r = false;
    if (meets_known(f, r)) return r;
    asking.push_back({f, 0});
    for (;;) {
      std::pair<fn, int>& call = asking.back();
      fn g = call.first;
      int32_t i = bdd_engine::index(g.n);
      bool free = !has_bit(p.pos(), i) && !has_bit(p.neg(), i);
      fn child{};
      if (call.second == 0)
        child = has_bit(p.neg(), i) ? g.low() : g.high();
      else if (call.second == 1 && free && !r)
        child = g.low();
      if (child.n) {
        ++call.second;
        if (!meets_known(child, r)) asking.push_back({child, 0});
        continue;
      }
      meets.put(g.key(), r);
      asking.pop_back();
      if (asking.empty()) return r;
    }
  }
  bool meets_known(fn f, bool& r) {
    if (f.is_constant()) {
      r = f.is_one();
      return true;
    }
    if (char* known = meets.find(f.key())) {
      r = *known;
      return true;
    }
    return false;
  }

  fn c;
  std::vector<int32_t> literals;  // the cube's indexes, top first
  std::vector<fn> front, next;
  word_table<char> meets;
  word_table<uint32_t> seen;
  std::vector<fn> pending;  // see descend
  std::vector<std::pair<fn, int>> asking;  // see meets_cube
  uint32_t stamp = 0;
  bool reached_one = false;
};

// The same widening, the literals dropped from the top of the order down,
// for every prime of f at once. Asked about the literal at index v, a cube
// differs from the one first given above v only, so the question splits
// in two: the nodes of c at v or below that the literals kept above v lead
// to (the front), and whether one of them meets the literals first given
// below v (the tail). The front depends on the kept literals and v alone,
// and the primes keep few: each front is made once, from the one before.
// The tails are many, and most questions find c disjoint from theirs,
// which a walk shows only by reaching every node below the front that the
// tail leaves open. The questions of all the primes at one front are
// answered together instead, 64 tails to a walk: index by index, each
// node of c carries the tails that reach it, so that a node is walked
// once per front and word rather than once per prime. The primes of c
// cost those of every function below each of its nodes, and a walk of c
// per question walks the nodes above v again for every literal: for a line
// of n steps, whose next state must stay out of the n - 2 other
// situations, either took n^2 cubes or nodes per next state, n^3 for the
// file; a walk per prime took the widening of four parallel branches to
// seconds.
class top_down_widening {
 public:
  top_down_widening(fn c, int32_t variables)
      : variables(variables),
        waiting(static_cast<size_t>(variables)),
        positive_at(static_cast<size_t>(variables), 0),
        negative_at(static_cast<size_t>(variables), 0),
        by_level(static_cast<size_t>(variables)) {
    node_numbers functions;
    root = functions.number(c);
    packed.resize(functions.size());
    for (size_t d = 0; d < packed.size(); ++d) packed[d] = {functions.level[d], functions.high[d], functions.low[d], 0, 0};
  }

  // Widens each cube of the list in place.
  void widen(bdd_cubes& cubes) {
    size_t count = cubes.size();
    starts.assign(1, 0);
    for (size_t k = 0; k < count; ++k) {
      size_t first = spots.size();
      cubes.for_each_literal(k, [&](int32_t i, bool positive) { spots.push_back({i, positive, 0}); });
      for (size_t s = spots.size(); s-- > first;)
        spots[s].tail = tail_id(spots[s], s + 1 < spots.size() ? spots[s + 1].tail : 0);
      starts.push_back(spots.size());
    }
    states.assign(count, state());
    for (size_t k = 0; k < count; ++k) {
      if (starts[k] == starts[k + 1]) continue;
      states[k].at = front_of(0, spots[starts[k]].index, -1, false, false);
      wait(k);
    }
    std::vector<uint32_t> asked;
    for (int32_t v = 0; v < variables; ++v) {
      asked.clear();
      asked.swap(waiting[static_cast<size_t>(v)]);
      // By front; the answers do not depend on the order within one.
      std::stable_sort(asked.begin(), asked.end(),
                       [&](uint32_t a, uint32_t b) { return states[a].at < states[b].at; });
      for (size_t from = 0, to; from < asked.size(); from = to) {
        int32_t at = states[asked[from]].at;
        for (to = from + 1; to < asked.size() && states[asked[to]].at == at; ++to) {
        }
        answer(at, v, asked.data() + from, asked.data() + to);
        for (size_t q = from; q < to; ++q) {
          uint32_t k = asked[q];
          state& s = states[k];
          spot const& here = spots[starts[k] + s.j];
          bool meet = has_bit(met.data(), static_cast<int32_t>(question_of[q - from]));
          if (meet) {
            s.kept = kept_id(s.kept, here);
          } else {
            clear_bit(cubes.pos(k), v);
            clear_bit(cubes.neg(k), v);
          }
          ++s.j;
          s.at = front_of(s.kept, cut_of(k), at, meet, here.positive);
          wait(k);
        }
      }
    }
  }

 private:
  struct spot {
    int32_t index;
    bool positive;
    int32_t tail;  // the id of the literals from this one on
  };
  struct tail {
    int32_t index;
    bool positive;
    int32_t below;
  };
  struct state {
    size_t j = 0;  // the literal asked about next
    int32_t kept = 0;
    int32_t at = -1;  // the front at that literal
  };
  struct front {
    size_t begin, end;  // in `nodes`
    int32_t cut;
    bool reached_one;
  };
  // The constants among the numbers of c's functions.
  static constexpr int32_t no = node_numbers::no, yes = node_numbers::yes;

  int32_t cut_of(size_t k) const {
    size_t s = starts[k] + states[k].j;
    return s < starts[k + 1] ? spots[s].index : INT32_MAX;
  }
  // Puts cube k with the questions of its next literal, unless it is done:
  // a front that reached true leaves every literal where it is.
  void wait(size_t k) {
    if (fronts[static_cast<size_t>(states[k].at)].reached_one || starts[k] + states[k].j == starts[k + 1]) return;
    waiting[static_cast<size_t>(cut_of(k))].push_back(static_cast<uint32_t>(k));
  }

  // The tails are numbered from 1 in the order of their first use, their
  // table holding their numbers and half their hashes: a tail per literal
  // of the primes, a table of pairs of words was tens of megabytes, most
  // of the widening's time spent writing it and missing the cache in it.
  int32_t tail_id(spot const& s, int32_t below) {
    tail_slots.make_room(1024);
    size_t at;
    uint64_t h = tail_hash(s.index, s.positive, below);
    uint32_t t = tail_slots.find(
        h,
        [&](uint32_t k) { return tails[k].index == s.index && tails[k].positive == s.positive && tails[k].below == below; },
        at);
    if (t != bdd_open::row_index::none) return static_cast<int32_t>(t);
    t = static_cast<uint32_t>(tails.size());
    tails.push_back({s.index, s.positive, below});
    tail_slots.put_at(at, h, t);
    return static_cast<int32_t>(t);
  }
  static uint64_t tail_hash(int32_t index, bool positive, int32_t below) {
    uint64_t literal = 2 * static_cast<uint64_t>(static_cast<uint32_t>(index)) + positive;
    uint64_t row[2] = {literal, static_cast<uint64_t>(static_cast<uint32_t>(below))};
    return row_hash(row, 2);
  }
  int32_t kept_id(int32_t kept, spot const& s) { return intern(kept_ids, literal_word(s), static_cast<uintptr_t>(kept)); }
  static uintptr_t literal_word(spot const& s) { return 2 * static_cast<uintptr_t>(s.index) + s.positive + 1; }
  // Ids from 1, in the order of their first use.
  static int32_t intern(word_table<int32_t>& ids, uintptr_t a, uintptr_t b) {
    if (int32_t* known = ids.find(a, b)) return *known;
    auto id = static_cast<int32_t>(ids.size() + 1);
    ids.put(a, b, id);
    return id;
  }

  // The front of the literals `kept` at index `cut`: from the front
  // `from`, on whose variable the cube keeps its literal (of that sign) or
  // leaves it free, or from c when there is none.
  int32_t front_of(int32_t kept, int32_t cut, int32_t from, bool keep, bool sign) {
    auto at_cut = static_cast<uintptr_t>(static_cast<uint32_t>(cut));
    if (int32_t* known = front_ids.find(static_cast<uintptr_t>(kept) + 1, at_cut)) return *known;
    seen.resize(packed.size(), 0);
    ++stamp;
    size_t begin = nodes.size();
    reached_one = false;
    if (from < 0) {
      descend(root, cut);
    } else {
      front const& f = fronts[static_cast<size_t>(from)];
      for (size_t q = f.begin; q < f.end; ++q) {
        auto u = static_cast<size_t>(nodes[q]);
        if (packed[u].level != f.cut) {
          descend(nodes[q], cut);
        } else {
          if (!keep || sign) descend(packed[u].high, cut);
          if (!keep || !sign) descend(packed[u].low, cut);
        }
      }
    }
    auto id = static_cast<int32_t>(fronts.size());
    fronts.push_back({begin, nodes.size(), cut, reached_one});
    front_ids.put(static_cast<uintptr_t>(kept) + 1, at_cut, id);
    return id;
  }

  // Adds to the front being made the functions that d leads to at index
  // `cut` or below (see descend_to_cut).
  void descend(int32_t d, int32_t cut) { descend_to_cut(*this, d, cut, pending, nodes); }
  template <typename W, typename N>
  friend void descend_to_cut(W&, N, int32_t, std::vector<N>&, std::vector<N>&);
  static bool constant(int32_t d) { return d < 0; }
  static bool one(int32_t d) { return d == yes; }
  int32_t level_of(int32_t d) const { return packed[static_cast<size_t>(d)].level; }
  int32_t high_of(int32_t d) const { return packed[static_cast<size_t>(d)].high; }
  int32_t low_of(int32_t d) const { return packed[static_cast<size_t>(d)].low; }
  bool first_meeting(int32_t d) {
    auto u = static_cast<size_t>(d);
    if (seen[u] == stamp) return false;
    seen[u] = stamp;
    return true;
  }

  // Whether a function of front `at`, the variable at v left free, meets
  // the tail below v of each cube from `first` to `last`: `met` holds a
  // bit by distinct tail, `question_of` the bit of each cube.
  void answer(int32_t at, int32_t v, uint32_t const* first, uint32_t const* last) {
    question_of.clear();
    asked_tails.clear();
    asked_spots.clear();
    asked_at.resize(tails.size(), {0, 0});
    ++question_stamp;
    for (uint32_t const* k = first; k != last; ++k) {
      size_t s = starts[*k] + states[*k].j + 1;
      auto tail = static_cast<size_t>(s < starts[*k + 1] ? spots[s].tail : 0);
      if (asked_at[tail].first != question_stamp) {
        asked_at[tail] = {question_stamp, static_cast<uint32_t>(asked_tails.size())};
        asked_tails.push_back(static_cast<int32_t>(tail));
        asked_spots.push_back({s, starts[*k + 1]});
      }
      question_of.push_back(asked_at[tail].second);
    }
    size_t m = asked_tails.size();
    met.assign((m + 63) / 64, 0);
    if (m == 1) {
      front const& f = fronts[static_cast<size_t>(at)];
      int32_t t = asked_tails[0];
      bool meet = false;
      for (size_t i = f.begin; i < f.end && !meet; ++i) {
        auto u = static_cast<size_t>(nodes[i]);
        meet = packed[u].level == v ? meets(packed[u].high, t) || meets(packed[u].low, t) : meets(nodes[i], t);
      }
      met[0] = meet;
      return;
    }
    for (size_t word = 0; word < m; word += 64) {
      size_t n = std::min<size_t>(64, m - word);
      uint64_t all = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
      // By index, the tails of the word with a positive literal there, and
      // those with a negative one; only the indexes written are cleared
      // after the walk, which a line of n steps asks about n times per
      // next state. A tail is read from the spots of a cube that asks it,
      // side by side, where its chain of tails was a load waiting on the
      // one before for each literal.
      for (size_t q = 0; q < n; ++q) {
        uint64_t bit = uint64_t{1} << q;
        for (size_t x = asked_spots[word + q].first; x < asked_spots[word + q].second; ++x) {
          auto i = static_cast<size_t>(spots[x].index);
          if (!positive_at[i] && !negative_at[i]) literal_indexes.push_back(i);
          (spots[x].positive ? positive_at : negative_at)[i] |= bit;
        }
      }
      met_now = 0;
      ++walk_stamp;
      front const& f = fronts[static_cast<size_t>(at)];
      for (size_t q = f.begin; q < f.end; ++q) {
        auto u = static_cast<size_t>(nodes[q]);
        if (packed[u].level == v) {
          carry(packed[u].high, all);
          carry(packed[u].low, all);
        } else {
          carry(nodes[q], all);
        }
      }
      // The levels that hold carried nodes, the highest first: a node's
      // tails all come from the levels above it. Going through every
      // level below v instead made each walk cost the number of variables.
      while (!levels_held.empty()) {
        std::pop_heap(levels_held.begin(), levels_held.end(), std::greater<int32_t>());
        int32_t i = levels_held.back();
        levels_held.pop_back();
        std::vector<int32_t>& here = by_level[static_cast<size_t>(i)];
        if (met_now != all) {
          uint64_t to_high = ~negative_at[static_cast<size_t>(i)], to_low = ~positive_at[static_cast<size_t>(i)];
          for (size_t k = 0; k < here.size(); ++k) {
            walked_node const& walked = packed[static_cast<size_t>(here[k])];
            // A tail that met c already needs no further walk.
            uint64_t tails_here = walked.carried & ~met_now;
            if (uint64_t h = tails_here & to_high) carry(walked.high, h);
            if (uint64_t l = tails_here & to_low) carry(walked.low, l);
          }
        }
        here.clear();
      }
      for (size_t i : literal_indexes) positive_at[i] = negative_at[i] = 0;
      literal_indexes.clear();
      met[word / 64] = met_now;
    }
  }

  // Whether function d is not false on the literals of tail t, for a
  // front that one tail alone asks about. Below a node only the literals
  // from its variable down count, which is the tail of the same cube from
  // there: the answers are kept by node and that tail, shared by the
  // questions of one cube as its front moves down, and by the cubes whose
  // tails are one from there. A walk of the word's kind would mark the
  // whole tail and walk below the front again for every literal: a
  // cycle's next states have one front per prime once its step is kept,
  // and the widening of the cycle of n steps cost n^4 that way. With two
  // tails or more the word's walk is as quick (the branches) and keeps no
  // answers. The calls wait on a stack of their own.
  bool meets(int32_t d, int32_t t) {
    bool r = false;
    if (meets_known(d, t, r)) return r;
    calls.push_back({d, t, 0});
    for (;;) {
      meets_call& call = calls.back();
      auto u = static_cast<size_t>(call.d);
      tail const& x = tails[static_cast<size_t>(call.t)];
      int32_t child = no, below = call.t;
      bool has_child = false;
      if (x.index == packed[u].level) {
        if (call.step == 0) {
          child = x.positive ? packed[u].high : packed[u].low;
          below = x.below;
          has_child = true;
        }
      } else if (call.step == 0) {
        child = packed[u].high;
        has_child = true;
      } else if (call.step == 1 && !r) {
        child = packed[u].low;
        has_child = true;
      }
      if (has_child) {
        ++call.step;
        if (!meets_known(child, below, r)) calls.push_back({child, below, 0});
        continue;
      }
      meets_memo.put(static_cast<uintptr_t>(call.d) + 1, static_cast<uintptr_t>(call.t), r);
      calls.pop_back();
      if (calls.empty()) return r;
    }
  }
  // The answer for d and t when it is known, t moved down to d's variable.
  bool meets_known(int32_t d, int32_t& t, bool& r) {
    if (d < 0) {
      r = d == yes;
      return true;
    }
    int32_t at = packed[static_cast<size_t>(d)].level;
    while (t != 0 && tails[static_cast<size_t>(t)].index < at) t = tails[static_cast<size_t>(t)].below;
    // Every function but false has a true path.
    if (t == 0) {
      r = true;
      return true;
    }
    if (char* known = meets_memo.find(static_cast<uintptr_t>(d) + 1, static_cast<uintptr_t>(t))) {
      r = *known;
      return true;
    }
    return false;
  }

  // The tails of `a` reach function d.
  void carry(int32_t d, uint64_t a) {
    if (d < 0) {
      if (d == yes) met_now |= a;
      return;
    }
    walked_node& n = packed[static_cast<size_t>(d)];
    if (n.stamp != walk_stamp) {
      n.stamp = walk_stamp;
      n.carried = a;
      std::vector<int32_t>& here = by_level[static_cast<size_t>(n.level)];
      if (here.empty()) {
        levels_held.push_back(n.level);
        std::push_heap(levels_held.begin(), levels_held.end(), std::greater<int32_t>());
      }
      here.push_back(d);
    } else {
      n.carried |= a;
    }
  }

  int32_t variables;
  // c's functions, by number, with what a walk of words leaves on each:
  // the walk reads all of it at each node it meets, in one line of memory
  // where five arrays took up to five misses of the cache, most of the
  // walk's time on the next states of a long cycle.
  struct walked_node {
    int32_t level, high, low;
    uint32_t stamp;  // the walk that last carried tails to it
    uint64_t carried;  // the tails that reach it in that walk
  };
  std::vector<walked_node> packed;
  int32_t root;
  // The cubes' literals, cube by cube, and where each cube stands.
  std::vector<spot> spots;
  std::vector<size_t> starts;
  std::vector<state> states;
  std::vector<std::vector<uint32_t>> waiting;  // by index: the cubes to ask about it
  std::vector<tail> tails = std::vector<tail>(1, tail{0, false, 0});
  bdd_open::row_index tail_slots;  // the tails by content
  word_table<int32_t> kept_ids, front_ids;
  // The fronts and their functions.
  std::vector<front> fronts;
  std::vector<int32_t> nodes;
  std::vector<uint32_t> seen;
  std::vector<int32_t> pending;  // see descend
  uint32_t stamp = 0;
  bool reached_one = false;
  // The questions at one front.
  std::vector<std::pair<uint32_t, uint32_t>> asked_at;  // by tail: the stamp and the bit
  uint32_t question_stamp = 0;
  std::vector<int32_t> asked_tails;
  std::vector<std::pair<size_t, size_t>> asked_spots;  // by asked tail: the spots of a cube that hold it
  std::vector<uint32_t> question_of;
  std::vector<uint64_t> met;
  struct meets_call {
    int32_t d, t;
    int step;
  };
  std::vector<meets_call> calls;
  word_table<char> meets_memo;  // by node + 1 and tail
  // One walk.
  std::vector<uint64_t> positive_at, negative_at;
  uint64_t met_now = 0;
  uint32_t walk_stamp = 0;
  std::vector<std::vector<int32_t>> by_level;
  std::vector<int32_t> levels_held;  // a heap of the levels of by_level not empty
  std::vector<size_t> literal_indexes;  // where positive_at or negative_at is set
};

// Whether the variables' ids follow their order, so that a widening in id
// order drops the literals from the top down.
bool ids_follow_order(bddpp_manager* m) {
  for (int32_t i = 1; i < m->nbr_variables(); ++i)
    if (bdd_engine::id_at(m, i - 1) > bdd_engine::id_at(m, i)) return false;
  return true;
}

// The widening where the ids do not follow the order: each prime drops
// its literals in id order, one at a time, tested against the primes of c
// while they are few enough (bits instead of a walk of c), against c's
// nodes beyond.
void widen_each(bddpp_manager* m, bdd_cubes& primes, bdd const& c) {
  prime_sets c_sets(m, Bdd_prime_set_bound(m));
  bdd_cubes const* c_primes = c_sets.of(c);
  std::unique_ptr<clash_widening> by_clashes;
  if (c_primes) by_clashes = std::make_unique<clash_widening>(*c_primes);
  cube_walk walk;
  std::vector<std::pair<int32_t, int32_t>> by_id;
  for (size_t k = 0; k < primes.size(); ++k) {
    by_id.clear();
    primes.for_each_literal(k, [&](int32_t i, bool) { by_id.push_back({bdd_engine::id_at(m, i), i}); });
    std::sort(by_id.begin(), by_id.end());
    cube_copy p(primes, k);
    if (by_clashes)
      by_clashes->widen(p, by_id);
    else
      for (auto const& id_index : by_id)
        p.drop_if(id_index.second, [&](uint64_t const* q, uint64_t const* n) { return walk.outside(fn_of(c), q, n); });
    std::copy(p.begin(), p.end(), primes.pos(k));
  }
}

// The cubes in the order of their literals from the top variable down.
// Or-ed by pairs in this order, the cubes that share their first literals
// meet first, and each partial disjunction stays within the part of the
// diagram that those literals lead to: in the primes' own order, the
// pairs spanned the whole diagram, and the four parallel branches of six
// steps made 1.2 million nodes for next states of 10,000 to 25,000. The
// result is the same function, and no text shows the nodes made on the
// way (see Bdd_set_lean_covers).
std::vector<uint32_t> by_first_literals(bdd_cubes const& cubes) {
  std::vector<uint32_t> order(cubes.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<uint32_t>(k);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return literals_first(cubes.pos(a), cubes.pos(b), cubes.words); });
  return order;
}

bdd widen_primes(bddpp_manager* m, bdd const& f, bdd const& c) {
  bdd_cubes primes(m->nbr_variables());
  bdd_lean::prime_implicants(m, f, primes);
  if (!ids_follow_order(m)) {
    widen_each(m, primes, c);
  } else if (primes.size() < 64) {
    // Fewer primes than the tails of one walk: asked together, each
    // literal would cost a walk of its own.
    one_cube_widening(fn_of(c)).widen(primes);
  } else {
    top_down_widening(fn_of(c), m->nbr_variables()).widen(primes);
  }
  // Many primes widen into the same cube, which the order puts side by
  // side: each is or-ed once.
  bdd_cubes distinct(primes.nbr_var);
  size_t stride = 2 * primes.words;
  uint64_t const* before = nullptr;
  for (uint32_t k : by_first_literals(primes)) {
    if (before && same_row(before, primes.pos(k), stride)) continue;
    before = primes.pos(k);
    distinct.push_back(primes, k);
  }
  return bdd_lean::cubes_or(m, distinct);
}

}  // namespace

// Each prime drops, in increasing id order, the literals whose removal
// keeps it disjoint from c.
bdd bdd_lean::simplify3(bddpp_manager* m, bdd const& f, bdd const& c) {
  bdd_cache& cache = bdd_engine::cache(m);
  uintptr_t of_f = bdd_tagged(f.link_type(), f.node()), of_c = bdd_tagged(c.link_type(), c.node());
  if (cache.on) {
    if (uintptr_t const* known = cache.lean.simplified.find(of_f, of_c)) {
      int link;
      bdd_node* n = bdd_untagged(*known, link);
      return bdd(m, link, n);
    }
  }
  bdd r = widen_primes(m, f, c);
  if (cache.on) cache.lean.simplified.put(of_f, of_c, bdd_tagged(r.link_type(), r.node()));
  return r;
}
