// A function as one word or one key, read without a handle, and the
// tables keyed by them that the walks, covers and copies share.
#ifndef TARVEK_BDD_KEYS_H
#define TARVEK_BDD_KEYS_H

#include <cstddef>
#include <cstdint>

#include "bdd_node.h"
#include "bdd_open_table.h"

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
  // The tables of the widening are counted so; counted by their slots,
  // they were made anew at other moments on the sc netlist of a cycle.
  size_t bytes() const { return 2 * size() * sizeof(entry); }
  // The memory of its slots, empty ones included.
  size_t held_bytes() const { return slots.capacity() * sizeof(entry); }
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

#endif
