// The storage of a manager's nodes, its unique table and its shared
// support sets.
#ifndef TARVEK_BDD_STORAGE_H
#define TARVEK_BDD_STORAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bdd_cache.h"
#include "bdd_node.h"
#include "bdd_open_table.h"

class bdd_aside;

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
  // Defined after the storage, whose numbers it reads.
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
  // The state of the covers library, which the manager holds for it and
  // the engine never reads: covers computed on cubes of bits, making only
  // the nodes of their results (see Bdd_set_lean_covers), their bounds,
  // their notes and their managers aside.
  bool lean_covers = false;
  uint64_t prime_walk_bound = uint64_t{1} << 21;
  uint32_t prime_set_bound = 16384;
  uint64_t node_widening_bound = 4096;
  uint32_t prime_pair_bound = 3072;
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

// The unique table's slots hold the numbers of its storage's nodes.
bdd_node* bdd_unique_table::node_in(uint32_t w) const { return store.node_at(w & number_mask()); }

#endif
