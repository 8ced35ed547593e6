// Lustre nodes of both automata, and the node networks of the equation
// forest in Lustre, over a node array or over one variable per node, which
// no target file uses.
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "b_automaton.h"
#include "ecrivains.h"
#include "noms_cibles.h"

namespace {

// A node without inputs still takes one, so that it has a parameter list
// in both compilation modes; a node without outputs still returns one,
// always false: Lustre has no node without a returns clause.
const char* const parametre_sans_entree = "useless";
const std::string sans_entree = std::string("(") + parametre_sans_entree + " : bool)";
const char* const sortie_sans_sortie = "unused";
const std::string sans_sortie = std::string("(") + sortie_sans_sortie + " : bool)";

// A node as both modes write it; what they write differently is held here,
// so that each writes what it always has.
struct noeud_lustre {
  std::string nom;
  std::vector<std::string> entrees, sorties;
  // The declaration of the locals, with the line ends that follow it.
  std::string locales;
  // The registers: each state, its initial value and its next state.
  std::vector<std::string> etats;
  std::vector<int> initiaux;  // 1 for true
  std::vector<std::string> suivants;
  // The line before the equations, or null.
  const char* entete_equations;
  // The start of the definition of the output of a node without outputs.
  std::string sans_sortie_vaut;
};

// A node without equations but with outputs writes no block of equations:
// its outputs are all it has to say.
void ecrit_noeud(std::ostream& os, const noeud_lustre& n, bool des_equations,
                 const std::function<void()>& equations) {
  os << "node " << n.nom;
  if (!n.entrees.empty())
    os << "(" << liste_noms(n.entrees) << ": bool)";
  else
    os << sans_entree;
  os << std::endl;
  if (!n.sorties.empty())
    os << "     returns (" << liste_noms(n.sorties) << ": bool);";
  else
    os << "     returns " << sans_sortie << ";";
  os << std::endl << std::endl;
  os << n.locales;
  os << "let" << std::endl;
  for (size_t i = 0; i < n.etats.size(); ++i)
    os << "  " << n.etats[i] << "= " << constantes_lustre[n.initiaux[i] == 1] << "-> pre("
       << n.suivants[i] << ");" << std::endl;
  os << std::endl;
  if (des_equations || n.sorties.empty()) {
    if (n.entete_equations) os << n.entete_equations << std::endl;
    equations();
    if (n.sorties.empty()) os << n.sans_sortie_vaut << constantes_lustre[0] << ";" << std::endl;
    os << std::endl;
  }
  os << "tel" << std::endl << std::endl;
}

}  // namespace

void FBA::LUSTRE_put(std::ostream& os, int method) const {
  noeud_lustre n;
  n.nom = name;
  n.entrees = fba_noms_entrees(*this);
  n.sorties = fba_noms_actions(*this);
  if (state_variables_number > 0)
    n.locales = "var " + liste_noms(fba_noms_etats(*this)) + ", " +
                liste_noms(fba_noms_etats_suivants(*this)) + " :bool;\n\n";
  for (int i = 0; i < state_variables_number; ++i) {
    n.etats.push_back(fba_nom_etat(*this, i));
    n.initiaux.push_back(variable_initialy_true(i));
    n.suivants.push_back(fba_nom_etat_suivant(*this, i));
  }
  n.entete_equations = nullptr;
  n.sans_sortie_vaut = std::string("  ") + sortie_sans_sortie + "= ";
  ecrit_noeud(os, n, true, [&] { equations_fba(os, *this, cover_method_of(method), constantes_lustre); });
}

// The count of locals goes to both standard streams, a trace that users of
// this target have always had.
void b_automaton::LUSTRE_put(std::ostream& os, int method, std::string const& module) {
  int n = names.nb_state_vars;
  std::cerr << "nb_var locale detecte: " << names.nb_locals << std::endl;
  std::cout << "nb_var locale detecte: " << names.nb_locals << std::endl;
  noeud_lustre noeud;
  noeud.nom = module;
  noeud.entrees = noms_table(names.input_names, names.nb_inputs);
  noeud.sorties = noms_table(names.output_names, names.nb_outputs);
  std::vector<std::string> variables = noms_table(names.local_names, names.nb_locals);
  for (int i = 0; i < n; ++i) variables.push_back(names.state_names[i]);
  for (int i = 0; i < n; ++i) variables.push_back(names.next_state_names[i]);
  if (!variables.empty()) noeud.locales = "var " + liste_noms(variables) + ": bool;";
  noeud.locales += "\n";
  for (int i = 0; i < n; ++i) {
    noeud.etats.push_back(names.state_names[i]);
    noeud.initiaux.push_back(initial_values[i]);
    noeud.suivants.push_back(names.next_state_names[i]);
  }
  noeud.entete_equations = "  /* internal definitions */";
  noeud.sans_sortie_vaut = std::string(sortie_sans_sortie) + " = ";
  ecrit_noeud(os, noeud, wood->exp_number() > 0,
              [&] { wood->Put_basic_doc(os, method, constantes_lustre); });
}

// The networks: each equation is the network of its right member's nodes
// (a node shared with an earlier equation is not written again), then the
// assignment of its variable from the root node.
namespace {

// The Lustre forms: a positive variable stands for itself; any other
// function is the root node of its network, "not" for a complemented handle.
void ecrit_lustre(std::ostream& os, const Bddexpression& e, const std::string& array,
                  bool arrayless) {
  if (!equation_ecrivable(e)) return;
  bddpp_manager& m = *e.getWood()->Manager();
  const bdd& f = e.getBddExp();
  std::string tete = "   " + m.Name_var_by_bdd(e.getBddVar());
  if (m.Bdd_is_var(f)) {
    os << tete << "= " << m.Name_var_by_bdd(f) << ";";
    return;
  }
  std::string id = std::to_string(f.node()->global_id);
  if (arrayless)
    m.Print_node_for_eval_arrayless(" or ", " and ", "not ", "", "", "", "false", ";", array, os,
                                    f.node());
  else
    m.Print_node_for_eval(" or ", " and ", "not ", "", "", "", "false", ";", array, os, f.node());
  os << tete << "= " << (f.link_type() == -1 ? "not " : "")
     << (arrayless ? array + "_" + id : array + "[" + id + "]") << ";";
}

}  // namespace

void Bddexpression::put_lustre(std::ostream& os, std::string const& array) const {
  ecrit_lustre(os, *this, array, false);
}

void Bddexpression::put_lustre_arrayless(std::ostream& os, std::string const& array) const {
  ecrit_lustre(os, *this, array, true);
}

void Bddexpression::Lustre_writing_node_used(int* used) const {
  if (!equation_ecrivable(*this) || wood->Manager()->Bdd_is_var(exp)) return;
  exp.node()->Lustre_writing_node_used(used);
}

void Bddexpressionwood::Put_lustre(std::ostream& os, std::string const& array) const {
  parcours_reseau(
      manager, earliest_sort(), [&](long i) { exp_table[i]->put_lustre(os, array); }, os);
}

void Bddexpressionwood::Put_lustre_arrayless(std::ostream& os, std::string const& array) const {
  parcours_reseau(
      manager, earliest_sort(), [&](long i) { exp_table[i]->put_lustre_arrayless(os, array); }, os);
}

// The table of the nodes that the networks define: 1 for each, 0 for any
// other of the first `count`.
void Bddexpressionwood::Lustre_writing_node_used(long count, int* used) const {
  for (long k = 0; k < count; ++k) used[k] = 0;
  if (!manager) return;
  manager->Bdd_global_clear_marks();
  for (long i : earliest_sort()) exp_table[i]->Lustre_writing_node_used(used);
}

// The variables of a node live apart from the name of the node.
std::string verif_noms_lustre(const noms_automate& a) {
  std::vector<nom_ecrit> n = noms_variables(a);
  if (a.entrees.empty())
    n.push_back({parametre_sans_entree, "the parameter of a node without inputs"});
  if (a.sorties.empty())
    n.push_back({sortie_sans_sortie, "the output of a node without outputs"});
  return verif_noms_fichier(langage_lustre, "Lustre", {{a.module, origine_module(a.module)}}, n);
}
