// The prime implicants of every function below a node, by the usual
// recursion, within a bound (see prime_sets).
#include "bdd_lean_int.h"

namespace bdd_lean_parts {

prime_sets::prime_sets(bddpp_manager* m, uint32_t most) : m(m), most(most) {
  int32_t nbr_var = m->nbr_variables();
  sets.emplace_back(nbr_var);
  sets.emplace_back(nbr_var);
  std::vector<uint64_t> none(2 * sets[1].words, 0);
  sets[1].push_back(none.data(), none.data() + sets[1].words);
}

int32_t prime_sets::id(bdd const& f) {
  if (m->Bdd_is_tautology(f)) return m->Bdd_is_one_tautologic(f) ? 1 : 0;
  uintptr_t key = bdd_tagged(f.link_type(), f.node());
  if (int32_t* known = ids.find(key)) return *known;
  // Four handles a function met; the functions met rarely outnumber the
  // primes: past that, the caller's fallback costs less.
  if (held.size() > 4 * (static_cast<size_t>(most) + 1024)) return -1;
  bdd hi = m->Bdd_then(f), lo = m->Bdd_else(f);
  held.push_back(f);
  held.push_back(hi);
  held.push_back(lo);
  int32_t h = id(hi);
  int32_t l = h < 0 ? -1 : id(lo);
  int32_t c = -1;
  if (l >= 0) {
    bdd both = m->Bdd_and(hi, lo);
    held.push_back(both);
    c = id(both);
  }
  int32_t r = c < 0 ? -1 : join(bdd_engine::index(f.node()), h, l, c);
  ids.put(key, r);
  return r;
}

// A prime of one cofactor that is an implicant of the other is one of the
// consensus: a test of its bits against the consensus's primes, where
// asking whether one of the other cofactor's primes lies within it took a
// pass over them, or a walk of the other cofactor, for each. The
// consensus's primes are the first of the set made, and are found there
// by a table of their places.
int32_t prime_sets::join(int32_t x, int32_t h, int32_t l, int32_t c) {
  bdd_cubes made(sets[c].nbr_var);
  made.reserve(sets[c].size() + sets[h].size() + sets[l].size());
  made.append(sets[c]);
  size_t stride = 2 * made.words;
  size_t consensus = made.size();
  size_t mask = 63;
  while (mask + 1 < 2 * consensus) mask = 2 * mask + 1;
  std::vector<uint32_t>& places = join_places;  // a place + 1, 0 for none
  places.assign(mask + 1, 0);
  auto slot = [&](uint64_t const* row) {
    size_t i = static_cast<size_t>(row_hash(row, stride)) & mask;
    while (places[i] && !same_row(made.pos(places[i] - 1), row, stride)) i = (i + 1) & mask;
    return i;
  };
  for (size_t k = 0; k < consensus; ++k) places[slot(made.pos(k))] = static_cast<uint32_t>(k + 1);
  for (int half = 0; half < 2; ++half) {
    bdd_cubes const& own = sets[half == 0 ? h : l];
    for (size_t j = 0; j < own.size(); ++j) {
      if (places[slot(own.pos(j))]) continue;
      if (made.size() >= most) return -1;
      made.push_back(own, j);
      set_bit(half == 0 ? made.pos(made.size() - 1) : made.neg(made.size() - 1), x);
    }
  }
  if (made.size() > most) return -1;
  sets.push_back(std::move(made));
  return static_cast<int32_t>(sets.size() - 1);
}

}  // namespace bdd_lean_parts
