// Dates of the forest: the early date of an equation is above those of the
// equations it reads, the late date of a variable above those of its
// readers. Along a combinational loop the dates climb until the level count
// passes twice the variable count, which is how loops show. Also the
// sorts by date, the shift of two date tables to 0, and the PERT dates
// over arrays of equations.
#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

#include "Bddexpression.h"

// Depth first, in the order the recursive definition goes, on a stack of its
// own: a loop is walked up to twice the variable count deep. visit(j, d)
// dates j and gives the indexes to visit next with d + 1, or null.
template <typename Visit>
static void depth_first(long i, long d, long limit, Visit visit) {
  struct frame {
    long d;
    std::set<long>::const_iterator next, end;
  };
  std::vector<frame> stack;
  auto enter = [&](long j, long dj) {
    if (std::set<long> const* next = visit(j, dj))
      stack.push_back({dj, next->begin(), next->end()});
  };
  enter(i, d);
  while (!stack.empty()) {
    frame& f = stack.back();
    if (f.next == f.end) {
      stack.pop_back();
      continue;
    }
    long j = *f.next++;
    long dj = f.d + 1;
    if (j < limit) enter(j, dj);
  }
}

void Bddexpressionwood::early_propagation(long i, long d) {
  if (!in_range(i)) return;
  depth_first(i, d, nb_bdd_vars, [this](long j, long dj) -> std::set<long> const* {
    Bddexpression* e = exp_table[j];
    if (!e || e->early_date >= dj) return nullptr;
    e->early_date = dj;
    nb_level = std::max(nb_level, dj + 1);
    return nb_level > 2 * nb_bdd_vars ? nullptr : &users[j];
  });
}

void Bddexpressionwood::late_propagation(long i, long d) {
  if (!in_range(i)) return;
  depth_first(i, d, nb_bdd_vars, [this](long j, long dj) -> std::set<long> const* {
    if (late_dates[j] >= dj) return nullptr;
    late_dates[j] = dj;
    nb_level = std::max(nb_level, dj + 1);
    Bddexpression* e = exp_table[j];
    return e && nb_level <= 2 * nb_bdd_vars ? &e->dependances : nullptr;
  });
}

// The dates pushed out of variable k: its readers' early dates above its
// own, its dependences' late dates above its own; a variable nobody reads
// raises the level count to its early date. A reader past the variables is
// reported behind `too_large` and passed over. The full computation reads
// k's early date again for each reader, since a loop through k may have
// raised it meanwhile; the update after a change pushes the date k had
// when it was reached. Past twice the variable count, where loops end up,
// the two give other dates.
void Bddexpressionwood::propagate_from(long k, char const* too_large, bool reread_date) {
  Bddexpression* e = exp_table[k];
  if (users[k].empty()) {
    if (!e) return;
    if (e->early_date >= nb_level) nb_level = e->early_date + 1;
  }
  long date = e ? e->early_date + 1 : 1;
  for (long u : users[k]) {
    if (u >= nb_bdd_vars) {
      std::cerr << too_large << u << ">= " << nb_bdd_vars << std::endl;
      continue;
    }
    early_propagation(u, reread_date && e ? e->early_date + 1 : date);
  }
  if (!e) return;
  for (long b : e->dependances)
    if (b < nb_bdd_vars) late_propagation(b, late_dates[k] + 1);
}

// Early dates are not cleared here: whoever wants them afresh sets them to 0
// first.
long Bddexpressionwood::compute_dates() {
  update_bdd_vars();
  if (nb_level != 0 || nb_bdd_vars == 0) return nb_level;
  std::fill(late_dates.begin(), late_dates.begin() + nb_bdd_vars, 0);
  for (long k = 0; k < nb_bdd_vars; ++k)
    propagate_from(k, "ERREUR dans compute_date(): nombre de variables trop grand :", true);
  return nb_level;
}

// Without dates yet, the full computation.
long Bddexpressionwood::compute_dates(std::list<long>& changed) {
  update_bdd_vars();
  if (nb_level <= 0) {
    nb_level = 0;
    nb_level = compute_dates();
    return nb_level;
  }
  for (long a : changed)
    if (in_range(a))
      propagate_from(a, "ERREUR dans compute_date(list ident): numero de variables trop grand :",
                     false);
  return nb_level;
}

void Bddexpressionwood::clear_dates() {
  for (long i : exp_ids) {
    exp_table[i]->early_date = 0;
    exp_table[i]->setLateDate(0);
  }
  nb_level = 0;
}

std::list<long> Bddexpressionwood::loop_detection() {
  if (nb_level == 0) compute_dates();
  std::list<long> loops;
  if (nb_bdd_vars == 0 || nb_level <= nb_bdd_vars) return loops;
  for (long i : exp_ids)
    if (exp_table[i]->early_date > nb_bdd_vars || late_dates[i] > nb_bdd_vars) loops.push_back(i);
  return loops;
}

// Dates in [0, nb_level] in the given order, indexes increasing within one
// date; an equation dated outside is left out.
static std::list<long> sort_by_date(std::vector<std::pair<long, long>>& dated, long nb_level,
                                    bool reverse) {
  std::sort(dated.begin(), dated.end(), [reverse](auto const& a, auto const& b) {
    if (a.first != b.first) return reverse ? a.first > b.first : a.first < b.first;
    return a.second < b.second;
  });
  std::list<long> r;
  for (auto const& [date, i] : dated)
    if (date >= 0 && date <= nb_level) r.push_back(i);
  return r;
}

std::list<long> Bddexpressionwood::earliest_sort() const {
  std::vector<std::pair<long, long>> dated;
  for (long i : exp_ids) dated.emplace_back(exp_table[i]->early_date, i);
  return sort_by_date(dated, nb_level, false);
}

std::list<long> Bddexpressionwood::latest_sort() const {
  std::vector<std::pair<long, long>> dated;
  for (long i : exp_ids) dated.emplace_back(late_dates[i], i);
  return sort_by_date(dated, nb_level, true);
}

long Bddexpressionwood::exp_outside_sort() const {
  for (long i : exp_ids) {
    long d = exp_table[i]->early_date;
    if (d < 0 || d > nb_level) return i;
  }
  return -1;
}

void affiche_level(long n, bddpp_manager* m, long* levels) {
  for (long i = 0; i < n; ++i) std::cout << m->Name_var_by_index(i) << ":" << levels[i] << " ";
  std::cout << std::endl;
}

long normalise_min_min(long n, long* a, long* b) {
  if (n < 1) return 0;
  long largest = 0;
  for (long* t : {a, b}) {
    long low = *std::min_element(t, t + n);
    for (long i = 0; i < n; ++i) largest = std::max(largest, t[i] -= low);
  }
  return largest;
}

// The PERT dates over arrays indexed by variable: early dates pushed up
// along the dependences and late dates along the readers until nothing
// moves or a date passes twice the variable count, which reveals a
// causality cycle.
int PERT(Bddexpressionwood* w) { return static_cast<int>(w->compute_dates()); }

// The index of e's left variable, -1 when it has none.
static long left_index(Bddexpression const& e) {
  Bddexpressionwood* w = e.getWood();
  if (!w || !w->Manager() || !e.getBddVar().node()) return -1;
  return w->Manager()->Bdd_if_index(e.getBddVar());
}

// upstream: the equation's date rises above those of what it reads;
// otherwise what it reads rises above the equation. Indexes of dependances
// outside the arrays are passed over.
static int learn(long n, long* dates, Bddexpression& e, int* overflow, bool upstream,
                 char const* who) {
  *overflow = 0;
  long i = left_index(e);
  if (i < 0 || i >= n) {
    std::cerr << "INTERNAL ERROR in " << who << "()" << std::endl;
    return 0;
  }
  int changed = 0;
  std::set<long> deps = e.getDependances();
  for (long d : deps) {
    if (d < 0 || d >= n) continue;
    long& low = upstream ? dates[d] : dates[i];
    long& high = upstream ? dates[i] : dates[d];
    if (low < high) continue;
    high = low + 1;
    changed = 1;
    if (high >= 2 * n) *overflow = 1;
  }
  return changed;
}

int learn_upstream_dependance(long n, long* dates, Bddexpression& e, int* overflow) {
  return learn(n, dates, e, overflow, true, "learn_upstream_dependance");
}

int learn_downstream_dependance(long n, long* dates, Bddexpression& e, int* overflow) {
  return learn(n, dates, e, overflow, false, "learn_downstream_dependance");
}

namespace {

// A pass stops at the first equation that moved a date; the next pass
// starts again from the first equation.
template <typename Get>
int learn_phase(long count, Get get, long n, long* dates,
                int (*step)(long, long*, Bddexpression&, int*)) {
  int overflow = 0;
  for (bool moved = true; moved && !overflow;) {
    moved = false;
    for (long k = 0; k < count && !moved; ++k) moved = step(n, dates, get(k), &overflow);
  }
  return overflow;
}

template <typename Get>
int pert(long count, Get get) {
  if (count < 1) return 0;
  Bddexpressionwood* w = get(0).getWood();
  long n = w && w->Manager() ? w->Manager()->nbr_variables() : 0;
  std::vector<long> early(n, 0), late(n, 0);
  for (long k = 0; k < count; ++k) {
    long i = left_index(get(k));
    if (i < 0 || i >= n) continue;
    early[i] = get(k).getEarlyDate();
    late[i] = get(k).getLateDate();
  }
  int f1 = learn_phase(count, get, n, early.data(), learn_upstream_dependance);
  int f2 = learn_phase(count, get, n, late.data(), learn_downstream_dependance);
  if (f1 || f2) {
    std::cout << "CYCLE DE CAUSALITE SUR:" << std::endl;
    for (long k = 0; k < count; ++k) {
      long i = left_index(get(k));
      if (i >= 0 && i < n && early[i] >= n && late[i] >= n) std::cout << get(k) << std::endl;
    }
    std::cout << std::endl;
    return -1;
  }
  long largest = normalise_min_min(n, early.data(), late.data());
  for (long k = 0; k < count; ++k) {
    long i = left_index(get(k));
    if (i < 0 || i >= n) continue;
    get(k).setEarlyDate(early[i]);
    get(k).setLateDate(late[i]);
  }
  return static_cast<int>(largest + 1);
}

}  // namespace

int PERT_original_version(long count, Bddexpression** equations) {
  return pert(count, [equations](long k) -> Bddexpression& { return *equations[k]; });
}

int PERT_original_version(long count, Bddexpression* equations) {
  return pert(count, [equations](long k) -> Bddexpression& { return equations[k]; });
}
