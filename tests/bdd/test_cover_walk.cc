// The walk of the prime implicants: thresholds that give their primes
// without it, primes beyond its bound in the order of their cubes, the
// cubes that a tree offers, the walk started up to twice the bound, and
// long paths walked in a small stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "bdd_lean_int.h"
#include "bdd_oracle.h"
#include "bddpp.h"
#include "bddpp_int.h"
#include "cover_test.h"

#include <map>

namespace {

// A threshold of some of the variables from `first` on, either polarity
// each, times a cube of some of the others: at least 2 literals in the
// threshold, at most n - 1 needed.
bdd random_threshold(bddpp_manager& m, std::vector<bdd> const& v, size_t first, std::mt19937& rng) {
  std::uniform_int_distribution<int> pct(0, 99);
  std::vector<bdd> literals;
  bdd cube = m.Bdd_one();
  for (size_t i = first; i < v.size(); ++i) {
    bdd l = pct(rng) < 50 ? v[i] : m.Bdd_not(v[i]);
    int where = pct(rng);
    if (where < 70 || v.size() - i <= 2 - std::min<size_t>(literals.size(), 2))
      literals.push_back(l);
    else if (where < 85)
      cube = m.Bdd_and(cube, l);
  }
  int need = 1 + std::uniform_int_distribution<int>(0, static_cast<int>(literals.size()) - 2)(rng);
  return m.Bdd_and(cube, at_least(m, literals, need));
}

// The cubes that the ternary tree of f offers, counted on the tree's own
// functions: a true leaf offers one, a node what its then, else and
// consensus children offer.
uint64_t offers_of_tree(bddpp_manager& m, bdd const& f, std::map<std::string, uint64_t>& known) {
  if (m.Bdd_is_tautology(f)) return m.Bdd_is_one_tautologic(f) ? 1 : 0;
  std::string key = m.Print_sop_to_String("+", ".", "!", "", f, 0);
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  bdd t = m.Bdd_then(f), e = m.Bdd_else(f);
  uint64_t r = offers_of_tree(m, t, known) + offers_of_tree(m, e, known) + offers_of_tree(m, m.Bdd_and(t, e), known);
  known[key] = r;
  return r;
}

}  // namespace

// Thresholds times cubes give their primes without the walk (no cube may be
// offered), in the tree's order: alone, behind cubes of the first variables
// whose consensus is false (as the next-state functions of a chart whose
// situations are one-hot), and with a random function beside them, which
// the walk takes in full.
TEST(BddCover, LeanThresholdsGiveTheTreesOrderWithoutTheWalk) {
  std::mt19937 rng(3901);
  for (int round = 0; round < 60; ++round) {
    bddpp_manager m;
    int n = 3 + round % 8;
    std::vector<bdd> v = make_vars(m, n + 2);
    bdd s0 = v[0], s1 = v[1];
    bdd f = random_threshold(m, v, 2, rng);
    std::string what = "round " + std::to_string(round);
    if (round % 3 == 1) {
      bdd other = random_threshold(m, v, 2, rng);
      f = m.Bdd_or(m.Bdd_and(m.Bdd_and(s0, m.Bdd_not(s1)), f), m.Bdd_and(m.Bdd_and(m.Bdd_not(s0), s1), other));
      what += ", two thresholds behind one-hot cubes";
    }
    bdd c = m.Bdd_and(make_random_function(m, std::vector<bdd>(v.begin(), v.begin() + std::min(n + 2, 6)), rng, 30).f,
                      m.Bdd_not(f));
    Bdd_set_prime_walk_bound(&m, round % 3 == 2 ? Bdd_prime_walk_bound(&m) : 0);
    if (round % 3 == 2) {
      bdd rest = random_sum_of_products(m, std::vector<bdd>(v.begin() + 1, v.end()), rng, 3, 40);
      f = m.Bdd_or(m.Bdd_and(s0, f), m.Bdd_and(m.Bdd_not(s0), rest));
      what += ", beside a random function";
    }
    expect_lean_covers_agree(m, f, c, what);
    EXPECT_TRUE(m.Bdd_take_notes().empty()) << what;
  }
}

// Beyond the bound: the same primes in the order of their cubes (at the
// first variable where two differ: positive, negative, absent), one note
// per function, and covers and simplifications still sound.
TEST(BddCover, LeanPrimesBeyondTheBoundComeInTheOrderOfTheirCubes) {
  std::mt19937 rng(3902);
  int noted = 0;
  for (int round = 0; round < 30; ++round) {
    bddpp_manager m;
    int n = 2 + round % 7;
    std::vector<bdd> v = make_vars(m, n);
    bdd f = round % 2 ? make_random_function(m, v, rng, 50).f : random_sum_of_products(m, v, rng, 1 + round % 5, 50);
    if (m.Bdd_is_tautology(f)) continue;
    std::string what = "round " + std::to_string(round);
    std::list<bdd> tree, lean;
    m.Bdd_prime_implicants(f, tree);
    m.Bdd_set_lean_covers(1);
    Bdd_set_prime_walk_bound(&m, 0);
    m.Bdd_prime_implicants(f, lean);
    std::vector<std::vector<int>> keys;
    for (auto const& p : lean) {
      std::vector<int> key(n);
      m.Bdd_to_literals(p, key.data());
      for (int& k : key) k = k == 1 ? 0 : k == 0 ? 1 : 2;
      keys.push_back(key);
    }
    std::vector<std::string> tree_set = products_of(m, tree), lean_set = products_of(m, lean);
    // Without a walk (a threshold or a cube) the order is the tree's.
    std::vector<std::string> notes = m.Bdd_take_notes();
    if (notes.empty()) {
      EXPECT_EQ(lean_set, tree_set) << what;
    } else {
      ++noted;
      EXPECT_EQ(notes.size(), 1u) << what;
      EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << what;
      std::sort(tree_set.begin(), tree_set.end());
      std::sort(lean_set.begin(), lean_set.end());
      EXPECT_EQ(lean_set, tree_set) << what;
    }
    bdd c = m.Bdd_and(make_random_function(m, v, rng, 40).f, m.Bdd_not(f));
    bdd r = m.Bdd_simplify3(f, c);
    EXPECT_EQ(m.Bdd_imply(f, r), 1) << what;
    EXPECT_EQ(m.Bdd_is_zero_tautologic(m.Bdd_and(r, c)), 1) << what;
    for (int method = 1; method <= 3; ++method) {
      std::list<bdd> cover;
      m.Bdd_sop(f, cover, method);
      EXPECT_EQ(or_all(m, cover), f) << what << ", method " << method;
    }
    m.Bdd_prime_implicants(f, lean);
    EXPECT_TRUE(m.Bdd_take_notes().empty()) << what << ": a second note";
  }
  EXPECT_GE(noted, 15);
}

// The count that decides whether the tree is walked: the tree's offers
// exactly up to the bound, and past the bound as soon as they are.
TEST(BddCover, TreeOffersAreCountedUpToTheBound) {
  std::mt19937 rng(3903);
  for (int round = 0; round < 40; ++round) {
    bddpp_manager m;
    int n = 2 + round % 8;
    std::vector<bdd> v = make_vars(m, n);
    bdd f = round % 2 ? make_random_function(m, v, rng, 50).f : random_sum_of_products(m, v, rng, 1 + round % 6, 45);
    std::string what = "round " + std::to_string(round);
    std::map<std::string, uint64_t> known;
    uint64_t offers = offers_of_tree(m, f, known);
    EXPECT_EQ(bdd_lean::tree_offers(&m, f, UINT64_MAX), offers) << what;
    EXPECT_EQ(bdd_lean::tree_offers(&m, f, offers), offers) << what;
    if (offers > 0) {
      EXPECT_GT(bdd_lean::tree_offers(&m, f, offers - 1), offers - 1) << what;
    }
  }
}

// The walk counts far fewer cubes than the tree offers: a tree that offers
// up to twice the bound is started, and kept when the walk's own count
// stays within it. The next-state function of the first step of an or of
// n inputs, beside the other step, offers about 3 x 2^n cubes and counts
// about a quarter of them.
TEST(BddCover, LeanWalkStartedUpToTwiceTheBound) {
  for (uint64_t bound : {512, 255}) {
    bddpp_manager m;
    std::vector<bdd> v = make_vars(m, 10);
    bdd any = m.Bdd_zero();
    for (int i = 1; i <= 8; ++i) any = m.Bdd_or(any, v[i]);
    bdd f = m.Bdd_or(m.Bdd_and(v[0], any), v[9]);
    Bdd_set_prime_walk_bound(&m, bound);
    EXPECT_GT(bdd_lean::tree_offers(&m, f, UINT64_MAX), 512u);
    std::list<bdd> primes;
    m.Bdd_set_lean_covers(1);
    m.Bdd_prime_implicants(f, primes);
    // Beyond twice the bound the walk is not started.
    EXPECT_EQ(m.Bdd_take_notes().size(), bound == 255 ? 1u : 0u) << bound;
    if (bound == 512) expect_lean_covers_agree(m, f, m.Bdd_not(f), "or of 8 beside a step");
  }
}

// The prime implicants of "exactly one of 500 variables", a path over
// every variable per prime as the next states of a long ring hold one per
// situation, found in a thread with 256 KB of stack: the walk of the tree,
// its count of offers, the threshold forms and the prime sets keep stacks
// of their own, where two frames a variable overflowed at about 300.
TEST(BddCover, LeanPrimesOfLongPathsInASmallStack) {
  bddpp_manager m;
  bdd f;
  std::list<bdd> primes;
  constexpr int n = 500;
  std::vector<bdd> v = make_vars(m, n);
  bdd none = m.Bdd_one(), first;
  f = m.Bdd_zero();
  for (int k = n - 1; k >= 0; --k) {
    first = m.Bdd_and(v[k], none);
    f = m.Bdd_or(first, m.Bdd_and(m.Bdd_not(v[k]), f));
    none = m.Bdd_and(m.Bdd_not(v[k]), none);
  }
  m.Bdd_set_lean_covers(1);
  in_small_stack([&] { m.Bdd_prime_implicants(f, primes); });
  ASSERT_EQ(primes.size(), static_cast<size_t>(n));
  // The walk's order: the then child first, each prime a situation.
  EXPECT_TRUE(m.Bdd_equiv(primes.front(), first));
  EXPECT_TRUE(m.Bdd_equiv(or_all(m, primes), f));
}
