// The simplification by primes: each prime of f widened while it stays
// disjoint from c.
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

// The same widening, the literals dropped from the top of the order down,
// by a walk of c that each question takes up where the last one left it.
// Asked about the literal at index v, the cube differs from the one first
// given above v only: the nodes of c that the literals kept above v lead
// to, met at v or below, are carried from question to question, and
// whether a node below v meets the cube depends on the node alone, so it
// is found once per cube. Each node is walked once per cube. The primes of
// c cost those of every function below each of its nodes, and a walk per
// question walks the nodes above v again for every literal: for a line of
// n steps, whose next state must stay out of the n - 2 other situations,
// either took n^2 cubes or nodes per next state, n^3 for the file.
class top_down_widening {
 public:
  explicit top_down_widening(fn c) : c(c) {}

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

 private:
  // Adds to `next` the nodes that f leads to at index `cut` or below, both
  // ways on the variables above it, which the cube leaves free.
  void descend(fn f, int32_t cut) {
    if (f.is_constant()) {
      if (f.is_one()) reached_one = true;
      return;
    }
    if (uint32_t* s = seen.find(f.key()); s && *s == stamp) return;
    seen.put(f.key(), stamp);
    if (bdd_engine::index(f.n) >= cut) {
      next.push_back(f);
      return;
    }
    descend(f.high(), cut);
    descend(f.low(), cut);
  }

  // Whether f is not false on the cube, which holds the literals first
  // given on every variable of f.
  bool meets_cube(fn f, cube_copy& p) {
    if (f.is_constant()) return f.is_one();
    if (char* known = meets.find(f.key())) return *known;
    int32_t i = bdd_engine::index(f.n);
    bool r = has_bit(p.pos(), i)   ? meets_cube(f.high(), p)
             : has_bit(p.neg(), i) ? meets_cube(f.low(), p)
                                   : meets_cube(f.high(), p) || meets_cube(f.low(), p);
    meets.put(f.key(), r);
    return r;
  }

  fn c;
  std::vector<int32_t> literals;  // the cube's indexes, top first
  std::vector<fn> front, next;
  word_table<char> meets;
  word_table<uint32_t> seen;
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

bdd widen_primes(bddpp_manager* m, bdd const& f, bdd const& c) {
  bdd_cubes primes(m->nbr_variables());
  bdd_lean::prime_implicants(m, f, primes);
  cube_walk walk;
  std::unique_ptr<top_down_widening> top_down;
  if (ids_follow_order(m)) top_down = std::make_unique<top_down_widening>(fn_of(c));
  // Otherwise the primes of c, while they are few enough, answer each test
  // with bits instead of a walk of c.
  prime_sets c_sets(m, Bdd_prime_set_bound(m));
  bdd_cubes const* c_primes = top_down ? nullptr : c_sets.of(c);
  std::unique_ptr<clash_widening> by_clashes;
  if (c_primes) by_clashes = std::make_unique<clash_widening>(*c_primes);
  std::vector<bdd> widened;
  for (size_t k = 0; k < primes.size(); ++k) {
    cube_copy p(primes, k);
    if (top_down) {
      top_down->widen(p);
    } else {
      std::vector<std::pair<int32_t, int32_t>> by_id;
      primes.for_each_literal(k, [&](int32_t i, bool) { by_id.push_back({bdd_engine::id_at(m, i), i}); });
      std::sort(by_id.begin(), by_id.end());
      if (by_clashes)
        by_clashes->widen(p, by_id);
      else
        for (auto const& id_index : by_id)
          p.drop_if(id_index.second,
                    [&](uint64_t const* q, uint64_t const* n) { return walk.outside(fn_of(c), q, n); });
    }
    bdd_cubes one(m->nbr_variables());
    one.push_back(p.pos(), p.neg());
    widened.push_back(bdd_lean::cube_bdd(m, one, 0));
  }
  // The disjunction by pairs: or-ed one at a time, every cube would walk
  // the whole disjunction of those before it.
  if (widened.empty()) return m->Bdd_zero();
  for (size_t width = 1; width < widened.size(); width *= 2)
    for (size_t k = 0; k + width < widened.size(); k += 2 * width)
      widened[k] = m->Bdd_or(widened[k], widened[k + width]);
  return widened[0];
}

}  // namespace

// Each prime drops, in increasing id order, the literals whose removal
// keeps it disjoint from c.
bdd bdd_lean::simplify3(bddpp_manager* m, bdd const& f, bdd const& c) {
  bdd_cache& cache = bdd_engine::cache(m);
  auto key = std::make_pair(bdd_tagged(f.link_type(), f.node()), bdd_tagged(c.link_type(), c.node()));
  if (cache.on) {
    auto known = cache.lean.simplified.find(key);
    if (known != cache.lean.simplified.end()) {
      int link;
      bdd_node* n = bdd_untagged(known->second, link);
      return bdd(m, link, n);
    }
  }
  bdd r = widen_primes(m, f, c);
  if (cache.on) cache.lean.simplified[key] = bdd_tagged(r.link_type(), r.node());
  return r;
}
