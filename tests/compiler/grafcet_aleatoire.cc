// Random small grafcets for the tests that compare an automaton with the
// reference simulator.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "simulation.h"
#include "tirage.h"

namespace {

std::string litteral(tirage& t, const std::string& nom) { return t.chance(30) ? "not " + nom : nom; }

std::string litteral(tirage& t, const std::vector<std::string>& entrees) {
  return litteral(t, entrees[t.entre(0, static_cast<int>(entrees.size()) - 1)]);
}

// Two literals are on two inputs: a guarded part that is constant false
// would stand for true.
std::string condition(tirage& t, const std::vector<std::string>& entrees) {
  int forme = t.entre(0, 9);
  if (forme == 0) return "1";
  int n = static_cast<int>(entrees.size());
  if (forme <= 4 || n < 2) return litteral(t, entrees);
  int i = t.entre(0, n - 1), j = (i + t.entre(1, n - 1)) % n;
  const char* op = forme <= 7 ? " and " : " or ";
  return litteral(t, entrees[i]) + op + "( " + litteral(t, entrees[j]) + " )";
}

std::string receptivite(tirage& t, const std::vector<std::string>& entrees) {
  std::string c = condition(t, entrees);
  if (!t.chance(30)) return c;
  return t.chance(50) ? c + " :" : ": " + c;
}

std::string liste(const std::vector<int>& etapes) {
  std::string r = "(";
  for (size_t i = 0; i < etapes.size(); ++i) r += (i ? "," : "") + std::to_string(etapes[i]);
  return r + ")";
}

// The name, from one to max_bool boolean inputs i0.. and up to max_ev event
// inputs e0.., then two outputs of each kind; the inputs' names in order.
std::vector<std::string> ecrit_entete(std::ostringstream& gt, tirage& t, const std::string& nom,
                                      int max_bool, int max_ev) {
  std::vector<std::string> entrees;
  gt << "Name: " << nom << " Input:";
  int nbr_bool = t.entre(1, max_bool), nbr_ev = t.entre(0, max_ev);
  for (int j = 0; j < nbr_bool; ++j) {
    entrees.push_back("i" + std::to_string(j));
    gt << " \"i" << j << "\" : bool";
  }
  for (int j = 0; j < nbr_ev; ++j) {
    entrees.push_back("e" + std::to_string(j));
    gt << " \"e" << j << "\" : event";
  }
  gt << " EndInput:\nOutput: \"b0\" : bool \"b1\" : bool \"v0\" : event \"v1\" : event EndOutput:\n";
  return entrees;
}

// n steps named from 1, the first one initial and each other one with the
// chance given; up to two actions each, as action writes them.
void ecrit_etapes(std::ostringstream& gt, tirage& t, int n, int initiales,
                  const std::function<std::string()>& action) {
  gt << "Step:\n";
  for (int s = 0; s < n; ++s) {
    gt << "  " << (s == 0 || t.chance(initiales) ? "IS: " : "NS: ") << s + 1 << " " << s << " 0";
    int nbr_actions = t.entre(0, 2);
    if (nbr_actions) {
      gt << " Action:";
      for (int k = 0; k < nbr_actions; ++k) gt << " " << action();
      gt << " EndAction:";
    }
    gt << "\n";
  }
  gt << "EndStep:\n";
}

}  // namespace

std::string grafcet_aleatoire(unsigned graine) {
  tirage t(graine);
  std::ostringstream gt;
  std::vector<std::string> entrees = ecrit_entete(gt, t, "g" + std::to_string(graine), 3, 1);
  int n = t.entre(2, 6);
  ecrit_etapes(gt, t, n, 15, [&] {
    std::string sortie = std::to_string(t.entre(0, 3));
    return sortie + " \"N\" : \"" + (t.chance(50) ? "1" : litteral(t, entrees)) + "\"";
  });
  gt << "Transition:\n";
  // One transition at most leaves each step: the steps are used up as
  // upstream steps in a random order.
  std::vector<int> libres;
  for (int s = 0; s < n; ++s) libres.push_back(s);
  std::shuffle(libres.begin(), libres.end(), std::mt19937(graine));
  int num = 1;
  while (!libres.empty()) {
    std::vector<int> amont = {libres.back()};
    libres.pop_back();
    if (!libres.empty() && t.chance(20)) {
      amont.push_back(libres.back());
      libres.pop_back();
    }
    if (t.chance(20)) continue;
    std::vector<int> aval = {t.entre(0, n - 1)};
    int autre = t.entre(0, n - 1);
    if (t.chance(25) && autre != aval[0]) aval.push_back(autre);
    gt << (num > 1 ? ",\n  " : "  ") << num << " " << num << " 9 FR: " << liste(amont)
       << " TO: " << liste(aval) << " : \"" << receptivite(t, entrees) << "\"";
    ++num;
  }
  gt << "\nEndTransition:\nLink: EndLinkTable: Assertion: EndAssertion:\n";
  return gt.str();
}

namespace {

std::string nom_etape(int s) { return std::to_string(s + 1); }

// A step's activity or one of its edges, at times negated; without
// fronts, the activity alone, drawn alike. The step is drawn before the
// kind, as the charts of the tests have always been.
std::string litteral_interne(tirage& t, int n, bool fronts) {
  static const char* prefixes[] = {"X", "RE", "FE"};
  std::string etape = nom_etape(t.entre(0, n - 1));
  const char* prefixe = prefixes[t.entre(0, 2)];
  return litteral(t, (fronts ? prefixe : "X") + etape);
}

std::string receptivite_libre(tirage& t, const std::vector<std::string>& entrees, int n,
                              bool fronts) {
  std::string c = condition(t, entrees);
  if (t.chance(25))
    c = litteral_interne(t, n, fronts) + (t.chance(50) ? " and ( " : " or ( ") + c + " )";
  if (!t.chance(25)) return c;
  return t.chance(50) ? c + " :" : ": " + c;
}

std::string etapes_au_hasard(tirage& t, int n, int nombre) {
  std::vector<int> e;
  while (static_cast<int>(e.size()) < nombre) {
    int s = t.entre(0, n - 1);
    if (std::find(e.begin(), e.end(), s) == e.end()) e.push_back(s);
  }
  return liste(e);
}

std::string assertion_libre(tirage& t, const std::vector<std::string>& entrees, int n) {
  int nb = static_cast<int>(entrees.size());
  std::string x = entrees[t.entre(0, nb - 1)], y = entrees[t.entre(0, nb - 1)];
  switch (t.entre(0, 4)) {
    case 0: return "not (" + x + " and " + y + ")";
    case 1: return x + " or " + y;
    case 2: return litteral(t, x);
    case 3: return "not X" + nom_etape(t.entre(0, n - 1)) + " or " + litteral(t, x);
    default: return litteral(t, x) + " or " + litteral(t, y) + " or " + litteral(t, entrees[0]);
  }
}

}  // namespace

namespace {

// The assertions of a chart of any shape, written after "Assertion:".
using ecrit_assertions =
    std::function<void(tirage&, std::ostringstream&, const std::vector<std::string>&, int)>;

// fronts: receptivities may read the steps' edges; jonctions: transitions
// may have several upstream steps. Either way the draws are the same.
std::string grafcet_libre(unsigned graine, const std::string& nom, int max_ev,
                          const ecrit_assertions& assertions, bool fronts = true,
                          bool jonctions = true) {
  tirage t(graine);
  std::ostringstream gt;
  std::vector<std::string> entrees = ecrit_entete(gt, t, nom + std::to_string(graine), 4, max_ev);
  int n = t.entre(2, 7);
  ecrit_etapes(gt, t, n, 20, [&] {
    std::string c = t.chance(40) ? "1" : t.chance(80) ? litteral(t, entrees)
                                                      : litteral(t, "X" + nom_etape(t.entre(0, n - 1)));
    std::string sortie = std::to_string(t.entre(0, 3));
    return sortie + (t.chance(75) ? " \"N\" : \"" : " \"P\" : \"") + c + "\"";
  });
  gt << "Transition:\n";
  // A sequence through the steps, broken here and there, and transitions
  // between any steps beside it: steps left by several transitions, joins,
  // forks, transitions without upstream or without downstream steps.
  std::vector<std::string> arcs;
  for (int s = 0; s < n; ++s)
    if (t.chance(65)) arcs.push_back("FR: (" + std::to_string(s) + ") TO: (" + std::to_string((s + 1) % n) + ")");
  int autres = t.entre(0, 4);
  for (int k = 0; k < autres; ++k) {
    int de = t.chance(8) ? 0 : t.chance(80) ? 1 : 2;
    int vers = de > 0 && t.chance(6) ? 0 : t.chance(75) ? 1 : 2;
    if (n < 2) de = std::min(de, 1), vers = std::min(vers, 1);
    if (!jonctions) de = std::min(de, 1);
    arcs.push_back("FR: " + (de ? etapes_au_hasard(t, n, de) + " " : std::string()) +
                   "TO: " + (vers ? etapes_au_hasard(t, n, vers) + " " : std::string()));
  }
  if (arcs.empty()) arcs.push_back("FR: (0) TO: (" + std::to_string(n - 1) + ")");
  for (size_t k = 0; k < arcs.size(); ++k) {
    std::string a = arcs[k];
    if (a.back() != ' ') a += " ";
    gt << (k ? ",\n  " : "  ") << k + 1 << " " << k + 1 << " 9 " << a << ": \""
       << receptivite_libre(t, entrees, n, fronts) << "\"";
  }
  gt << "\nEndTransition:\nLink: EndLinkTable: Assertion:";
  assertions(t, gt, entrees, n);
  gt << " EndAssertion:\n";
  return gt.str();
}

// Two inputs, the first of the pair drawn among the event inputs when
// evenement and the chart has any.
std::pair<std::string, std::string> deux_entrees(tirage& t, const std::vector<std::string>& entrees,
                                                 bool evenement) {
  int nb = static_cast<int>(entrees.size());
  int premier_ev = nb;
  while (premier_ev > 0 && entrees[premier_ev - 1][0] == 'e') --premier_ev;
  int i = evenement && premier_ev < nb ? t.entre(premier_ev, nb - 1) : t.entre(0, nb - 1);
  int j = nb < 2 ? i : (i + t.entre(1, nb - 1)) % nb;
  return {entrees[i], entrees[j]};
}

// One assertion: over a pair of inputs (never both true, at least one true,
// at most one false), an input and a step's activity or edge (the input
// holds, or does not, while the step is active, or in the reaction that
// activates or leaves it), an event input and another input, or a single
// literal, which is a cube from the start.
std::string assertion_au_hasard(tirage& t, const std::vector<std::string>& entrees, int n) {
  int forme = t.entre(0, 10);
  auto [x, y] = deux_entrees(t, entrees, forme >= 7 && forme <= 8);
  switch (forme) {
    case 0: case 1: case 7: return "not (" + x + " and " + y + ")";
    case 2: return x + " or " + y;
    case 3: return litteral(t, x) + " or " + litteral(t, y);
    case 4: case 5: return "not X" + nom_etape(t.entre(0, n - 1)) + " or " + litteral(t, x);
    case 8: return "not " + x + " or " + y;
    case 9: return std::string(t.chance(50) ? "not RE" : "not FE") + nom_etape(t.entre(0, n - 1)) + " or " + litteral(t, x);
    default: return litteral(t, x);
  }
}

}  // namespace

std::string grafcet_aleatoire_libre(unsigned graine) {
  return grafcet_libre(graine, "l", 2, [](tirage& t, std::ostringstream& gt,
                                          const std::vector<std::string>& entrees, int n) {
    // A second assertion that a step's inactivity makes true: two
    // assertions false together are refused before any search.
    if (t.chance(30)) {
      gt << " \"" << assertion_libre(t, entrees, n) << "\"";
      if (t.chance(50))
        gt << ", \"not X" << nom_etape(t.entre(0, n - 1)) << " or " << litteral(t, entrees) << "\"";
    }
  });
}

// One to three assertions, which may exclude every input together in some
// situations, or everywhere: the callers judge that.
std::string grafcet_aleatoire_assertions(unsigned graine) {
  return grafcet_libre(graine, "a", 2, [](tirage& t, std::ostringstream& gt,
                                          const std::vector<std::string>& entrees, int n) {
    int nombre = t.entre(1, 3);
    for (int k = 0; k < nombre; ++k)
      gt << (k ? ", \"" : " \"") << assertion_au_hasard(t, entrees, n) << "\"";
  });
}

// Each step left by one transition at most (to the next step, to itself on
// "1", or to no step) so that no two conflict; source transitions beside
// them. A step entered again in every reaction pulses in all of them, and
// one entered from outside and left to nothing may be active or not in
// any situation: its pulses are then an input, or its activity, alone.
std::string grafcet_aleatoire_emissions(unsigned graine) {
  tirage t(graine);
  std::ostringstream gt;
  std::vector<std::string> entrees = ecrit_entete(gt, t, "e" + std::to_string(graine), 2, 1);
  int n = t.entre(1, 4);
  ecrit_etapes(gt, t, n, 20, [&] {
    int forme = t.entre(0, 19);
    std::string c = forme < 8    ? "1"
                    : forme < 12 ? litteral(t, entrees)
                    : forme < 15 ? litteral(t, "X" + nom_etape(t.entre(0, n - 1)))
                    : forme < 16 ? "0"
                                 : litteral(t, entrees) + " and X" + nom_etape(t.entre(0, n - 1));
    int q = t.entre(0, 19);
    const char* qualificatif = q < 10 ? "N" : q < 17 ? "P" : "S";
    return std::to_string(t.entre(0, 3)) + " \"" + qualificatif + "\" : \"" + c + "\"";
  });
  gt << "Transition:\n";
  std::vector<std::string> arcs;
  for (int s = 0; s < n; ++s) {
    std::string de = "FR: (" + std::to_string(s) + ") TO: ";
    int forme = t.entre(0, 9);
    if (forme < 3)
      arcs.push_back(de + "(" + std::to_string(s) + ") : \"1 :\"");
    else if (forme < 7)
      arcs.push_back(de + "(" + std::to_string((s + 1) % n) + ") : \"" + receptivite(t, entrees) +
                     "\"");
    else if (forme < 9)
      arcs.push_back(de + ": \"" + condition(t, entrees) + " :\"");
  }
  int sources = t.entre(0, 2);
  for (int k = 0; k < sources; ++k)
    arcs.push_back("FR: TO: (" + std::to_string(t.entre(0, n - 1)) + ") : \"" +
                   condition(t, entrees) + " :\"");
  for (size_t k = 0; k < arcs.size(); ++k)
    gt << (k ? ",\n  " : "  ") << k + 1 << " " << k + 1 << " 9 " << arcs[k];
  gt << "\nEndTransition:\nLink: EndLinkTable: Assertion: EndAssertion:\n";
  return gt.str();
}

std::string grafcet_aleatoire_paralleles(unsigned graine, bool jonctions) {
  return grafcet_libre(
      graine, jonctions ? "p" : "q", 2,
      [](tirage&, std::ostringstream&, const std::vector<std::string>&, int) {}, false,
      jonctions);
}
