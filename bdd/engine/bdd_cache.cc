// The operation cache of a manager and the memo of one call: what a hit
// may return is explained in bdd_cache.h.
#include <cstdlib>
#include <string>

#include "bddpp_int.h"

void bdd_result_table::resize(size_t slots) {
  // The new slots are taken before the old ones are let go: a failed
  // allocation leaves the table as it was.
  std::vector<entry> old_entries(slots);
  std::vector<uint8_t> old_tags(slots, 0);
  old_entries.swap(entries);  // the old ones, from here on
  old_tags.swap(tags);
  mask = slots - 1;
  for (size_t i = 0; i < old_entries.size(); ++i)
    if (old_tags[i]) put(old_entries[i].f, old_entries[i].g, old_entries[i].r);
}

bdd_memo::bdd_memo(bddpp_manager* m) : manager(m), on(bdd_engine::cache(m).on), entries(on ? 64 : 0) {}

bool bdd_memo::find(bdd const& f, bdd& r) const {
  bdd_node* n;
  int link;
  if (!find(f.link_type(), f.node(), n, link)) return false;
  r = bdd(manager, link, n);
  return true;
}

void bdd_memo::put(int link, bdd_node const* n, bdd_node* r, int r_link) {
  if (!on) return;
  if (entries.full(1, 2)) entries.resize(2 * entries.capacity(), [](entry const& e) { return hash(e.key); });
  uintptr_t key = bdd_tagged(link, n);
  entries.put_at(entries.place(hash(key), same{key}), entry{key, bdd_tagged(r_link, r)});
}

void bddpp_manager::Bdd_set_cache(int on) {
  store->cache.on = on != 0;
  store->cache.flush();
}

int bddpp_manager::Bdd_cache_is_on() const { return store->cache.on; }

// Until the program sets it, the default comes from TARVEK_BDD_CACHE: "0"
// turns the cache off in every manager, so that the tests can compare whole
// runs of the program with and without it.
static int cache_default = -1;

void bddpp_manager::Bdd_set_cache_default(int on) { cache_default = on < 0 ? -1 : on != 0; }

bool bdd_engine::cache_default_on() {
  if (cache_default >= 0) return cache_default != 0;
  const char* e = std::getenv("TARVEK_BDD_CACHE");
  return !(e && std::string(e) == "0");
}
