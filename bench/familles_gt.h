// The generated grafcet families of the compile-time benchmarks, as .gt
// texts: one cycle of m steps, k parallel branches of m steps, a chain with
// a loop in its middle, with or without an assertion, parallel branches of
// such loops, and m independent rings of l steps for the equational
// compilation.
#ifndef TARVEK_BENCH_FAMILLES_GT_H
#define TARVEK_BENCH_FAMILLES_GT_H

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace familles_gt {

inline std::string nom_etape(int s) { return std::to_string(s + 1); }

inline std::string transition(int num, const std::string& de, const std::string& vers,
                              const std::string& receptivite) {
  return "  " + std::to_string(num) + " " + std::to_string(num) + " 1000 FR: (" + de + ") TO: (" +
         vers + ") : \"" + receptivite + "\"";
}

// Every step drives one output, so that every reaction has an action.
inline std::string texte(const std::vector<std::string>& entrees, int nbr_etapes,
                         const std::vector<std::string>& transitions) {
  std::ostringstream gt;
  gt << "Name: bench Input:";
  for (auto const& e : entrees) gt << " \"" << e << "\" : bool";
  gt << " EndInput: Output: \"o\" : bool EndOutput:\nStep:\n";
  for (int s = 0; s < nbr_etapes; ++s)
    gt << (s ? "  NS: " : "  IS: ") << nom_etape(s) << " " << s
       << " 0 Action: 0 \"N\" : \"1\" EndAction:\n";
  gt << "EndStep:\nTransition:\n";
  for (size_t t = 0; t < transitions.size(); ++t) gt << (t ? ",\n" : "") << transitions[t];
  gt << "\nEndTransition:\nLink: EndLinkTable: Assertion: EndAssertion:\n";
  return gt.str();
}

// One cycle of m steps, a distinct input per transition. The last
// transition also asks that the first input be false: a reaction with every
// input true would otherwise run round the cycle for ever. Without it
// (ferme false), both modes refuse the chart.
inline std::string cycle(int m, bool ferme = true) {
  std::vector<std::string> entrees, transitions;
  for (int i = 0; i < m; ++i) entrees.push_back("a" + std::to_string(i));
  for (int i = 0; i < m; ++i) {
    std::string r = entrees[i] + (ferme && i == m - 1 ? " and not a0" : "");
    transitions.push_back(transition(i + 1, std::to_string(i), std::to_string((i + 1) % m), r));
  }
  return texte(entrees, m, transitions);
}

// From step 1, "go" starts k branches of m steps, each crossed by inputs of
// its own; when all are at their end, "fin" leads back to step 1.
inline std::string branches(int k, int m) {
  std::vector<std::string> entrees = {"go", "fin"}, transitions;
  std::string debuts, fins;
  for (int j = 0; j < k; ++j) {
    debuts += (j ? "," : "") + std::to_string(1 + j * m);
    fins += (j ? "," : "") + std::to_string(m + j * m);
  }
  int num = 1;
  transitions.push_back(transition(num++, "0", debuts, "go"));
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i + 1 < m; ++i) {
      std::string x = "x" + std::to_string(j) + "_" + std::to_string(i);
      entrees.push_back(x);
      int s = 1 + j * m + i;
      transitions.push_back(transition(num++, std::to_string(s), std::to_string(s + 1), x));
    }
  }
  transitions.push_back(transition(num++, fins, "0", "fin and not go"));
  return texte(entrees, 1 + k * m, transitions);
}

// A chain of m steps (at least 4), each step left for the next on an input
// of its own, s1, s2 ..., but step p = m / 2 on t and step p + 1 on d, and
// a transition back from p + 1 to p on "not d and not t": a loop of two
// transitions that holds the steps after it undecided in every reaction
// that does not reach it. The transition back is written last, or, with
// retour_avant, just before the one out of step p + 1. With ferme the last
// step leads back to the first, on its input and not s1, as the cycle.
inline std::string chaine(int m, bool retour_avant, bool ferme) {
  m = std::max(m, 4);
  const int p = m / 2;
  std::vector<std::string> entrees, transitions;
  auto entree = [&](int k) { return k == p ? std::string("t") : k == p + 1 ? "d" : "s" + std::to_string(k); };
  for (int k = 1; k <= m; ++k)
    if (k != p && k != p + 1) entrees.push_back(entree(k));
  entrees.push_back("t");
  entrees.push_back("d");
  auto retour = [&] {
    int num = int(transitions.size()) + 1;
    transitions.push_back(transition(num, std::to_string(p), std::to_string(p - 1), "not d and not t"));
  };
  for (int k = 1; k <= (ferme ? m : m - 1); ++k) {
    if (retour_avant && k == p + 1) retour();
    int num = int(transitions.size()) + 1;
    std::string r = entree(k) + (ferme && k == m ? " and not s1" : "");
    transitions.push_back(transition(num, std::to_string(k - 1), std::to_string(k % m), r));
  }
  if (!retour_avant) retour();
  return texte(entrees, m, transitions);
}

// The transitions of gt written in the reverse order, their numbers kept.
inline std::string a_rebours(const std::string& gt) {
  size_t debut = gt.find("Transition:\n") + 12, fin = gt.find("\nEndTransition:");
  std::vector<std::string> lignes;
  std::istringstream liste(gt.substr(debut, fin - debut));
  for (std::string l; std::getline(liste, l);) lignes.push_back(l.back() == ',' ? l.substr(0, l.size() - 1) : l);
  std::string r;
  for (size_t t = lignes.size(); t-- > 0;) r += lignes[t] + (t ? ",\n" : "");
  return gt.substr(0, debut) + r + gt.substr(fin);
}

// A chain of m steps (at least 6) closed into a cycle, step k left for the
// next on s0_k, but for a loop at step p = m / 2 - 1 as the chain's
// above (entered on t0_p, left on d0_p or back on "not d0_p and not
// t0_p"); the last step leads back to the first on "back and not s0_0".
// The assertion that s0_0 and s0_1 are never true together, as a
// cylinder's two end sensors, reads the inputs of the first two
// transitions and of the last, downstream of the loop. The inputs are
// declared in the order of their names, which puts d before t; the
// transitions written in the chain's order or, with a_l_envers, in the
// reverse.
inline std::string chaine_assertion(int m, bool a_l_envers) {
  m = std::max(m, 6);
  const int p = m / 2 - 1;
  const std::string t = "t0_" + std::to_string(p), d = "d0_" + std::to_string(p);
  std::vector<std::string> entrees = {"back", t, d}, transitions;
  auto ajoute = [&](int de, int vers, const std::string& r) {
    int num = int(transitions.size()) + 1;
    transitions.push_back(transition(num, std::to_string(de), std::to_string(vers), r));
  };
  for (int k = 0; k + 1 < m; ++k) {
    if (k == p) {
      ajoute(p, p + 1, t);
      ajoute(p + 1, p, "not " + d + " and not " + t);
    } else if (k == p + 1) {
      ajoute(k, k + 1, d);
    } else {
      entrees.push_back("s0_" + std::to_string(k));
      ajoute(k, k + 1, entrees.back());
    }
  }
  ajoute(m - 1, 0, "back and not s0_0");
  std::sort(entrees.begin(), entrees.end());
  std::string gt = texte(entrees, m, transitions);
  const std::string vide = "Assertion: EndAssertion:";
  gt.replace(gt.find(vide), vide.size(), "Assertion: \"not (s0_0 and s0_1)\" EndAssertion:");
  return a_l_envers ? a_rebours(gt) : gt;
}

// From step 1, "go" starts k branches of m steps (m at least 4); in each,
// every third step starts a loop as the chain's: entered on t, left on d
// or back on "not d and not t". When all are at their end, "fin" leads
// back to step 1. The inputs declared in the order of their names, the
// transitions written branch after branch, or in the reverse order with
// a_l_envers.
inline std::string branches_boucles(int k, int m, bool a_l_envers) {
  m = std::max(m, 4);
  std::vector<std::string> entrees = {"go", "fin"}, transitions;
  std::string debuts, fins;
  int etapes = 1 + k;
  for (int j = 0; j < k; ++j) debuts += (j ? "," : "") + std::to_string(1 + j);
  transitions.push_back(transition(1, "0", debuts, "go"));
  auto ajoute = [&](int de, int vers, const std::string& r) {
    int num = int(transitions.size()) + 1;
    transitions.push_back(transition(num, std::to_string(de), std::to_string(vers), r));
  };
  for (int j = 0; j < k; ++j) {
    int s = 1 + j;
    for (int i = 0; i + 1 < m;) {
      std::string suffixe = std::to_string(j) + "_" + std::to_string(i);
      if (i % 3 == 2 && i + 2 < m) {
        std::string t = "t" + suffixe, d = "d" + suffixe;
        entrees.push_back(t);
        entrees.push_back(d);
        int a = etapes++, b = etapes++;
        ajoute(s, a, t);
        ajoute(a, s, "not " + d + " and not " + t);
        ajoute(a, b, d);
        s = b;
        i += 2;
      } else {
        entrees.push_back("s" + suffixe);
        ajoute(s, etapes, "s" + suffixe);
        s = etapes++;
        ++i;
      }
    }
    fins += (j ? "," : "") + std::to_string(s);
  }
  transitions.push_back(transition(int(transitions.size()) + 1, fins, "0", "fin and not go"));
  std::sort(entrees.begin(), entrees.end());
  std::string gt = texte(entrees, etapes, transitions);
  return a_l_envers ? a_rebours(gt) : gt;
}

// From step 0, "go" starts two branches: one of k loops in a row (k at
// least 1), loop i entered on ti, left on di or back on "not di and not
// ti", and beside it a step left on w0 for a loop entered on s0 and left
// on s1 or back on "not s1 and not s0", under the assertion that s0 and s1
// are never true together. When both are at their end, "fin and not go"
// leads back to step 0. The inputs declared in the order of their names,
// the transitions written in the flow's order or, with a_l_envers, in the
// reverse.
inline std::string boucles_en_chaine_assertion(int k, bool a_l_envers) {
  k = std::max(k, 1);
  std::vector<std::string> entrees = {"fin", "go", "s0", "s1", "w0"}, transitions;
  auto ajoute = [&](int de, int vers, const std::string& r) {
    int num = int(transitions.size()) + 1;
    transitions.push_back(transition(num, std::to_string(de), std::to_string(vers), r));
  };
  int a = 1, b = 2 * k + 2;  // the first steps of the branches
  ajoute(0, a, "go");
  transitions.back() = transition(1, "0", std::to_string(a) + "," + std::to_string(b), "go");
  for (int i = 0; i < k; ++i) {
    std::string t = "t" + std::to_string(i), d = "d" + std::to_string(i);
    entrees.push_back(t);
    entrees.push_back(d);
    ajoute(a + 2 * i, a + 2 * i + 1, t);
    ajoute(a + 2 * i + 1, a + 2 * i, "not " + d + " and not " + t);
    ajoute(a + 2 * i + 1, a + 2 * i + 2, d);
  }
  ajoute(b, b + 1, "w0");
  ajoute(b + 1, b + 2, "s0");
  ajoute(b + 2, b + 1, "not s1 and not s0");
  ajoute(b + 2, b + 3, "s1");
  transitions.push_back(transition(int(transitions.size()) + 1,
                                   std::to_string(a + 2 * k) + "," + std::to_string(b + 3), "0",
                                   "fin and not go"));
  std::sort(entrees.begin(), entrees.end());
  std::string gt = texte(entrees, b + 4, transitions);
  const std::string vide = "Assertion: EndAssertion:";
  gt.replace(gt.find(vide), vide.size(), "Assertion: \"not (s0 and s1)\" EndAssertion:");
  return a_l_envers ? a_rebours(gt) : gt;
}

// m independent rings of l steps (l at least 2), ring i on its own input
// ai: its unguarded transitions ask ai and not ai in turn, so that no
// reaction runs round a ring, but every ring is a combinational loop of
// the equations that only its input cuts. The first step of each ring is
// initial.
inline std::string anneaux(int m, int l) {
  std::string entrees, etapes, transitions;
  int num = 1;
  for (int i = 0; i < m; ++i) {
    std::string a = "a" + std::to_string(i);
    entrees += " \"" + a + "\" : bool";
    for (int j = 0; j < l; ++j) {
      int s = i * l + j;
      etapes += std::string(j ? " NS: " : " IS: ") + nom_etape(s) + " " + std::to_string(10 * i) +
                " " + std::to_string(4 * j);
      int suivante = i * l + (j + 1) % l;
      transitions += std::string(num > 1 ? ", " : " ") + std::to_string(num) + " " +
                     std::to_string(10 * i) + " " + std::to_string(4 * j + 2) + " FR: (" +
                     std::to_string(s) + ") TO: (" + std::to_string(suivante) + ") : \"" +
                     (j % 2 ? "not " : "") + a + "\"";
      ++num;
    }
  }
  return "Name: anneaux Input:" + entrees + " EndInput: Output: EndOutput: Step:" + etapes +
         " EndStep: Transition:" + transitions +
         " EndTransition: Link: EndLinkTable: Assertion: EndAssertion:";
}

// A chart built piece by piece, for the machines below: inputs, outputs,
// steps with the output each drives, transitions between step positions.
// Steps stand in one row and transitions in another, so that no two
// elements overlap.
class machine {
 public:
  void entree(const std::string& nom) { entrees_.push_back(nom); }
  // A sensor input of its own, named s1, s2 ... in the order of creation.
  std::string capteur() {
    std::string nom = "s" + std::to_string(++nbr_capteurs_);
    entree(nom);
    return nom;
  }
  void sorties(int nbr) {
    for (int o = 0; o < nbr; ++o) sorties_.push_back("q" + std::to_string(o + 1));
  }
  // A new step driving output o (none when o is negative): its position.
  int etape(int o, bool initiale = false) {
    etapes_.push_back({initiale, o});
    return int(etapes_.size()) - 1;
  }
  void transition(const std::vector<int>& de, const std::vector<int>& vers,
                  const std::string& receptivite) {
    auto liste = [](const std::vector<int>& e) {
      std::string l;
      for (int s : e) l += (l.empty() ? "" : ",") + std::to_string(s);
      return l;
    };
    int num = int(transitions_.size()) + 1;
    transitions_.push_back(familles_gt::transition(num, liste(de), liste(vers), receptivite));
  }
  // A sequence of l new steps after step de, the first entered on
  // receptivite when it is given, every other on a sensor of its own and
  // sans (an extra condition, such as " and not estop"); the last of them,
  // or de when l is 0. Each step drives the output that sortie gives it.
  template <class Sortie>
  int sequence(int de, int l, const std::string& receptivite, Sortie sortie,
               const std::string& sans = "") {
    int s = de;
    for (int i = 0; i < l; ++i) {
      int suivante = etape(sortie());
      transition({s}, {suivante}, i || receptivite.empty() ? capteur() + sans : receptivite);
      s = suivante;
    }
    return s;
  }
  std::string texte(const std::string& nom) const {
    std::ostringstream gt;
    gt << "Name: " << nom << "\nInput:\n";
    for (auto const& e : entrees_) gt << "  \"" << e << "\" : bool\n";
    gt << "EndInput:\nOutput:\n";
    for (auto const& o : sorties_) gt << "  \"" << o << "\" : bool\n";
    gt << "EndOutput:\nStep:\n";
    for (size_t s = 0; s < etapes_.size(); ++s) {
      gt << (etapes_[s].first ? "  IS: " : "  NS: ") << nom_etape(int(s)) << " " << s << " 0";
      if (etapes_[s].second >= 0)
        gt << " Action: " << etapes_[s].second << " \"N\" : \"1\" EndAction:";
      gt << "\n";
    }
    gt << "EndStep:\nTransition:\n";
    for (size_t t = 0; t < transitions_.size(); ++t) gt << (t ? ",\n" : "") << transitions_[t];
    gt << "\nEndTransition:\nLink: EndLinkTable: Assertion: EndAssertion:\n";
    return gt.str();
  }

 private:
  std::vector<std::string> entrees_, sorties_, transitions_;
  std::vector<std::pair<bool, int>> etapes_;
  int nbr_capteurs_ = 0;
};

// A packing line of n steps (n at least 12), written as charts for such
// machines are: every transition unguarded unless it closes a loop, so that
// one reaction crosses every transition whose receptivity holds. From the
// idle step, start (the door closed) feeds a part along the infeed; its
// type, a or b, selects one of two sequences; a fill loop repeats until the
// counter says done, its loop-back guarded; the inspection's verdict
// accepts, rejects or reworks the part, three sequences that meet again;
// the outfeed ends on a return to idle, guarded, unless stop is pressed.
// The sequences of the selections take 3, 3, 2, 2 and 3 steps (one each
// below 20 steps, for the small members of the tests); the steps left
// lengthen the three conveyors. The 3n/5 outputs are actuators, each driven
// by the steps whose rank falls on it. At n = 60: 64 transitions, 65
// inputs, 36 outputs.
inline std::string ligne_conditionnement(int n) {
  n = std::max(n, 12);
  machine m;
  for (const char* e : {"start", "door_closed", "type_a", "type_b", "level", "count_done",
                        "accepted", "rejected", "rework", "unloaded", "stop"})
    m.entree(e);
  int nbr_sorties = 3 * n / 5, rang = 0;
  m.sorties(nbr_sorties);
  auto sortie = [&] { return rang++ % nbr_sorties; };
  bool court = n < 20;
  int type = court ? 1 : 3, verdict = court ? 1 : 2, reprises = court ? 1 : 3;
  // Idle, the fill loop and the inspection besides the selections' steps.
  int reste = n - 4 - 2 * type - 2 * verdict - reprises;
  int infeed = reste / 3, milieu = reste / 3, outfeed = reste - infeed - milieu;
  int repos = m.etape(-1, true);
  int s = m.sequence(repos, infeed, "start and door_closed", sortie);
  int a = m.sequence(s, type, "type_a", sortie);
  int b = m.sequence(s, type, "type_b and not type_a", sortie);
  int jonction = m.etape(sortie());
  m.transition({a}, {jonction}, m.capteur());
  m.transition({b}, {jonction}, m.capteur());
  s = m.sequence(jonction, milieu - 1, "", sortie);
  int remplit = m.sequence(s, 1, "", sortie);
  int rempli = m.sequence(remplit, 1, "level", sortie);
  m.transition({rempli}, {remplit}, "not count_done :");
  int inspection = m.sequence(rempli, 1, "count_done", sortie);
  int accepte = m.sequence(inspection, verdict, "accepted", sortie);
  int rejete = m.sequence(inspection, verdict, "rejected and not accepted", sortie);
  int reprise = m.sequence(inspection, reprises, "rework and not accepted and not rejected", sortie);
  int rencontre = m.etape(sortie());
  for (int fin : {accepte, rejete, reprise}) m.transition({fin}, {rencontre}, m.capteur());
  s = m.sequence(rencontre, outfeed - 1, "", sortie);
  m.transition({s}, {repos}, "unloaded : not stop");
  return m.texte("packing");
}

// The packing line of n steps (n at least 16) as a user wrote one from the
// guide, whose next states cost three times the line above at -O1: the
// alternatives of each selection share a sensor (at_fill and type_a, at_fill
// and not type_a; insp_done and good and not rework, insp_done and not
// good, insp_done and good and rework), the branches of a selection differ
// in length and end straight on the first step of what follows, and the
// fill loop takes three steps (dose, settle, weigh), its exit and its
// guarded loop-back both asking weigh_ok. The type's branches take 8 and 6
// steps (3 and 1 below 40 steps), the verdict's 4, 3 and 3 (2, 1 and 1);
// the steps left go to the infeed, the middle run up to the inspection and
// the outfeed, 10, 9 and 13 of them at n = 60: 64 transitions, 65 inputs,
// 36 outputs, the user's chart of 60 steps but for its actions.
inline std::string ligne_conditionnement_partagee(int n) {
  n = std::max(n, 16);
  machine m;
  for (const char* e : {"start", "door_closed", "at_fill", "type_a", "weigh_ok", "count_done", "insp_done", "good",
                        "rework", "unloaded"})
    m.entree(e);
  int nbr_sorties = 3 * n / 5, rang = 0;
  m.sorties(nbr_sorties);
  auto sortie = [&] { return rang++ % nbr_sorties; };
  bool court = n < 40;
  int type_a = court ? 3 : 8, type_b = type_a - 2;
  std::vector<int> verdicts = court ? std::vector<int>{2, 1, 1} : std::vector<int>{4, 3, 3};
  int reste = n - 1 - type_a - type_b - 3 - verdicts[0] - verdicts[1] - verdicts[2];
  int infeed = reste * 10 / 32, milieu = reste * 9 / 32, outfeed = reste - infeed - milieu;
  int repos = m.etape(-1, true);
  int s = m.sequence(repos, infeed, "start and door_closed", sortie);
  // The branches of a selection from step de, each on its receptivity,
  // ending on the step that `suite` then makes, each on a sensor.
  auto selection = [&](int de, const std::vector<int>& longueurs, const std::vector<std::string>& receptivites) {
    std::vector<int> fins;
    for (size_t b = 0; b < longueurs.size(); ++b) fins.push_back(m.sequence(de, longueurs[b], receptivites[b], sortie));
    int suite = m.etape(sortie());
    for (int fin : fins) m.transition({fin}, {suite}, m.capteur());
    return suite;
  };
  int dose = selection(s, {type_a, type_b}, {"at_fill and type_a", "at_fill and not type_a"});
  int pese = m.sequence(dose, 2, "", sortie);
  int apres = m.etape(sortie());
  m.transition({pese}, {apres}, "weigh_ok and count_done");
  m.transition({pese}, {dose}, "weigh_ok and not count_done :");
  int inspection = m.sequence(apres, milieu - 1, "", sortie);
  int sortie_ligne = selection(inspection, verdicts,
                               {"insp_done and good and not rework", "insp_done and not good",
                                "insp_done and good and rework"});
  s = m.sequence(sortie_ligne, outfeed - 1, "", sortie);
  m.transition({s}, {repos}, "unloaded :");
  return m.texte("packing_shared");
}

// A rotary table of k stations working in parallel, station j of l + 0,
// -1, +1, +2 steps for j = 0, 1, 2, 3 modulo 4 (at k = 4 and l = 6: 6, 5,
// 7 and 8 steps, 31 steps in all), as charts of such machines are written:
// start sends every station to work, each step passed on a sensor of its
// own; once all stations are done the table unclamps, turns, clamps and
// sends them to work again, that return guarded. Every step but the safe
// step leaves for it on estop, the other transitions asking not estop so
// that the stop wins; an acknowledgement (ack) leaves the safe step for
// idle. Every step but idle drives an output of its own.
inline std::string table_rotative(int k, int l) {
  k = std::max(k, 1);
  machine m;
  for (const char* e : {"start", "estop", "ack", "unclamped", "turned", "clamped"}) m.entree(e);
  const std::string sans = " and not estop";
  int nbr_etapes = 5;
  std::vector<int> longueurs;
  for (int j = 0; j < k; ++j) {
    static const int ecart[] = {0, -1, 1, 2};
    longueurs.push_back(std::max(2, l + ecart[j % 4]));
    nbr_etapes += longueurs.back();
  }
  m.sorties(nbr_etapes - 1);
  int rang = 0;
  auto sortie = [&] { return rang++; };
  int repos = m.etape(-1, true);
  // The stations' steps first, so that each station's are consecutive; the
  // transitions that enter them come once the table's steps exist.
  std::vector<int> debuts, fins;
  for (int j = 0; j < k; ++j) {
    int debut = m.etape(sortie());
    debuts.push_back(debut);
    fins.push_back(m.sequence(debut, longueurs[j] - 1, "", sortie, sans));
  }
  int desserre = m.etape(sortie());
  m.transition(fins, {desserre}, "not estop");
  int tourne = m.sequence(desserre, 1, "unclamped" + sans, sortie);
  int serre = m.sequence(tourne, 1, "turned" + sans, sortie);
  m.transition({repos}, debuts, "start" + sans);
  m.transition({serre}, debuts, "clamped : not estop");
  int sure = m.etape(sortie());
  for (int e = 0; e < sure; ++e) m.transition({e}, {sure}, "estop");
  m.transition({sure}, {repos}, "ack" + sans);
  return m.texte("rotary_table");
}

// The chart gt with n assertions that two of its boolean inputs are never
// true together, as a cylinder's two end sensors: pair k is made of the
// inputs 3 + 4k and 5 + 4k in declaration order, counted round the list
// (a3 and a5 first on a cycle). gt as the families write it, with an empty
// assertion list.
inline std::string avec_assertions(const std::string& gt, int n) {
  std::vector<std::string> entrees;
  size_t fin = gt.find("EndInput:");
  for (size_t p = gt.find("Input:"); n > 0 && (p = gt.find('"', p)) < fin;) {
    size_t q = gt.find('"', p + 1);
    entrees.push_back(gt.substr(p + 1, q - p - 1));
    p = q + 1;
  }
  std::string liste;
  for (int k = 0; k < n && !entrees.empty(); ++k) {
    size_t nb = entrees.size();
    liste += std::string(k ? "," : "") + " \"not (" + entrees[(3 + 4 * size_t(k)) % nb] + " and " +
             entrees[(5 + 4 * size_t(k)) % nb] + ")\"";
  }
  const std::string vide = "Assertion: EndAssertion:";
  std::string r = gt;
  size_t a = r.find(vide);
  if (a != std::string::npos) r.replace(a, vide.size(), "Assertion:" + liste + " EndAssertion:");
  return r;
}

// A leading "--repeat N" taken off the arguments: N, at least 1; 1 without
// it. The benchmarks keep the best of N runs.
inline int lit_repetitions(std::vector<std::string>& args) {
  if (args.size() < 2 || args[0] != "--repeat") return 1;
  int n = std::max(1, std::atoi(args[1].c_str()));
  args.erase(args.begin(), args.begin() + 2);
  return n;
}

}  // namespace familles_gt

#endif
