// The BDD engine: reduced ordered decision diagrams with complemented else
// edges, over named variables, each owned by one bddpp_manager; the covers
// of its functions as sums of products, and their texts.
// This is the only header that users of the engine include.
#ifndef TARVEK_BDDPP_H
#define TARVEK_BDDPP_H

#include "bdd_node.h"
#include "bdd_handle.h"
#include "bdd_manager.h"
#include "bdd_copy.h"
#include "bdd_covers.h"
#include "bdd_texts.h"

#endif
