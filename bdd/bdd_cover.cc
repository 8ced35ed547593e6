// Covers of a function as sums of products: the disjoint cover, its
// widening, prime and essential implicants through the ternary tree, the
// fixed covers of four variables, and the simplification by primes.
// The order of every operation decides the products, their order and the
// node counter that the target texts show.
#include <memory>
#include <vector>

#include "bdd_lean_int.h"
#include "Stringpp.h"

static void require_own(bddpp_manager* m, bdd const& f) {
  if (f.manager_ref() == m) return;
  std::cerr << "ERROR in bddpp_manager::Bdd_sop():" << std::endl
            << "   bdd : " << f << ", is not allocated or associated with a bad BDD manager..." << std::endl;
  bdd_fatal();
}

void bddpp_manager::Bdd_sop(bdd const& f, std::list<bdd>& cover, int method) {
  require_own(this, f);
  switch (cover_method_of(method)) {
    case cover_reduced: Bdd_sop_1(f, cover); break;
    case cover_prime: Bdd_sop_2(f, cover); break;
    case cover_extended: Bdd_sop_2plus(f, cover); break;
    case cover_disjoint: Bdd_sop_0(f, cover); break;
  }
}

// The vector form: it receives exactly the products, so the caller needs
// no bound on their number.
int bddpp_manager::Bdd_sop(bdd const& f, std::vector<bdd>& out, int method) {
  std::cerr << "warning: calling obsolete version of bddpp_manager::Bdd_sop() ..." << std::endl;
  std::list<bdd> cover;
  Bdd_sop(f, cover, method);
  out.assign(cover.begin(), cover.end());
  return static_cast<int>(out.size());
}

// The products of a lean cover as functions, in order.
static void as_functions(bddpp_manager* m, bdd_cubes const& cubes, std::list<bdd>& list) {
  for (size_t k = 0; k < cubes.size(); ++k) list.push_back(bdd_lean::cube_bdd(m, cubes, k));
}

// The copy of a function into a manager where each position of the
// source stands at the place given, in the same order.
class bdd_copy_to_places final : public bdd_copier {
 public:
  bdd_copy_to_places(bddpp_manager* from, bddpp_manager* to, std::vector<int32_t> const& place)
      : bdd_copier(from, to, false), place(place) {}

 private:
  bdd variable(bdd_node*) override { return bdd(); }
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
  if (f.node()->id < 0) return true;
  std::vector<int32_t> const& ids = bdd_engine::support_ids(f.node());
  if (ids.size() > most) return false;
  for (int32_t id : ids) positions.push_back(static_cast<int32_t>(m->Bdd_if_index(m->Bdd_var_by_id(id))));
  std::sort(positions.begin(), positions.end());
  return true;
}

// The notes left in a manager aside, as m's if f leaves its first.
static void take_notes(bddpp_manager* m, bddpp_manager* aside, bdd const& f) {
  std::vector<std::string> notes = aside->Bdd_take_notes();
  if (notes.empty() || !bdd_engine::first_note(m, f)) return;
  for (std::string& note : notes) bdd_engine::store(m).notes.push_back(std::move(note));
}

// A manager of its own with the variables of m at the same places, into
// which functions of m are copied: what is worked out there makes no node
// in m, whose creation counter and ids the texts show, and m gains only
// the results that it is handed. The notes left there are m's, once per
// function of m. The manager is made when first needed: the prime cover
// opens a scope for each function, for the few that need one.
class bdd_aside {
 public:
  explicit bdd_aside(bddpp_manager* m) : m(m), nbr_var(m->nbr_variables()) {}
  bddpp_manager* manager() {
    make();
    return s.get();
  }
  bool holds(bddpp_manager* x) const { return s.get() == x; }
  // Copies are known by the global ids of m's nodes, which no collection
  // hands on.
  bdd copy(bdd const& h) {
    make();
    return made->copy(h);
  }
  bdd back(bdd const& r) { return bdd_copy_by_positions(manager(), m).copy(r); }
  void take_notes(bdd const& f) {
    if (s) ::take_notes(m, s.get(), f);
  }
  // The cubes of f's cover by a method, with m's settings of the covers;
  // a variable made in m since the last call makes the manager anew. They
  // are lean whatever m's setting where they give the tree's cubes: the
  // tree's reduced cover of an or of 400 inputs compares whole
  // disjunctions once per product (35 s). The disjoint and reduced covers
  // give the same cubes whatever the bounds and leave no note; the tree's
  // primes are walked while it offers at most the tree's bound, which the
  // lean walk's takes in when no lower, and go lean with m's bound beyond.
  void cover_cubes(bdd const& f, int method, bdd_cubes& cover) {
    follow_variables();
    cover_method how = cover_method_of(method);
    bool lean = m->Bdd_lean_covers() || how == cover_disjoint || how == cover_reduced ||
                Bdd_prime_walk_bound(m) >= Bdd_tree_walk_bound(m);
    if (how != cover_extended && few_cubes(f, method, lean, cover)) return;
    take_settings(manager(), lean);
    bdd_cover_cubes(s.get(), copy(f), method, cover);
    take_notes(f);
  }
  // m's bounds of the covers, with the lean covers on or off, in a manager
  // aside.
  void take_settings(bddpp_manager* a, bool lean) {
    a->Bdd_set_lean_covers(lean);
    Bdd_set_prime_walk_bound(a, Bdd_prime_walk_bound(m));
    Bdd_set_prime_set_bound(a, Bdd_prime_set_bound(m));
    Bdd_set_node_widening_bound(a, Bdd_node_widening_bound(m));
    Bdd_set_tree_walk_bound(a, Bdd_tree_walk_bound(m));
  }
  // A variable made in m since the manager was made makes it anew, and
  // the copies with it.
  void follow_variables() {
    if (nbr_var == m->nbr_variables()) return;
    primes.reset();
    widening.reset();
    made.reset();
    s.reset();
    nbr_var = m->nbr_variables();
  }
  // The prime sets kept here, anew past `most` functions met.
  bdd_lean_parts::prime_sets* kept_primes(uint32_t most) {
    if (!primes || primes->functions_met() > most)
      primes = std::make_unique<bdd_lean_parts::prime_sets>(manager(), most);
    return primes.get();
  }
  bdd_lean_parts::kept_widening* kept_widening() {
    if (!widening) widening.reset(bdd_lean_parts::make_kept_widening(nbr_var));
    return widening.get();
  }

 private:
  void make() {
    if (s) return;
    s = std::make_unique<bddpp_manager>(m);
    made = std::make_unique<bdd_copy_by_positions>(m, s.get());
  }

  // The cover of a function of few variables, worked out in a manager of
  // 64 where they stand in the same order at the first places: rows of a
  // word, not one per 64 of m's variables (tables and rows as wide as the
  // 4,600 variables of 64 rings of 8 steps were most of their equational
  // trace). The covers read the order only; functions of one shape share
  // theirs. Only where no walk passes its bound (3 to the power of the
  // variables), since a shared walk's note would be left once; not for
  // the extended method, whose fixed covers read m's first places.
  bool few_cubes(bdd const& f, int method, bool lean, bdd_cubes& cover) {
    uint64_t offers = 1;
    size_t most = 0;
    while (most < 64 && offers <= Bdd_prime_walk_bound(m) / 3) {
      offers *= 3;
      ++most;
    }
    if (!positions_read(m, f, most, positions)) return false;
    if (!few) {
      few = std::make_unique<bddpp_manager>();
      for (int i = 0; i < 64; ++i) few->New_var_last("v" + std::to_string(i));
    }
    if (place.size() < static_cast<size_t>(m->nbr_variables())) place.resize(m->nbr_variables(), -1);
    for (size_t k = 0; k < positions.size(); ++k) place[static_cast<size_t>(positions[k])] = static_cast<int32_t>(k);
    take_settings(few.get(), lean);
    bdd g = bdd_copy_to_places(m, few.get(), place).copy(f);
    bdd_cubes cubes(few->nbr_variables());
    bdd_cover_cubes(few.get(), g, method, cubes);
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

  bddpp_manager* m;
  int32_t nbr_var;  // m's, when the copies were begun
  std::unique_ptr<bddpp_manager> s;
  std::unique_ptr<bdd_copy_by_positions> made;
  // After s: its handles go first.
  std::unique_ptr<bdd_lean_parts::prime_sets> primes;
  std::unique_ptr<bdd_lean_parts::kept_widening, bdd_lean_parts::kept_widening_end> widening;
  // For few_cubes: the positions of the last function and their places.
  std::unique_ptr<bddpp_manager> few;
  std::vector<int32_t> positions, place;
};

void bdd_work_aside(bddpp_manager* m, bdd const& f, std::function<void(bddpp_manager*, bdd const&)> const& work) {
  if (bdd_aside* kept = bdd_engine::store(m).work_aside) {
    kept->follow_variables();
    return work(kept->manager(), kept->copy(f));
  }
  bdd_aside aside(m);
  work(aside.manager(), aside.copy(f));
}

bdd_lean_parts::prime_sets* bdd_lean_parts::kept_prime_sets(bddpp_manager* m, bddpp_manager* s, uint32_t most) {
  bdd_aside* kept = bdd_engine::store(m).work_aside;
  return kept && kept->holds(s) ? kept->kept_primes(most) : nullptr;
}

bdd_lean_parts::kept_widening* bdd_lean_parts::kept_widening_of(bddpp_manager* m) {
  bdd_aside* kept = bdd_engine::store(m).work_aside;
  return kept ? kept->kept_widening() : nullptr;
}

// A scope of no manager (a forest without one) has nothing to set aside.
bdd_aside_scope::bdd_aside_scope(bddpp_manager* m, place where) : m(m), where(where) {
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

namespace {

// The ways to a cover of f: a constant has each entry point's own answer,
// the lean covers serve a manager that has them on, a ternary tree that
// offers more cubes than the walk of this file is let to goes aside, and
// the tree serves the rest.
enum class cover_way { constant, lean, aside, tree };

// The way of one cover, chosen once. The entry points test the ways in
// orders of their own, which decide the nodes made here and so what the
// texts show (the fixed covers of four variables come before the too-wide
// test in Bdd_sop_2plus, after it in bdd_cover_cubes): each gives its
// order.
//
// Aside, the lean covers work in a bdd_aside: the tree's consensus
// functions and the comparisons' nodes are made there. The lean walk gives
// the walk's order where it can (see Bdd_set_prime_walk_bound); where it
// cannot, the note it leaves is the caller's, once per function.
class cover_route {
 public:
  cover_route(bddpp_manager* m, bdd const& f) : m(m), f(f) {}

  // The first way of the order that f takes, else the tree. Asked again,
  // it goes on with further ways: the manager aside is made once.
  cover_way choose(std::initializer_list<cover_way> order) {
    for (cover_way w : order) {
      bool takes = w == cover_way::constant ? m->Bdd_is_tautology(f) != 0
                   : w == cover_way::lean   ? m->Bdd_lean_covers() != 0
                   : w == cover_way::aside  ? too_wide()
                                            : true;
      if (takes) return way = w;
    }
    return way = cover_way::tree;
  }

  // The cubes of a lean procedure, worked out where the way put f.
  using lean_procedure = void (*)(bddpp_manager*, bdd const&, bdd_cubes&);
  void cubes(lean_procedure procedure, bdd_cubes& out) {
    if (way != cover_way::aside) return procedure(m, f, out);
    procedure(aside->manager(), g, out);
    aside->take_notes(f);
  }
  void functions(lean_procedure procedure, std::list<bdd>& out) {
    bdd_cubes made(m->nbr_variables());
    cubes(procedure, made);
    as_functions(m, made, out);
  }
  void essential(std::list<bdd>& essential, std::list<bdd>& others) {
    bdd_cubes e(m->nbr_variables()), o(m->nbr_variables());
    if (way != cover_way::aside) {
      bdd_lean::essential_implicants(m, f, e, o);
    } else {
      bdd_lean::essential_implicants(aside->manager(), g, e, o);
      aside->take_notes(f);
    }
    as_functions(m, e, essential);
    as_functions(m, o, others);
  }
  bdd simplify3(bdd const& c) {
    if (way != cover_way::aside) return bdd_lean::simplify3(m, f, c);
    bdd r = bdd_lean::simplify3(aside->manager(), g, aside->copy(c));
    aside->take_notes(f);
    return aside->back(r);
  }

 private:
  // Whether the walk of the tree of f would pass the bound, counted once.
  // A constant offers one cube or none, a function of k variables at most
  // 3^k: small ones need no count, nor the manager of their own, which
  // copies every variable of the caller's.
  bool too_wide() {
    if (aside || m->Bdd_is_tautology(f)) return aside && wide;
    uint64_t bound = Bdd_tree_walk_bound(m);
    uint64_t most = 1;
    size_t k = bdd_engine::support_ids(f.node()).size();
    for (size_t i = 0; i < k && most <= bound; ++i) most *= 3;
    if (most <= bound) return false;
    aside = std::make_unique<bdd_aside>(m);
    aside->take_settings(aside->manager(), true);
    g = aside->copy(f);
    wide = bdd_lean::tree_offers(aside->manager(), g, bound) > bound;
    return wide;
  }

  bddpp_manager* m;
  bdd f;
  cover_way way = cover_way::tree;
  std::unique_ptr<bdd_aside> aside;  // made by too_wide, when the count is needed
  bool wide = false;
  bdd g;  // f aside
};

// The ternary tree's procedures, for an f that is no constant.

// Each product is the first path of what the earlier ones left.
void disjoint_paths(bddpp_manager* m, bdd const& f, std::list<bdd>& cover) {
  bdd d = f;
  while (!m->Bdd_is_zero_tautologic(d)) {
    bdd c = m->Bdd_satisfy(d);
    d = m->Bdd_and(d, m->Bdd_not(c));
    cover.push_back(c);
  }
}

// The disjunction of every entry but the one at skip, from false.
bdd or_except(bddpp_manager* m, std::vector<bdd> const& list, size_t skip) {
  bdd s = m->Bdd_zero();
  for (size_t j = 0; j < list.size(); ++j)
    if (j != skip) s = m->Bdd_or(s, list[j]);
  return s;
}

void widened_paths(bddpp_manager* m, bdd const& f, std::list<bdd>& cover) {
  std::list<bdd> disjoint;
  disjoint_paths(m, f, disjoint);
  std::vector<bdd> work;
  std::vector<int> present(m->nbr_variables());
  for (bdd p : disjoint) {
    m->Present_variables(p, present.data());
    for (int32_t i = 0; i < m->nbr_variables(); ++i) {
      if (!present[i]) continue;
      bdd q = m->Bdd_exist(p, m->Bdd_var_by_index(i));
      if (m->Bdd_is_one_tautologic(m->Bdd_reduce(f, q))) p = q;
    }
    work.push_back(p);
  }
  for (size_t k = 0; k < work.size(); ++k)
    if (m->Bdd_equiv(or_except(m, work, k), f)) work[k] = m->Bdd_zero();
  for (auto const& p : work)
    if (!m->Bdd_is_zero_tautologic(p)) cover.push_back(p);
}

void tree_primes(bddpp_manager* m, bdd const& f, std::list<bdd>& primes) {
  Tdd tree(m, f);
  tree.Bdd_prime_implicants(primes);
}

void tree_essential(bddpp_manager* m, bdd const& f, std::list<bdd>& essential, std::list<bdd>& others) {
  std::list<bdd> primes;
  tree_primes(m, f, primes);
  std::vector<bdd> list(primes.begin(), primes.end());
  for (size_t k = 0; k < list.size(); ++k)
    (m->Bdd_equiv(or_except(m, list, k), f) ? others : essential).push_back(list[k]);
}

bdd tree_simplify3(bddpp_manager* m, bdd const& f, bdd const& c) {
  std::list<bdd> primes;
  tree_primes(m, f, primes);
  bdd r = m->Bdd_zero();
  for (auto& p : primes) {
    for (long id : m->set_of_id_depend_on(p)) {
      bdd g = m->Bdd_exist(p, m->Bdd_var_by_id(id));
      if (m->Bdds_excl(g, c)) p = g;
    }
  }
  for (auto const& p : primes) r = m->Bdd_or(r, p);
  return r;
}

// Essential primes first, then the first remaining primes disjoint from
// what is covered, then any prime that still adds something; the reduced
// cover wins only when strictly shorter.
void tree_prime_cover(bddpp_manager* m, bdd const& f, std::list<bdd>& cover) {
  std::list<bdd> essential, others;
  tree_essential(m, f, essential, others);
  bdd covered = m->Bdd_zero();
  for (auto const& e : essential) {
    cover.push_back(e);
    covered = m->Bdd_or(covered, e);
  }
  bool stuck = false;
  while (covered != f) {
    auto r = others.begin();
    while (r != others.end() && !m->Bdds_excl(*r, covered)) ++r;
    if (r == others.end()) {
      stuck = true;
      break;
    }
    cover.push_back(*r);
    covered = m->Bdd_or(covered, *r);
  }
  if (stuck) {
    for (auto const& r : others) {
      if (covered == f) break;
      bdd wider = m->Bdd_or(covered, r);
      if (wider != covered) {
        cover.push_back(r);
        covered = wider;
      }
    }
  }
  std::list<bdd> reduced;
  widened_paths(m, f, reduced);
  if (reduced.size() < cover.size()) cover.swap(reduced);
}

}  // namespace

void bddpp_manager::Bdd_sop_0(bdd const& f, std::list<bdd>& cover) {
  cover.clear();
  cover_route route(this, f);
  switch (route.choose({cover_way::constant, cover_way::lean})) {
    case cover_way::constant:
      if (Bdd_is_one_tautologic(f)) cover.push_back(f);
      return;
    case cover_way::tree: return disjoint_paths(this, f, cover);
    default: route.functions(bdd_lean::disjoint_cover, cover);
  }
}

void bddpp_manager::Bdd_sop_1(bdd const& f, std::list<bdd>& cover) {
  cover.clear();
  cover_route route(this, f);
  switch (route.choose({cover_way::constant, cover_way::lean})) {
    case cover_way::constant: return cover.push_back(f);
    case cover_way::tree: return widened_paths(this, f, cover);
    default: route.functions(bdd_lean::reduced_cover, cover);
  }
}

Tdd::Tdd(bddpp_manager* m, bdd f)
    : manager(m), then_child(nullptr), else_child(nullptr), consensus_child(nullptr) {
  if (!m) {
    std::cerr << "in Tdd::Tdd() : error: bdd manager not yet created !" << std::endl;
    return;
  }
  if (m->Bdd_is_tautology(f)) {
    variable = f;
    return;
  }
  variable = m->Bdd_if(f);
  then_child = new Tdd(m, m->Bdd_then(f));
  else_child = new Tdd(m, m->Bdd_else(f));
  consensus_child = new Tdd(m, m->Bdd_and(m->Bdd_then(f), m->Bdd_else(f)));
}

Tdd::~Tdd() {
  delete then_child;
  delete else_child;
  delete consensus_child;
}

// A true leaf offers c: it replaces the first entry contained in it, or
// goes to the back.
void Tdd::Bdd_implicants_loc(bdd const& c, std::list<bdd>& list) {
  if (!then_child) {
    if (!manager || !manager->Bdd_is_one_tautologic(variable)) return;
    for (auto& e : list) {
      if (manager->Bdd_imply(e, c)) {
        e = c;
        return;
      }
    }
    list.push_back(c);
    return;
  }
  then_child->Bdd_implicants_loc(manager->Bdd_and(c, variable), list);
  else_child->Bdd_implicants_loc(manager->Bdd_and(c, manager->Bdd_not(variable)), list);
  consensus_child->Bdd_implicants_loc(c, list);
}

// A false entry absorbs only false entries and needs no node to find it,
// so false entries are skipped as absorbers.
void Tdd::Bdd_prime_implicants(std::list<bdd>& primes) {
  primes.clear();
  if (!manager) return;
  std::list<bdd> collected;
  Bdd_implicants_loc(manager->Bdd_one(), collected);
  std::vector<bdd> list(collected.begin(), collected.end());
  for (size_t i = 0; i < list.size(); ++i) {
    if (manager->Bdd_is_zero_tautologic(list[i])) continue;
    for (size_t j = i + 1; j < list.size(); ++j)
      if (!manager->Bdd_is_zero_tautologic(list[j]) && manager->Bdd_imply(list[j], list[i]))
        list[j] = manager->Bdd_zero();
  }
  for (auto const& p : list)
    if (!manager->Bdd_is_zero_tautologic(p)) primes.push_back(p);
}

void bddpp_manager::Bdd_prime_implicants(bdd const& f, std::list<bdd>& primes) {
  primes.clear();
  cover_route route(this, f);
  switch (route.choose({cover_way::constant, cover_way::lean, cover_way::aside})) {
    case cover_way::constant: return primes.push_back(f);
    case cover_way::tree: return tree_primes(this, f, primes);
    default: route.functions(bdd_lean::prime_implicants, primes);
  }
}

void bddpp_manager::Bdd_essential_implicants(bdd const& f, std::list<bdd>& essential, std::list<bdd>& others) {
  essential.clear();
  others.clear();
  cover_route route(this, f);
  switch (route.choose({cover_way::constant, cover_way::lean, cover_way::aside})) {
    case cover_way::constant: return (Bdd_is_one_tautologic(f) ? essential : others).push_back(f);
    case cover_way::tree: return tree_essential(this, f, essential, others);
    default: route.essential(essential, others);
  }
}

bdd bddpp_manager::Bdd_simplify3(bdd const& f, bdd const& c) {
  cover_route route(this, f);
  switch (route.choose({cover_way::constant, cover_way::lean, cover_way::aside})) {
    case cover_way::constant: return bdd(this, f.link_type(), f.node());
    case cover_way::tree: return tree_simplify3(this, f, c);
    default: return route.simplify3(c);
  }
}

void bddpp_manager::Bdd_sop_2(bdd const& f, std::list<bdd>& cover) {
  cover.clear();
  cover_route route(this, f);
  switch (route.choose({cover_way::constant, cover_way::lean, cover_way::aside})) {
    case cover_way::constant:
      if (Bdd_is_one_tautologic(f)) cover.push_back(f);
      return;
    case cover_way::tree: return tree_prime_cover(this, f, cover);
    default: route.functions(bdd_lean::prime_cover, cover);
  }
}

namespace {

// Covers of 34 functions of the variables at indexes 0 to 3 (a to d);
// "!" negates, "." conjoins, " + " separates the products.
const char* const fixed_covers[] = {
    "!b.c + !b.d + a.c + !a.d + b.!c.!d",
    "a.!b.!c + !c.d + a.b.c + !a.c.!d + !b.d",
    "b.c + a.!b.!d + !c.d + !a.c",
    "c.d + b.!c.!d + a.!b + !a.c + !a.d",
    "!a.c + !a.d + !b.c + b.d + a.!c.!d",
    "!a.b.!c + a.!b.!d + !a.!b.c + b.d + !c.d + a.b.c",
    "a.!b.!d + a.b.d + !a.b.!c + !a.!b.d + a.c + c.!d",
    "b.!d + !b.c + a.!c.d + !a.b",
    "!b.c + a.c + a.!b.!d + !a.b.!d + b.!c.d",
    "a.c + !b.c + !a.b.!c + a.!d + !b.d",
    "b.c + !a.b + !a.c + a.!b.!d + !b.!c.d",
    "!a.d + b.!d + a.c + a.!b",
    "a.b + a.!c + c.!d + !a.!b.d",
    "c.d + !a.b.!d + !a.!b.d + a.!b.!d + a.b.!c",
    "!b.c + !b.d + !a.b.!c + c.d + a.!d",
    "!c.d + !b.c + a.c + a.!b + !a.b.!d",
    "b + a.!d + !c.d + !a.c",
    "!a.!b.c + b.!d + a.d + !c.d + a.!c",
    "!a.!b.c + b.!d + b.!c + a.!c.!d + a.c.d",
    "a.!b + !b.d + c.!d + b.!c",
    "!a.d + b.!c.!d + a.!b + a.c",
    "!c.d + !a.!b.c + b.!c + b.d + a.!d",
    "!a.b + !b.!c.d + !b.c.!d + a.!c.!d + b.c.d",
    "!a.d + !c.d + !a.b + b.c + a.!b.!d",
    "!a.b + a.!c.!d + a.c.d + !a.!c.d + !b.c.!d",
    "a.!c + b.!c + !a.!b.c + a.d + b.!d",
    "a.b.d + a.!b.!d + !a.b.!d + !a.!b.c + !c.d",
    "b.!d + !a.c + a.!b.!c + !a.d",
    "!a.b.!d + a.b.d + !a.!b.d + b.c + a.!b.!c + c.!d",
    "b.d + !a.b.!c + a.!b.!d + !a.!b.c + !c.d",
    "a.b.d + a.!b.!d + !a.!b.d + !a.c.!d + a.!c + b.!c",
    "a.!c.d + b.!c + a.c.!d + !a.!b.c + b.d",
    "!a.d + c.!d + a.!c + a.b",
    "!a.!b.d + !a.b.!d + b.!c + a.c.d + a.!b.!d",
};

// The products of one row, each conjoined from true literal by literal.
std::list<bdd> row_products(bddpp_manager* m, std::string row) {
  std::list<bdd> products;
  while (!row.empty()) {
    int plus = find(row, " + ");
    std::string product = plus < 0 ? row : my_before(row, plus);
    row = plus < 0 ? std::string() : my_after(row, plus + 3);
    bdd p = m->Bdd_one();
    for (char const* c = product.c_str(); *c; ++c) {
      if (*c == '.') continue;
      bool negated = *c == '!';
      if (negated) ++c;
      bdd v = m->Bdd_var_by_index(*c - 'a');
      p = m->Bdd_and(p, negated ? m->Bdd_not(v) : v);
    }
    products.push_back(p);
  }
  return products;
}

// The products of the row that equals f; with fewer than four variables
// no row can be built.
bool fixed_cover(bddpp_manager* m, bdd const& f, std::list<bdd>& cover) {
  if (m->nbr_variables() < 4) return false;
  for (char const* row : fixed_covers) {
    std::list<bdd> products = row_products(m, row);
    bdd sum = m->Bdd_zero();
    for (auto const& p : products) sum = m->Bdd_or(sum, p);
    if (m->Bdd_equiv(f, sum)) {
      cover.swap(products);
      return true;
    }
  }
  return false;
}

}  // namespace

void bddpp_manager::Bdd_sop_2plus(bdd const& f, std::list<bdd>& cover) {
  cover.clear();
  if (!fixed_cover(this, f, cover)) Bdd_sop_2(f, cover);
}

// Aside while a bdd_texts_aside lives; then the ways in the order of
// Bdd_sop, but for the extended method: its fixed covers come after the
// too-wide test (a tree too wide to walk has more than four variables) and
// before any other.
void bdd_cover_cubes(bddpp_manager* m, bdd const& f, int method, bdd_cubes& cover) {
  cover.clear();
  require_own(m, f);
  if (bdd_aside* texts = bdd_engine::store(m).texts_aside) return texts->cover_cubes(f, method, cover);
  cover_method how = cover_method_of(method);
  cover_route route(m, f);
  std::list<bdd> products;
  bool fixed = false;
  cover_way way;
  if (how == cover_extended) {
    way = route.choose({cover_way::aside});
    if (way == cover_way::tree) {
      fixed = fixed_cover(m, f, products);
      if (!fixed) way = route.choose({cover_way::constant, cover_way::lean});
    }
  } else if (how == cover_prime) {
    way = route.choose({cover_way::constant, cover_way::lean, cover_way::aside});
  } else {
    way = route.choose({cover_way::constant, cover_way::lean});
  }
  if (way == cover_way::constant) return;
  if (way == cover_way::aside || (way == cover_way::lean && how != cover_extended)) {
    // The products come as cubes, with no node made for them.
    route.cubes(how == cover_reduced                           ? bdd_lean::reduced_cover
                : how == cover_prime || how == cover_extended ? bdd_lean::prime_cover
                                                              : bdd_lean::disjoint_cover,
                cover);
    return;
  }
  if (way == cover_way::lean) {
    route.functions(bdd_lean::prime_cover, products);  // as Bdd_sop_2 gives them
  } else if (!fixed) {
    switch (how) {
      case cover_reduced: widened_paths(m, f, products); break;
      case cover_prime:
      case cover_extended: tree_prime_cover(m, f, products); break;
      case cover_disjoint: disjoint_paths(m, f, products); break;
    }
  }
  std::vector<int> literals(m->nbr_variables());
  std::vector<uint64_t> row(2 * cover.words);
  for (auto const& p : products) {
    m->Bdd_to_literals(p, literals.data());
    std::fill(row.begin(), row.end(), 0);
    for (int32_t i = 0; i < m->nbr_variables(); ++i)
      if (literals[i] != 2) row[(literals[i] == 1 ? 0 : cover.words) + i / 64] |= uint64_t{1} << (i % 64);
    cover.push_back(row.data(), row.data() + cover.words);
  }
}
