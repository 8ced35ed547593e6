// For the files of the loop breaking only: right members of a forest copied
// into a manager of the caller's own, where they can be reduced and asked
// for their support without making a node of the forest's manager, since
// the ids of the nodes made after are part of the texts written. The
// variables that the forest's manager gains at its end meanwhile are added
// as they are met; nodes are remembered by address, so the forest's manager
// must not collect its garbage while the copier lives.
#ifndef TARVEK_WOOD_COPIES_INT_H
#define TARVEK_WOOD_COPIES_INT_H

#include <unordered_map>

#include "bddpp.h"

class wood_copies {
 public:
  explicit wood_copies(bddpp_manager* from) : source(from), own(from) {}

  bddpp_manager& manager() { return own; }

  bdd copy(bdd const& f) {
    bdd_node* n = f.node();
    if (n == source->Bdd_node_one()) return f.link_type() == 1 ? own.Bdd_one() : own.Bdd_zero();
    auto found = made.find(n);
    if (found == made.end()) {
      bdd g(source, 1, n);
      bdd t = copy(source->Bdd_then(g));
      bdd e = copy(source->Bdd_else(g));
      long v = source->Bdd_if_index(g);
      while (own.nbr_variables() <= v)
        own.New_var_last(source->Name_var_by_index(own.nbr_variables()));
      bdd r = own.Bdd_ite(own.Bdd_var_by_index(v), t, e);
      found = made.emplace(n, r).first;
    }
    return f.link_type() == 1 ? found->second : own.Bdd_not(found->second);
  }

 private:
  bddpp_manager* source;
  bddpp_manager own;  // before the handles on its nodes, which go first
  std::unordered_map<bdd_node*, bdd> made;
};

#endif
