// Essential primes and the prime cover on cubes.
#include "bdd_lean_int.h"

using namespace bdd_lean_parts;

namespace {

void cover_by_primes(bddpp_manager* m, bdd const& f, bdd_cubes& cover) {
  // The primes and the reduced cover of f come from the same prime sets.
  bdd_work_kept_aside aside(m);
  bdd_cubes essential(m->nbr_variables()), others(m->nbr_variables());
  bdd_lean::essential_implicants(m, f, essential, others);
  cover.append(essential);
  add_other_primes(cover, others);
  bdd_cubes reduced(m->nbr_variables());
  bdd_lean::reduced_cover(m, f, reduced);
  if (reduced.size() < cover.size()) std::swap(cover, reduced);
}

}  // namespace

void bdd_lean::essential_implicants(bddpp_manager* m, bdd const& f, bdd_cubes& essential, bdd_cubes& others) {
  bdd_cubes primes(m->nbr_variables());
  prime_implicants(m, f, primes);
  split_covered(primes, essential, others);
}

// Essential primes, then the first others disjoint from what is covered,
// then any other that still adds something; the reduced cover wins only
// when strictly shorter.
void bdd_lean::prime_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover) {
  remembered(m, f, 2, cover, [&](bdd const& g, bdd_cubes& made) { cover_by_primes(m, g, made); });
}
