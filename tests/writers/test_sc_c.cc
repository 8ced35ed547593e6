// The sc6 netlist against the C of the same run of the tarvek binary: on
// the corpus and on random charts whose emissions take every shape (bool
// and event outputs, N, P and S actions, conditions on inputs and steps,
// pulses of steps entered again, of source transitions, the exported steps
// of -simul), both run from the initial state on the same random inputs,
// the C compiled by gcc and the netlist by a reader of its nets, must emit
// the same outputs and reach the same states in every reaction.
#include <gtest/gtest.h>

#include <algorithm>

#include "generation_test.h"
#include "pilotes_test.h"
#include "verif_cibles.h"

namespace {

// The netlist's trace on the sequences, as the C driver prints it: an
// output is emitted when a net that announces it holds.
std::vector<std::string> trace_sc(const netlist_sc& nl,
                                  const std::vector<std::vector<vecteur>>& sequences) {
  int nin = static_cast<int>(nl.entrees.size());
  std::vector<int> registres;
  for (size_t k = 0; k < nl.nets.size(); ++k)
    if (nl.nets[k].registre) registres.push_back(static_cast<int>(k));
  std::vector<std::string> r;
  for (auto const& sequence : sequences) {
    if (!r.empty()) r.push_back("r");
    vecteur etat;
    for (int k : registres) etat.push_back(nl.nets[k].valeur_initiale);
    for (auto const& entrees : sequence) {
      std::vector<bool> nets = nl.evalue(etat, entrees);
      vecteur sorties(nl.sorties.size());
      for (size_t k = 0; k < nl.nets.size(); ++k)
        for (int s : nl.nets[k].annonces)
          if (nets[k]) sorties.at(s - nin) = true;
      for (size_t i = 0; i < registres.size(); ++i)
        etat[i] = nets.at(nl.nets[registres[i]].suivant);
      r.push_back(chiffres(sorties) + " " + chiffres(etat));
    }
  }
  return r;
}

// The prototype of the reaction that the C header must declare for the
// signals of the netlist, in their order.
std::string prototype(const std::string& m, const netlist_sc& nl) {
  std::string p;
  for (auto const& e : nl.entrees) p += (p.empty() ? "int " : ", int ") + m + "_" + e;
  for (auto const& s : nl.sorties) p += (p.empty() ? "int *" : ", int *") + m + "_" + s;
  return "extern void " + m + "_automaton(" + p + ");";
}

// tarvek g -sc -c with the options, in the corpus's folder; the automaton
// kept, with the netlist's trace as the one expected, when the binary
// compiles the chart.
void ajoute(corpus_genere& c, const std::string& module, const std::string& texte,
            const std::vector<std::string>& options, unsigned graine) {
  std::vector<std::string> o = {"-sc", "-c"};
  o.insert(o.end(), options.begin(), options.end());
  sortie_tarvek s = lance_tarvek(c.dossier, module, renomme_module(texte, module), o);
  if (s.r.exit_code != 0) return;
  SCOPED_TRACE(module);
  netlist_sc nl = lit_sc(s.fichiers[".sc"]);
  ASSERT_EQ(nl.defauts, "");
  ASSERT_NE(s.fichiers[".h"].find(prototype(module, nl)), std::string::npos) << s.fichiers[".h"];
  automate_genere a;
  a.module = module;
  a.dossier = c.dossier;
  a.entrees = nl.entrees;
  a.sorties = nl.sorties;
  for (auto const& n : nl.nets)
    if (n.registre) a.etats.push_back(n.nom);
  int largeur = static_cast<int>(nl.entrees.size());
  for (unsigned k = 0; k < 3; ++k)
    a.sequences.push_back(sequence_aleatoire(largeur, 25, graine * 3 + k));
  a.attendu = trace_sc(nl, a.sequences);
  c.automates.push_back(a);
}

// Every random chart under each of the option sets drawn by its
// seed: -simul on one in two, the three levels in turn.
std::vector<std::string> options_de(unsigned graine) {
  std::vector<std::string> o = {"-O" + std::to_string(graine % 3)};
  if (graine % 2) o.push_back("-simul");
  return o;
}

// The automata's C compiled by gcc and run on their sequences: the first
// reaction where the C parts from the netlist, for each automaton.
void compare_au_c(const corpus_genere& c) {
  std::string gcc = outil("gcc");
  ASSERT_NE(gcc, "") << "gcc is missing";
  write_file(c.dossier + "/pilote.c", pilote_c(c.automates));
  std::vector<std::string> args = {gcc, "-std=c99", "-w", "-o", "pilote", "pilote.c"};
  for (auto const& a : c.automates) args.push_back(a.module + ".c");
  run_result r = run_tool(args, c.dossier, 300);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto traces = traces_du_programme({c.dossier + "/pilote"}, c);
  for (auto const& a : c.automates) {
    std::vector<std::string> const& t = traces[a.module];
    auto ecart = std::mismatch(a.attendu.begin(), a.attendu.end(), t.begin(), t.end());
    if (ecart.first == a.attendu.end() && ecart.second == t.end()) continue;
    ADD_FAILURE() << a.module << " at line " << ecart.first - a.attendu.begin() << " of its trace,"
                  << " outputs " << testing::PrintToString(a.sorties) << " then states: netlist "
                  << (ecart.first == a.attendu.end() ? "(end)" : *ecart.first) << ", C "
                  << (ecart.second == t.end() ? "(end)" : *ecart.second);
  }
}

// The same check on charts drawn from other seeds, under -step and
// -noipcheck, with other targets asked for in the same run.
TEST(ScContreC, OtherSeedsAndOptions) {
  corpus_genere c;
  c.dossier = scratch_dir("writers_sc_c_eq");
  unsigned graine = 5000;
  for (auto const& g : corpus_compilable(false)) {
    ajoute(c, g.nom + "_sc", g.texte, {"-step", "-O1"}, graine++);
    ajoute(c, g.nom + "_simul", g.texte, {"-simul", "-O2", "-blif", "-vhdl", "-noipcheck"}, graine++);
  }
  // Hand-made: N, P and other qualifiers on a step never left, on steps
  // entered again and on the step of a source transition, a condition
  // never true, a chart without outputs and one without inputs.
  int h = 0;
  for (const char* f : {"sc_main/sorties_de_toute_forme", "sc_main/impulsions_source", "data/sans_sortie",
                        "sc_main/sans_entree_constante"}) {
    std::string t = read_file(std::string(TARVEK_TEST_DATA) + "/writers/" + f + ".gt");
    for (auto const& o : std::vector<std::vector<std::string>>{{}, {"-simul"}, {"-O2", "-step"}, {"-simul", "-O1"}})
      ajoute(c, "h" + std::to_string(h++), t, o, graine++);
  }
  for (unsigned k = 700; k <= 900; ++k) {
    auto o = options_de(k);
    if (k % 4 < 2) o.push_back(k % 8 < 4 ? "-step" : "-noipcheck");
    ajoute(c, "e" + std::to_string(k), grafcet_aleatoire_emissions(k), o, graine++);
    ajoute(c, "l" + std::to_string(k), grafcet_aleatoire_libre(k), o, graine++);
  }
  ASSERT_GE(c.automates.size(), 100u);
  compare_au_c(c);
}

TEST(ScContreC, TheNetlistEmitsWhatTheCEmits) {
  corpus_genere c;
  c.dossier = scratch_dir("writers_sc_c");
  unsigned graine = 1;
  for (auto const& g : corpus_compilable(false)) {
    ajoute(c, g.nom + "_sc", g.texte, {}, graine++);
    ajoute(c, g.nom + "_simul", g.texte, {"-simul"}, graine++);
  }
  size_t corpus = c.automates.size();
  for (unsigned k = 1; k <= 150; ++k)
    ajoute(c, "e" + std::to_string(k), grafcet_aleatoire_emissions(k), options_de(k), graine++);
  for (unsigned k = 1; k <= 40; ++k)
    ajoute(c, "l" + std::to_string(k), grafcet_aleatoire_libre(k), options_de(k), graine++);
  // 29 charts of the corpus compile (58 runs), and 127 of the random ones.
  ASSERT_GE(corpus, 50u);
  ASSERT_GE(c.automates.size(), corpus + 110);

  compare_au_c(c);
}

}  // namespace
