// Loop breaking: the looped equations are expanded on the candidate
// variable that most of them read, among those whose values break an edge
// of a loop, and inside each copy every looped variable stands for its own
// copy for the same value of the cut variable.
#include <algorithm>
#include <numeric>
#include <vector>

#include "Bddexpression.h"
#include "wood_copies_int.h"

void Bddexpression::Shannon_expand(long v, long& p, long& n) {
  p = n = -3;
  if (!wood || !wood->manager || !exp.node()) return;
  bddpp_manager* m = wood->manager;
  if (v < 0 || v >= m->nbr_variables()) return;
  // v is a position in the order: once a variable has been inserted
  // before others, the identities no longer follow the positions.
  bdd x = m->Bdd_var_by_index(v);
  std::string s = m->Name_var_by_index(v);
  bdd pv = wood->New_var_last(name + "_" + s);
  bdd nv = wood->New_var_last(name + "_not" + s);
  new Bddexpression(wood, pv, m->Bdd_cube_reduce(exp, x), 0, 0);
  new Bddexpression(wood, nv, m->Bdd_cube_reduce(exp, m->Bdd_not(x)), 0, 0);
  setBddExp(m->Bdd_ite(x, pv, nv), 0, 0);
  p = m->Index_var_by_bdd(pv);
  n = m->Index_var_by_bdd(nv);
}

namespace {

// One looped equation and the two copies made of it.
struct copies {
  long e, p, n;
};

bool is_excluded(std::vector<char> const& excluded, long v) {
  return v < static_cast<long>(excluded.size()) && excluded[v];
}

void exclude(std::vector<char>& excluded, long v) {
  if (v >= static_cast<long>(excluded.size())) excluded.resize(v + 1, 0);
  excluded[v] = 1;
}

// A variable qualifies for a cut when it may be cut and no equation of its
// own depends on anything.
bool qualifies(Bddexpression** table, std::vector<char> const& excluded, long v) {
  return !is_excluded(excluded, v) && !(table[v] && !table[v]->getDependances().empty());
}

}  // namespace

// The variables one of whose values takes a variable on a loop out of what
// an equation on a loop reads: a cut on one of them breaks an edge of a
// loop. An assertion is in every firing condition, so the inputs that only
// it reads are read all round a loop, and a cut on them only doubles it.
static std::vector<char> cutting(wood_copies& own, Bddexpression** table, long nb_vars,
                                 std::list<long> const& on_loops,
                                 std::vector<char> const& excluded) {
  std::vector<char> cuts(nb_vars, 0);
  std::set<long> looped(on_loops.begin(), on_loops.end());
  bddpp_manager& m = own.manager();
  for (long e : on_loops) {
    std::set<long> const& reads = table[e]->getDependances();
    std::vector<long> inner;
    for (long r : reads)
      if (looped.count(r)) inner.push_back(r);
    if (inner.empty()) continue;
    bdd f = own.copy(table[e]->getBddExp());
    for (long v : reads) {
      if (v >= nb_vars || cuts[v] || !qualifies(table, excluded, v)) continue;
      bdd x = m.Bdd_var_by_index(v);
      for (bdd const& literal : {x, m.Bdd_not(x)}) {
        std::set<long> left = m.set_of_index_depend_on(m.Bdd_cube_reduce(f, literal));
        for (long r : inner)
          if (!left.count(r)) cuts[v] = 1;
      }
    }
  }
  return cuts;
}

// The qualifying variable read by the most looped equations, the lowest
// index on a tie, taken among those that break an edge of a loop when
// there are some; -1 when no looped equation reads one.
static long choose_cut(wood_copies& own, Bddexpression** table, long nb_vars,
                       std::list<long> const& loops, std::list<long> const& on_loops,
                       std::vector<char> const& excluded) {
  std::vector<long> count(nb_vars, 0);
  for (long e : loops)
    if (table[e])
      for (long d : table[e]->getDependances())
        if (d < nb_vars) ++count[d];
  std::vector<char> cuts = cutting(own, table, nb_vars, on_loops, excluded);
  bool some_cut = std::find(cuts.begin(), cuts.end(), 1) != cuts.end();
  long best = -1, best_count = 0;
  for (long v = 0; v < nb_vars; ++v) {
    if (!qualifies(table, excluded, v) || (some_cut && !cuts[v])) continue;
    if (count[v] > best_count) {
      best = v;
      best_count = count[v];
    }
  }
  return best;
}

// The copies are renamed in the order they were made, positive copy first,
// which decides the ids of the nodes built.
void Bddexpressionwood::expand_round(long best, std::list<long> const& loops,
                                     std::vector<char>& excluded, std::set<long>& result) {
  std::vector<copies> made;
  for (long e : loops) {
    copies c{e, -3, -3};
    exp_table[e]->Shannon_expand(best, c.p, c.n);
    for (long x : {c.p, c.n}) {
      if (x < 0) continue;
      exclude(excluded, x);
      result.insert(x);
    }
    made.push_back(c);
  }
  std::vector<long> pos(nb_bdd_vars), neg(nb_bdd_vars);
  std::iota(pos.begin(), pos.end(), 0L);
  std::iota(neg.begin(), neg.end(), 0L);
  for (auto const& c : made) {
    if (c.p >= 0) pos[c.e] = c.p;
    if (c.n >= 0) neg[c.e] = c.n;
  }
  auto rename = [&](long k, std::vector<long>& map) {
    if (k < 0) return;
    Bddexpression* copy = exp_table[k];
    copy->setBddExp(manager->Bdd_replace_vars(copy->exp, map.data()), 0, 0);
  };
  for (auto const& c : made) {
    rename(c.p, pos);
    rename(c.n, neg);
  }
}

std::set<long> Bddexpressionwood::loop_breaking(std::set<long> candidates, int& ok) {
  std::set<long> result;
  update_bdd_vars();
  std::vector<char> excluded(nb_bdd_vars, 1);
  for (long c : candidates)
    if (in_range(c)) excluded[c] = 0;
  std::vector<char> not_candidate = excluded;
  wood_copies own(manager);
  nb_level = 0;
  std::list<long> loops = loop_detection();
  ok = 1;
  while (!loops.empty() && ok) {
    // The loops among the looped equations: the whole forest would cost a
    // walk of every equation in each round.
    std::list<long> cycles = on_loops(&loops);
    long best = choose_cut(own, exp_table.data(), nb_bdd_vars, loops, cycles, excluded);
    bool again = best < 0;
    if (again) {
      // The dates stop climbing at the level bound: a loop that the climb
      // had not reached by then shows no date past the variable count, and
      // a round that cut an input missed it. That loop may read nothing but
      // inputs already cut, and only their values would cut it. So before
      // giving up, the equations really on a loop, cut on any input they
      // still read: giving up then means that some values of the inputs
      // leave a loop whole.
      loops = on_loops();
      best = choose_cut(own, exp_table.data(), nb_bdd_vars, loops, loops, not_candidate);
    }
    if (best < 0) {
      ok = 0;
      break;
    }
    exclude(excluded, best);
    expand_round(best, loops, excluded, result);
    // Every other round rewrites each equation dated past the variable
    // count; this one leaves those off the loops with their climbed dates.
    if (again)
      clear_dates();
    else
      nb_level = 0;
    loops = loop_detection();
  }
  return result;
}
