// The prime implicants of every function below a node, by the usual
// recursion, within a bound (see prime_sets).
#include "bdd_lean_int.h"

namespace bdd_lean_parts {

prime_sets::prime_sets(bddpp_manager* m, uint32_t most) : m(m), most(most), nbr_var(m->nbr_variables()) {
  size_t words = bdd_cubes(nbr_var).words;
  scratch.assign(2 * words, 0);
  held.reserve(256);
  sets.push_back({0, 0});
  rows.assign(2 * words, 0);
  lifts.push_back({-1, 0});
  members.push_back(0);
  sets.push_back({0, 1});
}

bdd_cubes const* prime_sets::of(bdd const& f) {
  int32_t k = id(f);
  if (k < 0) return nullptr;
  if (shown.size() <= static_cast<size_t>(k)) shown.resize(sets.size());
  if (!shown[k]) {
    auto made = std::make_unique<bdd_cubes>(m->nbr_variables());
    made->reserve(sets[k].second);
    for (size_t j = 0; j < sets[k].second; ++j) {
      uint64_t const* cube = row(members[sets[k].first + j]);
      made->push_back(cube, cube + made->words);
    }
    shown[k] = std::move(made);
  }
  return shown[k].get();
}

// The set of f at once when it is known or past the bound; otherwise
// the frame that will make it.
bool prime_sets::known(fn f, int32_t& r) {
  if (f.is_constant()) {
    r = f.is_one() ? 1 : 0;
    return true;
  }
  uint64_t key = f.id_key();
  if (key < by_key.size() && by_key[key] != unmade) {
    r = by_key[key];
    return true;
  }
  if (int32_t* k = ids.size() ? ids.find(key) : nullptr) {
    r = *k;
    return true;
  }
  // The functions met rarely outnumber the primes four times: past that,
  // the caller's fallback costs less.
  if (met_count > 4 * (static_cast<size_t>(most) + 1024)) {
    r = -1;
    return true;
  }
  met_count += 3;
  calls.push_back({f, 0, -1, -1});
  return false;
}

// The then cofactor's set, the else cofactor's, then the consensus's, each
// while the one before is within the bound, and their join; the calls wait
// on a stack of their own, a path being as long as the variables. Walk
// says how the functions are met, held and kept: by their nodes for id,
// by their numbers across calls for alone.
template <typename Walk, typename Frame>
int32_t prime_sets::walk(Walk& w, std::vector<Frame>& stack) {
  size_t bottom = stack.size() - 1;
  int32_t r = -1;
  for (;;) {
    Frame& c = stack.back();
    bool ask = false;
    typename Walk::function next{};
    if (c.stage == 0) {
      next = w.child(c, true);
      ask = true;
    } else if (c.stage == 1) {
      c.h = r;
      if (r >= 0) {
        next = w.child(c, false);
        ask = true;
      }
    } else if (c.stage == 2) {
      c.l = r;
      if (r >= 0) {
        next = w.consensus(c);
        ask = true;
      }
    }
    ++c.stage;
    if (ask) {
      // Known at once, the same frame goes on with r; otherwise the new
      // frame runs first.
      w.enter(next, r);
      continue;
    }
    // The consensus's set is in r when it was asked for; otherwise some set
    // below was past the bound.
    r = c.stage == 4 && r >= 0 ? w.joined(c, r) : -1;
    w.done(c, r);
    stack.pop_back();
    if (stack.size() == bottom) return r;
  }
}

// The functions met by their nodes, the consensus functions made held
// until the sets go.
struct prime_sets::by_handles {
  using function = fn;
  prime_sets& s;

  bool enter(fn f, int32_t& r) { return s.known(f, r); }
  fn child(call const& c, bool high) { return high ? c.f.high() : c.f.low(); }
  fn consensus(call const& c) {
    ++s.met_count;
    return s.consensus(c);
  }
  int32_t joined(call const& c, int32_t r) { return s.join(bdd_engine::index(c.f.n), c.h, c.l, r); }
  void done(call const& c, int32_t r) { s.keep(c.f.id_key(), r); }
};

// A manager numbers its nodes in the order made, and one aside holds
// little more than the function asked about and the consensus functions
// made: there most keys below the largest met are met, and an array by
// key answers where a table took a hash and a probe, the most frequent
// look-up of the sets. Keys too sparse for the array (a small function of
// a large manager) go to the table.
void prime_sets::keep(uint64_t key, int32_t r) {
  if (key >= by_key.size()) {
    size_t size = std::max<size_t>(2 * by_key.size(), key + 1);
    if (size > 16 * (kept_count + 4096)) return ids.put(key, r);
    by_key.resize(size, unmade);
  }
  by_key[key] = r;
  ++kept_count;
}

int32_t prime_sets::id(bdd const& f) {
  int32_t r;
  if (known(fn_of(f), r)) return r;
  by_handles w{*this};
  return walk(w, calls);
}

// The cofactors' conjunction. Where one cofactor lies within the other
// (most nodes of the next states of a line, which are unate in its
// steps), the conjunction is that cofactor, found on the sets' numbers:
// through the manager, it made or found a node for every pair of nodes
// met, the most costly part of the sets.
fn prime_sets::consensus(call const& c) {
  fn hi = c.f.high(), lo = c.f.low();
  if (low_within(c.h, c.l)) return lo;
  if (lies_within(c.h, c.l)) return hi;
  held.push_back(m->Bdd_and(bdd(m, hi.link, hi.n), bdd(m, lo.link, lo.n)));
  return fn_of(held.back());
}

// Whether the function of set a is known to lie within that of set b:
// whether each prime p of a lies within a prime q of b. Either p is one of
// b's primes, or q is no prime of a (p and q would be primes of a, p within
// q), so that the few primes of b that are not a's are the only ones tried.
// Where those are many and each p is found late among them (a = z.m1 + ...
// + z.mN, b = m1 + ... + mN), the test would cost N^2/2 rows: past 64 rows
// tried per member of the two sets it gives up, and the conjunction through
// the manager answers instead (on a line, a cycle, a rotary table and
// branches, 20 calls of 4.9 million tried more than 64 per member, none
// more than 256).
bool prime_sets::lies_within(int32_t a, int32_t b) {
  uint32_t of_b = mark(b);
  misses.clear();
  std::pair<size_t, size_t> in_a = sets[a];
  for (size_t j = 0; j < in_a.second; ++j)
    if (!marked(members[in_a.first + j], of_b)) misses.push_back(members[in_a.first + j]);
  if (misses.empty()) return true;
  uint32_t of_a = mark(a);
  std::pair<size_t, size_t> in_b = sets[b];
  uint32_t const* b_members = members.data() + in_b.first;
  return misses_within(in_a.second + in_b.second, b_members, b_members + in_b.second,
                       [&](uint32_t q) { return marked(q, of_a); });
}

// Whether each prime in `misses` (of a set a) lies within one of the
// primes from `begin` to `end` (of a set b) that is none of a's
// (`of_a` tells those that are), within the budget of lies_within for
// sets of `sizes` members together.
template <typename OfA>
bool prime_sets::misses_within(size_t sizes, uint32_t const* begin, uint32_t const* end, OfA of_a) {
  size_t budget = 64 * (sizes + 1);
  size_t words = scratch.size() / 2;
  for (uint32_t p : misses) {
    uint64_t const* cube = row(p);
    bool within = false;
    for (uint32_t const* at = begin; at != end && !within; ++at) {
      uint32_t q = *at;
      if (of_a(q)) continue;
      if (budget-- == 0) return false;
      uint64_t const* wider = row(q);
      within = literals_within(wider, wider + words, cube, cube + words, words);
    }
    if (!within) return false;
  }
  return true;
}

// Whether the function of set l lies within that of set h, most often
// because each of l's primes is one of h's. One pass over h, with l's
// members marked, answers that and finds the members of h that l lacks,
// which the join lifts when l is the consensus (see join); the members
// shared take a stamp of their own, so that those of l left with the
// first are the ones that lies_within would try against h's rows, and
// the members of h that l lacks the rows it would try, in its order.
bool prime_sets::low_within(int32_t h, int32_t l) {
  // Both stamps without a wrap between them, which would clear the first.
  if (stamp > UINT32_MAX - 2) {
    std::fill(marks.begin(), marks.end(), 0);
    stamp = 0;
    last_marked = -1;
  }
  uint32_t of_l = mark(l), shared_stamp = ++stamp;
  last_marked = -1;  // l's marks are no longer whole
  std::pair<size_t, size_t> in_h = sets[h];
  size_t shared = 0;
  high_rest.clear();
  for (size_t j = 0; j < in_h.second; ++j) {
    uint32_t q = members[in_h.first + j];
    if (marked(q, of_l)) {
      marks[q] = shared_stamp;
      ++shared;
    } else {
      high_rest.push_back(q);
    }
  }
  rest_of = {h, l};
  // A set's members are distinct: l's are all h's when h holds as many.
  if (shared == sets[l].second) return true;
  misses.clear();
  std::pair<size_t, size_t> in_l = sets[l];
  for (size_t j = 0; j < in_l.second; ++j)
    if (marked(members[in_l.first + j], of_l)) misses.push_back(members[in_l.first + j]);
  // The rows tried are h's members that l lacks, gathered above.
  return misses_within(in_l.second + in_h.second, high_rest.data(), high_rest.data() + high_rest.size(),
                       [](uint32_t) { return false; });
}

// The members of set s marked with a stamp, which is returned: the last
// one when s was the last set marked, since nothing has overwritten its
// marks (a consensus's two tests and the join that follows often mark
// the same set one after the other).
uint32_t prime_sets::mark(int32_t s) {
  if (s == last_marked) return stamp;
  if (++stamp == 0) {
    std::fill(marks.begin(), marks.end(), 0);
    stamp = 1;
  }
  last_marked = s;
  // Every cube numbered so far, at once: the members' loop then only
  // writes.
  size_t cubes = rows.size() / scratch.size();
  if (marks.size() < cubes) marks.resize(std::max(2 * marks.size(), cubes), 0);
  std::pair<size_t, size_t> set = sets[s];
  uint32_t const* cube = members.data() + set.first;
  for (size_t j = 0; j < set.second; ++j) marks[cube[j]] = stamp;
  return stamp;
}

// A prime of one cofactor that is an implicant of the other is one of the
// consensus: a test of its number against those of the consensus's
// primes, where asking whether one of the other cofactor's primes lies
// within it took a pass over them, or a walk of the other cofactor, for
// each. The consensus's primes are the first of the set made.
int32_t prime_sets::join(int32_t x, int32_t h, int32_t l, int32_t c) {
  size_t begin = members.size();
  size_t consensus = sets[c].second;
  for (size_t j = 0; j < consensus; ++j) members.push_back(members[sets[c].first + j]);  // by index: the vector grows
  auto add = [&](int32_t literal, uint32_t cube) {
    if (members.size() - begin >= most) return false;
    members.push_back(cube_id(literal, cube));
    return true;
  };
  bool within_bound = true;
  if (c == l && rest_of == std::make_pair(h, l)) {
    // The members of h that the consensus l lacks, found by low_within:
    // the same for the same two sets, wherever that pass was made.
    for (size_t j = 0; j < high_rest.size() && within_bound; ++j) within_bound = add(2 * x, high_rest[j]);
  } else {
    uint32_t of_c = mark(c);
    for (int half = 0; half < 2 && within_bound; ++half) {
      // A cofactor that is the consensus adds nothing of its own.
      if ((half == 0 ? h : l) == c) continue;
      std::pair<size_t, size_t> own = sets[half == 0 ? h : l];
      for (size_t j = 0; j < own.second && within_bound; ++j) {
        uint32_t cube = members[own.first + j];
        if (!marked(cube, of_c)) within_bound = add(2 * x + half, cube);
      }
    }
  }
  if (!within_bound || members.size() - begin > most) {
    members.resize(begin);
    return -1;
  }
  sets.push_back({begin, members.size() - begin});
  return static_cast<int32_t>(sets.size() - 1);
}

// A new cube's row is that of the cube below with one more bit: no row
// is read to find a number.
//
// A cube is mostly lifted by the literal it was lifted by last (the nodes
// of one variable share cofactors, and a set's members are lifted
// together): 98 in 100 look-ups on the next states of a packing line.
// That literal and its cube, kept by the cube's number, answer those
// without the table.
uint32_t prime_sets::cube_id(int32_t literal, uint32_t below) {
  if (lifts[below].first == literal) return lifts[below].second;
  auto key = static_cast<uintptr_t>(literal) + 1;
  uint32_t k;
  if (uint32_t* known = cube_ids.find(key, below)) {
    k = *known;
  } else {
    size_t stride = scratch.size();
    k = static_cast<uint32_t>(rows.size() / stride);
    cube_ids.put(key, below, k);
    rows.resize(rows.size() + stride);
    std::copy_n(rows.data() + below * stride, stride, rows.data() + k * stride);
    set_bit(rows.data() + k * stride + static_cast<size_t>(literal & 1) * (stride / 2), literal >> 1);
    lifts.push_back({-1, 0});
  }
  lifts[below] = {literal, k};
  return k;
}

// The functions met by their numbers, kept across calls: a function whose
// set was made in a call before has its cofactors and consensus walked
// through for the count alone.
struct prime_sets::by_numbers {
  using function = int32_t;
  prime_sets& s;

  bool enter(int32_t u, int32_t& r) { return s.alone_enter(u, r); }
  int32_t child(alone_frame const& c, bool high) { return s.alone_child(c.u, high); }
  int32_t consensus(alone_frame const& c) {
    ++s.alone_held;
    return s.alone_consensus(c);
  }
  int32_t joined(alone_frame const& c, int32_t r) {
    met const& g = s.mets[static_cast<size_t>(c.u)];
    return g.set >= 0 ? g.set : s.join(bdd_engine::index(g.f.n), c.h, c.l, r);
  }
  // Past the bound on the functions held, the failure is the call's.
  void done(alone_frame const& c, int32_t r) {
    if (!s.cut) s.mets[static_cast<size_t>(c.u)].set = r;
  }
};

// Sets made anew for each call of a writer that asks the covers of many
// functions of one diagram (the sc netlist asks one per node) worked out
// the sets below each node again at every node above it: 2.9 million
// functions met for 89 thousand distinct on the branches of a 4 x 6
// chart. Kept, each set is made once; but the consensus functions that
// the sets make are nodes of the manager, whose global ids and creation
// counter the targets show, and sets of the call's own stop at a bound on
// the functions they hold: the walk of each call still goes through every
// function that they would meet, in their order, and counts what they
// would hold, so that it stops where they would and makes each consensus
// node at the place where they would first make it (the calls before
// made the others, found again since no collection runs between the
// calls of the scope). Past the first call, a function known costs a
// stamp and a count.
bdd_cubes const* prime_sets::alone(bdd const& f) {
  if (++alone_call == 0) {
    for (met& g : mets) g.call = 0;
    alone_call = 1;
  }
  alone_held = 0;
  cut = false;
  frames.clear();
  int32_t r;
  if (!alone_enter(alone_number(fn_of(f)), r)) {
    by_numbers w{*this};
    r = walk(w, frames);
  }
  made.clear();
  if (r < 0) return nullptr;
  if (!alone_shown) alone_shown = std::make_unique<bdd_cubes>(nbr_var);
  alone_shown->clear();
  for (size_t j = 0; j < sets[r].second; ++j) {
    uint64_t const* cube = row(members[sets[r].first + j]);
    alone_shown->push_back(cube, cube + alone_shown->words);
  }
  return alone_shown.get();
}

// As known: the answer at once for a constant, a function done in this
// call, one past the bound in any call, or when sets of the call's own
// would hold too many functions; otherwise the frame that will make it.
bool prime_sets::alone_enter(int32_t u, int32_t& r) {
  if (u < 0) {
    r = u == is_true ? 1 : 0;
    return true;
  }
  met& g = mets[static_cast<size_t>(u)];
  // A function is below every frame that waits on it: one met in this
  // call is done, and with a set, since a failure ends the call.
  if (g.call == alone_call || g.set == -1) {
    r = g.set;
    return true;
  }
  if (alone_held > 4 * (static_cast<size_t>(most) + 1024)) {
    cut = true;
    r = -1;
    return true;
  }
  alone_held += 3;
  g.call = alone_call;
  frames.push_back({u, 0, -1, -1});
  return false;
}

int32_t prime_sets::alone_number(fn g) {
  if (g.is_constant()) return g.is_one() ? is_true : is_false;
  if (int32_t* k = met_numbers.find(g.key())) return *k;
  auto k = static_cast<int32_t>(mets.size());
  mets.push_back({});
  mets.back().f = g;
  met_numbers.put(g.key(), k);
  return k;
}

int32_t prime_sets::alone_child(int32_t u, bool high) {
  met& g = mets[static_cast<size_t>(u)];
  int32_t known = high ? g.hi : g.lo;
  if (known != unnumbered) return known;
  int32_t k = alone_number(high ? g.f.high() : g.f.low());
  met& again = mets[static_cast<size_t>(u)];  // the numbering may move it
  (high ? again.hi : again.lo) = k;
  return k;
}

// As consensus, made once.
int32_t prime_sets::alone_consensus(alone_frame const& c) {
  auto u = static_cast<size_t>(c.u);
  if (mets[u].with != unnumbered) return mets[u].with;
  fn f = mets[u].f;
  fn with;
  if (low_within(c.h, c.l)) {
    with = f.low();
  } else if (lies_within(c.h, c.l)) {
    with = f.high();
  } else {
    made.push_back(m->Bdd_and(bdd(m, f.high().link, f.high().n), bdd(m, f.low().link, f.low().n)));
    with = fn_of(made.back());
  }
  int32_t k = alone_number(with);
  mets[u].with = k;
  return k;
}

}  // namespace bdd_lean_parts
