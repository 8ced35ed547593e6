// The length of the texts that the default level would write, checked in
// the order of the writers before the first file is opened: the disjoint
// cover writes about one product per path of each equation's diagram, and
// the paths multiply with the chains of transitions that one reaction
// crosses, the stored actions and the parallel branches, into files that
// no tool takes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "g_messages.h"
#include "produits_cibles.h"
#include "tarvek_cibles.h"
#include "tarvek_table_cibles.h"

namespace {

// Half a million products. The targets spend 100 to 260 bytes on a
// product of the benchmarks' charts (more with more steps and inputs), so
// a text at the bound weighs 50 to 130 MB, more than a controller's
// compiler or a reader takes; past it the texts grow by powers of two (a
// cycle of 18 steps would write 524 303 products of C, 135 MB; one of 24,
// 33 million). The charts of the tests, the examples, the guide and the
// random charts of the comparisons stay below 70 000.
constexpr uint64_t produits_au_plus = 500000;

std::string nombre(uint64_t n) {
  if (n >= bdd_disjoint_count::saturated) return "more than " + std::to_string(bdd_disjoint_count::saturated - 1);
  return std::to_string(n);
}

// The count of a text stops at the sum that takes it past the bound: the
// message says no more of the total, and names the largest sum counted,
// with its own whole count.
void verifie(const cible_tarvek& c, const std::function<produits_texte()>& compte) {
  if (!*c.flag) return;
  produits_texte p = compte();
  if (!p.passe()) return;
  arrete_sur_message("ERROR: at -O0 the " + std::string(c.nom_produits) + " target would write more than " +
                     std::to_string(produits_au_plus) + " products (" + p.plus_grande + " alone " +
                     nombre(p.dans_plus_grande) +
                     "); -O1 writes the same behaviour in a shorter sum !!!\n    --> break compilation processing ...");
}

}  // namespace

void verifie_produits_cibles(const contexte_cibles& ctx) {
  if (ctx.methode != 0) return;
  if (ctx.automate) {
    std::unique_ptr<produits_texte> equations;
    auto compte = [&] {
      if (!equations) equations = std::make_unique<produits_texte>(produits_equations(*ctx.automate, produits_au_plus));
      return *equations;
    };
    for (auto const& c : table_cibles)
      if (c.equations_en_produits) verifie(c, compte);
    return;
  }
  produits_fba f(*ctx.fba, produits_au_plus);
  for (auto const& c : table_cibles) verifie(c, [&] { return (f.*c.produits)(); });
}
