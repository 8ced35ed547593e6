// The length of the disjoint cover of a function, counted on its nodes: a
// text that would be too long to write can be refused before any product
// is made.
#include <unordered_map>

#include "bddpp_int.h"

namespace {

// A function as its node and link type, read without a handle: the caller
// holds every function it asks about, hence every node met below.
struct fonction {
  bdd_node* n;
  int link;
  bool constant() const { return n->id == -1; }
  bool zero() const { return constant() && link == -1; }
  fonction high() const { return {n->then_node, link}; }
  fonction low() const { return {n->else_node, link * n->else_link}; }
  uintptr_t key() const { return bdd_tagged(link, n); }
  bool operator==(fonction const& o) const { return n == o.n && link == o.link; }
};

struct paire_hash {
  size_t operator()(std::pair<uintptr_t, uintptr_t> const& p) const {
    uint64_t h = static_cast<uint64_t>(p.first) * 0x9E3779B97F4A7C15ULL ^
                 static_cast<uint64_t>(p.second) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

constexpr uint64_t none = UINT64_MAX;

uint64_t add(uint64_t a, uint64_t b) {
  uint64_t most = bdd_disjoint_count::saturated;
  return a >= most - b ? most : a + b;
}

}  // namespace

struct bdd_disjoint_count::tables {
  std::unordered_map<uintptr_t, uint64_t> counts;
  std::unordered_map<std::pair<uintptr_t, uintptr_t>, uint64_t, paire_hash> collapses;

  uint64_t count(fonction a);
  uint64_t collapse(fonction a, fonction b);
};

// Each product is the first path (then branches first) of what the earlier
// ones left. Of a node (x, high, low) the first products are those of
// high's own cover behind x, and what is left is (x, what high's cover
// left, low) until that equals low: the node is then gone and the cover
// goes on with low's, without x. If it never does, the then half ends
// empty and low's cover follows behind not x. So a node counts high's
// products up to that point, then low's: a sum of path counts would count
// the products that the merge spares.
uint64_t bdd_disjoint_count::tables::count(fonction a) {
  if (a.constant()) return a.link == 1 ? 1 : 0;
  auto known = counts.find(a.key());
  if (known != counts.end()) return known->second;
  uint64_t j = collapse(a.high(), a.low());
  uint64_t r = add(j != none ? j : count(a.high()), count(a.low()));
  counts.emplace(a.key(), r);
  return r;
}

// The number of a's products after which what is left of a is b, none if
// it never is. What is left of a keeps a's top variable while a's then
// half lasts (and its low side whole), then either loses it (the else side
// of a as it stands) or keeps only its else half.
uint64_t bdd_disjoint_count::tables::collapse(fonction a, fonction b) {
  if (a == b) return 0;
  if (b.zero()) return count(a);
  if (a.constant() || b.constant()) return none;
  auto known = collapses.find({a.key(), b.key()});
  if (known != collapses.end()) return known->second;
  int32_t x = bdd_engine::index(a.n), y = bdd_engine::index(b.n);
  uint64_t gone = collapse(a.high(), a.low());
  uint64_t r = none;
  if (y == x) {
    if (b.low() == a.low()) {
      uint64_t j = collapse(a.high(), b.high());
      if (j != none && (gone == none || j < gone)) r = j;
    }
    if (r == none && gone == none && b.high().zero()) {
      uint64_t i = collapse(a.low(), b.low());
      if (i != none) r = add(count(a.high()), i);
    }
  } else if (y > x && gone != none) {
    uint64_t i = collapse(a.low(), b);
    if (i != none) r = add(gone, i);
  }
  collapses.emplace(std::make_pair(a.key(), b.key()), r);
  return r;
}

bdd_disjoint_count::bdd_disjoint_count() : t(new tables) {}

bdd_disjoint_count::~bdd_disjoint_count() = default;

uint64_t bdd_disjoint_count::products(bdd const& f) {
  if (!f.node()) return 0;
  return t->count({f.node(), f.link_type()});
}
