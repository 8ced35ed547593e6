// The products that the driver counts before writing, against those that
// the files written at -O0 hold: every target of both modes, on the charts
// of the corpus and small members of the benchmark families (merges of the
// disjoint cover, sc nets of complemented functions, constant functions,
// charts without inputs, outputs or actions).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "automate_test.h"
#include "ecrivains.h"
#include "familles_gt.h"
#include "generation_test.h"
#include "produits_cibles.h"
#include "simulation.h"
#include "verif_lustre.h"

namespace {

// The sums of one file by the name the counter gives them, in the order of
// the text, and their total.
struct sommes_lues {
  std::map<std::string, uint64_t> par_nom;
  std::vector<std::string> ordre;
  uint64_t total = 0;
  void ajoute(const std::string& nom, uint64_t n) {
    if (!par_nom.count(nom)) ordre.push_back(nom);
    par_nom[nom] += n;
    total += n;
  }
  uint64_t plus_grande() const {
    uint64_t r = 0;
    for (auto const& [nom, n] : par_nom) r = std::max(r, n);
    return r;
  }
  // The first of the text that holds the most.
  std::string premiere_plus_grande() const {
    for (auto const& nom : ordre)
      if (par_nom.at(nom) == plus_grande()) return nom;
    return "";
  }
};

uint64_t occurrences(const std::string& texte, const std::string& motif) {
  uint64_t n = 0;
  for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + motif.size())) ++n;
  return n;
}

// The products of a sum as its target spells it: the words of false and
// true, or products joined by `ou`.
uint64_t produits(const std::string& somme, const std::string& faux, const std::string& vrai,
                  const std::string& ou) {
  if (somme == faux) return 0;
  if (somme == vrai) return 1;
  return occurrences(somme, ou) + 1;
}
uint64_t en_mots(const std::string& s) { return produits(s, "0", "1", " or "); }
// Lustre's 0 and 1 are integers: its constants are words.
uint64_t en_lustre(const std::string& s) { return produits(s, "false", "true", " or "); }

bool commence(const std::string& l, const std::string& debut) { return l.compare(0, debut.size(), debut) == 0; }

// Without the blanks around it, such as the one that Esterel's "then " keeps.
std::string sans_marge(const std::string& l) {
  size_t debut = l.find_first_not_of(' ');
  return debut == std::string::npos ? "" : l.substr(debut, l.find_last_not_of(' ') + 1 - debut);
}

// The lines "name<egal>sum<fin>" whose name, margin left out, the table
// names; each under the name the table gives.
sommes_lues lignes_nommees(const std::string& texte, const std::map<std::string, std::string>& noms,
                           const std::string& egal, const std::string& fin,
                           const std::function<uint64_t(const std::string&)>& compte) {
  sommes_lues r;
  for (auto const& l : lignes(texte)) {
    std::string s = sans_marge(l);
    size_t p = s.find(egal);
    if (p == std::string::npos || s.size() < fin.size() || s.compare(s.size() - fin.size(), fin.size(), fin) != 0)
      continue;
    auto n = noms.find(s.substr(0, p));
    if (n == noms.end()) continue;
    r.ajoute(n->second, compte(s.substr(p + egal.size(), s.size() - fin.size() - p - egal.size())));
  }
  return r;
}

// The rows of the covers' tables; a table of a constant holds "1" or "0".
// The .fba file names both conditions of a state variable alike, in two
// sections.
sommes_lues tables(const std::string& texte) {
  sommes_lues r;
  std::string nom, section;
  for (auto const& l : lignes(texte)) {
    if (l == ".begin_falling" || l == ".begin_rising") section = l == ".begin_falling" ? "0" : "1";
    if (l == ".end_falling" || l == ".end_rising") section.clear();
    if (commence(l, ".names")) {
      nom = l.substr(l.find_last_of(' ') + 1) + section;
      r.ajoute(nom, 0);
    } else if (!nom.empty() && (l == "1" || (l.size() > 2 && l.compare(l.size() - 2, 2, " 1") == 0 &&
                                            l.find_first_not_of("01- ") == std::string::npos))) {
      r.ajoute(nom, 1);
    } else if (l.empty()) {
      nom.clear();
    }
  }
  return r;
}

// Each register line (before its "reg:" line) names one variable; each
// comment line is the sum of a net or of a gate.
sommes_lues netlist(const std::string& texte) {
  sommes_lues r;
  std::vector<std::string> l = lignes(texte);
  for (size_t k = 0; k < l.size(); ++k) {
    if (commence(l[k], "-- ") && !commence(l[k], "--  ")) r.ajoute(std::to_string(k), en_mots(l[k].substr(3)));
    if (k > 0 && commence(l[k], "reg: ")) r.ajoute(std::to_string(k), 1);
  }
  return r;
}

// "present [ sum ] then" and "] when [ sum ]", each named after the signal
// it emits or aborts; blanks inside the brackets or not, as each mode writes.
sommes_lues esterel(const std::string& texte, bool blancs) {
  sommes_lues r;
  std::vector<std::string> l = lignes(texte);
  std::string ouvre = blancs ? "[ " : "[", ferme = blancs ? " ]" : "]";
  auto somme = [&](const std::string& s) { return produits(s, "not tick", "tick", " or "); };
  std::string dernier;
  for (size_t k = 0; k + 1 < l.size(); ++k) {
    std::string s = sans_marge(l[k]);
    if (commence(s, "present " + ouvre)) {
      std::string emis = sans_marge(l[k + 1]).substr(5);
      bool etat = !blancs || emis.size() < 4 || emis.compare(emis.size() - 4, 4, "next") != 0;
      dernier = emis;
      std::string dedans = s.substr(8 + ouvre.size(), s.size() - 8 - ouvre.size() - ferme.size() - 5);
      r.ajoute(etat ? emis : emis + "1", somme(dedans));
    } else if (commence(s, "] when " + ouvre)) {
      r.ajoute(dernier + "0", somme(s.substr(7 + ouvre.size(), s.size() - 7 - ouvre.size() - ferme.size())));
    }
  }
  return r;
}

void compare(const std::string& cible, const sommes_lues& lu, const produits_texte& compte, bool noms = true) {
  SCOPED_TRACE(cible);
  EXPECT_EQ(compte.total, lu.total);
  EXPECT_EQ(compte.dans_plus_grande, lu.plus_grande());
  if (noms && compte.dans_plus_grande > 0) {
    EXPECT_EQ(compte.plus_grande, lu.premiere_plus_grande());
  }
}

// A count against a bound passes it exactly when the whole count does, at
// a bound one below the whole total, at the total itself and at half of
// it; below the bound it is the whole count, and past it the largest sum
// named has its whole count, at most the text's largest.
void verifie_bornes(const std::string& cible, const produits_texte& entier,
                    const std::function<produits_texte(uint64_t)>& compte) {
  SCOPED_TRACE(cible);
  if (entier.total == 0) return;
  for (uint64_t borne : {entier.total - 1, entier.total, entier.total / 2}) {
    SCOPED_TRACE("bound " + std::to_string(borne));
    produits_texte p = compte(borne);
    EXPECT_EQ(p.passe(), entier.total > borne);
    if (!p.passe()) {
      EXPECT_EQ(p.total, entier.total);
      EXPECT_EQ(p.plus_grande, entier.plus_grande);
      EXPECT_EQ(p.dans_plus_grande, entier.dans_plus_grande);
    } else {
      EXPECT_LE(p.dans_plus_grande, entier.dans_plus_grande);
    }
  }
}

std::vector<grafcet_corpus> charts() {
  std::vector<grafcet_corpus> r = corpus_ecrivains();
  r.push_back({"cycle_6", familles_gt::cycle(6)});
  r.push_back({"branches_2_3", familles_gt::branches(2, 3)});
  r.push_back({"branches_3_2", familles_gt::branches(3, 2)});
  return r;
}

const std::vector<std::string> every_target = {"-sc", "-brimot", "-esterel", "-lustre", "-blif", "-vune",
                                               "-intern", "-c", "-ino", "-vhdl", "-doc"};

}  // namespace

TEST(Produits, TheCountOfEachTargetIsWhatItsFileHolds) {
  std::string d = scratch_dir("writers_produits_fba");
  int compares = 0;
  for (auto const& g : charts()) {
    SCOPED_TRACE(g.nom);
    sortie_tarvek s = lance_tarvek(d, g.nom, g.texte, every_target);
    if (s.r.exit_code != 0) continue;
    compilation_test c = compile_texte(g.texte);
    ASSERT_TRUE(c.automate);
    const FBA& a = *c.automate;
    std::map<std::string, std::string> suivantes, actions, c_noms, ino_noms, vhdl_noms, doc_noms;
    for (int i = 0; i < a.state_variables_number; ++i) {
      std::string x = fba_nom_etat_suivant(a, i);
      suivantes[x] = doc_noms[x] = x;
      doc_noms[x + "0"] = x + "0";
      doc_noms[x + "1"] = x + "1";
      c_noms[a.name + "_" + x] = ino_noms[a.name + "_" + x] = vhdl_noms[x] = x;
    }
    for (int j = 0; j < a.actions_number; ++j) {
      std::string o = a.action_names[j];
      suivantes[o] = actions[o] = doc_noms[o] = o;
      c_noms["*" + a.name + "_" + o] = ino_noms[a.name + "_" + o] = vhdl_noms[a.name + "_" + o] = o;
    }
    produits_fba p(a);
    compare("sc", netlist(s.fichiers[".sc"]), p.sc(), false);
    // "initial sum;" has no sign of equality.
    sommes_lues brimot;
    for (auto const& l : lignes(s.fichiers[".brm"]))
      if (commence(l, "initial ")) brimot.ajoute("initial", en_mots(l.substr(8, l.size() - 9)));
    sommes_lues definitions = lignes_nommees(s.fichiers[".brm"], suivantes, "= ", ";", en_mots);
    for (auto const& nom : definitions.ordre) brimot.ajoute(nom, definitions.par_nom[nom]);
    compare("BRIMOT", brimot, p.brimot());
    compare("Esterel", esterel(s.fichiers[".strl"], true), p.esterel());
    compare("Lustre", lignes_nommees(s.fichiers[".lus"], suivantes, "= ", ";", en_lustre), p.lustre_vestrane());
    EXPECT_EQ(verif_lustre(s.fichiers[".lus"]), "");
    compare("BLIF", tables(s.fichiers[".blif"]), p.blif());
    compare("Vestrane", lignes_nommees(s.fichiers[".vune"], suivantes, "= ", ";", en_mots), p.lustre_vestrane());
    compare("state-change", tables(s.fichiers[".fba"]), p.changements_etat());
    auto en_c = [](const std::string& t) { return produits(t, "0", "1", " || "); };
    compare("C", lignes_nommees(s.fichiers[".c"], c_noms, "= ", ";", en_c), p.c_ino());
    compare("Arduino", lignes_nommees(s.fichiers[".ino"], ino_noms, "= ", ";", en_c), p.c_ino());
    auto en_vhdl = [](const std::string& t) { return produits(t, "'0'", "'1'", ") or ("); };
    compare("VHDL", lignes_nommees(s.fichiers[".vhd"], vhdl_noms, " <= ", ";", en_vhdl), p.vhdl());
    compare("documentation", lignes_nommees(s.fichiers[".doc"], doc_noms, "= ", "", en_mots), p.doc());
    using texte = produits_texte (produits_fba::*)();
    const std::pair<const char*, texte> textes[] = {
        {"sc", &produits_fba::sc},           {"BRIMOT", &produits_fba::brimot},
        {"Esterel", &produits_fba::esterel}, {"Lustre", &produits_fba::lustre_vestrane},
        {"BLIF", &produits_fba::blif},       {"state-change", &produits_fba::changements_etat},
        {"C", &produits_fba::c_ino},         {"VHDL", &produits_fba::vhdl},
        {"documentation", &produits_fba::doc}};
    for (auto const& [cible, t] : textes)
      verifie_bornes(cible, (p.*t)(), [&, t = t](uint64_t borne) { return (produits_fba(a, borne).*t)(); });
    ++compares;
  }
  EXPECT_GE(compares, 25);
}

TEST(Produits, TheCountOfTheEquationsIsWhatEachFileHolds) {
  std::string d = scratch_dir("writers_produits_eq");
  int compares = 0;
  for (auto const& g : charts()) {
    SCOPED_TRACE(g.nom);
    std::vector<std::string> options = every_target;
    options.push_back("-equational");
    sortie_tarvek s = lance_tarvek(d, g.nom, g.texte, options);
    if (s.r.exit_code != 0) continue;
    compilation_eq c = compile_equationnel(g.texte);
    ASSERT_TRUE(c.automate);
    Bddexpressionwood* w = c.automate->wood_associee();
    std::map<std::string, std::string> noms;
    for (long i : w->earliest_sort()) {
      Bddexpression* e = w->exp_by_index(i);
      if (e && equation_ecrivable(*e)) noms[w->Manager()->Name_var_by_bdd(e->getBddVar())] = w->Manager()->Name_var_by_bdd(e->getBddVar());
    }
    produits_texte p = produits_equations(*c.automate);
    compare("Esterel", esterel(s.fichiers[".strl"], false), p);
    compare("Lustre", lignes_nommees(s.fichiers[".lus"], noms, " = ", ";", en_lustre), p);
    EXPECT_EQ(verif_lustre(s.fichiers[".lus"]), "");
    compare("Vestrane", lignes_nommees(s.fichiers[".vune"], noms, " = ", ";", en_mots), p);
    compare("documentation", lignes_nommees(s.fichiers[".doc"], noms, " = ", ";", en_mots), p);
    verifie_bornes("equations", p, [&](uint64_t borne) { return produits_equations(*c.automate, borne); });
    ++compares;
  }
  EXPECT_GE(compares, 25);
}

