// The disjoint cover on cubes and the count of its products. The count
// lets a text that would be too long to write be refused before any
// product is made.
#include "bdd_lean_disjoint.h"

using namespace bdd_lean_parts;

namespace {

// The products of the disjoint cover in turn, each behind the path that
// leads to it: a node's then half gives its products until the node is
// gone (see disjoint_counts), then its else half follows, behind not x
// when the node never goes.
template <typename Sink>
class disjoint_products {
 public:
  // put(pos, neg) receives each product in turn; the counts may be kept
  // by a scope, the nodes' collapses being those of f's count.
  disjoint_products(size_t words, Sink put, disjoint_counts& counts)
      : words(words), put(put), path(2 * words, 0), counts(counts) {}

  // The first `limit` products of a's cover, each behind the path so far;
  // gives how many there were.
  uint64_t emit(fn a, uint64_t limit) {
    if (limit == 0 || a.is_zero()) return 0;
    if (a.is_one()) {
      put(path.data(), path.data() + words);
      return 1;
    }
    int32_t x = bdd_engine::index(a.n);
    uint64_t gone = counts.of_node(a).gone;
    uint64_t* pos = path.data();
    uint64_t* neg = pos + words;
    set_bit(pos, x);
    uint64_t done = emit(a.high(), gone == none ? limit : std::min(limit, gone));
    clear_bit(pos, x);
    if (done == limit) return done;
    if (gone != none) return done + emit(a.low(), limit - done);
    set_bit(neg, x);
    done += emit(a.low(), limit - done);
    clear_bit(neg, x);
    return done;
  }

 private:
  static constexpr uint64_t none = disjoint_counts::none;

  size_t words;
  Sink put;
  std::vector<uint64_t> path;
  disjoint_counts& counts;
};

}  // namespace

// The length of f's disjoint cover, with the counts kept in a scope if
// one lives: the covers asked there are of functions that share nodes.
uint64_t bdd_lean_parts::products_of(bddpp_manager* m, fn f, disjoint_counts& own) {
  if (kept_widening* kept = kept_widening_of(m)) return kept->counts_of(m).count(f);
  return own.count(f);
}

// The first `limit` products of f's disjoint cover, added to `cover`. The
// walk asks of each node what its count asked: with the counts kept in a
// scope, where the reduced cover has just counted f's products, it finds
// every answer there (with tables of its own, they were a tenth of the
// time of the sc netlist of a cycle of 64 steps).
void bdd_lean_parts::first_products(bddpp_manager* m, fn f, uint64_t limit, bdd_cubes& cover) {
  auto put = [&](uint64_t const* p, uint64_t const* n) { cover.push_back(p, n); };
  kept_widening* kept = kept_widening_of(m);
  disjoint_counts own;
  disjoint_products<decltype(put)> products(cover.words, put, kept ? kept->counts_of(m) : own);
  products.emit(f, limit);
}

struct bdd_disjoint_count::tables {
  disjoint_counts counts;
};

bdd_disjoint_count::bdd_disjoint_count() : t(new tables) {}

bdd_disjoint_count::~bdd_disjoint_count() = default;

uint64_t bdd_disjoint_count::products(bdd const& f) {
  if (!f.node()) return 0;
  return t->counts.products({f.node(), f.link_type()});
}

void bdd_lean::disjoint_cover(bddpp_manager* m, bdd const& f, bdd_cubes& cover) {
  remembered(m, f, 0, cover, [&](bdd const& g, bdd_cubes& made) {
    first_products(m, fn_of(g), disjoint_counts::most, made);
  });
}
