// The reduced covers and the simplification by primes: by primes or by
// walks of the function, many primes widened at one front or each at
// its own, long and short disjoint covers widened as each product
// would be, and long paths simplified in a small stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "bdd_lean_int.h"
#include "bdd_oracle.h"
#include "bddpp.h"
#include "bddpp_int.h"
#include "cover_test.h"

namespace {

// The shape of a cycle whose steps can be passed through in one reaction:
// the or, over k, of x_k and the inputs a_k to a_(n-1), the x first in the
// order. Its disjoint cover goes through every subset of the x, 2^n
// products for 2n primes or so.
bdd chained_steps(bddpp_manager& m, std::vector<bdd> const& x, std::vector<bdd> const& a) {
  bdd f = m.Bdd_zero();
  for (size_t k = 0; k < x.size(); ++k) {
    bdd chain = x[k];
    for (size_t j = k; j < a.size(); ++j) chain = m.Bdd_and(chain, a[j]);
    f = m.Bdd_or(f, chain);
  }
  return f;
}

// The reduced cover as defined, from the disjoint cover of f: each product
// widened literal by literal while it stays within f, kept at its last
// copy, then dropped in order when the others kept cover it.
std::list<bdd> reduced_as_defined(bddpp_manager& m, bdd const& f, std::list<bdd> const& disjoint) {
  std::vector<bdd> widened;
  for (bdd p : disjoint) {
    for (int32_t i = 0; i < m.nbr_variables(); ++i) {
      bdd q = m.Bdd_exist(p, m.Bdd_var_by_index(i));
      if (q != p && m.Bdd_imply(q, f)) p = q;
    }
    widened.push_back(p);
  }
  std::map<std::pair<bdd_node*, int>, size_t> last;
  for (size_t k = 0; k < widened.size(); ++k) last[{widened[k].node(), widened[k].link_type()}] = k;
  std::vector<bdd> copies;
  for (size_t k = 0; k < widened.size(); ++k)
    if (last[{widened[k].node(), widened[k].link_type()}] == k) copies.push_back(widened[k]);
  std::vector<char> alive(copies.size(), 1);
  std::list<bdd> expected;
  for (size_t k = 0; k < copies.size(); ++k) {
    bdd others = m.Bdd_zero();
    for (size_t j = 0; j < copies.size(); ++j)
      if (j != k && alive[j]) others = m.Bdd_or(others, copies[j]);
    if (m.Bdd_imply(copies[k], others)) alive[k] = 0;
    else expected.push_back(copies[k]);
  }
  return expected;
}

}  // namespace

// The simplification of f within not c both ways: all the primes widened
// together, and in a manager whose first variable breaks the ids' order,
// each prime alone, by walks of c of its own.
static void expect_widened_together_as_alone(bddpp_manager& m, int n, bdd const& f, bdd const& c, std::string const& what) {
  std::list<bdd> primes;
  m.Bdd_prime_implicants(f, primes);
  ASSERT_GE(primes.size(), 64u) << what << ": too few primes to widen together";
  m.Bdd_set_lean_covers(1);
  bdd together = m.Bdd_simplify3(f, c);
  bddpp_manager shifted;
  make_vars(shifted, n);
  shifted.New_var_before(0L, "first");
  shifted.Bdd_set_lean_covers(1);
  Bdd_set_prime_set_bound(&shifted, 0);
  bdd alone = shifted.Bdd_simplify3(Bdd_isomorphe_by_name(&shifted, &m, f), Bdd_isomorphe_by_name(&shifted, &m, c));
  EXPECT_EQ(Bdd_isomorphe_by_name(&m, &shifted, alone), together) << what;
  EXPECT_NE(together, f) << what << ": no literal dropped";
}

// The reduced cover widens the products of a short disjoint cover one by
// one on the function's nodes, others by the sorted primes while they are
// few (their pairs read, or the shortened cubes filed by literals), by
// walks of the function beyond: all give the same cover, which the
// ternary tree's own procedure gives where it is quick enough.
// The same for the simplification against a forbidden set, whose primes
// drop their literals by a walk of it from the top down where the
// variables' ids follow their order: beside a variable put first, which
// leaves the others' ids in their order but not all of them, the same
// functions take c's primes or walks of c per literal, and come out the
// same.
TEST(BddCover, LeanReducedCoverByPrimesOrByWalks) {
  std::mt19937 rng(3803);
  for (int round = 0; round < 60; ++round) {
    bddpp_manager m;
    int n = 3 + round % 10;
    std::vector<bdd> v = make_vars(m, 2 * n);
    std::vector<bdd> half(v.begin(), v.begin() + n), rest(v.begin() + n, v.end());
    bdd f = round % 3 == 0   ? chained_steps(m, half, rest)
            : round % 3 == 1 ? random_sum_of_products(m, v, rng, 2 + round % 9, 30)
                             : m.Bdd_or(chained_steps(m, half, rest), random_sum_of_products(m, v, rng, 3, 25));
    if (m.Bdd_is_tautology(f)) continue;
    std::string what = "round " + std::to_string(round);
    std::string tree;
    if (n <= 8) tree = m.Print_sop_to_String(" + ", ".", "!", "", f, 1);
    bdd c = m.Bdd_and(random_sum_of_products(m, v, rng, 3, 40), m.Bdd_not(f));
    m.Bdd_set_lean_covers(1);
    bddpp_manager shifted;
    make_vars(shifted, 2 * n);
    shifted.New_var_before(0L, "first");
    shifted.Bdd_set_lean_covers(1);
    bdd f_shifted = Bdd_isomorphe_by_name(&shifted, &m, f), c_shifted = Bdd_isomorphe_by_name(&shifted, &m, c);
    std::string texts[2];
    bdd simplified[2];
    for (int by_walks = 0; by_walks < 2; ++by_walks) {
      Bdd_set_prime_set_bound(&m, by_walks ? 0 : 2048);
      Bdd_set_node_widening_bound(&m, 0);
      m.Bdd_set_cache(1);  // forgets the covers kept
      texts[by_walks] = m.Print_sop_to_String(" + ", ".", "!", "", f, 1);
      Bdd_set_prime_set_bound(&shifted, by_walks ? 0 : 2048);
      shifted.Bdd_set_cache(1);
      simplified[by_walks] = Bdd_isomorphe_by_name(&m, &shifted, shifted.Bdd_simplify3(f_shifted, c_shifted));
    }
    Bdd_set_prime_set_bound(&m, 2048);
    Bdd_set_prime_pair_bound(&m, 0);
    m.Bdd_set_cache(1);
    EXPECT_EQ(m.Print_sop_to_String(" + ", ".", "!", "", f, 1), texts[0]) << what << ", the shortened cubes filed";
    Bdd_set_node_widening_bound(&m, 1u << 16);
    m.Bdd_set_cache(1);
    EXPECT_EQ(m.Print_sop_to_String(" + ", ".", "!", "", f, 1), texts[0]) << what << ", on the nodes";
    EXPECT_EQ(texts[1], texts[0]) << what;
    EXPECT_EQ(simplified[1], simplified[0]) << what;
    EXPECT_EQ(m.Bdd_simplify3(f, c), simplified[0]) << what;
    if (n <= 8) {
      EXPECT_EQ(texts[0], tree) << what;
    }
  }
}

// A threshold, at least half of n literals, has many primes that share
// their first literals, and so the first nodes of c that they reach: more
// than a machine word of them are widened at one front, by one walk per
// word, into the function that each prime widened alone gives. The
// threshold gives each variable one sign in every prime; the random sums
// of products below give primes that differ only by the sign of a
// literal below the same ones (those rounds were picked where the walk
// taking such tails for one made another function).
TEST(BddCover, SimplificationOfManyPrimesAtOneFront) {
  std::mt19937 rng(4507);
  for (int round = 0; round < 6; ++round) {
    bddpp_manager m;
    int n = 10 + round % 3;
    int k = n / 2;
    std::vector<bdd> v = make_vars(m, n);
    std::vector<bdd> at_least(static_cast<size_t>(k) + 1, m.Bdd_zero());
    at_least[0] = m.Bdd_one();
    for (int i = n - 1; i >= 0; --i) {
      bdd literal = i % 3 == round % 3 ? m.Bdd_not(v[i]) : v[i];
      for (int j = k; j >= 1; --j) at_least[j] = m.Bdd_or(at_least[j], m.Bdd_and(literal, at_least[j - 1]));
    }
    bdd f = at_least[k];
    bdd c = m.Bdd_and(random_sum_of_products(m, v, rng, 3 + round, 35), m.Bdd_not(f));
    expect_widened_together_as_alone(m, n, f, c, "threshold, round " + std::to_string(round));
  }
  for (int round : {75, 162, 424, 485, 571}) {
    std::mt19937 own(static_cast<unsigned>(4507 + round));
    bddpp_manager m;
    int n = 8 + round % 7;
    std::vector<bdd> v = make_vars(m, n);
    bdd f = random_sum_of_products(m, v, own, 10 + (round * 7) % 60, 40 + (round * 13) % 40);
    bdd c = m.Bdd_and(random_sum_of_products(m, v, own, 3 + round % 20, 35), m.Bdd_not(f));
    expect_widened_together_as_alone(m, n, f, c, "sum of products, round " + std::to_string(round));
  }
}

// The next state of the last step of a cycle that one reaction passes
// through, within the situations of one active step: each prime holds its
// step, not the others, and the inputs from its step on. Its literals on
// the steps above its own drop against the situations where the next
// state is false, and once its own step is kept each prime meets c on a
// front of its own, so that most questions are asked alone at their
// front, and answered by walks kept from one literal to the next: the
// same function as each prime widened alone.
TEST(BddCover, SimplificationOfOneFrontPerPrime) {
  for (int n : {64, 70}) {
    bddpp_manager m;
    std::vector<bdd> v = make_vars(m, 2 * n);
    std::vector<bdd> x(v.begin(), v.begin() + n), a(v.begin() + n, v.end());
    bdd none = m.Bdd_one(), one = m.Bdd_zero();
    for (bdd const& step : x) {
      one = m.Bdd_or(m.Bdd_and(step, none), m.Bdd_and(m.Bdd_not(step), one));
      none = m.Bdd_and(m.Bdd_not(step), none);
    }
    bdd chain = chained_steps(m, x, a);
    bdd f = m.Bdd_and(one, chain), c = m.Bdd_and(one, m.Bdd_not(chain));
    expect_widened_together_as_alone(m, 2 * n, f, c, "cycle of " + std::to_string(n));
  }
}

// A disjoint cover of thousands of products, the or of pairs (each pair's
// product behind the negations of the earlier pairs, 2^k - 1 of them)
// with a few random products: its reduced cover, on the function's nodes,
// by the primes of the manager or by those sought aside when the
// manager's bound stops them, with a bound of work that leaves the
// nodes for the primes or not, the primes' pairs read or their cubes
// filed by literals, is each product widened literal by literal while it
// stays within f, kept at its last copy, then dropped in order when the
// others kept cover it.
TEST(BddCover, LongDisjointCoverWidensAsEachProductWould) {
  std::mt19937 rng(4407);
  for (int round = 0; round < 4; ++round) {
    bddpp_manager m;
    int pairs = 13 + round % 2;
    std::vector<bdd> v = make_vars(m, 2 * pairs + 2);
    bdd f = random_sum_of_products(m, v, rng, round, 20);
    for (int k = 0; k < pairs; ++k) f = m.Bdd_or(f, m.Bdd_and(v[2 * k], v[2 * k + 1]));
    std::string what = "round " + std::to_string(round);
    std::list<bdd> disjoint;
    m.Bdd_sop(f, disjoint, 0);
    ASSERT_GT(disjoint.size(), 4u * 1024) << what;
    std::list<bdd> expected = reduced_as_defined(m, f, disjoint);
    m.Bdd_set_lean_covers(1);
    for (uint64_t nodes : {uint64_t{0}, uint64_t{1} << 16})
      for (uint32_t bound : {uint32_t{0}, uint32_t{16384}})
        for (uint32_t paired : {uint32_t{0}, uint32_t{3072}}) {
          Bdd_set_node_widening_bound(&m, nodes);
          Bdd_set_prime_set_bound(&m, bound);
          Bdd_set_prime_pair_bound(&m, paired);
          m.Bdd_set_cache(1);
          std::list<bdd> reduced;
          m.Bdd_sop(f, reduced, 1);
          EXPECT_EQ(reduced, expected) << what << ", node widening bound " << nodes << ", prime set bound " << bound
                                       << ", prime pair bound " << paired;
        }
  }
}

// The stored conditions of a chart whose situations are one-hot: per
// situation a path over every step, and a condition on two inputs below.
// Their disjoint covers are short, of products over every step: most
// widen not at all (the cover is the disjoint one), those whose
// situation holds for either value of an input drop it, and a few
// situations with two steps make products that widen across the steps.
// On the nodes of the function, by its primes and as defined, the covers
// are the same; past 64 steps the cubes take two words.
TEST(BddCover, ShortDisjointCoversOfOneHotSituations) {
  std::mt19937 rng(5701);
  for (int round = 0; round < 8; ++round) {
    bddpp_manager m;
    int n = round % 2 ? 70 : 24 + round;
    std::vector<bdd> x = make_vars(m, n);
    bdd a = m.New_var_last("a"), b = m.New_var_last("b");
    bdd conditions[] = {m.Bdd_one(), a, m.Bdd_not(a), m.Bdd_and(a, b), m.Bdd_or(a, m.Bdd_not(b))};
    auto situation = [&](int first, int second) {
      bdd s = m.Bdd_one();
      for (int i = n - 1; i >= 0; --i) s = m.Bdd_and(s, i == first || i == second ? x[i] : m.Bdd_not(x[i]));
      return s;
    };
    bdd f = m.Bdd_zero();
    for (int i = 0; i < n; ++i)
      if (rng() % 4) f = m.Bdd_or(f, m.Bdd_and(situation(i, i), conditions[rng() % 5]));
    for (int pair = 0; pair < round; ++pair) {
      int i = static_cast<int>(rng() % n), j = static_cast<int>(rng() % n);
      f = m.Bdd_or(f, m.Bdd_and(situation(i, j), conditions[rng() % 5]));
    }
    std::string what = "round " + std::to_string(round);
    std::list<bdd> disjoint;
    m.Bdd_sop(f, disjoint, 0);
    std::list<bdd> expected = reduced_as_defined(m, f, disjoint);
    m.Bdd_set_lean_covers(1);
    for (uint64_t nodes : {uint64_t{0}, uint64_t{1} << 16}) {
      Bdd_set_node_widening_bound(&m, nodes);
      m.Bdd_set_cache(1);
      std::list<bdd> reduced;
      m.Bdd_sop(f, reduced, 1);
      EXPECT_EQ(reduced, expected) << what << ", node widening bound " << nodes;
    }
  }
}

// The simplification where the forbidden function has paths over 6,000
// variables, as the other situations of a ring of that many steps: the
// nodes of c are numbered, walked down to a cube's first literal and
// walked along a cube, with few primes (one cube at a time) and with many
// (64 to a walk), in 256 KB of stack. None of these primes can widen.
TEST(BddCover, LeanSimplificationOfLongPathsInASmallStack) {
  bddpp_manager m;
  constexpr int n = 6000;
  std::vector<bdd> y = make_vars(m, n, "y");
  std::vector<bdd> z = make_vars(m, 64, "z");
  // Exactly one of y, built from the bottom.
  bdd one_of_y = m.Bdd_zero(), none_of_y = m.Bdd_one();
  for (int k = n - 1; k >= 0; --k) {
    one_of_y = m.Bdd_or(m.Bdd_and(y[k], none_of_y), m.Bdd_and(m.Bdd_not(y[k]), one_of_y));
    none_of_y = m.Bdd_and(m.Bdd_not(y[k]), none_of_y);
  }
  bdd any_z = m.Bdd_zero(), no_z = m.Bdd_one(), all_y = m.Bdd_one();
  for (bdd const& v : z) {
    any_z = m.Bdd_or(any_z, v);
    no_z = m.Bdd_and(no_z, m.Bdd_not(v));
  }
  for (int k = n - 1; k >= 0; --k) all_y = m.Bdd_and(y[k], all_y);
  struct simplify_case {
    std::string what;
    bdd f, c;
  };
  std::vector<simplify_case> cases = {
      {"one prime below the paths of c", z[0], m.Bdd_and(one_of_y, m.Bdd_not(z[0]))},
      {"64 primes below the paths of c", any_z, m.Bdd_and(one_of_y, no_z)},
      {"one prime along the paths of c", all_y, m.Bdd_not(all_y)},
  };
  m.Bdd_set_lean_covers(1);
  std::vector<bdd> simplified(cases.size());
  in_small_stack([&] {
    for (size_t k = 0; k < cases.size(); ++k) simplified[k] = m.Bdd_simplify3(cases[k].f, cases[k].c);
  });
  for (size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(simplified[k], cases[k].f) << cases[k].what;
}

// The prime sets keep a function's set by its node's global id, and the
// counts of the disjoint cover a node's count and collapse, in an array
// where the manager has numbered few nodes and in a table where the ids
// met are sparse: a function made after many other nodes (on other
// variables, so that none of its own is found made) has the disjoint and
// reduced covers that it has in a manager of its own.
TEST(BddCover, LeanReducedCoverAfterManyNodesMade) {
  std::mt19937 rng(8221);
  for (int round = 0; round < 12; ++round) {
    int n = 8 + round % 5;
    bddpp_manager fresh, used;
    std::vector<bdd> v = make_vars(fresh, 2 * n), w = make_vars(used, 2 * n);
    for (bddpp_manager* m : {&fresh, &used}) {
      m->Bdd_set_lean_covers(1);
      Bdd_set_prime_set_bound(m, 2048);
      Bdd_set_node_widening_bound(m, 0);
    }
    std::vector<bdd> others(w.begin() + n, w.end()), own(v.begin(), v.begin() + n);
    while (used.Bdd_total_size() < 100000) random_sum_of_products(used, others, rng, 40, 50);
    bdd f = random_sum_of_products(fresh, own, rng, 4 + round % 6, 30);
    if (fresh.Bdd_is_tautology(f)) continue;
    bdd g = Bdd_isomorphe_by_name(&used, &fresh, f);
    ASSERT_GT(g.node()->global_id, 100000);
    for (int method : {0, 1})
      EXPECT_EQ(used.Print_sop_to_String(" + ", ".", "!", "", g, method),
                fresh.Print_sop_to_String(" + ", ".", "!", "", f, method))
          << "round " << round << ", method " << method;
  }
}

namespace {

// Random cubes over a few of the variables, some of them past the first
// word of a row: pairs that clash on one variable or on several, cubes
// within others, repeats.
bdd_cubes random_cubes(int32_t nbr_var, std::vector<int32_t> const& used, std::mt19937& rng, int count, int percent) {
  std::uniform_int_distribution<int> pct(0, 99);
  bdd_cubes cubes(nbr_var);
  std::vector<uint64_t> row(2 * cubes.words);
  for (int k = 0; k < count; ++k) {
    std::fill(row.begin(), row.end(), 0);
    for (int32_t i : used)
      if (pct(rng) < percent) bdd_lean_parts::set_bit(row.data() + (pct(rng) < 50 ? 0 : cubes.words), i);
    cubes.push_back(row.data(), row.data() + cubes.words);
  }
  return cubes;
}

std::set<std::vector<uint64_t>> rows_of(bdd_cubes const& cubes) {
  std::set<std::vector<uint64_t>> rows;
  for (size_t k = 0; k < cubes.size(); ++k) rows.insert(std::vector<uint64_t>(cubes.pos(k), cubes.pos(k) + 2 * cubes.words));
  return rows;
}

}  // namespace

// The primes found by consensus on the cubes of a sum are every prime of
// the sum, those that the prime sets find on its nodes; past the bound on
// the cubes held or the budget, none. The last rounds have sums of
// hundreds of cubes over more variables, where many cubes hold each
// literal and the pairs are taken a word of cubes at a time.
TEST(BddCover, PrimesByConsensusOfTheCubesAreThoseOfTheSets) {
  std::mt19937 rng(9127);
  for (int round = 0; round < 102; ++round) {
    bddpp_manager m;
    bool wide = round % 3 == 2, many = round >= 90;
    int n = many ? 10 : 3 + round % 8;
    make_vars(m, wide ? 72 : n);
    std::vector<int32_t> used;
    for (int i = 0; i < n; ++i) used.push_back(wide ? (i % 2 ? 64 + i / 2 : i * 7) : i);
    int count = many ? 200 + 20 * (round % 6) : 2 + round % 13;
    bdd_cubes cubes = random_cubes(m.nbr_variables(), used, rng, count, many ? 60 + round % 30 : 35 + round % 40);
    bdd f = bdd_lean::cubes_or(&m, cubes);
    if (f.node()->id < 0) continue;
    std::string what = "round " + std::to_string(round);
    bdd_lean_parts::prime_sets sets(&m, 1u << 20);
    bdd_cubes const* expected = sets.of(f);
    ASSERT_NE(expected, nullptr) << what;
    bdd_cubes found(m.nbr_variables());
    ASSERT_TRUE(bdd_lean_parts::primes_by_consensus(cubes, 1u << 20, uint64_t{1} << 40, found)) << what;
    EXPECT_EQ(rows_of(found), rows_of(*expected)) << what;
    EXPECT_EQ(found.size(), rows_of(found).size()) << what << ": a prime twice";
    bdd_cubes none(m.nbr_variables());
    if (found.size() > 1) {
      EXPECT_FALSE(bdd_lean_parts::primes_by_consensus(cubes, found.size() - 1, uint64_t{1} << 40, none)) << what;
    }
    if (cubes.size() > 1) {
      EXPECT_FALSE(bdd_lean_parts::primes_by_consensus(cubes, 1u << 20, 0, none)) << what << ": no budget";
    }
  }
}

// The reduced cover of what simplify3 made, from the primes of the cubes it
// or-ed, is the cover of the same function without them (the cache
// forgotten), whether its top nodes have a false child or not; so is the
// prime cover, whose primes come from there too where the tree is too wide
// to walk (a bound of 0 on the walk in every other round).
TEST(BddCover, ReducedCoverOfASimplificationFromItsCubes) {
  std::mt19937 rng(6133);
  int from_cubes = 0;
  for (int round = 0; round < 40; ++round) {
    bddpp_manager m;
    int n = 4 + round % 6;
    std::vector<bdd> v = make_vars(m, 2 * n);
    m.Bdd_set_lean_covers(1);
    Bdd_set_prime_set_bound(&m, 2048);
    Bdd_set_node_widening_bound(&m, 0);
    std::vector<bdd> half(v.begin(), v.begin() + n), rest(v.begin() + n, v.end());
    bdd f = round % 2 ? random_sum_of_products(m, v, rng, 3 + round % 7, 40)
                      : m.Bdd_or(chained_steps(m, half, rest), random_sum_of_products(m, v, rng, 2, 30));
    if (round % 4 >= 2) f = m.Bdd_and(m.Bdd_and(v[0], m.Bdd_not(v[1])), f);
    bdd c = m.Bdd_and(random_sum_of_products(m, v, rng, 3, 40), m.Bdd_not(f));
    if (m.Bdd_is_tautology(f) || f == m.Bdd_zero()) continue;
    std::string what = "round " + std::to_string(round);
    m.Bdd_set_cache(1);
    bdd g = m.Bdd_simplify3(f, c);
    if (g.node()->id < 0) continue;
    bdd_cubes made(m.nbr_variables());
    {
      bdd_lean_parts::fn h = bdd_lean_parts::fn_of(g);
      while (!h.is_constant() && (h.high().is_zero() || h.low().is_zero())) h = h.high().is_zero() ? h.low() : h.high();
      if (!h.is_constant() && bdd_lean_parts::made_of(&m, h, made)) ++from_cubes;
    }
    Bdd_set_prime_walk_bound(&m, round % 2 ? 0 : 1u << 20);
    std::string kept[2];
    for (int method : {1, 2}) kept[method - 1] = m.Print_sop_to_String(" + ", ".", "!", "", g, method);
    for (int method : {1, 2}) {
      m.Bdd_set_cache(1);
      EXPECT_EQ(kept[method - 1], m.Print_sop_to_String(" + ", ".", "!", "", g, method)) << what << ", method " << method;
    }
  }
  EXPECT_GT(from_cubes, 20);
}
