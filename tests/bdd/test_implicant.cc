// One implicant of a function and its three-valued value under a partial
// assignment.
#include <gtest/gtest.h>

#include "bdd_oracle.h"
#include "bddpp.h"

namespace {

// Variables a, b, c, d at indexes 0 to 3.
struct abcd {
  // The manager is declared first, so it is built before the four handles are created through it,
  // at indexes 0 to 3. It is also destroyed after they release their nodes.
  bddpp_manager m;
  bdd a, b, c, d;
  abcd() : a(m.New_var_last("a")), b(m.New_var_last("b")), c(m.New_var_last("c")), d(m.New_var_last("d")) {}
  bdd n(bdd const& f) { return m.Bdd_not(f); }
  bdd and_(bdd const& f, bdd const& g) { return m.Bdd_and(f, g); }
  bdd or_(bdd const& f, bdd const& g) { return m.Bdd_or(f, g); }
};

// 0, 1 or 2 for f over every completion of values (2 = free).
int brute_force(bddpp_manager& m, bdd const& f, std::vector<int> const& values) {
  int n = static_cast<int>(values.size());
  bool seen[2] = {false, false};
  // Goes through all 2^n assignments as bit masks, with bit i giving variable i. An assignment
  // fits only if it agrees with every position not set to 2, and a value other than 1 counts as 0.
  for (uint64_t a = 0; a < (uint64_t{1} << n); ++a) {
    bool fits = true;
    for (int i = 0; i < n; ++i)
      if (values[i] != 2 && bit(a, i) != (values[i] == 1)) fits = false;
    // seen records which results f takes among the fitting assignments. Both results give 2, only
    // 1 gives 1, and only 0 or no fitting assignment gives 0.
    if (fits) seen[eval_bits(m, f, a)] = true;
  }
  return seen[0] && seen[1] ? 2 : seen[1] ? 1 : 0;
}

}  // namespace

// A constant-true cofactor ends the cube at that literal, and a false cofactor sends the walk into
// the other side. Otherwise the side with the smaller support is taken, the positive side on a
// tie. For a.(b+c) + !a.c.d, both sides have two variables, so a is kept. In b or c, the positive
// cofactor of b is true, which gives a and b.
TEST(BddImplicant, FollowsTheSmallerCofactor) {
  abcd x;
  struct implicant_case {
    std::string what;
    bdd f, expected;
  };
  std::vector<implicant_case> cases = {
      {"false", x.m.Bdd_zero(), x.m.Bdd_zero()},
      {"true", x.m.Bdd_one(), x.m.Bdd_one()},
      {"a variable", x.b, x.b},
      {"a negated variable", x.n(x.b), x.n(x.b)},
      {"a or b: the positive cofactor is true", x.or_(x.a, x.b), x.a},
      {"not a and b: the positive cofactor is false", x.and_(x.n(x.a), x.b), x.and_(x.n(x.a), x.b)},
      {"not a or b: the negative cofactor is true", x.or_(x.n(x.a), x.b), x.n(x.a)},
      {"a and not b: the negative cofactor is false", x.and_(x.a, x.n(x.b)), x.and_(x.a, x.n(x.b))},
      {"a tie goes positive", x.or_(x.and_(x.a, x.b), x.and_(x.n(x.a), x.c)), x.and_(x.a, x.b)},
      {"the smaller positive support",
       x.or_(x.and_(x.a, x.b), x.and_(x.n(x.a), x.and_(x.c, x.d))), x.and_(x.a, x.b)},
      {"the smaller negative support",
       x.or_(x.and_(x.a, x.and_(x.b, x.c)), x.and_(x.n(x.a), x.d)), x.and_(x.n(x.a), x.d)},
      {"down to the first true cofactor",
       x.or_(x.and_(x.a, x.or_(x.b, x.c)), x.and_(x.n(x.a), x.and_(x.c, x.d))), x.and_(x.a, x.b)},
  };
  for (auto const& c : cases) EXPECT_EQ(x.m.Bdd_one_implicant(c.f), c.expected) << c.what;
  // On a fresh manager Max_number_of_terms reads 1000000; this test checks only that value.
  EXPECT_EQ(x.m.Max_number_of_terms(), 1000000);
}

TEST(BddImplicant, ThreeValuedEvaluation) {
  abcd x;
  struct eval_case {
    std::string what;
    bdd f;
    std::vector<int> values;
    int expected;
  };
  std::vector<eval_case> cases = {
      {"a and b, a false", x.and_(x.a, x.b), {0, 2, 2, 2}, 0},
      {"a and b, a true", x.and_(x.a, x.b), {1, 2, 2, 2}, 2},
      {"a and b, nothing known", x.and_(x.a, x.b), {2, 2, 2, 2}, 2},
      {"a or not a", x.or_(x.a, x.n(x.a)), {2, 2, 2, 2}, 1},
      {"a or b, b true", x.or_(x.a, x.b), {2, 1, 2, 2}, 1},
      {"not a or b, a false", x.or_(x.n(x.a), x.b), {0, 2, 2, 2}, 1},
      {"a xor b, b known", x.m.Bdd_xor(x.a, x.b), {2, 1, 2, 2}, 2},
      {"any value other than 1 and 2 is false", x.n(x.a), {5, 2, 2, 2}, 1},
      {"false", x.m.Bdd_zero(), {2, 2, 2, 2}, 0},
  };
  for (auto const& c : cases) {
    std::vector<int> values = c.values;
    EXPECT_EQ(x.m.Bdd_eval_for_literal(c.f, values.data()), c.expected) << c.what;
  }
  // Every partial assignment of random functions against brute force.
  for_random_functions(116, 20, 4, [](bddpp_manager& m, std::vector<bdd>&, random_function& r, std::mt19937&) {
    // Codes 0 to 80 cover all 3^4 assignments of 0, 1 and 2, with base-3 digit i giving variable
    // i. For example, code 5 gives 2, 1, 0, 0.
    for (int code = 0; code < 81; ++code) {
      std::vector<int> values;
      for (int i = 0, k = code; i < 4; ++i, k /= 3) values.push_back(k % 3);
      EXPECT_EQ(m.Bdd_eval_for_literal(r.f, values.data()), brute_force(m, r.f, values));
    }
    // The implicant of false is false itself, which the cube check would reject, so false
    // functions are skipped.
    if (!m.Bdd_is_zero_tautologic(r.f)) {
      bdd p = m.Bdd_one_implicant(r.f);
      EXPECT_TRUE(m.Bdd_is_cube(p) && m.Bdd_imply(p, r.f));
    }
  });
}

// A path over 6,000 variables in 256 KB of stack: the implicant goes down
// the whole path, and an evaluation with every variable undetermined
// splits at each of them.
TEST(BddImplicant, LongPathsInASmallStack) {
  bddpp_manager m;
  constexpr int n = 6000;
  std::vector<bdd> v = make_vars(m, n);
  // v0 and ... and v(n-2) and not v(n-1), and the same or v0 alone.
  bdd path = m.Bdd_not(v[n - 1]);
  // Builds the chain from the bottom up, so each Bdd_and puts one more variable on top of the path
  // built so far.
  for (int k = n - 2; k >= 0; --k) path = m.Bdd_and(v[k], path);
  std::vector<int> unknown(n, 2), all_true(n, 1);
  bdd implicant;
  int undetermined = -1, at_all_true = -1;
  // All three calls run inside in_small_stack, so the test passes only if both walks get through a
  // 6000-variable path within that stack.
  in_small_stack([&] {
    implicant = m.Bdd_one_implicant(path);
    undetermined = m.Bdd_eval_for_literal(path, unknown.data());
    at_all_true = m.Bdd_eval_for_literal(path, all_true.data());
  });
  // At each variable down to the last, the negative cofactor is false, so the walk follows the
  // positive side. At not v(n-1) the positive cofactor is false, so it takes the negative side.
  // The cube is therefore the whole path.
  EXPECT_EQ(implicant, path);
  EXPECT_EQ(undetermined, 2);
  // With every variable unknown both outcomes remain possible, which gives 2. With every variable
  // true the last literal fails, which gives 0.
  EXPECT_EQ(at_all_true, 0);
}
