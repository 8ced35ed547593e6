// Node storage of a manager: nodes in chunks that never move, the unique
// table on exact keys, and the shared support sets.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>

#include "bddpp_int.h"

void bdd_fatal() {
  std::cerr.flush();
  std::exit(1);
}

bdd_storage::bdd_storage() : map(*this) {}

bdd_storage::~bdd_storage() {
  for (bdd_support* s : supports) delete s;
  for (bdd_node* b : blocks) {
    bdd_block_head* h = bdd_block_head::of(b);
    std::free(h->print_ids);
    std::free(h->visits);
  }
  for (void* s : slabs) std::free(s);
}

// Slabs double from one block up to 32 (2 MB): a small manager takes one
// block, a large one few slabs, each wasting at most its alignment.
void bdd_storage::add_block() {
  constexpr size_t most_slab = 32 * bdd_block_head::bytes;
  if (slab_next == slab_end) {
    size_t bytes = last_slab ? std::min(2 * last_slab, most_slab) : bdd_block_head::bytes;
    void* slab = std::aligned_alloc(bdd_block_head::bytes, bytes);
    if (!slab) throw std::bad_alloc();
    slabs.push_back(slab);
    last_slab = bytes;
    slab_next = static_cast<char*>(slab);
    slab_end = slab_next + bytes;
  }
  // Slot numbers are 32 bits: past 2^20 blocks (2.8 billion nodes) there
  // is no number left.
  if (blocks.size() >> (32 - bdd_block_head::number_shift)) throw std::bad_alloc();
  auto* h = reinterpret_cast<bdd_block_head*>(slab_next);
  slab_next += bdd_block_head::bytes;
  h->manager = owner;
  h->blocks = &blocks_by_number;
  h->print_ids = nullptr;
  h->visits = nullptr;
  h->first = static_cast<uint32_t>(blocks.size() << bdd_block_head::number_shift);
  auto* base = reinterpret_cast<bdd_node*>(h);
  blocks.push_back(base);
  blocks_by_number = blocks.data();
  fresh = base + bdd_block_head::head_slots;
  fresh_end = base + bdd_block_head::slots;
}

void* bdd_storage::block_table(size_t entry) {
  void* t = std::calloc(bdd_block_head::slots, entry);
  if (!t) throw std::bad_alloc();
  return t;
}

// A free slot is not `stored`; its print id goes back to 0 for the next
// node, its stamp stays (it is older than every walk to come).
void bdd_storage::empty_slot(bdd_node* n) {
  n->stored = 0;
  n->in_table = 0;
  n->doomed = 0;
  bdd_block_head& h = head(n);
  if (h.print_ids) h.print_ids[bdd_block_head::slot_of(n)] = 0;
}

void bdd_storage::release(bdd_node* n) {
  forget_support(n);
  empty_slot(n);
  n->then_number = free_list ? bdd_block_head::number_of(free_list) : 0;
  free_list = n;
}

void bdd_storage::forget_support(bdd_node const* n) {
  if (support_of_node.empty()) return;
  auto it = support_of_node.find(n);
  if (it == support_of_node.end()) return;
  drop_support(it->second);
  support_of_node.erase(it);
}

// One pass through memory: the doomed nodes are released, the other nodes
// of the table entered again, and the free slots listed so that allocation
// goes up through memory.
void bdd_storage::refill() {
  map.clear();
  free_list = nullptr;
  bdd_unique_table::refiller into(map);
  for (size_t b = blocks.size(); b-- > 0;) {
    bdd_node* end = b + 1 == blocks.size() ? fresh : blocks[b] + bdd_block_head::slots;
    for (bdd_node* n = end; n-- != blocks[b] + bdd_block_head::head_slots;) {
      if (n->stored && n->doomed) {
        forget_support(n);
        empty_slot(n);
      }
      if (!n->stored) {
        n->then_number = free_list ? bdd_block_head::number_of(free_list) : 0;
        free_list = n;
      } else if (n->in_table) {
        into.add(n);
      }
    }
  }
}

void bdd_storage::clear_visits() {
  for (bdd_node* b : blocks) {
    bdd_block_head* h = bdd_block_head::of(b);
    if (h->visits) std::fill(h->visits, h->visits + bdd_block_head::slots, 0u);
  }
}

bdd_support const* bdd_storage::support_of(std::vector<int32_t> const& ids) {
  size_t h = ids.size();
  for (int32_t i : ids) h = (h ^ static_cast<uint32_t>(i)) * 0x100000001b3ULL;
  bdd_support probe{h, 0, ids};
  auto it = supports.find(&probe);
  if (it != supports.end()) {
    ++(*it)->refs;
    return *it;
  }
  auto* s = new bdd_support{h, 1, ids};
  supports.insert(s);
  return s;
}

void bdd_storage::drop_support(bdd_support const* s) {
  auto* owned = const_cast<bdd_support*>(s);
  if (--owned->refs == 0) {
    supports.erase(owned);
    delete owned;
  }
}

bdd_unique_table::bdd_unique_table(bdd_storage const& store)
    : store(store), slots(1024), width(bdd_block_head::number_shift) {
  vacate_all();
}

void bdd_unique_table::clear() {
  if (slots.size() == 0) return;
  slots.clear();
  vacate_all();
}

void bdd_unique_table::insert(bdd_node* n) {
  if (full()) grow();
  uint32_t h = hash_of(n);
  size_t i = position(h, n->id, n->else_link, n->then_number, n->else_number);
  if (uint32_t w = slots.at(i)) node_in(w)->in_table = 0;
  uint32_t w = word(n, h);
  slots.put_at(i, w);
  occupy(i);
  n->in_table = 1;
}

// The nodes are read in storage order, through memory once, rather than
// in table order; a slot's own hash bits would not place it.
void bdd_unique_table::grow() {
  slots.resize_empty(slots.capacity() * 2);
  vacate_all();
  refiller into(*this);
  store.for_each_slot([&](bdd_node& n) {
    if (n.in_table) into.add(&n);
  });
}

void bdd_unique_table::widen() {
  uint32_t numbers = number_mask();
  ++width;
  slots.for_each([&](uint32_t& w) { w = (w & numbers) | ((w & ~numbers) << 1); });
}

void bdd_unique_table::erase(bdd_node* n) {
  size_t i = position(hash_of(n), n->id, n->else_link, n->then_number, n->else_number);
  uint32_t w = slots.at(i);
  if (!w) return;
  node_in(w)->in_table = 0;
  vacate(slots.erase_at(i, [&](uint32_t x) { return hash_of(node_in(x)); }));
}

// Stamps are per manager; when they wrap, every node forgets its stamp.
uint32_t bdd_engine::new_visit(bdd_node const* n) {
  if (!n || !n->stored) return 1;
  bdd_storage& st = *n->manager()->store;
  if (++st.visit_stamp == 0) {
    st.clear_visits();
    st.visit_stamp = 1;
  }
  return st.visit_stamp;
}

void bdd_engine::counter_exhausted() {
  std::cerr << "FATAL ERROR in bddpp_manager: node creation counter exhausted!" << std::endl;
  bdd_fatal();
}

std::vector<bdd_node*> bdd_engine::nodes_by_signature(bddpp_manager* m) {
  std::vector<bdd_node*> nodes;
  nodes.reserve(m->store->map.size());
  m->store->map.for_each([&](bdd_node* n) { nodes.push_back(n); });
  std::sort(nodes.begin(), nodes.end(), [](bdd_node const* x, bdd_node const* y) {
    int64_t sx = x->signature(), sy = y->signature();
    return sx != sy ? sx < sy : x->global_id < y->global_id;
  });
  return nodes;
}
