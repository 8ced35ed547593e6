// What the files of the disjoint and reduced covers share: the counts of
// the disjoint cover's products, which its walk, the widening by primes and
// a scope's tables all ask; the tables that a scope keeps; the first
// products of a cover and the widening by primes, which the reduced cover
// calls. bdd_lean_disjoint.cc holds the disjoint cover and its count,
// bdd_lean_last_widened.cc the widening by primes and the scope's tables,
// bdd_lean_reduce.cc the reduced cover and its widening by nodes.
#ifndef TARVEK_BDD_LEAN_DISJOINT_H
#define TARVEK_BDD_LEAN_DISJOINT_H

#include "bdd_lean_int.h"

namespace bdd_lean_parts {

// The length of the disjoint cover. Each product is the first path (then
// branches first) of what the earlier ones left. Of a node (x, high, low)
// the first products are those of high's own cover behind x, and what is
// left is (x, what high's cover left, low) until that equals low: the node
// is then gone and the cover goes on with low's, without x. If it never
// does, the then half ends empty and low's cover follows behind not x. So
// a node counts high's products up to that point, then low's: a sum of
// path counts would count the products that the merge spares. Counts
// saturate far beyond any text.
class disjoint_counts {
 public:
  static constexpr uint64_t none = UINT64_MAX;
  static constexpr uint64_t most = bdd_disjoint_count::saturated;
  static uint64_t add(uint64_t a, uint64_t b) { return bdd_disjoint_count::sum(a, b); }

  // The number of a's products.
  uint64_t count(fn a) {
    if (a.is_constant()) return a.link == 1 ? 1 : 0;
    return of_node(a).count;
  }

  // What a walk of the cover asks of a node a: its count, and the
  // products of its then half after which the node is gone
  // (collapse(high, low)), none if it never is.
  struct node_counts {
    uint64_t count;  // 0 while unknown: a node has a product
    uint64_t gone;
  };
  node_counts of_node(fn a) {
    uint64_t key = counts.key(a);
    if (key < by_key.size() && by_key[key].count) return by_key[key];
    // A node keeps its collapse beside its count, in the array or in the
    // table: kept with the pairs, a node's collapse was a second look-up
    // at each visit, and the nodes of the main manager, numbered over the
    // whole run, go to the table.
    if (!fits(key))
      if (node_counts* known = counts.find(key)) return *known;
    uint64_t j = collapse_unkept(a.high(), a.low());
    uint64_t r = j != none ? add(j, count(a.low())) : add(count(a.high()), count(a.low()));
    keep(key, {r, j});
    return {r, j};
  }

  // The number of a's products after which what is left of a is b, none if
  // it never is. What is left of a keeps a's top variable while a's then
  // half lasts (and its low side whole), then either loses it (the else
  // side of a as it stands) or keeps only its else half.
  uint64_t collapse(fn a, fn b) {
    if (a == b) return 0;
    if (b.is_zero()) return count(a);
    if (a.is_constant() || b.is_constant()) return none;
    if (uint64_t* known = collapses.find(collapses.key(a, b))) return *known;
    uint64_t r = collapse_below(a, b);
    collapses.put(collapses.key(a, b), r);
    return r;
  }

  // The count of a function asked from outside, from the answers kept
  // for those asked before while they are few: past that they are dropped,
  // their room kept for the next ones. Kept whole, the tables of the next
  // states of the packing line of 60 steps grew by doubling to 2 million
  // entries (64 MB at the end), each size fresh memory to clear: its
  // refusal took 2.6 s, 0.6 s more in the kernel and 169 MB; dropped past
  // 2^18 entries, 2.1 s, 0.3 s and 107 MB, though the last next states,
  // which share most of their nodes, are counted again. After a drop the
  // bound is at least twice what the function just asked filled, so that
  // a caller that asks next about its sub-functions (the sc netlist) finds
  // their answers, and each drop follows at least as much work as it
  // throws away.
  uint64_t products(fn a) {
    bool forget = size() > kept_at_most;
    if (forget) {
      counts.clear();
      collapses.clear();
      by_key.clear();
      kept_count = 0;
    }
    uint64_t r = count(a);
    if (forget) kept_at_most = std::max(most_kept, 2 * size());
    return r;
  }

  size_t bytes() const { return counts.bytes() + collapses.bytes() + by_key.size() * sizeof(node_counts); }

 private:
  // The collapse of a into b, neither constant nor equal, b not false.
  uint64_t collapse_below(fn a, fn b) {
    int32_t x = bdd_engine::index(a.n), y = bdd_engine::index(b.n);
    uint64_t gone = of_node(a).gone;
    uint64_t r = none;
    if (y == x) {
      // Before low is reached, what is left is (x, rest of high, low).
      if (b.low() == a.low()) {
        uint64_t j = collapse(a.high(), b.high());
        if (j != none && (gone == none || j < gone)) r = j;
      }
      // Once high is used up: (x, false, rest of low).
      if (r == none && gone == none && b.high().is_zero()) {
        uint64_t i = collapse(a.low(), b.low());
        if (i != none) r = add(count(a.high()), i);
      }
    } else if (y > x && gone != none) {
      uint64_t i = collapse(a.low(), b);
      if (i != none) r = add(gone, i);
    }
    return r;
  }
  // The collapse of a into b, not kept in the table of pairs.
  uint64_t collapse_unkept(fn a, fn b) {
    if (a == b) return 0;
    if (b.is_zero()) return count(a);
    if (a.is_constant() || b.is_constant()) return none;
    return collapse_below(a, b);
  }

  size_t size() const { return counts.size() + kept_count + collapses.size(); }
  // The nodes of a manager aside are numbered from 0 up, and a walk of the
  // cover asks each node's count and collapse at every visit: in an array
  // by id key while the keys fill a quarter of it, where two tables were
  // two look-ups a node (a tenth of the user's packing line at -c -O1);
  // sparser keys go to the table.
  bool fits(uint64_t key) const {
    return key < by_key.size() || std::max<size_t>(2 * by_key.size(), key + 1) <= 4 * (kept_count + 4096);
  }
  void keep(uint64_t key, node_counts c) {
    if (!fits(key)) return counts.put(key, c);
    if (key >= by_key.size()) by_key.resize(std::max<size_t>(2 * by_key.size(), key + 1), node_counts{0, 0});
    by_key[key] = c;
    ++kept_count;
  }
  static constexpr size_t most_kept = size_t{1} << 18;
  size_t kept_at_most = most_kept;
  id_table<node_counts> counts;
  id_table<uint64_t> collapses;
  std::vector<node_counts> by_key;  // count 0 where unknown
  size_t kept_count = 0;            // in by_key
};

class last_widened;

// The tables of last_widened kept with a manager aside for the calls of a
// scope: the sub-functions that they ask about share their nodes there.
// With them, the counts of products of the functions of the scope's own
// manager m and the tables of its own widenings by primes, which key
// answers by nodes' addresses that a collection of m may hand on: both
// start anew after one (the counts, keyed by ids that no node takes again,
// so that they hold the live functions' alone).
class kept_widening {
 public:
  explicit kept_widening(int32_t nbr_var);
  ~kept_widening();
  // Anew past `most` bytes held, so that what it keeps stays bounded.
  last_widened& tables(size_t most);
  disjoint_counts& counts_of(bddpp_manager* m);
  // The tables of the widening by primes for the functions of m itself,
  // sized by m's variables: m may make more within the scope, which the
  // manager aside only follows when a cover goes aside.
  last_widened& tables_of(bddpp_manager* m, size_t most);
  // The prime sets of m's own functions, whose calls answer as sets of
  // their own would (see prime_sets::alone), anew past `most_bytes`.
  prime_sets& primes_of(bddpp_manager* m, uint32_t bound, size_t most_bytes);

 private:
  void follow_collections(bddpp_manager* m);

  int32_t nbr_var;
  std::unique_ptr<last_widened> lasts;
  std::unique_ptr<disjoint_counts> counts;
  std::unique_ptr<last_widened> lasts_of_m;
  // Its keys are the nodes' addresses, which a collection may hand on.
  std::unique_ptr<prime_sets> primes_of_m;
  int collections = 0;
};

// The length of f's disjoint cover, counted with the counts of a scope if
// one lives, else in `own`, which the widening of f may take on.
uint64_t products_of(bddpp_manager* m, fn f, disjoint_counts& own);

// The first `limit` products of f's disjoint cover, added to `cover`.
void first_products(bddpp_manager* m, fn f, uint64_t limit, bdd_cubes& cover);

// The widened products of the disjoint cover of f, each once at its last
// place, found from f's primes; their pairs are read while they are at
// most `most_paired` (see Bdd_set_prime_pair_bound). Without kept tables,
// the counts of f's products may be given: those products_of made.
void widened_by_primes(fn f, bdd_cubes const& primes, bdd_cubes& copies, uint32_t most_paired,
                       last_widened* kept = nullptr, disjoint_counts* counts = nullptr);

}  // namespace bdd_lean_parts

#endif
