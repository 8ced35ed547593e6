// The further look-ups of the forest by name, by variable and by index, and
// the negation of one right member.
#include <iostream>

#include "Bddexpression.h"

// Leaves the forest untouched when i is out of range or names a variable without an equation;
// otherwise the equation negates its own right member.
void Bddexpressionwood::append_not_expression(long i) {
  if (in_range(i) && exp_table[i]) exp_table[i]->append_not_exp();
}

Bddexpression* Bddexpressionwood::exp_by_bddname(std::string const& name) {
  // A name whose index fails in_range is reported and gives null; a variable in range without an
  // equation gives null silently.
  long i = manager->Index_var_by_name(name);
  if (in_range(i)) return exp_table[i];
  std::cerr << "ERROR in Bddexpressionwood::exp_by_bddname : `" << name << "' not found!"
            << std::endl;
  return nullptr;
}

Bddexpression* Bddexpressionwood::exp_by_bdd(bdd const& b) {
  long i = manager->Index_var_by_bdd(b);
  if (in_range(i)) return exp_table[i];
  std::cerr << "ERROR in Bddexpressionwood::exp_by_bdd : bdd not found!" << std::endl;
  return nullptr;
}

// Unlike the other look-ups, no range check: the manager's variable name, not the equation's name.
std::string Bddexpressionwood::Bddname_exp_by_bdd(bdd const& b) {
  return manager->Name_var_by_bdd(b);
}

long Bddexpressionwood::Index_exp_by_name(std::string const& name) {
  // Scans equation names, not variable names, so the first match wins: duplicates resolve to the
  // lowest index, and -1 means none.
  for (long i = 0; i < nb_bdd_vars; ++i)
    if (exp_table[i] && exp_table[i]->name == name) return i;
  std::cerr << "ERROR in Bddexpressionwood::Index_exp_by_name : `" << name << "' not found!"
            << std::endl;
  return -1;
}

// A variable without equation has no equation name: the empty string.
std::string Bddexpressionwood::Name_exp_by_index(long i) {
  if (!in_range(i)) {
    std::cerr << "ERROR: in Bddexpressionwood::Name_exp_by_index(): index " << i << " not found!"
              << std::endl;
    return "";
  }
  return exp_table[i] ? exp_table[i]->name : "";
}

std::string Bddexpressionwood::Name_exp_by_bdd(bdd const& b) {
  // Same result as Name_exp_by_index on the manager's index for b.
  long i = manager->Index_var_by_bdd(b);
  if (!in_range(i)) {
    std::cerr << "ERROR: in Bddexpressionwood::Name_exp_by_bdd(): bdd not found!" << std::endl;
    return "";
  }
  return exp_table[i] ? exp_table[i]->name : "";
}

long Bddexpressionwood::Index_new_var_last(std::string const& name) {
  return manager->Bdd_if_index(New_var_last(name));
}

void Bddexpressionwood::delete_prefixe_names(std::string const&) {
  std::cerr << "a faire" << std::endl;
}
