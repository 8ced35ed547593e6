// What the covers library offers besides the manager's members: the
// methods of the covers, managers aside for their work, the ternary tree
// of the prime implicants and the counts of products.
#ifndef TARVEK_BDD_COVERS_H
#define TARVEK_BDD_COVERS_H

#include <cstdint>
#include <list>
#include <memory>
#include <ostream>

#include "bdd_handle.h"

class bddpp_manager;
class bdd_aside;

// How Bdd_sop makes a cover: the disjoint cover of the paths, the reduced
// disjoint cover, a cover from prime implicants, or the fixed covers of four
// variables before the primes. The covers, their texts and every writer take
// it as an int, the value the options give, and pass it on unchanged: 1, 2
// and 3 are the last three, any other value the disjoint cover, which is how
// cover_method_of reads an int. Within the engine and the writers the enum
// is what is held; it is an int again wherever it is passed on.
enum cover_method : int { cover_disjoint = 0, cover_reduced = 1, cover_prime = 2, cover_extended = 3 };
inline cover_method cover_method_of(int method) {
  return method == cover_reduced || method == cover_prime || method == cover_extended
             ? static_cast<cover_method>(method)
             : cover_disjoint;
}

// A manager aside of m's, set in one of m's places while the scope lives;
// an inner scope of the same place leaves the outer one at work.
class bdd_aside_scope {
 public:
  bdd_aside_scope(bdd_aside_scope const&) = delete;
  bdd_aside_scope& operator=(bdd_aside_scope const&) = delete;

 protected:
  enum class place { texts, work };
  bdd_aside_scope(bddpp_manager* m, place where);
  ~bdd_aside_scope();

 private:
  bdd_aside*& slot();
  bddpp_manager* m;
  place where;
  std::unique_ptr<bdd_aside> aside;  // none for an inner one
};

// While one lives, the covers behind the texts of a manager's functions
// (Print_sop and the other printers of sums of products) are worked out in
// a manager of their own with the same variables at the same places: a
// trace that prints functions leaves the manager's creation counter and
// the ids of its later nodes, which target texts show, as they were. The
// notes of those covers are the manager's.
class bdd_texts_aside : bdd_aside_scope {
 public:
  explicit bdd_texts_aside(bddpp_manager* m) : bdd_aside_scope(m, place::texts) {}
};

// While one lives, the work that the covers of a manager's functions do in
// a manager of their own (the primes of long disjoint covers) is done in a
// single one, kept with the copies made there and the primes found: a
// writer that asks the covers of many functions of one diagram (the sc
// netlist asks one per node) copies each node once, makes that manager
// once and finds the primes of each function below once.
class bdd_work_kept_aside : bdd_aside_scope {
 public:
  explicit bdd_work_kept_aside(bddpp_manager* m) : bdd_aside_scope(m, place::work) {}
};

// The ternary tree of a function (then, else and consensus of both) from
// which the prime implicants are enumerated. Built whole, never shared.
class Tdd {
 public:
  Tdd(bddpp_manager* manager, bdd f);
  ~Tdd();
  Tdd(Tdd const&) = delete;
  Tdd& operator=(Tdd const&) = delete;

  void Bdd_implicants_loc(bdd const& c, std::list<bdd>& list);
  void Bdd_prime_implicants(std::list<bdd>& primes);
  // With the debugging dumps, in the texts library.
  void Print_bdd_structure(std::ostream& os);
  void Print_bdd_structure_loc(std::ostream& os, int indent);

 private:
  bddpp_manager* manager;
  bdd variable;  // top variable, or the constant of a leaf
  Tdd* then_child;
  Tdd* else_child;
  Tdd* consensus_child;
};

// The number of products of the disjoint cover (Bdd_sop at method 0) of
// functions of one manager, counted on their nodes, linear in them but for
// the merges of the cover, without making a product or a node. Answers are
// kept for the next functions, up to a bound past which they are made
// again: the caller holds every function it asks about while the count
// lives. A count stops at `saturated`.
class bdd_disjoint_count {
 public:
  static constexpr uint64_t saturated = UINT64_MAX - 1;
  // a + b for counts of at most `saturated`, which they stop at.
  static uint64_t sum(uint64_t a, uint64_t b) { return a >= saturated - b ? saturated : a + b; }

  bdd_disjoint_count();
  ~bdd_disjoint_count();
  bdd_disjoint_count(bdd_disjoint_count const&) = delete;
  bdd_disjoint_count& operator=(bdd_disjoint_count const&) = delete;

  uint64_t products(bdd const& f);

 private:
  struct tables;
  std::unique_ptr<tables> t;
};

#endif
