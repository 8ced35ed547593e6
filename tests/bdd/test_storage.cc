// The node storage behind a run: a workload of mixed operations with
// collections must give the counters and nodes that the engine gave when
// its nodes were 48 bytes and built a chunk at a time (the figures below
// are that engine's), since target texts show the global ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bddpp.h"
#include "bddpp_int.h"

namespace {

// A workload of mixed operations with collections of both kinds (few nodes
// freed, then most), over more nodes than a block and a first table hold:
// the counters and a digest of every node reached from what it keeps.
struct storage_trace {
  std::vector<long> totals;  // Bdd_total_size after each collection
  std::vector<long> slots;   // Bdd_store_slots after each collection
  std::vector<long> live;    // nodes left in the table
  uint64_t digest = 1469598103934665603ULL;
};

void digest_of(storage_trace& t, bdd_node* n, std::map<bdd_node*, bool>& seen) {
  if (!n || seen[n]) return;
  seen[n] = true;
  for (long x : {long{n->global_id}, long{n->id}, long{n->else_link}, long{n->refs}}) {
    t.digest ^= static_cast<uint64_t>(x);
    t.digest *= 1099511628211ULL;
  }
  if (n->id == -1) return;
  digest_of(t, n->then_node(), seen);
  digest_of(t, n->else_node(), seen);
}

storage_trace storage_workload() {
  bddpp_manager m;
  std::vector<bdd> v;
  for (int i = 0; i < 20; ++i) v.push_back(m.New_var_last("s" + std::to_string(i)));
  std::mt19937 rng(61);
  auto literal = [&]() { bdd x = v[rng() % v.size()]; return rng() & 1u ? x : m.Bdd_not(x); };
  storage_trace t;
  std::vector<bdd> kept;
  for (int round = 0; round < 60; ++round) {
    bdd f = m.Bdd_one(), g = m.Bdd_zero();
    for (int c = 0; c < 8; ++c) {
      f = m.Bdd_and(f, m.Bdd_or(literal(), m.Bdd_or(literal(), literal())));
      g = m.Bdd_or(g, m.Bdd_and(literal(), m.Bdd_and(literal(), literal())));
    }
    bdd h = m.Bdd_xor(f, g);
    h = m.Bdd_exist(h, v[rng() % v.size()]);
    if (rng() % 3 == 0) kept.push_back(h);
    if (rng() % 4 == 0) kept.push_back(m.Bdd_ite(literal(), f, g));
    if (kept.size() > 12) kept.erase(kept.begin() + static_cast<long>(rng() % kept.size()));
    if (round % 7 == 6 || round % 11 == 10) {
      if (round % 22 == 21) kept.clear();
      m.Bdd_gc();
      t.totals.push_back(m.Bdd_total_size());
      t.slots.push_back(static_cast<long>(m.Bdd_store_slots()));
      t.live.push_back(static_cast<long>(bdd_engine::store(&m).map.size()));
    }
  }
  std::map<bdd_node*, bool> seen;
  for (bdd const& k : kept) {
    t.digest ^= static_cast<uint64_t>(k.link_type() + 2);
    digest_of(t, k.node(), seen);
  }
  t.totals.push_back(m.Bdd_total_size());
  return t;
}

}  // namespace

TEST(BddStorage, AWorkloadKeepsItsIdsAndCounters) {
  storage_trace t = storage_workload();
  EXPECT_EQ(t.totals, (std::vector<long>{22436, 30235, 35633, 50142, 52224, 69824, 83757, 88380, 111515, 118116,
                                         133718, 153304, 155199, 163827}));
  // The search decides its collections on this count.
  EXPECT_EQ(t.slots, (std::vector<long>{22528, 22528, 22528, 22528, 22528, 22528, 22528, 22528, 26624, 26624, 26624,
                                        26624, 26624}));
  EXPECT_EQ(t.live, (std::vector<long>{3178, 3556, 4663, 5397, 706, 2169, 3645, 3169, 7195, 890, 2404, 4214, 4797}));
  EXPECT_EQ(t.digest, 13564601664240022053ULL);
}

// A node made outside a manager has none, reads print id 0 until numbered,
// and keeps the number it is given; a node of a manager knows it.
TEST(BddStorage, NodesKnowTheirManager) {
  bddpp_manager m;
  bdd a = m.New_var_last("a"), b = m.New_var_last("b");
  bdd f = m.Bdd_and(a, b);
  EXPECT_EQ(f.node()->manager(), &m);
  EXPECT_EQ(m.Bdd_node_one()->manager(), &m);
  EXPECT_EQ(f.node()->print_id(), 0);
  bdd_node loose;
  EXPECT_EQ(loose.manager(), nullptr);
  EXPECT_EQ(loose.print_id(), 0);
  loose.set_print_id(7);
  EXPECT_EQ(loose.print_id(), 7);
  // A slot freed and taken again starts its node at print id 0.
  m.Bdd_clear_marks(f);
  m.Bdd_incremental_id(f.node(), 5);
  EXPECT_EQ(f.node()->print_id(), 5);
  f = bdd();
  m.Bdd_gc();
  bdd g = m.Bdd_or(a, b);
  EXPECT_EQ(g.node()->print_id(), 0);
}
