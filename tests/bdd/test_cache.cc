// The operation cache changes nothing that can be seen: one scripted run of
// engine operations on a manager with the cache and on one without gives
// the same transcript of global ids, link types, reference counts, node
// counters and printed texts, collections and variable insertions included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "bdd_oracle.h"
#include "bddpp.h"
#include "bddpp_int.h"

namespace {

const int N = 8;

// Everything of a result that the program can print.
void note(std::ostream& os, bddpp_manager& m, std::string const& what, bdd const& f) {
  os << what << " -> " << f.link_type() << "*" << f.node()->global_id << " refs " << f.node()->refs << " total "
     << m.Bdd_total_size() << "\n";
}

void note_texts(std::ostream& os, bddpp_manager& m, bdd const& f) {
  os << m.Print_sop_to_String(" + ", ".", "!", "", f, 1) << " | " << m.Print_sop_to_String(" + ", ".", "!", "", f, 2)
     << " | size " << m.Bdd_size(f) << "\n";
  m.Print_bdd_structure(os, f);
  m.Bdd_global_clear_marks();
  m.Print_node_for_eval_arrayless(" | ", " & ", "!", "", "", "", "0", ";", "n", os, f.node());
  os << "total " << m.Bdd_total_size() << "\n";
}

// The statistics without their first two lines, which hold an address.
std::string stats_without_address(bddpp_manager& m) {
  std::ostringstream os;
  m.Bdd_stats(os);
  std::string s = os.str();
  return s.substr(s.find('\n', s.find('\n') + 1) + 1);
}

// Operations drawn from a seeded generator on a pool of functions; the
// pool's handles are replaced as it goes, so that collections free nodes
// that later operations build again.
std::string run_script(unsigned seed, bool cache) {
  bddpp_manager m;
  m.Bdd_set_cache(cache);
  std::vector<bdd> v = make_vars(m, N);
  std::vector<bdd> pool = v;
  for (int i = 0; i < N; ++i) pool.push_back(m.Bdd_not(v[i]));
  std::mt19937 rng(seed);
  // The literals stay; the rest of the pool changes, and never to a
  // constant, which would soon fill it.
  size_t fixed = pool.size();
  for (int i = 0; i < 16; ++i)
    pool.push_back(m.Bdd_or(m.Bdd_and(v[rng() % N], v[rng() % N]), m.Bdd_xor(v[rng() % N], v[rng() % N])));
  auto pick = [&]() -> bdd const& { return pool[rng() % pool.size()]; };
  auto var = [&]() { return static_cast<int>(rng() % v.size()); };
  auto nbr = [&]() { return static_cast<size_t>(m.nbr_variables()); };
  std::ostringstream os;
  for (int step = 0; step < 1500; ++step) {
    bdd f = pick(), g = pick(), h = pick();
    bdd r;
    std::string what;
    switch (rng() % 16) {
      case 0: r = m.Bdd_and(f, g); what = "and"; break;
      case 1: r = m.Bdd_or(f, g); what = "or"; break;
      case 2: r = m.Bdd_xor(f, g); what = "xor"; break;
      case 3: r = m.Bdd_ite(f, g, h); what = "ite"; break;
      case 4: r = m.Bdd_ite(rng() % 2 ? 1 : -1, var(), g, h); what = "ite on a variable"; break;
      case 5: r = m.Bdd_exist(f, v[var()]); what = "exist"; break;
      case 6: r = m.Bdd_forall(f, m.Bdd_not(v[var()])); what = "forall"; break;
      case 7: r = m.Bdd_cube_reduce(f, m.Bdd_and(v[var()], m.Bdd_not(v[var()]))); what = "cube"; break;
      case 8: r = m.Bdd_cube_reduce(f, rng() % 2 ? v[var()] : m.Bdd_not(v[var()])); what = "literal"; break;
      case 9: {
        std::vector<int> lits(nbr());
        for (int& l : lits) l = static_cast<int>(rng() % 3);
        r = m.Bdd_eval(f, lits.data());
        int link = 1;
        bdd_node* n = m.Bdd_cube_reduce(f.link_type(), f.node(), lits.data(), link);
        note(os, m, "array", bdd(&m, link, n));
        what = "eval";
        break;
      }
      case 10: r = m.Bdd_keep_first_variables(f, var()); what = "keep"; break;
      case 11: r = m.Bdd_compose(f, v[var()], g); what = "compose"; break;
      case 12: {
        std::vector<long> p(nbr());
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<long>(i);
        std::shuffle(p.begin(), p.end(), rng);
        r = m.Bdd_replace_vars(f, p.data());
        what = "rename";
        break;
      }
      case 13: r = m.Bdd_reduce(f, g); what = "reduce"; break;
      case 14: r = m.Bdd_simplify(f, g); what = "simplify"; break;
      default: {
        std::list<bdd> cover;
        m.Bdd_sop(f, cover, static_cast<int>(rng() % 4));
        r = or_all(m, cover);
        os << "tests " << m.Bdd_equiv(f, g) << m.Bdd_imply(f, g) << m.Bdds_excl(f, g) << "\n";
        what = "cover";
      }
    }
    note(os, m, what, r);
    if (r.node()->id != -1) pool[fixed + rng() % (pool.size() - fixed)] = r;
    if (step % 97 == 0) note_texts(os, m, pick());
    if (step % 211 == 0) {
      m.Bdd_gc();
      os << stats_without_address(m);
    }
    // A variable inserted in the order moves those below it.
    if (step % 53 == 0) v.push_back(m.New_var_before(var(), "w" + std::to_string(step)));
  }
  return os.str();
}

}  // namespace

TEST(BddCache, OnAndOffGiveTheSameTranscript) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    std::string on = run_script(seed, true), off = run_script(seed, false);
    ASSERT_EQ(on.substr(0, 200), off.substr(0, 200));
    EXPECT_TRUE(on == off) << "the transcripts first differ at character "
                           << std::mismatch(on.begin(), on.end(), off.begin(), off.end()).first - on.begin();
  }
}

// Clauses of three literals over enough variables that the cache doubles
// several times, the conjunction collected along the way: the entries kept
// across a doubling and those a collection forgets must give the same
// results, ids and counts as no cache at all.
static std::string clause_script(bool cache, size_t& cache_slots) {
  const int n = 18;
  bddpp_manager m;
  m.Bdd_set_cache(cache);
  std::vector<bdd> v = make_vars(m, n);
  std::mt19937 rng(7);
  std::ostringstream os;
  bdd f = m.Bdd_one(), g = m.Bdd_zero();
  for (int k = 0; k < 60; ++k) {
    bdd c = m.Bdd_zero(), t = m.Bdd_one();
    for (int l = 0; l < 3; ++l) {
      bdd x = v[rng() % n];
      c = m.Bdd_or(c, rng() % 2 ? x : m.Bdd_not(x));
      t = m.Bdd_and(t, rng() % 2 ? x : m.Bdd_not(x));
    }
    f = m.Bdd_and(f, c);
    g = m.Bdd_or(g, t);
    bdd r = m.Bdd_ite(v[k % n], f, g);
    note(os, m, "clause", f);
    note(os, m, "term", g);
    note(os, m, "ite", r);
    if (k % 15 == 14) {
      m.Bdd_gc();
      os << stats_without_address(m);
    }
  }
  cache_slots = bdd_engine::cache(&m).table.size();
  return os.str();
}

TEST(BddCache, DoublingsAndCollectionsGiveTheSameTranscript) {
  size_t on_slots = 0, off_slots = 0;
  std::string on = clause_script(true, on_slots), off = clause_script(false, off_slots);
  EXPECT_GE(on_slots, 4 * bdd_cache::first_slots);  // two doublings at least
  EXPECT_TRUE(on == off) << "the transcripts first differ at character "
                         << std::mismatch(on.begin(), on.end(), off.begin(), off.end()).first - on.begin();
}

// A node taken out of the unique table from outside is not found again by
// the walk, which makes a new one: the cache must not answer with the old;
// nor does a collection free it.
TEST(BddCache, ANodeRemovedFromTheTableIsNotGivenBack) {
  for (bool cache : {true, false}) {
    SCOPED_TRACE(cache);
    bddpp_manager m;
    m.Bdd_set_cache(cache);
    std::vector<bdd> v = make_vars(m, 2);
    bdd f = m.Bdd_and(v[0], v[1]);
    m.Map_suppress(f.node());
    bdd g = m.Bdd_and(v[0], v[1]);
    EXPECT_NE(g.node(), f.node());
    EXPECT_EQ(g.node()->global_id, f.node()->global_id + 1);
    m.Map_integrate(f.node());  // f's node stands again under its key
    EXPECT_EQ(m.Bdd_and(v[1], v[0]).node(), f.node());
    // A collection frees the unreferenced nodes of the table only.
    bdd_node* out = f.node();
    m.Map_suppress(out);
    f = bdd();
    g = bdd();
    m.Bdd_gc();
    EXPECT_EQ(out->manager(), &m);
    m.Map_integrate(out);
    EXPECT_EQ(m.Bdd_and(v[0], v[1]).node(), out);
  }
}

// A node that Map_integrate replaced in the table is not the table's any
// more: collected as a child, it must not take its replacement's entry
// with it, or the next walk makes a second node of one function. Both ways
// of emptying the table are taken: few nodes (all re-entered) and many
// (each removed).
TEST(BddCache, ANodeReplacedInTheTableLeavesItsReplacementThere) {
  for (int others : {0, 36}) {
    SCOPED_TRACE(others);
    bddpp_manager m;
    std::vector<bdd> v = make_vars(m, 3 + others + 1);
    std::vector<bdd> kept;
    for (int i = 3; i < 3 + others; ++i) kept.push_back(m.Bdd_and(v[i], v[i + 1]));
    bdd f = m.Bdd_and(v[1], v[2]);
    m.Map_suppress(f.node());
    bdd g = m.Bdd_and(v[1], v[2]);  // a second node under f's key
    bdd h = m.Bdd_and(v[0], g);     // whose only reference is h's node
    bdd_node* replaced = g.node();
    ASSERT_NE(replaced, f.node());
    g = bdd();
    m.Map_integrate(f.node());
    h = bdd();
    m.Bdd_gc();
    EXPECT_EQ(m.Bdd_and(v[2], v[1]).node(), f.node());
    EXPECT_EQ(replaced->manager(), &m);  // not freed: it is in no table
  }
}

TEST(BddCache, NewManagersTakeTheDefault) {
  bddpp_manager on;
  EXPECT_EQ(on.Bdd_cache_is_on(), 1);
  bddpp_manager::Bdd_set_cache_default(0);
  bddpp_manager off;
  bddpp_manager::Bdd_set_cache_default(1);
  EXPECT_EQ(off.Bdd_cache_is_on(), 0);
  off.Bdd_set_cache(1);
  EXPECT_EQ(off.Bdd_cache_is_on(), 1);
}

// The switch that the whole-run comparisons of the program use.
TEST(BddCache, DefaultFromTheEnvironmentUntilSet) {
  bddpp_manager::Bdd_set_cache_default(-1);
  struct cas {
    const char* valeur;  // null: unset
    int on;
  } const table[] = {{nullptr, 1}, {"0", 0}, {"1", 1}, {"", 1}, {"00", 1}};
  for (auto const& c : table) {
    if (c.valeur)
      setenv("TARVEK_BDD_CACHE", c.valeur, 1);
    else
      unsetenv("TARVEK_BDD_CACHE");
    bddpp_manager m;
    EXPECT_EQ(m.Bdd_cache_is_on(), c.on) << (c.valeur ? c.valeur : "unset");
  }
  setenv("TARVEK_BDD_CACHE", "0", 1);
  bddpp_manager::Bdd_set_cache_default(1);
  bddpp_manager set;
  EXPECT_EQ(set.Bdd_cache_is_on(), 1);
  unsetenv("TARVEK_BDD_CACHE");
  bddpp_manager::Bdd_set_cache_default(-1);
}

// The lean covers' memo gives back the cubes put under a key, whole and
// of that kind only, while they are in one of the two newest generations
// of their kind: a kind filling its store never pushes out another's, and
// a cover put before the older generation was emptied is gone. Covers of
// other widths and covers past a quarter of the store are never given.
TEST(BddCache, LeanMemoKeepsTheNewestCoversOfEachKind) {
  const int32_t nbr_var = 70;  // two words a row
  auto cover = [&](uint64_t seed, size_t cubes) {
    bdd_cubes c(nbr_var);
    std::mt19937_64 r(seed);
    for (size_t k = 0; k < cubes; ++k) {
      uint64_t p[2] = {r(), r() & 63}, n[2] = {r() & ~p[0], r() & ~p[1] & 63};
      c.push_back(p, n);
    }
    return c;
  };
  auto same_cubes = [](bdd_cubes const& a, bdd_cubes const& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      for (size_t w = 0; w < a.words; ++w)
        if (a.pos(k)[w] != b.pos(k)[w] || a.neg(k)[w] != b.neg(k)[w]) return false;
    return true;
  };
  bdd_lean_memo memo;
  // Keys as tagged node words are: aligned, never 0.
  auto key = [](uintptr_t j) { return 16 * (j + 1); };
  // Each cover an eighth of a generation: the ninth put of a kind starts
  // a generation, the seventeenth empties the one of the first eight.
  const size_t cubes = bdd_lean_memo::most_words / 2 / 8 / 4;
  // The other kind's cover first: in one store shared by the kinds, the
  // seventeen that follow would have emptied its generation.
  memo.put(key(0), 2, cover(100, cubes));
  for (uintptr_t j = 0; j < 17; ++j) memo.put(key(j), 1, cover(j, cubes));
  struct { uintptr_t j, kind; bool kept; uint64_t seed; } const asked[] = {
      {0, 1, false, 0}, {7, 1, false, 7}, {8, 1, true, 8}, {15, 1, true, 15},
      {16, 1, true, 16}, {0, 2, true, 100}, {1, 2, false, 0}, {0, 3, false, 0},
  };
  for (auto const& a : asked) {
    SCOPED_TRACE(std::to_string(a.j) + " of kind " + std::to_string(a.kind));
    bdd_cubes got(nbr_var);
    ASSERT_EQ(memo.find(key(a.j), a.kind, got), a.kept);
    EXPECT_TRUE(a.kept ? same_cubes(got, cover(a.seed, cubes)) : got.empty());
  }
  bdd_cubes narrow(nbr_var - 1);
  EXPECT_FALSE(memo.find(key(16), 1, narrow));
  memo.put(key(40), 2, cover(40, bdd_lean_memo::most_words / 4 / 4 + 1));
  bdd_cubes got(nbr_var);
  EXPECT_FALSE(memo.find(key(40), 2, got));
  memo.clear();
  EXPECT_FALSE(memo.find(key(16), 1, got));
  EXPECT_FALSE(memo.find(key(0), 2, got));
}
