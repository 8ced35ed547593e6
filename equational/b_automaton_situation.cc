// The initial situation and the assertion of the automaton, and the
// rewrites of its equations that negate an output or forget the inputs.
#include <iostream>

#include "b_automaton.h"

// The index of output i is 2n + nb_inputs + i. With n = 2, 3 inputs and i = 1, that is 7. An i out
// of range is ignored.
void b_automaton::reverse_output(int i) {
  if (i < 0 || i >= names.nb_outputs) return;
  wood->append_not_expression(2L * names.nb_state_vars + names.nb_inputs + i);
}

void b_automaton::change_assertion(std::string const& text) {
  int error = 0;
  assertion = manager_associe()->Parse_expression(text, &error);
  if (!error) return;
  std::cerr << "Error in parsing assertion ..." << std::endl;
  // A text that does not parse leaves the assertion at constant one, which constrains nothing.
  assertion = manager_associe()->Bdd_one();
}

// The conjunction over the state indices 0 to n-1. A state is taken positive when its initial
// value is 1 and negated for any other value, 2 included.
bdd b_automaton::bdd_etat_init() {
  bddpp_manager* m = manager_associe();
  bdd r = m->Bdd_one();
  for (int i = 0; i < names.nb_state_vars; ++i) {
    bdd x = m->Bdd_var_by_index(i);
    r = m->Bdd_and(r, initial_values[i] == 1 ? x : m->Bdd_not(x));
  }
  return r;
}

long b_automaton::etat_init(int* values) {
  long n = wood->Nb_bdd_vars();
  // values must hold Nb_bdd_vars entries. Every index past the states gets 2, the same value
  // returned below for an id out of range.
  for (long i = 0; i < n; ++i) values[i] = i < names.nb_state_vars ? initial_values[i] : 2;
  return n;
}

int b_automaton::valeur_initiale_state_var(int i) {
  if (i >= 0 && i < names.nb_state_vars) return initial_values[i];
  std::cerr << "Warning: call of b_automaton::valeur_initiale_state_var() with an id out of range "
               "..."
            << std::endl;
  return 2;
}

// Without assertion nothing is assumed: it holds.
int b_automaton::verifie_assertion(int* values) {
  if (!assertion.node()) return 1;
  return manager_associe()->Bdd_eval_for_literal(assertion, values);
}

void b_automaton::export_awaited_inputs() { std::cerr << "A REVOIR ..." << std::endl; }

void b_automaton::forget_exist_inputs() {
  // Each input is removed from the equations by existential quantification, one index after
  // another. The forall version does the same with universal quantification.
  long first = 2L * names.nb_state_vars;
  for (long i = first; i < first + names.nb_inputs; ++i)
    wood->reduce_expressions_when_var_forgotten_by_exist_op(i);
}

void b_automaton::forget_forall_inputs() {
  long first = 2L * names.nb_state_vars;
  for (long i = first; i < first + names.nb_inputs; ++i)
    wood->reduce_expressions_when_var_forgotten_by_forall_op(i);
}
