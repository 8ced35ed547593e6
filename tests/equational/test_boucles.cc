// Loops that no input cuts, refused before the loop breaking expands
// anything: on random charts with loops through inputs, a loop found must be
// one on which the loop breaking gives up, and make_sortable must answer as
// the loop breaking alone; the search must leave the forest and its
// manager as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "automate_test.h"
#include "gt_source.h"
#include "systeme_equationnel.h"
#include "tirage.h"

namespace {

struct construit {
  lecture source;
  std::unique_ptr<tpen_BDD_fichier> encodage;
  std::unique_ptr<b_automaton> automate;
  std::set<long> entrees;
};

// The automaton as the model builds it, before make_sortable.
construit construit_automate(const std::string& texte) {
  construit c;
  c.source = lit_texte(texte);
  EXPECT_EQ(c.source.code, 0) << c.source.err << texte;
  c.encodage = std::make_unique<tpen_BDD_fichier>(c.source.g.get());
  std::ostringstream log;
  c.automate.reset(genere_systeme_equationnel(*c.encodage, log));
  disposition d = disposition_de(*c.encodage);
  for (int j = 0; j < d.ni; ++j) c.entrees.insert(d.entree(j));
  return c;
}

std::string texte_foret(Bddexpressionwood& w) {
  std::ostringstream os;
  os << w;
  return os.str();
}

// Each variable of the loop is read by the next, the last by the first.
std::string verifie_boucle(Bddexpressionwood& w, std::list<long> const& boucle) {
  std::vector<long> v(boucle.begin(), boucle.end());
  for (size_t i = 0; i < v.size(); ++i) {
    Bddexpression* lecteur = w.exp_by_index(v[(i + 1) % v.size()]);
    if (!lecteur || !lecteur->getDependances().count(v[i]))
      return w.Manager()->Name_var_by_index(v[i]) + " is not read by the next";
  }
  return "";
}

// Step s + 1, the first one initial.
std::string etape(int s) {
  return std::string(s ? "NS: " : "IS: ") + std::to_string(s + 1) + " 0 " + std::to_string(4 * s);
}

const std::string entrees_abc = "\"a\" : bool \"b\" : bool \"c\" : bool";

// A cycle through every step, some more transitions, receptivities on
// inputs a, b, c (step activities and RE/FE now and then), some guarded,
// sometimes an assertion; the inputs declared as given, and the assertions
// given added.
std::string grafcet_a_boucles(unsigned graine, std::string const& declarees = entrees_abc,
                              std::vector<std::string> const& autres = {}) {
  tirage t(graine);
  int n = t.entre(2, 4);
  const char* entrees[] = {"a", "b", "c"};
  auto litteral = [&] {
    std::string e = entrees[t.entre(0, 2)];
    return t.chance(30) ? "not " + e : e;
  };
  auto receptivite = [&] {
    std::string r;
    switch (t.entre(0, 9)) {
      case 0: r = "1"; break;
      case 1: r = litteral() + " and X" + std::to_string(t.entre(1, n)); break;
      case 2: r = litteral() + " or " + litteral(); break;
      case 3:
        r = litteral() + " and not " + (t.chance(50) ? "RE" : "FE") + std::to_string(t.entre(1, n));
        break;
      case 4: case 5: r = litteral() + " and " + litteral(); break;
      default: r = litteral();
    }
    return t.chance(25) ? r + " :" : r;
  };
  std::vector<std::string> etapes, transitions;
  for (int s = 0; s < n; ++s) etapes.push_back(etape(s));
  auto transition = [&](int de, int vers) {
    int num = static_cast<int>(transitions.size()) + 1;
    transitions.push_back(std::to_string(num) + " 10 " + std::to_string(4 * num) + " FR: (" +
                          std::to_string(de) + ") TO: (" + std::to_string(vers) + ") : \"" +
                          receptivite() + "\"");
  };
  for (int s = 0; s < n; ++s) transition(s, (s + 1) % n);
  for (int k = t.entre(0, 2); k > 0; --k) transition(t.entre(0, n - 1), t.entre(0, n - 1));
  std::vector<std::string> assertions;
  if (t.chance(15)) assertions.push_back("not (a and b)");
  assertions.insert(assertions.end(), autres.begin(), autres.end());
  return gt(etapes, transitions, declarees, assertions);
}

TEST(Boucles, ALoopFoundIsOneTheLoopBreakingGivesUpOn) {
  int trouvees = 0, coupees = 0, refusees_sans_preuve = 0;
  for (unsigned graine = 1; graine <= 400; ++graine) {
    std::string texte = grafcet_a_boucles(graine);
    construit c = construit_automate(texte);
    ASSERT_TRUE(c.automate) << texte;
    Bddexpressionwood& w = *c.automate->wood_associee();
    std::string avant = texte_foret(w);
    int32_t noeuds = w.Manager()->Bdd_total_size();
    std::list<std::pair<long, int>> valeurs;
    std::list<long> boucle = w.unbreakable_loop(c.entrees, valeurs);
    EXPECT_EQ(w.Manager()->Bdd_total_size(), noeuds) << texte;
    EXPECT_EQ(texte_foret(w), avant) << texte;
    EXPECT_EQ(verifie_boucle(w, boucle), "") << texte;
    int ok = -1;
    w.loop_breaking(c.entrees, ok);
    construit d = construit_automate(texte);
    std::ostringstream log;
    EXPECT_EQ(d.automate->make_sortable(0, 0, log), ok) << texte;
    if (!boucle.empty()) {
      EXPECT_EQ(ok, 0) << texte;
      ++trouvees;
    } else if (ok) {
      ++coupees;
    } else {
      ++refusees_sans_preuve;
    }
  }
  // Both outcomes, each often enough to mean something.
  EXPECT_GE(trouvees, 40);
  EXPECT_GE(coupees, 40);
  std::cout << trouvees << " loops found, " << coupees << " cut, " << refusees_sans_preuve
            << " refused by the loop breaking alone" << std::endl;
}

// Whether some values of the inputs leave a loop among the equations, each
// right member reduced by them: what the loop breaking must give up on, and
// only that. Every value is tried; the forest's manager gains nodes.
bool boucle_sous_des_valeurs(Bddexpressionwood& w, std::set<long> const& entrees) {
  bddpp_manager& m = *w.Manager();
  std::set<long> ids = w.Exp_ids();
  std::vector<long> lues;
  for (long e : ids)
    for (long v : w.exp_by_index(e)->getDependances())
      if (entrees.count(v)) lues.push_back(v);
  std::sort(lues.begin(), lues.end());
  lues.erase(std::unique(lues.begin(), lues.end()), lues.end());
  for (unsigned valeurs = 0; valeurs < (1u << lues.size()); ++valeurs) {
    bdd cube = m.Bdd_one();
    for (size_t k = 0; k < lues.size(); ++k) {
      bdd x = m.Bdd_var_by_index(lues[k]);
      cube = m.Bdd_and(cube, valeurs >> k & 1 ? x : m.Bdd_not(x));
    }
    std::map<long, std::set<long>> lit;
    for (long e : ids)
      lit[e] = m.set_of_index_depend_on(m.Bdd_cube_reduce(w.exp_by_index(e)->getBddExp(), cube));
    // Depth first, 1 on the path, 2 done: a variable met again on the path
    // closes a loop.
    std::map<long, int> marque;
    std::function<bool(long)> boucle = [&](long e) {
      marque[e] = 1;
      for (long v : lit[e]) {
        if (!ids.count(v) || marque[v] == 2) continue;
        if (marque[v] == 1 || boucle(v)) return true;
      }
      marque[e] = 2;
      return false;
    };
    for (long e : ids)
      if (!marque[e] && boucle(e)) return true;
  }
  return false;
}

// The automaton against the grafcet's reaction from every situation under
// every input value, reachable or not: "" when they agree and the grafcet's
// reaction settles every time.
std::string compare_partout(compilation_eq& c) {
  auto bits = [](unsigned v, int n) {
    valeurs r;
    for (int k = 0; k < n; ++k) r.push_back(v >> k & 1);
    return r;
  };
  for (unsigned x = 0; x < (1u << c.d.n); ++x)
    for (unsigned e = 0; e < (1u << c.d.ni); ++e) {
      valeurs etat = bits(x, c.d.n), entrees = bits(e, c.d.ni);
      reaction attendue = reaction_modele(*c.encodage, etat, entrees);
      reaction obtenue = reaction_automate(*c.automate, c.d, etat, entrees);
      obtenue.stable = true;
      if (!(attendue == obtenue))
        return "from " + texte(etat) + " under " + texte(entrees) +
               (attendue.stable ? "" : ": the grafcet does not settle") + ": grafcet " +
               texte(attendue.suivant) + ", automaton " + texte(obtenue.suivant);
    }
  return "";
}

// The loop breaking gives up exactly when some input values leave a loop,
// whatever the order in which the inputs are declared and whatever the
// assertions say of inputs that no receptivity reads; once it cut the
// loops, the grafcet settles and the equations react as it does.
TEST(Boucles, TheVerdictIsThatOfEveryInputValue) {
  const std::string de = " \"d\" : bool \"f\" : bool";
  struct variante {
    std::string declarees;
    std::vector<std::string> autres;
  } const variantes[] = {
      {entrees_abc, {}},
      {"\"c\" : bool \"b\" : bool \"a\" : bool", {}},
      {"\"b\" : bool \"c\" : bool \"a\" : bool", {}},
      {de + " " + entrees_abc, {"not (d and f)"}},
      {entrees_abc + de, {"not (d and f)"}},
      {"\"d\" : bool \"c\" : bool \"f\" : bool \"a\" : bool \"b\" : bool",
       {"d or f", "not (d and f)"}},
  };
  int refusees = 0, acceptees = 0;
  for (unsigned graine = 1; graine <= 300; ++graine) {
    int premier = -1;
    for (auto const& v : variantes) {
      std::string texte = grafcet_a_boucles(graine, v.declarees, v.autres);
      construit oracle = construit_automate(texte);
      bool boucle = boucle_sous_des_valeurs(*oracle.automate->wood_associee(), oracle.entrees);
      compilation_eq c = compile_equationnel(texte);
      int triable = c.triable;
      EXPECT_EQ(triable, boucle ? 0 : 1) << texte;
      if (triable == 1) {
        EXPECT_EQ(compare_partout(c), "") << texte;
      }
      if (premier < 0) premier = triable;
      EXPECT_EQ(triable, premier) << texte;
      if (triable != premier || triable != (boucle ? 0 : 1)) break;
    }
    ++(premier ? acceptees : refusees);
  }
  EXPECT_GE(refusees, 40);
  EXPECT_GE(acceptees, 40);
}

// An assertion is in every firing condition, so every equation of a loop
// reads its inputs; cut on them, the loop would only double, once per
// input. The loop of t and not t is cut on t alone, wherever t is declared
// and whatever the assertion.
TEST(Boucles, InputsThatOnlyTheAssertionsReadAreNotCut) {
  auto texte = [](bool t_premier, int paires) {
    std::string entrees;
    std::vector<std::string> assertions;
    for (int i = 1; i <= 2 * paires; ++i) entrees += " \"a" + std::to_string(i) + "\" : bool";
    for (int i = 1; i <= paires; ++i)
      assertions.push_back("not (a" + std::to_string(2 * i - 1) + " and a" +
                           std::to_string(2 * i) + ")");
    entrees = t_premier ? "\"t\" : bool" + entrees : entrees + " \"t\" : bool";
    return gt({etape(0), etape(1)},
              {"1 0 2 FR: (0) TO: (1) : \"t\"", "2 0 6 FR: (1) TO: (0) : \"not t\""}, entrees,
              assertions);
  };
  int locaux = -1;
  for (int paires : {0, 1, 3})
    for (bool t_premier : {true, false}) {
      construit c = construit_automate(texte(t_premier, paires));
      std::ostringstream log;
      EXPECT_EQ(c.automate->make_sortable(0, 0, log), 1) << texte(t_premier, paires);
      if (locaux < 0) locaux = c.automate->nb_locals();
      EXPECT_EQ(c.automate->nb_locals(), locaux) << texte(t_premier, paires);
    }
}

std::string anneau(int n, bool alterne, bool garde_derniere = false) {
  std::vector<std::string> etapes, transitions;
  std::string entrees;
  for (int s = 0; s < n; ++s) {
    std::string e = alterne ? "a" : "a" + std::to_string(s + 1);
    if (!alterne || s == 0) entrees += " \"" + e + "\" : bool";
    std::string r = alterne && s % 2 ? "not " + e : e;
    if (garde_derniere && s == n - 1) r += " :";
    etapes.push_back(etape(s));
    transitions.push_back(std::to_string(s + 1) + " 10 " + std::to_string(4 * s) + " FR: (" +
                          std::to_string(s) + ") TO: (" + std::to_string((s + 1) % n) + ") : \"" +
                          r + "\"");
  }
  return gt(etapes, transitions, entrees);
}

// What the -explain log says of a loop refused, and of one cut.
TEST(Boucles, TheLogNamesTheLoopAndTheInputValuesThatKeepIt) {
  struct cas {
    std::string nom, texte;
    int triable;
    std::string log;
  };
  std::vector<cas> table = {
      {"a ring of 3 unguarded steps", anneau(3, false), 0,
       "loop that no input value cuts, under a1=1 a2=1 a3=1: X1_Set -> RTL1 -> X2_Set -> RTL2 "
       "-> X3_Set -> RTL3 -> X1_Set\n"},
      {"a loop that reads no input",
       gt({"IS: 1 0 0", "NS: 2 0 4"},
          {"1 0 2 FR: (0) TO: (1) : \"not RE2\"", "2 0 6 FR: (1) TO: (0) : \"not a :\""}),
       0, "loop that no input value cuts: X2_Set -> RE2 -> X2_Set\n"},
  };
  for (auto const& c : table) {
    construit b = construit_automate(c.texte);
    std::ostringstream log;
    EXPECT_EQ(b.automate->make_sortable(0, 1, log), c.triable) << c.nom;
    EXPECT_EQ(log.str(), c.log) << c.nom;
  }
  // Cut on its input, or guarded: the log shows the forest as before.
  for (std::string texte : {anneau(4, true), anneau(4, false, true)}) {
    construit b = construit_automate(texte);
    std::ostringstream log;
    EXPECT_EQ(b.automate->make_sortable(0, 1, log), 1) << texte;
    EXPECT_EQ(log.str().rfind("sorted and expanded wood:\n", 0), 0u) << log.str();
  }
}

}  // namespace
