// The BDD engine: reduced ordered decision diagrams with complemented else
// edges, over named variables, each owned by one bddpp_manager.
// This is the only header that users of the engine include.
#ifndef TARVEK_BDDPP_H
#define TARVEK_BDDPP_H

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class bddpp_manager;
class bdd_node;
class bdd_unique_table;
struct bdd_engine;
struct bdd_support;
struct bdd_storage;
class bdd_aside;

// A node of a manager. Nodes are shared by every function that contains
// them and live in their manager's storage until a collection finds them
// unreferenced; users read them, only the engine changes them.
//
// A node is 24 bytes: what every node needs is kept in it, and what is
// known by where the node lives (its manager, in the head of its block of
// storage) or asked for by few walks (its print id, its visit stamp, in
// tables beside the block) is kept out of it. Its children are kept as
// slot numbers in its manager's storage, half the size of a pointer.
class alignas(8) bdd_node {
 public:
  bdd_node();
  // A node is never copied: its storage, not its fields, tells its manager.
  bdd_node(bdd_node const&) = delete;
  bdd_node& operator=(bdd_node const&) = delete;

  int32_t id;           // variable id; -1 for the constant node
  int16_t else_link;    // +1 normal, -1 complemented else edge
  int16_t mark : 13;    // visit mark of the traversals (0 or 1)

 private:
  friend struct bdd_engine;
  friend class bddpp_manager;
  friend class bdd_unique_table;
  friend struct bdd_storage;
  uint16_t stored : 1;    // in a manager's storage, which its block's head names
  uint16_t in_table : 1;  // entered in its manager's unique table
  uint16_t doomed : 1;    // freed by the collection under way
  // The children's slot numbers (see bdd_block_head), 0 for none; the
  // then child's is the free list's link while the slot is free.
  uint32_t then_number;
  uint32_t else_number;

 public:
  int32_t refs;         // handles and parent nodes pointing here
  int32_t global_id;    // creation rank in the manager, never reused

  // The then child, whose edge is never complemented, and the else child;
  // null for the constant node and for a node made outside a manager.
  inline bdd_node* then_node() const;
  inline bdd_node* else_node() const;
  // The manager that made the node; null for a node made outside one.
  inline bddpp_manager* manager() const;
  // Numbering of the dumps and emitters; 0 at creation.
  int32_t print_id() const;
  void set_print_id(int32_t number);
  // The printed key: id, then gid, else gid, else sign (see
  // bdd_node_signature); the id itself for a node without children.
  int64_t signature() const;
  int is_correct();
  void Lustre_writing_node_used(int* used, bdd_node* unused = nullptr);
};

// The storage of nodes comes in blocks of `bytes` aligned on their size,
// whose first slots hold this head: a node finds its manager by clearing
// the low bits of its address. A node's slot number is its block's number
// above `number_shift` bits and its slot in the block below; number 0,
// in the head of block 0, is no node.
struct bdd_block_head {
  static constexpr uintptr_t bytes = uintptr_t{1} << 16;
  static constexpr uint32_t slots = bytes / sizeof(bdd_node);
  static constexpr uint32_t head_slots = 2;
  static constexpr unsigned number_shift = 12;
  static constexpr uint32_t slot_mask = (uint32_t{1} << number_shift) - 1;
  bddpp_manager* manager;
  // The manager's table of blocks by number, which moves as it grows.
  bdd_node* const* const* blocks;
  int32_t* print_ids;  // by slot, made when a node of the block is first numbered
  uint32_t* visits;    // by slot, made when a node of the block is first visited
  uint32_t first;      // number of the block's slot 0
  static bdd_block_head* of(bdd_node const* n) {
    return reinterpret_cast<bdd_block_head*>(reinterpret_cast<uintptr_t>(n) & ~(bytes - 1));
  }
  static uint32_t slot_of(bdd_node const* n) {
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(n) & (bytes - 1)) / sizeof(bdd_node));
  }
  // The number of a node of a manager's storage.
  static uint32_t number_of(bdd_node const* n) { return of(n)->first | slot_of(n); }
  // The node of a number of the same manager; never 0.
  bdd_node* node_at(uint32_t number) const { return (*blocks)[number >> number_shift] + (number & slot_mask); }
};
static_assert(sizeof(bdd_node) == 24, "a node is three words");
static_assert(sizeof(bdd_block_head) <= bdd_block_head::head_slots * sizeof(bdd_node),
              "the head of a block takes its first slots");
static_assert(bdd_block_head::slots <= bdd_block_head::slot_mask + 1, "a block's slots fit below its number");

bddpp_manager* bdd_node::manager() const { return stored ? bdd_block_head::of(this)->manager : nullptr; }
bdd_node* bdd_node::then_node() const { return then_number ? bdd_block_head::of(this)->node_at(then_number) : nullptr; }
bdd_node* bdd_node::else_node() const { return else_number ? bdd_block_head::of(this)->node_at(else_number) : nullptr; }

bool operator==(bdd_node const& x, bdd_node const& y);
bool operator!=(bdd_node const& x, bdd_node const& y);
int64_t bdd_node_signature(long id, int else_link, bdd_node* then_node, bdd_node* else_node);

// A value handle on one function: manager, link type (+1 or -1, 0 when
// empty) and node. Each handle with a node holds one reference on it.
class bdd {
 public:
  bdd() : manager_(nullptr), link_(0), node_(nullptr) {}
  bdd(bddpp_manager* m, int link, bdd_node* n) : manager_(m), link_(link), node_(n) {
    if (node_) ++node_->refs;
  }
  bdd(bdd const& o) : manager_(o.manager_), link_(o.link_), node_(o.node_) {
    if (node_) ++node_->refs;
  }
  bdd(bdd&& o) noexcept : manager_(o.manager_), link_(o.link_), node_(o.node_) {
    o.manager_ = nullptr;
    o.link_ = 0;
    o.node_ = nullptr;
  }
  bdd& operator=(bdd const& o) {
    manager_ = o.manager_;
    link_ = o.link_;
    if (node_ != o.node_) {
      if (node_) --node_->refs;
      node_ = o.node_;
      if (node_) ++node_->refs;
    }
    return *this;
  }
  bdd& operator=(bdd&& o) noexcept {
    if (this != &o) {
      if (node_) --node_->refs;
      manager_ = o.manager_;
      link_ = o.link_;
      node_ = o.node_;
      o.manager_ = nullptr;
      o.link_ = 0;
      o.node_ = nullptr;
    }
    return *this;
  }
  ~bdd() {
    if (node_) --node_->refs;
  }

  int link_type() const { return link_; }
  bdd_node* node() const { return node_; }
  bddpp_manager* manager_ref() const { return manager_; }
  std::string vhdl_node_name(std::string const& array) const;

 private:
  bddpp_manager* manager_;
  int link_;
  bdd_node* node_;
};

bool operator==(bdd const& f, bdd const& g);
bool operator!=(bdd const& f, bdd const& g);
std::ostream& operator<<(std::ostream& os, bdd const& f);

std::string Bdd_version();

// How Bdd_sop makes a cover: the disjoint cover of the paths, the reduced
// disjoint cover, a cover from prime implicants, or the fixed covers of four
// variables before the primes. The covers, their texts and every writer take
// it as an int, the value the options give, and pass it on unchanged: 1, 2
// and 3 are the last three, any other value the disjoint cover, which is how
// cover_method_of reads an int. Within the engine and the writers the enum
// is what is held; it is an int again wherever it is passed on.
enum cover_method : int { cover_disjoint = 0, cover_reduced = 1, cover_prime = 2, cover_extended = 3 };
inline cover_method cover_method_of(int method) {
  return method == cover_reduced || method == cover_prime || method == cover_extended
             ? static_cast<cover_method>(method)
             : cover_disjoint;
}

// Storage in characters of the first n strings (15 for a short string).
int String_table_memory_size(std::string* table, int n);

class bddpp_manager {
 public:
  bddpp_manager();
  // The same variables as other (names, ids, order), none of its nodes.
  explicit bddpp_manager(bddpp_manager* other);
  ~bddpp_manager();
  bddpp_manager(bddpp_manager const&) = delete;
  bddpp_manager& operator=(bddpp_manager const&) = delete;

  int nbr_variables() const { return nbr_var; }

  // The operation cache: a sub-result met again is taken from it instead
  // of walked again, which changes no result, node id, counter or
  // reference count. On by default; a new manager takes the default, which
  // TARVEK_BDD_CACHE=0 turns off until the program sets it (a negative
  // value gives it back to the environment).
  void Bdd_set_cache(int on);
  int Bdd_cache_is_on() const;
  static void Bdd_set_cache_default(int on);

  // Lean covers: the covers, prime and essential implicants and
  // Bdd_simplify3 give the same products in the same order, found on cubes
  // of bits, and make only the nodes of what they return instead of those
  // of the ternary tree, its comparisons and the remainders of the disjoint
  // cover. The creation counter and the global ids of later nodes then
  // differ: a program turns them on for a manager only once no text will
  // show these any more. Off in a new manager.
  void Bdd_set_lean_covers(int on);
  int Bdd_lean_covers() const;
  // The notes left since the last call, each once, oldest first.
  std::vector<std::string> Bdd_take_notes();

  // Unique table and nodes.
  void Map_integrate(bdd_node* n);
  void Map_suppress(bdd_node* n);
  bdd_node* Find_or_create_bdd_node(long index, int then_link, int else_link, bdd_node* then_node,
                                    bdd_node* else_node, int& link);
  bdd_node* Bdd_node_one() { return one; }
  bdd Bdd_one() { return bdd(this, 1, one); }
  bdd Bdd_zero() { return bdd(this, -1, one); }

  // Variables and look-ups: an id is a creation number, an index a
  // position in the order.
  bdd_node* New_node_var_last(std::string const& name);
  bdd New_var_last(std::string const& name);
  bdd Bdd_var_by_id(long id);
  bdd Bdd_var_by_index(long index);
  bdd Bdd_var_by_name(std::string const& name);
  long Id_var_by_name(std::string const& name);
  long Index_var_by_name(std::string const& name);
  std::string Name_var_by_id(long id);
  std::string Name_var_by_index(long index);
  std::string Name_var_by_bdd(bdd const& f);
  long Bdd_if_id(bdd const& f);
  long Id_var_by_bdd(bdd const& f) { return Bdd_if_id(f); }
  long Bdd_if_index(bdd const& f);
  long Index_var_by_bdd(bdd const& f) { return Bdd_if_index(f); }
  bdd Bdd_if(bdd const& f);

  // Insertions into the order and renamings: ids never change, the
  // variables from the insertion point on move one index down.
  bdd_node* New_node_var_before(long index, std::string const& name);
  bdd_node* New_node_var_after(long index, std::string const& name);
  bdd New_var_before(long index, std::string const& name);
  bdd New_var_after(long index, std::string const& name);
  bdd New_var_before(bdd v, std::string const& name);
  bdd New_var_after(bdd v, std::string const& name);
  void Rename_var(std::string const& new_name, std::string const& old_name);
  void Change_name_by_index(long index, std::string const& name);
  void Change_name_by_id(long id, std::string const& name);
  void Replace_char_in_all_names(char from, char to);

  // The function associated with each variable, by index.
  void Bdd_assoc_bdd_to_var(bdd const& f, bdd const& v);
  bdd Bdd_follow_assoc(bdd const& f, int* loop);

  // Structure of a function.
  bdd Bdd_then(bdd const& f);
  bdd Bdd_else(bdd const& f);
  int Bdd_is_var(bdd const& f);
  int Bdd_is_negvar(bdd const& f);
  // Whether f is the constant `value` (0 false, any other true). Asked of
  // every receptivity at every step of a search: in line.
  int Bdd_is_tautology(bdd const& f, int value) {
    return value ? Bdd_is_one_tautologic(f) : Bdd_is_zero_tautologic(f);
  }
  // Whether f is a constant, false as well as true: despite its name, not
  // whether f always holds (that is Bdd_is_one_tautologic). Callers ask it
  // to tell a constant from a function that reads a variable.
  int Bdd_is_tautology(bdd const& f) { return f.node() && f.node()->id == -1; }
  int Bdd_is_one_tautologic(bdd const& f) { return Bdd_is_tautology(f) && f.link_type() == 1; }
  int Bdd_is_zero_tautologic(bdd const& f) { return Bdd_is_tautology(f) && f.link_type() == -1; }

  // Support sets, marks, checks and collection.
  int Bdd_node_depends_on(bdd_node* n, bdd_node* v);
  int Bdd_depends_on(bdd const& f, bdd const& v);
  int Variable_awaited(bdd const& f, long index);
  std::set<long> set_of_id_depend_on(bdd const& f);
  std::set<long> set_of_index_depend_on(bdd const& f);
  void Present_variables(bdd const& f, int* present);
  int exists_common_variables(bdd const& f, bdd const& g);
  void Bdd_clear_marks(bdd_node* n);
  void Bdd_clear_marks(bdd const& f);
  void Bdd_global_clear_marks();
  int32_t Bdd_incremental_id(bdd_node* n, int32_t first);
  int32_t Bdd_node_size(bdd_node* n);
  int32_t Bdd_size(bdd const& f);
  int Bdd_is_correct(bdd const& f);
  void Bdd_gc();
  // The slots of nodes that a collection walks, free or not: the most
  // nodes the manager ever held at once, rounded up to 1024.
  size_t Bdd_store_slots() const;
  int32_t Bdd_total_size() const { return next_global_id; }
  std::string Bdd_version() { return ::Bdd_version(); }
  void Bdd_var_reorder();

  // Failure dumps.
  void Chars(char c, int n, std::ostream& os);
  void Print_bdd_structure(std::ostream& os, bdd const& f);
  void Print_bdd_structure_loc(std::ostream& os, int indent, bdd_node* n);
  void Print_bdd_global_structure_loc(std::ostream& os, int indent, bdd_node* n);
  void Bdd_stats(std::ostream& os);
  void Chars(char c, int n, FILE* file);
  void Print_bdd_structure(FILE* file, bdd const& f);
  void Print_bdd_structure_loc(FILE* file, int indent, bdd_node* n);
  void Print_bdd_global_structure_loc(FILE* file, int indent, bdd_node* n);

  // Debugging dumps: node lines, node lists, associations, fixed points.
  void Print_bdd_node_with_adress(std::ostream& os, bdd_node* n);
  void Print_bdd_node(std::ostream& os, bdd_node* n);
  void Print_bdd_node(std::ostream& os, bdd_node* n, long* numbers);
  void Print_bdd_by_nodes_list(std::ostream& os, bdd const& f);
  void Print_bdd_by_nodes_list(std::ostream& os, bdd const& f, long* numbers);
  void Print_bdd_by_nodes_list_loc(std::ostream& os, bdd_node* n);
  void Print_bdd_by_nodes_list_loc(std::ostream& os, bdd_node* n, long* numbers);
  void Print_bdds_list_by_nodes_list(std::ostream& os, std::list<bdd>& functions);
  void Print_bdds_list_by_nodes_list(std::ostream& os, std::list<bdd>& functions, long* numbers);
  void debug_variables(std::ostream& os);
  void Print_Fixes_Points(std::ostream& os, bdd const& f);

  // Connectives.
  bdd_node* Bdd_and(int a, bdd_node* x, int b, bdd_node* y, int& link);
  bdd_node* Bdd_or(int a, bdd_node* x, int b, bdd_node* y, int& link);
  bdd Bdd_and(bdd const& f, bdd const& g);
  bdd Bdd_or(bdd const& f, bdd const& g);
  bdd Bdd_not(bdd const& f) { return bdd(this, -f.link_type(), f.node()); }
  bdd Bdd_xor(bdd const& f, bdd const& g);
  bdd Bdd_xnor(bdd const& f, bdd const& g);
  bdd Bdd_eq(bdd const& f, bdd const& g) { return Bdd_xnor(f, g); }
  bdd Bdd_nand(bdd const& f, bdd const& g);
  bdd Bdd_nor(bdd const& f, bdd const& g);
  bdd Bdd_implication(bdd const& f, bdd const& g);
  bdd Bdd_ite(bdd const& f, bdd const& g, bdd const& h);
  bdd Bdd_ite(int link, long index, bdd const& g, bdd const& h);
  int Bdd_equiv(bdd const& f, bdd const& g);
  int Bdd_imply(bdd const& f, bdd const& g);
  int Bdds_excl(bdd const& f, bdd const& g);
  int Bdds_exclude(bdd const& f, bdd const& g) { return Bdds_excl(f, g); }
  bdd Bdd_dup(bdd f);
  void Bdd_free(bdd const& f);

  // Cubes, literal arrays (one int per index: 1, 0, or 2 for free) and
  // truth tables.
  int Bdd_is_cube(bdd const& f);
  int Bdd_OneSat(bdd_node* x, int link, int* literals);
  bdd Bdd_satisfy(bdd const& f);
  bdd Literals_to_bdd(int* literals);
  void Bdd_node_to_literals(int link, bdd_node* x, int* literals);
  void Bdd_to_literals(bdd const& f, int* literals);
  void Bdd_node_to_literals(int link, bdd_node* x, std::list<long>& positive, std::list<long>& negative);
  void Bdd_to_literals(bdd const& f, std::list<long>& positive, std::list<long>& negative);
  bdd Minterm(int n, int count, bdd* vars);
  int32_t Id_function_by_bdd(bdd f, int n, bdd* vars);
  bdd Bdd_function_by_id(uint32_t table, int n, bdd* vars);
  void Truth_table(bdd const& f, int n, bdd* vars, char* out);
  void Bdd_truth_table(bdd const& f, int n, bdd* vars, bdd* out);

  // One implicant, and the value under a literal array where 2 stands for
  // undetermined (result 0, 1 or 2).
  bdd Bdd_one_implicant(bdd const& f);
  int Bdd_eval_for_literal(bdd const& f, int* values);
  int Max_number_of_terms() { return 1000000; }

  // Cofactors, quantification and substitution.
  bdd_node* Bdd_cube_reduce(int a, bdd_node* x, int* literals, int& link);
  bdd_node* Bdd_cube_reduce(int a, bdd_node* x, int b, bdd_node* cube, int& link);
  bdd Bdd_cube_reduce(bdd const& f, bdd const& cube);
  bdd Bdd_eval(bdd const& f, int* literals);
  int Variable_true_awaited(bdd const& f, long index);
  int Variable_false_awaited(bdd const& f, long index);
  bdd Bdd_exist(bdd const& f, bdd const& v);
  bdd Bdd_forall(bdd const& f, bdd const& v);
  bdd Bdd_keep_first_variables(bdd const& f, long k);
  bdd Bdd_reduce(bdd const& f, bdd const& c);
  bdd Bdd_simplify(bdd const& f, bdd const& c);
  bdd Bdd_simplify2(bdd const& f, bdd const& c);
  bdd Bdd_compose(bdd const& f, bdd const& v, bdd const& g);
  bdd Bdd_compose_loc(bdd const& f, bdd const& v, bdd const& g);
  bdd Bdd_replace_vars(bdd const& f, long* positions);
  bdd Bdd_swap_vars(bdd const& f, bdd const& v, bdd const& w);

  // Condition texts. The grammar ends at the first complete condition:
  // unread, when given, receives the text from the first token it did not
  // read, trailing blanks left out; it is empty when the condition reads to
  // the end of the text or the text is refused. unknown, when given,
  // receives the name that no variable of the manager holds when the parse
  // stopped at one (the single blank that ends a text after an operator
  // among them), and is empty otherwise.
  bdd Parse_expression(std::string const& text, int* prio, int* err,
                       std::string* unread = nullptr, std::string* unknown = nullptr);
  bdd Parse_expression(std::string const& text, int* err);

  // Covers by a method read as cover_method_of reads it.
  void Bdd_sop(bdd const& f, std::list<bdd>& cover, int method);
  int Bdd_sop(bdd const& f, std::vector<bdd>& out, int method);
  void Bdd_sop_0(bdd const& f, std::list<bdd>& cover);
  void Bdd_sop_1(bdd const& f, std::list<bdd>& cover);
  void Bdd_sop_2(bdd const& f, std::list<bdd>& cover);
  void Bdd_sop_2plus(bdd const& f, std::list<bdd>& cover);
  void Bdd_prime_implicants(bdd const& f, std::list<bdd>& primes);
  void Bdd_essential_implicants(bdd const& f, std::list<bdd>& essential, std::list<bdd>& others);
  bdd Bdd_simplify3(bdd const& f, bdd const& c);

  // Sums of products as text.
  std::string Print_product_to_String_pref_suff(char const* and_s, char const* not_s, char const* close_s,
                                                bdd const& f, char const* prefix, char const* suffix);
  std::string Print_product_to_String(char const* and_s, char const* not_s, char const* close_s, bdd const& f);
  void Print_product(char const* and_s, char const* not_s, char const* close_s, std::ostream& os, bdd const& f);
  void Print_product_pref_suff(char const* and_s, char const* not_s, char const* close_s, std::ostream& os,
                               bdd const& f, char const* prefix, char const* suffix);
  std::string Print_sop_to_String_pref_suff(char const* or_s, char const* and_s, char const* not_s,
                                            char const* close_s, bdd const& f, char const* prefix,
                                            char const* suffix, int method);
  std::string Print_sop_to_String(char const* or_s, char const* and_s, char const* not_s, char const* close_s,
                                  bdd const& f, int method);
  void Print_sop(char const* or_s, char const* and_s, char const* not_s, char const* close_s, std::ostream& os,
                 bdd const& f, int method);
  void Print_sop_pref_suff(char const* or_s, char const* and_s, char const* not_s, char const* close_s,
                           std::ostream& os, bdd const& f, char const* prefix, char const* suffix, int method);
  // The sum of products of the literal of the variable at `index` and f,
  // for f that reads neither that variable nor any above it: each product
  // of f's cover behind the literal.
  void Print_sop_behind_literal(char const* or_s, char const* and_s, char const* not_s, char const* close_s,
                                std::ostream& os, int32_t index, bool positive, bdd const& f, int method);
  std::string Print_sop_to_ESTEREL_String(bdd const& f, int method);
  std::string Print_sop_to_VHDL_String(bdd const& f, int method);
  void Print_cat_product(char const* and_s, char const* not_s, char const* close_s, std::ostream& os,
                         bdd const& f, std::string const& array);
  void Print_cat_sop(char const* separator, char const* and_s, char const* not_s, char const* close_s,
                     std::ostream& os, bdd const& f, std::string const& array, int method);
  void Print_cat_product(std::ostream& os, bdd const& f, std::map<long, int>& codes, int offset, bool shift);

  // Node networks: children first, each unmarked node once per text.
  void Print_node_for_eval(std::string const& or_s, std::string const& and_s, std::string const& not_s,
                           std::string const& close_s, std::string const& prefix, std::string const& suffix,
                           std::string const& false_text, std::string const& line_end,
                           std::string const& array, std::ostream& os, bdd_node* n);
  void Print_node_for_eval(std::string const& or_s, std::string const& and_s, std::string const& not_s,
                           std::string const& close_s, std::string const& prefix, std::string const& suffix,
                           std::string const& false_text, std::string const& line_end,
                           std::string const& line_prefix, std::string const& array, std::ostream& os,
                           bdd_node* n);
  void Print_node_for_eval_arrayless(std::string const& or_s, std::string const& and_s,
                                     std::string const& not_s, std::string const& close_s,
                                     std::string const& prefix, std::string const& suffix,
                                     std::string const& false_text, std::string const& line_end,
                                     std::string const& name_prefix, std::ostream& os, bdd_node* n);
  void Print_node_for_eval_arrayless(std::string const& or_s, std::string const& and_s,
                                     std::string const& not_s, std::string const& close_s,
                                     std::string const& prefix, std::string const& suffix,
                                     std::string const& false_text, std::string const& line_end,
                                     std::string const& line_prefix, std::string const& name_prefix,
                                     std::ostream& os, bdd_node* n);
  void Print_node_for_eval_NUSMV(std::string const& prefix, std::string const& suffix,
                                 std::string const& line_prefix, std::string const& name_prefix,
                                 std::ostream& os, bdd_node* n);
  void Print_node_for_eval_VHDL(std::string const& array, std::ostream& os, bdd_node* n);
  void Print_node_for_eval_VHDL_reset_input(std::string const& array, std::ostream& os, std::string const& name);
  void Print_node_for_eval_VHDL_input(std::string const& prefix, std::string const& suffix,
                                      std::string const& array, std::ostream& os, std::string const& name);
  void Print_node_for_eval_BLIF(std::string const& prefix, std::string const& suffix,
                                std::string const& name_prefix, std::ostream& os, bdd_node* n);
  void No_begin_underscore_name();

  // Covers as tables of cubes: one column per variable f depends on, one
  // row per product.
  void PLA_print_pref_suff(std::ostream& os, bdd const& out, bdd const& f, std::string const& prefix,
                           std::string const& suffix, std::string const& head, std::string const& after_output,
                           std::string const& row_separator, std::string const& last_end,
                           std::string const& literal_separator, int method);
  void BLIF_print(std::ostream& os, bdd const& out, bdd const& f, int method);
  // The same block under an output name that need not be a variable.
  void BLIF_print(std::ostream& os, std::string const& output, bdd const& f, int method);
  void PLA_print_pref_suff_with_renaming(std::ostream& os, bdd const& out, bdd const& f, std::string const& prefix,
                                         std::string const& suffix, std::string const& head,
                                         std::string const& after_output, std::string const& row_separator,
                                         std::string const& last_end, std::string const& literal_separator,
                                         int method, long* numbers);
  void LEC_print(std::ostream& os, long* numbers, bdd const& out, bdd const& f, int method);

 private:
  friend struct bdd_engine;
  friend class bdd_node;

  int nbr_var;                 // variables created so far
  int capacity;                // room of the per-variable tables
  int32_t next_global_id;      // global id of the next node
  std::vector<std::string> names;       // by id
  std::vector<bdd_node*> var_nodes;     // by id: the variable's own node
  std::vector<int32_t> index_of;        // by id
  std::vector<int32_t> id_at;           // by index
  std::vector<bdd_node*> assoc;         // by index: node of the associated function
  std::vector<int> assoc_link;          // by index: its link type
  std::unordered_map<std::string, int32_t> name_lookup;
  int gc_count;
  bdd_node* one;
  bdd_storage* store;          // node storage, unique table, support sets
};

void Print_bdd_node(std::ostream& os, bdd_node* n);
void Print_debug_bdd(std::ostream& os, bdd const& f);

// Copies between managers: m is the target, s the source.
bdd Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd f);
bdd_node* Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd_node* n);
bdd Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd const& f, long* positions);
bdd_node* Bdd_isomorphe(bddpp_manager* m, bddpp_manager* s, bdd_node* n, long* positions);
// By names, node by node (see bdd_copy_by_names): a name that m lacks is
// created at the end of its order.
bdd Bdd_isomorphe_by_name(bddpp_manager* m, bddpp_manager* s, bdd f);
bdd_node* Bdd_isomorphe_by_name(bddpp_manager* m, bddpp_manager* s, bdd_node* n);

// The copiers of functions from one manager (from) into another (to). A
// sub-function is rebuilt once, the first time it is met, its then-half
// before its else-half; the results are kept from one copy to the next,
// as a search's conditions share most of theirs. Until the target is next
// collected, every node that rebuilding a sub-function made is still
// there, so that rebuilding it again would find them all and make none:
// the kept result is what it would give, with the same nodes made in the
// same order. The kept results therefore go at the first copy after a
// collection of the target, whose nodes they would otherwise hold. The
// walk keeps its own path, not the call stack: a function may test as
// many variables as a manager holds.
class bdd_copier {
 public:
  bdd_copier(bdd_copier&&) noexcept;
  virtual ~bdd_copier();
  // An empty handle gives an empty handle; a function of another manager
  // than `from` ends the run as reading its variable's name would.
  bdd copy(bdd const& f);

 protected:
  // signed_halves: a node's sign is pushed into its halves, which are
  // copied as functions of their own; otherwise each node is copied
  // unsigned and its else-half's sign is set on the copy of that half.
  bdd_copier(bddpp_manager* from, bddpp_manager* to, bool signed_halves);
  // Asked at the first visit of a node, before its halves: what combine
  // is handed as the node's variable.
  virtual bdd variable(bdd_node* n) = 0;
  virtual bdd combine(bdd_node* n, bdd const& w, bdd const& then_half, bdd const& else_half) = 0;
  // Whether w is a variable of to above every variable of f, a constant f
  // counting as below when over_constant.
  bool above(bdd const& w, bdd const& f, bool over_constant) const;
  // The node of w over both halves, w standing above them.
  bdd join(bdd const& w, bdd const& then_half, bdd const& else_half);
  // The variable of to of that name (made last when so asked).
  bdd named(std::string const& name, bool made_when_missing);

  bddpp_manager* from;
  bddpp_manager* to;

 private:
  struct frame;
  bool known(int link, bdd_node* n, bdd& r);
  bdd walk(int link, bdd_node* n);

  bool signed_halves;
  // Each result by the global id and sign of a node of from, which no later
  // node takes, as its node and sign in to. They hold no reference: they
  // are read only while to has made no collection since `collections`.
  struct results;
  std::unique_ptr<results> done;
  int collections;
};

// The copy into a manager whose variables stand at the same positions: the
// node of each source node made over the copies of its halves.
class bdd_copy_by_positions final : public bdd_copier {
 public:
  bdd_copy_by_positions(bddpp_manager* from, bddpp_manager* to);

 private:
  bdd variable(bdd_node*) override { return bdd(); }
  bdd combine(bdd_node* n, bdd const& w, bdd const& then_half, bdd const& else_half) override;
};

// Functions rebuilt over the variables of the same names in the target,
// each name looked up the first time a node of it is met (before its
// halves): names made in the target come in pre-order. Two orders of the
// nodes made, which the texts of the targets show through the nodes' ids
// and the counts of the log:
// - Bdd_isomorphe_by_name's (bdd_copy.cc): the node of the source is copied
//   with its halves as they are, a name that the target lacks made last,
//   its variable joined above the halves when it stands above both and
//   neither is constant, else rebuilt as "(not w and else) or (w and
//   then)", whose node keeps one reference that nothing gives back, so that
//   it outlives every collection of the target;
// - the search's, this class: a name that the target lacks reads as false;
//   a function is rebuilt with its sign pushed into its halves as "(w and
//   then) or (not w and else)", then-half first; when w stands above both
//   halves, the nodes that those two conjunctions would make are made
//   straight, without their walks.
class bdd_copy_by_names final : public bdd_copier {
 public:
  bdd_copy_by_names(bddpp_manager* from, bddpp_manager* to);

 private:
  bdd variable(bdd_node* n) override;
  bdd combine(bdd_node* n, bdd const& w, bdd const& then_half, bdd const& else_half) override;
  void make_conjunctions(bdd const& w, bdd const& then_half, bdd const& else_half);

  // By id in from: the variable of that name in to, an empty handle until
  // looked up.
  std::vector<bdd> variables;
};

// A manager aside of m's, set in one of m's places while the scope lives;
// an inner scope of the same place leaves the outer one at work.
class bdd_aside_scope {
 public:
  bdd_aside_scope(bdd_aside_scope const&) = delete;
  bdd_aside_scope& operator=(bdd_aside_scope const&) = delete;

 protected:
  enum class place { texts, work };
  bdd_aside_scope(bddpp_manager* m, place where);
  ~bdd_aside_scope();

 private:
  bdd_aside*& slot();
  bddpp_manager* m;
  place where;
  std::unique_ptr<bdd_aside> aside;  // none for an inner one
};

// While one lives, the covers behind the texts of a manager's functions
// (Print_sop and the other printers of sums of products) are worked out in
// a manager of their own with the same variables at the same places: a
// trace that prints functions leaves the manager's creation counter and
// the ids of its later nodes, which target texts show, as they were. The
// notes of those covers are the manager's.
class bdd_texts_aside : bdd_aside_scope {
 public:
  explicit bdd_texts_aside(bddpp_manager* m) : bdd_aside_scope(m, place::texts) {}
};

// While one lives, the work that the covers of a manager's functions do in
// a manager of their own (the primes of long disjoint covers) is done in a
// single one, kept with the copies made there and the primes found: a
// writer that asks the covers of many functions of one diagram (the sc
// netlist asks one per node) copies each node once, makes that manager
// once and finds the primes of each function below once.
class bdd_work_kept_aside : bdd_aside_scope {
 public:
  explicit bdd_work_kept_aside(bddpp_manager* m) : bdd_aside_scope(m, place::work) {}
};

// The ternary tree of a function (then, else and consensus of both) from
// which the prime implicants are enumerated. Built whole, never shared.
class Tdd {
 public:
  Tdd(bddpp_manager* manager, bdd f);
  ~Tdd();
  Tdd(Tdd const&) = delete;
  Tdd& operator=(Tdd const&) = delete;

  void Bdd_implicants_loc(bdd const& c, std::list<bdd>& list);
  void Bdd_prime_implicants(std::list<bdd>& primes);
  void Print_bdd_structure(std::ostream& os);
  void Print_bdd_structure_loc(std::ostream& os, int indent);

 private:
  bddpp_manager* manager;
  bdd variable;  // top variable, or the constant of a leaf
  Tdd* then_child;
  Tdd* else_child;
  Tdd* consensus_child;
};

// The number of products of the disjoint cover (Bdd_sop at method 0) of
// functions of one manager, counted on their nodes, linear in them but for
// the merges of the cover, without making a product or a node. Answers are
// kept for the next functions, up to a bound past which they are made
// again: the caller holds every function it asks about while the count
// lives. A count stops at `saturated`.
class bdd_disjoint_count {
 public:
  static constexpr uint64_t saturated = UINT64_MAX - 1;
  // a + b for counts of at most `saturated`, which they stop at.
  static uint64_t sum(uint64_t a, uint64_t b) { return a >= saturated - b ? saturated : a + b; }

  bdd_disjoint_count();
  ~bdd_disjoint_count();
  bdd_disjoint_count(bdd_disjoint_count const&) = delete;
  bdd_disjoint_count& operator=(bdd_disjoint_count const&) = delete;

  uint64_t products(bdd const& f);

 private:
  struct tables;
  std::unique_ptr<tables> t;
};

// The number of paths of f to true, no fewer than the products of its
// disjoint cover, whose merges only spare some: a bound found in one pass
// over the nodes, where the cover's count also compares its halves. Stops
// at bdd_disjoint_count::saturated.
uint64_t bdd_path_count(bdd const& f);

#endif
