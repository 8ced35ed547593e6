// The widening of the simplification by primes for many primes at once:
// their questions asked together, front by front of c's nodes.
#include <algorithm>
#include <functional>

#include "bdd_lean_widen.h"

using namespace bdd_lean_parts;

namespace {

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
  friend void bdd_lean_parts::descend_to_cut(W&, N, int32_t, std::vector<N>&, std::vector<N>&);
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

}  // namespace

void bdd_lean_parts::widen_top_down(fn c, int32_t variables, bdd_cubes& cubes) {
  top_down_widening(c, variables).widen(cubes);
}
