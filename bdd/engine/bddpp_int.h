// Internal header of the BDD engine, included only by its own files: the
// node storage, the unique table, the shared support sets and the helpers
// that the families of operations share.
#ifndef TARVEK_BDDPP_INT_H
#define TARVEK_BDDPP_INT_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bdd_open_table.h"
#include "bddpp.h"

// The sorted ids of the variables below a node. Equal sets are shared
// between nodes and counted, so a node carries one pointer.
struct bdd_support {
  size_t hash;
  uint32_t refs;
  std::vector<int32_t> ids;
};

struct bdd_support_hash {
  size_t operator()(bdd_support const* s) const { return s->hash; }
};
struct bdd_support_equal {
  bool operator()(bdd_support const* a, bdd_support const* b) const { return a->ids == b->ids; }
};

// Open-addressed table keyed on the exact tuple (variable id, then node,
// else node, else sign), the children by their slot numbers: no two
// distinct nodes can ever share a key. A slot is 32 bits: the node's
// number in the low `width` bits, which the numbers of the storage need,
// and as many low bits of the key's hash above, so that a probe passes
// over the slots of other keys without reading their node but once in a
// while. The hash's top bits place the slot. A quarter of the table stays
// empty.
class bdd_unique_table {
 public:
  // Where a key is, or would go.
  struct place {
    size_t slot;
    uint32_t hash;
  };
  explicit bdd_unique_table(bdd_storage const& store);
  // The node of that key, or null; `at` is then where it would go, until
  // the table next changes.
  // Grows first when the table is full (see `full`), so that the place
  // found stays good for the insertion that may follow. The children are
  // nodes of the table's manager.
  inline bdd_node* find(int32_t id, int else_link, bdd_node const* t, bdd_node const* e, place& at);
  inline void insert_at(place const& at, bdd_node* n);
  // Stores n, replacing a node of the same key if there is one.
  void insert(bdd_node* n);
  // Removes the node stored under n's key, if any.
  void erase(bdd_node* n);
  // Empties the table without touching the nodes, which the caller then
  // enters again, each key once, by a refiller: no more than it held.
  void clear();
  // Enters nodes the table does not hold, in the order given, each at the
  // first empty slot from its home, never growing the table. Each home is
  // loaded a few nodes before it is written, so that a pass over the
  // storage does not wait on the table at each node; the slots are those
  // that entering them one by one would give.
  class refiller {
   public:
    explicit refiller(bdd_unique_table& table) : table(table) {}
    ~refiller() { flush(); }
    refiller(refiller const&) = delete;
    refiller& operator=(refiller const&) = delete;
    void add(bdd_node* n) {
      uint32_t h = hash_of(n);
      __builtin_prefetch(&table.slots.at(table.slots.home(h)), 1);
      if (pending == ahead) put(taken++ % ahead);
      else ++pending;
      waiting[(taken + pending - 1) % ahead] = {n, h};
    }
    void flush() {
      for (; pending; --pending) put(taken++ % ahead);
    }

   private:
    static constexpr unsigned ahead = 16;
    void put(unsigned k) { table.enter(waiting[k].n, waiting[k].hash); }
    struct entry {
      bdd_node* n;
      uint32_t hash;
    };
    bdd_unique_table& table;
    entry waiting[ahead];
    unsigned taken = 0, pending = 0;
  };
  size_t size() const { return slots.size(); }
  template <typename F>
  void for_each(F f) const {
    slots.for_each([&](uint32_t w) { f(node_in(w)); });
  }

 private:
  static uint32_t key_hash(int32_t id, int else_link, uint32_t t, uint32_t e) {
    uint64_t h = static_cast<uint64_t>(t) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<uint64_t>(e) * 0xC2B2AE3D27D4EB4FULL;
    h ^= (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 1 | (else_link > 0)) * 0x165667B19E3779F9ULL;
    return static_cast<uint32_t>((h ^ (h >> 29)) >> 32);
  }
  static uint32_t hash_of(bdd_node const* n) { return key_hash(n->id, n->else_link, n->then_number, n->else_number); }
  uint32_t number_mask() const { return width >= 32 ? ~0u : (1u << width) - 1; }
  // The hash bits that a slot keeps, in their place.
  uint32_t check_of(uint32_t hash) const { return width >= 32 ? 0 : hash << width; }
  inline bdd_node* node_in(uint32_t w) const;
  inline uint32_t word(bdd_node const* n, uint32_t hash);
  // n at the first empty slot from the home of its hash.
  void enter(bdd_node* n, uint32_t hash) {
    occupy(slots.put_new(hash, word(n, hash)));
    n->in_table = 1;
  }
  // Whether slot i holds a node, read from `busy`.
  bool occupied(size_t i) const { return (busy[i >> 6] >> (i & 63)) & 1u; }
  void occupy(size_t i) { busy[i >> 6] |= uint64_t{1} << (i & 63); }
  void vacate(size_t i) { busy[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  // The bits of slots that are all empty.
  void vacate_all() { busy.assign((slots.capacity() + 63) / 64, 0); }
  // One more bit for the numbers, one less for the hashes: the slots stay
  // where they are.
  void widen();
  // The slot holding the key, or the empty slot where it would go.
  size_t position(uint32_t hash, int32_t id, int else_link, uint32_t t, uint32_t e) const {
    uint32_t check = check_of(hash), numbers = number_mask();
    return slots.place(hash, [&](uint32_t w) {
      if ((w & ~numbers) != check) return false;
      bdd_node const* n = node_in(w);
      return n->id == id && n->then_number == t && n->else_number == e && n->else_link == else_link;
    });
  }
  // One more entry would pass three quarters: probes stay short since
  // they read hashes, not nodes.
  bool full() const { return slots.full(3, 4); }
  // Twice the slots, the nodes of the table entered again in storage order.
  void grow();
  bdd_storage const& store;
  // A slot's home is the hash's top bits.
  bdd_open::open_table<uint32_t, bdd_open::zero_vacancy<uint32_t>, bdd_open::top_bits32> slots;
  // A bit per slot, set while it holds a node: 256 KB for the 2^21 slots
  // (8 MB) of random 40, which stay in the processor's caches where a slot
  // is a load from memory. Two look-ups in three of that run find no node;
  // those whose home is empty end on the bit, and the insertion after them
  // writes the slot, a store that the walk does not wait on.
  std::vector<uint64_t> busy;
  unsigned width;  // bits of the numbers
};

// Cubes over the variable indexes of one manager, each as two rows of bits
// (its positive and its negative literals), one after the other in one
// block: containment between cubes is a test of their literals.
class bdd_cubes {
 public:
  explicit bdd_cubes(int32_t nbr_var) : nbr_var(nbr_var), words(nbr_var > 64 ? (nbr_var + 63) / 64 : 1) {}
  size_t size() const { return bits.size() / (2 * words); }
  bool empty() const { return bits.empty(); }
  uint64_t const* pos(size_t k) const { return &bits[k * 2 * words]; }
  uint64_t const* neg(size_t k) const { return pos(k) + words; }
  uint64_t* pos(size_t k) { return &bits[k * 2 * words]; }
  uint64_t* neg(size_t k) { return pos(k) + words; }
  // Word by word: a cube is one or a few words, which a range insert
  // would move by a call to the library each.
  void push_back(uint64_t const* p, uint64_t const* n) {
    for (size_t w = 0; w < words; ++w) bits.push_back(p[w]);
    for (size_t w = 0; w < words; ++w) bits.push_back(n[w]);
  }
  void push_back(bdd_cubes const& other, size_t k) { push_back(other.pos(k), other.neg(k)); }
  void append(bdd_cubes const& other) { bits.insert(bits.end(), other.bits.begin(), other.bits.end()); }
  // Whole cubes' rows, as append_rows_to leaves them.
  void append_rows(uint64_t const* first, uint64_t const* last) { bits.insert(bits.end(), first, last); }
  void append_rows_to(std::vector<uint64_t>& out) const { out.insert(out.end(), bits.begin(), bits.end()); }
  void clear() { bits.clear(); }
  void reserve(size_t cubes) { bits.reserve(cubes * 2 * words); }
  // 1, 0 or 2 (absent) for the literal of cube k at index i.
  int literal(size_t k, int32_t i) const {
    uint64_t bit = uint64_t{1} << (i % 64);
    return (pos(k)[i / 64] & bit) ? 1 : (neg(k)[i / 64] & bit) ? 0 : 2;
  }
  // Calls put(index, positive) for each literal of cube k, top of the order
  // first.
  template <typename Put>
  void for_each_literal(size_t k, Put put) const {
    for (size_t w = 0; w < words; ++w) {
      uint64_t p = pos(k)[w], n = neg(k)[w];
      for (uint64_t all = p | n; all; all &= all - 1) {
        int b = __builtin_ctzll(all);
        put(static_cast<int32_t>(w * 64 + b), ((p >> b) & 1) != 0);
      }
    }
  }

  // The literal of cube k at the top of the order, as 2 index, + 1 when
  // negative; -1 for a cube without literals.
  int32_t first_literal(size_t k) const { return first_literal_of(pos(k), neg(k), words); }
  // The same of the cube of rows pos and neg, held anywhere.
  static int32_t first_literal_of(uint64_t const* pos, uint64_t const* neg, size_t words) {
    for (size_t w = 0; w < words; ++w) {
      uint64_t p = pos[w], all = p | neg[w];
      if (!all) continue;
      int b = __builtin_ctzll(all);
      return 2 * static_cast<int32_t>(w * 64 + b) + (((p >> b) & 1) ? 0 : 1);
    }
    return -1;
  }

  int32_t nbr_var;
  size_t words;

 private:
  std::vector<uint64_t> bits;
};

// An operand or a result as one word: the node, with a complemented link
// type in the low bit (nodes are aligned).
inline uintptr_t bdd_tagged(int link, bdd_node const* n) {
  return reinterpret_cast<uintptr_t>(n) | (link < 0 ? 1u : 0u);
}
inline bdd_node* bdd_untagged(uintptr_t w, int& link) {
  link = (w & 1u) ? -1 : 1;
  return reinterpret_cast<bdd_node*>(w & ~uintptr_t{1});
}

// A function by its node's global id and its link's sign, below 2^32:
// no other node takes the id, where a collection may hand a node's
// address to another function between two uses of a key.
inline uint64_t bdd_id_key(int link, bdd_node const* n) {
  return uint64_t{static_cast<uint32_t>(n->global_id)} << 1 | (link < 0 ? 1u : 0u);
}

// A function as its node and link type, read without a handle: every node
// met below is held by a handle of the caller or of the walk.
struct bdd_edge {
  bdd_node* n;
  int link;
  bool is_constant() const { return n->id == -1; }
  bool is_one() const { return is_constant() && link == 1; }
  bool is_zero() const { return is_constant() && link == -1; }
  bdd_edge high() const { return {n->then_node(), link}; }
  bdd_edge low() const { return {n->else_node(), link * n->else_link}; }
  uintptr_t key() const { return bdd_tagged(link, n); }
  uint64_t id_key() const { return bdd_id_key(link, n); }
  bool operator==(bdd_edge const& o) const { return n == o.n && link == o.link; }
  bool operator!=(bdd_edge const& o) const { return !(*this == o); }
};

inline uint64_t key_hash(uint64_t k) {
  uint64_t h = k * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 29);
}

struct word_pair {
  uintptr_t a, b;
  bool operator==(word_pair const& o) const { return a == o.a && b == o.b; }
};

inline uint64_t key_hash(word_pair const& k) {
  uint64_t h = static_cast<uint64_t>(k.a) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(k.b) * 0xC2B2AE3D27D4EB4FULL;
  return h ^ (h >> 29);
}

// Values by a key that is never all 0 bits (a tagged node word, a pair of
// them, global ids), open-addressed and kept at most half full: the covers'
// searches and the copies ask one once per step. `key_hash` of the key
// places it.
template <typename Key, typename Value>
class keyed_table {
 public:
  // The value of the key, or null.
  Value* find(Key const& k) {
    entry* e = slots.find(key_hash(k), same{k});
    return e ? &e->value : nullptr;
  }
  void put(Key const& k, Value v) {
    if (slots.full(1, 2)) slots.resize(2 * slots.capacity(), [](entry const& e) { return key_hash(e.k); });
    slots.put_at(slots.place(key_hash(k), same{k}), {k, v});
  }
  size_t size() const { return slots.size(); }
  // Empty, its room kept for the next fill.
  void clear() { slots.clear(); }
  // The least it holds, in slots half full (they are a quarter to half
  // full): a bound counted this way keeps at most about twice as many.
  size_t bytes() const { return 2 * size() * sizeof(entry); }
  // Room for n entries at once, in slots at most half full as `put` keeps
  // them; only while it is empty.
  void reserve(size_t n) {
    size_t room = 64;
    while (room < 2 * (n + 1)) room *= 2;
    if (room > slots.capacity()) slots.resize_empty(room);
  }

 private:
  struct entry {
    Key k;
    Value value;
    bool vacant() const { return k == Key{}; }
  };
  struct same {
    Key k;
    bool operator()(entry const& e) const { return e.k == k; }
  };
  bdd_open::open_table<entry, bdd_open::keyed_vacancy<entry>> slots{64};
};

// By a pair of tagged node words, or one with the second left 0.
template <typename Value>
class word_table : public keyed_table<word_pair, Value> {
  using table = keyed_table<word_pair, Value>;

 public:
  Value* find(uintptr_t a, uintptr_t b = 0) { return table::find({a, b}); }
  void put(uintptr_t a, uintptr_t b, Value v) { table::put({a, b}, v); }
  void put(uintptr_t a, Value v) { table::put({a, 0}, v); }
};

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
  // generations (8 MB; 32 for the four kinds, which the arrays keep until
  // the manager goes): a cover beyond a quarter of them is not kept.
  static constexpr size_t most_words = size_t{1} << 20;
  // The kinds of covers kept: the methods of remembered, plus one.
  static constexpr uintptr_t kinds = 4;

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
    // pages are taken as the cubes fill them.
    if (g.bits.capacity() < most_words / 2) g.bits.reserve(most_words / 2);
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

// Everything a manager owns besides its per-variable tables.
//
// Nodes live in blocks (see bdd_block_head) that never move, cut from slabs
// that double up to a bound. A block is left raw: a slot is written when
// it is first handed out, so that a new block costs the pages it fills and
// no pass over them. A slot handed out is in use while `stored`; a free one
// goes to the free list (through its then child), which serves first.
struct bdd_storage {
  bdd_storage();
  ~bdd_storage();
  bdd_storage(bdd_storage const&) = delete;
  bdd_storage& operator=(bdd_storage const&) = delete;
  // A free slot: its fields are left over from its last node or raw, so
  // the caller sets every one (see take).
  bdd_node* allocate() {
    if (free_list) {
      bdd_node* n = free_list;
      free_list = n->then_number ? node_at(n->then_number) : nullptr;
      // The next slot is written soon, and free slots are cold.
      __builtin_prefetch(free_list, 1);
      return n;
    }
    if (fresh == fresh_end) add_block();
    return fresh++;
  }
  // A slot set as a node of this storage, with no reference and in no
  // table: the one place where a node's fields are written.
  bdd_node* take(int32_t id, int else_link, bdd_node const* t, bdd_node const* e, int32_t global_id) {
    bdd_node* n = allocate();
    n->then_number = t ? bdd_block_head::number_of(t) : 0;
    n->else_number = e ? bdd_block_head::number_of(e) : 0;
    n->id = id;
    n->global_id = global_id;
    n->refs = 0;
    n->else_link = static_cast<int16_t>(else_link);
    n->mark = 0;
    n->stored = 1;
    n->in_table = 0;
    n->doomed = 0;
    return n;
  }
  // The node of a slot number of this storage (see bdd_block_head).
  bdd_node* node_at(uint32_t number) const {
    return blocks_by_number[number >> bdd_block_head::number_shift] + (number & bdd_block_head::slot_mask);
  }
  bdd_node* then_of(bdd_node const* n) const { return node_at(n->then_number); }
  bdd_node* else_of(bdd_node const* n) const { return node_at(n->else_number); }
  void add_block();
  void release(bdd_node* n);
  static void empty_slot(bdd_node* n);
  void forget_support(bdd_node const* n);
  void refill();
  // Every slot ever handed out, in use or free, in storage order.
  template <typename F>
  void for_each_slot(F f) const {
    for (size_t b = 0; b < blocks.size(); ++b) {
      bdd_node* end = b + 1 == blocks.size() ? fresh : blocks[b] + bdd_block_head::slots;
      for (bdd_node* n = blocks[b] + bdd_block_head::head_slots; n != end; ++n) f(*n);
    }
  }
  size_t slots_handed_out() const {
    constexpr size_t per_block = bdd_block_head::slots - bdd_block_head::head_slots;
    return blocks.empty() ? 0 : (blocks.size() - 1) * per_block + (fresh - blocks.back() - bdd_block_head::head_slots);
  }
  static bdd_block_head& head(bdd_node const* n) { return *bdd_block_head::of(n); }
  // The visit stamp of a node of a block, its table made at the first visit.
  static uint32_t& visit_of(bdd_node const* n) {
    bdd_block_head& h = head(n);
    if (!h.visits) h.visits = static_cast<uint32_t*>(block_table(sizeof(uint32_t)));
    return h.visits[bdd_block_head::slot_of(n)];
  }
  // A table of zeros, one entry of that size per slot of a block.
  static void* block_table(size_t entry);
  void clear_visits();
  bdd_support const* support_of(std::vector<int32_t> const& ids);
  void drop_support(bdd_support const* s);

  bddpp_manager* owner = nullptr;
  // Slot 0 (the head) of each block, by block number; blocks_by_number is its
  // data, which the heads of the blocks point to.
  std::vector<bdd_node*> blocks;
  bdd_node** blocks_by_number = nullptr;
  std::vector<void*> slabs;
  char* slab_next = nullptr;
  char* slab_end = nullptr;
  size_t last_slab = 0;
  bdd_node* free_list = nullptr;
  // The slots of the last block that no node took yet.
  bdd_node* fresh = nullptr;
  bdd_node* fresh_end = nullptr;
  bdd_unique_table map;
  std::unordered_set<bdd_support*, bdd_support_hash, bdd_support_equal> supports;
  // The sets made so far, by node: few nodes are ever asked for theirs.
  std::unordered_map<bdd_node const*, bdd_support const*> support_of_node;
  uint32_t visit_stamp = 0;
  bdd_cache cache;
  // Covers computed on cubes of bits, making only the nodes of their
  // results (see Bdd_set_lean_covers).
  bool lean_covers = false;
  uint64_t prime_walk_bound = uint64_t{1} << 21;
  uint32_t prime_set_bound = 16384;
  uint64_t node_widening_bound = 4096;
  uint64_t tree_walk_bound = uint64_t{1} << 12;
  std::vector<std::string> notes;
  // The functions that left one (see bdd_engine::first_note).
  std::unordered_set<uint64_t> noted;
  // Where the covers of the texts are worked out while a bdd_texts_aside
  // lives.
  bdd_aside* texts_aside = nullptr;
  // Where bdd_work_aside works while a bdd_work_kept_aside lives.
  bdd_aside* work_aside = nullptr;
  // The slot numbers of the nodes a collection frees, kept between
  // collections so that its room is taken once: half the room of their
  // addresses (4 MB less at random 40, whose largest collection frees a
  // million nodes).
  std::vector<uint32_t> dead;
};

// The engine's own access to the private parts of nodes and managers.
struct bdd_engine {
  // Index of a node: -3 without manager, the id when negative, else the
  // position of its variable in its own manager.
  static int32_t index(bdd_node const* n) {
    if (!n->stored) return -3;
    if (n->id < 0) return n->id;
    return bdd_block_head::of(n)->manager->index_of[n->id];
  }
  // The same for a node of m, which the walks of m meet: read through m,
  // which spares the head of the node's block. Mixing managers is the
  // caller's error.
  static int32_t index_in(bddpp_manager const* m, bdd_node const* n) {
    if (!n->stored) return -3;
    if (n->id < 0) return n->id;
    return m->index_of[n->id];
  }
  // The walks read children and indexes through the walk's manager, where
  // a node of another manager would read as some node of this one: their
  // public entries check their operands once.
  static void check_owner(bddpp_manager const* m, bdd_node const* n, char const* operation) {
    if (n->manager() != m) foreign_node(operation);
  }
  [[noreturn]] static void foreign_node(char const* operation);
  static bool is_var_node(bddpp_manager const* m, bdd_node const* n) {
    return n->then_node() == m->one && n->else_node() == m->one && n->else_link == -1;
  }
  static bdd_storage& store(bddpp_manager* m) { return *m->store; }
  static bdd_cache& cache(bddpp_manager* m) { return m->store->cache; }
  // How many collections m has made: a node word kept without a reference
  // stays valid while this does not change.
  static int collections(bddpp_manager const* m) { return m->gc_count; }
  static bool cache_default_on();
  static bdd_node* var_node_at(bddpp_manager* m, int32_t index) { return m->var_nodes[m->id_at[index]]; }
  static std::string const& name_at(bddpp_manager* m, int32_t index) { return m->names[m->id_at[index]]; }
  static int32_t id_at(bddpp_manager const* m, int32_t index) { return m->id_at[index]; }
  static std::string const& name_of(bdd_node const* n) { return n->manager()->names[n->id]; }
  static bdd_node* var_node_of(bdd_node const* n) { return n->manager()->var_nodes[n->id]; }
  // The ids below a non-constant node, sorted, made at the first call.
  static std::vector<int32_t> const& support_ids(bdd_node* n);
  static std::vector<int32_t> const* known_support(bdd_node const* n) {
    auto const& known = n->manager()->store->support_of_node;
    if (known.empty()) return nullptr;
    auto it = known.find(n);
    return it == known.end() ? nullptr : &it->second->ids;
  }
  // A fresh stamp for a walk that visits each node of n's manager once.
  static uint32_t new_visit(bdd_node const* n);
  // A node made outside a manager keeps no stamp: it is never found
  // visited.
  static bool visited(bdd_node* n, uint32_t stamp) {
    if (!n->stored) return false;
    uint32_t& v = bdd_storage::visit_of(n);
    if (v == stamp) return true;
    v = stamp;
    return false;
  }
  static bool in_range(bddpp_manager const* m, long i) { return i >= 0 && i < m->nbr_var; }
  static int32_t new_global_id(bddpp_manager* m) {
    if (m->next_global_id == INT32_MAX) counter_exhausted();
    return m->next_global_id++;
  }
  [[noreturn]] static void counter_exhausted();
  // Whether f leaves its first note. A function is known by its node's
  // global id, which no later node takes, not by the node's address, which
  // a collection hands to another function.
  static bool first_note(bddpp_manager* m, bdd const& f) {
    return m->store->noted.insert(bdd_id_key(f.link_type(), f.node())).second;
  }
  // A new node with no reference, entered into the unique table (at the
  // place a look-up just found, when given).
  static inline bdd_node* make_node(bddpp_manager* m, int32_t id, int else_link, bdd_node* t, bdd_node* e,
                                    bdd_unique_table::place const* at = nullptr);
  // The work of Find_or_create_bdd_node, which the walks reach through join.
  static inline bdd_node* find_or_make(bddpp_manager* m, long index, int then_link, int else_link, bdd_node* then_node,
                                       bdd_node* else_node, int& link);
  [[noreturn]] static void index_out_of_range(long index);
  [[noreturn]] static void index_not_above(long index, bool then_fault, int32_t child_index);
  // The node of (variable at index ? (t_link, t) : (e_link, e)): the half
  // itself when both are equal, otherwise the node found or created.
  static bdd_node* join(bddpp_manager* m, int32_t index, int t_link, bdd_node* t, int e_link, bdd_node* e,
                        int& link) {
    if (t == e && t_link == e_link) {
      link = t_link;
      return t;
    }
    link = 1;
    return find_or_make(m, index, t_link, e_link, t, e, link);
  }
  // Doubles the per-variable tables when they are full.
  static void grow_tables(bddpp_manager* m);
  static void resize_tables(bddpp_manager* m, int capacity);
  // The one place where a variable enters the order: a new id placed at
  // index, the variables from index on moving one position down.
  static bdd_node* create_variable(bddpp_manager* m, std::string const& name, int32_t index);
  // First id whose name in the name table is name, or -1.
  static long id_named(bddpp_manager* m, std::string const& name);
  // Gives each id its new name, in the name table and in the look-up.
  static void rename(bddpp_manager* m, std::map<int32_t, std::string> const& new_names);
  static bdd association(bddpp_manager* m, int32_t index);
  static void associate(bddpp_manager* m, int32_t index, bdd const& f);
  // Nodes of the unique table in ascending signature order.
  static std::vector<bdd_node*> nodes_by_signature(bddpp_manager* m);
  static int is_correct(bdd_node* n, uint32_t stamp);
  // r combined by op, index by index from the top, with the literal of
  // every entry that is 1 or 0.
  static bdd fold_literals(bddpp_manager* m, bdd r, int const* literals,
                           bdd (bddpp_manager::*op)(bdd const&, bdd const&));
};

bdd_node* bdd_unique_table::node_in(uint32_t w) const { return store.node_at(w & number_mask()); }

uint32_t bdd_unique_table::word(bdd_node const* n, uint32_t hash) {
  uint32_t number = bdd_block_head::number_of(n);
  while (number & ~number_mask()) widen();
  return number | check_of(hash);
}

bdd_node* bdd_unique_table::find(int32_t id, int else_link, bdd_node const* t, bdd_node const* e, place& at) {
  if (full()) grow();
  uint32_t tn = bdd_block_head::number_of(t), en = bdd_block_head::number_of(e);
  at.hash = key_hash(id, else_link, tn, en);
  // An empty home ends the probe: the key is absent and would go there.
  at.slot = slots.home(at.hash);
  if (!occupied(at.slot)) return nullptr;
  at.slot = position(at.hash, id, else_link, tn, en);
  uint32_t w = slots.at(at.slot);
  return w ? node_in(w) : nullptr;
}

void bdd_unique_table::insert_at(place const& at, bdd_node* n) {
  uint32_t w = word(n, at.hash);
  slots.fill_at(at.slot, w);
  occupy(at.slot);
  n->in_table = 1;
}

// Its support set is made when first asked for (bdd_support.cc).
bdd_node* bdd_engine::make_node(bddpp_manager* m, int32_t id, int else_link, bdd_node* t, bdd_node* e,
                                bdd_unique_table::place const* at) {
  bdd_storage& st = *m->store;
  // Every caller gives a variable id; the signature ends the process on a
  // child with a bad global id.
  if (t->global_id < 0 || e->global_id < 0) bdd_node_signature(id, else_link, t, e);
  bdd_node* n = st.take(id, else_link, t, e, new_global_id(m));
  if (at)
    st.map.insert_at(*at, n);
  else
    st.map.insert(n);
  st.cache.fit(st.map.size());
  return n;
}

bdd_node* bdd_engine::find_or_make(bddpp_manager* m, long index, int then_link, int else_link, bdd_node* then_node,
                                   bdd_node* else_node, int& link) {
  link *= then_link;
  if (index == -1) return m->one;
  if (!in_range(m, index)) index_out_of_range(index);
  int e = then_link * else_link;
  if (then_node == m->one && else_node == m->one) return e == 1 ? m->one : var_node_at(m, index);
  // The order is checked on the nodes to be made: a node found was
  // checked when it was made, on the same children, and the walks find
  // most of theirs on children that they have not read (those of the
  // cache), which the check would read.
  int32_t id = m->id_at[index];
  bdd_unique_table::place at;
  bdd_node* n = m->store->map.find(id, e, then_node, else_node, at);
  if (n) return n;
  int32_t ti = bdd_engine::index_in(m, then_node);
  int32_t ei = bdd_engine::index_in(m, else_node);
  bool then_fault = ti >= 0 && index >= ti;
  if (then_fault || (ei >= 0 && index >= ei)) index_not_above(index, then_fault, then_fault ? ti : ei);
  n = make_node(m, id, e, then_node, else_node, &at);
  ++then_node->refs;
  ++else_node->refs;
  return n;
}

// The covers of a manager whose lean covers are on: the same products in
// the same order as the procedures of bdd_cover.cc, found on cubes
// of bits (the bdd_lean_*.cc files, see bdd_lean_int.h). f is never a
// constant.
struct bdd_lean {
  static void disjoint_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover);
  static void reduced_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover);
  static void prime_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover);
  static void prime_implicants(bddpp_manager* m, bdd const& f, bdd_cubes& primes);
  static void essential_implicants(bddpp_manager* m, bdd const& f, bdd_cubes& essential, bdd_cubes& others);
  static bdd simplify3(bddpp_manager* m, bdd const& f, bdd const& c);
  static bdd cube_bdd(bddpp_manager* m, bdd_cubes const& cubes, size_t k);
  // The disjunction of the cubes, false for none.
  static bdd cubes_or(bddpp_manager* m, bdd_cubes const& cubes);
  // The pairs of nodes a disjunction of that many cubes takes room for
  // ahead, after one of last_cubes that kept last_pairs (0: none).
  static size_t cubes_or_room(size_t last_cubes, size_t last_pairs, size_t cubes);
  // The cubes that the ternary tree of f offers to its walk, or a number
  // beyond the bound once they pass it.
  static uint64_t tree_offers(bddpp_manager* m, bdd const& f, uint64_t bound);
};

// The tuning switches of the lean covers (see Bdd_set_lean_covers), which
// only the engine, its tests and the bench set.
//
// The lean prime implicants walk the ternary tree while it has offered
// at most this many cubes; beyond, they list the same primes in the order
// of their cubes (bdd_lean_walk.cc) and leave a note. The default lets
// every known chart that compiled in about a second walk.
void Bdd_set_prime_walk_bound(bddpp_manager* m, uint64_t cubes);
uint64_t Bdd_prime_walk_bound(bddpp_manager* m);
// The lean reduced cover widens its products by the function's prime
// implicants, found on cubes, while no function below it has more than
// this many; beyond, by walking the function. Both give the same cover.
void Bdd_set_prime_set_bound(bddpp_manager* m, uint32_t primes);
uint32_t Bdd_prime_set_bound(bddpp_manager* m);
// Before either, a disjoint cover of at most this many products is widened
// product by product on the nodes of the function while that takes at
// most two steps per literal of its products; 0 leaves every cover to the
// primes. All give the same cover.
void Bdd_set_node_widening_bound(bddpp_manager* m, uint64_t products);
uint64_t Bdd_node_widening_bound(bddpp_manager* m);
// Without the lean covers, the prime implicants walk the ternary tree
// itself, made of nodes, while it offers at most this many cubes; a
// wider tree is left to the lean covers in a manager of their own, with
// the same products and the walk's order where the bound above lets
// them walk, and no node made in this one but those of the results.
// The default lets every known chart that compiled in about a second
// walk.
void Bdd_set_tree_walk_bound(bddpp_manager* m, uint64_t cubes);
uint64_t Bdd_tree_walk_bound(bddpp_manager* m);

// The products of f's cover by a method as cubes, none for a constant f:
// through Bdd_sop, or on cubes when the lean covers are on.
void bdd_cover_cubes(bddpp_manager* m, bdd const& f, int method, bdd_cubes& cover);

// Calls work with a manager of its own, made with m's variables, and f
// copied there: what it works out makes no node in m. Every handle of
// that manager must be gone when work returns, unless a
// bdd_work_kept_aside lives: the manager is then its own, kept from call
// to call with what was copied and made there.
void bdd_work_aside(bddpp_manager* m, bdd const& f, std::function<void(bddpp_manager*, bdd const&)> const& work);

// Ends the process after an internal error whose message is written.
[[noreturn]] void bdd_fatal();

// One parse of a condition text (see Parse_expression).
class class_exp_bdd_parser {
 public:
  explicit class_exp_bdd_parser(bddpp_manager* manager);
  ~class_exp_bdd_parser();
  class_exp_bdd_parser(class_exp_bdd_parser const&) = delete;
  class_exp_bdd_parser& operator=(class_exp_bdd_parser const&) = delete;

  int parse(std::string const& text);
  bdd bddexpression() const { return *result; }
  int prio() const { return prio_value; }

  bddpp_manager* manager;
  std::string text;
  size_t read;  // where the lexer goes on in text
  std::string token;
  int prio_value;
  bdd* result;
  std::string unread;   // what follows the accepted condition
  std::string unknown;  // the name that no variable holds, where the parse stopped
};

extern class_exp_bdd_parser* pexp_bdd_parser;

#endif
