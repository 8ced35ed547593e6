// Covers worked out in a manager aside: each call's texts and counters
// as without it, the kept prime sets, trees too wide to walk, the notes
// kept per function, and the texts that make no node.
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
