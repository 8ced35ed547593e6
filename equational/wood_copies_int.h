// For the files of the loop breaking only: right members of a forest copied
// into a manager of the caller's own, where they can be reduced and asked
// for their support without making a node of the forest's manager, since
// the ids of the nodes made after are part of the texts written.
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
      bdd r = own.Bdd_ite(own.Bdd_var_by_index(source->Bdd_if_index(g)), t, e);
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
