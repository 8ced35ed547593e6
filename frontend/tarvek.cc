// The driver: one compilation from the command line, from the .gt file to
// the log, in the order of the road below; every error ends the run with its
// message and exit code 1.
#include "tarvek.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Stringpath.h"
#include "bddpp.h"
#include "compil_messages.h"
#include "g_messages.h"
#include "g_platform.h"
#include "g_stack.h"
#include "g_time.h"
#include "gt_norm.h"
#include "lex.gt.h"
#include "parse_gt.h"
#include "tarvek_arrets.h"
#include "tarvek_cibles.h"
#include "tarvek_compil.h"
#include "tarvek_compilation.h"
#include "tarvek_fichier_cible.h"
#include "wintarvek_interface.h"


static const char* const fin_erreur = "\n    --> break compilation processing ...";
static const char* const fin_warning = "\n    --> continuing ...";

static std::string entre_guillemets(const std::string& s) { return "\"" + s + "\""; }


// The usage text is kept to the character, blanks included.
static void usage() {
  const std::string v = std::string(TARVEK_VERSION) + ", BDD version " + Bdd_version();
  const std::string lignes[] = {
      "",
      "        TARVEK: compilateur GRAFCET vers SC",
      "        auteur Brenlo, version " + v,
      "",
      "   syntaxe:",
      "",
      "         tarvek <nom_fichier> [-simul]",
      "                            [-equational]",
      "                            [-show] [-explain] [-noarrange] [-noipcheck] [-step] [-0x]",
      "                            [-sc] [-brimot] [-lustre] [-esterel]",
      "                            [-blif] [-vune] [-vhdl] [-altera] [-c] [-ino]",
      "",
      "         OU tarvek -v",
      "",
      "         OU tarvek -h",
      "",
      "   options:",
      "",
      "      -h : cette aide",
      "",
      "      -v : version du compilateur",
      "",
      "      -simul : genere les equations boolennes de changement d'etat",
      "               (voir aussi Brimot) pour le simulateur pelzo",
      "",
      "      -explain : explicite dans le fichier log",
      "           le parsing du fichier gt,",
      "           le deroulement de l'algorithme PFI",
      "",
      "      -show : montre l'evolution de la compilation (console)",
      "",
      "      -noarrange : desactive le reordonnancement des variables BDD",
      "                   avant generation ",
      "",
      "      -noipcheck : desactive la verification d'absence de parallelisme interprete",
      "      -Ox : niveau d'optimisation du code genere",
      "            (x=0: sans, x=2: meilleur)",
      "",
      "      -step : traverse un seul niveau de transitions a la fois",
      "",
      "      -equational : compile via le mode equationnel (par defaut recherche des situations "
      "accessibles)",
      "",
      "      -brimot : genere un fichier brm d'equations booleennes pour l'analyseur BRIMOT",
      "",
      "      -sc : genere un fichier sc causal d'equations booleennes",
      "            pour reintegrer la chaine de compilation Esterel",
      "",
      "      -lustre : genere un noeud LUSTRE de comportement equivalent",
      "",
      "      -esterel : genere un module ESTEREL de comportement equivalent",
      "",
      "      -vune : genere un module Vestrane ",
      "",
      "      -blif : genere un fichier au format blif",
      "",
      "      -vhdl : genere un fichier d'equations booleennes au format vhdl",
      "",
      "         -altera : generation vhdl specifique a la famille Altera",
      "",
      "      -doc : genere un fichier de documentation",
      "",
      "      -c : genere l'automate en langage c",
      "           un fichier d'entete .h est aussi genere",
      "",
      "      -ino : genere un fichier ino pour l'environnement arduino",
      ""};
  for (auto const& l : lignes) std::cout << l << std::endl;
}

struct option_tarvek {
  const char* nom;
  int* flag;
  int valeur;
  int* autre_flag;  // a second flag set to 1, or null
};

static const option_tarvek table_options[] = {
    {"-simul", &simul_mode, 1, nullptr},
    {"-explain", &explain_mode, 1, nullptr},
    {"-show", &show_mode, 1, nullptr},
    {"-noarrange", &noarrange_mode, 1, nullptr},
    {"-noipcheck", &no_interpreted_parallelism_check_mode, 1, nullptr},
    {"-O0", &optimisation_mode, 0, nullptr},
    {"-O1", &optimisation_mode, 1, nullptr},
    {"-O2", &optimisation_mode, 2, nullptr},
    {"-step", &step_mode, 1, nullptr},
    {"-equational", &equ_mode, 1, nullptr},
    {"-sc", &sc_mode, 1, nullptr},
    {"-brimot", &brimot_mode, 1, nullptr},
    {"-lustre", &lustre_mode, 1, nullptr},
    {"-esterel", &esterel_mode, 1, nullptr},
    {"-blif", &blif_mode, 1, nullptr},
    {"-vune", &vune_mode, 1, nullptr},
    {"-intern", &internal_mode, 1, nullptr},
    {"-c", &c_mode, 1, nullptr},
    {"-ino", &ino_mode, 1, nullptr},
    {"-vhdl", &vhdl_mode, 1, nullptr},
    {"-doc", &doc_mode, 1, nullptr},
    {"-altera", &vhdl_mode, 1, &altera_mode},
};

static void lit_option(const std::string& argument) {
  bool connue = false;
  for (auto const& o : table_options) {
    if (argument != o.nom) continue;
    connue = true;
    *o.flag = o.valeur;
    if (o.autre_flag) *o.autre_flag = 1;
  }
  if (connue) return;
  std::cerr << "`" << argument << "' option inconnue: tapez tarvek -h pour en connaitre la liste"
            << std::endl
            << std::endl;
  exit(1);
}

// The base name is the name cut before the first ".gt" of its file name;
// a folder's name is never cut, and a file name without one is its own
// base name.
static std::string lit_ligne_de_commande(int argc, char** argv) {
  std::string nom = argv[1];
  if (nom == "-h") {
    usage();
    exit(0);
  }
  if (nom == "-v") {
    std::cout << "tarvek : compilateur grafcet vers sc. version " << TARVEK_VERSION
              << ", BDD version " << Bdd_version() << std::endl;
    exit(0);
  }
  for (int i = 2; i < argc; ++i) lit_option(argv[i]);
  return cut_filename_before(nom, ".gt");
}

// Without arguments the option window chooses the file and the options; it
// needs a display, and without one the run says so instead of dying in FLTK.
static std::string sans_arguments(int* argc, char** argv) {
  if (!g_display_available()) {
    std::cerr << "tarvek: no display for the option window: give a .gt file (tarvek -h for the usage)"
              << std::endl;
    exit(1);
  }
  std::string base;
  wintarvek_run(argc, argv, base);
  return base;
}

// The whole input is read before any file is written: a run whose input
// cannot be read (missing, a folder, a read that fails part way) leaves no
// file behind, and the scanner never meets a failing read.
static void lit_entree(const noms_compilation& noms, std::istringstream& texte) {
  errno = 0;
  std::ifstream input(noms.input, std::ios::in | std::ios::binary);
  if (!input)
    arrete_sur_message("file " + noms.input + " not found !" + ligne_raison(errno) + fin_erreur);
  std::string lu;
  std::vector<char> bloc(1 << 16);
  errno = 0;
  do {
    input.read(bloc.data(), static_cast<std::streamsize>(bloc.size()));
    lu.append(bloc.data(), static_cast<size_t>(input.gcount()));
  } while (input);
  if (input.bad())
    arrete_sur_message("file " + noms.input + " cannot be read !" + ligne_raison(errno) + fin_erreur);
  texte.str(lu);
}

static tpen_fichier* lit_grafcet(class_gt_parser& parser, std::istream& input, std::fstream& log,
                                 const noms_compilation& noms) {
  if (show_mode) std::cout << "PARSING" << std::flush;
  parser.lexer = new gtFlexLexer(&input, &log);
  if (parser.parse(log, explain_mode) == 0) return parser.result;
  std::string lieu = parser.lieu_erreur.empty() ? "" : "\n" + parser.lieu_erreur;
  arrete_sur_message("file " + noms.input + " not found or syntax error ..." + lieu);
}

// A warning goes into the log as well, where the reader of a run's record
// finds it beside the dump of the grafcet.
static void avertit(std::fstream& log, const std::string& texte) {
  log << texte << std::endl;
  signale_message(texte);
}

// What the reader and the encoding kept although the file most likely meant
// something else: a step's number written for its position in a FR: or TO:
// list, a receptivity that the "=1" rule reads as 1 whatever else it says,
// a guarded part that is always false and read as 1 all the same.
static void signale_lectures_douteuses(tpen_fichier& grafcet, tpen_BDD_fichier& encodage,
                                       std::fstream& log) {
  int n = grafcet.nbr_etapes();
  std::string etendue = n == 0 ? "the grafcet has no step"
                               : "the step positions run from 0 to " + std::to_string(n - 1);
  for (auto const& p : grafcet.positions_ignorees())
    avertit(log, "WARNING: transition: " + entre_guillemets(nom_transition(encodage, p.transition)) +
                     " lists step position " + std::to_string(p.position) + " after " +
                     (p.aval ? "TO:" : "FR:") + ", but " + etendue + ": position ignored !!!" +
                     fin_warning);
  for (int t : encodage.ens_ident_transitions_egal_un())
    avertit(log, "WARNING: transition: " + entre_guillemets(nom_transition(encodage, t)) +
                     " has the receptivity " + entre_guillemets(encodage.receptivite_transition(t)) +
                     ", which holds \"=1\" and is read as the constant 1 !!!" + fin_warning);
  for (auto const& [t, partie] : encodage.parties_gardees_fausses())
    avertit(log, "WARNING: transition: " + entre_guillemets(nom_transition(encodage, t)) +
                     " has the guarded part " + entre_guillemets(partie) +
                     ", which is always false and is read as 1 !!!" + fin_warning);
}

// Errors stop at the first failing check; the overlap warnings let the run
// go on. The output positions of the actions are checked last.
static void verifie_grafcet(tpen_fichier& g) {
  std::string r = g.verif_traitement_tout_type_etape_tarvek();
  if (!r.empty())
    arrete_sur_message("ERROR: " + r + " not yet implemented ... \n   --> break compilation processing ...");
  if (g.verif_existence_etape_initiale() == 0)
    arrete_sur_message(std::string("ERROR: No initial step found !!!") + fin_erreur);
  r = g.verif_noms_identiques_etapes();
  if (!r.empty())
    arrete_sur_message("ERROR: Several steps have the same ident: " + entre_guillemets(r) + " !!!" +
           fin_erreur);
  r = g.verif_non_existence_receptivite_vide();
  if (!r.empty())
    arrete_sur_message("ERROR: transition: " + entre_guillemets(r) + " is not defined !!!" + fin_erreur);
  r = g.verif_connexion_transition();
  if (!r.empty())
    arrete_sur_message("ERROR: transition: " + entre_guillemets(r) + " is not connected !!!" + fin_erreur);
  std::string second;
  r = g.verif_aucune_superposition_transition(second);
  if (!r.empty())
    signale_message("WARNING: transition: " + entre_guillemets(r) + " shadows transition " +
            entre_guillemets(second) + " !!!" + fin_warning);
  r = g.verif_aucune_superposition_etape(second);
  if (!r.empty())
    signale_message("WARNING: step: " + entre_guillemets(r) + " shadows step " + entre_guillemets(second) +
            " !!!" + fin_warning);
  r = g.verif_aucune_superposition_etape_transition(second);
  if (!r.empty())
    signale_message("WARNING: transition: " + entre_guillemets(r) + " shadows step " +
            entre_guillemets(second) + " !!!" + fin_warning);
  int output = 0;
  r = g.verif_outputs_actions(output);
  if (!r.empty())
    arrete_sur_message("ERROR: step: " + entre_guillemets(r) + " drives output " + std::to_string(output) +
           ", which is not declared !!!" + fin_erreur);
}

// The step mode first, so that every later stage sees the guards it sets;
// the check does not read them. Without the check, the transitions that
// leave one step fire together where their receptivities hold together.
static void prepare_compilation(tpen_BDD_fichier& encodage) {
  if (step_mode) encodage.force_garde_transitions();
  if (no_interpreted_parallelism_check_mode) {
    encodage.admet_parallelisme_interprete();
    return;
  }
  std::string r = encodage.check_interpreted_parallelism();
  if (!r.empty()) arrete_sur_message("ERROR: \n" + r + "\n   --> break compilation processing ...");
}

// The CPU time since the input was opened closes the log, and the
// documentation when there is one; only then do the files of the run take
// their places, the log last. A log that cannot be written is an error: a
// run must not end as a success without the record of what it did.
static void termine_log(g_chrono& chrono, fichier_cible& journal, fichier_cible* doc,
                        const std::vector<std::unique_ptr<fichier_cible>>& cibles) {
  std::fstream& log = journal.flot();
  log << std::endl;
  double t = chrono.Stop() / 1000.0;
  log << "CPU computing time: " << t << " secondes" << std::endl;
  journal.ferme();
  if (doc) {
    doc->flot() << "Temps CPU de compilation: " << t << " secondes" << std::endl << std::endl;
    doc->ferme();
  }
  std::vector<fichier_cible*> fichiers;
  for (auto const& f : cibles) fichiers.push_back(f.get());
  fichiers.push_back(&journal);
  met_en_place(fichiers);
}

static int compilation(int argc, char** argv) {
  // The parser keeps the scanner and the grafcet to the end of the run.
  static class_gt_parser parser;
  static g_chrono chrono;
  static std::istringstream input;
  surveille_arrets();
  g_keep_freed_memory();
  remet_options();

  std::string base = argc <= 1 ? sans_arguments(&argc, argv) : lit_ligne_de_commande(argc, argv);
  noms_compilation noms = construit_noms(base);
  if (optimisation_mode == 0) noarrange_mode = 1;

  chrono.Go();
  lit_entree(noms, input);
  verifie_fichiers_distincts(noms);
  fichier_cible& journal = *ouvre_journal(noms.log);
  std::fstream& log = journal.flot();
  tpen_fichier* grafcet = lit_grafcet(parser, input, log, noms);
  // Before the checks, so that a condition that does not parse is reported
  // first. Kept to the end of the run.
  static tpen_BDD_fichier* encodage = new tpen_BDD_fichier(grafcet);
  signale_lectures_douteuses(*grafcet, *encodage, log);

  // Taken before -simul can add outputs.
  std::list<std::string> outputs_evenements = grafcet->liste_outputs_impulsionnelles();
  if (show_mode) std::cout << "PARSING OK" << std::endl;
  verifie_grafcet(*grafcet);
  prepare_compilation(*encodage);
  // The encoding is a grafcet of its own: both gain the exported outputs.
  if (simul_mode) {
    grafcet->export_etapes();
    encodage->export_etapes();
  }

  grafcet->put(log);

  std::string module;
  // Held to the end of the run by whatever ends it.
  static b_automaton* automate = nullptr;
  static FBA* automate_fba = nullptr;
  if (equ_mode)
    automate = compilation_equationnelle(*encodage, *grafcet, log, module);
  else
    automate_fba = compilation_par_situations(*encodage, log);

  std::vector<std::unique_ptr<fichier_cible>> cibles_ecrites;
  fichier_cible* doc = nullptr;
  // -simul adds outputs to the targets but asks for no file of its own:
  // alone, it leaves the log as the only file, which the warning says.
  if (!cible_demandee()) {
    signale_message("Warning: no outputs required : only generation of .log file ...");
  } else {
    contexte_cibles cibles = {automate_fba, automate, module, optimisation_mode,
                              outputs_evenements};
    verifie_noms_cibles(cibles);
    verifie_produits_cibles(cibles);
    if (show_mode) std::cout << "GENERATION" << std::endl;
    {
      // The node arrays of the equational C, Arduino and VHDL code are as
      // long as the automaton's manager's node counter: the covers of the
      // texts written before them (Esterel, Lustre, Vestrane) make no node
      // there. One manager aside serves every target of the run, each
      // function copied there once.
      bdd_texts_aside textes(automate ? automate->manager_associe() : nullptr);
      doc = ecrit_cibles(cibles, noms, cibles_ecrites);
    }
    // What the writers' covers had to do otherwise than usual.
    bddpp_manager* m = automate_fba ? automate_fba->get_manager() : automate ? automate->manager_associe() : nullptr;
    if (m)
      for (std::string const& note : m->Bdd_take_notes()) log << note << std::endl;
  }
  delete automate_fba;
  delete automate;

  termine_log(chrono, journal, doc, cibles_ecrites);
  exit(0);
}

// However deep the chart, the run does not depend on the stack limit of
// whoever started it.
int main(int argc, char** argv) { return g_run_on_own_stack(compilation, argc, argv); }
