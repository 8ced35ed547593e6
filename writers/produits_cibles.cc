// The products of each target's text at the disjoint cover, counted on the
// diagrams of what its writer prints: see the writer of each target for the
// functions and the order followed here.
#include "produits_cibles.h"

#include <unordered_set>
#include <utility>

#include "ecrivains.h"

void produits_texte::ajoute(const std::string& nom, uint64_t produits) {
  ajoute(produits);
  compare(nom, produits);
}

void produits_texte::ajoute(uint64_t produits) {
  total = bdd_disjoint_count::sum(total, produits);
}

void produits_texte::compare(const std::string& nom, uint64_t produits) {
  if (produits <= dans_plus_grande) return;
  plus_grande = nom;
  dans_plus_grande = produits;
}

produits_fba::produits_fba(const FBA& a, uint64_t au_plus) : a(a), au_plus(au_plus) {}

// Made in order as the counts ask; the writers find them made.
const bdd& produits_fba::suivante(int i) {
  while (suivantes_.size() <= static_cast<size_t>(i))
    suivantes_.push_back(fba_fonction_suivante(a, static_cast<int>(suivantes_.size())));
  return suivantes_[i];
}

void produits_fba::ajoute_suivantes(produits_texte& p) {
  for (int i = 0; i < a.state_variables_number && !p.fixe(); ++i)
    p.ajoute(fba_nom_etat_suivant(a, i), compte.products(suivante(i)));
}

// The force conditions take the names that the documentation gives them.
void produits_fba::ajoute_forcages(produits_texte& p, const bdd* conditions, const char* suffixe) {
  for (int i = 0; i < a.state_variables_number && !p.fixe(); ++i)
    p.ajoute(fba_nom_etat_suivant(a, i) + suffixe, compte.products(conditions[i]));
}

void produits_fba::ajoute_emissions(produits_texte& p) {
  for (int j = 0; j < a.actions_number && !p.fixe(); ++j)
    p.ajoute(a.action_names[j], compte.products(a.emissions[j]));
}

// The register lines, a state variable each (one product); then, for every
// distinct sub-function of the next-state functions and emissions but the
// constants and the variables themselves, the comment of its multiplexer
// and of its two gates: x and its then cofactor has that cofactor's
// products, and so has not x and its else cofactor. A cover of a node holds
// at least as many products as the cover of either child, so the largest
// sum is that of a next-state function or an emission, named after it.
produits_texte produits_fba::sc() {
  produits_texte p = texte();
  for (int i = 0; i < a.state_variables_number; ++i) p.ajoute(fba_nom_etat(a, i), 1);
  bddpp_manager* m = a.manager;
  auto a_un_reseau = [m](const bdd& f) { return !bdd_vide(f) && !m->Bdd_is_tautology(f) && !m->Bdd_is_var(f); };
  std::unordered_set<uintptr_t> vus;
  // Each root's nodes that no root before it reached, in turn: a count
  // that passes the bound on them needs no later root made.
  auto racine = [&](const std::string& nom, const bdd& f) {
    if (!a_un_reseau(f)) return;
    p.compare(nom, compte.products(f));
    std::vector<bdd> pile = {f};
    while (!pile.empty() && !p.fixe()) {
      bdd g = pile.back();
      pile.pop_back();
      if (!a_un_reseau(g) || !vus.insert(reinterpret_cast<uintptr_t>(g.node()) | (g.link_type() < 0)).second)
        continue;
      bdd t = m->Bdd_then(g), e = m->Bdd_else(g);
      p.ajoute(compte.products(g));
      p.ajoute(compte.products(t));
      p.ajoute(compte.products(e));
      pile.push_back(t);
      pile.push_back(e);
    }
  };
  for (int i = 0; i < a.state_variables_number && !p.fixe(); ++i) racine(fba_nom_etat_suivant(a, i), suivante(i));
  for (int j = 0; j < a.actions_number && !p.fixe(); ++j) racine(a.action_names[j], a.emissions[j]);
  return p;
}

// The initial situation (a minterm, or true without steps), the next-state
// functions, the emissions.
produits_texte produits_fba::brimot() {
  produits_texte p = texte();
  p.ajoute("initial", compte.products(bdd_vide(a.initial_state) ? a.manager->Bdd_one() : a.initial_state));
  ajoute_suivantes(p);
  ajoute_emissions(p);
  return p;
}

// No next-state function: per state variable the condition that emits its
// next value, then the one that aborts it; then the emissions.
produits_texte produits_fba::esterel() {
  produits_texte p = texte();
  for (int i = 0; i < a.state_variables_number && !p.fixe(); ++i) {
    p.ajoute(fba_nom_etat_suivant(a, i) + "1", compte.products(a.force1[i]));
    if (!p.fixe()) p.ajoute(fba_nom_etat_suivant(a, i) + "0", compte.products(a.force0[i]));
  }
  ajoute_emissions(p);
  return p;
}

produits_texte produits_fba::lustre_vestrane() {
  produits_texte p = texte();
  ajoute_suivantes(p);
  ajoute_emissions(p);
  return p;
}

// BLIF widens the whole force-to-1 condition at once.
produits_texte produits_fba::blif() {
  produits_texte p = texte();
  for (int i = 0; i < a.state_variables_number && !p.fixe(); ++i) {
    if (suivantes_blif.size() == static_cast<size_t>(i)) suivantes_blif.push_back(fba_fonction_suivante_blif(a, i));
    p.ajoute(fba_nom_etat_suivant(a, i), compte.products(suivantes_blif[i]));
  }
  ajoute_emissions(p);
  return p;
}

produits_texte produits_fba::changements_etat() {
  produits_texte p = texte();
  ajoute_forcages(p, a.force0, "0");
  ajoute_forcages(p, a.force1, "1");
  ajoute_emissions(p);
  return p;
}

produits_texte produits_fba::c_ino() { return lustre_vestrane(); }

// The emissions come first.
produits_texte produits_fba::vhdl() {
  produits_texte p = texte();
  ajoute_emissions(p);
  ajoute_suivantes(p);
  return p;
}

// Each next-state function with the two conditions it is built from.
produits_texte produits_fba::doc() {
  produits_texte p = texte();
  for (int i = 0; i < a.state_variables_number && !p.fixe(); ++i) {
    std::string suivant = fba_nom_etat_suivant(a, i);
    p.ajoute(suivant, compte.products(suivante(i)));
    if (!p.fixe()) p.ajoute(suivant + "0", compte.products(a.force0[i]));
    if (!p.fixe()) p.ajoute(suivant + "1", compte.products(a.force1[i]));
  }
  ajoute_emissions(p);
  return p;
}

produits_texte produits_equations(b_automaton& a, uint64_t au_plus) {
  produits_texte p(au_plus);
  Bddexpressionwood* w = a.wood_associee();
  bdd_disjoint_count compte;
  for (long i : w->earliest_sort()) {
    if (p.fixe()) break;
    Bddexpression* e = w->exp_by_index(i);
    if (!e || !equation_ecrivable(*e)) continue;
    p.ajoute(w->Manager()->Name_var_by_bdd(e->getBddVar()), compte.products(e->getBddExp()));
  }
  return p;
}
