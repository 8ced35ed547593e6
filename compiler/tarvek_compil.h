// The grafcet as both compilers see it: a private copy of the parsed grafcet
// with its own BDD manager, the BDD variables of its inputs and steps, the
// receptivities, guard flags and assertions as BDDs, and the checks and step
// mode that run on them before any compilation. The default compilation
// that reads it is in tarvek_recherche.h.
#ifndef TARVEK_TARVEK_COMPIL_H
#define TARVEK_TARVEK_COMPIL_H

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bddpp.h"
#include "gt_norm.h"
#include "tarvek_topologie.h"

struct lectures_receptivites;

// Variable order of the manager, which every later stage relies on: for
// each input in declaration order its name, then name + "_pre_" for a
// boolean one; then for each step "RE", "FE", "X" and "RTL" + its name.
// Variable indexes are positions in that order; steps and transitions are
// positions in the grafcet's tables.
//
// The run keeps its encoding to the end; a condition that does not parse,
// or a name that two variables would share, ends the process with its
// message and exit code 1.
class tpen_BDD_fichier : public tpen_fichier {
 public:
  explicit tpen_BDD_fichier(tpen_fichier* grafcet);
  ~tpen_BDD_fichier();

  bddpp_manager* man() { return manager; }
  // Whether another transition has t's number: the encoding's copy of the
  // table never changes once made, so the shared numbers are found once,
  // not at each naming (a trace names transitions at every reaction).
  bool partage_son_numero(int t) const {
    return t >= 0 && static_cast<size_t>(t) < numeros_partages.size() && numeros_partages[static_cast<size_t>(t)];
  }
  int nombre_variables();
  std::string nom_variable(int i);
  bdd bdd_variable(int i);
  bdd bdd_variable(std::string name);

  bdd bdd_receptivite_transition(int t);
  // The transitions whose receptivity holds "=1" beside other text and
  // was read as the constant 1 all the same.
  std::set<int> ens_ident_transitions_egal_un() const;
  // The guarded transitions with a part that is not empty but always false,
  // read as 1 like an empty one: the first such part of each, as written
  // without its outer blanks.
  std::map<int, std::string> parties_gardees_fausses() const;
  int transition_gardee(int t);
  bdd* ma_table_assertions();
  bdd assertion(int i);

  // The chart as the compiler reads it, one per encoding: made when first
  // asked, and again once the step mode guards every transition, -simul
  // adds its outputs or the manager has more variables; made again in
  // place, so that a reference taken before stays valid.
  const topologie_grafcet& topologie();

  // Indexes of the step variables, read in the topology.
  int ident_garde_RE_etape(int s);
  int ident_garde_FE_etape(int s);
  int ident_cond_X_etape(int s);
  int ident_nongarde_RE_etape(int s);
  int ident_nongarde_FE_etape(int s);
  std::set<int> ens_ident_etape_by_RE(std::set<int> variables);
  std::set<int> ens_ident_etape_by_FE(std::set<int> variables);
  std::set<int> ens_ident_FEk_post_transition(int t);

  // The identifier sets of the inputs: boolean ones, event ones.
  std::set<int> ens_conditions_externes() const;
  std::set<int> ens_evenements_externes() const;
  int type_etape(int s) const;  // 0 outside the table

  // Parsed anew at each call.
  bdd bdd_cond_action(int s, int k);

  std::string bddtoString(bdd f, int mode, std::string prefix, std::string suffix) const;

  // Made once for the valuations of the whole search (the search makes one
  // per situation), and again once the manager has more variables.
  std::shared_ptr<const lectures_receptivites> lectures();

  // Step mode: every transition guarded.
  void force_garde_transitions();
  // Without the check below (-noipcheck): where transitions that leave one
  // step can hold together, the search fires each round whole
  // (tarvek_pfi.cc); on a chart that the check accepts it goes its own
  // way, as without the option.
  void admet_parallelisme_interprete();
  bool tours_entiers() const { return tours_entiers_; }
  // The line of the first pair of transitions leaving one step whose
  // receptivities can hold together under the assertions; empty when there
  // is none.
  std::string check_interpreted_parallelism();

  // Fixed by the constructor; only the step mode changes the guard flags
  // afterwards. The compilers read the general assertion directly.
  bddpp_manager* manager;
  bdd* table_bdd_assertions;  // null without assertions
  bdd assertion_generale;     // AND of the assertions, 1 without any
  bdd* table_bdd_recept;      // by transition position
  int* table_gardes;          // by transition position: 1 guarded

 private:
  std::vector<char> numeros_partages;  // by transition position
  bool tours_entiers_ = false;
  void copie_grafcet(tpen_fichier* grafcet);
  void verif_noms_variables();
  void cree_bdd_manager();
  void cree_table_bdd_recept();
  void cree_table_bdd_assertions();
  bdd receptivite(int t);
  bdd partie_gardee(int t, std::string const& texte);
  bdd condition_receptivite(int t, std::string const& texte);
  int ident_variable_etape(std::vector<int> topologie_grafcet::*table, int s,
                           const char* operation);
  std::set<int> ens_ident_etape_by(std::vector<int> topologie_grafcet::*table,
                                   std::set<int> const& variables);

  std::unique_ptr<topologie_grafcet> topologie_;
  // What the topology was made from: the variables and the outputs, which
  // -simul's exported steps add to (the steps and transitions never
  // change). None before it is made, and after the step mode, which changes
  // the guard flags alone.
  struct cle_topologie {
    int variables, outputs;
    bool operator==(const cle_topologie& b) const {
      return variables == b.variables && outputs == b.outputs;
    }
  };
  std::optional<cle_topologie> cle_topologie_;
  std::set<int> transitions_egal_un;
  std::map<int, std::string> gardes_fausses;
  std::shared_ptr<const lectures_receptivites> lectures_;
};

#endif
