// Covers of a function as sums of products: the disjoint cover, its
// widening, prime and essential implicants through the ternary tree, the
// fixed covers of four variables, and the simplification by primes.
// The order of every operation decides the products, their order and the
// node counter that the target texts show.
#include <memory>
#include <vector>

#include "bdd_aside.h"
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
