// The test library of the equational automaton: compilation in-process,
// evaluation of the equations, the reaction model of a grafcet, and random
// input sequences.
#include "automate_test.h"

#include <gtest/gtest.h>

#include <sstream>

#include "gt_texte.h"
#include "systeme_equationnel.h"

disposition disposition_de(tpen_fichier& g) {
  return {g.nbr_etapes(), g.nbr_inputs(), g.nbr_outputs()};
}

// On a parse error, c comes back with only source filled and encodage and automate empty, so
// callers must check source.code first. With simul, steps are exported before the system is
// generated. triable keeps make_sortable's answer, and the log is dropped.
compilation_eq compile_equationnel(const std::string& texte_gt, bool simul) {
  compilation_eq c;
  c.source = lit_texte(texte_gt);
  EXPECT_EQ(c.source.code, 0) << c.source.err;
  if (c.source.code != 0) return c;
  c.encodage = std::make_unique<tpen_BDD_fichier>(c.source.g.get());
  if (simul) c.encodage->export_etapes();
  std::ostringstream log;
  c.automate.reset(genere_systeme_equationnel(*c.encodage, log));
  c.triable = c.automate->make_sortable(0, 0, log);
  c.d = disposition_de(*c.encodage);
  return c;
}

// Walks from the root, taking the then branch when the variable's value in v is true and the else
// branch otherwise, and multiplies the root's link by each else link taken. The result is true
// only when that product equals 1 at the node with no then branch. v.at throws if a variable index
// lies beyond v.
bool evalue_bdd(bddpp_manager& m, bdd const& f, valeurs const& v) {
  int link = f.link_type();
  bdd_node* n = f.node();
  while (n->then_node()) {
    long i = m.Bdd_if_index(bdd(&m, 1, n));
    if (v.at(i)) {
      n = n->then_node();
    } else {
      link *= n->else_link;
      n = n->else_node();
    }
  }
  return link == 1;
}

// Seeds the state and input variables, then evaluates each expression in the order earliest_sort
// gives. An expression that reads a variable not yet computed is reported as a failure, but
// evaluation goes on with that variable still false.
valeurs evalue_equations(b_automaton& a, disposition d, valeurs const& etat,
                         valeurs const& entrees) {
  bddpp_manager& m = *a.manager_associe();
  Bddexpressionwood& w = *a.wood_associee();
  valeurs v(m.nbr_variables(), false);
  std::vector<bool> connue(m.nbr_variables(), false);
  for (int i = 0; i < d.n; ++i) v[d.etat(i)] = etat[i], connue[d.etat(i)] = true;
  for (int j = 0; j < d.ni; ++j) v[d.entree(j)] = entrees[j], connue[d.entree(j)] = true;
  std::list<long> ordre = w.earliest_sort();
  // The sort must list every expression once, or some variables would stay false unnoticed.
  EXPECT_EQ(ordre.size(), static_cast<size_t>(w.exp_number()));
  for (long i : ordre) {
    Bddexpression* e = w.exp_by_index(i);
    for (long dep : e->getDependances())
      EXPECT_TRUE(connue[dep]) << e->getName() << " reads " << m.Name_var_by_index(dep)
                               << " too early";
    v[i] = evalue_bdd(m, e->getBddExp(), v);
    connue[i] = true;
  }
  return v;
}

bool operator==(reaction const& x, reaction const& y) {
  return x.suivant == y.suivant && x.sorties == y.sorties && x.stable == y.stable;
}

// Reads the next-state and output variables from the evaluated vector. stable keeps its default,
// so callers set it before comparing with ==.
reaction reaction_automate(b_automaton& a, disposition d, valeurs const& etat,
                           valeurs const& entrees) {
  valeurs v = evalue_equations(a, d, etat, entrees);
  reaction r;
  for (int i = 0; i < d.n; ++i) r.suivant.push_back(v[d.suivant(i)]);
  for (int j = 0; j < d.no; ++j) r.sorties.push_back(v[d.sortie(j)]);
  return r;
}

namespace {

// The actions of a step with their qualifiers, which the grafcet keeps in
// its protected step table.
struct lecture_actions : tpen_fichier {
  static std::list<tpen_action> const& de(tpen_fichier& g, int s) {
    // A member pointer taken through the derived class is the way to reach the protected table,
    // and it then applies to any tpen_fichier.
    tpen_etape* tpen_fichier::*table = &lecture_actions::table_etapes;
    return (g.*table)[s].actions;
  }
};

// The encoding's variables of one step, by index.
struct indexes_etape {
  long re, fe, x, rtl;
};

struct signaux {
  valeurs S, R;
};

class modele_grafcet {
 public:
  // Step variable indexes are looked up by name without checking. Input names that are not found
  // (negative index) are skipped in entrees.
  modele_grafcet(tpen_BDD_fichier& g_, valeurs const& etat) : g(g_), m(*g_.man()), X(etat) {
    v.assign(g.nombre_variables(), false);
    for (int s = 0; s < g.nbr_etapes(); ++s) {
      std::string e = g.nom_etape(s);
      pas.push_back({m.Index_var_by_name("RE" + e), m.Index_var_by_name("FE" + e),
                     m.Index_var_by_name("X" + e), m.Index_var_by_name("RTL" + e)});
    }
  }

  void entrees(valeurs const& e) {
    for (int j = 0; j < g.nbr_inputs(); ++j) {
      long i = m.Index_var_by_name(g.nom_input(j));
      if (i >= 0) v[i] = e[j];
    }
  }

  // The step variables that the signals give, then the signals that the
  // firing conditions give under them.
  signaux iteration(signaux const& sr) {
    int n = g.nbr_etapes();
    for (int s = 0; s < n; ++s) {
      // Example: an active step being reset (x=1, S=0, R=1) gives RTL=1, RE=0, FE=1. An inactive
      // step being set (x=0, S=1, R=0) gives RTL=1, RE=1, FE=0.
      bool x = X[s], S = sr.S[s], R = sr.R[s];
      v[pas[s].x] = x;
      v[pas[s].rtl] = x || S;
      v[pas[s].re] = (R && S) || (!x && S);
      v[pas[s].fe] = (x && R) || (R && S);
    }
    signaux r{valeurs(n, false), valeurs(n, false)};
    bool assertion = evalue_bdd(m, g.assertion_generale, v);
    for (int t : g.ens_ident_transitions()) {
      // A transition fires when the assertion and its receptivity hold and every upstream step is
      // ready. A guarded transition needs the step active now; any other accepts its RTL. Firing
      // resets the upstream steps and sets the downstream ones.
      bool feu = assertion && evalue_bdd(m, g.bdd_receptivite_transition(t), v);
      for (int p : g.ens_ident_pre_transition(t))
        feu = feu && (g.transition_gardee(t) ? X[p] : v[pas[p].rtl]);
      if (!feu) continue;
      for (int p : g.ens_ident_pre_transition(t)) r.R[p] = true;
      for (int q : g.ens_ident_post_transition(t)) r.S[q] = true;
    }
    return r;
  }

  reaction resultat(signaux const& sr) {
    reaction r;
    int n = g.nbr_etapes();
    for (int s = 0; s < n; ++s) {
      bool x = X[s], S = sr.S[s], R = sr.R[s];
      // Set wins over reset. x=1, R=1, S=0 gives 0; x=1, R=1, S=1 gives 1; x=0, S=1 gives 1.
      r.suivant.push_back((x && S) || (x && !R) || (!R && S));
    }
    r.sorties.assign(g.nbr_outputs(), false);
    for (int s = 0; s < n; ++s) {
      int k = 0;
      for (auto const& a : lecture_actions::de(g, s)) {
        bool c = evalue_bdd(m, g.bdd_cond_action(s, k++), v);
        // Actions with qualifiers 2 to 4 follow the step's RE variable, and all others follow its
        // next activity. k must advance in step with the action list.
        bool impulsion = a.qualificatif >= 2 && a.qualificatif <= 4;
        if (c && (impulsion ? v[pas[s].re] : r.suivant[s])) r.sorties[a.ident_output] = true;
      }
    }
    return r;
  }

 private:
  tpen_BDD_fichier& g;
  bddpp_manager& m;
  valeurs X;
  valeurs v;  // the encoding's variables
  std::vector<indexes_etape> pas;
};

}  // namespace

// Iterates the signals from all false until they repeat. The extra iteration leaves v computed
// under the final signals, which resultat reads for action conditions. If no fixed point comes
// within the limit, stable stays false.
reaction reaction_modele(tpen_BDD_fichier& g, valeurs const& etat, valeurs const& entrees) {
  modele_grafcet modele(g, etat);
  modele.entrees(entrees);
  int n = g.nbr_etapes();
  signaux sr{valeurs(n, false), valeurs(n, false)};
  // A settling iteration changes at least one signal on each round.
  int limite = 2 * n + 2;
  bool stable = false;
  for (int k = 0; k < limite && !stable; ++k) {
    signaux suivants = modele.iteration(sr);
    stable = suivants.S == sr.S && suivants.R == sr.R;
    sr = suivants;
  }
  modele.iteration(sr);
  reaction r = modele.resultat(sr);
  r.stable = stable;
  return r;
}

valeurs etat_initial(tpen_fichier& g) {
  valeurs x;
  for (int s = 0; s < g.nbr_etapes(); ++s) x.push_back(g.etape_initiale(s) != 0);
  return x;
}

// Gives longueur vectors of nbr_entrees fair coin draws each.
std::vector<valeurs> entrees_aleatoires(int nbr_entrees, int longueur, std::mt19937& rng) {
  std::bernoulli_distribution pile(0.5);
  std::vector<valeurs> r(longueur);
  for (auto& e : r)
    for (int j = 0; j < nbr_entrees; ++j) e.push_back(pile(rng));
  return r;
}

std::string texte(valeurs const& v) {
  std::string r;
  // For example, {1,0,1} gives "101".
  for (bool b : v) r += b ? '1' : '0';
  return r;
}

// Starts from the initial situation and stops at the first reaction that fails to settle or
// disagrees, returning its description. The automaton's stable flag is copied from the model, so
// only next state and outputs are compared. Each next state is the model's.
std::string compare_au_modele(compilation_eq& c, std::vector<valeurs> const& sequence) {
  valeurs x = etat_initial(*c.encodage);
  for (size_t k = 0; k < sequence.size(); ++k) {
    reaction attendue = reaction_modele(*c.encodage, x, sequence[k]);
    reaction obtenue = reaction_automate(*c.automate, c.d, x, sequence[k]);
    obtenue.stable = attendue.stable;
    if (!attendue.stable || !(attendue == obtenue))
      return "reaction " + std::to_string(k) + " from " + texte(x) + " under " +
             texte(sequence[k]) + (attendue.stable ? "" : ": the model does not settle") +
             ": model " + texte(attendue.suivant) + "/" + texte(attendue.sorties) + ", automaton " +
             texte(obtenue.suivant) + "/" + texte(obtenue.sorties);
    x = attendue.suivant;
  }
  return "";
}
