// Equation listings: one equation as a Lustre-style line (the comments of
// the LEC listings), in array form (every variable an element of one array
// indexed by variable index), as a decision tree, and the node networks of
// the forest as a NuSMV-style listing.
#include "Bddexpression.h"
#include "ecrivains.h"

void Bddexpression::put_lustre_compatibilite(std::ostream& os, int method) const {
  if (!equation_ecrivable(*this)) return;
  bddpp_manager& m = *wood->Manager();
  os << "  " << m.Name_var_by_bdd(var) << "= ";
  m.Print_sop(" or ", " and ", "not ", "", os, exp, method);
  os << ";";
}

void Bddexpression::put_cat(std::ostream& os, std::string const& array, int method) const {
  if (!equation_ecrivable(*this)) return;
  bddpp_manager& m = *wood->Manager();
  os << "   " << array << "[" << m.Index_var_by_bdd(var) << "]= ";
  m.Print_cat_sop(" || ", " && ", "!", "", os, exp, array, method);
  os << ";";
}

void Bddexpressionwood::Put_cat(std::ostream& os, std::string const& array, int method) const {
  for (long i : earliest_sort()) {
    exp_table[i]->put_cat(os, array, method);
    os << std::endl;
  }
}

void Bddexpression::put_tree(std::ostream& os) const {
  if (!equation_ecrivable(*this)) return;
  bddpp_manager& m = *wood->Manager();
  os << m.Name_var_by_bdd(var) << "=" << std::endl;
  m.Print_bdd_structure(os, exp);
}

// Unlike the other members, it writes what it can of an incomplete
// equation: "???" for a missing right member, "not defined!" for a missing
// variable.
void Bddexpression::put_doc(std::ostream& os, std::string const& array) const {
  if (!wood || !wood->Manager()) return;
  bddpp_manager& m = *wood->Manager();
  if (bdd_vide(var)) {
    os << "   not defined!";
    return;
  }
  std::string tete = "   " + m.Name_var_by_bdd(var);
  if (bdd_vide(exp)) {
    os << tete << "= ???";
  } else if (m.Bdd_is_tautology(exp)) {
    os << tete << (m.Bdd_is_one_tautologic(exp) ? "= true;" : "= false;");
  } else if (m.Bdd_is_var(exp)) {
    os << tete << "= " << m.Name_var_by_bdd(exp) << ";";
  } else {
    m.Print_node_for_eval_NUSMV("", "", "   ", array, os, exp.node());
    os << tete << (exp.link_type() == -1 ? "= !" : "= ") << array << "_" << exp.node()->global_id;
  }
}

void Bddexpressionwood::Put_doc(std::ostream& os, std::string const& array) const {
  parcours_reseau(
      manager, earliest_sort(), [&](long i) { exp_table[i]->put_doc(os, array); }, os);
}
