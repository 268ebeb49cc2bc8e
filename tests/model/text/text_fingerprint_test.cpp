#include "model/text/text_fingerprint.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

namespace vel {
namespace text_fingerprint_test {

// Collects fingerprints and fails on two different texts that share one.
class Distinct {
 public:
  void add(std::uint64_t fingerprint, const std::string& what) {
    const auto [at, fresh] = seen_.emplace(fingerprint, what);
    EXPECT_TRUE(fresh || at->second == what) << '"' << what << "\" and \"" << at->second << '"';
  }
  std::size_t size() const { return seen_.size(); }

 private:
  std::unordered_map<std::uint64_t, std::string> seen_;
};

}  // namespace text_fingerprint_test

namespace {

using text_fingerprint_test::Distinct;

// Texts that differ in one bit of one byte, at every place and length across the blocks, the overlapping last
// words and the short forms, and texts that differ only in length by null bytes, each tell themselves apart.
TEST(TextFingerprint, TextsThatDifferInOneByteOrTheirLengthDiffer) {
  Distinct seen;
  const std::string base =
      "Verzorgt de \"intake\" van aanvragen, zie \\\\share\\map; Cliëntregistratie ΣΟΦΙΑ 2024.";
  for (std::size_t length = 0; length <= base.size(); ++length) {
    const std::string text = base.substr(0, length);
    seen.add(text_fingerprint(text), text);
    seen.add(text_fingerprint(std::string(length, '\0')), std::string(length, '\0'));
    for (std::size_t at = 0; at < length; ++at)
      for (const unsigned char bit : {0x01, 0x20, 0x80}) {
        std::string changed = text;
        changed[at] = static_cast<char>(changed[at] ^ bit);
        seen.add(text_fingerprint(changed), changed);
      }
  }
  EXPECT_GT(seen.size(), 10'000u);
  EXPECT_EQ(text_fingerprint(base), text_fingerprint(std::string(base)));
}

// A row of two texts taken by seeding the second with the first: the same bytes split at another place, or
// the two swapped, give another fingerprint.
TEST(TextFingerprint, RowsOfTwoTextsSplitElsewhereDiffer) {
  Distinct seen;
  const std::string whole = "Klantportaal 7Verzorgt de intake van aanvragen voor afdeling 7.";
  for (std::size_t split = 0; split <= whole.size(); ++split) {
    const std::string first = whole.substr(0, split), second = whole.substr(split);
    seen.add(text_fingerprint(second, text_fingerprint(first)), first + "|" + second);
    seen.add(text_fingerprint(first, text_fingerprint(second)), second + "|" + first);
  }
  // Only the whole text after an empty one, and before one, is counted twice.
  EXPECT_EQ(seen.size(), 2 * whole.size());
}

}  // namespace
}  // namespace vel
