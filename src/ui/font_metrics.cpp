/*
 * Works out how large a TrueType face's em is compared with its line, straight from the font
 * bytes. A table is found by its tag in the directory, then its fields are read as big-endian
 * numbers; a read past the end gives none, which passes up to the caller. The ratio for the
 * carried face is computed once and kept.
 */
#include "ui/font_metrics.hpp"

#include <cstdint>
#include <string_view>

#include "ui/embedded.hpp"

namespace vel {
namespace {

std::optional<std::uint32_t> read_u32(std::span<const unsigned char> b, std::size_t at) {
  if (at + 4 > b.size()) return std::nullopt;
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

std::optional<int> read_16(std::span<const unsigned char> b, std::size_t at, bool is_signed) {
  if (at + 2 > b.size()) return std::nullopt;
  // The high byte comes first: FF 38 is 65336 unsigned or -200 signed.
  const auto v = static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
  return is_signed ? static_cast<int>(static_cast<std::int16_t>(v)) : static_cast<int>(v);
}

// The offset of a table in the face, from its table directory.
std::optional<std::size_t> table_offset(std::span<const unsigned char> ttf, std::string_view tag) {
  const auto count = read_16(ttf, 4, false);
  if (!count) return std::nullopt;
  for (int i = 0; i < *count; ++i) {
    // Records of 16 bytes follow a 12 byte header, so i = 2 starts at 44 and its offset field at
    // 52.
    const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
    if (record + 16 > ttf.size()) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(ttf.data() + record), 4) != tag) continue;
    const auto offset = read_u32(ttf, record + 8);
    if (!offset) return std::nullopt;
    return *offset;
  }
  return std::nullopt;
}

}  // namespace

std::optional<float> em_per_line_height(std::span<const unsigned char> ttf) {
  const auto head = table_offset(ttf, "head");
  const auto hhea = table_offset(ttf, "hhea");
  if (!head || !hhea) return std::nullopt;
  const auto units_per_em = read_16(ttf, *head + 18, false);
  const auto ascender = read_16(ttf, *hhea + 4, true);
  const auto descender = read_16(ttf, *hhea + 6, true);
  if (!units_per_em || !ascender || !descender || *ascender - *descender <= 0) return std::nullopt;
  // Descenders are usually negative, so subtracting one lengthens the line: 2048 / (1900 + 500) is
  // about 0.853.
  return static_cast<float>(*units_per_em) / static_cast<float>(*ascender - *descender);
}

float carried_em_size(float line_height) {
  // With the fallback of 1 the em equals the line height.
  static const float ratio = em_per_line_height(embedded::ubuntu_light_ttf()).value_or(1.0f);
  return line_height * ratio;
}

}  // namespace vel
