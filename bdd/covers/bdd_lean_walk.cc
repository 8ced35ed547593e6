// The search of the prime implicants follows the ternary tree, whose
// leaves can outnumber the primes exponentially (an or of n variables
// offers 2^n - 1 cubes for n primes): the order of the primes depends on
// every cube offered before them. Its cost per leaf is what is lowered
// here, a subtree met with nothing to replace is taken once per function,
// and a threshold (at least m of n literals, times a cube) met that way
// gives its primes in the walk's order without being walked. A tree that
// would still offer more cubes than the manager's bound is not walked:
// its primes come by the usual recursion, in the order in which the walk
// offers their cubes, and the manager keeps a note of it.
#include "bdd_lean_walk.h"
#include "bdd_lean_walk_words.h"

using namespace bdd_lean_parts;

namespace {

// The ternary tree of the prime implicants, one node per function (the
// subtree of a function is the same wherever it is met), walked in the
// tree's order: then child, else child, consensus child. Each true leaf
// offers the cube of its path to a list: the first entry that the cube
// contains (whose literals include all of the cube's) is replaced by it,
// otherwise the cube goes to the back.
//
// The entries that a cube of the subtree below a path can replace are
// among those holding every literal of the path: the walk keeps them, in
// list order, for each path on its way down, as those listed when the path
// was reached and every entry appended since. Neither change of the list
// takes an entry out of these: an entry replaced takes the cube of the
// current path, which holds every path above, and an entry appended holds
// every path above as well.
//
// No entry contains a later one at the end (the scan would have stopped
// there), each prime is offered and stays where it lands, and every other
// entry lies within a prime; so the entries that no earlier entry
// contains, which the absorption keeps, are the entries that are primes,
// each once. A list of a few thousand entries or fewer finds them by
// comparing its entries (maximal_entries); a longer one takes them from
// the usual recursion on the same functions: those of the consensus, and
// those of each cofactor that the other cofactor does not hold, behind
// the literal of the top variable.
class implicant_search : implicant_tree {
 public:
  implicant_search(bddpp_manager* m, bdd const& f, uint64_t bound)
      : implicant_tree(m, f, bound), list(nbr_var), holders(128 * list.words) {
    path.assign(2 * list.words, 0);
  }

  // The primes in the walk's order, or false when the walk would offer
  // more cubes than the bound: when the tree offers more than twice as
  // many even with its thresholds taken alone, without walking, or as
  // soon as the walk's own count passes the bound. A tree within the
  // bound is walked as it always was.
  //
  // Why twice: the walk counts far fewer cubes than the tree offers, a
  // subtree met with nothing to replace being taken once and its entries
  // counted again, not its cubes. On the widest charts that compiled in
  // about a second it counts about a quarter of them (an or of 20 inputs:
  // 3.1 million offered, 750 thousand counted; at least 4 of 14: 1.7
  // million and 510 thousand), while the next widths offer more than
  // twice the bound (an or of 22: 12.6 million) and are not started.
  bool run(bdd_cubes& primes) {
    candidates.emplace_back();
    try {
      if (!offers_within(bound > unknown / 2 ? unknown : 2 * bound)) return false;
      // Room for the entries that the walk may count (the tree's offers with
      // its thresholds alone), taken from the system as it is written:
      // grown by copies, the list would need three times its size at each
      // growth.
      list.reserve(static_cast<size_t>(std::min<uint64_t>(offers(top, true), uint64_t{1} << 22)));
      walk(top, 0, true);
    } catch (too_many const&) {
      return false;
    }
    if (list.size() <= most_compared) {
      maximal_entries(primes);
      return true;
    }
    bdd_cubes const& all = primes_of_top(true);
    size_t stride = 2 * list.words;
    auto before = [stride](uint64_t const* a, uint64_t const* b) {
      return std::lexicographical_compare(a, a + stride, b, b + stride);
    };
    std::vector<uint64_t const*> sorted;
    for (size_t k = 0; k < all.size(); ++k) sorted.push_back(all.pos(k));
    std::sort(sorted.begin(), sorted.end(), before);
    for (size_t k = 0; k < list.size(); ++k)
      if (std::binary_search(sorted.begin(), sorted.end(), list.pos(k), before)) primes.push_back(list.pos(k), list.neg(k));
    return true;
  }

  // The entries that lie within no other entry, in list order: every
  // prime is an entry and every entry an implicant, so that an entry that
  // is no prime lies within a prime, which is an entry, and a prime lies
  // within none. Comparing a few entries costs less than finding the
  // primes again by the sets of every function below the top one, a tenth
  // of the time of the next states of a cycle of 256 steps; only an entry
  // with fewer literals can hold another within it. The comparisons grow
  // as the square of the entries: past a few thousand, the sets answer.
  static constexpr size_t most_compared = 2048;
  void maximal_entries(bdd_cubes& primes) {
    size_t words = list.words;
    std::vector<std::pair<int32_t, uint32_t>> by_size(list.size());
    for (size_t k = 0; k < list.size(); ++k) by_size[k] = {literal_count(list, k), static_cast<uint32_t>(k)};
    std::sort(by_size.begin(), by_size.end());
    for (size_t k = 0; k < list.size(); ++k) {
      int32_t size = literal_count(list, k);
      bool within = false;
      for (size_t j = 0; j < by_size.size() && by_size[j].first < size && !within; ++j) {
        uint32_t wider = by_size[j].second;
        within = literals_within(list.pos(wider), list.neg(wider), list.pos(k), list.neg(k), words);
      }
      if (!within) primes.push_back(list.pos(k), list.neg(k));
    }
  }

  // The primes in the order in which the walk offers their cubes: at the
  // first variable where two differ, the positive literal, then the
  // negative one, then none.
  void run_by_cubes(bdd_cubes& primes) {
    bdd_cubes const& all = primes_of_top(false);
    size_t words = list.words;
    auto before = [words](uint64_t const* a, uint64_t const* b) { return literals_first(a, b, words); };
    std::vector<uint64_t const*> sorted;
    for (size_t k = 0; k < all.size(); ++k) sorted.push_back(all.pos(k));
    std::sort(sorted.begin(), sorted.end(), before);
    for (uint64_t const* c : sorted) primes.push_back(c, c + words);
  }

 private:
  // The primes of the whole tree's function, where the list is too long
  // to compare its entries: the walk tells them from its other entries.
  // Those of a tree too wide to walk, while a manager aside is kept, are
  // found there with the prime sets that it keeps: the
  // reduced cover of the same function takes them again from those sets
  // instead of making every consensus anew. A walked tree's are few, and
  // kept they would only hold memory. The consensus nodes are then made in
  // the manager aside, not in m: m's count of nodes made and the ids it
  // gives later differ, which only managers whose counts and ids no text
  // shows may allow (the automaton's, the one manager with lean covers).
  bdd_cubes const& primes_of_top(bool walked) {
    // A function that simplify3 made gives them by consensus on the cubes
    // it or-ed, with no consensus function made anywhere.
    if (!top_primes && primes_made_of(m, fn_of(nodes[top].f), UINT32_MAX, by_consensus)) top_primes = &by_consensus;
    if (!top_primes && !walked && bdd_engine::store(m).work_aside) {
      bdd_work_aside(m, nodes[top].f, [&](bddpp_manager* s, bdd const& g) {
        if (prime_sets* kept = kept_prime_sets(m, s, uint32_t{1} << 22)) top_primes = kept->of(g);
      });
    }
    if (!top_primes) top_primes = all_primes.of(nodes[top].f);
    return *top_primes;
  }

  // One call of the walk that waits on the walk's own stack: a path is as
  // long as the variables, and the calls of the recursion, two a level,
  // overflowed a stack of 256 KB on a ring of 300 steps. The frames run
  // in the order of the recursion's calls, the consensus child of a node
  // taking the place of the node's frame.
  struct frame {
    enum stage_t : uint8_t { visit, then_walked, else_walked, alone_walked, single_walked } stage;
    bool safe;
    int32_t k;
    size_t depth;
    size_t mark;        // then_walked, else_walked: the list before the then child; alone_walked: the list before;
                        // single_walked: the nodes of the chain walked
    uint64_t shortened;  // alone_walked: the count before
  };

  // k: the function below the path; depth: the candidates of the path;
  // safe: no later cube of the walk can replace an entry below the path
  // (see walk_alone).
  //
  // A child to visit is always the last frame left, the next one run: it
  // waits in `next` instead, one write rather than a push and a pop.
  void walk(int32_t k, size_t depth, bool safe) {
    std::vector<frame>& stack = frames;
    stack.clear();
    visit_next(k, depth, safe);
    while (has_next || !stack.empty()) {
      frame f = next;
      if (has_next) {
        has_next = false;
      } else {
        f = stack.back();
        stack.pop_back();
      }
      switch (f.stage) {
        case frame::visit: visit(f.k, f.depth, f.safe); break;
        case frame::then_walked: then_walked(f); break;
        case frame::else_walked: else_walked(f); break;
        case frame::alone_walked: alone_walked(f); break;
        case frame::single_walked: single_walked(f); break;
      }
    }
  }

  void visit_next(int32_t k, size_t depth, bool safe) {
    next = {frame::visit, safe, k, depth, 0, 0};
    has_next = true;
  }

  void visit(int32_t k, size_t depth, bool safe) {
    if (k == 1) {
      offer(depth);
      return;
    }
    if (k == 0) return;
    if (candidates[depth].listed.empty() && candidates[depth].tail == list.size())
      walk_alone(k, depth, safe);
    else
      walk_children(k, depth, safe);
  }

  // A cube that lacks the literal of a variable of the path and replaces an
  // entry below it comes from the consensus child of that variable's node,
  // the only later child that does not hold the opposite literal: the path
  // is safe where each of those consensus children is false.
  //
  // The then child, the else child, then the consensus child, each after
  // the frames that the one before leaves have run.
  void walk_children(int32_t k, size_t depth, bool safe) {
    expand(k);
    int32_t i = nodes[k].index;
    int32_t then_k = nodes[k].child[0], else_k = nodes[k].child[1], cons_k = nodes[k].child[2];
    // What the then child appends holds the top variable positive: the else
    // child need not look at it.
    size_t before_then = list.size();
    if (then_k == 0 || else_k == 0) {
      walk_single(k, depth, safe);
      return;
    }
    bool below_safe = safe && cons_k == 0;
    // Nor can the then child replace an entry that holds the variable
    // negative: the candidates of both children come from one pass.
    bool both = then_k > 1 && else_k > 1;
    if (both) split_holding(depth, i, before_then);
    set_bit(path.data(), i);
    frames.push_back({frame::then_walked, safe, k, depth, before_then, 0});
    if (both)
      visit_next(then_k, depth + 1, below_safe);
    else
      branch(then_k, depth, 0, i, before_then, below_safe);
  }

  // A node with a false child has a false consensus child too: its one
  // other child is walked below its literal, and the walk comes back only
  // to take the literal off the path. Such nodes follow one another (a
  // cube's literals), and a long list meets the same ones again under many
  // paths: on the user's packing line, 10 million of them for 570,000
  // entries. Where the next ones are known (expanded) and lead to a node
  // with two children, their candidates are kept in one pass, each word
  // taken through the literals until it loses its last entry; the walk
  // stops where the old one did, at the first node without candidates,
  // which then walks alone.
  void walk_single(int32_t k, size_t depth, bool safe) {
    size_t half;
    int32_t i, child;
    single_step(k, half, i, child);
    set_bit(path.data() + half, i);
    frames.push_back({frame::single_walked, safe, k, depth, 1, 0});
    if (child <= 1) {
      branch(child, depth, half, i, list.size(), safe);
      return;
    }
    keep_holding(depth, half, i, list.size());
    ++depth;
    chain.clear();
    if (!candidates[depth].listed.empty())
      for (int32_t c = child; is_single(c); c = single_child(c)) chain.push_back(c);
    if (chain.empty()) {
      visit_next(child, depth, safe);
      return;
    }
    size_t levels = chain.size();
    chain_holders.clear();
    for (int32_t c : chain) {
      int32_t ci, next;
      single_step(c, half, ci, next);
      chain_holders.push_back(&holders[half * 64 + static_cast<size_t>(ci)]);
    }
    if (candidates.size() <= depth + levels) candidates.resize(depth + levels + 1);
    entry_words const& from = candidates[depth].listed;
    size_t n = from.size(), kept = 0, most = 0;
    chained.write(n);
    uint32_t* places = chained.written_places();
    uint64_t* words = chained.written_words();
    for (size_t r = 0; r < n; ++r) {
      uint32_t w = from.place(r);
      uint64_t bits = from.word(r);
      size_t j = 0;
      for (; j < levels; ++j) {
        uint64_t left = bits & chain_holders[j]->word(w);
        if (!left) break;
        bits = left;
      }
      most = std::max(most, j);
      places[kept] = w;
      words[kept] = bits;
      kept += j == levels;
    }
    chained.set_size(kept);
    size_t done = std::min(levels, most + 1);
    for (size_t j = 0; j < done; ++j) {
      int32_t ci, next;
      single_step(chain[j], half, ci, next);
      set_bit(path.data() + half, ci);
    }
    // One frame takes the chain's literals off the path: a frame for each
    // (30 million on the user's packing line at -O2) was a push and a pop
    // each.
    frames.push_back({frame::single_walked, safe, chain[0], depth, done, 0});
    if (done < levels) chained.set_size(0);
    candidates[depth + done].listed.swap(chained);
    candidates[depth + done].tail = list.size();
    visit_next(single_child(chain[done - 1]), depth + done, safe);
  }

  // A node of the walk with a false child and another child that is no
  // leaf, already expanded.
  bool is_single(int32_t k) const {
    if (k <= 1 || !nodes[k].expanded) return false;
    int32_t then_k = nodes[k].child[0], else_k = nodes[k].child[1];
    return (then_k == 0) != (else_k == 0) && then_k + else_k > 1;
  }
  int32_t single_child(int32_t k) const { return nodes[k].child[0] + nodes[k].child[1]; }
  void single_step(int32_t k, size_t& half, int32_t& i, int32_t& child) const {
    node const& n = nodes[k];
    bool positive = n.child[1] == 0;
    half = positive ? 0 : list.words;
    i = n.index;
    child = positive ? n.child[0] : n.child[1];
  }

  // The literals of `mark` nodes of a chain, from f.k on.
  void single_walked(frame const& f) {
    int32_t k = f.k;
    for (size_t j = 0; j < f.mark; ++j) {
      node const& n = nodes[k];
      clear_bit(path.data() + (n.child[1] == 0 ? 0 : list.words), n.index);
      k = single_child(k);
    }
  }

  void then_walked(frame const& f) {
    node const& n = nodes[f.k];
    int32_t i = n.index, then_k = n.child[0], else_k = n.child[1];
    bool below_safe = f.safe && n.child[2] == 0;
    clear_bit(path.data(), i);
    set_bit(path.data() + list.words, i);
    frames.push_back({frame::else_walked, f.safe, f.k, f.depth, f.mark, 0});
    if (then_k > 1 && else_k > 1) {
      candidates[f.depth + 1].listed.swap(else_listed[f.depth + 1]);
      candidates[f.depth + 1].tail = list.size();
      visit_next(else_k, f.depth + 1, below_safe);
    } else {
      branch(else_k, f.depth, list.words, i, f.mark, below_safe);
    }
  }

  void else_walked(frame const& f) {
    clear_bit(path.data() + list.words, nodes[f.k].index);
    visit_next(nodes[f.k].child[2], f.depth, f.safe);
  }

  // The candidates of the path one literal longer, with the literal at
  // index i positive (in candidates) and negative (in else_listed, whose
  // tail is set when the else child starts: what the then child appends
  // holds i positive).
  void split_holding(size_t depth, int32_t i, size_t end) {
    if (candidates.size() <= depth + 1) candidates.emplace_back();
    if (else_listed.size() <= depth + 1) else_listed.resize(depth + 2);
    candidates_of const& from = candidates[depth];
    entry_words& then_listed = candidates[depth + 1].listed;
    entry_words& other = else_listed[depth + 1];
    entry_bits const& positive = holders[static_cast<size_t>(i)];
    entry_bits const& negative = holders[list.words * 64 + static_cast<size_t>(i)];
    // Each word written to both and kept by those it leaves entries in: no
    // branch to guess on bits that follow no pattern.
    size_t n = from.listed.size(), to_then = 0, to_else = 0;
    then_listed.write(n);
    other.write(n);
    uint32_t* then_places = then_listed.written_places();
    uint64_t* then_words = then_listed.written_words();
    uint32_t* else_places = other.written_places();
    uint64_t* else_words = other.written_words();
    for (size_t k = 0; k < n; ++k) {
      uint32_t w = from.listed.place(k);
      uint64_t bits = from.listed.word(k), p = bits & positive.word(w), q = bits & negative.word(w) & ~p;
      then_places[to_then] = w;
      then_words[to_then] = p;
      else_places[to_else] = w;
      else_words[to_else] = q;
      to_then += p != 0;
      to_else += q != 0;
    }
    then_listed.set_size(to_then);
    other.set_size(to_else);
    append_holding(then_listed, static_cast<size_t>(i), from.tail, end);
    append_holding(other, list.words * 64 + static_cast<size_t>(i), from.tail, end);
    candidates[depth + 1].tail = list.size();
  }

  // A child below the literal at index i (in the half of the rows given,
  // see keep_holding): a true leaf needs only the first candidate.
  void branch(int32_t k, size_t depth, size_t half, int32_t i, size_t end, bool safe) {
    if (k == 0) return;
    if (k != 1) {
      keep_holding(depth, half, i, end);
      visit_next(k, depth + 1, safe);
      return;
    }
    candidates_of const& from = candidates[depth];
    size_t j = list.size();
    entry_bits const& holds = holders[half * 64 + static_cast<size_t>(i)];
    for (size_t k = 0; k < from.listed.size() && j == list.size(); ++k)
      if (uint64_t bits = from.listed.word(k) & holds.word(from.listed.place(k)))
        j = 64 * from.listed.place(k) + static_cast<size_t>(__builtin_ctzll(bits));
    if (j == list.size())
      holding(half * 64 + i, from.tail, end, [&](uint32_t w, uint64_t bits) {
        j = 64 * w + static_cast<size_t>(__builtin_ctzll(bits));
        return true;
      });
    place(j);
  }

  // Without a candidate, the subtree meets only what it appends itself:
  // the same entries behind any path, kept once per function.
  //
  // A threshold times a cube (threshold_forms) met this way on a safe path
  // appends its primes alone, in the order that its walk would leave them:
  // the entries it would add besides are no primes, and no later cube can
  // replace one, so that no later cube lands elsewhere for their absence.
  // The entries kept for such a subtree then serve again on safe paths only.
  //
  // Why the order: let T . C be at least `need` of the literals L and
  // the cube C. At a node of an L variable the then and else children are
  // the function with that literal true (one less needed) and false, and
  // the consensus, their conjunction, equals the child with the literal
  // false; at a C variable the other children are false. A path thus says
  // true, false or nothing of each literal of L in index order, and ends
  // on a true leaf when `need` are true. Its cube is (S, N): S the
  // literals said true, |S| = need, N those said false, all before the
  // last of S. An entry within the prime S (holding its literals) holds S
  // and no other literal of L said true, |S| being need: its true set is
  // S, and a cube that replaces it holds no more than it and is an
  // implicant, so has S as well. The prime S, offered after every (S, N)
  // with N not empty (these say false where S says nothing), replaces the
  // first entry with true set S, made when the first of them came: the
  // path that says false wherever it can before the last of S, no entry
  // with true set S being there before. Two such paths of primes S and S'
  // part at the first literal of L in one prime and not in the other
  // (before both ends: past its end a path holds need literals true, so
  // the other would hold them too), one saying true and the other false;
  // true comes first on a positive literal (the then child), false first
  // on a negative one. So the primes stand in the lexicographic order of
  // the key that has, for each variable of L in index order, 0 where (the
  // prime holds the literal) equals (the literal is positive), else 1;
  // with positive literals, that of the primes' index sets.
  void walk_alone(int32_t k, size_t depth, bool safe) {
    if (alone.size() <= static_cast<size_t>(k)) {
      alone.resize(nodes.size());
      alone_shortened.resize(nodes.size());
    }
    uint64_t* pos = path.data();
    uint64_t* neg = pos + list.words;
    if (safe) {
      int32_t form = forms.of(fn_of(nodes[k].f));
      if (form >= 0 && forms.width(form) > 0) {
        forms.for_each_prime(form, pos, neg, [&](uint64_t const* p, uint64_t const* n) { append(p, n); });
        ++shortened;
        return;
      }
    }
    if (alone_memo const* known = alone[k].get(); known && (safe || !alone_shortened[k])) {
      size_t size = known->size();
      count(size);
      std::vector<uint64_t>& entry = scratch;
      entry.resize(2 * list.words);
      size_t words = list.words;
      for (size_t j = 0; j < size; ++j) {
        if (known->owned) {
          for (size_t w = 0; w < words; ++w) {
            entry[w] = known->owned->pos(j)[w] | pos[w];
            entry[words + w] = known->owned->neg(j)[w] | neg[w];
          }
        } else {
          // The rows as they were left, without the path they were met on.
          uint64_t const* row = list.pos(known->begin + j);
          for (size_t w = 0; w < 2 * words; ++w) entry[w] = (row[w] & ~known->path[w]) | path[w];
        }
        append(entry.data(), entry.data() + words);
      }
      return;
    }
    frames.push_back({frame::alone_walked, safe, k, depth, list.size(), shortened});
    walk_children(k, depth, safe);
  }

  // What the subtree appended, kept for the function without the path:
  // as the rows of the list and the path, until one of those rows is
  // replaced (see place). Copied whole at once, the rows of each subtree
  // were written again for every subtree around it, most of them never
  // to be read.
  void alone_walked(frame const& f) {
    int32_t k = f.k;
    if (alone.size() <= static_cast<size_t>(k)) {
      alone.resize(nodes.size());
      alone_shortened.resize(nodes.size());
    }
    if (alone[k]) return;
    auto made = std::make_unique<alone_memo>();
    made->begin = f.mark;
    made->end = list.size();
    made->path = path;
    alone[k] = std::move(made);
    alone_shortened[k] = shortened != f.shortened;
    by_reference.push_back(k);
    referenced_end = list.size();
  }

  // The memos that read rows of the list get their own copy before one of
  // their rows changes: all of them at once, each copied once at most.
  void copy_referenced_rows() {
    size_t words = list.words;
    for (int32_t k : by_reference) {
      alone_memo& memo = *alone[k];
      auto copy = std::make_unique<bdd_cubes>(list.nbr_var);
      copy->reserve(memo.size());
      for (size_t j = memo.begin; j < memo.end; ++j) {
        cube_copy e(list, j);
        for (size_t w = 0; w < words; ++w) {
          e.pos()[w] &= ~memo.path[w];
          e.neg()[w] &= ~memo.path[words + w];
        }
        copy->push_back(e.pos(), e.neg());
      }
      memo.owned = std::move(copy);
    }
    by_reference.clear();
    referenced_end = 0;
  }

  // The candidates of the path one literal longer: those of depth whose
  // entry holds the literal at index i, positive (half 0) or negative
  // (half = words), among the listed ones and those appended from the
  // tail to `end`; what is appended later is a candidate of both.
  void keep_holding(size_t depth, size_t half, int32_t i, size_t end) {
    if (candidates.size() <= depth + 1) candidates.emplace_back();
    candidates_of const& from = candidates[depth];
    candidates_of& to = candidates[depth + 1];
    entry_bits const& holds = holders[half * 64 + static_cast<size_t>(i)];
    size_t n = from.listed.size(), kept = 0;
    to.listed.write(n);
    uint32_t* places = to.listed.written_places();
    uint64_t* words = to.listed.written_words();
    for (size_t k = 0; k < n; ++k) {
      uint32_t w = from.listed.place(k);
      uint64_t bits = from.listed.word(k) & holds.word(w);
      places[kept] = w;
      words[kept] = bits;
      kept += bits != 0;
    }
    to.listed.set_size(kept);
    append_holding(to.listed, half * 64 + static_cast<size_t>(i), from.tail, end);
    to.tail = list.size();
  }

  // Passes take the words of entries from `from` to `end` that hold the
  // literal of bit c of an entry's rows (see holders), in order, with the
  // word's place, until it says stop.
  template <typename Take>
  void holding(size_t c, size_t from, size_t end, Take take) {
    entry_bits const& v = holders[c];
    end = std::min(end, 64 * v.words.size());
    // The words that hold a bit, found 64 at a time through the summary.
    for (size_t s = from / 4096; 4096 * s < end; ++s) {
      uint64_t filled = v.summary[s];
      if (s == from / 4096) filled &= ~uint64_t{0} << (from / 64 % 64);
      for (; filled; filled &= filled - 1) {
        size_t w = 64 * s + static_cast<size_t>(__builtin_ctzll(filled));
        if (64 * w >= end) return;
        uint64_t bits = v.words[w];
        if (w == from / 64) bits &= ~uint64_t{0} << (from % 64);
        if (w == end / 64) bits &= (uint64_t{1} << (end % 64)) - 1;
        if (bits && take(static_cast<uint32_t>(w), bits)) return;
      }
    }
  }

  // The entries from `from` to `end` that hold the literal of bit c,
  // appended to a list of candidates.
  void append_holding(entry_words& to, size_t c, size_t from, size_t end) {
    holding(c, from, end, [&](uint32_t w, uint64_t bits) {
      to.push_back(w, bits);
      return false;
    });
  }

  void append(uint64_t const* pos, uint64_t const* neg) {
    size_t e = list.size();
    list.push_back(pos, neg);
    uint64_t const* row = list.pos(e);
    for (size_t w = 0; w < 2 * list.words; ++w)
      for (uint64_t bits = row[w]; bits; bits &= bits - 1) holders[w * 64 + static_cast<size_t>(__builtin_ctzll(bits))].set(e);
  }

  void offer(size_t depth) {
    count(1);
    candidates_of const& holding = candidates[depth];
    place(!holding.listed.empty() ? holding.listed.front() : holding.tail);
  }

  // The cube of the path replaces entry j, or goes to the back when there
  // is no such entry.
  void place(size_t j) {
    uint64_t const* pos = path.data();
    uint64_t const* neg = pos + list.words;
    if (j < list.size()) {
      if (j < referenced_end) copy_referenced_rows();
      uint64_t* row = list.pos(j);
      for (size_t w = 0; w < 2 * list.words; ++w)
        for (uint64_t lost = row[w] & ~pos[w]; lost; lost &= lost - 1)
          holders[w * 64 + static_cast<size_t>(__builtin_ctzll(lost))].clear(j);
      std::copy(pos, pos + list.words, list.pos(j));
      std::copy(neg, neg + list.words, list.neg(j));
      return;
    }
    append(pos, neg);
  }

  // Counts cubes offered, and entries taken again for a subtree that would
  // offer at least as many.
  void count(uint64_t cubes) {
    offered += cubes;
    if (offered > bound) throw too_many();
  }

  // The entries that hold every literal of a path: those listed, then
  // every one from the tail on, which came after the list was made.
  struct candidates_of {
    entry_words listed;
    size_t tail = 0;
  };

  std::vector<uint64_t> path, scratch;
  bdd_cubes list;
  std::vector<candidates_of> candidates;  // by number of literals of the path
  std::vector<entry_words> else_listed;  // see split_holding
  std::vector<frame> frames;  // see walk
  frame next{};
  bool has_next = false;
  std::vector<entry_bits> holders;
  std::vector<int32_t> chain;  // see walk_single
  std::vector<entry_bits const*> chain_holders;
  entry_words chained;
  // The entries that a subtree walked alone appended, without the path:
  // rows begin to end of the list, read with the path they were met on,
  // or a copy of their own once one of the rows may change.
  struct alone_memo {
    size_t begin, end;
    std::vector<uint64_t> path;
    std::unique_ptr<bdd_cubes> owned;
    size_t size() const { return end - begin; }
  };
  std::vector<std::unique_ptr<alone_memo>> alone;  // by node
  std::vector<int32_t> by_reference;  // the nodes whose memo reads the list
  size_t referenced_end = 0;  // no memo reads a row from there on
  std::vector<bool> alone_shortened;  // by node: a threshold's primes alone
  prime_sets all_primes{m, UINT32_MAX};
  bdd_cubes by_consensus{m->nbr_variables()};
  bdd_cubes const* top_primes = nullptr;  // held by the sets that found them, or by_consensus
  uint64_t offered = 0;
  uint64_t shortened = 0;
};

// Once per function: which primes left the walk's order, and why.
void note_cube_order(bddpp_manager* m, bdd const& f, bdd_cubes const& primes) {
  if (!bdd_engine::first_note(m, f)) return;
  std::vector<uint64_t> support(primes.words, 0);
  for (size_t k = 0; k < primes.size(); ++k)
    for (size_t w = 0; w < primes.words; ++w) support[w] |= primes.pos(k)[w] | primes.neg(k)[w];
  int variables = 0;
  for (uint64_t w : support) variables += __builtin_popcountll(w);
  bdd_engine::store(m).notes.push_back("NOTE: the " + std::to_string(primes.size()) + " prime implicants of a function of " +
                            std::to_string(variables) + " variables are listed in the order of their cubes: " +
                            "the walk of its implicant tree would offer more than " +
                            std::to_string(Bdd_prime_walk_bound(m)) + " cubes");
}

}  // namespace

void bdd_lean::prime_implicants(bddpp_manager* m, bdd const& f, bdd_cubes& primes) {
  remembered(m, f, -1, primes, [&](bdd const& g, bdd_cubes& made) {
    implicant_search search(m, g, Bdd_prime_walk_bound(m));
    if (search.run(made)) return;
    search.run_by_cubes(made);
    note_cube_order(m, g, made);
  });
}
