/*
 * Pins down two promises of the JSON reader. The UTF-8 check gets each byte sequence behind
 * prefixes of several lengths, alone and with text after it, so its verdict cannot depend on where
 * the sequence falls. The parser gets each text twice, without a member filter and with one, and
 * both runs must agree on success, error text and recorded positions before the filtered values
 * are checked for null.
 */
#include "document/json/json_parse.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

// Each sequence is judged where it stands: first, straddling the eight-byte blocks of plain text, and last.
TEST(Utf8Check, AcceptsEveryScalarValueInItsShortestFormOnly) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"a", true},
      {"\xc3\xa9", true},
      {"\xe2\x82\xac", true},
      {"\xf0\x9f\x98\x80", true},
      {"\xf4\x8f\xbf\xbf", true},  // U+10FFFF
      {"\xef\xbb\xbf", true},      // a byte-order mark is text like any other
      {std::string(1, '\0'), true},
      {"\xe9", false},
      {"\x80", false},
      {"\xc0\xaf", false},          // overlong
      {"\xe0\x80\xaf", false},      // overlong
      {"\xf0\x80\x80\xaf", false},  // overlong
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // above U+10FFFF
      {"\xf5\x80\x80\x80", false},
      {"\xc3", false},  // cut short
      {"\xe2\x82", false},
      {"\xc3\x28", false},
  };
  for (const auto& c : cases) {
    // These lengths fall on both sides of a block edge: after 7 bytes the two-byte \xc3\xa9 ends
    // one block and starts the next, and after 8 it opens a block.
    for (std::size_t before : {0, 5, 7, 8, 15, 16}) {
      std::string text = std::string(before, 'x') + c.bytes;
      EXPECT_EQ(is_valid_utf8(text), c.valid) << before << " bytes before case " << &c - cases;
      if (c.bytes.empty()) continue;
      // With plain bytes behind it, a sequence cut short such as \xe2\x82 meets a wrong byte
      // instead of the end of the text, which is a separate way to fail.
      EXPECT_EQ(is_valid_utf8(text + std::string(9, 'y')), c.valid)
          << before << " bytes before case " << &c - cases;
    }
  }
}

// A member passed over is parsed as fully as one kept: every refusal and every position is the same, and its
// value is null.
TEST(JsonParse, MembersPassedOverAreRefusedAndPlacedAsWhenKept) {
  // The filter wants type whatever the tag is, and b only when the tag is open.
  constexpr ReadMembers only_type{"type", [](std::string_view tag, std::string_view key) {
                                    return key == "type" || (tag == "open" && key == "b");
                                  }};
  // Inside the object this makes 128 levels, and with one more array 129; both runs must give the
  // same answer at either depth.
  const std::string depth_127 = std::string(127, '[') + std::string(127, ']');
  const std::string texts[] = {
      R"({"type":"x","a":[1,{"b":[true,null,"\u00e9"]}],"b":2})",
      R"({"type":"open","a":1,"b":{"c":[1,2]}})",
      R"({"a":{"b":1},"type":"open","b":[3]})",
      R"({"type":"x","a":[1,2})",
      R"({"type":"x","a":[1,2]]})",
      R"({"type":"x","a":1e400})",
      R"({"type":"x","a":"\udc00"})",
      R"({"type":"x","a":{"\ud800":1}})",
      R"({"type":"x","a":{"b" 1}})",
      R"({"type":"x","a":tru})",
      R"({"type":"x","a":"open)",
      R"({"type":"x","a":)" + depth_127 + "}",
      R"({"type":"x","a":[)" + depth_127 + "]}",
      R"(["type","a",[1,2]])",
      "{\"type\":\"x\",\"a\":\"caf\xe9\"}",
  };
  for (const std::string& text : texts) {
    ParsedJson kept, passed;
    const Status whole = parse_json(text, kept);
    const Status filtered = parse_json(text, passed, TextBytes::Unchecked, &only_type);
    ASSERT_EQ(whole.ok(), filtered.ok()) << text;
    if (!whole) {
      EXPECT_EQ(whole.error(), filtered.error()) << text;
      continue;
    }
    ASSERT_EQ(kept.spots.size(), passed.spots.size()) << text;
    for (std::size_t i = 0; i < kept.spots.size(); ++i) {
      EXPECT_EQ(kept.spots[i].key_end, passed.spots[i].key_end) << text;
      EXPECT_EQ(kept.spots[i].value_end, passed.spots[i].value_end) << text;
    }
    EXPECT_EQ(kept.end, passed.end) << text;
    if (!passed.dom.IsObject()) continue;
    const auto& first = *passed.dom.MemberBegin();
    // The tag counts only as the first member: in the third text a comes before type, so the tag
    // is empty here and b must be null although type says open.
    const std::string_view tag =
        string_of(first.name) == "type" && first.value.IsString() ? string_of(first.value) : "";
    for (auto m = passed.dom.MemberBegin(); m != passed.dom.MemberEnd(); ++m) {
      const bool read = only_type.reads(tag, string_of(m->name));
      EXPECT_EQ(m->value.IsNull(), !read) << text << " " << string_of(m->name);
    }
  }
}

}  // namespace
}  // namespace vel
