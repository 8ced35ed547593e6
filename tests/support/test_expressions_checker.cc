// The token-alternation syntax check: the positions it reports, its trace,
// and how the declared vocabulary is read.
#include <gtest/gtest.h>

#include <ctime>
#include <iostream>
#include <sstream>

#include "expressions_checker.h"

namespace {

// a and b as operands, "and" infix, "not" prefix, ( ) as brackets.
void declare(expressions_checker& c) {
  c.add_variable("a");
  c.add_variable("b");
  c.add_operator("and", 2);
  c.add_operator("not", 1);
  c.add_factor("(", ")");
}

int check_quietly(expressions_checker& c, const std::string& text) {
  testing::internal::CaptureStderr();
  int r = c.check(text);
  testing::internal::GetCapturedStderr();
  return r;
}

TEST(ExpressionsChecker, Positions) {
  struct Case {
    std::string text;
    int expected;
  } cases[] = {
      {"a and b", 0},
      {"not a", 0},
      {"( a )", 0},
      {"(a)", 0},
      {"a and b ", 0},
      {"not not a", 0},
      {"( ( a ) and not ( b ) )", 0},
      {"a and", 8},
      {"a b", 5},
      {"a not b", 7},
      {"", 2},
      {" ", 3},
      {"a )", 3},
      {"( a", 5},
      {"( a ) b", 7},
      {"3 and 4", 3},
      {"and a", 5},
      {"a  and  b c", 11},  // token lengths count, not the blanks between them
      {"( )", 5},
      {"a and ( b", 11},
  };
  expressions_checker c;
  declare(c);
  for (auto const& k : cases) EXPECT_EQ(check_quietly(c, k.text), k.expected) << "'" << k.text << "'";
}

TEST(ExpressionsChecker, NumbersMakeEveryTokenAnOperand) {
  expressions_checker c;
  declare(c);
  EXPECT_EQ(check_quietly(c, "3 and 4"), 3);
  c.accept_numbers();
  EXPECT_EQ(check_quietly(c, "3 and 4"), 0);
  EXPECT_EQ(check_quietly(c, "and and b"), 0);
  EXPECT_EQ(check_quietly(c, "3 4"), 5);
}

TEST(ExpressionsChecker, Vocabulary) {
  expressions_checker c;
  c.add_variable("x");
  c.add_operator("+", 2);
  c.add_operator("+", 1);  // the first declaration decides
  c.add_operator("?", 3);  // no usable place
  c.add_factor("(", ")");
  c.add_factor("[", "]");
  EXPECT_EQ(check_quietly(c, "x + x"), 0);
  EXPECT_EQ(check_quietly(c, "+ x"), 3);
  EXPECT_EQ(check_quietly(c, "x ? x"), 5);
  EXPECT_EQ(check_quietly(c, "? x"), 3);
  EXPECT_EQ(check_quietly(c, "[ x + ( x ] )"), 0);  // any closer closes any opener
  EXPECT_EQ(check_quietly(c, "y"), 3);
  c.add_variable("y");  // declarations may come between checks
  EXPECT_EQ(check_quietly(c, "y"), 0);
}

TEST(ExpressionsChecker, TraceOfEveryToken) {
  expressions_checker c;
  declare(c);
  testing::internal::CaptureStderr();
  EXPECT_EQ(c.check("a and b"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tok=a state=2\ntok=and state=1\ntok=b state=2\ntok= state=3\n");
  // An opener's line is completed after the lines of its inner level.
  testing::internal::CaptureStderr();
  EXPECT_EQ(c.check("( a ) b"), 7);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tok=(tok=a state=2\ntok=) state=3\n state=2\ntok=b state=4\n");
}

// One level read: what follows it is handed back, from the token after the
// closer that ended it, or after the failing token.
TEST(ExpressionsChecker, RestAfterOneLevel) {
  struct Case {
    std::string text;
    std::string rest;
    int depth, error;
  } cases[] = {
      {"a and b", "", 0, 0},
      {"a ) and b", " and b", -1, 0},
      {"a b and a", " and a", 0, 1},
      {"( a ) )x", "x", -1, 0},
      {"a and   ", "", 0, 1},
  };
  expressions_checker c;
  declare(c);
  for (auto const& k : cases) {
    int depth = 0, error = 0, position = 1;
    testing::internal::CaptureStderr();
    std::string rest = c.rec_check(k.text, &depth, &error, &position);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rest, k.rest) << "'" << k.text << "'";
    EXPECT_EQ(depth, k.depth) << "'" << k.text << "'";
    EXPECT_EQ(error, k.error) << "'" << k.text << "'";
  }
}

// A long condition is read in time linear in its length: cutting each token
// off a copy of the rest took minutes at this size. The trace goes to a
// buffer, whose writes cost less than those of the unbuffered stream.
TEST(ExpressionsChecker, LongConditionReadInLinearTime) {
  const int terms = 200000;
  std::string text = "a";
  for (int k = 1; k < terms; ++k) text += k % 2 ? " and ( not b )" : " and a";
  expressions_checker c;
  declare(c);
  std::ostringstream trace;
  std::streambuf* before = std::cerr.rdbuf(trace.rdbuf());
  std::clock_t start = std::clock();
  int whole = c.check(text);
  int more = c.check(text + " b");
  double spent = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  std::cerr.rdbuf(before);
  EXPECT_EQ(whole, 0);
  EXPECT_NE(more, 0);
  EXPECT_LT(spent, 60.0);
}

TEST(ExpressionsChecker, Stringtype) {
  EXPECT_EQ(Stringtype(""), 2);
  EXPECT_EQ(Stringtype("a and b"), 2);
}

}  // namespace
