// The parse of condition texts and the user errors of the compiler.
#include "compil_messages.h"

#include <cstdint>
#include <map>

#include "Stringpp.h"
#include "g_messages.h"
#include "tarvek_compil.h"

static const char* const fin_erreur = "  --> break compilation processing ...\n";

// erreur == 2 from the parser is what marks nesting too deep; the flag is taken before erreur may
// be overwritten with 1. Any unread tail then turns even a successful parse into zero with erreur
// 1.
bdd analyse_condition(bddpp_manager* m, std::string const& texte, int& erreur,
                      refus_condition& refus) {
  int priorite = 0;
  erreur = 0;
  bdd f = m->Parse_expression(texte, &priorite, &erreur, &refus.non_lu, &refus.inconnu);
  refus.trop_profond = erreur == 2;
  if (refus.non_lu.empty()) return f;
  erreur = 1;
  return m->Bdd_zero();
}

// The blank that ends "a and " is no name that a declaration would mend:
// the parser's own line says what it met.
static std::string lignes_refus(refus_condition const& refus, std::string const& lieu) {
  // The checks run in a fixed order: depth, then unread tail, then unknown name. Only the depth
  // and unknown-name lines carry lieu. An empty or all-blank inconnu adds no line, so the message
  // goes from the syntax line straight to fin_erreur.
  if (refus.trop_profond)
    return lieu + ": the brackets and \"not\" of the condition are nested too deep\n";
  if (!refus.non_lu.empty()) return "text after the condition is not read: \"" + refus.non_lu + "\"\n";
  if (refus.inconnu.find_first_not_of(' ') == std::string::npos) return "";
  return lieu + ": \"" + refus.inconnu + "\" is not a declared input\n";
}

std::string message_receptivite(std::string const& texte, refus_condition const& refus,
                                std::string const& lieu) {
  return "ERROR: the receptivity :\"" + texte + "\" has an uncorrect syntax!\n" +
         lignes_refus(refus, lieu) + fin_erreur;
}

std::string message_assertion(std::string const& texte, refus_condition const& refus,
                              std::string const& lieu) {
  return "ERROR: the assertion :\"" + texte + "\" has an uncorrect syntax!\n" +
         lignes_refus(refus, lieu) + fin_erreur;
}

std::string message_assertions_fausses(std::vector<std::string> const& textes) {
  std::string liste;
  // A comma goes before every quoted text but the first: {"a", "b and c"} gives "a", "b and c"
  // with each one quoted.
  for (auto const& t : textes) liste += (liste.empty() ? "\"" : ", \"") + t + "\"";
  // Exactly one text takes the singular wording; any other count, including none, takes the plural
  // one.
  if (textes.size() == 1)
    return "ERROR: the assertion :" + liste +
           " is always false: it would make every situation impossible!\n" + fin_erreur;
  return "ERROR: the assertions :" + liste +
         " are never true together: they would make every situation impossible!\n" + fin_erreur;
}

std::string message_cond_action(std::string const& etape, std::string const& texte,
                                refus_condition const& refus) {
  // lieu here is "step " followed by the step name, as origine_etape builds it, so the
  // unknown-name line names the step rather than the output.
  return "ERROR about the step :\"" + etape + "\":\n    action post-condition \"" + texte +
         "\" is unknown ...\n" + lignes_refus(refus, origine_etape(etape)) + "\n" + fin_erreur;
}

std::string nom_assertion(int i) { return "assertion " + std::to_string(i + 1); }

std::string message_cond_action_sans_valeur(std::string const& etape, std::string const& texte,
                                            std::string const& output, std::string const& nom) {
  return "ERROR about the step :\"" + etape + "\":\n    action post-condition \"" + texte +
         "\" on output \"" + output + "\" reads \"" + nom +
         "\", which has no value in the compilation by reachable situations ...\n\n" + fin_erreur;
}

std::string nom_transition(tpen_BDD_fichier& f, int t) { return f.nom_de_transition(t, f.partage_son_numero(t)); }

// The same declaration twice reads better as such than as two meanings.
std::string message_nom_partage(std::string const& nom, std::string const& premier,
                                std::string const& second) {
  // Equal origins come from one element declared twice, such as two inputs "a" that both give the
  // input "a". Different origins mean two elements would share one manager variable.
  std::string r = premier == second ? "ERROR: " + premier + " is declared twice !!!"
                                    : "ERROR: the variable \"" + nom + "\" would stand for both " +
                                          premier + " and " + second + " !!!";
  // This message alone ends without a final newline, and with its own break line rather than
  // fin_erreur.
  return r + "\n    --> break compilation processing ...";
}

std::string origine_input(std::string const& nom) { return "the input \"" + nom + "\""; }

std::string origine_pre(std::string const& input) {
  return "the previous value of input \"" + input + "\"";
}

std::string origine_etape(std::string const& etape) { return "step " + etape; }

std::string origine_output(std::string const& nom) { return "the output \"" + nom + "\""; }

// The outputs that -simul adds close the table, two per step.
std::string origine_output(tpen_fichier& f, int j) {
  std::string nom = f.ma_table_outputs()[j].nom();
  // The outputs that -simul adds would take the last two slots per step. Example: 3 steps and 10
  // outputs give premier 4. Then j = 7 gives k = 3, which is odd, so the expected name is
  // "EXPORTED_RE" followed by nom_etape(1).
  int premier = f.nbr_outputs() - 2 * f.nbr_etapes();
  int k = j - premier;
  // The name check keeps a declared output in those slots from being labelled as added. A negative
  // k is an output before that region.
  bool exportee = k >= 0 && nom == (k % 2 ? "EXPORTED_RE" : "EXPORTED_ZX") + f.nom_etape(k / 2);
  return origine_output(nom) + (exportee ? " that -simul adds" : "");
}

void verif_noms_partages(std::vector<variable_nommee> const& variables) {
  std::map<std::string, variable_nommee const*> vus;
  for (auto const& v : variables) {
    auto [it, nouveau] = vus.emplace(v.nom, &v);
    // Each name is compared with the first variable that took it, kept in vus, not with the one
    // just before. A repeat passes only when both are step variables; otherwise the run stops,
    // naming the first origin and then the current one.
    if (nouveau || (v.d_etape && it->second->d_etape)) continue;
    arrete_sur_message(message_nom_partage(v.nom, it->second->origine, v.origine));
  }
}

void verif_noms_par_situations(tpen_fichier& f) {
  std::vector<variable_nommee> v;
  for (int s = 0; s < f.nbr_etapes(); ++s)
    v.push_back({"X" + f.nom_etape(s), origine_etape(f.nom_etape(s)), true});
  for (int s = 0; s < f.nbr_etapes(); ++s)
    v.push_back({"X" + f.nom_etape(s) + "next", origine_etape(f.nom_etape(s)), true});
  for (int i = 0; i < f.nbr_inputs(); ++i)
    v.push_back({f.nom_input(i), origine_input(f.nom_input(i)), false});
  std::map<std::string, std::string> actions;
  // actions keeps the first origin seen per output name. A repeat with the same origin is one
  // action and is skipped. A repeat with another origin, such as a -simul output named like a
  // declared one, is pushed so that verif_noms_partages refuses it.
  for (int j = 0; j < f.nbr_outputs(); ++j) {
    variable_nommee o = {f.ma_table_outputs()[j].nom(), origine_output(f, j), false};
    auto [it, nouvelle] = actions.emplace(o.nom, o.origine);
    if (nouvelle || it->second != o.origine) v.push_back(o);
  }
  verif_noms_partages(v);
}
