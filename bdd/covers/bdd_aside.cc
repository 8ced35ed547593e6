// The manager aside of the covers, the scopes that keep one for many
// covers, and what it keeps for them: prime sets and the widening's tables.
#include "bdd_aside.h"

#include <algorithm>
#include <string>

// The copy of a function into a manager where each position of the
// source stands at the place given, in the same order.
class bdd_copy_to_places final : public bdd_copier {
 public:
  // The place vector is held by reference, so it must outlive the copier; it maps each index of
  // the source to a position in the target.
  bdd_copy_to_places(bddpp_manager* from, bddpp_manager* to, std::vector<int32_t> const& place)
      : bdd_copier(from, to, false), place(place) {}

 private:
  bdd variable(bdd_node*) override { return bdd(); }
  // Each node is rebuilt at the position place gives for its source index, over its halves already
  // copied; the else half's link type becomes the new node's else link, and the result is taken
  // with link 1.
  bdd combine(bdd_node* n, bdd const&, bdd const& then_half, bdd const& else_half) override {
    int link = 1;
    return bdd(to, 1,
               to->Find_or_create_bdd_node(place[static_cast<size_t>(bdd_engine::index(n))], 1,
                                           else_half.link_type(), then_half.node(), else_half.node(), link));
  }
  std::vector<int32_t> const& place;
};

// The positions that f reads, in increasing order, when at most `most`.
static bool positions_read(bddpp_manager* m, bdd const& f, size_t most, std::vector<int32_t>& positions) {
  positions.clear();
  // A constant reads no position: the list stays empty and the answer is true.
  if (f.node()->id < 0) return true;
  std::vector<int32_t> const& ids = bdd_engine::support_ids(f.node());
  if (ids.size() > most) return false;
  // Ids become the current positions of their variables, and sorting them makes the copy keep the
  // source order.
  for (int32_t id : ids) positions.push_back(static_cast<int32_t>(m->Bdd_if_index(m->Bdd_var_by_id(id))));
  std::sort(positions.begin(), positions.end());
  return true;
}

// The notes left in a manager aside, as m's if f leaves its first.
static void take_notes(bddpp_manager* m, bddpp_manager* aside, bdd const& f) {
  std::vector<std::string> notes = aside->Bdd_take_notes();
  // The notes are always taken out of the aside manager, so they do not pile up there, but they
  // reach m only when bdd_engine::first_note(m, f) holds.
  if (notes.empty() || !bdd_engine::first_note(m, f)) return;
  for (std::string& note : notes) bdd_engine::store(m).notes.push_back(std::move(note));
}

void bdd_aside::take_notes(bdd const& f) {
  if (s) ::take_notes(m, s.get(), f);
}

void bdd_aside::cover_cubes(bdd const& f, int method, bdd_cubes& cover) {
  // This runs first because a change in m's variable count drops the aside manager and its tables.
  follow_variables();
  cover_method how = cover_method_of(method);
  // Lean covers are forced for the disjoint and reduced methods, and when the prime walk bound is
  // at least the tree walk bound.
  bool lean = m->Bdd_lean_covers() || how == cover_disjoint || how == cover_reduced ||
              Bdd_prime_walk_bound(m) >= Bdd_tree_walk_bound(m);
  if (how != cover_extended && few_cubes(f, method, lean, cover)) return;
  take_settings(manager(), lean);
  bdd_cover_cubes(s.get(), copy(f), method, cover);
  take_notes(f);
}

void bdd_aside::take_settings(bddpp_manager* a, bool lean) {
  a->Bdd_set_lean_covers(lean);
  Bdd_set_prime_walk_bound(a, Bdd_prime_walk_bound(m));
  Bdd_set_prime_set_bound(a, Bdd_prime_set_bound(m));
  Bdd_set_node_widening_bound(a, Bdd_node_widening_bound(m));
  Bdd_set_prime_pair_bound(a, Bdd_prime_pair_bound(m));
  Bdd_set_tree_walk_bound(a, Bdd_tree_walk_bound(m));
}

void bdd_aside::follow_variables() {
  // When m's variable count changes, the prime sets, the widening tables, made and the aside
  // manager are all dropped, to be built again on demand.
  if (nbr_var == m->nbr_variables()) return;
  primes.reset();
  widening.reset();
  made.reset();
  s.reset();
  nbr_var = m->nbr_variables();
}

bdd_lean_parts::prime_sets* bdd_aside::kept_primes(uint32_t most) {
  // A set that has met more functions than the bound now asked for is replaced by a fresh one.
  if (!primes || primes->functions_met() > most)
    primes = std::make_unique<bdd_lean_parts::prime_sets>(manager(), most);
  return primes.get();
}

bdd_lean_parts::kept_widening* bdd_aside::kept_widening() {
  if (!widening) widening.reset(bdd_lean_parts::make_kept_widening(nbr_var));
  return widening.get();
}

bool bdd_aside::few_cubes(bdd const& f, int method, bool lean, bdd_cubes& cover) {
  uint64_t offers = 1;
  size_t most = 0;
  // most ends as the largest k, at most 64, with 3^k not above the walk bound, 3^k being the
  // number of cubes over k variables; for a bound of 30, offers goes 1, 3, 9, 27 and most is 3,
  // and a bound of 0 leaves most at 0.
  while (most < 64 && offers <= Bdd_prime_walk_bound(m) / 3) {
    offers *= 3;
    ++most;
  }
  if (!positions_read(m, f, most, positions)) return false;
  if (!few) {
    // The small manager has 64 variables, one per possible position since most never passes 64,
    // and is kept across calls.
    few = std::make_unique<bddpp_manager>();
    for (int i = 0; i < 64; ++i) few->New_var_last("v" + std::to_string(i));
  }
  // place grows with m and is never cleared; before each copy only the entries of the positions
  // read are written, and those are the only ones combine reads.
  if (place.size() < static_cast<size_t>(m->nbr_variables())) place.resize(m->nbr_variables(), -1);
  for (size_t k = 0; k < positions.size(); ++k) place[static_cast<size_t>(positions[k])] = static_cast<int32_t>(k);
  take_settings(few.get(), lean);
  bdd g = bdd_copy_to_places(m, few.get(), place).copy(f);
  bdd_cubes cubes(few->nbr_variables());
  bdd_cover_cubes(few.get(), g, method, cubes);
  // Each cube is mapped back literal by literal, small index i going to positions[i], with
  // positive bits in the first half of row and negative bits in the second.
  std::vector<uint64_t> row(2 * cover.words);
  for (size_t k = 0; k < cubes.size(); ++k) {
    std::fill(row.begin(), row.end(), 0);
    cubes.for_each_literal(k, [&](int32_t i, bool positive) {
      bdd_lean_parts::set_bit(row.data() + (positive ? 0 : cover.words), positions[static_cast<size_t>(i)]);
    });
    cover.push_back(row.data(), row.data() + cover.words);
  }
  ::take_notes(m, few.get(), f);
  return true;
}

void bdd_work_aside(bddpp_manager* m, bdd const& f, std::function<void(bddpp_manager*, bdd const&)> const& work) {
  // A work aside kept by a scope is reused after following m's variables; otherwise a temporary
  // aside lasts for this call only.
  if (bdd_aside* kept = bdd_engine::store(m).work_aside) {
    kept->follow_variables();
    return work(kept->manager(), kept->copy(f));
  }
  bdd_aside aside(m);
  work(aside.manager(), aside.copy(f));
}

bdd_lean_parts::prime_sets* bdd_lean_parts::kept_prime_sets(bddpp_manager* m, bddpp_manager* s, uint32_t most) {
  bdd_aside* kept = bdd_engine::store(m).work_aside;
  // Kept prime sets are handed out only when the kept aside holds s, otherwise null.
  return kept && kept->holds(s) ? kept->kept_primes(most) : nullptr;
}

bdd_lean_parts::kept_widening* bdd_lean_parts::kept_widening_of(bddpp_manager* m) {
  bdd_aside* kept = bdd_engine::store(m).work_aside;
  return kept ? kept->kept_widening() : nullptr;
}

// A scope of no manager (a forest without one) has nothing to set aside.
bdd_aside_scope::bdd_aside_scope(bddpp_manager* m, place where) : m(m), where(where) {
  // When the slot is already filled, this scope leaves it to the outer one, and the destructor
  // clears only a slot this scope filled itself.
  if (!m || slot()) return;
  aside = std::make_unique<bdd_aside>(m);
  slot() = aside.get();
}

bdd_aside_scope::~bdd_aside_scope() {
  if (aside) slot() = nullptr;
}

bdd_aside*& bdd_aside_scope::slot() {
  bdd_storage& store = bdd_engine::store(m);
  return where == place::texts ? store.texts_aside : store.work_aside;
}
