// One short implicant of a function, and its value in three-valued logic
// under a partial assignment, without building a cover.
#include <vector>

#include "bddpp_int.h"

static size_t support_size(bdd const& f) {
  return f.node()->id < 0 ? 0 : bdd_engine::support_ids(f.node()).size();
}

// Level by level, the cofactor with the smaller support (the positive one
// on a tie), stopping at the first cofactor that is true. The implicant of
// the cofactor is built before the conjunction with the literal: the
// literals are kept on the way down and conjoined from the bottom up, a
// path being as long as the variables.
bdd bddpp_manager::Bdd_one_implicant(bdd const& f) {
  if (f.manager_ref() != this) {
    std::cerr << "ERROR in bddpp_manager::Bdd_one_implicant():" << std::endl
              << "   bdd : " << f << ", is not allocated or associated with a bad BDD manager..." << std::endl;
    bdd_fatal();
  }
  std::vector<bdd> literals;
  bdd g = f;
  bdd rest;
  for (;;) {
    if (Bdd_is_tautology(g) || Bdd_is_var(g) || Bdd_is_negvar(g)) {
      rest = g;
      break;
    }
    bdd x = Bdd_if(g);
    bdd t = Bdd_then(g);
    bdd e = Bdd_else(g);
    if (Bdd_is_one_tautologic(t)) {
      rest = x;
      break;
    }
    if (Bdd_is_one_tautologic(e)) {
      rest = Bdd_not(x);
      break;
    }
    bool negative = Bdd_is_zero_tautologic(t) ||
                    (!Bdd_is_zero_tautologic(e) && support_size(e) < support_size(t));
    literals.push_back(negative ? Bdd_not(x) : x);
    g = negative ? e : t;
  }
  for (size_t k = literals.size(); k-- > 0;) rest = Bdd_and(literals[k], rest);
  return rest;
}

[[noreturn]] static void unknown_node() {
  std::cerr << "error in bddpp_manager::Bdd_eval(): unknown bdd type ..." << std::endl;
  bdd_fatal();
}

// An undetermined variable splits the walk; both halves must agree. The
// halves wait on a stack of their own: the undetermined variables of a
// path can be all of them.
static int eval3(bddpp_manager* m, bdd_node* n, int link, int const* values) {
  struct half {
    bdd_node* n;
    int link;
    int high;  // -1 while the then half is being walked
  };
  std::vector<half> split;
  int r;
  for (;;) {
    // Down to a constant or to an undetermined variable.
    for (;;) {
      if (!n || !n->manager() || (n->id < 0 && n->id != -1)) unknown_node();
      if (n->id == -1) {
        r = link == 1 ? 1 : 0;
        break;
      }
      int32_t i = bdd_engine::index(n);
      if (!bdd_engine::in_range(m, i)) unknown_node();
      if (values[i] == 2) {
        split.push_back({n, link, -1});
        n = n->then_node();
        continue;
      }
      if (values[i] == 1) {
        n = n->then_node();
      } else {
        link *= n->else_link;
        n = n->else_node();
      }
    }
    // Up to the first split whose else half is still to walk.
    while (!split.empty() && split.back().high >= 0) {
      r = split.back().high == r ? r : 2;
      split.pop_back();
    }
    if (split.empty()) return r;
    half& h = split.back();
    h.high = r;
    link = h.link * h.n->else_link;
    n = h.n->else_node();
  }
}

int bddpp_manager::Bdd_eval_for_literal(bdd const& f, int* values) {
  return eval3(this, f.node(), f.link_type(), values);
}
