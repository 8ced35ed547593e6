// Covers per method: the products and their order on small examples, the
// node counter they leave, and a property check on random functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "bdd_lean_int.h"
#include "bdd_oracle.h"
#include "bddpp.h"
#include "bddpp_int.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

std::vector<std::string> products_of(bddpp_manager& m, std::list<bdd> const& cover) {
  std::vector<std::string> r;
  for (auto const& p : cover) r.push_back(m.Print_product_to_String(".", "!", "", p));
  return r;
}

// Variables a, b, c, d at indexes 0 to 3.
struct cover_fixture {
  bddpp_manager m;
  bdd a, b, c, d;
  cover_fixture() {
    a = m.New_var_last("a");
    b = m.New_var_last("b");
    c = m.New_var_last("c");
    d = m.New_var_last("d");
  }
  bdd n(bdd const& f) { return m.Bdd_not(f); }
  bdd consensus() { return m.Bdd_or(m.Bdd_and(a, b), m.Bdd_and(n(a), c)); }
};

}  // namespace

TEST(BddCover, ProductsPerMethod) {
  using products = std::vector<std::string>;
  struct cover_case {
    std::string what;
    std::function<bdd(cover_fixture&)> f;
    products method[4];
  };
  std::vector<cover_case> cases = {
      {"true", [](cover_fixture& x) { return x.m.Bdd_one(); }, {{"1"}, {"1"}, {"1"}, {"1"}}},
      {"false", [](cover_fixture& x) { return x.m.Bdd_zero(); }, {{}, {"0"}, {}, {}}},
      {"a", [](cover_fixture& x) { return x.a; }, {{"a"}, {"a"}, {"a"}, {"a"}}},
      {"not a", [](cover_fixture& x) { return x.n(x.a); }, {{"!a"}, {"!a"}, {"!a"}, {"!a"}}},
      {"a or b", [](cover_fixture& x) { return x.m.Bdd_or(x.a, x.b); },
       {{"a", "!a.b"}, {"a", "b"}, {"a", "b"}, {"a", "b"}}},
      {"a xor b", [](cover_fixture& x) { return x.m.Bdd_xor(x.a, x.b); },
       {{"a.!b", "!a.b"}, {"a.!b", "!a.b"}, {"a.!b", "!a.b"}, {"a.!b", "!a.b"}}},
      {"consensus", [](cover_fixture& x) { return x.consensus(); },
       {{"a.b", "!a.c"}, {"a.b", "!a.c"}, {"a.b", "!a.c"}, {"a.b", "!a.c"}}},
      {"a.b or c", [](cover_fixture& x) { return x.m.Bdd_or(x.m.Bdd_and(x.a, x.b), x.c); },
       {{"a.b", "a.!b.c", "!a.c"}, {"a.b", "c"}, {"a.b", "c"}, {"a.b", "c"}}},
      // Row 17 of the fixed covers: b + a.!d + !c.d + !a.c.
      {"row 17",
       [](cover_fixture& x) {
         bddpp_manager& m = x.m;
         return m.Bdd_or(m.Bdd_or(x.b, m.Bdd_and(x.a, x.n(x.d))),
                         m.Bdd_or(m.Bdd_and(x.n(x.c), x.d), m.Bdd_and(x.n(x.a), x.c)));
       },
       {{"a.b", "a.!b.c.!d", "a.!b.!c", "!a.b", "!a.!b.c", "!a.!b.!c.d"},
        {"c.!d", "a.!c", "b", "!a.c", "!c.d"},
        // No prime but b is essential and none is disjoint from b: the
        // greedy completion is longer than method 1's cover, which wins.
        {"c.!d", "a.!c", "b", "!a.c", "!c.d"},
        {"b", "a.!d", "!c.d", "!a.c"}}},
  };
  for (auto const& k : cases) {
    for (int method = 0; method < 4; ++method) {
      SCOPED_TRACE(k.what + ", method " + std::to_string(method));
      cover_fixture x;
      bdd f = k.f(x);
      std::list<bdd> cover = {x.a};  // replaced, not extended
      x.m.Bdd_sop(f, cover, method);
      EXPECT_EQ(products_of(x.m, cover), k.method[method]);
      EXPECT_EQ(or_all(x.m, cover), f);
    }
  }
}

TEST(BddCover, PrimeAndEssentialImplicants) {
  cover_fixture x;
  bdd f = x.consensus();
  std::list<bdd> primes, essential, others;
  x.m.Bdd_prime_implicants(f, primes);
  EXPECT_EQ(products_of(x.m, primes), (std::vector<std::string>{"a.b", "!a.c", "b.c"}));
  x.m.Bdd_essential_implicants(f, essential, others);
  EXPECT_EQ(products_of(x.m, essential), (std::vector<std::string>{"a.b", "!a.c"}));
  EXPECT_EQ(products_of(x.m, others), (std::vector<std::string>{"b.c"}));
  x.m.Bdd_essential_implicants(x.m.Bdd_one(), essential, others);
  EXPECT_EQ(products_of(x.m, essential), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(others.empty());
  x.m.Bdd_essential_implicants(x.m.Bdd_zero(), essential, others);
  EXPECT_TRUE(essential.empty());
  EXPECT_EQ(products_of(x.m, others), (std::vector<std::string>{"0"}));
  // Each prime drops, in id order, the variables whose removal keeps it
  // disjoint from !a.!b: a.b and b.c become b, !a.c already meets it.
  bdd s = x.m.Bdd_simplify3(f, x.m.Bdd_and(x.n(x.a), x.n(x.b)));
  EXPECT_EQ(s, x.m.Bdd_or(x.b, x.m.Bdd_and(x.n(x.a), x.c)));
  EXPECT_EQ(x.m.Bdd_simplify3(x.m.Bdd_zero(), x.a), x.m.Bdd_zero());
  CaptureStderr();
  Tdd orphan(nullptr, f);
  orphan.Bdd_prime_implicants(primes);
  EXPECT_EQ(GetCapturedStderr(), "in Tdd::Tdd() : error: bdd manager not yet created !\n");
  EXPECT_TRUE(primes.empty());
}

// The nodes that a cover of the consensus example creates, per method.
// Methods 0 to 2 traced by hand: method 1 makes a or c and not a or b
// while widening; method 2 makes nine nodes for the implicant tree and its
// absorption, two for the essential test, and finds method 1's nodes made
// already. Method 3 adds the 34 rows and their comparisons.
TEST(BddCover, NodesCreatedByACover) {
  std::vector<int32_t> expected = {0, 2, 11, 298};
  for (int method = 0; method < 4; ++method) {
    SCOPED_TRACE("method " + std::to_string(method));
    cover_fixture x;
    bdd f = x.consensus();
    ASSERT_EQ(x.m.Bdd_total_size(), 9);
    std::list<bdd> cover;
    x.m.Bdd_sop(f, cover, method);
    EXPECT_EQ(x.m.Bdd_total_size() - 9, expected[method]);
  }
}

TEST(BddCover, FallbacksAndTheBoundedOldForm) {
  // Method 3 without four variables falls back to method 2.
  bddpp_manager m;
  bdd a = m.New_var_last("a"), b = m.New_var_last("b");
  std::list<bdd> cover;
  m.Bdd_sop(m.Bdd_or(a, b), cover, 3);
  EXPECT_EQ(products_of(m, cover), (std::vector<std::string>{"a", "b"}));
  std::vector<bdd> out(7);
  CaptureStderr();
  EXPECT_EQ(m.Bdd_sop(m.Bdd_or(a, b), out, 0), 2);
  EXPECT_EQ(GetCapturedStderr(), "warning: calling obsolete version of bddpp_manager::Bdd_sop() ...\n");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], a);
  EXPECT_EQ(out[1], m.Bdd_and(m.Bdd_not(a), b));
}

// Every method covers exactly the function, with cubes; method 2's
// products are prime implicants.
TEST(BddCover, RandomFunctionsAreCoveredExactly) {
  std::mt19937 rng(31);
  for (int n = 1; n <= 8; ++n) {
    for (int round = 0; round < (n < 6 ? 12 : 3); ++round) {
      bddpp_manager m;
      std::vector<bdd> v = make_vars(m, n);
      random_function r = make_random_function(m, v, rng, 20 + 10 * (round % 6));
      for (int method = 0; method < 4; ++method) {
        SCOPED_TRACE("n " + std::to_string(n) + ", method " + std::to_string(method));
        std::list<bdd> cover;
        m.Bdd_sop(r.f, cover, method);
        EXPECT_EQ(table_of(m, or_all(m, cover), n), r.table);
        for (auto const& p : cover) EXPECT_EQ(m.Bdd_is_cube(p), 1);
        if (method != 2) continue;
        for (auto const& p : cover) {
          EXPECT_EQ(m.Bdd_imply(p, r.f), 1);
          for (long i : m.set_of_index_depend_on(p))
            EXPECT_EQ(m.Bdd_imply(m.Bdd_exist(p, v[i]), r.f), 0) << "a literal can go";
        }
      }
    }
  }
}

// The lean covers against the ternary tree, product by product: random
// functions of up to ten variables, dense or sums of a few products, each
// simplified against a random care set; or of n variables and and of ors,
// whose trees are the largest for their primes; functions beyond the first
// 64 variables, whose cubes take two words.
TEST(BddCover, LeanCoversGiveTheTreesProducts) {
  std::mt19937 rng(2105);
  for (int n = 1; n <= 10; ++n) {
    int rounds = n <= 5 ? 24 : n <= 8 ? 8 : 4;
    for (int round = 0; round < rounds; ++round) {
      bddpp_manager m;
      std::vector<bdd> v = make_vars(m, n);
      bdd f = n <= 7 && round % 2 == 0 ? make_random_function(m, v, rng, 15 + 10 * (round % 7)).f
                                        : random_sum_of_products(m, v, rng, 1 + (round * 5) % (2 * n), 40);
      bdd c = m.Bdd_and(make_random_function(m, v, rng, 30 + 10 * (round % 5)).f, m.Bdd_not(f));
      std::string what = "n " + std::to_string(n) + ", round " + std::to_string(round);
      expect_lean_covers_agree(m, f, c, what);
      // A literal above a function, as the gates of the sc netlist.
      if (n > 1 && round % 3 == 0) {
        bdd below = m.Bdd_exist(f, v[0]);
        bdd gate = m.Bdd_and(round % 2 ? v[0] : m.Bdd_not(v[0]), below);
        expect_lean_covers_agree(m, gate, m.Bdd_not(gate), what + ", gate");
      }
    }
  }
  for (int n = 2; n <= 8; n += 3) {
    bddpp_manager m;
    std::vector<bdd> v = make_vars(m, 2 * n);
    bdd any = m.Bdd_zero(), all = m.Bdd_one();
    for (int i = 0; i < n; ++i) {
      any = m.Bdd_or(any, v[i]);
      all = m.Bdd_and(all, m.Bdd_or(v[2 * i], m.Bdd_not(v[2 * i + 1])));
    }
    expect_lean_covers_agree(m, any, m.Bdd_not(any), "or of " + std::to_string(n));
    // The tree's comparisons make the and of 8 ors take minutes.
    if (n <= 5)
      expect_lean_covers_agree(m, all, m.Bdd_and(m.Bdd_not(all), v[0]), "and of " + std::to_string(n) + " ors");
  }
  for (int round = 0; round < 6; ++round) {
    bddpp_manager m;
    std::vector<bdd> v = make_vars(m, 70);
    std::vector<bdd> some = {v[3], v[40], v[63], v[64], v[66], v[69]};
    bdd f = random_sum_of_products(m, some, rng, 2 + round, 50);
    bdd c = m.Bdd_and(random_sum_of_products(m, some, rng, 3, 50), m.Bdd_not(f));
    expect_lean_covers_agree(m, f, c, "70 variables, round " + std::to_string(round));
  }
  bddpp_manager m;
  std::vector<bdd> v = make_vars(m, 3);
  for (bdd const& f : {m.Bdd_one(), m.Bdd_zero(), v[1], m.Bdd_not(v[2])})
    expect_lean_covers_agree(m, f, m.Bdd_not(f), "constant or literal");
}

// The text of the disjoint cover needs no node in the lean mode: its
// remainders are walks of the function. Both lean texts are the tree's.
TEST(BddCover, LeanDisjointTextMakesNoNode) {
  std::mt19937 rng(2106);
  bddpp_manager m;
  std::vector<bdd> v = make_vars(m, 9);
  bdd f = random_sum_of_products(m, v, rng, 12, 40);
  m.Bdd_set_lean_covers(1);
  int32_t before = m.Bdd_total_size();
  std::string text = m.Print_sop_to_String(" + ", ".", "!", "", f, 0);
  EXPECT_EQ(m.Bdd_total_size(), before);
  // The reduced cover makes only the consensus functions of its primes.
  text += m.Print_sop_to_String(" + ", ".", "!", "", f, 1);
  m.Bdd_set_lean_covers(0);
  EXPECT_EQ(m.Print_sop_to_String(" + ", ".", "!", "", f, 0) + m.Print_sop_to_String(" + ", ".", "!", "", f, 1), text);
  EXPECT_GT(m.Bdd_total_size(), before);
}

namespace {

// At least `need` of the literals true.
bdd at_least(bddpp_manager& m, std::vector<bdd> const& literals, int need) {
  std::vector<bdd> t(need + 1, m.Bdd_zero());
  t[0] = m.Bdd_one();
  for (size_t k = literals.size(); k-- > 0;)
    for (int j = need; j > 0; --j) t[j] = m.Bdd_or(m.Bdd_and(literals[k], t[j - 1]), t[j]);
  return t[need];
}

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

// The reduced cover widens the products of a short disjoint cover one by
// one on the function's nodes, others by the sorted primes while they are
// few, by walks of the function beyond: all give the same cover, which the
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

namespace {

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

// Every node of top once, children first, as the sc netlist lists them.
std::vector<bdd> nodes_children_first(bddpp_manager& m, bdd const& top) {
  std::vector<bdd> order, work{top};
  std::set<std::pair<bdd_node*, int>> seen;
  while (!work.empty()) {
    bdd h = work.back();
    work.pop_back();
    if (m.Bdd_is_tautology(h) || !seen.insert({h.node(), h.link_type()}).second) continue;
    order.push_back(h);
    work.push_back(m.Bdd_then(h));
    work.push_back(m.Bdd_else(h));
  }
  std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace

// The reduced covers of every node of a function whose long disjoint
// covers have their primes sought aside: within a kept manager aside (one
// for all the calls, what it copied and learnt kept from one to the
// next), each text is the one made without it, the manager's counter
// moves as it does without it, and a variable made meanwhile or an inner
// scope changes none of that. From round 3 on, the manager's own bounds
// send the nodes to the widening by nodes and to the primes of the
// manager itself, whose counts and tables the scope keeps too.
TEST(BddCover, KeptAsideGivesTheCoversOfEachCallAlone) {
  std::mt19937 rng(5723);
  for (int rounds = 0; rounds < 6; ++rounds) {
    std::string what = "round " + std::to_string(rounds);
    int round = rounds % 3;
    bool all_aside = rounds < 3;
    int pairs = 13 + round;
    bddpp_manager usual, kept;
    std::vector<bdd> u = make_vars(usual, 2 * pairs + 2), k = make_vars(kept, 2 * pairs + 2);
    std::mt19937 twin = rng;
    auto build = [&](bddpp_manager& m, std::vector<bdd> const& v, std::mt19937& r) {
      m.Bdd_set_lean_covers(1);
      if (all_aside) {
        Bdd_set_node_widening_bound(&m, 0);
        Bdd_set_prime_set_bound(&m, 0);
      }
      bdd f = random_sum_of_products(m, v, r, 2 + round, 20);
      for (int j = 0; j < pairs; ++j) f = m.Bdd_or(f, m.Bdd_and(v[2 * j], v[2 * j + 1]));
      return f;
    };
    bdd f = build(usual, u, rng), g = build(kept, k, twin);
    std::vector<bdd> on_usual = nodes_children_first(usual, f), on_kept = nodes_children_first(kept, g);
    ASSERT_EQ(on_usual.size(), on_kept.size()) << what;
    std::vector<std::string> want, got;
    std::vector<bdd> late_u, late_k;
    {
      bdd_work_kept_aside scope(&kept);
      for (size_t j = 0; j < on_kept.size(); ++j) {
        // Variables made within the scope, past a word of them.
        if (j == on_kept.size() / 2 && round == 1)
          for (int n = 0; n < 70; ++n) {
            late_u.push_back(usual.New_var_last("late" + std::to_string(n)));
            late_k.push_back(kept.New_var_last("late" + std::to_string(n)));
          }
        // A collection midway hands the freed nodes' places to new ones.
        if (j == on_kept.size() / 2 && round == 2) {
          usual.Bdd_gc();
          kept.Bdd_gc();
        }
        want.push_back(usual.Print_sop_to_String(" + ", ".", "!", "", on_usual[j], 1));
        std::unique_ptr<bdd_work_kept_aside> inner;
        if (j % 7 == 3) inner = std::make_unique<bdd_work_kept_aside>(&kept);
        got.push_back(kept.Print_sop_to_String(" + ", ".", "!", "", on_kept[j], 1));
      }
      // Covers that read the variables made within the scope.
      for (size_t n = 0; n + 1 < late_u.size(); n += 23) {
        bdd a = usual.Bdd_or(f, usual.Bdd_and(u[0], usual.Bdd_and(late_u[n], usual.Bdd_not(late_u[n + 1]))));
        bdd b = kept.Bdd_or(g, kept.Bdd_and(k[0], kept.Bdd_and(late_k[n], kept.Bdd_not(late_k[n + 1]))));
        want.push_back(usual.Print_sop_to_String(" + ", ".", "!", "", a, 1));
        got.push_back(kept.Print_sop_to_String(" + ", ".", "!", "", b, 1));
      }
    }
    EXPECT_EQ(got, want) << what;
    EXPECT_EQ(kept.Bdd_total_size(), usual.Bdd_total_size()) << what;
  }
}

// The or of x_i.y_i and not x_i.y_(i+1).y_(i+2) for 10 x, every x above
// every y: few primes below any node, but below a node low among the x a
// thousand functions or more, one for each set of y that the x above it
// leave, past what the manager's sets hold at a bound of 64 primes: the
// sets of those nodes' covers stop midway, having made consensus nodes,
// and the covers fall back on a walk. Within a kept scope, whose sets the
// calls share, each call must stop where sets of its own would: the
// consensus nodes made up to there, and the ids of every node made
// after, are those made without the scope.
TEST(BddCover, KeptPrimeSetsStopWhereSetsOfEachCallWould) {
  const int n = 10;
  // What befalls both managers before the 100th cover: the kept sets are
  // keyed by node words, which a collection hands on, and hold sets made
  // under one bound and one number of variables. The same nodes asked
  // parents first: the calls meet again the functions on which an earlier
  // call stopped, whose sets that stop must have left unmade.
  enum class event { none, collection, other_bound, new_variable };
  struct one_case {
    event before_100;
    bool parents_first;
  };
  // The first stops come within the first 300 nodes; past them, each
  // cover's walk takes a good part of a second.
  const size_t covers = 320;
  for (one_case c : {one_case{event::none, false}, one_case{event::collection, false},
                     one_case{event::other_bound, false}, one_case{event::new_variable, false},
                     one_case{event::none, true}}) {
    std::string what =
        "case " + std::to_string(static_cast<int>(c.before_100)) + (c.parents_first ? ", parents first" : "");
    bddpp_manager usual, kept;
    auto build = [&](bddpp_manager& m) {
      std::vector<bdd> v = make_vars(m, 2 * n);
      m.Bdd_set_lean_covers(1);
      Bdd_set_node_widening_bound(&m, 0);
      Bdd_set_prime_set_bound(&m, 64);
      bdd f = m.Bdd_zero();
      for (int i = 0; i < n; ++i) {
        f = m.Bdd_or(f, m.Bdd_and(v[i], v[n + i]));
        f = m.Bdd_or(f, m.Bdd_and(m.Bdd_not(v[i]), m.Bdd_and(v[n + (i + 1) % n], v[n + (i + 2) % n])));
      }
      return std::make_pair(f, v);
    };
    auto [f, u] = build(usual);
    auto [g, k] = build(kept);
    std::vector<bdd> on_usual = nodes_children_first(usual, f), on_kept = nodes_children_first(kept, g);
    ASSERT_EQ(on_usual.size(), on_kept.size()) << what;
    if (c.parents_first) {
      on_usual.resize(std::min(on_usual.size(), covers));
      on_kept.resize(on_usual.size());
      std::reverse(on_usual.begin(), on_usual.end());
      std::reverse(on_kept.begin(), on_kept.end());
    }
    bdd_work_kept_aside scope(&kept);
    for (size_t j = 0; j < std::min(on_kept.size(), covers); ++j) {
      if (j == 100) {
        for (bddpp_manager* m : {&usual, &kept}) {
          if (c.before_100 == event::collection) m->Bdd_gc();
          if (c.before_100 == event::other_bound) Bdd_set_prime_set_bound(m, 40);
        }
        if (c.before_100 == event::new_variable) {
          u.push_back(usual.New_var_last("w"));
          k.push_back(kept.New_var_last("w"));
        }
      }
      ASSERT_EQ(kept.Print_sop_to_String(" + ", ".", "!", "", on_kept[j], 1),
                usual.Print_sop_to_String(" + ", ".", "!", "", on_usual[j], 1))
          << what << ", node " << j;
      // A node made after the cover: its id tells how many were made before.
      size_t a = j % n, b = n + (j + 1) % n;
      bdd made_u = usual.Bdd_and(on_usual[j], usual.Bdd_or(u[a], u[b]));
      bdd made_k = kept.Bdd_and(on_kept[j], kept.Bdd_or(k[a], k[b]));
      ASSERT_EQ(made_k.node()->global_id, made_u.node()->global_id) << what << ", node " << j;
    }
    EXPECT_EQ(kept.Bdd_total_size(), usual.Bdd_total_size()) << what;
  }
}

// A disjoint cover of thousands of products, the or of pairs (each pair's
// product behind the negations of the earlier pairs, 2^k - 1 of them)
// with a few random products: its reduced cover, on the function's nodes,
// by the primes of the manager or by those sought aside when the
// manager's bound stops them, with a bound of work that leaves the
// nodes for the primes or not, is each product widened literal by literal
// while it stays within f,
// kept at its last copy, then dropped in order when the others kept
// cover it.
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
      for (uint32_t bound : {uint32_t{0}, uint32_t{16384}}) {
        Bdd_set_node_widening_bound(&m, nodes);
        Bdd_set_prime_set_bound(&m, bound);
        m.Bdd_set_cache(1);
        std::list<bdd> reduced;
        m.Bdd_sop(f, reduced, 1);
        EXPECT_EQ(reduced, expected) << what << ", node widening bound " << nodes << ", prime set bound " << bound;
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

// A tree too wide to walk goes to the lean covers in a manager of their
// own: with only the tree's bound at 0, the same products in the same
// order, and texts that make no node here; with the lean walk's bound at
// 0 as well, the same primes in the order of their cubes, one note per
// function, covers and simplifications still sound.
TEST(BddCover, TreesTooWideToWalkGoAside) {
  std::mt19937 rng(3904);
  int noted = 0;
  for (int round = 0; round < 30; ++round) {
    bddpp_manager m;
    int n = 2 + round % 8;
    std::vector<bdd> v = make_vars(m, n);
    bdd f = round % 2 ? make_random_function(m, v, rng, 50).f : random_sum_of_products(m, v, rng, 1 + round % 5, 50);
    if (m.Bdd_is_tautology(f)) continue;
    bdd c = m.Bdd_and(make_random_function(m, v, rng, 40).f, m.Bdd_not(f));
    std::string what = "round " + std::to_string(round);
    auto lists = [&]() {
      std::list<bdd> l[6];
      m.Bdd_prime_implicants(f, l[0]);
      m.Bdd_essential_implicants(f, l[1], l[2]);
      for (int method = 2; method <= 3; ++method) m.Bdd_sop(f, l[1 + method], method);
      l[5].push_back(m.Bdd_simplify3(f, c));
      std::vector<std::vector<std::string>> r;
      for (auto const& one : l) r.push_back(products_of(m, one));
      return r;
    };
    Bdd_set_tree_walk_bound(&m, UINT64_MAX);
    auto walked = lists();
    std::string text = m.Print_sop_to_String(" + ", ".", "!", "", f, 2);
    Bdd_set_tree_walk_bound(&m, 0);
    EXPECT_EQ(lists(), walked) << what;
    int32_t before = m.Bdd_total_size();
    EXPECT_EQ(m.Print_sop_to_String(" + ", ".", "!", "", f, 2), text) << what;
    EXPECT_EQ(m.Bdd_total_size(), before) << what << ": a node made for a text";
    EXPECT_TRUE(m.Bdd_take_notes().empty()) << what;

    Bdd_set_prime_walk_bound(&m, 0);
    std::list<bdd> primes;
    m.Bdd_prime_implicants(f, primes);
    std::vector<std::string> got = products_of(m, primes), want = walked[0];
    std::vector<std::string> notes = m.Bdd_take_notes();
    if (!notes.empty()) {
      ++noted;
      EXPECT_EQ(notes.size(), 1u) << what;
      std::sort(got.begin(), got.end());
      std::sort(want.begin(), want.end());
    }
    EXPECT_EQ(got, want) << what;
    bdd r = m.Bdd_simplify3(f, c);
    EXPECT_EQ(m.Bdd_imply(f, r), 1) << what;
    EXPECT_EQ(m.Bdd_is_zero_tautologic(m.Bdd_and(r, c)), 1) << what;
    for (int method = 2; method <= 3; ++method) {
      std::list<bdd> cover;
      m.Bdd_sop(f, cover, method);
      EXPECT_EQ(or_all(m, cover), f) << what << ", method " << method;
    }
    EXPECT_TRUE(m.Bdd_take_notes().empty()) << what << ": a second note";
  }
  EXPECT_GE(noted, 10);
}

// A note is its function's, once: after a collection, another function
// whose node takes the freed place of a noted one leaves its own note, as
// in a manager that noted nothing. Both ways to a note: the lean covers of
// the manager itself, and a tree too wide to walk, worked out aside.
TEST(BddCover, NotesAreKeptPerFunctionAcrossACollection) {
  for (bool lean : {true, false}) {
    SCOPED_TRACE(lean ? "lean covers" : "tree aside");
    auto set_up = [&](bddpp_manager& m) {
      m.Bdd_set_lean_covers(lean);
      Bdd_set_prime_walk_bound(&m, 0);
      Bdd_set_tree_walk_bound(&m, 0);
    };
    auto notes_of = [](bddpp_manager& m, bdd const& f) {
      std::list<bdd> primes;
      m.Bdd_prime_implicants(f, primes);
      return m.Bdd_take_notes().size();
    };
    bddpp_manager m;
    std::vector<bdd> v = make_vars(m, 8);
    set_up(m);
    std::mt19937 rng(4902);
    std::vector<bdd> pool;
    for (int k = 0; k < 40; ++k) pool.push_back(random_sum_of_products(m, {v.begin() + 1, v.end()}, rng, 4, 50));
    // v0 ? hi : lo, made as one new node.
    auto above = [&](bdd const& hi, bdd const& lo) {
      int link = 1;
      bdd_node* n = m.Find_or_create_bdd_node(0, hi.link_type(), lo.link_type(), hi.node(), lo.node(), link);
      return bdd(&m, link, n);
    };
    m.Bdd_gc();
    bdd f = above(pool[0], pool[1]);
    ASSERT_EQ(notes_of(m, f), 1u);
    bdd_node* place = f.node();
    f = bdd();
    m.Bdd_gc();
    std::vector<bdd> made;
    bdd g;
    for (size_t i = 0; i < pool.size() && !g.node(); ++i)
      for (size_t j = 0; j < pool.size() && !g.node(); ++j) {
        if (pool[i].node() == pool[j].node() || (i == 0 && j == 1)) continue;
        made.push_back(above(pool[i], pool[j]));
        if (made.back().node() == place) g = made.back();
      }
    ASSERT_TRUE(g.node()) << "no function took the freed place";
    bddpp_manager fresh(&m);
    set_up(fresh);
    size_t want = notes_of(fresh, Bdd_isomorphe(&fresh, &m, g));
    EXPECT_EQ(want, 1u);
    EXPECT_EQ(notes_of(m, g), want);
    EXPECT_EQ(notes_of(m, g), 0u) << "a second note";
  }
}

// While a bdd_texts_aside lives, the texts of every method are those made
// without it, the manager's counter does not move, and the notes of the
// covers are the manager's, once per function; inner scopes and a variable
// made meanwhile change none of that. In some rounds the function reads a
// few of 150 variables, spread beyond the first 64, and its covers are
// worked out over those few alone.
TEST(BddCover, TextsWorkedOutAsideMakeNoNode) {
  std::mt19937 rng(4903);
  for (int round = 0; round < 36; ++round) {
    std::string what = "round " + std::to_string(round);
    int n = 3 + round % 8;
    bool lean = round % 4 == 1;
    bool spread = round >= 24;
    auto set_up = [&](bddpp_manager& m) {
      m.Bdd_set_lean_covers(lean);
      if (round % 2) Bdd_set_tree_walk_bound(&m, 0);
      if (round % 3 == 0) Bdd_set_prime_walk_bound(&m, 0);
    };
    auto variables = [&](bddpp_manager& m) {
      if (!spread) return make_vars(m, n);
      std::vector<bdd> all = make_vars(m, 150), some;
      for (int i = 0; i < n; ++i) some.push_back(all[static_cast<size_t>(5 + i * 141 / n)]);
      return some;
    };
    // The same function in two managers: one writes its texts as usual,
    // the other within the scope.
    bddpp_manager usual, traced;
    std::vector<bdd> u = variables(usual), t = variables(traced);
    set_up(usual);
    set_up(traced);
    std::mt19937 twin = rng;
    bdd f = random_sum_of_products(usual, u, rng, 2 + round % 6, 45);
    bdd g = random_sum_of_products(traced, t, twin, 2 + round % 6, 45);
    std::vector<std::string> want, got;
    for (int method = 0; method <= 3; ++method) want.push_back(usual.Print_sop_to_String(" + ", ".", "!", "", f, method));
    std::vector<std::string> notes = usual.Bdd_take_notes();
    int32_t before = traced.Bdd_total_size();
    {
      bdd_texts_aside scope(&traced);
      for (int method = 0; method <= 3; ++method) {
        bdd_texts_aside inner(&traced);
        got.push_back(traced.Print_sop_to_String(" + ", ".", "!", "", g, method));
      }
      if (round % 5 == 0) {
        traced.New_var_last("late");
        before = traced.Bdd_total_size();
        EXPECT_EQ(traced.Print_sop_to_String(" + ", ".", "!", "", g, 2), want[2]) << what;
      }
      EXPECT_EQ(traced.Bdd_total_size(), before) << what << ": a node made for a text";
    }
    EXPECT_EQ(got, want) << what;
    EXPECT_EQ(traced.Bdd_take_notes(), notes) << what;
    // A note is left once: not again for a cover made here afterwards.
    std::list<bdd> cover;
    traced.Bdd_sop(g, cover, 2);
    EXPECT_TRUE(traced.Bdd_take_notes().empty()) << what << ": a second note";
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

// The disjunction of a list of cubes, made from the top by their first
// literals, against the engine's own or of each cube in turn: cubes over
// 8 variables, many of them on one first literal of either sign; cubes
// beyond the first 64 variables; the next-state shape, a step's literal
// on top and chains of inputs below; a cube without literals.
TEST(BddCover, LeanCubesOrIsTheOrOfEachCube) {
  std::mt19937 rng(57);
  for (int n : {8, 70}) {
    for (int round = 0; round < 40; ++round) {
      bddpp_manager m;
      m.Bdd_set_lean_covers(1);
      std::vector<bdd> v = make_vars(m, n);
      bdd_cubes cubes(n);
      std::vector<uint64_t> pos(cubes.words), neg(cubes.words);
      int count = 1 + static_cast<int>(rng() % (n == 8 ? 40 : 16));
      int steps = n / 4;  // the shape of next states: the steps on top
      for (int k = 0; k < count; ++k) {
        std::fill(pos.begin(), pos.end(), 0);
        std::fill(neg.begin(), neg.end(), 0);
        bool empty = round == 7 && k == count / 2;
        for (int i = 0; i < n && !empty; ++i) {
          bool on;
          if (round % 3 == 0)
            on = i < steps ? i == static_cast<int>(rng() % steps) : rng() % 3 == 0;
          else
            on = rng() % ((round % 3 == 1 ? 3 : 6) * (n == 8 ? 1 : 3)) == 0;
          if (!on) continue;
          bool positive = round % 3 == 0 && i < steps ? true : rng() % 2 == 0;
          (positive ? pos : neg)[static_cast<size_t>(i / 64)] |= uint64_t{1} << (i % 64);
        }
        cubes.push_back(pos.data(), neg.data());
      }
      bdd expected = m.Bdd_zero();
      for (size_t k = 0; k < cubes.size(); ++k) expected = m.Bdd_or(expected, bdd_lean::cube_bdd(&m, cubes, k));
      bdd made = bdd_lean::cubes_or(&m, cubes);
      EXPECT_TRUE(made.node() == expected.node() && made.link_type() == expected.link_type())
          << "n " << n << ", round " << round;
    }
  }
}

// One manager's disjunctions one after the other, each taking the room of
// the last in proportion to its cubes: a large list, one of about as many
// (room ahead), a short one after it (none), a large one again; each is the
// or of its cubes. The next-state shape: a step's literal, a chain of inputs.
TEST(BddCover, LeanCubesOrAfterOthersOfAnotherSize) {
  std::mt19937 rng(5701);
  constexpr int n = 40, steps = 12;
  bddpp_manager m;
  m.Bdd_set_lean_covers(1);
  make_vars(m, n);
  for (size_t count : {80, 76, 6, 84}) {
    bdd_cubes cubes(n);
    std::vector<uint64_t> pos(cubes.words), neg(cubes.words);
    for (size_t k = 0; k < count; ++k) {
      std::fill(pos.begin(), pos.end(), 0);
      std::fill(neg.begin(), neg.end(), 0);
      int step = static_cast<int>(rng() % steps);
      pos[0] |= uint64_t{1} << step;
      int gap = steps + static_cast<int>(rng() % (n - steps));
      for (int i = steps + static_cast<int>(rng() % (n - steps)); i < n; ++i) {
        auto w = static_cast<size_t>(i / 64);
        (i == gap ? neg : pos)[w] |= uint64_t{1} << (i % 64);
      }
      cubes.push_back(pos.data(), neg.data());
    }
    bdd expected = m.Bdd_zero();
    for (size_t k = 0; k < cubes.size(); ++k) expected = m.Bdd_or(expected, bdd_lean::cube_bdd(&m, cubes, k));
    EXPECT_EQ(bdd_lean::cubes_or(&m, cubes), expected) << count << " cubes";
  }
}

// The room taken ahead: none without a last disjunction or for a list
// beyond half or twice its cubes, never more than the pairs it kept.
TEST(BddCover, LeanCubesOrRoomAhead) {
  struct room_case {
    size_t last_cubes, last_pairs, cubes, room;
  };
  for (room_case c : std::vector<room_case>{{0, 0, 10, 0},
                                            {100, 1000, 100, 1000},
                                            {100, 1000, 50, 500},
                                            {100, 1000, 49, 0},
                                            {100, 1000, 200, 1000},
                                            {100, 1000, 201, 0},
                                            {100, 1000, 75, 750},
                                            {520, 4700000, 1000, 4700000}})
    EXPECT_EQ(bdd_lean::cubes_or_room(c.last_cubes, c.last_pairs, c.cubes), c.room)
        << c.last_cubes << " " << c.last_pairs << " " << c.cubes;
}

// The cubes that the others cover, dropped in order, and those that all
// the others cover (the primes that are not essential), against truth
// tables: lists longer than a word of places, over one word of variables,
// over two and over three (six variables at each end of 72 and of 140: the
// counts of words that the pass is built for, and one beyond), of four
// shapes: one-hot situations (most pairs clash), sparse cubes (most pairs
// meet), cubes with copies widened inside the list (one cube within
// another), and cubes whose first variables are met one way only, positive
// (the products of an or of inputs, behind other literals).
TEST(BddCover, CubesThatTheOthersCoverAreDroppedInOrder) {
  using bdd_lean_parts::drop_covered;
  using bdd_lean_parts::set_bit;
  using bdd_lean_parts::split_covered;
  std::mt19937 rng(5757);
  for (int n : {12, 72, 140}) {
    auto index = [&](int v) { return n == 12 ? v : v < 6 ? v : n - 12 + v; };
    for (int round = 0; round < 40; ++round) {
      int shape = round % 4;
      bdd_cubes list(n);
      std::set<std::vector<uint64_t>> seen;
      std::vector<std::vector<uint64_t>> tables;  // 4096 minterms of the 12 variables each
      int wanted = 20 + static_cast<int>(rng() % 140);
      for (int tries = 0; static_cast<int>(list.size()) < wanted && tries < 4000; ++tries) {
        std::vector<uint64_t> row(2 * list.words, 0);
        std::vector<int> lit(12, 2);
        int hot = static_cast<int>(rng() % 6);
        for (int v = 0; v < 12; ++v) {
          if (shape == 0) {
            lit[v] = v < 6 ? (v == hot ? 1 : rng() % 4 == 0 ? 2 : 0) : rng() % 3 == 0 ? 2 : static_cast<int>(rng() % 2);
          } else if (shape == 3) {
            lit[v] = v < 6 + round % 5 ? (rng() % 3 == 0 ? 1 : 2) : rng() % 4 == 0 ? static_cast<int>(rng() % 2) : 2;
          } else {
            lit[v] = rng() % (shape == 1 ? 3 : 2) == 0 ? static_cast<int>(rng() % 2) : 2;
          }
          if (lit[v] != 2) set_bit(row.data() + (lit[v] == 1 ? 0 : list.words), index(v));
        }
        if (!seen.insert(row).second) continue;
        list.push_back(row.data(), row.data() + list.words);
        std::vector<uint64_t> table(64, 0);
        for (uint32_t a = 0; a < 4096; ++a) {
          bool in = true;
          for (int v = 0; v < 12 && in; ++v) in = lit[v] == 2 || lit[v] == static_cast<int>((a >> v) & 1u);
          if (in) table[a / 64] |= uint64_t{1} << (a % 64);
        }
        tables.push_back(table);
      }
      // By the others still alive (dropped in order), or by all of them.
      auto expected_of = [&](bool drop, bool want_covered) {
        std::vector<char> alive(list.size(), 1), covered(list.size(), 0);
        for (size_t k = 0; k < list.size(); ++k) {
          std::vector<uint64_t> others(64, 0);
          for (size_t j = 0; j < list.size(); ++j)
            if (j != k && alive[j])
              for (size_t w = 0; w < 64; ++w) others[w] |= tables[j][w];
          covered[k] = 1;
          for (size_t w = 0; w < 64; ++w) covered[k] = covered[k] && (tables[k][w] & ~others[w]) == 0;
          if (covered[k] && drop) alive[k] = 0;
        }
        bdd_cubes expected(n);
        for (size_t k = 0; k < list.size(); ++k)
          if (covered[k] == want_covered) expected.push_back(list, k);
        return expected;
      };
      auto expect_same = [&](bdd_cubes const& got, bdd_cubes const& expected, char const* what) {
        ASSERT_EQ(got.size(), expected.size()) << what << ", n " << n << ", round " << round;
        for (size_t k = 0; k < got.size(); ++k)
          EXPECT_TRUE(std::equal(got.pos(k), got.pos(k) + 2 * got.words, expected.pos(k)))
              << what << ", n " << n << ", round " << round << ", cube " << k;
      };
      bdd_cubes kept(n), uncovered(n), covered(n);
      drop_covered(list, kept);
      expect_same(kept, expected_of(true, false), "dropped in order");
      split_covered(list, uncovered, covered);
      expect_same(uncovered, expected_of(false, false), "left by all the others");
      expect_same(covered, expected_of(false, true), "covered by all the others");
    }
  }
}

// The primes that the walk tells from its other entries, and the prime
// cover that takes them with the reduced cover, come from the sets kept
// aside while a manager aside is kept: the same primes in the same order
// as a twin manager finds alone, walked or beyond the bound, for the
// function itself and for its cofactors, whose sets the kept ones already
// hold. The twin's prime cover opens a manager aside of its own too: the
// tree's covers, which open none, give the same products, in their own
// order.
TEST(BddCover, PrimesFromTheKeptSetsAreTheManagersOwn) {
  std::mt19937 rng(6101);
  for (int round = 0; round < 12; ++round) {
    std::string what = "round " + std::to_string(round);
    bddpp_manager usual, kept, tree;
    int n = 6 + round % 5;
    std::vector<bdd> u = make_vars(usual, n), k = make_vars(kept, n), t = make_vars(tree, n);
    std::mt19937 twin = rng, third = rng;
    auto build = [&](bddpp_manager& m, std::vector<bdd> const& v, std::mt19937& r) {
      m.Bdd_set_lean_covers(&m != &tree);
      if (round % 2) Bdd_set_prime_walk_bound(&m, 0);
      return random_sum_of_products(m, v, r, 4 + round, 40);
    };
    bdd f = build(usual, u, rng), g = build(kept, k, twin), h = build(tree, t, third);
    if (usual.Bdd_is_tautology(f)) continue;
    std::vector<bdd> on_usual{f, usual.Bdd_then(f), usual.Bdd_else(f)};
    std::vector<bdd> on_kept{g, kept.Bdd_then(g), kept.Bdd_else(g)};
    std::vector<bdd> on_tree{h, tree.Bdd_then(h), tree.Bdd_else(h)};
    auto texts = [](bddpp_manager& m, std::vector<bdd> const& functions) {
      std::vector<std::vector<std::string>> r;
      for (bdd const& h : functions) {
        std::list<bdd> primes, cover;
        m.Bdd_prime_implicants(h, primes);
        m.Bdd_sop_2(h, cover);
        r.push_back(products_of(m, primes));
        r.push_back(products_of(m, cover));
      }
      return r;
    };
    std::vector<std::vector<std::string>> want = texts(usual, on_usual), got;
    {
      bdd_work_kept_aside scope(&kept);
      got = texts(kept, on_kept);
    }
    EXPECT_EQ(got, want) << what;
    std::vector<std::vector<std::string>> theirs = texts(tree, on_tree);
    for (auto* r : {&got, &theirs})
      for (auto& products : *r) std::sort(products.begin(), products.end());
    EXPECT_EQ(got, theirs) << what;
  }
}
