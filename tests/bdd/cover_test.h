// What the tests of the covers share: a cover as the texts of its
// products, and thresholds.
#ifndef TARVEK_TESTS_COVER_TEST_H
#define TARVEK_TESTS_COVER_TEST_H

#include <list>
#include <string>
#include <vector>

#include "bddpp.h"

// The texts of a cover's products, in order.
inline std::vector<std::string> products_of(bddpp_manager& m, std::list<bdd> const& cover) {
  std::vector<std::string> r;
  for (auto const& p : cover) r.push_back(m.Print_product_to_String(".", "!", "", p));
  return r;
}

// At least `need` of the literals true.
inline bdd at_least(bddpp_manager& m, std::vector<bdd> const& literals, int need) {
  std::vector<bdd> t(need + 1, m.Bdd_zero());
  t[0] = m.Bdd_one();
  for (size_t k = literals.size(); k-- > 0;)
    for (int j = need; j > 0; --j) t[j] = m.Bdd_or(m.Bdd_and(literals[k], t[j - 1]), t[j]);
  return t[need];
}

#endif
