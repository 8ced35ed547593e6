// What the texts library offers besides the manager's members: the
// debugging dumps that need no manager.
#ifndef TARVEK_BDD_TEXTS_H
#define TARVEK_BDD_TEXTS_H

#include <ostream>

#include "bdd_handle.h"

void Print_bdd_node(std::ostream& os, bdd_node* n);
void Print_debug_bdd(std::ostream& os, bdd const& f);

#endif
