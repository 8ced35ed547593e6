// What a manager remembers between operations: the cache of the pure
// recursions, the covers and simplifications that the covers library
// found, and the memo of one call.
#ifndef TARVEK_BDD_CACHE_H
#define TARVEK_BDD_CACHE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bdd_cubes.h"
#include "bdd_handle.h"
#include "bdd_keys.h"
#include "bdd_open_table.h"

// Direct-mapped table of (key word, key word) -> result word. Beside the
// entries, one byte per slot holds a few bits of the hash of the key
// there (0: empty): most look-ups miss, and the bytes, a 24th of the
// entries' room, answer those from the processor's caches where the entry
// itself would be a load from memory. Emptying clears the bytes alone.
class bdd_result_table {
 public:
  explicit bdd_result_table(size_t slots) : entries(slots), tags(slots, 0), mask(slots - 1) {}
  // The entry is asked from memory with its byte: a hit reads it next,
  // and a miss ends in a put there (every walk puts what it missed).
  bool find(uintptr_t f, uintptr_t g, uintptr_t& r) const {
    uint64_t h = hash(f, g);
    size_t i = h & mask;
    __builtin_prefetch(&entries[i], 1);
    if (tags[i] != tag_of(h)) return false;
    entry const& e = entries[i];
    if (e.f != f || e.g != g) return false;
    r = e.r;
    return true;
  }
  // Asks memory for the slot of (f, g), which a look-up reads later.
  void prefetch(uintptr_t f, uintptr_t g) const {
    size_t i = hash(f, g) & mask;
    __builtin_prefetch(&tags[i]);
    __builtin_prefetch(&entries[i]);
  }
  void put(uintptr_t f, uintptr_t g, uintptr_t r) {
    uint64_t h = hash(f, g);
    size_t i = h & mask;
    tags[i] = tag_of(h);
    entries[i] = entry{f, g, r};
  }
  void clear() { std::fill(tags.begin(), tags.end(), uint8_t{0}); }
  size_t size() const { return entries.size(); }
  // A new size (a power of two), keeping the entries that still fit, the
  // later slots' where two meet. Out of line: the node's creation, which
  // calls it, stays small.
  void resize(size_t slots);

 private:
  struct entry {
    uintptr_t f, g, r;
  };
  static uint64_t hash(uintptr_t f, uintptr_t g) {
    uint64_t h = (static_cast<uint64_t>(f) * 0x9E3779B97F4A7C15ULL) ^ (static_cast<uint64_t>(g) * 0xC2B2AE3D27D4EB4FULL);
    return h ^ (h >> 32);
  }
  // The hash's top byte, which the slot's place (its low bits) leaves
  // free; never 0.
  static uint8_t tag_of(uint64_t h) {
    uint8_t t = static_cast<uint8_t>(h >> 56);
    return t ? t : 1;
  }
  std::vector<entry> entries;
  std::vector<uint8_t> tags;
  size_t mask = 0;
};

// The products that the lean covers found, by function and method (-1 for
// the prime implicants), and the results of Bdd_simplify3 by operands: the
// writers ask for the same ones once per target. Keys are tagged node
// words, valid while no node leaves the table, as those of the cache it
// belongs to; the cubes, while the variables stay as they were.
//
// Each method keeps its own covers: the disjoint covers that the reduced
// one widens are eight times as long as the reduced covers of the sc
// netlist's nodes, and in a shared store they pushed out the covers that
// the netlist's gates ask again (7 % of the reduced covers of the branches
// of 4 x 6 made twice). A method's store is two generations of cubes in
// one array each: when the newer is full, the older is emptied and takes
// its place, so that the covers asked last stay. Cubes copied one cover at
// a time into blocks of their own left the allocator's lists long enough
// to cost more than the covers found again.
struct bdd_lean_memo {
  // The words of cubes that a method keeps at most, over both
  // generations (8 MB; 48 for the six kinds, which the arrays keep until
  // the manager goes): a cover beyond a quarter of them is not kept.
  static constexpr size_t most_words = size_t{1} << 20;
  // The kinds of covers kept: the methods of remembered, plus one; then
  // the cubes that simplify3 or-ed into a function, and the primes found
  // by consensus on them.
  static constexpr uintptr_t kinds = 6;
  static constexpr uintptr_t made_of = 4, primes_made_of = 5;

  struct place {
    size_t begin, words;
  };
  struct generation {
    std::vector<uint64_t> bits;
    word_table<place> at;
  };
  struct store {
    generation half[2];
    int newer = 0;
  };

  // A flush comes with every node entered from outside: an empty memo is
  // left as it is. The arrays keep their room for the next fill.
  void clear() {
    if (!holding && simplified.size() == 0) return;
    for (store& s : by_kind)
      for (generation& g : s.half) {
        g.bits.clear();
        g.at.clear();
      }
    simplified.clear();
    holding = false;
  }
  // Appends to `out` the cubes kept under the key and says whether there
  // were any; the variables are counted so that cubes of another width are
  // never given.
  bool find(uintptr_t f, uintptr_t kind, bdd_cubes& out) {
    if (out.nbr_var != width || kind >= kinds) return false;
    store& s = by_kind[kind];
    for (int h : {s.newer, 1 - s.newer}) {
      generation& g = s.half[h];
      if (place const* p = g.at.find(f)) {
        out.append_rows(g.bits.data() + p->begin, g.bits.data() + p->begin + p->words);
        return true;
      }
    }
    return false;
  }
  void put(uintptr_t f, uintptr_t kind, bdd_cubes const& c) {
    size_t n = c.size() * 2 * c.words;
    if (c.nbr_var != width) {
      clear();
      width = c.nbr_var;
    }
    if (kind >= kinds || 4 * n > most_words) return;
    store& s = by_kind[kind];
    if (s.half[s.newer].bits.size() + n > most_words / 2) {
      s.newer = 1 - s.newer;
      s.half[s.newer].bits.clear();
      s.half[s.newer].at.clear();
    }
    generation& g = s.half[s.newer];
    // Its whole room at once, so that the array never grows past it: the
    // pages are taken as the cubes fill them. The cubes that simplify3
    // or-ed and their primes, a few per next state, grow as they come: the
    // room of each took 2 MB more at the peak of the smallest charts.
    if (kind < made_of && g.bits.capacity() < most_words / 2) g.bits.reserve(most_words / 2);
    g.at.put(f, place{g.bits.size(), n});
    c.append_rows_to(g.bits);
    holding = true;
  }

  int32_t width = -1;
  bool holding = false;  // some cover kept since the last clearing
  store by_kind[kinds];
  word_table<uintptr_t> simplified;  // by the operands f and c
};

// The manager's cache of the pure recursions (conjunction, disjunction,
// cofactor by one literal). A sub-problem met again since the last flush
// was walked in full then: every node of that walk is still in the unique
// table, so walking it again would find them all, create nothing and end
// on the node and link type stored here. The cache therefore changes no
// global id, counter or reference count, and holds no reference itself;
// it is flushed whenever a node may leave the table or an index change.
struct bdd_cache {
  static constexpr size_t first_slots = size_t{1} << 12;
  static constexpr size_t most_slots = size_t{1} << 18;

  bdd_cache() : table(first_slots) {}
  bool find(uintptr_t f, uintptr_t g, bdd_node*& r, int& link) const {
    uintptr_t w;
    if (!on || !table.find(f, g, w)) return false;
    r = bdd_untagged(w, link);
    return true;
  }
  void prefetch(uintptr_t f, uintptr_t g) const {
    if (on) table.prefetch(f, g);
  }
  void put(uintptr_t f, uintptr_t g, bdd_node* r, int link) {
    if (!on) return;
    table.put(f, g, bdd_tagged(link, r));
    filled = true;
  }
  void flush() {
    if (filled) table.clear();
    filled = false;
    lean.clear();
  }
  // One slot per node of the unique table, within bounds; the table never
  // shrinks, so that fresh memory is taken once.
  void fit(size_t nbr_nodes) {
    if (nbr_nodes > table.size() && table.size() < most_slots) table.resize(table.size() * 2);
  }
  // The key of a cofactor by one literal: index and value, never a node.
  static uintptr_t literal_key(int32_t index, int value) {
    return (static_cast<uintptr_t>(index) << 3) | (value == 1 ? 4u : 0u) | 2u;
  }

  bool on = true;
  bool filled = false;  // something put since the last flush
  bdd_result_table table;
  bdd_lean_memo lean;
  // The cubes and the pairs of nodes of the last disjunction of cubes, which
  // size the pairs' table of the next one (see bdd_lean::cubes_or).
  size_t cubes_or_cubes = 0, cubes_or_pairs = 0;
};

// Results within one call of a recursion that starts again at every call
// (its other arguments are not worth a place in the manager's cache): one
// result per (link type, node) of the function walked, none lost. Inactive
// when the manager's cache is off.
class bdd_memo {
 public:
  explicit bdd_memo(bddpp_manager* m);
  bool find(int link, bdd_node const* n, bdd_node*& r, int& r_link) const {
    if (!on) return false;
    uintptr_t key = bdd_tagged(link, n);
    entry const* e = entries.find(hash(key), same{key});
    if (!e) return false;
    r = bdd_untagged(e->result, r_link);
    return true;
  }
  bool find(bdd const& f, bdd& r) const;
  void put(int link, bdd_node const* n, bdd_node* r, int r_link);
  void put(bdd const& f, bdd const& r) { put(f.link_type(), f.node(), r.node(), r.link_type()); }

 private:
  struct entry {
    uintptr_t key, result;
    bool vacant() const { return !key; }
  };
  static uint64_t hash(uintptr_t key) { return (static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> 20; }
  struct same {
    uintptr_t key;
    bool operator()(entry const& e) const { return e.key == key; }
  };
  bddpp_manager* manager;  // of the results
  bool on;
  bdd_open::open_table<entry, bdd_open::keyed_vacancy<entry>> entries;
};

#endif
