// Support sets, visit marks, print numbering and the structural check of a
// function.
#include <algorithm>

#include "bddpp_int.h"

// Each node below once; a node whose set is made already gives it whole.
static void collect_support(bdd_node* n, uint32_t stamp, std::vector<int32_t>& ids) {
  if (n->id < 0 || bdd_engine::visited(n, stamp)) return;
  std::vector<int32_t> const* known = bdd_engine::known_support(n);
  if (known) {
    ids.insert(ids.end(), known->begin(), known->end());
    return;
  }
  ids.push_back(n->id);
  collect_support(n->then_node(), stamp, ids);
  collect_support(n->else_node(), stamp, ids);
}

// Nothing observable depends on when the set is made, since a node's
// sub-diagram never changes: it is made when first asked for, and kept.
std::vector<int32_t> const& bdd_engine::support_ids(bdd_node* n) {
  std::vector<int32_t> const* known = known_support(n);
  if (known) return *known;
  bdd_storage& st = *n->manager()->store;
  std::vector<int32_t> ids;
  collect_support(n, new_visit(n), ids);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  bdd_support const* s = st.support_of(ids);
  st.support_of_node.emplace(n, s);
  return s->ids;
}

int bddpp_manager::Bdd_node_depends_on(bdd_node* n, bdd_node* v) {
  if (!n || !v || n->manager() != this || v->manager() != this) {
    std::cerr << "Error in bddpp_manager::Bdd_node_depends_on():  bad Bdd manager or bdd(s) not initialized!"
              << std::endl;
    return 0;
  }
  if (v->id == n->id) return 1;
  if (n == one) return 0;
  auto const& ids = bdd_engine::support_ids(n);
  return std::binary_search(ids.begin(), ids.end(), v->id);
}

int bddpp_manager::Bdd_depends_on(bdd const& f, bdd const& v) { return Bdd_node_depends_on(f.node(), v.node()); }

int bddpp_manager::Variable_awaited(bdd const& f, long index) {
  if (!bdd_engine::in_range(this, index)) return 0;
  return Bdd_node_depends_on(f.node(), bdd_engine::var_node_at(this, index));
}

// False, after the warning, for a function of another manager.
static bool from_manager(bddpp_manager* m, bdd const& f) {
  if (f.manager_ref() == m) return true;
  std::cerr << "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager" << std::endl;
  return false;
}

static bool constant_or_null(bdd const& f) { return !f.node() || f.node()->id < 0; }

std::set<long> bddpp_manager::set_of_id_depend_on(bdd const& f) {
  std::set<long> ids;
  if (from_manager(this, f) && !constant_or_null(f))
    for (int32_t id : bdd_engine::support_ids(f.node())) ids.insert(ids.end(), id);
  return ids;
}

std::set<long> bddpp_manager::set_of_index_depend_on(bdd const& f) {
  std::set<long> indexes;
  for (long id : set_of_id_depend_on(f)) indexes.insert(index_of[id]);
  return indexes;
}

void bddpp_manager::Present_variables(bdd const& f, int* present) {
  std::fill(present, present + nbr_var, 0);
  for (long id : set_of_id_depend_on(f)) present[index_of[id]] = 1;
}

// Read off both supports as the engine keeps them instead of copying them
// into sets, and neither looked up when one side is constant: the search
// asks this of every receptivity at every split.
int bddpp_manager::exists_common_variables(bdd const& f, bdd const& g) {
  bool de_f = from_manager(this, f);
  bool de_g = from_manager(this, g);
  if (!de_f || !de_g || constant_or_null(f) || constant_or_null(g)) return 0;
  std::vector<int32_t> const& a = bdd_engine::support_ids(f.node());
  std::vector<int32_t> const& b = bdd_engine::support_ids(g.node());
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() && j != b.end()) {
    if (*i == *j) return 1;
    if (*i < *j)
      ++i;
    else
      ++j;
  }
  return 0;
}

// Each node below n once: the result is the same as walking every path.
static void clear_marks(bddpp_manager* m, bdd_node* n, uint32_t stamp) {
  if (!n || bdd_engine::visited(n, stamp)) return;
  n->mark = 0;
  if (!n->manager() || n->id < 0) return;
  int32_t index = bdd_engine::index(n);
  if (index < 0 || index >= m->nbr_variables()) return;
  clear_marks(m, n->then_node(), stamp);
  clear_marks(m, n->else_node(), stamp);
}

void bddpp_manager::Bdd_clear_marks(bdd_node* n) { clear_marks(this, n, bdd_engine::new_visit(n)); }

void bddpp_manager::Bdd_clear_marks(bdd const& f) { Bdd_clear_marks(f.node()); }

void bddpp_manager::Bdd_global_clear_marks() {
  store->for_each_slot([](bdd_node& n) { n.mark = 0; });
}

int32_t bddpp_manager::Bdd_incremental_id(bdd_node* n, int32_t first) {
  if (!n) {
    std::cerr << "Warning: call bddpp_manager::Bdd_incremental_id() with null reference!" << std::endl;
    return first;
  }
  if (n->mark) return first;
  n->mark = 1;
  n->set_print_id(first);
  if (n->id == -1) return first + 1;
  return Bdd_incremental_id(n->else_node(), Bdd_incremental_id(n->then_node(), first + 1));
}

int32_t bddpp_manager::Bdd_node_size(bdd_node* n) {
  Bdd_clear_marks(n);
  return Bdd_incremental_id(n, 0);
}

int32_t bddpp_manager::Bdd_size(bdd const& f) { return Bdd_node_size(f.node()); }

// A node found correct once is correct on every other path too.
int bdd_engine::is_correct(bdd_node* n, uint32_t stamp) {
  bddpp_manager* m = n->manager();
  if (!m) return 0;
  if (n->id == -1) return 1;
  if (n->id < 0 || n->id >= m->nbr_var) return 0;
  if (bdd_storage::visit_of(n) == stamp) return 1;
  bdd_node* children[2] = {n->then_node(), n->else_node()};
  for (bdd_node* c : children) {
    if (!c || c == n) return 0;
    if (c == m->one) continue;
    if (!c->manager() || index(c) <= index(n)) return 0;
    if (!is_correct(c, stamp)) return 0;
  }
  if (n->signature() < 0) return 0;
  bdd_storage::visit_of(n) = stamp;
  return 1;
}

int bdd_node::is_correct() { return bdd_engine::is_correct(this, bdd_engine::new_visit(this)); }

int bddpp_manager::Bdd_is_correct(bdd const& f) {
  if (!f.node()) {
    std::cerr << "Warning: call  bddpp_manager::Bdd_is_correct() with a null reference!" << std::endl;
    return 0;
  }
  Bdd_clear_marks(f.node());
  Bdd_incremental_id(f.node(), 1);
  return f.node()->is_correct();
}
