// Nodes of the engine and the blocks of storage they live in: what a node
// keeps, how it finds its manager and its children.
#ifndef TARVEK_BDD_NODE_H
#define TARVEK_BDD_NODE_H

#include <cstdint>

class bddpp_manager;
class bdd_unique_table;
struct bdd_engine;
struct bdd_storage;

// A node of a manager. Nodes are shared by every function that contains
// them and live in their manager's storage until a collection finds them
// unreferenced; users read them, only the engine changes them.
//
// A node is 24 bytes: what every node needs is kept in it, and what is
// known by where the node lives (its manager, in the head of its block of
// storage) or asked for by few walks (its print id, its visit stamp, in
// tables beside the block) is kept out of it. Its children are kept as
// slot numbers in its manager's storage, half the size of a pointer.
class alignas(8) bdd_node {
 public:
  bdd_node();
  // A node is never copied: its storage, not its fields, tells its manager.
  bdd_node(bdd_node const&) = delete;
  bdd_node& operator=(bdd_node const&) = delete;

  int32_t id;           // variable id; -1 for the constant node
  int16_t else_link;    // +1 normal, -1 complemented else edge
  int16_t mark : 13;    // visit mark of the traversals (0 or 1)

 private:
  friend struct bdd_engine;
  friend class bddpp_manager;
  friend class bdd_unique_table;
  friend struct bdd_storage;
  uint16_t stored : 1;    // in a manager's storage, which its block's head names
  uint16_t in_table : 1;  // entered in its manager's unique table
  uint16_t doomed : 1;    // freed by the collection under way
  // The children's slot numbers (see bdd_block_head), 0 for none; the
  // then child's is the free list's link while the slot is free.
  uint32_t then_number;
  uint32_t else_number;

 public:
  int32_t refs;         // handles and parent nodes pointing here
  int32_t global_id;    // creation rank in the manager, never reused

  // The then child, whose edge is never complemented, and the else child;
  // null for the constant node and for a node made outside a manager.
  inline bdd_node* then_node() const;
  inline bdd_node* else_node() const;
  // The manager that made the node; null for a node made outside one.
  inline bddpp_manager* manager() const;
  // Numbering of the dumps and emitters; 0 at creation.
  int32_t print_id() const;
  void set_print_id(int32_t number);
  // The printed key: id, then gid, else gid, else sign (see
  // bdd_node_signature); the id itself for a node without children.
  int64_t signature() const;
  int is_correct();
  // With the node networks, in the texts library.
  void Lustre_writing_node_used(int* used, bdd_node* unused = nullptr);
};

// The storage of nodes comes in blocks of `bytes` aligned on their size,
// whose first slots hold this head: a node finds its manager by clearing
// the low bits of its address. A node's slot number is its block's number
// above `number_shift` bits and its slot in the block below; number 0,
// in the head of block 0, is no node.
struct bdd_block_head {
  static constexpr uintptr_t bytes = uintptr_t{1} << 16;
  static constexpr uint32_t slots = bytes / sizeof(bdd_node);
  static constexpr uint32_t head_slots = 2;
  static constexpr unsigned number_shift = 12;
  static constexpr uint32_t slot_mask = (uint32_t{1} << number_shift) - 1;
  bddpp_manager* manager;
  // The manager's table of blocks by number, which moves as it grows.
  bdd_node* const* const* blocks;
  int32_t* print_ids;  // by slot, made when a node of the block is first numbered
  uint32_t* visits;    // by slot, made when a node of the block is first visited
  uint32_t first;      // number of the block's slot 0
  static bdd_block_head* of(bdd_node const* n) {
    return reinterpret_cast<bdd_block_head*>(reinterpret_cast<uintptr_t>(n) & ~(bytes - 1));
  }
  static uint32_t slot_of(bdd_node const* n) {
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(n) & (bytes - 1)) / sizeof(bdd_node));
  }
  // The number of a node of a manager's storage.
  static uint32_t number_of(bdd_node const* n) { return of(n)->first | slot_of(n); }
  // The node of a number of the same manager; never 0.
  bdd_node* node_at(uint32_t number) const { return (*blocks)[number >> number_shift] + (number & slot_mask); }
};
static_assert(sizeof(bdd_node) == 24, "a node is three words");
static_assert(sizeof(bdd_block_head) <= bdd_block_head::head_slots * sizeof(bdd_node),
              "the head of a block takes its first slots");
static_assert(bdd_block_head::slots <= bdd_block_head::slot_mask + 1, "a block's slots fit below its number");

bddpp_manager* bdd_node::manager() const { return stored ? bdd_block_head::of(this)->manager : nullptr; }
bdd_node* bdd_node::then_node() const { return then_number ? bdd_block_head::of(this)->node_at(then_number) : nullptr; }
bdd_node* bdd_node::else_node() const { return else_number ? bdd_block_head::of(this)->node_at(else_number) : nullptr; }

bool operator==(bdd_node const& x, bdd_node const& y);
bool operator!=(bdd_node const& x, bdd_node const& y);
int64_t bdd_node_signature(long id, int else_link, bdd_node* then_node, bdd_node* else_node);

#endif
