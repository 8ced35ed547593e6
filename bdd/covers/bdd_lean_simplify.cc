// The simplification by primes: each prime of f widened while it stays
// disjoint from c.
#include <algorithm>

#include "bdd_lean_widen.h"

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
  friend void bdd_lean_parts::descend_to_cut(W&, N, int32_t, std::vector<N>&, std::vector<N>&);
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
    widen_top_down(fn_of(c), m->nbr_variables(), primes);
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
  bdd r = bdd_lean::cubes_or(m, distinct);
  remember_made_of(m, r, distinct);
  return r;
}

}  // namespace

// Kept under the function that the reduced cover will ask for: without the
// literals of the nodes with one false child at its top, which every cube
// then holds.
void bdd_lean_parts::remember_made_of(bddpp_manager* m, bdd const& f, bdd_cubes const& cubes) {
  bdd_cache& cache = bdd_engine::cache(m);
  if (!cache.on) return;
  bdd_cubes below = cubes;
  fn g = below_top_literals(fn_of(f), [&](int32_t i, bool positive) {
    for (size_t k = 0; k < below.size(); ++k) clear_bit(positive ? below.pos(k) : below.neg(k), i);
  });
  if (!g.is_constant()) cache.lean.put(g.key(), bdd_lean_memo::made_of, below);
}

bool bdd_lean_parts::made_of(bddpp_manager* m, fn f, bdd_cubes& cubes) {
  bdd_cache& cache = bdd_engine::cache(m);
  return cache.on && cache.lean.find(f.key(), bdd_lean_memo::made_of, cubes);
}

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
