// The chart's topology as the compiler reads it, and the reading of event
// sets as steps.
#include "tarvek_topologie.h"

#include <algorithm>
#include <iostream>

#include "tarvek_compil.h"

// A downstream step outside the table keeps the diagnostic of the query
// that the fixed point once asked, and stands for variable 0.
topologie_grafcet::topologie_grafcet(tpen_BDD_fichier& f)
    : nbr_etapes(f.nbr_etapes()),
      nbr_transitions(static_cast<int>(f.ens_ident_transitions().size())) {
  // Each step's RE, FE and X variables are looked up by the prefix followed by the step's name,
  // and pushed in step order, so that entry s of each table belongs to step s.
  bddpp_manager* m = f.man();
  auto index = [&](const char* prefixe, int s) {
    return static_cast<int>(m->Index_var_by_name(prefixe + f.nom_etape(s)));
  };
  for (int s = 0; s < nbr_etapes; ++s) {
    etapes.ajoute(s);
    RE.push_back(index("RE", s));
    FE.push_back(index("FE", s));
    X.push_back(index("X", s));
  }
  for (int t = 0; t < nbr_transitions; ++t) {
    transitions.ajoute(t);
    amont.emplace_back(f.ens_ident_pre_transition(t));
    aval.emplace_back(f.ens_ident_post_transition(t));
    rivales.emplace_back(f.ens_ident_post_pre_transitions(t));
    ensemble_dense FE_t;
    aval[t].pour_chaque([&](int s) {
      if (s < nbr_etapes) {
        FE_t.ajoute(FE[s]);
      } else {
        std::cerr << "ERREUR INTERNE 2 D'ACCES DANS 'ens_ident_FEk_post_transition()'" << std::endl;
        FE_t.ajoute(0);
      }
    });
    FE_aval.push_back(std::move(FE_t));
    gardee.push_back(f.transition_gardee(t) != 0);
    if (gardee[t]) gardees.ajoute(t);
  }
  par_tours = f.tours_entiers();
  if (par_tours) rivales_de_jonction.resize(static_cast<size_t>(nbr_transitions));
  for (int t = 0; t < nbr_transitions && par_tours; ++t) {
    if (amont[t].en_set().size() < 2) continue;
    // The receptivity of t with the assertion is built once per joining transition and reused for
    // each rival u. A nonzero conjunction with u's receptivity means both can hold at once.
    bdd avec_t = m->Bdd_and(f.bdd_receptivite_transition(t), f.assertion_generale);
    ensemble_dense autres = rivales[t];
    autres.retire(t);
    autres.pour_chaque([&](int u) {
      if (!m->Bdd_is_zero_tautologic(m->Bdd_and(avec_t, f.bdd_receptivite_transition(u))))
        rivales_de_jonction[t].ajoute(u);
    });
  }
  // Steps outside the table are skipped here, so that sortantes and entrantes are never indexed
  // past nbr_etapes.
  sortantes.resize(static_cast<size_t>(nbr_etapes));
  entrantes.resize(static_cast<size_t>(nbr_etapes));
  for (int t = 0; t < nbr_transitions; ++t) {
    amont[t].pour_chaque([&](int s) {
      if (s < nbr_etapes) sortantes[s].ajoute(t);
    });
    aval[t].pour_chaque([&](int s) {
      if (s < nbr_etapes) entrantes[s].ajoute(t);
    });
  }
  // Step s must have RE at RE[0] + 4s and FE at FE[0] + 4s. For example, RE[0] = 8 and FE[0] = 9
  // require step 2 at 16 and 17. X is not checked.
  quatre_par_etape = nbr_etapes > 0 && RE[0] >= 0 && FE[0] >= 0;
  for (int s = 0; s < nbr_etapes && quatre_par_etape; ++s)
    quatre_par_etape = RE[s] == RE[0] + 4 * s && FE[s] == FE[0] + 4 * s;
  int sorties = f.nbr_outputs();
  actions_impulsions.resize(static_cast<size_t>(nbr_etapes));
  for (int s = 0; s < nbr_etapes; ++s)
    for (int l = 0; l < f.nbr_actions(s); ++l) {
      int o = f.ident_output(s, l);
      // The range test comes first, so type_output is only asked for an output inside the table.
      if (o < 0 || o >= sorties || f.type_output(o) == "event")
        actions_impulsions[s].emplace_back(l, o);
    }
}

namespace {

// Bits 0, 4, ..., 60 of x to bits 0 to 15.
uint64_t un_sur_quatre(uint64_t x) {
  x &= 0x1111111111111111u;
  // Each line halves the gaps by folding bits onto their neighbours, from stride 4 to 2, 4, 8 and
  // then 16. For example, bit 4 ends at bit 1, the second step of the word.
  x = (x | x >> 3) & 0x0303030303030303u;
  x = (x | x >> 6) & 0x000F000F000F000Fu;
  x = (x | x >> 12) & 0x000000FF000000FFu;
  return (x | x >> 24) & 0xFFFFu;
}

// Bits 0 to 15 of x to bits 0, 4, ..., 60.
uint64_t quatre_fois(uint64_t x) {
  // Bits above 15 are dropped, then the folds of un_sur_quatre are undone in reverse order.
  x &= 0xFFFFu;
  x = (x | x << 24) & 0x000000FF000000FFu;
  x = (x | x << 12) & 0x000F000F000F000Fu;
  x = (x | x << 6) & 0x0303030303030303u;
  return (x | x << 3) & 0x1111111111111111u;
}

}  // namespace

// With four variables per step, the variable of step s lies at bit
// debut + 4 s, debut = 4 q + r: the bits r, r + 4, ..., r + 60 of word k
// are those of the 16 steps from 16 k - q on.
ensemble_dense etapes_par(const topologie_grafcet& g, const std::vector<int>& variable,
                          const ensemble_dense& variables) {
  ensemble_dense r;
  if (!g.quatre_par_etape) {
    // Without the four-per-step layout, each step's variable is tested one at a time.
    for (int s = 0; s < g.nbr_etapes; ++s)
      if (variables.contient(variable[s])) r.ajoute(s);
    return r;
  }
  size_t debut = static_cast<size_t>(variable[0]);
  size_t q = debut >> 2, reste = debut & 3;
  // fin is the word after the last step variable, rounded up, and it never goes past the set's own
  // words.
  size_t fin = std::min((debut + 4 * static_cast<size_t>(g.nbr_etapes) + 63) >> 6,
                        variables.nbr_mots());
  for (size_t k = debut >> 6; k < fin; ++k) {
    // After the shift by reste, bit 4j of word k is variable 64k + 4j + reste, which is the
    // variable of step 16k + j - q. With debut = 10, q = 2 and reste = 2, bit 10 of word 0 gives
    // step 0.
    uint64_t y = un_sur_quatre(variables.mot(k) >> reste);
    if (!y) continue;
    if (16 * k >= q)
      r.ajoute_bits(16 * k - q, y);
    else
      r.ou_mot(0, y >> (q - 16 * k));
  }
  // The last word can hold variables beyond the last step, and the mask drops them.
  return r &= g.etapes;
}

ensemble_dense evenements_de(const topologie_grafcet& g, const std::vector<int>& variable,
                             const ensemble_dense& etapes) {
  ensemble_dense r;
  if (!g.quatre_par_etape) {
    etapes.pour_chaque([&](int s) { r.ajoute(variable[s]); });
    return r;
  }
  size_t debut = static_cast<size_t>(variable[0]);
  size_t q = debut >> 2, reste = debut & 3;
  size_t fin = (debut + 4 * static_cast<size_t>(g.nbr_etapes) + 63) >> 6;
  for (size_t k = debut >> 6; k < fin; ++k) {
    // This is the reverse of etapes_par: the 16 steps from 16k - q are read, or those below zero
    // are shifted in. They are then spread to bits reste, reste + 4, and so on, of word k.
    uint64_t y = 16 * k >= q ? etapes.bits_depuis(16 * k - q) : etapes.mot(0) << (q - 16 * k);
    if (y & 0xFFFFu) r.ou_mot(k, quatre_fois(y) << reste);
  }
  return r;
}
