// Sets of cubes: whether a union covers everything, a cube within the
// others, the cubes that the others cover, the last copies; and a cube as
// a function.
#include <type_traits>

#include "bdd_lean_int.h"

namespace bdd_lean_parts {

namespace {

// Whether the union of a set of cubes is constant true: a cube without
// literals is; otherwise the cubes that hold a literal of a variable met
// only one way are dropped, and the rest is split on a variable met both
// ways.
bool tautology(std::vector<uint64_t>& cubes, size_t words) {
  size_t stride = 2 * words;
  std::vector<uint64_t> seen(3 * words);
  for (;;) {
    size_t count = cubes.size() / stride;
    if (count == 0) return false;
    std::fill(seen.begin(), seen.end(), 0);
    uint64_t* any_pos = seen.data();
    uint64_t* any_neg = any_pos + words;
    uint64_t* unate = any_neg + words;
    for (size_t k = 0; k < count; ++k) {
      uint64_t const* c = &cubes[k * stride];
      bool bare = true;
      for (size_t w = 0; w < words; ++w) {
        any_pos[w] |= c[w];
        any_neg[w] |= c[words + w];
        if (c[w] | c[words + w]) bare = false;
      }
      if (bare) return true;
    }
    bool some_unate = false;
    for (size_t w = 0; w < words; ++w) {
      unate[w] = any_pos[w] ^ any_neg[w];
      if (unate[w]) some_unate = true;
    }
    if (some_unate) {
      // The cubes kept move down in place: each new set was a copy.
      size_t kept = 0;
      for (size_t k = 0; k < count; ++k) {
        uint64_t const* c = &cubes[k * stride];
        bool drop = false;
        for (size_t w = 0; w < words && !drop; ++w) drop = ((c[w] | c[words + w]) & unate[w]) != 0;
        if (drop) continue;
        if (kept != k) std::copy(c, c + stride, &cubes[kept * stride]);
        ++kept;
      }
      cubes.resize(kept * stride);
      continue;
    }
    // Every variable met is met both ways: split on the first.
    int32_t x = -1;
    for (size_t w = 0; w < words && x < 0; ++w)
      if (any_pos[w]) x = static_cast<int32_t>(w * 64 + __builtin_ctzll(any_pos[w]));
    std::vector<uint64_t> part;
    part.reserve(cubes.size());
    for (int half = 0; half < 2; ++half) {
      part.clear();
      size_t keep = half == 0 ? 0 : words, drop = half == 0 ? words : 0;
      for (size_t k = 0; k < count; ++k) {
        uint64_t const* c = &cubes[k * stride];
        if (has_bit(c + drop, x)) continue;
        part.insert(part.end(), c, c + stride);
        clear_bit(&part[part.size() - stride + keep], x);
      }
      if (!tautology(part, words)) return false;
    }
    return true;
  }
}

// Whether cube k lies within the union of the cubes that `candidates`
// offers (by place, in order, k never among them, none with a literal
// opposite to one of k): without k's variables, they must cover
// everything. `candidates` calls its argument on each place until it
// returns false. `Words` is the count of words of a row, fixed where the
// lists are short, so that the loops over them unroll.
//
// Most cubes of a reduced cover are not covered: each of their rests holds
// a literal of a variable that the rests meet one way only, and
// tautology's first round drops them all. That round is made here on the
// candidates in place, a pass for the variables met and one for a rest
// that keeps none of them; the rests are copied out for tautology only
// when one is left. Copied out every time, the rests of the sc netlist of
// the branches of 4 x 6 came to 35 million, and no cube was covered.
template <typename Words, typename Candidates>
bool covered_by(bdd_cubes const& list, uint64_t const* p, uint64_t const* n, Words words, Candidates candidates,
                std::vector<uint64_t>& scratch) {
  scratch.assign(3 * words, 0);
  uint64_t* any_pos = scratch.data();
  uint64_t* any_neg = any_pos + words;
  uint64_t* unate = any_neg + words;
  bool within_one = false, some = false;
  candidates([&](size_t j) {
    uint64_t const* q = list.pos(j);
    uint64_t const* r = list.neg(j);
    if (literals_within(q, r, p, n, words)) {
      within_one = true;
      return false;
    }
    some = true;
    for (size_t w = 0; w < words; ++w) {
      any_pos[w] |= q[w] & ~(p[w] | n[w]);
      any_neg[w] |= r[w] & ~(p[w] | n[w]);
    }
    return true;
  });
  if (within_one) return true;
  if (!some) return false;
  bool some_unate = false;
  for (size_t w = 0; w < words; ++w) {
    unate[w] = any_pos[w] ^ any_neg[w];
    if (unate[w]) some_unate = true;
  }
  bool left = !some_unate;
  if (some_unate)
    candidates([&](size_t j) {
      uint64_t const* q = list.pos(j);
      uint64_t const* r = list.neg(j);
      bool drop = false;
      for (size_t w = 0; w < words && !drop; ++w) drop = ((q[w] | r[w]) & unate[w]) != 0;
      left = !drop;
      return drop;
    });
  if (!left) return false;
  std::vector<uint64_t> rest;
  candidates([&](size_t j) {
    uint64_t const* q = list.pos(j);
    uint64_t const* r = list.neg(j);
    size_t at = rest.size();
    rest.resize(at + 2 * words);
    for (size_t w = 0; w < words; ++w) rest[at + w] = q[w] & ~(p[w] | n[w]);
    for (size_t w = 0; w < words; ++w) rest[at + words + w] = r[w] & ~(p[w] | n[w]);
    return true;
  });
  return tautology(rest, words);
}

// By literal, the places of the cubes of a list that hold it, as rows of
// bits: the cubes that clash with a cube are those holding one of its
// literals the other way, found a word of 64 places at a time. Asked for
// every cube of a long list, the test of each pair was most of the time
// of the stored force conditions' covers. A row per literal met, a word
// per 64 cubes: on the long lists that need it, about the words of the
// list itself (two per 64 variables a cube); a short list over many
// variables takes more, but is short. A cube may be held under some of
// its literals only, those that `held` takes.
class literal_holders {
 public:
  explicit literal_holders(bdd_cubes const& list)
      : literal_holders(list, [](size_t, int32_t, bool) { return true; }) {}
  template <typename Held>
  literal_holders(bdd_cubes const& list, Held held)
      : blocks((list.size() + 63) / 64), row_of(2 * static_cast<size_t>(list.nbr_var), none) {
    for (size_t k = 0; k < list.size(); ++k)
      list.for_each_literal(k, [&](int32_t i, bool positive) {
        if (!held(k, i, positive)) return;
        uint32_t& r = row_of[2 * static_cast<size_t>(i) + (positive ? 0 : 1)];
        if (r == none) {
          r = static_cast<uint32_t>(rows.size() / blocks);
          rows.resize(rows.size() + blocks, 0);
        }
        rows[r * blocks + k / 64] |= uint64_t{1} << (k % 64);
      });
  }
  size_t blocks;
  // The places of the cubes that clash with cube k.
  void clashing(bdd_cubes const& list, size_t k, std::vector<uint64_t>& out) const { holders(list, k, true, out); }
  // The places of the cubes held under one of cube k's literals.
  void holding(bdd_cubes const& list, size_t k, std::vector<uint64_t>& out) const { holders(list, k, false, out); }

 private:
  void holders(bdd_cubes const& list, size_t k, bool opposite, std::vector<uint64_t>& out) const {
    out.assign(blocks, 0);
    list.for_each_literal(k, [&](int32_t i, bool positive) {
      uint32_t r = row_of[2 * static_cast<size_t>(i) + (positive == opposite ? 1 : 0)];
      if (r == none) return;
      uint64_t const* row = &rows[r * blocks];
      for (size_t b = 0; b < blocks; ++b) out[b] |= row[b];
    });
  }
  static constexpr uint32_t none = UINT32_MAX;
  std::vector<uint32_t> row_of;  // by index and sign (positive first)
  std::vector<uint64_t> rows;
};

// The cubes of a list of distinct cubes that the union of the other
// candidates covers, as bits by place, each tested in list order. With
// `drop`, a covered cube is no candidate for the cubes after it (the
// reduced covers drop it); without, every other cube is (a prime is
// essential when the others leave some of it).
//
// A variable that the whole list meets one way only is met one way only
// by any rests of its cubes too: a cube whose other cubes that meet it
// each hold such a variable outside it is not covered. It is so for most
// cubes of the sc netlist of the branches of 4 x 6 and of the cycle of
// 64, and for every product of an or of many inputs. A cube holds one
// outside cube k unless each of its one-way literals is one of k's: only
// the cubes without any, and those whose first one is one of k's, are
// looked at, found a word of 64 places at a time. Looked at one by one, a
// word or two each, the 2,000 products of an or of 2,000 inputs, 32 words
// a product, took 0.4 s to drop and 0.6 s to tell essential.
template <typename Words>
std::vector<uint64_t> covered_cubes(bdd_cubes const& list, Words words, bool drop) {
  size_t count = list.size();
  std::vector<uint64_t> one_way(2 * words, 0);
  for (size_t k = 0; k < count; ++k)
    for (size_t w = 0; w < words; ++w) {
      one_way[w] |= list.pos(k)[w];
      one_way[words + w] |= list.neg(k)[w];
    }
  for (size_t w = 0; w < words; ++w) one_way[w] ^= one_way[words + w];
  literal_holders holders(list);
  size_t last = SIZE_MAX;
  literal_holders firsts(list, [&](size_t k, int32_t i, bool) {
    if (k == last || !has_bit(one_way.data(), i)) return false;
    last = k;
    return true;
  });
  size_t blocks = holders.blocks;
  std::vector<uint64_t> alive(blocks, 0), covered(blocks, 0), without(blocks, 0);
  for (size_t k = 0; k < count; ++k) {
    alive[k / 64] |= uint64_t{1} << (k % 64);
    bool some = false;
    for (size_t w = 0; w < words && !some; ++w) some = ((list.pos(k)[w] | list.neg(k)[w]) & one_way[w]) != 0;
    if (!some) without[k / 64] |= uint64_t{1} << (k % 64);
  }
  std::vector<uint64_t> clashing, looked, scratch;
  for (size_t k = 0; k < count; ++k) {
    holders.clashing(list, k, clashing);
    firsts.holding(list, k, looked);
    uint64_t const self = uint64_t{1} << (k % 64);
    auto each = [&](std::vector<uint64_t> const* among, auto const& take) {
      for (size_t b = 0; b < blocks; ++b) {
        uint64_t meet = alive[b] & ~clashing[b] & (among ? (*among)[b] | without[b] : ~uint64_t{0});
        if (b == k / 64) meet &= ~self;
        for (; meet; meet &= meet - 1)
          if (!take(64 * b + static_cast<size_t>(__builtin_ctzll(meet)))) return;
      }
    };
    auto candidates = [&](auto const& take) { each(nullptr, take); };
    uint64_t const* p = list.pos(k);
    uint64_t const* n = list.neg(k);
    bool left = false;
    each(&looked, [&](size_t j) {
      uint64_t const* q = list.pos(j);
      uint64_t const* r = list.neg(j);
      for (size_t w = 0; w < words; ++w)
        if ((q[w] | r[w]) & one_way[w] & ~(p[w] | n[w])) return true;
      left = true;
      return false;
    });
    if (left && covered_by(list, p, n, words, candidates, scratch)) {
      covered[k / 64] |= self;
      if (drop) alive[k / 64] &= ~self;
    }
  }
  return covered;
}

std::vector<uint64_t> covered_cubes(bdd_cubes const& list, bool drop) {
  switch (list.words) {
    case 1: return covered_cubes(list, std::integral_constant<size_t, 1>(), drop);
    case 2: return covered_cubes(list, std::integral_constant<size_t, 2>(), drop);
    default: return covered_cubes(list, list.words, drop);
  }
}

}  // namespace

void split_covered(bdd_cubes const& list, bdd_cubes& uncovered, bdd_cubes& covered) {
  std::vector<uint64_t> by_others = covered_cubes(list, false);
  for (size_t k = 0; k < list.size(); ++k) ((by_others[k / 64] >> (k % 64)) & 1u ? covered : uncovered).push_back(list, k);
}

// The first others disjoint from what the cover covers, in one pass (what
// the cover covers only grows: a cube that meets it meets it still), then
// any other that it does not cover. Both questions are asked of the cubes:
// the essential primes of a next state of the user's packing line of 60
// steps, 170 of them, or-ed into a diagram to ask them, were a tenth of
// its -O2, and they covered the function alone every time.
void add_other_primes(bdd_cubes& cover, bdd_cubes const& others) {
  size_t words = cover.words;
  size_t count = others.size();
  std::vector<char> taken(count, 0);
  for (size_t r = 0; r < count; ++r) {
    bool apart = true;
    for (size_t j = 0; j < cover.size() && apart; ++j)
      apart = clash(cover.pos(j), cover.neg(j), others.pos(r), others.neg(r), words);
    if (!apart) continue;
    cover.push_back(others, r);
    taken[r] = 1;
  }
  std::vector<uint64_t> scratch;
  std::vector<uint32_t> meeting;
  for (size_t r = 0; r < count; ++r) {
    if (taken[r]) continue;
    uint64_t const* p = others.pos(r);
    uint64_t const* n = others.neg(r);
    meeting.clear();
    for (size_t j = 0; j < cover.size(); ++j)
      if (!clash(cover.pos(j), cover.neg(j), p, n, words)) meeting.push_back(static_cast<uint32_t>(j));
    auto candidates = [&](auto const& take) {
      for (uint32_t j : meeting)
        if (!take(j)) return;
    };
    if (!covered_by(cover, p, n, words, candidates, scratch)) cover.push_back(others, r);
  }
}

void drop_covered(bdd_cubes const& list, bdd_cubes& kept) {
  std::vector<uint64_t> covered = covered_cubes(list, true);
  for (size_t k = 0; k < list.size(); ++k)
    if (!((covered[k / 64] >> (k % 64)) & 1u)) kept.push_back(list, k);
}

void last_copies(bdd_cubes const& list, bdd_cubes& copies) {
  size_t stride = 2 * list.words;
  std::vector<size_t> order(list.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  auto cube_less = [&](size_t a, size_t b) {
    return std::lexicographical_compare(list.pos(a), list.pos(a) + stride, list.pos(b), list.pos(b) + stride);
  };
  std::stable_sort(order.begin(), order.end(), cube_less);
  std::vector<char> last(list.size(), 0);
  for (size_t r = 0; r < order.size(); ++r)
    if (r + 1 == order.size() || cube_less(order[r], order[r + 1])) last[order[r]] = 1;
  for (size_t k = 0; k < list.size(); ++k)
    if (last[k]) copies.push_back(list, k);
}

}  // namespace bdd_lean_parts

// Where the lean covers are on, no text shows the nodes made on the way:
// the cube is made from its last literal up, a node per literal. Folded
// from the top, each literal made the whole of the cube so far again, the
// square of its literals: a cube that holds every step of a ring of 500
// made 125,000 nodes.
bdd bdd_lean::cube_bdd(bddpp_manager* m, bdd_cubes const& cubes, size_t k) {
  if (!m->Bdd_lean_covers()) {
    std::vector<int> literals(m->nbr_variables());
    for (int32_t i = 0; i < m->nbr_variables(); ++i) literals[i] = cubes.literal(k, i);
    return m->Literals_to_bdd(literals.data());
  }
  bdd_node* one = m->Bdd_node_one();
  bdd_node* below = one;
  int link = 1;
  for (size_t w = cubes.words; w-- > 0;) {
    uint64_t p = cubes.pos(k)[w], n = cubes.neg(k)[w];
    for (uint64_t all = p | n; all; all &= ~(uint64_t{1} << (63 - __builtin_clzll(all)))) {
      int b = 63 - __builtin_clzll(all);
      auto i = static_cast<int32_t>(64 * w + static_cast<size_t>(b));
      int then_link = link;
      bdd_node* then_node = below;
      bool positive = (p >> b) & 1;
      below = positive ? bdd_engine::join(m, i, then_link, then_node, -1, one, link)
                       : bdd_engine::join(m, i, -1, one, then_link, then_node, link);
    }
  }
  return bdd(m, link, below);
}

namespace {

using namespace bdd_lean_parts;

// The disjunction of two functions, every pair of nodes met kept until
// it is made: the manager's cache is a bounded table that forgets, and
// the halves of a disjunction of many cubes share most of their nodes
// behind many paths. The widened primes of the last next states of a
// packing line of 60 steps, 472 cubes each behind a literal of its own
// step, or to 255,770 and 284,184 nodes: through the manager, 20 s and
// 40 s; here, 3.9 and 4.7 million pairs, 3.4 s and 5 s.
class disjunction {
 public:
  explicit disjunction(bddpp_manager* m) : m(m) {}

  // The pairs kept, and room for n of them at once.
  size_t pairs() const { return done.size(); }
  void reserve(size_t n) { done.reserve(n); }

  fn of(fn a, fn b) {
    if (a.is_one() || b.is_one()) return {m->Bdd_node_one(), 1};
    if (a.is_zero()) return b;
    if (b.is_zero() || a == b) return a;
    if (a.n == b.n) return {m->Bdd_node_one(), 1};
    // Either order of the pair is one disjunction.
    uint64_t ka = a.id_key(), kb = b.id_key();
    uint64_t pair = std::min(ka, kb) << 32 | std::max(ka, kb);
    if (uintptr_t const* known = done.find(pair)) {
      int link;
      bdd_node* n = bdd_untagged(*known, link);
      return {n, link};
    }
    int32_t ia = bdd_engine::index(a.n), ib = bdd_engine::index(b.n);
    int32_t top = std::min(ia, ib);
    fn t = of(ia == top ? a.high() : a, ib == top ? b.high() : b);
    fn e = of(ia == top ? a.low() : a, ib == top ? b.low() : b);
    int link;
    bdd_node* n = bdd_engine::join(m, top, t.link, t.n, e.link, e.n, link);
    done.put(pair, bdd_tagged(link, n));
    return {n, link};
  }

 private:
  bddpp_manager* m;
  // Most of the pairs of the line's next states are misses of the cache:
  // keyed by global ids, an entry is two words where addresses made three.
  id_table<uintptr_t> done;
};

// The disjunction of cubes by their first literals: below the path taken
// so far, the function is what the cubes already begun left of
// themselves (one function, cut to the variables below) or-ed with the
// cubes that begin further down. So the diagram is made from the top, a
// node per such pair: the cubes that begin with a literal join the cut
// function as one disjunction, made once. The functions cut below the
// path are few where the paths are many: in the next states of a line
// whose reactions cross chains of steps, each cube a step's literal then
// inputs, the cut functions are sums of the inputs' chains, a few
// thousand, for 300,000 nodes over the steps above them; or-ed by pairs
// instead, every half of the cubes made its own diagram over the steps,
// 4 million pairs of nodes for the last next state of a line of 60 steps.
class or_by_first_literals {
 public:
  // The disjunction of the cubes, with room for that many pairs of nodes.
  or_by_first_literals(bddpp_manager* m, bdd_cubes const& cubes, size_t room) : m(m), ors(m) {
    ors.reserve(room);
    size_t words = cubes.words;
    std::vector<std::pair<int32_t, uint32_t>> order;
    for (size_t k = 0; k < cubes.size(); ++k) {
      int32_t first = cubes.first_literal(k);
      if (first < 0) whole = true;
      order.push_back({first, static_cast<uint32_t>(k)});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](auto const& a, auto const& b) { return a.first < b.first; });
    bdd_cubes rests(cubes.nbr_var);
    std::vector<uint64_t> rest(2 * words);
    for (size_t r = 0; r < order.size();) {
      int32_t first = order[r].first;
      if (first < 0) {
        ++r;
        continue;
      }
      int32_t i = first / 2;
      rests.clear();
      for (; r < order.size() && order[r].first == first; ++r) {
        std::copy(cubes.pos(order[r].second), cubes.pos(order[r].second) + 2 * words, rest.begin());
        clear_bit(rest.data(), i);
        clear_bit(rest.data() + words, i);
        rests.push_back(rest.data(), rest.data() + words);
      }
      if (groups.empty() || groups.back().index != i) groups.push_back({i, zero(), zero()});
      (first % 2 ? groups.back().neg : groups.back().pos) = by_pairs(rests);
    }
  }

  size_t pairs() const { return ors.pairs(); }

  bdd run() {
    if (whole) return m->Bdd_one();
    fn r = below(zero(), 0);
    return bdd(m, r.link, r.n);
  }

 private:
  struct group {
    int32_t index;
    fn pos, neg;  // the disjunction of the rests of the cubes that begin with x, with not x
  };

  fn zero() const { return {m->Bdd_node_one(), -1}; }

  // The cubes or-ed by pairs, each pair of nodes met kept until it is made.
  fn by_pairs(bdd_cubes const& cubes) {
    if (cubes.empty()) return zero();
    std::vector<fn> parts;
    for (size_t k = 0; k < cubes.size(); ++k) {
      held.push_back(bdd_lean::cube_bdd(m, cubes, k));
      parts.push_back(fn_of(held.back()));
    }
    for (size_t width = 1; width < parts.size(); width *= 2)
      for (size_t k = 0; k + width < parts.size(); k += 2 * width) parts[k] = ors.of(parts[k], parts[k + width]);
    held.push_back(bdd(m, parts[0].link, parts[0].n));
    return parts[0];
  }

  // The function of the cut cubes a or-ed with the cubes of the groups from
  // g on.
  fn below(fn a, size_t g) {
    if (a.is_one() || g == groups.size()) return a;
    uintptr_t key = g + 1;
    if (uintptr_t* known = made.find(a.key(), key)) {
      int link;
      bdd_node* n = bdd_untagged(*known, link);
      return {n, link};
    }
    int32_t t = a.is_constant() ? INT32_MAX : bdd_engine::index(a.n);
    group const& at = groups[g];
    fn hi = t <= at.index ? a.high() : a, lo = t <= at.index ? a.low() : a;
    int32_t x = t;
    size_t next = g;
    if (t >= at.index) {
      x = at.index;
      hi = ors.of(hi, at.pos);
      lo = ors.of(lo, at.neg);
      next = g + 1;
    }
    fn h = below(hi, next), l = below(lo, next);
    int link;
    bdd_node* n = bdd_engine::join(m, x, h.link, h.n, l.link, l.n, link);
    made.put(a.key(), key, bdd_tagged(link, n));
    return {n, link};
  }

  bddpp_manager* m;
  disjunction ors;
  std::vector<group> groups;
  std::vector<bdd> held;  // the disjunctions of the groups
  bool whole = false;    // a cube without literals
  word_table<uintptr_t> made;
};

}  // namespace

// The pairs' table of a disjunction takes at once the room that the last
// one filled, in proportion to the cubes, when it has about as many: the
// next states of a chart, which come one after the other, differ little.
// Grown by doubling from empty, each of the last 15 next states of the
// packing line of 60 steps took the room of its 650,000 pairs anew through
// 15 sizes, entering them again at each: its refusal spent 0.8 s of 3.6 in
// the kernel, and with the room taken at once 0.2 s of 2.3. Smaller
// disjunctions after a large one take no room ahead, which would cost them
// its clearing, and larger ones than twice the last none either: a guess
// scaled up tenfold from a short list took twice the room it needed. The
// pairs do not follow the cubes, so a longer list takes no more than the
// last one kept: its own growth doubles the rest once, where a guess too
// large takes and clears slots that stay empty.
size_t bdd_lean::cubes_or_room(size_t last_cubes, size_t last_pairs, size_t cubes) {
  if (!last_cubes || 2 * cubes < last_cubes || cubes > 2 * last_cubes) return 0;
  return std::min(last_pairs, last_pairs * cubes / last_cubes);
}

bdd bdd_lean::cubes_or(bddpp_manager* m, bdd_cubes const& cubes) {
  if (cubes.empty()) return m->Bdd_zero();
  bdd_cache& cache = bdd_engine::cache(m);
  size_t room = cubes_or_room(cache.cubes_or_cubes, cache.cubes_or_pairs, cubes.size());
  or_by_first_literals ors(m, cubes, room);
  bdd r = ors.run();
  cache.cubes_or_cubes = cubes.size();
  cache.cubes_or_pairs = ors.pairs();
  return r;
}
