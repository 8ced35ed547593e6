// Texts of functions: sums of products in the targets' syntaxes and node
// networks, on one fixture of two functions that share nodes.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "bdd_oracle.h"
#include "bddpp.h"

using testing::ExitedWithCode;

namespace {

// Clearing the marks once before the three writes means each node is written at most once in the
// combined text: g adds only its own node 8, and not g adds nothing.
struct text_fixture : abc_fixture {
  // The network of f, then g, then not g, in one text.
  std::string network(std::function<void(std::ostream&, bdd_node*)> const& write) {
    std::ostringstream os;
    m.Bdd_global_clear_marks();
    write(os, f.node());
    write(os, g.node());
    write(os, m.Bdd_not(g).node());
    return os.str();
  }
};

}  // namespace

TEST(BddText, FixtureNodes) {
  text_fixture x;
  // f is reached through a plain link (1) and g through a complemented one (-1), and the node of
  // f's then branch is the node of g's else branch.
  EXPECT_EQ(x.f.node()->global_id, 7);
  EXPECT_EQ(x.f.link_type(), 1);
  EXPECT_EQ(x.g.node()->global_id, 8);
  EXPECT_EQ(x.g.link_type(), -1);
  EXPECT_EQ(x.f.node()->then_node(), x.g.node()->else_node());
  EXPECT_EQ(x.m.Bdd_total_size(), 9);
}

TEST(BddText, SumsOfProducts) {
  text_fixture x;
  bddpp_manager& m = x.m;
  struct sop_case {
    std::string what;
    std::string text;
    std::string expected;
  };
  std::vector<sop_case> cases = {
      {"generic, method 0", m.Print_sop_to_String(" + ", ".", "!", "", x.f, 0), "a.b + a.!b.c + !a.c"},
      {"generic, method 1", m.Print_sop_to_String(" + ", ".", "!", "", x.f, 1), "a.b + c"},
      {"generic g, method 1", m.Print_sop_to_String(" + ", ".", "!", "", x.g, 1), "!a.b + !a.c"},
      {"prefix and suffix",
       m.Print_sop_to_String_pref_suff(" || ", " && ", "!(", ")", x.g, "in.", "_v", 0),
       "!(in.a_v) && in.b_v || !(in.a_v) && !(in.b_v) && in.c_v"},
      {"product with prefix",
       m.Print_product_to_String_pref_suff(" && ", "! ", "", m.Bdd_and(x.a, m.Bdd_not(x.b)), "m_", ""),
       "m_a && ! m_b"},
      {"variable order, not writing order", m.Print_product_to_String(" and ", "not ", "", m.Bdd_and(x.b, x.a)),
       "a and b"},
      {"false", m.Print_sop_to_String(" + ", ".", "!", "", m.Bdd_zero(), 1), "0"},
      {"true", m.Print_sop_to_String_pref_suff("+", ".", "!", "", m.Bdd_one(), "p", "s", 2), "1"},
      {"variable", m.Print_sop_to_String_pref_suff("+", ".", "!", "", x.a, "p_", "_s", 0), "p_a_s"},
      {"Esterel", m.Print_sop_to_ESTEREL_String(x.f, 1), "a and b or c"},
      {"Esterel false", m.Print_sop_to_ESTEREL_String(m.Bdd_zero(), 1), "not tick"},
      {"Esterel true", m.Print_sop_to_ESTEREL_String(m.Bdd_one(), 1), "tick"},
      {"VHDL", m.Print_sop_to_VHDL_String(x.f, 1), "(a and b) or (c)"},
      {"VHDL one product", m.Print_sop_to_VHDL_String(m.Bdd_and(x.a, m.Bdd_not(x.b)), 1), "a and not b"},
      {"VHDL false", m.Print_sop_to_VHDL_String(m.Bdd_zero(), 1), "'0'"},
      {"VHDL true", m.Print_sop_to_VHDL_String(m.Bdd_one(), 1), "'1'"},
  };
  // The name of the case is streamed so a failure says which syntax broke.
  for (auto const& k : cases) EXPECT_EQ(k.text, k.expected) << k.what;

  // The stream forms write the same texts as the string forms; "|" only separates the four
  // outputs.
  std::ostringstream os;
  m.Print_sop(" + ", ".", "!", "", os, x.f, 1);
  os << "|";
  m.Print_sop_pref_suff(" + ", ".", "!", "", os, x.f, "<", ">", 1);
  os << "|";
  m.Print_product(".", "!", "", os, m.Bdd_and(x.a, m.Bdd_not(x.c)));
  os << "|";
  m.Print_product_pref_suff(".", "!", "", os, m.Bdd_not(x.c), "[", "]");
  EXPECT_EQ(os.str(), "a.b + c|<a>.<b> + <c>|a.!c|![c]");
}

TEST(BddText, ProductsOverArraysAndCodes) {
  text_fixture x;
  bddpp_manager& m = x.m;
  std::ostringstream os;
  // The variables are written as elements of the array named "x", indexed by variable index.
  m.Print_cat_sop(" | ", " & ", "~", "", os, x.g, "x", 1);
  os << ";";
  m.Print_cat_sop(" | ", " & ", "~", "", os, x.f, "x", 0);
  os << ";";
  m.Print_cat_sop(" | ", " & ", "~", "", os, m.Bdd_zero(), "x", 0);
  os << ";";
  m.Print_cat_product(" & ", "~", "", os, m.Bdd_one(), "x");
  EXPECT_EQ(os.str(), "~x[0] & x[1] | ~x[0] & x[2];x[0] & x[1] | x[0] & ~x[1] & x[2] | ~x[0] & x[2];0;1");

  std::map<long, int> codes = {{0, 3}, {1, 12}, {2, 3}};
  bdd p = m.Bdd_and(m.Bdd_and(m.Bdd_not(x.a), m.Bdd_not(x.b)), x.c);
  std::ostringstream c1, c2, c3;
  // The last argument changes only the text of the positive literal, 23 against 3.
  m.Print_cat_product(c1, p, codes, 10, true);
  m.Print_cat_product(c2, p, codes, 10, false);
  m.Print_cat_product(c3, m.Bdd_zero(), codes, 10, false);
  EXPECT_EQ(c1.str(), "13,2,23");
  EXPECT_EQ(c2.str(), "13,2,3");
  EXPECT_EQ(c3.str(), "0");
  // Codes wrap like 32-bit words.
  std::map<long, int> big = {{0, 2000000000}};
  std::ostringstream c4;
  // The expected text is 4000000000 - 2^32, the wrap of a 32-bit sum.
  m.Print_cat_product(c4, x.a, big, 1000000000, true);
  EXPECT_EQ(c4.str(), "-294967296");
  std::map<long, int> missing = {{0, 3}};
  // EXPECT_EXIT runs the call in a child process, which must exit with code 1 and write this
  // message.
  EXPECT_EXIT(m.Print_cat_product(c1, p, missing, 10, false), ExitedWithCode(1),
              "\\*\\*\\*\\*error:print_cat_product:1 is not a valid index \n");
}

// Every node becomes one assignment named after its global id, the constant first; a complemented
// child is written with the negation around its name, as in the line for 8.
TEST(BddText, NodeNetworks) {
  text_fixture x;
  bddpp_manager& m = x.m;
  struct network_case {
    std::string syntax;
    std::function<void(std::ostream&, bdd_node*)> write;
    std::string golden;
  };
  std::vector<network_case> cases = {
      {"array",
       [&m](std::ostream& os, bdd_node* n) { m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "n", os, n); },
       "   n[1]= !0;\n"
       "  n[4]= c;\n"
       "  n[6]= b && n[1] || !b && n[4];\n"
       "  n[7]= a && n[6] || !a && n[4];\n"
       "  n[8]= a && n[1] || !a && !n[6];\n"},
      {"array with a line prefix",
       [&m](std::ostream& os, bdd_node* n) {
         // The argument after the line end is a prefix put in front of every line instead of the
         // default indentation.
         m.Print_node_for_eval(" or ", " and ", "(not ", ")", "i.", "", "false", "", "\t", "t", os, n);
       },
       "\tt[1]= (not false)\n"
       "\tt[4]= i.c\n"
       "\tt[6]= i.b and t[1] or (not i.b) and t[4]\n"
       "\tt[7]= i.a and t[6] or (not i.a) and t[4]\n"
       "\tt[8]= i.a and t[1] or (not i.a) and (not t[6])\n"},
      {"arrayless",
       [&m](std::ostream& os, bdd_node* n) {
         m.Print_node_for_eval_arrayless(" | ", " & ", "!(", ")", "p_", "_s", "false", ";", "nd", os, n);
       },
       "   nd_1= !(false);\n"
       "  nd_4= p_c_s;\n"
       "  nd_6= p_b_s & nd_1 | !(p_b_s) & nd_4;\n"
       "  nd_7= p_a_s & nd_6 | !(p_a_s) & nd_4;\n"
       "  nd_8= p_a_s & nd_1 | !(p_a_s) & !(nd_6);\n"},
      {"arrayless with a line prefix",
       [&m](std::ostream& os, bdd_node* n) {
         m.Print_node_for_eval_arrayless("+", ".", "~", "", "", "", "0", ";", "# ", "w", os, n);
       },
       "# w_1= ~0;\n"
       "# w_4= c;\n"
       "# w_6= b.w_1+~b.w_4;\n"
       "# w_7= a.w_6+~a.w_4;\n"
       "# w_8= a.w_1+~a.~w_6;\n"},
      {"NuSMV",
       [&m](std::ostream& os, bdd_node* n) { m.Print_node_for_eval_NUSMV("", "_in", "    ", "node", os, n); },
       "    node_1:= TRUE;\n"
       "    node_4:= c_in;\n"
       "    node_6:= b_in & node_1 | !b_in & node_4;\n"
       "    node_7:= a_in & node_6 | !a_in & node_4;\n"
       "    node_8:= a_in & node_1 | !a_in & !node_6;\n"},
      {"BLIF",
       [&m](std::ostream& os, bdd_node* n) { m.Print_node_for_eval_BLIF("", "", "w", os, n); },
       ".names w_1\n1\n\n"
       ".names c w_4\n1 1\n\n"
       ".names b w_1 w_4 w_6\n11- 1\n0-1 1\n\n"
       ".names a w_6 w_4 w_7\n11- 1\n0-1 1\n\n"
       ".names a w_1 w_6 w_8\n11- 1\n0-0 1\n\n"},
      {"VHDL",
       [&m](std::ostream& os, bdd_node* n) { m.Print_node_for_eval_VHDL("s", os, n); },
       "      s(1) <= '1';\n"
       "      s(6) <= (s(3) and s(1)) or (not s(3) and s(4));\n"
       "      s(7) <= (s(2) and s(6)) or (not s(2) and s(4));\n"
       "      s(8) <= (s(2) and s(1)) or (not s(2) and not s(6));\n"},
  };
  // Each case starts from cleared marks and writes f, g and not g as one text.
  for (auto const& k : cases) EXPECT_EQ(x.network(k.write), k.golden) << k.syntax;

  // The VHDL writer binds the variable nodes first: they are then marked
  // and the network refers to them.
  std::ostringstream os;
  m.Bdd_global_clear_marks();
  // A variable named "nope" does not exist, so this call and its binding below write nothing.
  m.Print_node_for_eval_VHDL_reset_input("s", os, "b");
  m.Print_node_for_eval_VHDL_reset_input("s", os, "nope");
  for (char const* name : {"a", "b", "c", "nope"}) m.Print_node_for_eval_VHDL_input("in_", "", "s", os, name);
  m.Print_node_for_eval_VHDL("s", os, x.f.node());
  EXPECT_EQ(os.str(),
            "      s(3) <= '0';\n"
            "      s(2) <= in_a;\n"
            "      s(3) <= in_b;\n"
            "      s(4) <= in_c;\n"
            "      s(1) <= '1';\n"
            "      s(6) <= (s(3) and s(1)) or (not s(3) and s(4));\n"
            "      s(7) <= (s(2) and s(6)) or (not s(2) and s(4));\n");
  // The name of a function's signal is that of its node, with "not " added for a complemented
  // link.
  EXPECT_EQ(x.f.vhdl_node_name("s"), "s(7)");
  EXPECT_EQ(x.g.vhdl_node_name("s"), "not s(8)");

  // A constant and a single variable on their own.
  std::ostringstream k;
  m.Bdd_global_clear_marks();
  // The marks are not cleared between these calls, so a's line only adds its own node after the
  // constant; the expected text holds no line from the VHDL, BLIF or null calls.
  m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "n", k, m.Bdd_one().node());
  m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "n", k, x.a.node());
  m.Print_node_for_eval_VHDL("s", k, x.b.node());
  m.Print_node_for_eval_BLIF("", "", "w", k, x.b.node());
  m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "n", k, nullptr);
  EXPECT_EQ(k.str(), "   n[1]= !0;\n  n[2]= a;\n");
}

TEST(BddText, UsedNodesAndUnderscoreNames) {
  text_fixture x;
  bddpp_manager& m = x.m;
  // Sized by the counter, so every global id up to 8 is a valid index.
  std::vector<int> used(m.Bdd_total_size(), 0);
  m.Bdd_global_clear_marks();
  x.f.node()->Lustre_writing_node_used(used.data());
  x.g.node()->Lustre_writing_node_used(used.data());
  // The flags are set at the ids reached from f and g: 1, 4, 6, 7 and 8.
  EXPECT_EQ(used, (std::vector<int>{0, 1, 0, 0, 1, 0, 1, 1, 1}));

  bdd u = m.New_var_last("_u");
  bdd h = m.Bdd_and(x.a, u);
  // From here names starting with "_" are written with "v" in front, while lookup by the original
  // name still finds the variable.
  m.No_begin_underscore_name();
  EXPECT_EQ(m.Print_sop_to_String(" + ", ".", "!", "", h, 0), "a.v_u");
  EXPECT_EQ(m.Bdd_var_by_name("_u"), u);
  EXPECT_EQ(m.Name_var_by_bdd(u), "v_u");
  std::ostringstream os;
  m.Bdd_global_clear_marks();
  m.Print_node_for_eval_BLIF("", "", "w", os, u.node());
  // The new variable node took id 9, after the fixture's nodes.
  EXPECT_EQ(os.str(), ".names v_u w_9\n1 1\n\n");
}

// A literal before the cover of a function below its variable reads as
// the cover of their conjunction, which the sc netlist's gates print
// without making it: at every method, for either sign, on the constants
// and on random functions of the variables below.
TEST(BddText, SumsBehindALiteral) {
  // A fixed seed keeps the random functions the same on every run.
  std::mt19937 rng(21);
  for (int round = 0; round < 40; ++round) {
    bddpp_manager m;
    std::vector<bdd> v = make_vars(m, 6);
    // Rounds 0 and 1 check the constants; the other rounds start from false and add four products.
    bdd g = round == 0 ? m.Bdd_zero() : round == 1 ? m.Bdd_one() : m.Bdd_zero();
    if (round > 1)
      for (int k = 0; k < 4; ++k) {
        bdd p = m.Bdd_one();
        // v0 is left out, so every g lies below the literal's variable; each other variable enters
        // a product with odds two in three.
        for (int i = 1; i < 6; ++i)
          if (rng() % 3) p = m.Bdd_and(p, rng() % 2 ? v[i] : m.Bdd_not(v[i]));
        g = m.Bdd_or(g, p);
      }
    for (int method : {0, 1, 2, 3})
      for (bool positive : {true, false}) {
        std::ostringstream expected, behind;
        m.Print_sop(" or ", " and ", "not ", "", expected, m.Bdd_and(positive ? v[0] : m.Bdd_not(v[0]), g), method);
        // Variable index 0 and the sign stand for the literal that m.Bdd_and applies in the
        // expected text.
        m.Print_sop_behind_literal(" or ", " and ", "not ", "", behind, 0, positive, g, method);
        EXPECT_EQ(behind.str(), expected.str()) << "round " << round << ", method " << method;
      }
  }
}
