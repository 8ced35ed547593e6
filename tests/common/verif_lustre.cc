// The Lustre reader of the tests: a scanner, a recursive descent over the
// node's grammar that types each expression as it goes, then the checks of
// the names and of causality on what it has read.
#include "verif_lustre.h"

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// The keywords of the Lustre V6 grammar: none of them is a name.
const std::set<std::string> mots_reserves = {
    "and",     "assert",   "body",    "bool",  "const",  "current",  "div",     "else",
    "end",     "enum",     "extern",  "false", "fby",    "function", "if",      "include",
    "int",     "is",       "let",     "merge", "mod",    "model",    "needs",   "node",
    "nor",     "not",      "operator", "or",   "package", "pre",     "provides", "real",
    "returns", "step",     "struct",  "tel",   "then",   "true",     "type",    "unsafe",
    "uses",    "var",      "when",    "with",  "xor"};

// The kinds of a token: name, reserved word, integer, symbol, end of text.
enum class genre { nom, mot, entier, symbole, fin };

struct jeton {
  genre g;
  std::string texte;
  // Offsets into the source, so an equation's own text can be cut out for messages.
  size_t debut, fin;  // in the text
  int ligne;
};

// Messages gather one per line; an empty text means that no fault was found.
struct fautes {
  std::string texte;
  void operator()(const std::string& f) { texte += f + "\n"; }
};

bool debut_nom(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool suite_nom(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The tokens, comments left out; false after a character that no token
// begins with, or a comment left open.
bool decoupe(const std::string& t, std::vector<jeton>& r, fautes& faute) {
  // Lines count from 1 and every message starts with the line of its token.
  int ligne = 1;
  size_t i = 0;
  // Moves past the closing text and counts the newlines crossed; when the closing text is absent
  // it returns false and leaves i where it was.
  auto saute_jusqua = [&](const std::string& fermeture) {
    size_t f = t.find(fermeture, i);
    if (f == std::string::npos) return false;
    for (; i < f + fermeture.size(); ++i) ligne += t[i] == '\n';
    return true;
  };
  while (i < t.size()) {
    char c = t[i];
    // The newline is counted before the whitespace skip, which would otherwise pass it uncounted.
    if (c == '\n') ++ligne;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (t.compare(i, 2, "--") == 0) {
      // The comment ends at its newline, which the next turn of the loop counts.
      i = t.find('\n', i);
      if (i == std::string::npos) i = t.size();
      continue;
    }
    if (t.compare(i, 2, "(*") == 0 || t.compare(i, 2, "/*") == 0) {
      if (!saute_jusqua(t[i] == '(' ? "*)" : "*/")) {
        faute("line " + std::to_string(ligne) + ": a comment is not closed");
        return false;
      }
      continue;
    }
    size_t d = i;
    genre g;
    if (debut_nom(c)) {
      while (i < t.size() && suite_nom(t[i])) ++i;
      // The word is read whole before being checked, so "nodes" is a name while "node" is
      // reserved.
      g = mots_reserves.count(t.substr(d, i - d)) ? genre::mot : genre::nom;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
      g = genre::entier;
    } else if (t.compare(i, 2, "->") == 0) {
      i += 2;
      g = genre::symbole;
    } else if (std::string("(),:;=").find(c) != std::string::npos) {
      ++i;
      g = genre::symbole;
    } else {
      faute("line " + std::to_string(ligne) + ": no token begins with '" + std::string(1, c) +
            "'");
      return false;
    }
    r.push_back({g, t.substr(d, i - d), d, i, ligne});
  }
  // A closing token, so courant() can always be read; its text is what messages show as found at
  // the end.
  r.push_back({genre::fin, "the end of the text", t.size(), t.size(), ligne});
  return true;
}

// inconnu is the type of an undeclared name, and it spreads silently so that one missing
// declaration causes no type faults.
enum class type_l { booleen, entier, inconnu };

const char* nom_type(type_l t) { return t == type_l::booleen ? "bool" : "int"; }

struct declaration {
  enum { entree, sortie, locale } role;
  type_l type;
};

struct equation {
  std::string defini, texte;
  std::set<std::string> lus;  // the names read outside pre
};

// Thrown at the first syntax error: nothing after it can be read.
struct erreur_syntaxe {};

// The parser walks the tokens with index k; en_cours is the equation under way, whose names read
// are recorded by primaire, and a_dire holds its type faults until its text is known.
class lecteur {
 public:
  lecteur(const std::string& texte, std::vector<jeton> j, fautes& f)
      : t(texte), jetons(std::move(j)), faute(f) {}

  void noeud() {
    attend("node");
    nom();
    attend("(");
    declarations(declaration::entree);
    attend(")");
    // Checked before attend so a missing clause gets its own message instead of a generic
    // expected-token one.
    if (!est("returns")) {
      faute("line " + std::to_string(courant().ligne) + ": the node has no returns clause");
      throw erreur_syntaxe();
    }
    attend("returns");
    attend("(");
    declarations(declaration::sortie);
    attend(")");
    if (est(";")) ++k;
    if (est("var")) {
      ++k;
      declarations(declaration::locale);
      attend(";");
    }
    attend("let");
    while (!est("tel")) une_equation();
    ++k;
    if (est(";")) ++k;
    // Tokens after "tel" and its optional ";" are a syntax error.
    if (courant().g != genre::fin) syntaxe("the end of the text");
  }

  std::map<std::string, declaration> declares;
  std::vector<equation> equations;

 private:
  const std::string& t;
  std::vector<jeton> jetons;
  fautes& faute;
  size_t k = 0;
  equation* en_cours = nullptr;

  const jeton& courant() const { return jetons[k]; }
  // A name or the end token never matches, so a name cannot pass for a keyword or symbol, nor the
  // end for its message text.
  bool est(const std::string& s) const {
    return courant().g != genre::nom && courant().g != genre::fin && courant().texte == s;
  }
  [[noreturn]] void syntaxe(const std::string& attendu) {
    faute("line " + std::to_string(courant().ligne) + ": expected " + attendu + ", found " +
          (courant().g == genre::fin ? courant().texte : "\"" + courant().texte + "\""));
    throw erreur_syntaxe();
  }
  void attend(const std::string& s) {
    if (!est(s)) syntaxe("\"" + s + "\"");
    ++k;
  }
  std::string nom() {
    if (courant().g != genre::nom) syntaxe("a name");
    return jetons[k++].texte;
  }

  // Groups "a, b: type" separated by ";"; at least one name.
  void declarations(decltype(declaration::entree) role) {
    for (;;) {
      std::vector<std::string> noms = {nom()};
      while (est(",")) {
        ++k;
        noms.push_back(nom());
      }
      attend(":");
      type_l type = type_l::booleen;
      // int and real are both read as the integer type.
      if (est("int") || est("real"))
        type = type_l::entier;
      else if (!est("bool"))
        syntaxe("a type");
      ++k;
      for (auto const& n : noms)
        if (!declares.emplace(n, declaration{role, type}).second) faute(n + " declared twice");
      // A ";" continues the list only when a name follows; for "x: bool; let" the ";" is left for
      // the caller, which for var consumes it with attend.
      if (!est(";") || jetons[k + 1].g != genre::nom) return;
      ++k;
    }
  }

  void une_equation() {
    // The offset of the defined name, where the equation's text will begin.
    size_t debut = courant().debut;
    equation e;
    e.defini = nom();
    // Set before the right side is read so that every name it reads is recorded in e.
    en_cours = &e;
    attend("=");
    size_t premier = k;
    type_l droite = expression(false);
    attend(";");
    // The text runs from the defined name through the ";" just consumed.
    e.texte = t.substr(debut, jetons[k - 1].fin - debut);
    for (auto const& m : a_dire) faute(m + " in: " + e.texte);
    a_dire.clear();
    auto d = declares.find(e.defini);
    // An equation may define only a declared output or local; an input or an undeclared name is a
    // fault.
    if (d == declares.end() || d->second.role == declaration::entree)
      faute("defines no output or local: " + e.defini);
    else if (droite != type_l::inconnu && droite != d->second.type)
      faute("the " + std::string(nom_type(d->second.type)) + " " + e.defini + " gets an " +
            nom_type(droite) + " in: " + e.texte);
    registre(e, premier);
    equations.push_back(e);
    en_cours = nullptr;
  }

  // "c -> pre(v)" is a register, which reads the next state of its own.
  void registre(const equation& e, size_t premier) {
    // k has passed the ";", so the shape "false -> pre ( xnext ) ;" spans exactly 7 tokens and the
    // name inside the parentheses sits at premier + 4.
    if (k - premier != 7 || jetons[premier + 1].texte != "->" ||
        jetons[premier + 2].texte != "pre")
      return;
    const std::string& v = jetons[premier + 4].texte;
    auto d = declares.find(v);
    // For a defined x the register must read the declared local xnext.
    if (v != e.defini + "next" || d == declares.end() || d->second.role != declaration::locale)
      faute("register " + e.defini + " not on its declared next state: " + e.texte);
  }

  // The faults of the expression under way, told with its equation.
  std::vector<std::string> a_dire;

  type_l meme_type(type_l a, type_l b, const std::string& op) {
    if (a == type_l::inconnu || b == type_l::inconnu) return type_l::inconnu;
    // Reports the mix but returns the left type so parsing goes on.
    if (a != b) a_dire.push_back("\"" + op + "\" between a bool and an int");
    return a;
  }
  type_l booleen(type_l a, const std::string& op) {
    if (a == type_l::entier) a_dire.push_back("\"" + op + "\" given an int");
    return a == type_l::inconnu ? a : type_l::booleen;
  }
  type_l binaire(type_l a, type_l b, const std::string& op) {
    // Both operands must be bool; an unknown on either side makes the result unknown.
    type_l x = booleen(a, op), y = booleen(b, op);
    return x == type_l::inconnu || y == type_l::inconnu ? type_l::inconnu : type_l::booleen;
  }

  // -> binds last and to the right; the right of -> may read pre.
  type_l expression(bool initialise) {
    // "->" binds loosest and groups to the right; only its right side is read with initialise
    // true, so "0 -> pre x" is accepted while "pre x" alone is not.
    type_l a = disjonction(initialise);
    if (!est("->")) return a;
    ++k;
    return meme_type(a, expression(true), "->");
  }
  type_l disjonction(bool initialise) {
    type_l a = conjonction(initialise);
    while (est("or") || est("xor")) {
      std::string op = jetons[k++].texte;
      a = binaire(a, conjonction(initialise), op);
    }
    return a;
  }
  type_l conjonction(bool initialise) {
    type_l a = negation(initialise);
    while (est("and")) {
      ++k;
      a = binaire(a, negation(initialise), "and");
    }
    return a;
  }
  type_l negation(bool initialise) {
    if (!est("not")) return primaire(initialise);
    ++k;
    // Recursive, so "not not x" is read; the type check falls on the innermost operand.
    return booleen(negation(initialise), "not");
  }
  type_l primaire(bool initialise) {
    const jeton& j = courant();
    if (j.g == genre::entier) {
      ++k;
      return type_l::entier;
    }
    if (est("true") || est("false")) {
      ++k;
      return type_l::booleen;
    }
    if (est("(")) {
      ++k;
      type_l a = expression(initialise);
      attend(")");
      return a;
    }
    if (est("pre")) {
      ++k;
      if (!initialise) a_dire.push_back("pre outside the right of ->, undefined at the first instant");
      // en_cours is cleared while reading the operand of pre, so those names are left out of lus
      // and cut the causality cycles; it is restored afterwards.
      equation* e = en_cours;
      en_cours = nullptr;  // what pre reads is of the instant before
      type_l a = primaire(initialise);
      en_cours = e;
      return a;
    }
    // An undeclared name is recorded when read outside pre, and verifie_noms reports it.
    std::string n = nom();
    auto d = declares.find(n);
    if (en_cours) en_cours->lus.insert(n);
    return d == declares.end() ? type_l::inconnu : d->second.type;
  }
};

// Names read but not declared, definitions missing or repeated, inputs
// defined, and the first cycle of definitions not cut by pre.
void verifie_noms(const lecteur& l, fautes& faute) {
  std::map<std::string, int> definitions;
  std::map<std::string, const equation*> par_variable;
  for (auto const& e : l.equations) {
    // Equations are counted per name; par_variable keeps the last equation found for each.
    ++definitions[e.defini];
    par_variable[e.defini] = &e;
    for (auto const& n : e.lus)
      if (!l.declares.count(n)) faute("undeclared name " + n + " in: " + e.texte);
  }
  bool sortie = false;
  for (auto const& [n, d] : l.declares) {
    sortie = sortie || d.role == declaration::sortie;
    // Each output and local must be defined exactly once; operator[] makes a 0 entry for those
    // never defined.
    if (d.role != declaration::entree && definitions[n] != 1)
      faute(n + " defined " + std::to_string(definitions[n]) + " times");
  }
  if (!sortie) faute("the node returns no output");
  // A depth-first walk over the names each equation reads: 1 marks a name on the current path, 2
  // one fully explored.
  std::map<std::string, int> etat;  // 1 on the path, 2 done
  std::vector<std::string> chemin;
  std::function<bool(const std::string&)> parcours = [&](const std::string& v) {
    // An input or undefined name has no equation and ends the path.
    if (etat[v] == 2 || !par_variable.count(v)) return false;
    chemin.push_back(v);
    // Reaching a name already on the path closes a cycle; that name was just pushed, so it is at
    // the back of chemin.
    if (etat[v] == 1) return true;
    etat[v] = 1;
    for (auto const& n : par_variable[v]->lus)
      if (parcours(n)) return true;
    etat[v] = 2;
    chemin.pop_back();
    return false;
  };
  for (auto const& e : l.equations) {
    if (!parcours(e.defini)) continue;
    std::string cycle;
    for (size_t i = 0; i < chemin.size(); ++i) {
      // The cycle is written from the first occurrence of the repeated name: a path x, y, z, y
      // gives "y -> z -> y".
      if (chemin[i] != chemin.back() && cycle.empty()) continue;
      cycle += (cycle.empty() ? "" : " -> ") + chemin[i];
    }
    faute("a cycle of definitions: " + cycle);
    // Only the first cycle found is reported.
    return;
  }
}

}  // namespace

// The messages of all faults found, empty when none: a scanning fault stops everything, a syntax
// error stops before the name and causality checks.
std::string verif_lustre(const std::string& texte) {
  fautes faute;
  std::vector<jeton> jetons;
  if (!decoupe(texte, jetons, faute)) return faute.texte;
  lecteur l(texte, jetons, faute);
  try {
    l.noeud();
  } catch (const erreur_syntaxe&) {
    return faute.texte;
  }
  verifie_noms(l, faute);
  return faute.texte;
}
