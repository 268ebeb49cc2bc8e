/*
 * Checks how the text of a decision table cell is split, parsed and matched against a typed value,
 * and how numbers are read and written. The match tables send each row through parse_unary_tests
 * and unary_tests_match, with the value read by parse_feel_literal, so one row exercises the cell
 * grammar, the literal grammar and the comparison together. The later tests call the splitter, the
 * quote stripper and the number functions on their own, which helps to place a failing row. Error
 * texts are compared whole, so rewording a message means changing its row here.
 */
#include "dmn/unary_tests.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dmn/feel_number.hpp"

namespace vel {
namespace {

struct MatchCase {
  std::string cell;
  std::string value;  // a test value as typed
  bool matches;
};

// The cell parses, and the typed value matches it or not.
void expect_matches(const std::vector<MatchCase>& cases) {
  for (const MatchCase& c : cases) {
    Result<UnaryTests> tests = parse_unary_tests(c.cell);
    // A cell that does not parse ends the helper here, because the next line dereferences the
    // result; a wrong match is only recorded and the rows after it still run.
    ASSERT_TRUE(tests) << c.cell << ": " << tests.error();
    EXPECT_EQ(unary_tests_match(*tests, parse_feel_literal(c.value)), c.matches)
        << "cell [" << c.cell << "] value [" << c.value << "]";
  }
}

// Inside not(...) the dash loses its special meaning as well: not(-) refuses the text "-" and
// accepts 5.
TEST(UnaryTests, EmptyDashAndBlankCellsMatchEverythingWhileADashInAListIsAText) {
  expect_matches({
      {"", "18", true},
      {"   ", "abc", true},
      {"-", "", true},
      {" - ", "ja", true},
      {"-", "null", true},
      {"\"x\",-", "-", true},
      {"\"x\",-", "5", false},
      {"not(-)", "-", false},
      {"not(-)", "5", true},
  });
}

TEST(UnaryTests, NumbersMatchByValueAndQuotedNumbersAreTexts) {
  expect_matches({
      {"18", "18", true},
      {"18", "18,0", true},
      {"18", "18.0", true},
      {"18", "\"18\"", false},
      {"\"18\"", "\"18\"", true},
      {"\"18\"", "18", false},
      {"18.5", "18,5", true},
      {"-.25", "-0,25", true},
      {"1e3", "1000", true},
      // In a cell a comma separates items, so 18,5 is the list of 18 and 5.
      {"18,5", "5", true},
      {"18,5", "18,5", false},
      {"=18", "18", true},
      {"= \"a\"", "a", true},
  });
}

// Booleans are ordered with nee below ja, and a longer text comes after its own beginning, so "ba"
// is above "b". Against a number, a text, null or NaN gives false rather than an error.
TEST(UnaryTests, ComparisonsHoldOnlyBetweenValuesOfOneKind) {
  expect_matches({
      {"<18", "17,5", true},
      {"<18", "18", false},
      {"<=18", "18", true},
      {">=65", "65", true},
      {">=65", "70", true},
      {">=65", "64", false},
      {"<18", "abc", false},
      {"<=18", "abc", false},
      {">=65", "abc", false},
      {"<18", "", false},
      {"<\"b\"", "a", true},
      {"<\"b\"", "ba", false},
      {">\"b\"", "ba", true},
      {">nee", "ja", true},
      {"<ja", "nee", true},
      {"<18", "nan", false},
  });
}

// A bracket that faces away from the interval opens that end just as a parenthesis does: ]18..65[
// and (18..65) both leave out 18 and 65 and hold 40.
TEST(UnaryTests, IntervalsHonourTheirOpenAndClosedEnds) {
  expect_matches({
      {"[18..65]", "18", true},
      {"[18..65]", "65", true},
      {"]18..65[", "18", false},
      {"]18..65[", "65", false},
      {"]18..65[", "40", true},
      {"(18..65)", "18", false},
      {"(18..65)", "65", false},
      {"(18..65)", "40", true},
      {"[18..65)", "18", true},
      {"[18..65)", "65", false},
      {"(18..65]", "65", true},
      {"[18..65]", "abc", false},
      {"[\"a\"..\"c\"]", "b", true},
      {"[ 1 .. 2 ]", "1,5", true},
  });
}

// not(...) negates the whole list, so a value of another kind passes it: 5 equals neither "a" nor
// "b". The blank in not (1) stops it from being a negation and leaves a text that matches itself.
TEST(UnaryTests, ListsMatchAnyItemAndNotMatchesWhatNoItemMatches) {
  expect_matches({
      {"\"a\",\"b\"", "a", true},
      {"\"a\",\"b\"", "b", true},
      {"\"a\",\"b\"", "c", false},
      {"not(\"a\",\"b\")", "c", true},
      {"not(\"a\",\"b\")", "a", false},
      {"not(\"a\",\"b\")", "5", true},
      {"not(\"a\",\"b\")", "", true},
      {"<10, >20", "25", true},
      {"<10, >20", "15", false},
      {"not(<10, >20)", "15", true},
      {"[1..5],[10..15]", "12", true},
      {"]0..10[, 20", "20", true},
      {"\"a,b\"", "a,b", true},
      {"not (1)", "not (1)", true},
  });
}

// Case and quotes both decide the reading: ja is the boolean true, whereas Ja and "ja" are texts.
// Quoting null in a cell likewise gives a text, which does not equal the null that an empty value
// reads as.
TEST(UnaryTests, WordsBooleansAndNullFollowTheirDutchAndEnglishReadings) {
  expect_matches({
      {"goud", "goud", true},
      {"goud", "\"goud\"", true},
      {"ja", "true", true},
      {"ja", "waar", true},
      {"ja", "ja", true},
      {"nee", "onwaar", true},
      {"nee", "false", true},
      {"ja", "Ja", false},
      {"Ja", "Ja", true},
      {"ja", "\"ja\"", false},
      {"true", "1", false},
      {"null", "", true},
      {"null", "null", true},
      {"\"null\"", "", false},
      {"\"null\"", "null", false},
  });
}

// Null equals itself, so <= and >= hold while < does not. The intervals follow from that:
// [null..null] contains null, and the open start of (null..null] shuts it out.
TEST(UnaryTests, AnEmptyTestValueIsNullAndMatchesOnlyWhatAcceptsNull) {
  expect_matches({
      {"-", "", true},
      {"null", "", true},
      {"=null", "", true},
      {"<=null", "", true},
      {">=null", "", true},
      {"<null", "", false},
      {"[null..null]", "", true},
      {"(null..null]", "", false},
      {"not(5)", "", true},
      {"not(\"a\")", "", true},
      {"5", "", false},
      {"not(null)", "", false},
  });
}

TEST(UnaryTests, CellsThatDoNotParseGiveTheirMessage) {
  struct ErrorCase {
    std::string cell;
    std::string error;
  };
  // Messages quote the item after trimming, and only the item at fault: "5, [1.." complains about
  // "[1.." alone. Two dots count inside quotes too, which is why the quoted a..b is refused as a
  // range.
  const std::vector<ErrorCase> cases = {
      {"1..10", "\"1..10\" is geen geldig bereik, zoals [1..10]"},
      {"[1..10", "\"[1..10\" is geen geldig bereik, zoals [1..10]"},
      {"[..10]", "waarde ontbreekt"},
      {"[1..]", "waarde ontbreekt"},
      {"[", "\"[\" is geen geldig bereik, zoals [1..10]"},
      {"]", "\"]\" is geen geldig bereik, zoals [1..10]"},
      {"(5)", "\"(5)\" is geen geldig bereik, zoals [1..10]"},
      {"=\"abc", "aanhalingsteken mist in \"abc"},
      {"abc\"", "aanhalingsteken mist in abc\""},
      {"\"", "aanhalingsteken mist in \""},
      {"\"a..b\"", "\"\"a..b\"\" is geen geldig bereik, zoals [1..10]"},
      {"not()", "\"not()\" is geen test"},
      {",", "\",\" is geen test"},
      {" , , ", "\", ,\" is geen test"},
      {"<", "waarde ontbreekt"},
      {">= ", "waarde ontbreekt"},
      {"=", "waarde ontbreekt"},
      {"5, [1..", "\"[1..\" is geen geldig bereik, zoals [1..10]"},
      {"[1..\"a]", "aanhalingsteken mist in \"a"},
  };
  for (const ErrorCase& c : cases) {
    Result<UnaryTests> tests = parse_unary_tests(c.cell);
    ASSERT_FALSE(tests) << c.cell;
    EXPECT_EQ(tests.error(), c.error) << c.cell;
  }
}

TEST(UnaryTests, SplittingHonoursQuotesAndNestingCounts) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(split_unary_tests(" \"a\" , \"b\" ,, "), (Items{"\"a\"", "\"b\""}));
  // The outward brackets of an interval open at both ends must cancel out before the comma, or the
  // 5 would stay stuck to it.
  EXPECT_EQ(split_unary_tests("]0..10[, 5"), (Items{"]0..10[", "5"}));
  // Two opening brackets leave the count at two, so the comma after them no longer splits.
  EXPECT_EQ(split_unary_tests("[0..10[, 5"), (Items{"[0..10[, 5"}));
  EXPECT_EQ(split_unary_tests("\"a,b\",c"), (Items{"\"a,b\"", "c"}));
  EXPECT_EQ(split_unary_tests("\"open, x, y"), (Items{"\"open, x, y"}));
  EXPECT_EQ(split_unary_tests("not(1,2),3"), (Items{"not(1,2)", "3"}));
  EXPECT_EQ(split_unary_tests(""), Items{});
}

TEST(UnaryTests, QuotesAreStrippedOnePairAtATime) {
  EXPECT_EQ(strip_outer_quotes("\"a\""), "a");
  EXPECT_EQ(strip_outer_quotes("\"\"a\"\""), "\"a\"");
  EXPECT_EQ(strip_outer_quotes("\"\""), "");
  EXPECT_EQ(strip_outer_quotes("\""), "\"");
  EXPECT_EQ(strip_outer_quotes("\"a"), "\"a");
  EXPECT_EQ(strip_outer_quotes("a\""), "a\"");
  EXPECT_EQ(parse_feel_literal("\"say \"hi\"\""), FeelValue(std::string("say \"hi\"")));
}

// Only the decimal syntax is a number: hexadecimal, partial and blank-split forms are texts, whatever a C
// library's own reading would make of them.
TEST(FeelNumbers, OnlyTheDecimalSyntaxReadsAsANumber) {
  // An empty number means the text must not read as a number at all, which differs from reading as
  // zero.
  struct NumberCase {
    std::string text;
    std::optional<double> number;
  };
  const std::vector<NumberCase> cases = {
      {"18", 18.0},        {"18,5", 18.5},
      {"-0,25", -0.25},    {"+3", 3.0},
      {"1e3", 1000.0},     {"1E-2", 0.01},
      {"1.", 1.0},         {".5", 0.5},
      {",5", 0.5},         {"-.5e+1", -5.0},
      {"1e400", INFINITY}, {"-1e400", -INFINITY},
      {"1e-400", 0.0},     {"0.000e99999999999999999999", 0.0},
      {"inf", INFINITY},   {"-Infinity", -INFINITY},
      {"+INF", INFINITY},  {"0x10", {}},
      {"1e", {}},          {"1e+", {}},
      {"e5", {}},          {".", {}},
      {"1.000,5", {}},     {"1 000", {}},
      {"+-1", {}},         {"--1", {}},
      {"nan(1)", {}},      {"infinit", {}},
      {"in", {}},          {"", {}},
      {"1,2,3", {}},       {"١٢", {}},
  };
  for (const NumberCase& c : cases) {
    std::optional<double> read = read_feel_number(c.text);
    EXPECT_EQ(read, c.number) << c.text;
  }
  // NaN differs from itself, so it would fail the equality check of the table and is tested apart.
  std::optional<double> nan = read_feel_number("NaN");
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
  EXPECT_EQ(parse_feel_literal("0x10"), FeelValue(std::string("0x10")));
  EXPECT_EQ(parse_feel_literal("1e"), FeelValue(std::string("1e")));
}

TEST(FeelNumbers, WrittenWithoutExponentAndWholeWithoutPoint) {
  EXPECT_EQ(format_feel_number(3.5), "3.5");
  EXPECT_EQ(format_feel_number(5.0), "5");
  EXPECT_EQ(format_feel_number(1e15 + 1), "1000000000000001");
  EXPECT_EQ(format_feel_number(-0.0), "0");
  EXPECT_EQ(format_feel_number(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(format_feel_number(1e20), "100000000000000000000");
  EXPECT_EQ(format_feel_number(-2.5e-5), "-0.000025");
  EXPECT_EQ(format_feel_number(std::nan("")), "NaN");
  EXPECT_EQ(format_feel_number(INFINITY), "inf");
  EXPECT_EQ(format_feel_number(-INFINITY), "-inf");
  // The smallest positive double has its first digit in the 324th decimal: two characters for
  // "0.", 323 zeros and a 5 make 326.
  EXPECT_EQ(format_feel_number(4.9406564584124654e-324).size(), 326u);
}

}  // namespace
}  // namespace vel
