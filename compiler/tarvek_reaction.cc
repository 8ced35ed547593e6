// The record of one reaction.
#include <iostream>
#include <utility>

#include "listpp.h"
#include "tarvek_recherche.h"

trans_instantanee::trans_instantanee() : actions(nullptr), fichier(nullptr) {}

// Takes one condition per output of f from a, which must hold at least that many, into an array of
// its own; with a null f the record keeps no condition and no actions, and the situations alone
// are set.
trans_instantanee::trans_instantanee(std::set<int> i, std::set<int> j, bdd* a, bdd c,
                                     tpen_BDD_fichier* f)
    : initiale(std::move(i)), finale(std::move(j)), actions(nullptr), fichier(f) {
  if (!f) return;
  cond = c;
  actions = new bdd[f->nbr_outputs()];
  for (int o = 0; o < f->nbr_outputs(); ++o) actions[o] = a[o];
}

// Keeps only the condition when f is given; the actions stay null, which the copies and the
// printer accept.
trans_instantanee::trans_instantanee(int i, int j, bdd*, bdd c, tpen_BDD_fichier* f)
    : initiale{i}, finale{j}, actions(nullptr), fichier(f) {
  std::cerr << " A NE PLUS UTILISER ! " << std::endl;
  if (f) cond = c;
}

// A new array is made only when the source has both a file to size it and actions of its own.
trans_instantanee::trans_instantanee(const trans_instantanee& r)
    : initiale(r.initiale), finale(r.finale), actions(nullptr), cond(r.cond), fichier(r.fichier) {
  if (!fichier || !r.actions) return;
  actions = new bdd[fichier->nbr_outputs()];
  for (int o = 0; o < fichier->nbr_outputs(); ++o) actions[o] = r.actions[o];
}

// The file and the situations are copied first; with a null file the condition is emptied and the
// actions are left as they were.
trans_instantanee& trans_instantanee::operator=(const trans_instantanee& r) {
  if (this == &r) return *this;
  fichier = r.fichier;
  initiale = r.initiale;
  finale = r.finale;
  if (!fichier) {
    cond = bdd();
    std::cerr << "in ``trans_instantanee::operator='': bad initialisation" << std::endl;
    return *this;
  }
  cond = r.cond;
  // An array already held is kept and written over in place.
  if (!actions) actions = new bdd[fichier->nbr_outputs()];
  if (r.actions)
    for (int o = 0; o < fichier->nbr_outputs(); ++o) actions[o] = r.actions[o];
  return *this;
}

trans_instantanee::~trans_instantanee() { delete[] actions; }

// Compares the two situations and the file only, not the condition nor the actions.
bool operator!=(const trans_instantanee& a, const trans_instantanee& b) {
  return a.initiale != b.initiale || a.finale != b.finale || a.fichier != b.fichier;
}

std::ostream& operator<<(std::ostream& os, const trans_instantanee& r) {
  tpen_BDD_fichier& f = *r.fichier;
  os << "[ initial: " << r.initiale << ", final:" << r.finale
     << ", cond: " << f.bddtoString(r.cond, 0, "", "") << " cond actions : ";
  for (int o = 0; o < f.nbr_outputs(); ++o) {
    // Outputs whose condition is the constant false are not printed, nor any when the record holds
    // no actions.
    if (!r.actions || f.man()->Bdd_is_zero_tautologic(r.actions[o])) continue;
    os << "act: " << o << "--> bdd: " << f.bddtoString(r.actions[o], 0, "", "") << " ";
  }
  return os << "]" << std::endl;
}
