#include "panels/compare_names.hpp"

#include <algorithm>

#include "model/text/unicode.hpp"

namespace vel {

namespace {

bool is_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

unsigned char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : static_cast<unsigned char>(c);
}

// Byte order with unsigned bytes; a prefix is less.
std::strong_ordering compare_bytes(std::string_view a, std::string_view b) {
  return a.compare(b) <=> 0;
}

}  // namespace

std::strong_ordering compare_names(std::string_view a, std::string_view b) {
  std::strong_ordering lowered = std::strong_ordering::equal;
  if (is_ascii(a) && is_ascii(b)) {
    // The fast road for plain names; it orders as the Unicode road would.
    lowered = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return ascii_lower(x) <=> ascii_lower(y); });
  } else {
    // UTF-8 bytes order as their code points do.
    lowered = compare_bytes(unicode_lower(a), unicode_lower(b));
  }
  return lowered != 0 ? lowered : compare_bytes(a, b);
}

}  // namespace vel
