// The names of the files of one run and the target table: which writer of
// which automaton writes each requested target, in the fixed order, and
// what the checks before the writing read of each.
#include "tarvek_cibles.h"

#include <cstring>
#include <iostream>
#include <utility>

#include "g_messages.h"
#include "produits_cibles.h"
#include "tarvek.h"
#include "tarvek_fichier_cible.h"
#include "tarvek_table_cibles.h"
#include "verif_noms_cibles.h"

// The order of the suffixes follows the member order of noms_compilation. The base "moteur" gives
// "moteur.gt", "moteur.log", and so on.
noms_compilation construit_noms(const std::string& base) {
  return {base + ".gt",   base + ".log",  base + ".sc",   base + ".brm", base + ".lus",
          base + ".strl", base + ".blif", base + ".vune", base + ".fba", base + ".c",
          base + ".h",    base + ".ino",  base + ".vhd",  base + ".doc"};
}

namespace {

const char fin_erreur[] = "\n    --> break compilation processing ...";

}  // namespace

// Formats a failure cause as an indented line that is appended to an error message.
std::string ligne_raison(const std::string& raison) { return "\n    reason: " + raison; }

// An errno of 0 adds no reason line; any other value adds the system text for that error.
std::string ligne_raison(int erreur) { return erreur == 0 ? "" : ligne_raison(std::strerror(erreur)); }

// Ends the run through arrete_sur_message, naming the file and the cause when one is known.
void fichier_impossible(const std::string& nom, int erreur) {
  arrete_sur_message("file " + nom + " cannot be written !" + ligne_raison(erreur) + fin_erreur);
}

namespace {

// Shown in the box only: the run goes on without the file, which a file
// left empty or a silent run would pass off as written.
void incompatible_equationnel(const char* cible) {
  fl_show_Snotice(std::string(cible) +
                  " generation is incompatible with the equationnal compilation mode");
}

// The writers that take the target's stream and the cover method, and for
// the equational automaton the module name.
template <void (FBA::*ecrit)(std::ostream&, int) const>
void ecrit_fba(const contexte_cibles& c, std::ostream* o, std::ostream*) {
  (c.fba->*ecrit)(*o, c.methode);
}

// The member function is a template argument, so each table row gets a distinct plain function
// with the common writer signature. The header stream is ignored.
template <void (b_automaton::*ecrit)(std::ostream&, int, std::string const&)>
void ecrit_automate(const contexte_cibles& c, std::ostream* o, std::ostream*) {
  (c.automate->*ecrit)(*o, c.methode, c.module);
}

// The checks that read the names alone.
template <std::string (*verif)(const noms_automate&)>
std::string verif_seule(const contexte_cibles&, const noms_automate& n) {
  // Adapts a check that reads only the names to the two-argument form that the table expects.
  return verif(n);
}

}  // namespace

// The row order is the order in which targets are written and file names are compared. A row with
// a null equational writer carries the name shown in the notice when -equational asks for it;
// -altera also sets vhdl_mode, so it selects the VHDL row.
const std::vector<cible_tarvek> table_cibles = {
    {&sc_mode, &noms_compilation::sc, nullptr, ecrit_fba<&FBA::SC_put>, nullptr, "SC",
     verif_seule<verif_noms_sc>, "sc", &produits_fba::sc, false},
    {&brimot_mode, &noms_compilation::brimot, nullptr, ecrit_fba<&FBA::BRIMOT_put>, nullptr,
     "BRIMOT", verif_seule<verif_noms_brimot>, "BRIMOT", &produits_fba::brimot, false},
    {&esterel_mode, &noms_compilation::esterel, nullptr, ecrit_fba<&FBA::ESTEREL_put>,
     ecrit_automate<&b_automaton::ESTEREL_put>, nullptr, verif_seule<verif_noms_esterel>,
     "Esterel", &produits_fba::esterel, true},
    {&lustre_mode, &noms_compilation::lustre, nullptr, ecrit_fba<&FBA::LUSTRE_put>,
     ecrit_automate<&b_automaton::LUSTRE_put>, nullptr, verif_seule<verif_noms_lustre>,
     "Lustre", &produits_fba::lustre_vestrane, true},
    {&blif_mode, &noms_compilation::blif, nullptr, ecrit_fba<&FBA::BLIF_put>,
     ecrit_automate<&b_automaton::BLIF_put>, nullptr, verif_seule<verif_noms_blif>, "BLIF",
     &produits_fba::blif, false},
    {&vune_mode, &noms_compilation::vune, nullptr, ecrit_fba<&FBA::VUNE_put>,
     ecrit_automate<&b_automaton::VUNE_put>, nullptr, verif_seule<verif_noms_vestrane>,
     "Vestrane", &produits_fba::lustre_vestrane, true},
    {&internal_mode, &noms_compilation::fba, nullptr, ecrit_fba<&FBA::FBA_put>, nullptr, "FBA",
     verif_seule<verif_noms_fba>, "state-change", &produits_fba::changements_etat, false},
    {&c_mode, &noms_compilation::c, &noms_compilation::h,
     [](const contexte_cibles& c, std::ostream* o, std::ostream* h) {
       // Only the C row has a header member, so only C writers receive a non-null second stream.
       c.fba->c_put(*o, *h, c.methode);
     },
     [](const contexte_cibles& c, std::ostream* o, std::ostream* h) {
       c.automate->C_put(*o, *h, c.methode, c.module);
     },
     nullptr, verif_seule<verif_noms_c>, "C", &produits_fba::c_ino, false},
    {&ino_mode, &noms_compilation::ino, nullptr,
     [](const contexte_cibles& c, std::ostream* o, std::ostream*) {
       c.fba->ino_put_grafcet(*o, c.methode, c.evenements);
     },
     [](const contexte_cibles& c, std::ostream* o, std::ostream*) {
       c.automate->INO_put_grafcet(*o, c.methode, c.module, c.evenements);
     },
     nullptr,
     [](const contexte_cibles& c, const noms_automate& n) { return verif_noms_ino(n, c.evenements); },
     "Arduino", &produits_fba::c_ino, false},
    // The equational writer takes the Altera switch where the others take
    // the cover method.
    {&vhdl_mode, &noms_compilation::vhdl, nullptr,
     [](const contexte_cibles& c, std::ostream* o, std::ostream*) {
       // altera_mode is read when the writer runs, not when the table is built.
       c.fba->VHDL_put(*o, altera_mode, c.methode);
     },
     [](const contexte_cibles& c, std::ostream* o, std::ostream*) {
       c.automate->VHDL_put(*o, altera_mode, c.module);
     },
     nullptr,
     [](const contexte_cibles&, const noms_automate& n) { return verif_noms_vhdl(n, altera_mode); },
     "VHDL", &produits_fba::vhdl, false},
    {&doc_mode, &noms_compilation::doc, nullptr, ecrit_fba<&FBA::DOC_put>,
     ecrit_automate<&b_automaton::DOC_put>, nullptr, nullptr, "documentation", &produits_fba::doc,
     true},
};

// A null result means the target has no writer in the current compilation mode.
ecrivain_cible ecrivain_du_mode(const cible_tarvek& c) {
  return equ_mode ? c.equationnel : c.par_situations;
}

// True as soon as any flag is set, including a target with no writer in this mode; ecrit_cibles
// then only shows its notice.
bool cible_demandee() {
  for (auto const& c : table_cibles)
    if (*c.flag) return true;
  return false;
}

fichier_cible* ecrit_cibles(const contexte_cibles& ctx, const noms_compilation& noms,
                            std::vector<std::unique_ptr<fichier_cible>>& fichiers) {
  fichier_cible* doc = nullptr;
  for (auto const& c : table_cibles) {
    if (!*c.flag) continue;
    ecrivain_cible ecrit = ecrivain_du_mode(c);
    // No file is created for a target that this mode cannot write, so nothing empty is left
    // behind.
    if (!ecrit) {
      incompatible_equationnel(c.nom_avis);
      continue;
    }
    // The vector owns each file; the raw pointer stays valid when the vector grows, because the
    // pointed-to object does not move.
    fichiers.push_back(std::make_unique<fichier_cible>(noms.*c.fichier));
    fichier_cible* out = fichiers.back().get();
    fichier_cible* entete = nullptr;
    if (c.entete) {
      fichiers.push_back(std::make_unique<fichier_cible>(noms.*c.entete));
      entete = fichiers.back().get();
    }
    ecrit(ctx, &out->flot(), entete ? &entete->flot() : nullptr);
    // The driver ends the documentation with the CPU time of the run.
    if (c.fichier == &noms_compilation::doc) {
      // The documentation stays open: it is only checked here and handed back, and termine_log
      // appends the CPU time before closing it.
      out->verifie();
      doc = out;
      continue;
    }
    // Every other target, and its header if it has one, is closed right after it is written.
    out->ferme();
    if (entete) entete->ferme();
  }
  return doc;
}

// Stops the run when two files of the run resolve to the same identity, for example a target that
// is a link to the input.
void verifie_fichiers_distincts(const noms_compilation& noms) {
  struct fichier_du_run {
    std::string nom;
    const char* role;
  };
  std::vector<fichier_du_run> fichiers = {{noms.input, "the input"}, {noms.log, "the log"}};
  for (auto const& c : table_cibles) {
    if (!*c.flag || !ecrivain_du_mode(c)) continue;
    fichiers.push_back({noms.*c.fichier, "another target"});
    if (c.entete) fichiers.push_back({noms.*c.entete, "another target"});
  }
  std::vector<std::string> identites;
  for (auto const& f : fichiers) {
    // An empty identity is never compared, so it cannot clash, but it is still pushed to keep the
    // indices aligned.
    std::string id = identite_fichier(f.nom);
    // identites gains one entry per fichiers entry, so index j names the earlier file and its role
    // in the message.
    for (size_t j = 0; !id.empty() && j < identites.size(); ++j)
      if (identites[j] == id)
        arrete_sur_message("file " + f.nom + " cannot be written: it is the same file as " +
                           fichiers[j].nom + ", " + fichiers[j].role + " of this run !" + fin_erreur);
    identites.push_back(id);
  }
}
