// The count of the disjoint cover's products against the cover itself, on
// functions where the cover's merges make it differ from the number of
// paths, and beyond 64 bits.
#include <gtest/gtest.h>

#include "bdd_oracle.h"
#include "bddpp.h"

namespace {

// The number of paths to true, which the count must not be.
uint64_t paths(bdd_node* n, int link) {
  if (n->id == -1) return link == 1 ? 1 : 0;
  return paths(n->then_node(), link) + paths(n->else_node(), link * n->else_link);
}

}  // namespace

// Every function of a random table, its complement (the other link type of
// the same nodes) and each cofactor pair asked in one count, whose answers
// are shared: the count is the length of the disjoint cover, made without
// a node, with and without the lean covers.
TEST(BddCoverCount, EqualsTheDisjointCoverLength) {
  std::mt19937 rng(7);
  int merges = 0;
  for (int n = 1; n <= 9; ++n) {
    for (int round = 0; round < (n < 7 ? 16 : 6); ++round) {
      bddpp_manager m;
      std::vector<bdd> v = make_vars(m, n);
      std::vector<bdd> fs = {make_random_function(m, v, rng, 10 + 15 * (round % 6)).f,
                             random_sum_of_products(m, v, rng, 1 + round % 7, 45)};
      fs.push_back(m.Bdd_not(fs[0]));
      fs.push_back(m.Bdd_not(fs[1]));
      bdd_disjoint_count count;
      for (auto const& f : fs) {
        int32_t before = m.Bdd_total_size();
        uint64_t counted = count.products(f);
        EXPECT_EQ(m.Bdd_total_size(), before) << "the count made a node";
        std::list<bdd> cover;
        for (int lean : {0, 1}) {
          m.Bdd_set_lean_covers(lean);
          m.Bdd_sop(f, cover, 0);
          EXPECT_EQ(counted, cover.size()) << "n " << n << ", round " << round << ", lean " << lean;
        }
        if (f.node()->id != -1 && counted != paths(f.node(), f.link_type())) ++merges;
      }
    }
  }
  EXPECT_GT(merges, 20) << "the functions tried hardly exercise the merges";
}

// With the order x, y, z, x.(y or z) or (not x).(not y).z has three paths
// but two products: after x.y what is left of the then half is the else
// half, and the cover goes on without x.
TEST(BddCoverCount, AMergeSparesAProduct) {
  bddpp_manager m;
  std::vector<bdd> v = make_vars(m, 3);
  bdd f = m.Bdd_or(m.Bdd_and(v[0], m.Bdd_or(v[1], v[2])),
                   m.Bdd_and(m.Bdd_not(v[0]), m.Bdd_and(m.Bdd_not(v[1]), v[2])));
  EXPECT_EQ(paths(f.node(), f.link_type()), 3u);
  EXPECT_EQ(bdd_disjoint_count().products(f), 2u);
  EXPECT_EQ(m.Print_sop_to_String(" + ", ".", "!", "", f, 0), "v0.v1 + !v1.v2");
}

// The constants, and parities whose 2^(n-1) products pass 64 bits: the
// count stops at its ceiling instead of wrapping.
TEST(BddCoverCount, ConstantsAndSaturation) {
  bddpp_manager m;
  std::vector<bdd> v = make_vars(m, 70);
  bdd_disjoint_count count;
  EXPECT_EQ(count.products(m.Bdd_one()), 1u);
  EXPECT_EQ(count.products(m.Bdd_zero()), 0u);
  EXPECT_EQ(count.products(bdd()), 0u);
  bdd parity = v[0];
  for (int n = 2; n <= 70; ++n) {
    parity = m.Bdd_xor(parity, v[n - 1]);
    uint64_t expected = n - 1 < 64 ? uint64_t{1} << (n - 1) : bdd_disjoint_count::saturated;
    EXPECT_EQ(count.products(parity), expected) << n << " variables";
    EXPECT_EQ(count.products(m.Bdd_not(parity)), expected) << n << " variables, complemented";
  }
}

// Sums of x_i.y_i with every x before every y, of 2^k nodes for k terms:
// those of 12 to 15 terms and their complements asked in turn of one count,
// then the other way round, pass the answers that it keeps (a few hundred
// thousand), which it drops and makes again. Each answer is the one that a
// count of its own gives.
TEST(BddCoverCount, AnswersPastTheOnesKept) {
  bddpp_manager m;
  int n = 15;
  std::vector<bdd> v = make_vars(m, 2 * n);
  std::vector<bdd> fs;
  bdd sum = m.Bdd_zero();
  for (int k = 0; k < n; ++k) {
    sum = m.Bdd_or(sum, m.Bdd_and(v[k], v[n + k]));
    if (k >= 11) {
      fs.push_back(sum);
      fs.push_back(m.Bdd_not(sum));
    }
  }
  std::vector<uint64_t> alone;
  for (auto const& f : fs) alone.push_back(bdd_disjoint_count().products(f));
  bdd_disjoint_count shared;
  for (size_t k = 0; k < fs.size(); ++k) EXPECT_EQ(shared.products(fs[k]), alone[k]) << k;
  for (size_t k = fs.size(); k-- > 0;) EXPECT_EQ(shared.products(fs[k]), alone[k]) << k << ", asked again";
}

