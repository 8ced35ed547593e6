// The variables of the declaration and of the automaton: look-ups by name
// and by function, the names by kind and position, their renaming, and the
// variables that no equation defines.
#include <iostream>

#include "b_automaton.h"
#include "listpp.h"

// A name the manager already knows is ignored, so a duplicate adds nothing. A new name becomes
// both a local and the manager's last variable, so it takes the next free index.
void b_autom_dec::add_ident(std::string const& name) {
  if (wood->Manager()->Index_var_by_name(name) >= 0) return;
  names.append_locals({name});
  wood->New_var_last(name);
}

// These look-ups go through the forest's manager, and b_automaton's own go through
// manager_associe. An unknown name gives a negative index.
long b_autom_dec::ident_associe(bdd const& v) { return wood->Manager()->Index_var_by_bdd(v); }
long b_autom_dec::ident_associe(std::string const& name) {
  return wood->Manager()->Index_var_by_name(name);
}
bdd b_autom_dec::bdd_ident_associe(std::string const& name) {
  return wood->Manager()->Bdd_var_by_name(name);
}
std::string b_autom_dec::nom_ident_associe(bdd const& v) {
  return wood->Manager()->Name_var_by_bdd(v);
}

void b_automaton::set_common_bdd_manager(int c) {
  // Without a forest, nothing is set.
  if (wood) wood->common_bdd_manager = c;
}

long b_automaton::ident_associe(bdd const& v) { return manager_associe()->Index_var_by_bdd(v); }
long b_automaton::ident_associe(std::string const& name) {
  return manager_associe()->Index_var_by_name(name);
}
bdd b_automaton::bdd_ident_associe(std::string const& name) {
  return manager_associe()->Bdd_var_by_name(name);
}
std::string b_automaton::nom_ident_associe(bdd const& v) {
  return manager_associe()->Name_var_by_bdd(v);
}

// Returns the right member of the equation that defines the name. The result is an empty bdd when
// the name is unknown, its index is outside the forest, or no equation defines it.
bdd b_automaton::bdd_exp_ident_associe(std::string const& name) {
  long i = ident_associe(name);
  Bddexpression* e = i >= 0 && i < wood->Nb_bdd_vars() ? wood->exp_by_index(i) : nullptr;
  return e ? e->getBddExp() : bdd();
}

std::string b_automaton::nom_associe(long i) { return manager_associe()->Name_var_by_index(i); }

std::string b_automaton::bddtoString(bdd const& f, int method) {
  return manager_associe()->Print_sop_to_String(" or ", " and ", " not ", "", f, method);
}

// Gives 0 without a forest, but equ_def does not check for one.
int b_automaton::nb_equ_def() { return wood ? wood->exp_number() : 0; }
Bddexpression* b_automaton::equ_def(int i) { return wood->exp(i); }

// An index out of range is logged and gets a reference to a static "?". That string outlives the
// call, and the callers copy it into their std::string results.
std::string const& b_automaton::name_at(std::string const* list, int count, int i,
                                        char const* who) {
  static const std::string unknown = "?";
  if (i >= 0 && i < count) return list[i];
  std::cerr << "dans b_automaton::" << who << "() : indice hors limite !" << std::endl;
  return unknown;
}

std::string b_automaton::nom_state_var(int i) {
  return name_at(names.state_names, names.nb_state_vars, i, "nom_state_var");
}
std::string b_automaton::nom_next_state_var(int i) {
  return name_at(names.next_state_names, names.nb_state_vars, i, "nom_next_state_var");
}
std::string b_automaton::nom_input(int i) {
  return name_at(names.input_names, names.nb_inputs, i, "nom_input");
}
std::string b_automaton::nom_output(int i) {
  return name_at(names.output_names, names.nb_outputs, i, "nom_output");
}
std::string b_automaton::nom_local(int i) {
  return name_at(names.local_names, names.nb_locals, i, "nom_local");
}

// The manager's variable keeps its own name.
void b_automaton::rename_at(std::string* list, int count, int i, std::string const& name,
                            char const* who) {
  // An index out of range is only logged and renames nothing.
  if (i >= 0 && i < count) {
    list[i] = name;
    return;
  }
  std::cerr << "dans b_automaton::" << who << "() : indice hors limite !" << std::endl;
}

void b_automaton::change_nom_input(int i, std::string const& name) {
  rename_at(names.input_names, names.nb_inputs, i, name, "change_nom_input");
}
void b_automaton::change_nom_output(int i, std::string const& name) {
  rename_at(names.output_names, names.nb_outputs, i, name, "change_nom_output");
}

// Linear search. A repeated name gives its first position, and an absent one gives -1.
static int position(std::string const* list, int count, std::string const& name) {
  for (int i = 0; i < count; ++i)
    if (list[i] == name) return i;
  return -1;
}

int b_automaton::num_input(std::string const& name) {
  return position(names.input_names, names.nb_inputs, name);
}
int b_automaton::num_output(std::string const& name) {
  return position(names.output_names, names.nb_outputs, name);
}
int b_automaton::num_local(std::string const& name) {
  return position(names.local_names, names.nb_locals, name);
}

// The index layout is: states [0, n), next states [n, 2n), inputs [2n, 2n + inputs), then outputs
// and locals. States and inputs are skipped. With n = 2 and 3 inputs, indices 2 and 3 are checked,
// then every index from 7 on.
std::list<std::string> b_automaton::identify_undef_variables() {
  std::list<std::string> r;
  long n = names.nb_state_vars;
  auto undefined = [&](long i) {
    if (!wood->exp_by_index(i)) r.push_back(nom_associe(i));
  };
  for (long i = n; i < 2 * n; ++i) undefined(i);
  for (long i = 2 * n + names.nb_inputs; i < wood->Nb_bdd_vars(); ++i) undefined(i);
  return r;
}

// Copies the first count names, so a count of 0 gives an empty list.
static std::list<std::string> as_list(std::string const* list, int count) {
  return std::list<std::string>(list, list + count);
}

std::list<std::string> b_automaton::state_vars_list() {
  return as_list(names.state_names, names.nb_state_vars);
}
std::list<std::string> b_automaton::next_state_vars_list() {
  return as_list(names.next_state_names, names.nb_state_vars);
}
std::list<std::string> b_automaton::inputs_list() {
  return as_list(names.input_names, names.nb_inputs);
}
std::list<std::string> b_automaton::outputs_list() {
  return as_list(names.output_names, names.nb_outputs);
}
std::list<std::string> b_automaton::locals_list() {
  return as_list(names.local_names, names.nb_locals);
}
