// Debugging dumps: node lines and node lists, the FILE forms of the
// trees, the implicant tree, the associations, a function as a cover, the
// fixed-point analysis and truth tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "bdd_oracle.h"
#include "bddpp.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Runs a writer against a fresh string stream and returns everything it wrote, so each dump can be
// compared as one string.
std::string text_of(std::function<void(std::ostream&)> const& write) {
  std::ostringstream os;
  write(os);
  return os.str();
}

// Does the same for writers that take a C FILE: the output goes to a std::tmpfile, which is read
// back a byte at a time until EOF and then closed, which also removes it.
std::string file_text_of(std::function<void(FILE*)> const& write) {
  FILE* file = std::tmpfile();
  write(file);
  // The write leaves the position at the end of the file, so without the rewind fgetc would meet
  // EOF at once and the text would come back empty.
  std::rewind(file);
  std::string text;
  for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
  std::fclose(file);
  return text;
}

}  // namespace

// Each case runs its dump while the vector is built, in list order. In a node line the fields are
// the node's number, its variable, the then and else children by number, and a last sign field.
// The constant is listed with -1 as its variable. The array numbers renumbers variables 0, 1, 2 as
// 10, 20, 30.
TEST(BddDebug, NodeLists) {
  abc_fixture x;
  bddpp_manager& m = x.m;
  long numbers[] = {10, 20, 30};
  std::list<bdd> both = {x.f, x.g};
  struct dump_case {
    std::string what;
    std::string text;
    std::string expected;
  };
  std::vector<dump_case> cases = {
      {"one variable", text_of([&](std::ostream& os) { m.Print_bdd_by_nodes_list(os, x.a); }),
       "nombre de noeud trouves: 2\n"
       "0: 0:1:1,-1\n"
       "1: -1:-3:-3,1\n"},
      {"shared nodes once", text_of([&](std::ostream& os) { m.Print_bdd_by_nodes_list(os, x.f); }),
       "nombre de noeud trouves: 4\n"
       "0: 0:1:3,1\n"
       "1: 1:2:3,1\n"
       "2: -1:-3:-3,1\n"
       "3: 2:2:2,-1\n"},
      {"renumbered variables", text_of([&](std::ostream& os) { m.Print_bdd_by_nodes_list(os, x.f, numbers); }),
       "0: 10:1:3,1\n"
       "1: 20:2:3,1\n"
       "2: -1:-3:-3,1\n"
       "3: 30:2:2,-1\n"},
      {"several functions", text_of([&](std::ostream& os) { m.Print_bdds_list_by_nodes_list(os, both); }),
       "bdd_vars: \n"
       "a,b,c;\n"
       "bdd_nodes: \n"
       "0: 0:1:3,1\n"
       "1: 1:2:3,1\n"
       "2: -1:-3:-3,1\n"
       "3: 2:2:2,-1\n"
       "4: 0:2:1,-1\n"},
      {"several functions, renumbered",
       text_of([&](std::ostream& os) { m.Print_bdds_list_by_nodes_list(os, both, numbers); }),
       "5\n"
       "0: 10:1:3,1\n"
       "1: 20:2:3,1\n"
       "2: -1:-3:-3,1\n"
       "3: 30:2:2,-1\n"
       "4: 10:2:1,-1\n"},
      {"node line, free function", text_of([&](std::ostream& os) { Print_bdd_node(os, x.g.node()); }),
       "4: 0:2:1,-1"},
      {"node without manager", text_of([&](std::ostream& os) {
         // A default-built node belongs to no manager, so its line shows -3 for the variable and
         // both children even though a renumbering array is passed. The null node after it adds
         // nothing, so the case expects that single line with no newline.
         bdd_node stray;
         m.Print_bdd_node(os, &stray, numbers);
         m.Print_bdd_node(os, nullptr);
       }),
       "0: -3:-3:-3,1"},
  };
  // The case name goes into the failure message so a mismatch says which dump differed.
  for (auto const& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;

  // The expected address form streams the same pointers as const void*, so it matches however the
  // platform prints addresses. The two node lines have nothing between them.
  std::ostringstream expected;
  bdd_node* n = x.f.node();
  expected << static_cast<const void*>(n) << ": 0:" << static_cast<const void*>(n->then_node()) << ":"
           << static_cast<const void*>(n->else_node()) << ",1" << static_cast<const void*>(m.Bdd_node_one())
           << ": -1:-3:-3,1";
  EXPECT_EQ(text_of([&](std::ostream& os) {
              m.Print_bdd_node_with_adress(os, n);
              m.Print_bdd_node_with_adress(os, m.Bdd_node_one());
            }),
            expected.str());
}

// The FILE overloads must write byte for byte what the stream overloads write for the same tree.
TEST(BddDebug, TreesToAFile) {
  abc_fixture x;
  bddpp_manager& m = x.m;
  EXPECT_EQ(file_text_of([&](FILE* file) { m.Print_bdd_structure(file, m.Bdd_not(x.f)); }),
            text_of([&](std::ostream& os) { m.Print_bdd_structure(os, m.Bdd_not(x.f)); }));
  // The tree below a node writes a marked node by its number only.
  m.Bdd_clear_marks(x.g);
  // Marks are cleared before each walk because a walk leaves its nodes marked. Without the clear,
  // the FILE walk would write every node as an already-seen number and would not match the first
  // walk.
  std::string below = text_of([&](std::ostream& os) { m.Print_bdd_structure_loc(os, 3, x.g.node()); });
  m.Bdd_clear_marks(x.g);
  EXPECT_EQ(file_text_of([&](FILE* file) { m.Print_bdd_structure_loc(file, 3, x.g.node()); }), below);
  // In the global form, the node for c is reached twice, under not b and under not a, and its
  // subtree is written both times. The constant's global index is -1.
  EXPECT_EQ(file_text_of([&](FILE* file) { m.Print_bdd_global_structure_loc(file, 0, x.f.node()); }),
            "if a (node: 7,global index: 0)\n"
            "  if b (node: 6,global index: 1)\n"
            "    1 (node: 1,global index: -1)\n"
            "  else (not b)\n"
            "    c (node: 4,global index: 2)\n"
            "else (not a)\n"
            "  c (node: 4,global index: 2)\n");
  // Chars writes the character the given number of times, here three dashes with no newline.
  EXPECT_EQ(file_text_of([&](FILE* file) { m.Chars('-', 3, file); }), "---");
}

TEST(BddDebug, ImplicantTree) {
  abc_fixture x;
  // For a and b, each variable gets then, else and don't-care branches, and only the path with a
  // and b both true reaches 1.
  Tdd tree(&x.m, x.m.Bdd_and(x.a, x.b));
  EXPECT_EQ(text_of([&](std::ostream& os) { tree.Print_bdd_structure(os); }),
            "if a\n"
            "  if b\n"
            "    1\n"
            "  else if !b\n"
            "    0\n"
            "  dont care b\n"
            "    0\n"
            "else if !a\n"
            "  0\n"
            "dont care a\n"
            "  0\n");
  Tdd leaf(&x.m, x.m.Bdd_one());
  // A constant tree writes only its value, indented by the given depth: depth 2 gives two spaces.
  EXPECT_EQ(text_of([&](std::ostream& os) { leaf.Print_bdd_structure_loc(os, 2); }), "  1\n");
  // A tree made without a manager has nothing to write.
  CaptureStderr();
  // The constructor reports the missing manager on stderr, and the tree then writes nothing.
  Tdd orphan(nullptr, bdd());
  EXPECT_EQ(text_of([&](std::ostream& os) { orphan.Print_bdd_structure(os); }), "");
  EXPECT_EQ(GetCapturedStderr(), "in Tdd::Tdd() : error: bdd manager not yet created !\n");
}

TEST(BddDebug, AssociationsAndCovers) {
  abc_fixture x;
  bddpp_manager& m = x.m;
  // Associates not a and b with c. debug_variables lists each variable with its associated
  // function, and a plain variable maps to its own name.
  m.Bdd_assoc_bdd_to_var(m.Bdd_and(m.Bdd_not(x.a), x.b), x.c);
  // Inserting n at index 1 moves b and c down one place in the listing, and c keeps its
  // association.
  m.New_var_before(1, "n");
  EXPECT_EQ(text_of([&](std::ostream& os) { m.debug_variables(os); }),
            "a --> a\n"
            "n --> n\n"
            "b --> b\n"
            "c --> not a and b\n");
  // The cover is a sum of products written with "." for and, "+" for or and "!" for not: three
  // products for x.f.
  EXPECT_EQ(text_of([&](std::ostream& os) { Print_debug_bdd(os, x.f); }), "a . b + a . !b . c + !a . c");
}

TEST(BddDebug, FixedPoints) {
  struct fixes_case {
    std::string what;
    std::function<bdd(bddpp_manager&, bdd, bdd, bdd)> prepare;  // gives the function to analyse
    std::string expected;
  };
  std::vector<fixes_case> cases = {
      {"a latch", [](bddpp_manager& m, bdd a, bdd, bdd c) {
         // c is associated with c or a, so c refers to itself, and the analysis reports two stable
         // values.
         m.Bdd_assoc_bdd_to_var(m.Bdd_or(c, a), c);
         return c;
       },
       "\n  ==> two stability points : c'= a, c''= 1"},
      {"a toggle", [](bddpp_manager& m, bdd a, bdd, bdd c) {
         // c is associated with not c and a, so it depends on its own negation, and the analysis
         // reports an oscillation and when it settles.
         m.Bdd_assoc_bdd_to_var(m.Bdd_and(m.Bdd_not(c), a), c);
         return c;
       },
       "\n  ==> oscillation on c  for a\n  ==> stabilisation when c = a'\n"},
      {"no variable refers to itself", [](bddpp_manager& m, bdd a, bdd b, bdd c) {
         // Nothing refers to itself here, so the output is just the function, written with ' for
         // negation.
         m.Bdd_assoc_bdd_to_var(m.Bdd_and(a, m.Bdd_not(b)), c);
         return c;
       },
       "a.b'\n"},
      {"a constant", [](bddpp_manager& m, bdd, bdd, bdd) { return m.Bdd_zero(); }, "0\n"},
  };
  // Each case gets a fresh manager with a, b and c created in that order, so an association made
  // in one case cannot reach the next.
  for (auto const& c : cases) {
    bddpp_manager m;
    bdd a = m.New_var_last("a"), b = m.New_var_last("b"), v = m.New_var_last("c");
    bdd f = c.prepare(m, a, b, v);
    EXPECT_EQ(text_of([&](std::ostream& os) { m.Print_Fixes_Points(os, f); }), c.expected) << c.what;
  }
}

TEST(BddDebug, TruthTables) {
  abc_fixture x;
  bddpp_manager& m = x.m;
  bdd ab[] = {x.a, x.b};
  // The buffer starts as four dots plus the terminating zero. This shows how much each call
  // writes: with n variables it fills the first 2^n characters and leaves the rest.
  char out[5] = "....";
  m.Truth_table(x.a, 1, ab, out);
  EXPECT_STREQ(out, "01..");
  m.Truth_table(m.Bdd_and(x.a, x.b), 1, ab, out);
  // Over a alone, a and b is 0 when a is 0 but depends on b when a is 1, so that entry is '?'.
  EXPECT_STREQ(out, "0?..");
  m.Truth_table(m.Bdd_xor(x.a, x.b), 2, ab, out);
  EXPECT_STREQ(out, "0110");
  m.Truth_table(m.Bdd_one(), 0, ab, out);
  // With zero variables only one entry is written, so the last three characters keep the xor table
  // from the call before.
  EXPECT_STREQ(out, "1110");
  bdd rows[2];
  // Row k is the cofactor of f with a set to k: for a = 0 that is c, and for a = 1 it is b or c.
  m.Bdd_truth_table(x.f, 1, &x.a, rows);
  EXPECT_EQ(rows[0], x.c);
  EXPECT_EQ(rows[1], m.Bdd_or(x.b, x.c));
  // Outside 0 to 30 nothing is written, and nothing is said.
  CaptureStderr();
  // 31 and 32 are the first values past the range, -1 the first below it and 1000 a far one. Each
  // must leave both outputs as they were.
  for (int n : {31, 32, -1, 1000}) {
    char untouched[3] = "..";
    m.Truth_table(x.a, n, ab, untouched);
    EXPECT_STREQ(untouched, "..") << n;
    bdd none[1];
    m.Bdd_truth_table(x.a, n, ab, none);
    EXPECT_EQ(none[0], bdd()) << n;
  }
  EXPECT_EQ(GetCapturedStderr(), "");
}

// Bits 31 and up of a minterm's number read as 0.
TEST(BddDebug, MintermOfMoreThanThirtyOneVariables) {
  // Minterm 1 sets bit 0, so v0 is true and every other variable is negated, bits 31 to 33
  // included.
  bddpp_manager m;
  std::vector<bdd> v = make_vars(m, 34);
  bdd expected = v[0];
  for (int k = 1; k < 34; ++k) expected = m.Bdd_and(expected, m.Bdd_not(v[k]));
  EXPECT_EQ(m.Minterm(1, 34, v.data()), expected);
}
