// Copies of functions from one manager into another.
#ifndef TARVEK_BDD_COPY_H
#define TARVEK_BDD_COPY_H

#include <memory>
#include <string>
#include <vector>

#include "bdd_handle.h"

// Copies between managers: m is the target, s the source.
bdd Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd f);
bdd_node* Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd_node* n);
bdd Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd const& f, long* positions);
bdd_node* Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd_node* n, long* positions);
// By names, node by node (see bdd_copy_by_names): a name that m lacks is
// created at the end of its order.
bdd Bdd_isomorphe_by_name(bddpp_manager* m, bddpp_manager* s, bdd f);
bdd_node* Bdd_isomorphe_by_name(bddpp_manager* m, bddpp_manager* s, bdd_node* n);

// The copiers of functions from one manager (from) into another (to). A
// sub-function is rebuilt once, the first time it is met, its then-half
// before its else-half; the results are kept from one copy to the next,
// as a search's conditions share most of theirs. Until the target is next
// collected, every node that rebuilding a sub-function made is still
// there, so that rebuilding it again would find them all and make none:
// the kept result is what it would give, with the same nodes made in the
// same order. The kept results therefore go at the first copy after a
// collection of the target, whose nodes they would otherwise hold. The
// walk keeps its own path, not the call stack: a function may test as
// many variables as a manager holds.
class bdd_copier {
 public:
  bdd_copier(bdd_copier&&) noexcept;
  virtual ~bdd_copier();
  // An empty handle gives an empty handle; a function of another manager
  // than `from` ends the run as reading its variable's name would.
  bdd copy(bdd const& f);

 protected:
  // signed_halves: a node's sign is pushed into its halves, which are
  // copied as functions of their own; otherwise each node is copied
  // unsigned and its else-half's sign is set on the copy of that half.
  bdd_copier(bddpp_manager* from, bddpp_manager* to, bool signed_halves);
  // Asked at the first visit of a node, before its halves: what combine
  // is handed as the node's variable.
  virtual bdd variable(bdd_node* n) = 0;
  virtual bdd combine(bdd_node* n, bdd const& w, bdd const& then_half, bdd const& else_half) = 0;
  // Whether w is a variable of to above every variable of f, a constant f
  // counting as below when over_constant.
  bool above(bdd const& w, bdd const& f, bool over_constant) const;
  // The node of w over both halves, w standing above them.
  bdd join(bdd const& w, bdd const& then_half, bdd const& else_half);
  // The variable of to of that name (made last when so asked).
  bdd named(std::string const& name, bool made_when_missing);

  bddpp_manager* from;
  bddpp_manager* to;

 private:
  struct frame;
  bool known(int link, bdd_node* n, bdd& r);
  bdd walk(int link, bdd_node* n);

  bool signed_halves;
  // Each result by the global id and sign of a node of from, which no later
  // node takes, as its node and sign in to. They hold no reference: they
  // are read only while to has made no collection since `collections`.
  struct results;
  std::unique_ptr<results> done;
  int collections;
};

// The copy into a manager whose variables stand at the same positions: the
// node of each source node made over the copies of its halves.
class bdd_copy_by_positions final : public bdd_copier {
 public:
  bdd_copy_by_positions(bddpp_manager* from, bddpp_manager* to);

 private:
  bdd variable(bdd_node*) override { return bdd(); }
  bdd combine(bdd_node* n, bdd const& w, bdd const& then_half, bdd const& else_half) override;
};

// Functions rebuilt over the variables of the same names in the target,
// each name looked up the first time a node of it is met (before its
// halves): names made in the target come in pre-order. Two orders of the
// nodes made, which the texts of the targets show through the nodes' ids
// and the counts of the log:
// - Bdd_isomorphe_by_name's (bdd_copy.cc): the node of the source is copied
//   with its halves as they are, a name that the target lacks made last,
//   its variable joined above the halves when it stands above both and
//   neither is constant, else rebuilt as "(not w and else) or (w and
//   then)", whose node keeps one reference that nothing gives back, so that
//   it outlives every collection of the target;
// - the search's, this class: a name that the target lacks reads as false;
//   a function is rebuilt with its sign pushed into its halves as "(w and
//   then) or (not w and else)", then-half first; when w stands above both
//   halves, the nodes that those two conjunctions would make are made
//   straight, without their walks.
class bdd_copy_by_names final : public bdd_copier {
 public:
  bdd_copy_by_names(bddpp_manager* from, bddpp_manager* to);

 private:
  bdd variable(bdd_node* n) override;
  bdd combine(bdd_node* n, bdd const& w, bdd const& then_half, bdd const& else_half) override;
  void make_conjunctions(bdd const& w, bdd const& then_half, bdd const& else_half);

  // By id in from: the variable of that name in to, an empty handle until
  // looked up.
  std::vector<bdd> variables;
};

#endif
