// The handle on a function, a value that counts a reference on its node.
#ifndef TARVEK_BDD_HANDLE_H
#define TARVEK_BDD_HANDLE_H

#include <ostream>
#include <string>

#include "bdd_node.h"

// A value handle on one function: manager, link type (+1 or -1, 0 when
// empty) and node. Each handle with a node holds one reference on it.
class bdd {
 public:
  bdd() : manager_(nullptr), link_(0), node_(nullptr) {}
  bdd(bddpp_manager* m, int link, bdd_node* n) : manager_(m), link_(link), node_(n) {
    if (node_) ++node_->refs;
  }
  bdd(bdd const& o) : manager_(o.manager_), link_(o.link_), node_(o.node_) {
    if (node_) ++node_->refs;
  }
  bdd(bdd&& o) noexcept : manager_(o.manager_), link_(o.link_), node_(o.node_) {
    o.manager_ = nullptr;
    o.link_ = 0;
    o.node_ = nullptr;
  }
  bdd& operator=(bdd const& o) {
    manager_ = o.manager_;
    link_ = o.link_;
    if (node_ != o.node_) {
      if (node_) --node_->refs;
      node_ = o.node_;
      if (node_) ++node_->refs;
    }
    return *this;
  }
  bdd& operator=(bdd&& o) noexcept {
    if (this != &o) {
      if (node_) --node_->refs;
      manager_ = o.manager_;
      link_ = o.link_;
      node_ = o.node_;
      o.manager_ = nullptr;
      o.link_ = 0;
      o.node_ = nullptr;
    }
    return *this;
  }
  ~bdd() {
    if (node_) --node_->refs;
  }

  int link_type() const { return link_; }
  bdd_node* node() const { return node_; }
  bddpp_manager* manager_ref() const { return manager_; }
  // With the node networks, in the texts library.
  std::string vhdl_node_name(std::string const& array) const;

 private:
  bddpp_manager* manager_;
  int link_;
  bdd_node* node_;
};

bool operator==(bdd const& f, bdd const& g);
bool operator!=(bdd const& f, bdd const& g);
std::ostream& operator<<(std::ostream& os, bdd const& f);

#endif
