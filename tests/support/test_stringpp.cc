// String helpers: tokeniser, decimal conversions, cutting by position.
#include <gtest/gtest.h>

#include <vector>

#include "Stringpp.h"

namespace {

// Every token the tokeniser yields for s until it gives the empty token.
// The reader by position must give the same tokens, its position standing
// at each step where the rest that the copying reader returns begins.
std::vector<std::string> tokens(std::string s, char sep = ' ') {
  // The positional reader walks this unchanged copy while s is cut down to the rest after each
  // token.
  const std::string whole = s;
  size_t position = 0;
  std::vector<std::string> out;
  // The guard caps the loop at 100 tokens, so a tokeniser that never yields the empty token fails
  // the expectations instead of hanging the test.
  for (int guard = 0; guard < 100; ++guard) {
    // The rest is written back into s, so each call reads only what the previous one left.
    std::string tok = next_Stringtoken(s, sep, &s);
    EXPECT_EQ(next_Stringtoken_from(whole, sep, &position), tok) << "text '" << whole << "'";
    // After each read, the position must index the first character of the rest that the copying
    // reader returned.
    EXPECT_EQ(whole.substr(position), s) << "text '" << whole << "'";
    // The empty token ends the text and is never stored, which is why no expected list holds an
    // empty string.
    if (tok.empty()) break;
    out.push_back(tok);
  }
  return out;
}

using V = std::vector<std::string>;

// As the expected tokens show, names run over letters, digits and _ . , @; a minus starts a number
// only when a digit follows it, so "--1" gives "-" then "-1"; blanks left at the end come back as
// one blank token; and each other byte, high bytes included, stands alone.
TEST(NextStringtoken, SplitsAsTheConditionLexerExpects) {
  struct Case {
    std::string text;
    char sep;
    V expected;
  } cases[] = {
      {"", ' ', {}},
      {"   ", ' ', {" "}},
      {"  a and b", ' ', {"a", "and", "b"}},
      {"a ", ' ', {"a", " "}},
      {"-3.5x", ' ', {"-3.5", "x"}},
      {"-x", ' ', {"-", "x"}},
      {"- 3", ' ', {"-", "3"}},
      {"-1.2.3", ' ', {"-1.2.3"}},
      {"--1", ' ', {"-", "-1"}},
      {"x1.y_2,z+1", ' ', {"x1.y_2,z", "+", "1"}},
      {"(a)", ' ', {"(", "a", ")"}},
      {"3abc", ' ', {"3abc"}},
      {"a@b!c", ' ', {"a@b", "!", "c"}},
      {"a-b", ' ', {"a", "-", "b"}},
      {"\xe9t\xe9", ' ', {"\xe9", "t", "\xe9"}},
      {"a.b", '.', {"a", "b"}},
      {"x..", '.', {"x", "."}},
  };
  for (auto const& c : cases) EXPECT_EQ(tokens(c.text, c.sep), c.expected) << "text '" << c.text << "'";
}

TEST(NextStringtoken, RestKeepsLeadingSeparators) {
  std::string rest = "x";
  // Blanks before the token are skipped, but those after it stay at the head of the rest.
  EXPECT_EQ(next_Stringtoken("  a and b", ' ', &rest), "a");
  EXPECT_EQ(rest, " and b");
  EXPECT_EQ(next_Stringtoken("a", ' ', &rest), "a");
  EXPECT_EQ(rest, "");
  EXPECT_EQ(next_Stringtoken("- 3", ' ', &rest), "-");
  EXPECT_EQ(rest, " 3");
  // A separator that is itself a name character stops the name run.
  EXPECT_EQ(next_Stringtoken("a.b", '.', &rest), "a");
  EXPECT_EQ(rest, ".b");
}

TEST(DecimalConversion, WrapsLikeMachineWords) {
  struct Case {
    std::string text;
    int32_t value;
  } cases[] = {
      {"", 0},          {"-", 0},          {"007", 7},         {"12a", 169},
      {"+5", -45},      {"-12", -12},      {"2147483647", 2147483647},
      {"2147483648", INT32_MIN},           {"4294967296", 0},  {"-2147483648", INT32_MIN},
      {"\x80", -128 - '0'},
  };
  // Each character is taken as its value minus '0', unchecked, in wrapping arithmetic: "12a" gives
  // 12*10 + ('a' - '0') = 120 + 49 = 169, and "+5" gives ('+' - '0')*10 + 5 = -5*10 + 5 = -45,
  // since only a minus is read as a sign.
  for (auto const& c : cases) {
    EXPECT_EQ(Stol(c.text), c.value) << c.text;
    EXPECT_EQ(Stoi(c.text), c.value) << c.text;
  }
  EXPECT_EQ(Stoll("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(Stoll("9223372036854775808"), INT64_MIN);
  EXPECT_EQ(Stoll("4294967296"), 4294967296LL);
  EXPECT_EQ(Stoll("-42"), -42);
}

TEST(DecimalConversion, UnsignedText) {
  EXPECT_EQ(unslong2S(0), "0");
  EXPECT_EQ(unslong2S(10), "10");
  EXPECT_EQ(unslong2S(4294967295u), "4294967295");
  EXPECT_EQ(unslong2S(static_cast<uint32_t>(-1)), "4294967295");
}

// Only digits pass checkuint, and checkint allows one leading minus before at least one digit; a
// plus, a blank or a trailing letter fails both.
TEST(Checks, DigitsAndSigns) {
  struct Case {
    std::string text;
    bool uint_ok, int_ok;
  } cases[] = {
      {"", false, false},    {"0", true, true},     {"-1", false, true}, {" 1", false, false},
      {"12a", false, false}, {"-", false, false},   {"+12", false, false}, {"--1", false, false},
      {"-12", false, true},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(checkuint(c.text), c.uint_ok) << c.text;
    EXPECT_EQ(checkint(c.text), c.int_ok) << c.text;
  }
}

// Positions are clipped to the string: my_at takes [from, to), so (-2, 2) on "abc" gives "ab", and
// an empty or reversed range gives "".
TEST(Cutting, ClipsInsteadOfFailing) {
  EXPECT_EQ(my_at("abcdef", 2, 4), "cd");
  EXPECT_EQ(my_at("abc", 1, 10), "bc");
  EXPECT_EQ(my_at("abc", 3, 5), "");
  EXPECT_EQ(my_at("abc", 2, 1), "");
  EXPECT_EQ(my_at("abc", -2, 2), "ab");
  EXPECT_EQ(my_before("abc", 5), "abc");
  EXPECT_EQ(my_before("abc", 2), "ab");
  EXPECT_EQ(my_before("abc", 0), "");
  EXPECT_EQ(my_before("abc", -1), "");
  EXPECT_EQ(my_after("abc", 1), "bc");
  EXPECT_EQ(my_after("abc", 3), "");
  EXPECT_EQ(my_after("abc", 7), "");
  EXPECT_EQ(my_after("abc", -1), "abc");
}

TEST(Searching, FindContainsCount) {
  // find gives -1 when the needle is absent and 0 for an empty needle, even in an empty text.
  EXPECT_EQ(find("abcabc", "bc"), 1);
  EXPECT_EQ(find("abc", "x"), -1);
  EXPECT_EQ(find("abc", ""), 0);
  EXPECT_EQ(find("", ""), 0);
  EXPECT_TRUE(contains("", ""));
  EXPECT_FALSE(contains("abc", "abcd"));
  EXPECT_EQ(char_occurences("a.b.c", '.'), 2);
  EXPECT_EQ(char_occurences("", '.'), 0);
}

TEST(CharacterClasses, NameCharacters) {
  for (char c : std::string("azAZ09_.,@")) EXPECT_TRUE(est_lc(c)) << c;
  for (char c : std::string("- +()[]!~&|<>\t\x80\xe9")) EXPECT_FALSE(est_lc(c)) << int(c);
}

TEST(Replacing, SubstituteChar) {
  EXPECT_EQ(substitute_char("a_b_c", '_', std::string()), "abc");
  EXPECT_EQ(substitute_char("a_b", '_', std::string("__")), "a__b");
  EXPECT_EQ(substitute_char("a_b", '_', '-'), "a-b");
}

// Stoa hands back a new[] array that the caller frees with delete[]; ctoS keeps a NUL as a
// one-character string.
TEST(Stoa, CopiesWithTerminator) {
  char* a = Stoa("");
  EXPECT_EQ(a[0], '\0');
  delete[] a;
  a = Stoa("ab%s");
  EXPECT_STREQ(a, "ab%s");
  delete[] a;
  EXPECT_EQ(ctoS('\0').size(), 1u);
}

}  // namespace
