// Copies of a function from one manager (s) into another (m): by the same
// positions, by a table of positions, or by variable names.
#include "bddpp_int.h"

namespace {

// (not w and e) or (w and t): the path taken when the copied variable does
// not sit above both copied children in m. The node keeps one reference
// that nothing gives back, so it outlives every collection of m.
bdd_node* rebuild(bddpp_manager* m, bdd const& w, bdd_node* t, int else_link, bdd_node* e) {
  bdd low = m->Bdd_and(m->Bdd_not(w), bdd(m, else_link, e));
  bdd high = m->Bdd_and(w, bdd(m, 1, t));
  bdd r = m->Bdd_or(low, high);
  ++r.node()->refs;
  return r.node();
}

bool is_source_constant(bddpp_manager* m, bddpp_manager* s, bdd_node* n) {
  return !m || !s || n == s->Bdd_node_one();
}

}  // namespace

bdd_node* Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd_node* n) {
  if (!n) return nullptr;
  if (is_source_constant(m, s, n)) return m ? m->Bdd_node_one() : nullptr;
  return bdd_copy_by_positions(s, m).copy(bdd(s, 1, n)).node();
}

bdd Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd f) {
  return bdd(m, f.link_type(), Bdd_isomorphe(m, s, f.node()));
}

bdd_node* Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd_node* n, long* positions) {
  if (!n) return nullptr;
  if (is_source_constant(m, s, n)) return m ? m->Bdd_node_one() : nullptr;
  bdd_node* t = Bdd_isomorphe(m, s, n->then_node(), positions);
  bdd_node* e = Bdd_isomorphe(m, s, n->else_node(), positions);
  long q = positions[bdd_engine::index(n)];
  if (q < bdd_engine::index(t) && q < bdd_engine::index(e)) {
    int link = 1;
    return m->Find_or_create_bdd_node(q, 1, n->else_link, t, e, link);
  }
  return rebuild(m, m->Bdd_var_by_index(q), t, n->else_link, e);
}

bdd Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd const& f, long* positions) {
  if (!f.node() || !m || !s) {
    std::cerr << "ERROR: Bad call of Bdd_isomorphe() !" << std::endl;
    return m ? m->Bdd_zero() : bdd();
  }
  if (f.node()->id == -1) return f.link_type() == 1 ? m->Bdd_one() : m->Bdd_zero();
  bdd t = s->Bdd_then(f);
  bdd e = s->Bdd_else(f);
  long i = bdd_engine::index(f.node());
  bdd ct = Bdd_isomorphe(m, s, t, positions);
  bdd ce = Bdd_isomorphe(m, s, e, positions);
  bdd w = m->Bdd_var_by_index(positions[i]);
  bdd low = m->Bdd_and(m->Bdd_not(w), ce);
  bdd high = m->Bdd_and(w, ct);
  return m->Bdd_or(low, high);
}

namespace {

// (not w and else) or (w and then) where w does not stand above both
// halves; a half of a source node copied node by node is a function true
// when all its variables are, as the source's then-half is: its sign is +1.
// Each copy is made by a copier of its own: a table as wide as the
// source's variables, which an equational compilation makes one per
// transition, would cost more than the copy; the name is looked up once
// per node copied instead.
class copy_node_by_node final : public bdd_copier {
 public:
  copy_node_by_node(bddpp_manager* from, bddpp_manager* to) : bdd_copier(from, to, false) {}

 private:
  bdd variable(bdd_node* n) override { return named(from->Name_var_by_id(n->id), true); }
  // A constant half does not count as below: its node is rebuilt.
  bdd combine(bdd_node*, bdd const& w, bdd const& then_half, bdd const& else_half) override {
    if (above(w, then_half, false) && above(w, else_half, false)) return join(w, then_half, else_half);
    return bdd(to, 1, rebuild(to, w, then_half.node(), else_half.link_type(), else_half.node()));
  }
};

}  // namespace

bdd_node* Bdd_isomorphe_by_name(bddpp_manager* m, bddpp_manager* s, bdd_node* n) {
  if (!n) return nullptr;
  if (is_source_constant(m, s, n)) return m ? m->Bdd_node_one() : nullptr;
  return copy_node_by_node(s, m).copy(bdd(s, 1, n)).node();
}

bdd Bdd_isomorphe_by_name(bddpp_manager* m, bddpp_manager* s, bdd f) {
  return bdd(m, f.link_type(), Bdd_isomorphe_by_name(m, s, f.node()));
}

struct bdd_copier::results {
  word_table<uintptr_t> table;
};

// A node of the walk: its variable asked at its first visit.
struct bdd_copier::frame {
  bdd_node* n;
  int link;
  bdd w;
};

bdd_copier::bdd_copier(bddpp_manager* from, bddpp_manager* to, bool signed_halves)
    : from(from),
      to(to),
      signed_halves(signed_halves),
      done(new results),
      collections(bdd_engine::collections(to)) {}

bdd_copier::bdd_copier(bdd_copier&&) noexcept = default;
bdd_copier::~bdd_copier() = default;

bdd bdd_copier::copy(bdd const& f) {
  if (!f.manager_ref() || !f.node()) return bdd();
  if (f.manager_ref() != from && f.node()->id != -1) from->Name_var_by_bdd(f);
  if (bdd_engine::collections(to) != collections) {
    done->table.clear();
    collections = bdd_engine::collections(to);
  }
  if (signed_halves) return walk(f.link_type(), f.node());
  // Unsigned, the source's nodes are copied as they are and the sign of
  // the whole is the handle's.
  bdd r = walk(1, f.node());
  return bdd(to, r.link_type() * f.link_type(), r.node());
}

// Plus one: the key of the first node and sign is not 0.
static uintptr_t result_key(int link, bdd_node* n) {
  return bdd_id_key(link, n) + 1;
}

bool bdd_copier::known(int link, bdd_node* n, bdd& r) {
  if (n->id == -1) {
    r = link == 1 ? to->Bdd_one() : to->Bdd_zero();
    return true;
  }
  uintptr_t const* word = done->table.find(result_key(link, n));
  if (!word) return false;
  int r_link;
  bdd_node* node = bdd_untagged(*word, r_link);
  r = bdd(to, r_link, node);
  return true;
}

// Children first, the then-half before the else-half, each node's variable
// asked when the node is first met: the order of a recursive copy.
bdd bdd_copier::walk(int link, bdd_node* n) {
  bdd r;
  if (known(link, n, r)) return r;
  std::vector<frame> path;
  path.push_back({n, link, variable(n)});
  bdd then_half, else_half;
  for (;;) {
    frame& f = path.back();
    int then_link = signed_halves ? f.link : 1;
    int else_link = signed_halves ? f.link * f.n->else_link : 1;
    bdd_node* half = f.n->then_node();
    bool found = known(then_link, half, then_half);
    if (!found) {
      path.push_back({half, then_link, variable(half)});
      continue;
    }
    half = f.n->else_node();
    if (!known(else_link, half, else_half)) {
      path.push_back({half, else_link, variable(half)});
      continue;
    }
    if (!signed_halves) else_half = bdd(to, else_half.link_type() * f.n->else_link, else_half.node());
    r = combine(f.n, f.w, then_half, else_half);
    done->table.put(result_key(f.link, f.n), bdd_tagged(r.link_type(), r.node()));
    path.pop_back();
    if (path.empty()) return r;
  }
}

bool bdd_copier::above(bdd const& w, bdd const& f, bool over_constant) const {
  if (w.link_type() != 1 || to->Bdd_is_tautology(w)) return false;
  if (to->Bdd_is_tautology(f)) return over_constant;
  return to->Bdd_if_index(w) < to->Bdd_if_index(f);
}

bdd bdd_copier::join(bdd const& w, bdd const& then_half, bdd const& else_half) {
  if (then_half == else_half) return then_half;
  int link = 1;
  bdd_node* r = to->Find_or_create_bdd_node(to->Bdd_if_index(w), then_half.link_type(), else_half.link_type(),
                                            then_half.node(), else_half.node(), link);
  return bdd(to, link, r);
}

bdd bdd_copier::named(std::string const& name, bool made_when_missing) {
  if (made_when_missing && to->Id_var_by_name(name) < 0) to->New_node_var_last(name);
  return to->Bdd_var_by_name(name);
}

bdd_copy_by_positions::bdd_copy_by_positions(bddpp_manager* from, bddpp_manager* to) : bdd_copier(from, to, false) {}

bdd bdd_copy_by_positions::combine(bdd_node* n, bdd const&, bdd const& then_half, bdd const& else_half) {
  int link = 1;
  return bdd(to, 1,
             to->Find_or_create_bdd_node(bdd_engine::index(n), 1, else_half.link_type(), then_half.node(),
                                         else_half.node(), link));
}

bdd_copy_by_names::bdd_copy_by_names(bddpp_manager* from, bddpp_manager* to)
    : bdd_copier(from, to, true), variables(static_cast<size_t>(from->nbr_variables())) {}

bdd bdd_copy_by_names::variable(bdd_node* n) {
  size_t i = static_cast<size_t>(n->id);
  if (i >= variables.size()) variables.resize(i + 1);
  if (!variables[i].node()) variables[i] = named(from->Name_var_by_id(n->id), false);
  return variables[i];
}

// The conjunctions one after the other, then-half first: the order in which
// their nodes are made.
bdd bdd_copy_by_names::combine(bdd_node*, bdd const& w, bdd const& then_half, bdd const& else_half) {
  if (above(w, then_half, true) && above(w, else_half, true)) {
    make_conjunctions(w, then_half, else_half);
    return join(w, then_half, else_half);
  }
  bdd high = to->Bdd_and(w, then_half);
  bdd low = to->Bdd_and(to->Bdd_not(w), else_half);
  return to->Bdd_or(high, low);
}

// What (w and then) and (not w and else) make when w stands above both
// halves: each the one node of w over its half and the constant, when that
// half is not constant.
void bdd_copy_by_names::make_conjunctions(bdd const& w, bdd const& then_half, bdd const& else_half) {
  long i = to->Bdd_if_index(w);
  bdd_node* one = to->Bdd_node_one();
  int link = 1;
  if (then_half.node() != one)
    to->Find_or_create_bdd_node(i, then_half.link_type(), -1, then_half.node(), one, link);
  link = 1;
  if (else_half.node() != one)
    to->Find_or_create_bdd_node(i, -1, else_half.link_type(), one, else_half.node(), link);
}
