// The one open-addressing table of the engine and the covers, and the index
// of rows by content built on it. Every table (the unique table, the
// operation cache, the memos, the numberings of the covers) is this type
// with its own policies, all chosen at compile time so that a probe is the
// loop a hand-written table would have: no virtual call, no function
// object behind a pointer.
//
// What varies between tables, and how it is chosen:
// - the slot: any type the vector can hold; a table of numbers keeps them
//   in 32 bits and reads the keys through the caller's storage;
// - what an empty slot is and how the table empties: `Vacancy` (a slot
//   equal to its zero, cleared by a pass over the slots; or a stamp that a
//   clear moves on, for tables emptied more often than they are filled);
// - where a hash puts its home: `Home` (the low bits, or the top bits of a
//   32-bit hash whose low bits the slot keeps);
// - probing or not: `Probe` (linear probing, no entry lost, grows by
//   doubling at the caller's load; or direct-mapped, lossy, as a cache);
// - the hash and the key's equality: given by the caller at each call, as
//   a word and an inlined predicate on a slot.
#ifndef TARVEK_BDD_OPEN_TABLE_H
#define TARVEK_BDD_OPEN_TABLE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bdd_open {

// The home of a hash in a table of 2^bits slots (shift32: 32 - bits).
struct low_bits {
  static size_t home(uint64_t hash, size_t mask, unsigned, unsigned) { return static_cast<size_t>(hash) & mask; }
};
// The top bits of a 32-bit hash: the low ones stay free for the slot.
struct top_bits32 {
  static size_t home(uint64_t hash, size_t, unsigned, unsigned shift32) { return static_cast<uint32_t>(hash) >> shift32; }
};

// Every key has its slot or the first empty one after its home.
struct linear_probe {
  static constexpr bool lossy = false;
};
// A key has its home alone; a new entry there replaces the old one.
struct direct_mapped {
  static constexpr bool lossy = true;
};

// A slot equal to its zero is empty; clearing writes zeros over the slots,
// and nothing when the table holds nothing. `Slot` compares with ==.
template <typename Slot>
struct zero_vacancy {
  bool vacant(Slot const& s) const { return s == Slot(); }
  void occupy(Slot&) const {}
  void clear(std::vector<Slot>& slots) { std::fill(slots.begin(), slots.end(), Slot()); }
};

// As zero_vacancy, with the emptiness of a slot told by the slot type's
// own `vacant()`: a slot of key words and a value is empty on its keys.
template <typename Slot>
struct keyed_vacancy {
  bool vacant(Slot const& s) const { return s.vacant(); }
  void occupy(Slot&) const {}
  void clear(std::vector<Slot>& slots) { std::fill(slots.begin(), slots.end(), Slot()); }
};

// A slot holds the stamp of the fill it belongs to (a member `stamp`,
// 0 in a fresh slot): a clear moves the stamp on and leaves the slots as
// they are, so that tables emptied once per question cost what they hold.
template <typename Slot>
struct stamp_vacancy {
  bool vacant(Slot const& s) const { return s.stamp != stamp; }
  void occupy(Slot& s) const { s.stamp = stamp; }
  void clear(std::vector<Slot>& slots) {
    if (++stamp != 0) return;
    for (Slot& s : slots) s.stamp = 0;
    stamp = 1;
  }
  decltype(Slot::stamp) stamp = 1;
};

template <typename Slot, typename Vacancy, typename Home = low_bits, typename Probe = linear_probe>
class open_table : private Vacancy {
 public:
  // A power of two of slots, or none until the first `resize`.
  explicit open_table(size_t slots = 0) { resize_empty(slots); }

  size_t size() const { return count; }
  size_t capacity() const { return slots.size(); }
  // log2 of the slots.
  unsigned bits() const { return nbits; }
  bool vacant(size_t i) const { return Vacancy::vacant(slots[i]); }
  Slot& at(size_t i) { return slots[i]; }
  Slot const& at(size_t i) const { return slots[i]; }
  size_t home(uint64_t hash) const { return Home::home(hash, slots.size() - 1, nbits, shift32); }

  // The slot that `same` accepts, or the empty one where the key would go
  // (direct-mapped: the key's home, whatever it holds).
  template <typename Same>
  size_t place(uint64_t hash, Same same) const {
    size_t i = home(hash);
    if (Probe::lossy) return i;
    size_t mask = slots.size() - 1;
    while (!vacant(i) && !same(slots[i])) i = (i + 1) & mask;
    return i;
  }
  // The entry of the key, or null.
  template <typename Same>
  Slot* find(uint64_t hash, Same same) {
    size_t i = place(hash, same);
    if (Probe::lossy) return same(slots[i]) ? &slots[i] : nullptr;  // an empty slot matches no key
    return vacant(i) ? nullptr : &slots[i];
  }
  template <typename Same>
  Slot const* find(uint64_t hash, Same same) const {
    return const_cast<open_table*>(this)->find(hash, same);
  }
  // Writes s at the slot `place` gave. A direct-mapped table does not
  // count its entries.
  void put_at(size_t i, Slot s) {
    if (!Probe::lossy && vacant(i)) ++count;
    Vacancy::occupy(s);
    slots[i] = s;
  }
  // Writes s at an empty slot that `place` gave: the hot insertions after
  // a miss need not read the slot again.
  void fill_at(size_t i, Slot s) {
    if (!Probe::lossy) ++count;
    Vacancy::occupy(s);
    slots[i] = s;
  }
  // Enters s, whose key the table does not hold, at the first empty slot
  // from its home; gives that slot.
  size_t put_new(uint64_t hash, Slot s) {
    size_t mask = slots.size() - 1;
    size_t i = home(hash);
    if (!Probe::lossy)
      while (!vacant(i)) i = (i + 1) & mask;
    fill_at(i, s);
    return i;
  }
  // Whether one more entry would take the table past num/den of its slots.
  bool full(size_t num, size_t den) const { return den * (count + 1) > num * slots.size(); }

  // A new power of two of slots, the entries entered again from the old
  // slots in their order by the hash that `hash_of` reads from each (a
  // direct-mapped table keeps those that still fit, the later ones).
  template <typename HashOf>
  void resize(size_t new_slots, HashOf hash_of) {
    // The new slots are taken before the old ones are let go: a failed
    // allocation leaves the table as it was.
    std::vector<Slot> old(new_slots, Slot());
    old.swap(slots);
    shape(new_slots);
    for (Slot const& s : old)
      if (!vacant_slot(s)) put_new(hash_of(s), s);
  }
  // The slots, all empty (a fresh slot is empty under every vacancy),
  // that many (a power of two): the caller enters
  // its entries again itself (put_new), in an order it chooses.
  void resize_empty(size_t new_slots) {
    slots.assign(new_slots, Slot());
    shape(new_slots);
  }

  // Empty, the room kept for the next fill.
  void clear() {
    if (!Probe::lossy && count == 0) return;
    Vacancy::clear(slots);
    count = 0;
  }
  // Removes the entry at slot i: with no tombstones, the entries after the
  // hole move back when their home allows it (by the hash `hash_of` reads).
  // Gives the slot left empty at the end.
  template <typename HashOf>
  size_t erase_at(size_t i, HashOf hash_of) {
    size_t mask = slots.size() - 1;
    size_t hole = i;
    for (size_t j = (i + 1) & mask; !vacant(j); j = (j + 1) & mask) {
      size_t h = home(hash_of(slots[j]));
      bool movable = hole <= j ? (h <= hole || h > j) : (h <= hole && h > j);
      if (movable) {
        slots[hole] = slots[j];
        hole = j;
      }
    }
    slots[hole] = Slot();
    --count;
    return hole;
  }
  // The entries, in slot order.
  template <typename F>
  void for_each(F f) const {
    for (Slot const& s : slots)
      if (!vacant_slot(s)) f(s);
  }
  template <typename F>
  void for_each(F f) {
    for (Slot& s : slots)
      if (!vacant_slot(s)) f(s);
  }

 private:
  bool vacant_slot(Slot const& s) const { return Vacancy::vacant(s); }
  // The numbers that follow from the count of slots; no entry yet.
  void shape(size_t new_slots) {
    nbits = 0;
    while ((size_t{1} << nbits) < new_slots) ++nbits;
    shift32 = nbits < 32 ? 32 - nbits : 0;
    count = 0;
  }
  std::vector<Slot> slots;
  unsigned nbits = 0;
  unsigned shift32 = 32;  // 32 less the bits: kept, as the hot probes place by it
  size_t count = 0;
};

// An index of rows by content over rows held elsewhere: a slot holds a
// row's number (plus one, 0 for an empty slot) and the top half of its
// hash, which also places it. The index grows without hashing any row
// again, and a row met on the way is told apart by that half before its
// content, or anything else of it, is read (a look-up of each row's hash
// beside its content was a load from memory per row met). Kept at most
// half full.
class row_index {
 public:
  static constexpr uint32_t none = UINT32_MAX;
  // The number of the row of that hash that `same(number)` accepts, or
  // none; `at` is where it would go, until the index next changes.
  template <typename Same>
  uint32_t find(uint64_t hash, Same same, size_t& at) const {
    uint64_t tag = hash >> 32;
    at = table.place(tag, [&](uint64_t s) { return s >> 32 == tag && same(number(s)); });
    return table.vacant(at) ? none : number(table.at(at));
  }
  void put_at(size_t at, uint64_t hash, uint32_t number) { table.fill_at(at, hash >> 32 << 32 | (number + uint64_t{1})); }
  // Room for one more row, at least `least` slots.
  void make_room(size_t least) {
    if (2 * (table.size() + 1) <= table.capacity()) return;
    table.resize(std::max(least, 2 * table.capacity()), [](uint64_t s) { return s >> 32; });
  }

 private:
  static uint32_t number(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }
  open_table<uint64_t, zero_vacancy<uint64_t>, top_bits32> table;
};

}  // namespace bdd_open

#endif
