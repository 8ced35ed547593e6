// The sorva process of the equational VHDL design, which keeps every
// equation's variable in the node array; it has no frame of its own.
#include "b_automaton.h"
#include "ecrivains.h"
#include "listpp.h"

// The node networks read a variable through the element of its literal
// node. The inputs' elements are loaded by the process and the equations'
// by their equations; the registers' elements are driven here from the
// registers, and the signals of the equations' variables from their
// elements, which the register transfers read.
void Bddexpressionwood::Put_vhdl_sorva(std::ostream& os, std::string const& array,
                                       std::list<std::string>& inputs,
                                       std::list<std::string>& outputs,
                                       std::list<std::string>& resets,
                                       std::list<std::string>& transfers) {
  if (!manager) return;
  manager->Bdd_global_clear_marks();
  std::list<long> ordre = earliest_sort();
  ouvre_processus_vhdl(os, *manager, array, inputs, outputs, resets, false);
  if (!resets.empty())
    for (auto const& t : transfers) os << "    " << t << ";" << std::endl;
  for (auto const& in : inputs) manager->Print_node_for_eval_VHDL_input("", "", array, os, in);
  os << "   end if;" << std::endl << "end process;" << std::endl << std::endl;
  os << "-- actualisation" << std::endl;
  affecte_sorties_vhdl(os, *this, array, outputs);
  for (long v : indexes_lus(*this)) {
    std::string nom = manager->Name_var_by_index(v);
    if (in_range(v) && !exp_table[v] && !item_in(inputs, nom))
      manager->Print_node_for_eval_VHDL_input("", "", array, os, nom);
  }
  for (long i : ordre) {
    Bddexpression* e = exp_table[i];
    std::string nom = equation_ecrivable(*e) ? manager->Name_var_by_bdd(e->getBddVar()) : "";
    if (!nom.empty() && !item_in(outputs, nom))
      os << "      " << nom << " <= " << e->getBddVar().vhdl_node_name(array) << ";" << std::endl;
  }
  equations_vhdl(os, *this, ordre, array, outputs, true);
}

void Bddexpression::put_vhdl_sorva(std::ostream& os, std::string const& array,
                                   std::list<std::string>& outputs) const {
  equation_vhdl(os, *this, array, outputs, true);
}
