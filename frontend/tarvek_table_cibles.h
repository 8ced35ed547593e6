// The table of the targets, one row each in the order in which they are
// checked and written: the file, its writer in each mode, the check of its
// names and the count of its products. The rows are in tarvek_cibles.cc.
#ifndef TARVEK_TARVEK_TABLE_CIBLES_H
#define TARVEK_TARVEK_TABLE_CIBLES_H

#include <ostream>
#include <string>
#include <vector>

#include "tarvek_cibles.h"

struct noms_automate;
struct produits_texte;
class produits_fba;

// A writer receives the target's stream, and for C the header's.
typedef void (*ecrivain_cible)(const contexte_cibles& ctx, std::ostream* out, std::ostream* entete);

struct cible_tarvek {
  int* flag;
  std::string noms_compilation::*fichier;
  std::string noms_compilation::*entete;  // the C header only
  ecrivain_cible par_situations;
  // Null where the equational mode writes no file, which the notice then
  // tells under `nom_avis`.
  ecrivain_cible equationnel;
  const char* nom_avis;
  // "" or the message of the first name that the target cannot hold; null
  // for the documentation, which a human reads.
  std::string (*verif_noms)(const contexte_cibles& ctx, const noms_automate& n);
  // The target's name in the message of a text too long at -O0, and the
  // count of the symbolic automaton's text. In the equational mode only the
  // targets that print every equation as a sum of products are counted;
  // the others print node networks.
  const char* nom_produits;
  produits_texte (produits_fba::*produits)();
  bool equations_en_produits;
};

extern const std::vector<cible_tarvek> table_cibles;

// The writer of the run's mode; null where that mode writes no file.
ecrivain_cible ecrivain_du_mode(const cible_tarvek& c);

#endif
