// Cofactors by literal arrays and cubes, quantification of one literal,
// restriction to a care set, simplification and substitution.
#include <algorithm>

#include "bddpp_int.h"

namespace {

// Where the cofactors by one literal keep their results: in the manager's
// cache, under the literal; those by a literal array in a memo of the call.
struct literal_results {
  bdd_cache& cache;
  uintptr_t literal;
  bool find(bdd_node* x, bdd_node*& r, int& link) { return cache.find(bdd_tagged(1, x), literal, r, link); }
  void put(bdd_node* x, bdd_node* r, int link) { cache.put(bdd_tagged(1, x), literal, r, link); }
};

struct array_results {
  bdd_memo memo;
  bool find(bdd_node* x, bdd_node*& r, int& link) { return memo.find(1, x, r, link); }
  void put(bdd_node* x, bdd_node* r, int link) { memo.put(1, x, r, link); }
};

// Cofactor of (a, x) where lit(i) gives the entry of index i. Below the
// deepest fixed index every node would be found again as it is, so the
// walk returns it without descending. The walk of (-a, x) meets the same
// nodes and ends on the same node with the opposite link type, so results
// are kept for a = +1.
template <typename Lit, typename Results>
bdd_node* cofactor(bddpp_manager* m, int a, bdd_node* x, Lit const& lit, int32_t deepest, Results& results,
                   int& link) {
  link = a;
  if (x->id == -1) return x;
  int32_t i = bdd_engine::index_in(m, x);
  if (i > deepest) return x;
  bdd_node* r;
  if (results.find(x, r, link)) {
    link *= a;
    return r;
  }
  int v = lit(i);
  bdd_storage const& st = bdd_engine::store(m);
  if (v == 1) {
    r = cofactor(m, a, st.then_of(x), lit, deepest, results, link);
  } else if (v != 2) {
    r = cofactor(m, a * x->else_link, st.else_of(x), lit, deepest, results, link);
  } else {
    int t_link, e_link;
    bdd_node* t = cofactor(m, a, st.then_of(x), lit, deepest, results, t_link);
    bdd_node* e = cofactor(m, a * x->else_link, st.else_of(x), lit, deepest, results, e_link);
    r = bdd_engine::join(m, i, t_link, t, e_link, e, link);
  }
  results.put(x, r, link * a);
  return r;
}

bdd_node* cofactor_by_array(bddpp_manager* m, int a, bdd_node* x, int const* literals, int& link) {
  int32_t deepest = -1;
  for (int32_t i = 0; i < m->nbr_variables(); ++i)
    if (literals[i] != 2) deepest = i;
  array_results results{bdd_memo(m)};
  return cofactor(m, a, x, [literals](int32_t i) { return literals[i]; }, deepest, results, link);
}

[[noreturn]] void null_cofactor() {
  std::cerr << "Error in Bdd_cube_reduce(): bdd has a Null pointer!" << std::endl;
  bdd_fatal();
}

}  // namespace

bdd_node* bddpp_manager::Bdd_cube_reduce(int a, bdd_node* x, int* literals, int& link) {
  if (!x) null_cofactor();
  bdd_engine::check_owner(this, x, "Bdd_cube_reduce");
  return cofactor_by_array(this, a, x, literals, link);
}

bdd_node* bddpp_manager::Bdd_cube_reduce(int a, bdd_node* x, int b, bdd_node* cube, int& link) {
  if (!x) null_cofactor();
  bdd_engine::check_owner(this, x, "Bdd_cube_reduce");
  link = a;
  if (x->id == -1) return x;
  if (!cube) {
    std::cerr << "Error in Bdd_cube_reduce(): assertion has a Null pointer!" << std::endl;
    bdd_fatal();
  }
  if (cube->id == -1) return x;
  // A single literal cannot draw a warning from the literal array: fix its
  // one index directly.
  if (cube->manager() == this && bdd_engine::is_var_node(this, cube)) {
    int32_t k = bdd_engine::index(cube);
    int value = b == 1 ? 1 : 0;
    literal_results results{bdd_engine::cache(this), bdd_cache::literal_key(k, value)};
    return cofactor(this, a, x, [k, value](int32_t i) { return i == k ? value : 2; }, k, results, link);
  }
  std::vector<int> literals(nbr_var);
  Bdd_node_to_literals(b, cube, literals.data());
  return cofactor_by_array(this, a, x, literals.data(), link);
}

bdd bddpp_manager::Bdd_cube_reduce(bdd const& f, bdd const& cube) {
  int link = 1;
  bdd_node* n = Bdd_cube_reduce(f.link_type(), f.node(), cube.link_type(), cube.node(), link);
  return bdd(this, link, n);
}

// One cofactor per fixed variable, top of the order first.
bdd bddpp_manager::Bdd_eval(bdd const& f, int* literals) {
  bdd (bddpp_manager::*cofactor)(bdd const&, bdd const&) = &bddpp_manager::Bdd_cube_reduce;
  return bdd_engine::fold_literals(this, f, literals, cofactor);
}

static int awaited(bddpp_manager* m, bdd const& f, long index, int sign) {
  if (index < 0 || index >= m->nbr_variables()) return 0;
  bdd v = m->Bdd_var_by_index(index);
  if (!m->Bdd_depends_on(f, v)) return 0;
  return !m->Bdd_is_zero_tautologic(m->Bdd_cube_reduce(f, sign == 1 ? v : m->Bdd_not(v)));
}

int bddpp_manager::Variable_true_awaited(bdd const& f, long index) { return awaited(this, f, index, 1); }

int bddpp_manager::Variable_false_awaited(bdd const& f, long index) { return awaited(this, f, index, -1); }

// The cofactor by v comes first, then the one by its negation.
static bdd quantify(bddpp_manager* m, bdd const& f, bdd const& v, bool exist) {
  if (!(m->Bdd_is_var(v) || m->Bdd_is_negvar(v)) || !m->Bdd_depends_on(f, v)) return f;
  bdd nv = m->Bdd_not(v);
  bdd p = m->Bdd_cube_reduce(f, v);
  bdd q = m->Bdd_cube_reduce(f, nv);
  return exist ? m->Bdd_or(q, p) : m->Bdd_and(q, p);
}

bdd bddpp_manager::Bdd_exist(bdd const& f, bdd const& v) { return quantify(this, f, v, true); }

bdd bddpp_manager::Bdd_forall(bdd const& f, bdd const& v) { return quantify(this, f, v, false); }

// The recursions on handles below meet a sub-function again on every path
// that leads to it; within one call the memo gives the result of the first
// meeting, whose walk would be repeated node for node.
static bdd keep_first(bddpp_manager* m, bdd const& f, long k, bdd_memo& memo) {
  if (!f.node() || f.node()->id == -1) return bdd(m, f.link_type(), f.node());
  int32_t c = bdd_engine::index(f.node());
  if (c >= k) return m->Bdd_one();
  bdd r;
  if (memo.find(f, r)) return r;
  bdd t = keep_first(m, m->Bdd_then(f), k, memo);
  bdd e = keep_first(m, m->Bdd_else(f), k, memo);
  r = m->Bdd_ite(1, c, t, e);
  memo.put(f, r);
  return r;
}

bdd bddpp_manager::Bdd_keep_first_variables(bdd const& f, long k) {
  bdd_memo memo(this);
  return keep_first(this, f, k, memo);
}

// The conjunction of the cofactors of f by the cubes of a disjoint cover
// of the care set.
bdd bddpp_manager::Bdd_reduce(bdd const& f, bdd const& c) {
  if (!exists_common_variables(f, c)) return f;
  if (Bdd_is_cube(c)) return Bdd_cube_reduce(f, c);
  bdd r = Bdd_one();
  bdd d = c;
  while (d != Bdd_zero()) {
    bdd s = Bdd_satisfy(d);
    if (!Bdd_is_cube(s)) {
      std::cerr << "ERROR about !!!" << std::endl;
      Print_bdd_structure(std::cerr, s);
      bdd_fatal();
    }
    bdd part = Bdd_cube_reduce(f, s);
    r = Bdd_and(r, part);
    d = Bdd_and(d, Bdd_not(s));
  }
  return r;
}

namespace {

using edge = bdd_edge;

// The cofactors of e by the variable at index i, the same edge twice when
// e does not read it.
std::pair<edge, edge> split(bddpp_manager* m, edge e, int32_t i) {
  if (e.is_constant() || bdd_engine::index_in(m, e.n) != i) return {e, e};
  return {e.high(), e.low()};
}

int32_t top_index(bddpp_manager* m, edge e) {
  return e.is_constant() ? INT32_MAX : bdd_engine::index_in(m, e.n);
}

// Whether (exists v. r) and c is false, without making a node: the widening
// keeps r unchanged whenever it is not, which on the next states of a cycle
// of 64 steps was most of the variables and most of the time (the
// conjunction and the quantification built every node above v to throw
// them away). Above v the pairs follow both branches; at v every cofactor
// of r meets every cofactor of c; below it the test is plain disjointness.
// The disjoint plain pairs stay known in `apart` over the widenings of one
// function. The pairs wait on a stack of their own, which no chain of
// variables deepens.
class exist_disjoint {
 public:
  exist_disjoint(bddpp_manager* m, edge c) : m(m), c(c) {}

  bool test(edge r, int32_t v) {
    above.clear();
    stack.clear();
    entered.clear();
    stack.push_back({r, c, true});
    while (!stack.empty()) {
      pair p = stack.back();
      stack.pop_back();
      if (step(p, v)) continue;
      // The pairs entered by this test were not all walked to the end.
      for (uint64_t k : entered) apart.erase(k);
      return false;
    }
    return true;
  }

 private:
  struct pair {
    edge a, b;
    bool over_v;
  };

  static uint64_t key(edge a, edge b) { return a.id_key() << 32 | b.id_key(); }

  // False when the pair surely meets; otherwise its successors pushed.
  bool step(pair const& p, int32_t v) {
    edge a = p.a, b = p.b;
    if (a.is_zero() || b.is_zero()) return true;
    int32_t i = std::min(top_index(m, a), top_index(m, b));
    bool over_v = p.over_v && i <= v;
    if (!over_v) {
      if (a.is_constant() || b.is_constant()) return false;
      if (a.n == b.n) return a.link != b.link;
      if (!apart.insert(key(a, b)).second) return true;
      entered.push_back(key(a, b));
    } else if (!above.insert(key(a, b)).second) {
      return true;
    }
    auto sa = split(m, a, i), sb = split(m, b, i);
    if (over_v && i == v) {
      for (edge x : {sa.first, sa.second})
        for (edge y : {sb.first, sb.second}) stack.push_back({x, y, false});
    } else {
      stack.push_back({sa.first, sb.first, over_v});
      stack.push_back({sa.second, sb.second, over_v});
    }
    return true;
  }

  bddpp_manager* m;
  edge c;
  std::vector<pair> stack;
  std::unordered_set<uint64_t> above, apart;
  std::vector<uint64_t> entered;
};

}  // namespace

// Drops each variable of f, in id order, whose removal keeps the result
// disjoint from c; only_above limits the candidates to the variables
// above f's top variable in the order.
static bdd widen(bddpp_manager* m, bdd const& f, bdd const& c, bool only_above) {
  if (!f.node() || f.node()->id == -1) return bdd(m, f.link_type(), f.node());
  long top = bdd_engine::index(f.node());
  bdd r = f;
  exist_disjoint apart(m, {c.node(), c.link_type()});
  for (long id : m->set_of_id_depend_on(f)) {
    bdd v = m->Bdd_var_by_id(id);
    int32_t index = bdd_engine::index(v.node());
    if (only_above && index >= top) continue;
    // A care set that is no function of m is reported as the conjunction
    // reported it before the walk, which reads its nodes unchecked.
    if (!c.node()) return m->Bdd_and(r, c);
    bdd_engine::check_owner(m, c.node(), "Bdd_and");
    if (!m->Bdd_depends_on(r, v) || !apart.test({r.node(), r.link_type()}, index)) continue;
    r = m->Bdd_exist(r, v);
  }
  return r;
}

bdd bddpp_manager::Bdd_simplify(bdd const& f, bdd const& c) { return widen(this, f, c, false); }

bdd bddpp_manager::Bdd_simplify2(bdd const& f, bdd const& c) { return widen(this, f, c, true); }

bdd bddpp_manager::Bdd_compose(bdd const& f, bdd const& v, bdd const& g) {
  if (!Bdd_is_var(v)) {
    std::cerr << "Warning in bddpp_manager::Bdd_compose(): second parametre is not a variable!" << std::endl;
    return Bdd_zero();
  }
  return Bdd_compose_loc(f, v, g);
}

// Walks down to the constants even below v.
static bdd compose(bddpp_manager* m, bdd const& f, bdd const& v, bdd const& g, bdd_memo& memo) {
  if (!f.node() || f.node()->id == -1) return f;
  bdd r;
  if (memo.find(f, r)) return r;
  bdd t = compose(m, m->Bdd_then(f), v, g, memo);
  bdd e = compose(m, m->Bdd_else(f), v, g, memo);
  int32_t fi = bdd_engine::index(f.node());
  r = fi == bdd_engine::index(v.node()) ? m->Bdd_ite(g, t, e) : m->Bdd_ite(1, fi, t, e);
  memo.put(f, r);
  return r;
}

bdd bddpp_manager::Bdd_compose_loc(bdd const& f, bdd const& v, bdd const& g) {
  bdd_memo memo(this);
  return compose(this, f, v, g, memo);
}

// The else branch is renamed before the then branch.
static bdd replace_vars(bddpp_manager* m, bdd const& f, long* positions, bdd_memo& memo) {
  if (!f.node() || f.node()->id == -1) return bdd(m, f.link_type(), f.node());
  bdd r;
  if (memo.find(f, r)) return r;
  bdd w = m->Bdd_var_by_index(positions[bdd_engine::index(f.node())]);
  bdd t = m->Bdd_then(f);
  bdd e = m->Bdd_else(f);
  bdd re = replace_vars(m, e, positions, memo);
  bdd rt = replace_vars(m, t, positions, memo);
  r = m->Bdd_ite(w, rt, re);
  memo.put(f, r);
  return r;
}

bdd bddpp_manager::Bdd_replace_vars(bdd const& f, long* positions) {
  bdd_memo memo(this);
  return replace_vars(this, f, positions, memo);
}

bdd bddpp_manager::Bdd_swap_vars(bdd const&, bdd const&, bdd const&) {
  std::cerr << "bddpp_manager::Bdd_swap_vars(bdd f) A FAIRE" << std::endl;
  return Bdd_zero();
}
