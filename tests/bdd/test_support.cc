// Support sets, marks and numbering, the failure dumps and the explicit
// garbage collection.
#include <gtest/gtest.h>

#include <sstream>

#include "bdd_oracle.h"
#include "bddpp.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Bdd_stats writes to a stream; the tests search the collected text instead of parsing it.
std::string stats_of(bddpp_manager& m) {
  std::ostringstream os;
  m.Bdd_stats(os);
  return os.str();
}

// The value after `label` on its line of the statistics.
std::string stats_value(bddpp_manager& m, std::string const& label) {
  std::string s = stats_of(m);
  // The first occurrence of the label is used, so a label must be unique in the statistics for the
  // value to be the intended one.
  size_t at = s.find(label);
  // A sentinel rather than an empty string, so a failed EXPECT_EQ shows that the label was absent
  // rather than empty.
  if (at == std::string::npos) return "<missing>";
  at += label.size();
  // The value runs to the end of the label's line; for "Map Nodes number: 5 --> useless: 3\n" and
  // that label it is "5 --> useless: 3".
  return s.substr(at, s.find('\n', at) - at);
}

}  // namespace

TEST(BddSupport, SupportSetsFollowIdsAndIgnoreLinkTypes) {
  bddpp_manager m, other;
  std::vector<bdd> v = make_vars(m, 4);
  bdd f = m.Bdd_or(m.Bdd_and(v[0], v[2]), m.Bdd_not(v[3]));
  EXPECT_EQ(m.set_of_id_depend_on(f), (std::set<long>{0, 2, 3}));
  EXPECT_EQ(m.set_of_index_depend_on(m.Bdd_not(f)), (std::set<long>{0, 2, 3}));
  EXPECT_TRUE(m.set_of_id_depend_on(m.Bdd_one()).empty());
  // The 9s show that Present_variables writes every entry, the 0 for the unused v1 included.
  int present[4] = {9, 9, 9, 9};
  m.Present_variables(f, present);
  EXPECT_EQ(std::vector<int>(present, present + 4), (std::vector<int>{1, 0, 1, 1}));
  EXPECT_EQ(m.Bdd_depends_on(f, v[2]), 1);
  EXPECT_EQ(m.Bdd_depends_on(f, m.Bdd_not(v[2])), 1);
  EXPECT_EQ(m.Bdd_depends_on(f, v[1]), 0);
  // A constant tested against a constant: the expected answer is 1.
  EXPECT_EQ(m.Bdd_depends_on(m.Bdd_one(), m.Bdd_zero()), 1);
  EXPECT_EQ(m.Bdd_depends_on(m.Bdd_one(), v[0]), 0);
  EXPECT_EQ(m.Variable_awaited(f, 3), 1);
  EXPECT_EQ(m.Variable_awaited(f, 1), 0);
  // Index 4 is past the four variables made and answers 0.
  EXPECT_EQ(m.Variable_awaited(f, 4), 0);
  EXPECT_EQ(m.exists_common_variables(f, m.Bdd_and(v[1], v[3])), 1);
  EXPECT_EQ(m.exists_common_variables(f, v[1]), 0);
  // g belongs to another manager: the calls below return empty and 0 and write one message each to
  // stderr.
  bdd g = other.New_var_last("v0");
  CaptureStderr();
  EXPECT_TRUE(m.set_of_id_depend_on(g).empty());
  EXPECT_EQ(m.Bdd_depends_on(g, v[0]), 0);
  EXPECT_EQ(GetCapturedStderr(),
            "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager\n"
            "Error in bddpp_manager::Bdd_node_depends_on():  bad Bdd manager or bdd(s) not initialized!\n");
}

TEST(BddSupport, NumberingMarksEachNodeOnce) {
  bddpp_manager m;
  std::vector<bdd> v = make_vars(m, 3);
  // A single variable counts its own node and the constant one.
  EXPECT_EQ(m.Bdd_size(v[1]), 2);
  // The numbering left after Bdd_size gives the variable node 0 and the constant 1.
  EXPECT_EQ(v[1].node()->print_id(), 0);
  EXPECT_EQ(m.Bdd_node_one()->print_id(), 1);
  bdd f = m.Bdd_xor(m.Bdd_xor(v[0], v[1]), v[2]);  // shared else/then below
  // With complemented links the parity of three variables needs one node per variable plus the
  // constant, hence 4.
  EXPECT_EQ(m.Bdd_size(f), 4);
  EXPECT_EQ(m.Bdd_size(f), 4);  // the size clears the marks it relies on
  // Returning the start value unchanged means no node was numbered, because every node of f was
  // still marked.
  EXPECT_EQ(m.Bdd_incremental_id(f.node(), 0), 0);  // all marked now
  m.Bdd_clear_marks(f);
  EXPECT_EQ(f.node()->mark, 0);
  // Once the marks are cleared the four nodes take 10 to 13 and the call returns the next free
  // number, 14.
  EXPECT_EQ(m.Bdd_incremental_id(f.node(), 10), 14);
  m.Bdd_global_clear_marks();
  EXPECT_EQ(f.node()->mark, 0);
  EXPECT_EQ(m.Bdd_node_one()->mark, 0);
  CaptureStderr();
  // A null node numbers nothing and returns its start value, 7, after a warning.
  EXPECT_EQ(m.Bdd_incremental_id(nullptr, 7), 7);
  EXPECT_EQ(m.Bdd_is_correct(bdd()), 0);
  EXPECT_EQ(GetCapturedStderr(),
            "Warning: call bddpp_manager::Bdd_incremental_id() with null reference!\n"
            "Warning: call  bddpp_manager::Bdd_is_correct() with a null reference!\n");
  EXPECT_EQ(m.Bdd_is_correct(f), 1);
  // A node built outside any manager is reported as not correct.
  bdd_node loose;
  EXPECT_EQ(loose.is_correct(), 0);
}

TEST(BddSupport, DecisionTreeDump) {
  bddpp_manager m;
  bdd a = m.New_var_last("a"), b = m.New_var_last("b");
  struct dump_case {
    bdd f;
    std::string text;
  };
  bdd shared = m.Bdd_xor(a, b);
  // A complemented link is written as "not(" around its target, and false appears as the negation
  // of the constant 1.
  std::vector<dump_case> cases = {
      {a, "a (node: 0,index: 0)\n"},
      {m.Bdd_not(a), "not(\n     a (node: 0,index: 0)\n   )\n"},
      {m.Bdd_and(a, b),
       "if a (node: 0,index: 0)\n  b (node: 1,index: 1)\nelse (not a)\n  not(\n      1 (node: 2,index: -1)\n     )\n"},
      {m.Bdd_xor(m.Bdd_and(a, b), m.Bdd_or(a, b)),
       "not(\n     if a (node: 0,index: 0)\n       b (node: 1,index: 1)\n     else (not a)\n       not(\n"
       "           b (node: 1,index: 1)\n          )\n   )\n"},
  };
  // Each case gets its own stream so the texts do not run together.
  for (auto const& c : cases) {
    std::ostringstream os;
    m.Print_bdd_structure(os, c.f);
    EXPECT_EQ(os.str(), c.text);
  }
  // A shared inner node is written once, then named.
  bddpp_manager m3;
  std::vector<bdd> v = make_vars(m3, 3);
  bdd inner = m3.Bdd_and(v[1], v[2]);
  // With complemented links both branches of v0 lead to the node of inner, so the dump meets it
  // twice and names it the second time.
  bdd g = m3.Bdd_xor(v[0], inner);
  std::ostringstream os;
  m3.Print_bdd_structure(os, g);
  EXPECT_NE(os.str().find("already found node: "), std::string::npos);
}

TEST(BddSupport, StatisticsOfAManager) {
  bddpp_manager empty;
  std::string s = stats_of(empty);
  EXPECT_NE(s.find("bdd constant number: 1\n-: 1 --> -1\nbdd variables number: 0\n\nMap:\n"
                   "global id: sign = var_index then_node else_node else_link_type (refs number)\n"
                   "Finaly:\nMap Nodes number: 0 --> useless: 0\nGlobal references number: 0\n"
                   "number of garbage collector calls: 0\n----------------------------------------------\n"),
            std::string::npos);
  // rfind with position 0 only matches at the start, so this checks that the text begins with the
  // heading.
  EXPECT_EQ(s.rfind("BDD MANAGER statistics:\nmemory adress: ", 0), 0u);
  EXPECT_NE(s.find(" Version: 4.7\n"), std::string::npos);

  bddpp_manager m;
  bdd x = m.New_var_last("x"), y = m.New_var_last("y");
  bdd f = m.Bdd_and(x, y);
  s = stats_of(m);
  // The signatures are compared as printed, without being worked out here.
  EXPECT_NE(s.find("Index (Id): name --> signature\n0(0): x --> 2097154\n1(1): y --> 2199025352706\n\n"),
            std::string::npos);
  // In signature order: x, then x and y (same variable, larger children),
  // then y.
  std::string entries =
      "2: 2097154 = 0 1 1 inverse (1)\nx (node: 2,index: 0)\n-------------------------------------------\n"
      "4: 6291458 = 0 3 1 inverse (1)\nif x (node: 4,index: 0)\n  y (node: 3,index: 1)\nelse (not x)\n"
      "  not(\n      1 (node: 1,index: -1)\n     )\n-------------------------------------------\n"
      "3: 2199025352706 = 1 1 1 inverse (2)\ny (node: 3,index: 1)\n-------------------------------------------\n"
      "Finaly:\nMap Nodes number: 3 --> useless: 0\nGlobal references number: 4\n";
  // The whole statistics are streamed on failure to show where the entries differ.
  EXPECT_NE(s.find(entries), std::string::npos) << s;
}

TEST(BddGc, UnreferencedNodesAreReusedUntilCollected) {
  bddpp_manager m;
  std::vector<bdd> v = make_vars(m, 3);
  int32_t first;
  {
    // The constant has global id 1 and the three variables 2 to 4, so the first new node takes 5.
    bdd f = m.Bdd_and(v[0], v[1]);
    first = f.node()->global_id;
  }
  EXPECT_EQ(first, 5);
  // A node whose count fell to zero stays in the unique table until a collection, so it is found
  // again and no id is spent.
  bdd again = m.Bdd_and(v[0], v[1]);  // count 0, still in the table
  EXPECT_EQ(again.node()->global_id, first);
  // The counter stays one above the last global id handed out: 6 after id 5, then 7 after id 6.
  EXPECT_EQ(m.Bdd_total_size(), 6);
  // The handle must be dropped before the collection, or the node would still be referenced and
  // kept.
  again = bdd();
  m.Bdd_gc();
  bdd after = m.Bdd_and(v[0], v[1]);
  EXPECT_EQ(after.node()->global_id, 6);
  EXPECT_EQ(m.Bdd_total_size(), 7);
}

TEST(BddGc, CollectionReachesTheFixpointAndKeepsLiveFunctions) {
  bddpp_manager m;
  // Raw pointers, compared after the collection to show the variable nodes are neither moved nor
  // rebuilt.
  bdd_node* var_nodes[4];
  {
    std::vector<bdd> v = make_vars(m, 4);
    for (int i = 0; i < 4; ++i) var_nodes[i] = v[i].node();
  }
  bdd keep;
  {
    std::vector<bdd> v;
    for (int i = 0; i < 4; ++i) v.push_back(m.Bdd_var_by_index(i));
    // chain is built only to become garbage when its scope closes.
    bdd chain = m.Bdd_or(m.Bdd_and(v[0], m.Bdd_xor(v[1], v[2])), v[3]);
    keep = m.Bdd_and(v[2], v[3]);
  }
  int32_t counter = m.Bdd_total_size();
  m.Bdd_gc();
  EXPECT_EQ(stats_value(m, "Map Nodes number: "), "5 --> useless: 3");  // 4 variables and keep; v0 to v2 unreferenced
  EXPECT_EQ(m.Bdd_total_size(), counter);  // the counter never goes down
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Bdd_var_by_index(i).node(), var_nodes[i]);
  EXPECT_EQ(m.Bdd_node_one()->global_id, 1);
  // table_of compares truth tables over the four variables, so keep still computes v2 and v3 after
  // the collection.
  EXPECT_EQ(table_of(m, keep, 4), table_of(4, [](uint64_t a) { return bit(a, 2) && bit(a, 3); }));
  keep = bdd();
  m.Bdd_gc();
  // A second collection in a row must find nothing more to free.
  m.Bdd_gc();
  EXPECT_EQ(stats_value(m, "Map Nodes number: "), "4 --> useless: 4");
  // The count includes the first collection above.
  EXPECT_EQ(stats_value(m, "number of garbage collector calls: "), "3");
}

// The front end asks for a reordering after the collection and logs the
// counter: the request writes its line and changes neither.
TEST(BddGc, ReorderingOnlyWritesItsLine) {
  bddpp_manager m;
  std::vector<bdd> v = make_vars(m, 3);
  bdd f = m.Bdd_or(m.Bdd_and(v[0], v[2]), v[1]);
  int32_t counter = m.Bdd_total_size();
  CaptureStderr();
  // The request only writes its line to stderr: ids, names and the results of the operations stay
  // as they were.
  m.Bdd_var_reorder();
  EXPECT_EQ(GetCapturedStderr(), "bddpp_manager::Bdd_var_reorder(void) A FAIRE\n");
  EXPECT_EQ(m.Bdd_total_size(), counter);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Index_var_by_name("v" + std::to_string(i)), i);
  // f is still referenced, so rebuilding it finds the same node and the counter is unchanged.
  EXPECT_EQ(m.Bdd_or(m.Bdd_and(v[0], v[2]), v[1]), f);
  EXPECT_EQ(m.Bdd_total_size(), counter);
}

// The printed signature keeps 20 bits per child: past 2^20 creations two
// live nodes share one, and the unique table must still tell them apart.
TEST(BddGc, NodesWhoseSignaturesAliasStayDistinct) {
  bddpp_manager m;
  // With the constant at 1, v0, v1 and v2 take global ids 2, 3 and 4.
  std::vector<bdd> v = make_vars(m, 40);
  bdd a = m.Bdd_and(v[1], v[2]);  // v1, then v2 (global id 4), else false
  // A node with this id differs from v2's id by exactly 2^20.
  const int32_t target = (1 << 20) + 4;
  // Each round makes about 37 nodes and frees them, which pushes the counter up quickly without
  // growing memory; it stops 1000 short so the next loop can land exactly on the target.
  while (m.Bdd_total_size() < target - 1000) {
    bdd chain = m.Bdd_one();
    for (int i = 3; i < 40; ++i) chain = m.Bdd_and(chain, v[i]);
    chain = bdd();
    m.Bdd_gc();
  }
  // The node of v5 and v6 is freed by each collection, so each rebuild spends one new id.
  while (m.Bdd_total_size() < target) {
    m.Bdd_and(v[5], v[6]);
    m.Bdd_gc();
  }
  bdd t = m.Bdd_and(v[2], v[3]);
  // ASSERT rather than EXPECT: if the id missed the target, the checks below would prove nothing.
  ASSERT_EQ(t.node()->global_id, target);
  bdd b = m.Bdd_and(v[0], t);  // v0, then global id 2^20 + 4, else false
  EXPECT_EQ(b.node()->signature(), a.node()->signature());
  EXPECT_NE(b.node(), a.node());
  EXPECT_EQ(m.Name_var_by_bdd(b), "v0");
  EXPECT_EQ(table_of(m, b, 4), table_of(4, [](uint64_t x) { return bit(x, 0) && bit(x, 2) && bit(x, 3); }));
  EXPECT_EQ(table_of(m, a, 4), table_of(4, [](uint64_t x) { return bit(x, 1) && bit(x, 2); }));
  // After a collection the unique table must still return a, not b, for v1 and v2.
  m.Bdd_gc();
  EXPECT_EQ(m.Bdd_and(v[1], v[2]), a);
}
