// The three-valued valuation of one reaction.
#include "tarvek_valuation.h"

#include "tarvek_compil.h"

valuateur::valuateur(tpen_BDD_fichier& f)
    : fichier(&f),
      m(f.man()),
      contraintes(m->Bdd_one()),
      assertion(f.assertion_generale),
      nombre_valeurs(f.nombre_variables()),
      nombre_receptivites(static_cast<int>(f.ens_ident_transitions().size())) {
  receptivites.resize(static_cast<size_t>(nombre_receptivites));
  for (int t = 0; t < nombre_receptivites; ++t) change_receptivite(t, f.bdd_receptivite_transition(t));
  lu = f.lectures();
}

// Only the functions that depend on v are evaluated again: the others could
// not change. No function reads a variable fixed before (it was substituted
// then), so evaluating one under every value known so far comes down to its
// cofactor by v alone: the cofactors by the others would find every node as
// it is and create none.
void valuateur::fixe(int v, int valeur) {
  bdd x = m->Bdd_var_by_index(v);
  bdd litteral = valeur == 1 ? x : m->Bdd_not(x);
  if (v >= 0 && v < nombre_valeurs)
    for (int t : lu->lecteurs[v])
      if (m->Variable_awaited(receptivites[t], v))
        change_receptivite(t, m->Bdd_cube_reduce(receptivites[t], litteral));
  if (m->Variable_awaited(assertion, v)) assertion = m->Bdd_cube_reduce(assertion, litteral);
}

void valuateur::change_receptivite(int t, bdd r) {
  receptivites[static_cast<size_t>(t)] = std::move(r);
  const bdd& n = receptivites[static_cast<size_t>(t)];
  if (m->Bdd_is_one_tautologic(n)) {
    vraies.ajoute(t);
    fausses.retire(t);
  } else if (m->Bdd_is_zero_tautologic(n)) {
    fausses.ajoute(t);
    vraies.retire(t);
  } else {
    vraies.retire(t);
    fausses.retire(t);
  }
}

void valuateur::vrai(int v) { fixe(v, 1); }
void valuateur::faux(int v) { fixe(v, 0); }

// The variable indexes of c. The contexts of the splits are cubes, new at
// each split: their one path is read directly, where the engine would
// build and keep the support of a function that serves once.
static ensemble_dense variables_de(bddpp_manager* m, const bdd& c) {
  ensemble_dense r;
  for (bdd n = c; !m->Bdd_is_tautology(n);) {
    r.ajoute(static_cast<int>(m->Index_var_by_bdd(n)));
    bdd alors = m->Bdd_then(n);
    bdd sinon = m->Bdd_else(n);
    if (m->Bdd_is_zero_tautologic(alors))
      n = sinon;
    else if (m->Bdd_is_zero_tautologic(sinon))
      n = alors;
    else {
      r.efface();
      for (long v : m->set_of_index_depend_on(c))
        if (v >= 0) r.ajoute(static_cast<int>(v));
      break;
    }
  }
  return r;
}

// A receptivity that read none of c's variables at the start reads none
// now, and the reduction would give it back as it is: it is not asked,
// which spares looking both supports up for every transition at every
// split. The others are reduced in the same order as ever.
void valuateur::reduit_receptivites(const bdd& c) {
  ensemble_dense lectrices;
  variables_de(m, c).pour_chaque([&](int v) {
    if (static_cast<size_t>(v) < lu->lecteurs.size())
      for (int t : lu->lecteurs[v]) lectrices.ajoute(t);
  });
  lectrices.pour_chaque([&](int t) { change_receptivite(t, m->Bdd_reduce(receptivites[t], c)); });
}

// An assertion that the context reduces to a cube fixes inputs outright,
// and the receptivities are reduced by it as well.
void valuateur::contraint_contexte(bdd c) {
  reduit_receptivites(c);
  contraintes = m->Bdd_and(contraintes, c);
  assertion = m->Bdd_reduce(assertion, c);
  if (m->Bdd_is_cube(assertion)) reduit_receptivites(assertion);
}

bdd valuateur::contraintes_evol() const { return contraintes; }

bdd valuateur::assertion_reduite() const { return assertion; }

bool valuateur::assertion_a_part() const {
  if (m->Bdd_is_tautology(assertion)) return true;
  ensemble_dense lues;
  for (long v : m->set_of_index_depend_on(assertion))
    if (v >= 0) lues.ajoute(static_cast<int>(v));
  for (int t = 0; t < nombre_receptivites; ++t)
    for (long v : m->set_of_index_depend_on(receptivites[t]))
      if (v >= 0 && lues.contient(static_cast<int>(v))) return false;
  return true;
}

bool valuateur::assertion_lit_la_reaction() const {
  for (long v : m->set_of_index_depend_on(assertion))
    if (v >= 0 && v < nombre_valeurs && lu->interne[v]) return true;
  return false;
}

// Quantifying a variable that the function does not read changes nothing
// and creates no node: only those it reads are quantified, in the same
// increasing order, and a receptivity that read no step variable at the
// start is not asked.
bdd valuateur::bdd_entrees(int t) const {
  bdd g = receptivites[t];
  if (!lu->lit_interne[t]) return g;
  for (long v : m->set_of_index_depend_on(g))
    if (v >= 0 && v < nombre_valeurs && lu->interne[v]) g = m->Bdd_exist(g, fichier->bdd_variable(v));
  return g;
}

void valuateur::put(std::ostream& os) const {
  os << " valuations " << std::endl;
  for (int t = 0; t < nombre_receptivites; ++t) {
    os << " transition: " << t << " (" << (fichier->transition_gardee(t) == 1 ? "GARDE" : "NON GARDE")
       << ",";
    if (m->Bdd_is_zero_tautologic(receptivites[t]))
      os << "FAUX";
    else if (m->Bdd_is_one_tautologic(receptivites[t]))
      os << "VRAI";
    else
      os << "INCONNU (" << fichier->bddtoString(receptivites[t], 0, "", "") << ")";
    os << ")" << std::endl;
  }
  os << "contraintes : " << fichier->bddtoString(contraintes, 0, "", "") << std::endl;
  os << "assertion : " << fichier->bddtoString(assertion, 0, "", "") << std::endl;
}

std::ostream& operator<<(std::ostream& os, const valuateur& v) {
  v.put(os);
  return os;
}
