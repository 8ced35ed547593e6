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
  bdd_node* t = Bdd_isomorphe(m, s, n->then_node());
  bdd_node* e = Bdd_isomorphe(m, s, n->else_node());
  int link = 1;
  return m->Find_or_create_bdd_node(bdd_engine::index(n), 1, n->else_link, t, e, link);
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

bdd_node* Bdd_isomorphe_by_name(bddpp_manager* m, bddpp_manager* s, bdd_node* n) {
  if (!n) return nullptr;
  if (is_source_constant(m, s, n)) return m ? m->Bdd_node_one() : nullptr;
  bdd_copy_by_names copy(s, m, bdd_copy_by_names::node_by_node, bdd_copy_by_names::created_last);
  return copy.copy(bdd(s, 1, n)).node();
}

bdd Bdd_isomorphe_by_name(bddpp_manager* m, bddpp_manager* s, bdd f) {
  return bdd(m, f.link_type(), Bdd_isomorphe_by_name(m, s, f.node()));
}

struct bdd_copy_by_names::results {
  word_table<uintptr_t> table;
};

bdd_copy_by_names::bdd_copy_by_names(bddpp_manager* from, bddpp_manager* to, nodes_made how,
                                     missing_name missing)
    : from(from),
      to(to),
      how(how),
      missing(missing),
      variables(how == as_conjunctions ? static_cast<size_t>(from->nbr_variables()) : 0),
      done(new results),
      collections(bdd_engine::collections(to)) {}

bdd_copy_by_names::bdd_copy_by_names(bdd_copy_by_names&&) noexcept = default;
bdd_copy_by_names::~bdd_copy_by_names() = default;

bdd bdd_copy_by_names::copy(bdd const& f) {
  if (!f.manager_ref() || !f.node()) return bdd();
  if (f.manager_ref() != from && f.node()->id != -1) from->Name_var_by_bdd(f);
  if (bdd_engine::collections(to) != collections) {
    done->table.clear();
    collections = bdd_engine::collections(to);
  }
  // Node by node, the source's nodes are copied as they are and the sign
  // of the whole is the handle's.
  if (how == node_by_node) {
    bdd r = copy(1, f.node());
    return bdd(to, r.link_type() * f.link_type(), r.node());
  }
  return copy(f.link_type(), f.node());
}

bdd bdd_copy_by_names::copy(int link, bdd_node* n) {
  if (n->id == -1) return link == 1 ? to->Bdd_one() : to->Bdd_zero();
  // Plus one: the key of the first node and sign is not 0.
  uintptr_t key = (static_cast<uintptr_t>(static_cast<uint32_t>(n->global_id)) << 1 | (link < 0 ? 1u : 0u)) + 1;
  if (uintptr_t const* word = done->table.find(key)) {
    int r_link;
    bdd_node* r = bdd_untagged(*word, r_link);
    return bdd(to, r_link, r);
  }
  bdd w = variable(n->id);
  bdd r;
  if (how == as_conjunctions) {
    bdd then_half = copy(link, n->then_node());
    bdd else_half = copy(link * n->else_link, n->else_node());
    if (above(w, then_half) && above(w, else_half)) {
      make_conjunctions(w, then_half, else_half);
      r = join(w, then_half, else_half);
    } else {
      r = ite(w, then_half, else_half);
    }
  } else {
    bdd then_half = copy(1, n->then_node());
    bdd else_half = copy(1, n->else_node());
    else_half = bdd(to, else_half.link_type() * n->else_link, else_half.node());
    r = above(w, then_half) && above(w, else_half) ? join(w, then_half, else_half)
                                                   : rebuild(w, then_half, else_half);
  }
  done->table.put(key, bdd_tagged(r.link_type(), r.node()));
  return r;
}

// Whether w is a variable of to above every variable of f. Node by node, a
// constant half does not count as below: its node is rebuilt.
bool bdd_copy_by_names::above(bdd const& w, bdd const& f) const {
  if (w.link_type() != 1 || to->Bdd_is_tautology(w)) return false;
  if (to->Bdd_is_tautology(f)) return how == as_conjunctions;
  return to->Bdd_if_index(w) < to->Bdd_if_index(f);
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

// The node of w over both halves, w standing above them.
bdd bdd_copy_by_names::join(bdd const& w, bdd const& then_half, bdd const& else_half) {
  if (then_half == else_half) return then_half;
  int link = 1;
  bdd_node* r = to->Find_or_create_bdd_node(to->Bdd_if_index(w), then_half.link_type(), else_half.link_type(),
                                            then_half.node(), else_half.node(), link);
  return bdd(to, link, r);
}

// The conjunctions one after the other, then-half first: the order in which
// their nodes are made.
bdd bdd_copy_by_names::ite(bdd const& w, bdd const& then_half, bdd const& else_half) {
  bdd high = to->Bdd_and(w, then_half);
  bdd low = to->Bdd_and(to->Bdd_not(w), else_half);
  return to->Bdd_or(high, low);
}

// A half of a source node copied node by node is a function true when all
// its variables are, as the source's then-half is: its sign is +1.
bdd bdd_copy_by_names::rebuild(bdd const& w, bdd const& then_half, bdd const& else_half) {
  return bdd(to, 1, ::rebuild(to, w, then_half.node(), else_half.link_type(), else_half.node()));
}

// Node by node, each copy is made by a copier of its own
// (Bdd_isomorphe_by_name): a table as wide as the source's variables, which
// an equational compilation makes one per transition, would cost more than
// the copy; the name is looked up once per node copied instead.
bdd bdd_copy_by_names::variable(int32_t id) {
  if (how == node_by_node) return named(from->Name_var_by_id(id));
  size_t i = static_cast<size_t>(id);
  if (i >= variables.size()) variables.resize(i + 1);
  if (!variables[i].node()) variables[i] = named(from->Name_var_by_id(id));
  return variables[i];
}

bdd bdd_copy_by_names::named(std::string const& name) {
  if (missing == created_last && to->Id_var_by_name(name) < 0) to->New_node_var_last(name);
  return to->Bdd_var_by_name(name);
}
