// The lean covers' sets of cubes: their or, made in one pass, and the
// cubes that the others cover, dropped in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "bdd_lean_int.h"
#include "bdd_oracle.h"
#include "bddpp.h"
#include "bddpp_int.h"
#include "cover_test.h"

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
