/*
 * Tests writing an Id as text and reading it back. id_text must give one form, in lower case with
 * hyphens; parse_id_text takes several shapes and gives either the Id or a message. Every byte
 * value goes through both functions, and refusals are compared word for word.
 */
#include "model/text/id_text.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

constexpr std::string_view canonical = "67e55044-10b1-426f-9247-bb680e5fe0c8";

TEST(IdText, WritesLowerCaseHyphenatedBytesInOrder) {
  Id id;
  // 17 is 0x11, so the bytes run 0x00, 0x11 up to 0xff and each shows its place by a doubled
  // digit.
  for (std::size_t i = 0; i < 16; ++i) id.bytes[i] = static_cast<std::uint8_t>(i * 17);
  EXPECT_EQ(id_text(id), "00112233-4455-6677-8899-aabbccddeeff");
}

// Every byte value in every place writes its own two digits: the digits of neighbouring bytes are formed
// together, so a carry or a shifted nibble would show in a neighbour.
TEST(IdText, EveryByteValueInEveryPlaceWritesItsTwoDigits) {
  // Offset in the text of each byte's first digit. Steps of 3 instead of 2 skip the hyphens at 8,
  // 13, 18 and 23.
  constexpr std::size_t places[] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
  for (int value = 0; value < 256; ++value) {
    for (std::size_t i = 0; i < 16; ++i) {
      Id id;
      // The other bytes hold the complement, so they differ from the tested one in each bit: 0x1f
      // stands among 0xe0.
      id.bytes.fill(static_cast<std::uint8_t>(255 - value));
      id.bytes[i] = static_cast<std::uint8_t>(value);
      const std::string text = id_text(id);
      ASSERT_EQ(text.substr(places[i], 2), (std::string{hex_digits[value >> 4], hex_digits[value & 0xf]}))
          << value << " at byte " << i;
      ASSERT_EQ(parse_id_text(text).value().bytes, id.bytes) << text;
    }
  }
}

TEST(IdText, AcceptedShapesReadAsTheSameIdAndWriteBackCanonically) {
  for (std::string_view text :
       {"67e55044-10b1-426f-9247-bb680e5fe0c8", "67E55044-10B1-426F-9247-BB680E5FE0C8",
        "67e5504410b1426f9247bb680e5fe0c8", "{67e55044-10b1-426f-9247-bb680e5fe0c8}",
        "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8", "URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8"}) {
    auto id = parse_id_text(text);
    ASSERT_TRUE(id) << text << ": " << id.error();
    EXPECT_EQ(id_text(*id), canonical) << text;
  }
}

TEST(IdText, RefusalsSayWhatWasWrong) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  // Positions count from the start of the whole text, brace or prefix included: the wrong g is at
  // 35 in the id, plus 9 for the prefix, so 44. Groups count from 0 and the first wrong one is
  // named. A bad character is shown whole, even when it takes two bytes.
  const Case cases[] = {
      {"", "invalid length: found 0"},
      {"12", "invalid length: found 2"},
      {" 67e55044-10b1-426f-9247-bb680e5fe0c8", "invalid character: found ` ` at 0"},
      {"67e55044-10b1-426f-9247-bb680e5fe0c8 ", "invalid character: found ` ` at 36"},
      {"{67e55044-10b1-426f-9247-bb680e5fe0cx}", "invalid character: found `x` at 36"},
      {"urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0cg", "invalid character: found `g` at 44"},
      {"67e55044-10b1-426f-9247-bb680e5fe0c8-0", "invalid group count: expected 5, found 6"},
      {"67e5504-410b1-426f-9247-bb680e5fe0c8", "invalid group length in group 0: expected 8, found 7"},
      {"67e55044-10b1-426f-92470-b680e5fe0c8", "invalid group length in group 3: expected 4, found 5"},
      {"67e5504410b1426f9247bb680e5fe0c8aa", "invalid length: found 34"},
      {"0123456789012345678901234567890123456789012345", "invalid length: found 46"},
      {"67e55044-10b1-426f-9247-bb680e5fe0é", "invalid character: found `é` at 34"},
      {"x7e55044-10b1-426f-9247-bb680e5fe0c8", "invalid character: found `x` at 0"},
      {"67e55044-10b1-426f-9247-bb680e5fe0-8", "invalid group count: expected 5, found 6"},
  };
  for (const auto& c : cases) {
    auto id = parse_id_text(c.text);
    // Ends the test on an accepted text, so error() below is read only from a refusal.
    ASSERT_FALSE(id) << c.text;
    EXPECT_EQ(id.error(), c.message) << c.text;
  }
}

}  // namespace
}  // namespace vel
