/*
 * Compares the exact text the JSON writer appends to a string: numbers, escaped strings and the
 * commas between nested values. Small helpers write one number into an empty string, so a case
 * sees that number's text and nothing else. Costs are doubles and coordinates are floats, with
 * different rules for when an exponent appears and for values that are not finite.
 */
#include "document/json/json_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace vel {
namespace {

std::string cost_text(double v) {
  std::string s;
  JsonWriter(s).cost(v);
  return s;
}

std::string coordinate_text(float v) {
  std::string s;
  JsonWriter(s).coordinate(v);
  return s;
}

TEST(JsonWriter, CostNotation) {
  // The cases stand on both sides of each switch to an exponent: 0.00001 is written out but 1e-6
  // is not, and 9999999999999998.0 is written out but 1e16 is not.
  const std::pair<double, std::string_view> cases[] = {
      {1500, "1500.0"},
      {0.25, "0.25"},
      {0.00001, "0.00001"},
      {1e16, "1e16"},
      {1.5e-7, "1.5e-7"},
      {0, "0.0"},
      {-2.5, "-2.5"},
      {9999999999999998.0, "9999999999999998.0"},
      {0.1, "0.1"},
      {1e-6, "1e-6"},
      {123456.789, "123456.789"},
      {2.5e20, "2.5e20"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(cost_text(v), text) << v;
}

TEST(JsonWriter, CostThatIsNotFiniteIsNull) {
  EXPECT_EQ(cost_text(std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(cost_text(std::nan("")), "null");
}

TEST(JsonWriter, CoordinateNotationIsTheShortestFloatText) {
  // The range written without an exponent differs from that of costs: 0.000001 still has none
  // here, while 1e13 already has one. 33.333332 needs the float's own shortest digits; widened to
  // a double it would take more of them.
  const std::pair<float, std::string_view> cases[] = {
      {33.333332f, "33.333332"}, {-0.5f, "-0.5"},     {120, "120.0"},
      {1e13f, "1e13"},           {1.5e-7f, "1.5e-7"}, {0, "0.0"},
      {0.000001f, "0.000001"},   {10.25f, "10.25"},   {9999999e6f, "9999999000000.0"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(coordinate_text(v), text) << v;
}

TEST(JsonWriter, CoordinateThatIsNotFiniteIsWrittenAsZero) {
  EXPECT_EQ(coordinate_text(std::numeric_limits<float>::infinity()), "0.0");
  EXPECT_EQ(coordinate_text(std::nanf("")), "0.0");
}

TEST(JsonWriter, StringsEscapeQuotesBackslashesAndControlsOnly) {
  std::string s;
  constexpr char raw[] = "a\"b\\c\nd\te\x01\x1f\b\f\r é ë \x7f";
  // The length leaves out the literal's closing zero byte, so the only zero byte in the text is
  // the one added on purpose below.
  std::string text(raw, sizeof raw - 1);
  text += '\0';
  append_json_string(s, text);
  EXPECT_EQ(s, "\"a\\\"b\\\\c\\nd\\te\\u0001\\u001f\\b\\f\\r é ë \x7f\\u0000\"");
}

TEST(JsonWriter, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
  // Each byte that belongs to no valid sequence gets its own replacement: the surrogate's three
  // bytes give three characters, and the cut-short \xe2\x82 gives two.
  const std::pair<std::string, std::string> cases[] = {
      {"caf\xe9", "caf\uFFFD"},
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xc0\xaf", "\uFFFD\uFFFD"},                      // an overlong form
      {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"a\xe2\x82", "a\uFFFD\uFFFD"},                    // cut short
      {"\xf0\x9f\x98\x80 \u20ac \u00e9", "\xf0\x9f\x98\x80 \u20ac \u00e9"},
  };
  for (const auto& [text, written] : cases) {
    std::string s;
    append_json_string(s, text);
    EXPECT_EQ(s, "\"" + written + "\"") << text;
  }
}

// Long runs of plain bytes are passed over several at a time: a byte to escape or check is found wherever it
// stands in such a run.
TEST(JsonWriter, EscapesAtEveryPlaceInALongText) {
  const std::pair<std::string, std::string> specials[] = {
      {"\"", "\\\""},   {"\\", "\\\\"},       {"\n", "\\n"},      {"\x01", "\\u0001"},
      {"\x7f", "\x7f"}, {"\u00e9", "\u00e9"}, {"\xe9", "\uFFFD"},
  };
  for (const auto& [special, written] : specials) {
    // Places 0 to 17 cover every offset within two blocks of eight bytes, or one of sixteen, and
    // the start of the next.
    for (std::size_t at = 0; at <= 17; ++at) {
      std::string s;
      append_json_string(s, std::string(at, 'a') + special + std::string(9, 'b'));
      EXPECT_EQ(s, "\"" + std::string(at, 'a') + written + std::string(9, 'b') + "\"") << at;
    }
  }
}

TEST(JsonWriter, PlacesCommasBetweenMembersAndItems) {
  std::string s;
  JsonWriter out(s);
  out.begin_object();
  out.key("a");
  out.begin_array();
  out.integer(1);
  out.integer(-2);
  out.begin_object();
  out.end_object();
  out.end_array();
  out.key("b");
  out.null();
  out.end_object();
  // Ending the line also resets the comma state: the array that follows is a new top-level value
  // and gets no comma before it.
  out.end_line();
  out.begin_array();
  out.end_array();
  EXPECT_EQ(s, "{\"a\":[1,-2,{}],\"b\":null}\n[]");
}

}  // namespace
}  // namespace vel
