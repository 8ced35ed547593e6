// The open-addressing table that every table of the engine is made of:
// the cases where a hand-written table goes wrong are removal under
// collisions that wrap past the last slot, a clear by stamp that must hide
// every older fill (the stamp wrapping included), the lossy direct-mapped
// form and the index of rows read through the caller's storage.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "bdd_open_table.h"

namespace {

using bdd_open::open_table;

struct pair_slot {
  uint32_t key = 0, value = 0;
  bool vacant() const { return key == 0; }
};

// A few homes for many keys, near the end of the table: runs wrap past the
// last slot, and every removal has entries behind it to move back.
uint64_t crowded(uint32_t key) { return 60 + key % 5; }

// The slots that the unique table marks busy beside the table follow the
// slot each put names and the one each removal says it left empty: they
// must stay the table's own vacancy, or a look-up skips a key it holds.
TEST(OpenTable, RemovalUnderCollisionsKeepsEveryOtherKey) {
  open_table<pair_slot, bdd_open::keyed_vacancy<pair_slot>> t(64);
  std::map<uint32_t, uint32_t> model;
  std::vector<bool> busy(64);
  std::mt19937 random(7);
  auto same = [](uint32_t key) { return [key](pair_slot const& s) { return s.key == key; }; };
  for (int step = 0; step < 20000; ++step) {
    uint32_t key = 1 + random() % 40;
    if (random() % 3 == 0) {
      size_t i = t.place(crowded(key), same(key));
      if (!t.vacant(i)) busy[t.erase_at(i, [](pair_slot const& s) { return crowded(s.key); })] = false;
      model.erase(key);
    } else if (!t.full(3, 4)) {
      size_t i = t.place(crowded(key), same(key));
      if (t.vacant(i) && random() % 2 == 0) {
        i = t.put_new(crowded(key), {key, static_cast<uint32_t>(step)});
      } else {
        t.put_at(i, {key, static_cast<uint32_t>(step)});
      }
      busy[i] = true;
      model[key] = static_cast<uint32_t>(step);
    }
    ASSERT_EQ(t.size(), model.size());
    for (size_t i = 0; i < busy.size(); ++i) ASSERT_EQ(busy[i], !t.vacant(i)) << "slot " << i << " at step " << step;
    for (uint32_t k = 1; k <= 40; ++k) {
      pair_slot const* s = t.find(crowded(k), same(k));
      auto m = model.find(k);
      ASSERT_EQ(s != nullptr, m != model.end()) << "key " << k << " at step " << step;
      if (s) {
        ASSERT_EQ(s->value, m->second);
      }
    }
  }
  // Growing keeps every entry.
  t.resize(256, [](pair_slot const& s) { return crowded(s.key); });
  for (auto const& [k, v] : model) EXPECT_EQ(t.find(crowded(k), same(k))->value, v);
}

struct stamped_slot {
  uint32_t key = 0;
  uint8_t stamp = 0;
};

TEST(OpenTable, ClearByStampHidesEveryOlderFill) {
  open_table<stamped_slot, bdd_open::stamp_vacancy<stamped_slot>> t(16);
  auto same = [](uint32_t key) { return [key](stamped_slot const& s) { return s.key == key; }; };
  // More fills than an 8-bit stamp counts: the wrap must empty the table.
  for (uint32_t fill = 0; fill < 600; ++fill) {
    t.clear();
    EXPECT_EQ(t.find(fill % 16, same(fill)), nullptr);
    EXPECT_EQ(t.find((fill + 15) % 16, same(fill - 1)), nullptr) << "fill " << fill;
    stamped_slot s;
    s.key = fill;
    t.put_at(t.place(fill % 16, same(fill)), s);
    ASSERT_NE(t.find(fill % 16, same(fill)), nullptr);
    EXPECT_EQ(t.size(), 1u);
  }
}

struct cache_slot {
  uint64_t key = 0, value = 0;
  bool vacant() const { return key == 0; }
};

TEST(OpenTable, DirectMappedKeepsTheLastOfAHome) {
  open_table<cache_slot, bdd_open::keyed_vacancy<cache_slot>, bdd_open::low_bits, bdd_open::direct_mapped> t(8);
  auto same = [](uint64_t key) { return [key](cache_slot const& s) { return s.key == key; }; };
  t.put_at(t.home(3), {3, 30});
  t.put_at(t.home(11), {11, 110});  // same home in 8 slots
  EXPECT_EQ(t.find(3, same(3)), nullptr);
  EXPECT_EQ(t.find(11, same(11))->value, 110u);
  t.put_at(t.home(4), {4, 40});
  // In 16 slots 3 and 11 would part, but 3 is gone; 4 stays.
  t.resize(16, [](cache_slot const& s) { return s.key; });
  EXPECT_EQ(t.find(11, same(11))->value, 110u);
  EXPECT_EQ(t.find(4, same(4))->value, 40u);
  t.clear();
  EXPECT_EQ(t.find(11, same(11)), nullptr);
}

TEST(RowIndex, RowsOfEveryLengthFoundByContentAfterGrowth) {
  std::vector<std::vector<uint64_t>> rows;  // the caller's storage
  bdd_open::row_index index;
  auto hash = [&](std::vector<uint64_t> const& r) {
    uint64_t h = r.size();
    for (uint64_t w : r) h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    return h >> 7;
  };
  auto number = [&](std::vector<uint64_t> const& r) {
    index.make_room(8);
    size_t at;
    uint32_t k = index.find(hash(r), [&](uint32_t j) { return rows[j] == r; }, at);
    if (k != bdd_open::row_index::none) return k;
    rows.push_back(r);
    index.put_at(at, hash(r), static_cast<uint32_t>(rows.size() - 1));
    return static_cast<uint32_t>(rows.size() - 1);
  };
  // A row and its prefixes differ by length alone; zero words are content.
  for (uint32_t i = 0; i < 500; ++i) EXPECT_EQ(number(std::vector<uint64_t>(1 + i % 50, i / 50)), i);
  for (uint32_t i = 0; i < 500; ++i) EXPECT_EQ(number(std::vector<uint64_t>(1 + i % 50, i / 50)), i);
  EXPECT_EQ(rows.size(), 500u);
}

}  // namespace
