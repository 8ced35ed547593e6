// The conventions shared by the target writers.
#include "ecrivains.h"

#include "listpp.h"

// Example: a step named "s2" gives the state variable "Xs2" and its next value "Xs2next".
std::string fba_nom_etat(const FBA& a, int i) { return "X" + a.state_names[i]; }

std::string fba_nom_etat_suivant(const FBA& a, int i) { return "X" + a.state_names[i] + "next"; }

std::vector<std::string> fba_noms_etats(const FBA& a) {
  std::vector<std::string> r;
  for (int i = 0; i < a.state_variables_number; ++i) r.push_back(fba_nom_etat(a, i));
  return r;
}

std::vector<std::string> fba_noms_etats_suivants(const FBA& a) {
  std::vector<std::string> r;
  for (int i = 0; i < a.state_variables_number; ++i) r.push_back(fba_nom_etat_suivant(a, i));
  return r;
}

std::vector<std::string> fba_noms_entrees(const FBA& a) {
  std::vector<std::string> r;
  for (int j = 0; j < a.inputs_number; ++j) r.push_back(a.inputs[j].name);
  return r;
}

std::vector<std::string> fba_noms_actions(const FBA& a) {
  std::vector<std::string> r;
  for (int j = 0; j < a.actions_number; ++j) r.push_back(a.action_names[j]);
  return r;
}

bdd fba_fonction_suivante(const FBA& a, int i) {
  // The cache is reached through a const automaton, so it lives in the FBA beside the conditions
  // it was made from.
  auto& faites = a.suivantes_faites;
  // The cache grows to one entry per state variable on first use; it is never shrunk here.
  if (faites.size() < static_cast<size_t>(a.state_variables_number)) faites.resize(a.state_variables_number);
  FBA::suivante_faite& f = faites[i];
  // An entry is remade when it holds no function yet, or when either stored condition differs from
  // the automaton's current one. A changed condition thus never returns a function simplified from
  // the old ones.
  if (bdd_vide(f.suivante) || !(f.force1 == a.force1[i]) || !(f.force0 == a.force0[i]))
    f = {a.force1[i], a.force0[i], a.manager->Bdd_simplify3(a.force1[i], a.force0[i])};
  return f.suivante;
}

bdd fba_fonction_suivante_blif(const FBA& a, int i) {
  // No cache: each call simplifies both conditions again.
  return a.manager->Bdd_simplify(a.force1[i], a.force0[i]);
}

std::string liste_noms(const std::vector<std::string>& noms, const std::string& separateur) {
  std::string r;
  // No separator goes before the first name: {"a","b","c"} gives "a, b, c", and an empty list
  // gives "".
  for (size_t k = 0; k < noms.size(); ++k) r += (k ? separateur : "") + noms[k];
  return r;
}

std::ostream& operator<<(std::ostream& os, const texte_sop& t) {
  // Only when the caller gives constant words is a constant printed as a word: index 1 for the
  // constant true, 0 for false. Without words, a constant goes through Print_sop like any other
  // function.
  if (t.constantes && t.m->Bdd_is_tautology(t.f))
    return os << t.constantes[t.m->Bdd_is_one_tautologic(t.f) ? 1 : 0];
  if (t.entre_parentheses) os << "(";
  // The cover is printed into the stream as it is made, with the struct's product separator, " and
  // " between literals and "not " before a negated one.
  t.m->Print_sop(t.ou, " and ", "not ", "", os, t.f, t.methode);
  if (t.entre_parentheses) os << ")";
  return os;
}

texte_sop sop_en_mots(bddpp_manager* m, const bdd& f, cover_method methode,
                      const char* const* constantes) {
  // The parentheses stay off: only the VHDL form asks for them.
  return {m, f, methode, " or ", constantes};
}

const char* const constantes_lustre[2] = {"false", "true"};

void equations_fba(std::ostream& os, const FBA& a, cover_method method,
                   const char* const* constantes) {
  // All next-state equations come first, then an empty line, then one equation per action, each
  // ending with ";".
  for (int i = 0; i < a.state_variables_number; ++i)
    os << "  " << fba_nom_etat_suivant(a, i) << "= "
       << sop_en_mots(a.manager, fba_fonction_suivante(a, i), method, constantes) << ";"
       << std::endl;
  os << std::endl;
  for (int j = 0; j < a.actions_number; ++j)
    os << "  " << a.action_names[j] << "= "
       << sop_en_mots(a.manager, a.emissions[j], method, constantes) << ";" << std::endl;
}

// The covers are worked out in a manager aside: the node networks that
// other targets of the run write after this text are as long as the
// forest's node counter, which a cover made here would raise.
void Bddexpressionwood::Put_basic_doc(std::ostream& os, int method,
                                      const char* const* constantes) const {
  // The aside object lives for the whole loop, so every cover of this text is made while it is in
  // place and its nodes leave the forest's counter as it was.
  bdd_texts_aside aside(manager);
  // Equations are written in the order earliest_sort gives, each followed by ";".
  for (long i : earliest_sort()) {
    exp_table[i]->put_basic_doc(os, method, constantes);
    os << ";" << std::endl;
  }
}

void Bddexpression::put_basic_doc(std::ostream& os, int method,
                                  const char* const* constantes) const {
  // An equation whose variable or expression has no node, or whose forest has no manager, writes
  // nothing.
  if (!equation_ecrivable(*this)) return;
  bddpp_manager* m = wood->Manager();
  os << m->Name_var_by_bdd(var) << " = " << sop_en_mots(m, exp, cover_method_of(method), constantes);
}

// A handle is empty when it has no manager reference or no node.
bool bdd_vide(const bdd& f) { return !f.manager_ref() || !f.node(); }

std::vector<std::string> noms_table(const std::string* table, int n) {
  // A zero or negative count gives an empty vector without reading the table.
  return n > 0 ? std::vector<std::string>(table, table + n) : std::vector<std::string>();
}

std::vector<std::string> prefixe_noms(const std::vector<std::string>& noms,
                                      const std::string& prefixe) {
  std::vector<std::string> r;
  for (auto const& n : noms) r.push_back(prefixe + n);
  return r;
}

// Example: module "m" gives "m_", so state "a" becomes "m_Xa" in C.
std::string prefixe_c(const std::string& module) { return module + "_"; }

void ecrit_sop_c(std::ostream& os, bddpp_manager& m, const bdd& f, const std::string& module,
                 cover_method method) {
  // Every literal is written behind the module prefix, so the sum reads like "m_Xa && ! m_b || …".
  m.Print_sop_pref_suff(" || ", " && ", "! ", "", os, f, prefixe_c(module).c_str(), "", method);
}

const char* valeur_initiale_c(bool vrai) { return vrai ? "!0" : "0"; }

void declare_entiers(std::ostream& os, const std::vector<std::string>& noms,
                     const std::string& premier, const std::string& autres) {
  // With names {a, b}, premier "int " and autres "    ", this gives "int a," then "    b;". An
  // empty list writes nothing.
  for (size_t k = 0; k < noms.size(); ++k)
    os << (k ? autres : premier) << noms[k] << (k + 1 < noms.size() ? "," : ";") << std::endl;
}

void initialise_registres_c(std::ostream& os, const std::vector<std::string>& registres,
                            const std::vector<bool>& initiales) {
  // initiales needs at least as many entries as registres.
  for (size_t i = 0; i < registres.size(); ++i)
    os << "  " << registres[i] << "= " << valeur_initiale_c(initiales[i]) << ";" << std::endl;
}

void recopie_registres_c(std::ostream& os, const std::vector<std::string>& registres,
                         const std::vector<std::string>& suivants) {
  // suivants is read at the same index as registres, so it needs at least as many entries.
  for (size_t i = 0; i < registres.size(); ++i)
    os << "  " << registres[i] << "= " << suivants[i] << ";" << std::endl;
}

std::vector<std::string> fba_registres_c(const FBA& a) {
  return prefixe_noms(fba_noms_etats(a), prefixe_c(a.name));
}

std::vector<std::string> fba_suivants_c(const FBA& a) {
  return prefixe_noms(fba_noms_etats_suivants(a), prefixe_c(a.name));
}

std::vector<bool> fba_valeurs_initiales(const FBA& a) {
  std::vector<bool> r;
  for (int i = 0; i < a.state_variables_number; ++i) r.push_back(a.variable_initialy_true(i));
  return r;
}

// Only 1 counts as true; 0, 2 or any other value gives false.
std::vector<bool> valeurs_initiales(const int* table, int n) {
  std::vector<bool> r;
  for (int i = 0; i < n; ++i) r.push_back(table[i] == 1);
  return r;
}

const char* mot_valeur_initiale(int valeur) {
  return valeur == 1 ? "true" : valeur == 0 ? "false" : "???";
}

// All next values come before any output, which may read them: this also
// fixes the order in which the simplifications create their nodes.
void fba_etats_suivants_c(std::ostream& os, const FBA& a, cover_method method) {
  // The prefixed next names are built once and indexed in step with the state variables.
  std::vector<std::string> suivants = fba_suivants_c(a);
  for (int i = 0; i < a.state_variables_number; ++i) {
    os << "  " << suivants[i] << "= ";
    ecrit_sop_c(os, *a.manager, fba_fonction_suivante(a, i), a.name, method);
    os << ";" << std::endl;
  }
}

std::string tableau_noeuds_c(const std::string& module) { return module + "_def_node"; }

// The forest is checked before its manager is asked for, and both handles must hold a node.
bool equation_ecrivable(const Bddexpression& e) {
  return e.getWood() && e.getWood()->Manager() && !bdd_vide(e.getBddVar()) &&
         !bdd_vide(e.getBddExp());
}

std::string valeur_c(std::ostream& os, bddpp_manager& m, const bdd& f, const std::string& tableau,
                     const std::string& prefixe, const std::string& suffixe) {
  // A variable is written as its name between the given prefix and suffix; no network is printed
  // for it.
  if (m.Bdd_is_var(f)) return prefixe + m.Name_var_by_bdd(f) + suffixe;
  // Any other function first prints the network of its nodes, then is read from the node array
  // element.
  m.Print_node_for_eval(" || ", " && ", "!", "", prefixe, suffixe, "0", ";", tableau, os, f.node());
  return element_c(f, tableau);
}

std::string element_c(const bdd& f, const std::string& tableau) {
  // Example: a complemented link to the node with global id 12 in array "m_def_node" gives
  // "!m_def_node[12]".
  return std::string(f.link_type() == -1 ? "!" : "") + tableau + "[" +
         std::to_string(f.node()->global_id) + "]";
}

template <typename Indexes>
static std::set<long> lues_par(Bddexpressionwood& w, const Indexes& equations) {
  std::set<long> r;
  for (long i : equations) {
    Bddexpression* e = w.exp_by_index(i);
    if (!e || !equation_ecrivable(*e)) continue;
    std::set<long> d = w.Manager()->set_of_index_depend_on(e->getBddExp());
    r.insert(d.begin(), d.end());
  }
  return r;
}

std::set<long> indexes_lus(Bddexpressionwood& w) { return lues_par(w, w.Exp_ids()); }

std::set<long> indexes_lus(Bddexpressionwood& w, const std::list<long>& equations) {
  return lues_par(w, equations);
}

void ouvre_processus_vhdl(std::ostream& os, bddpp_manager& m, const std::string& array,
                          const std::list<std::string>& inputs,
                          const std::list<std::string>& outputs,
                          const std::list<std::string>& resets, bool sorties_a_zero) {
  // The reset is active at '0'. The branch writes the outputs' clearing, if asked, then the given
  // resets, then the inputs' elements, and opens the rising-edge branch for the caller to fill.
  os << "process (reset,clk)" << std::endl
     << "begin" << std::endl
     << "  if (reset = '0') then " << std::endl;
  if (sorties_a_zero)
    for (auto const& o : outputs) os << "    " << o << " <= '0';" << std::endl;
  for (auto const& r : resets) os << "    " << r << ";" << std::endl;
  for (auto const& in : inputs) m.Print_node_for_eval_VHDL_reset_input(array, os, in);
  os << "  elsif ( clk'event and clk='1') then " << std::endl;
}

void affecte_sorties_vhdl(std::ostream& os, Bddexpressionwood& w, const std::string& array,
                          const std::list<std::string>& outputs) {
  // Equations are visited in the forest's index order; only those whose variable is in the output
  // list are assigned.
  for (long i : w.Exp_ids()) {
    Bddexpression* e = w.exp_by_index(i);
    if (!e || !equation_ecrivable(*e)) continue;
    std::string nom = w.Manager()->Name_var_by_bdd(e->getBddVar());
    if (item_in(outputs, nom))
      os << "      " << nom << " <= " << e->getBddExp().vhdl_node_name(array) << ";" << std::endl;
  }
}

void entete_blif(std::ostream& os, const std::string& module, bool a_des_entrees,
                 const std::vector<std::string>& entrees, const std::vector<std::string>& sorties,
                 const std::vector<std::string>& etats, const std::vector<std::string>& suivants,
                 const std::vector<bool>& initiaux) {
  os << ".model " << module << std::endl;
  // Without inputs only the line end is written, so the model line is followed by an empty line.
  if (a_des_entrees) os << ".inputs";
  for (auto const& e : entrees) os << " " << e;
  os << std::endl;
  if (!sorties.empty()) {
    os << ".outputs";
    for (auto const& s : sorties) os << " " << s;
    os << std::endl;
  }
  // One ".latch next state init" line per state: etats, suivants and initiaux must share a length.
  for (size_t i = 0; i < etats.size(); ++i)
    os << ".latch " << suivants[i] << " " << etats[i] << " " << (initiaux[i] ? "1" : "0")
       << std::endl;
  os << std::endl;
}

void entete_blif(std::ostream& os, const FBA& a) {
  entete_blif(os, a.name, a.inputs_number > 0, fba_noms_entrees(a), fba_noms_actions(a),
              fba_noms_etats(a), fba_noms_etats_suivants(a), fba_valeurs_initiales(a));
}

void actions_et_fin_blif(std::ostream& os, const FBA& a, cover_method method) {
  for (int j = 0; j < a.actions_number; ++j)
    a.manager->BLIF_print(os, a.action_names[j], a.emissions[j], method);
  os << std::endl << ".end" << std::endl << std::endl;
}

void equation_vhdl(std::ostream& os, const Bddexpression& e, const std::string& array,
                   const std::list<std::string>& outputs, bool sorva) {
  if (!equation_ecrivable(e)) return;
  bddpp_manager& m = *e.getWood()->Manager();
  const bdd& f = e.getBddExp();
  std::string nom = m.Name_var_by_bdd(e.getBddVar());
  bool sortie = item_in(outputs, nom);
  // Outside the sorva process, a non-output variable equal to a plain variable is assigned from
  // that variable, with no network.
  if (!sorva && !sortie && m.Bdd_is_var(f)) {
    os << "      " << nom << " <= " << m.Name_var_by_bdd(f) << ";" << std::endl;
    return;
  }
  // Every other case first writes the nodes of its expression's network.
  m.Print_node_for_eval_VHDL(array, os, f.node());
  if (sortie)
    os << "      -- final output evaluation of " << nom << " in process" << std::endl;
  else
    os << "      " << (sorva ? e.getBddVar().vhdl_node_name(array) : nom)
       << " <= " << f.vhdl_node_name(array) << ";" << std::endl;
}

void equations_vhdl(std::ostream& os, Bddexpressionwood& w, const std::list<long>& ordre,
                    const std::string& array, const std::list<std::string>& outputs, bool sorva) {
  for (long i : ordre) {
    equation_vhdl(os, *w.exp_by_index(i), array, outputs, sorva);
    os << std::endl;
  }
}

// Any nonzero value selects "std_logic".
std::string type_vhdl(int altera) { return altera ? "std_logic" : "bit"; }

void entite_ports_vhdl(std::ostream& os, const std::string& m, int altera,
                       const std::vector<std::string>& entrees, const std::string& reset,
                       const std::string& horloge, const std::vector<std::string>& sorties,
                       const std::string& retrait) {
  std::string t = type_vhdl(altera);
  // Each input is followed by ", ": inputs {a} with "reset" and "clk" give "port(a,  reset, clk:
  // in bit".
  os << "entity " << m << " is" << std::endl << "  port(";
  for (auto const& e : entrees) os << e << ", ";
  os << " " << reset << ", " << horloge << ": in " << t;
  if (sorties.empty())
    os << ");" << std::endl;
  else
    os << ";" << std::endl << retrait << liste_noms(sorties) << ": out " << t << ");" << std::endl;
  os << "end " << m << ";" << std::endl << std::endl;
  os << "architecture " << m << "_a of " << m << " is" << std::endl;
}

texte_sop valeur_vhdl(bddpp_manager& m, const bdd& f, cover_method method) {
  static const char* const constantes_vhdl[2] = {"'0'", "'1'"};
  // With parentheses and ") or (" between products, the result reads "(p1) or (p2)", and a
  // constant reads '0' or '1'.
  return {&m, f, method, ") or (", constantes_vhdl, true};
}

void signaux_vhdl(std::ostream& os, const std::vector<std::string>& noms, const std::string& t) {
  if (noms.empty()) return;
  os << "signal " << liste_noms(noms);
  // Example: names {a, b} with type "bit" give "signal a, b, anext, bnext :bit;".
  for (auto const& s : noms) os << ", " << s << "next";
  os << " :" << t << ";" << std::endl << std::endl;
}

void fba_reaction_vhdl(std::ostream& os, const FBA& a, const std::vector<std::string>& actions,
                       const std::vector<bdd>& suivantes, cover_method method) {
  std::vector<std::string> etats = fba_noms_etats(a);
  // Action j takes its name from actions[j] and its value from emission j.
  for (int j = 0; j < a.actions_number; ++j)
    os << "    " << actions[j] << " <= " << valeur_vhdl(*a.manager, a.emissions[j], method) << ";"
       << std::endl;
  os << std::endl;
  for (int i = 0; i < a.state_variables_number; ++i)
    os << "    " << etats[i] << " <= " << fba_nom_etat_suivant(a, i) << ";" << std::endl;
  os << "  end if;" << std::endl << "end process;" << std::endl << std::endl;
  os << "-- future computation" << std::endl;
  // After the process, each next value is assigned from the function the caller passed at the same
  // index.
  for (int i = 0; i < a.state_variables_number; ++i)
    os << "  " << fba_nom_etat_suivant(a, i)
       << " <= " << valeur_vhdl(*a.manager, suivantes[i], method) << ";" << std::endl
       << std::endl;
  os << "end " << a.name << "_a;" << std::endl << std::endl;
}

void parcours_reseau(bddpp_manager* m, const std::list<long>& ordre,
                     const std::function<void(long)>& ecrit, std::ostream& os) {
  if (!m) return;
  // The marks are cleared once before the whole order, not per equation, so a node shared by
  // several equations is written only once.
  m->Bdd_global_clear_marks();
  for (long i : ordre) {
    ecrit(i);
    os << std::endl;
  }
}
