#include "model/text/id_text.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace vel {

namespace {

constexpr std::string_view urn_prefix = "urn:uuid:";
constexpr std::array<std::size_t, 5> group_lengths = {8, 4, 4, 4, 12};

// The value of every byte as a hex digit, -1 where it is none: one load per digit of the ids a document
// reads.
constexpr std::array<std::int8_t, 256> hex_values = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int c = 0; c < 10; ++c) values['0' + c] = static_cast<std::int8_t>(c);
  for (int c = 0; c < 6; ++c) {
    values['a' + c] = static_cast<std::int8_t>(10 + c);
    values['A' + c] = static_cast<std::int8_t>(10 + c);
  }
  return values;
}();

int hex_value(char c) {
  return hex_values[static_cast<unsigned char>(c)];
}

bool has_urn_prefix(std::string_view text) {
  if (text.size() < urn_prefix.size()) return false;
  for (std::size_t i = 0; i < urn_prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != urn_prefix[i]) return false;
  }
  return true;
}

Result<Id> refuse(std::string message) {
  return Result<Id>::failure(std::move(message));
}

Id id_of_digits(std::string_view digits) {
  Id id;
  for (std::size_t i = 0; i < 16; ++i)
    id.bytes[i] = static_cast<std::uint8_t>(hex_value(digits[2 * i]) * 16 + hex_value(digits[2 * i + 1]));
  return id;
}

// Where the two digits of each byte stand in the hyphenated form.
constexpr std::array<std::uint8_t, 16> hyphenated_byte_at = {0,  2,  4,  6,  9,  11, 14, 16,
                                                             19, 21, 24, 26, 28, 30, 32, 34};

// The hyphenated form as the writer gives it, read straight into the id: the form of nearly every id read.
std::optional<Id> id_of_hyphenated(std::string_view text) {
  if (text.size() != id_text_size || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
    return std::nullopt;
  Id id;
  int invalid = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    int high = hex_value(text[hyphenated_byte_at[i]]), low = hex_value(text[hyphenated_byte_at[i] + 1]);
    invalid |= high | low;  // negative once any digit is not one
    id.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (invalid < 0) return std::nullopt;
  return id;
}

// The lower-case hex digits of four bytes, eight characters in their order from the lowest byte up: the
// nibbles are spread one to a byte and turned into digits together.
std::uint64_t hex_of_four(const std::uint8_t* bytes) {
  std::uint64_t x = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  x = (x | x << 16) & 0x0000ffff0000ffffu;
  x = (x | x << 8) & 0x00ff00ff00ff00ffu;
  const std::uint64_t nibbles = (x >> 4 & 0x000f000f000f000fu) | (x & 0x000f000f000f000fu) << 8;
  const std::uint64_t above_nine = (nibbles + 0x0606060606060606u) >> 4 & 0x0101010101010101u;
  return nibbles + 0x3030303030303030u + above_nine * ('a' - '0' - 10);
}

}  // namespace

void write_id_text(char* out, const Id& id) {
  char digits[32];
  for (std::size_t i = 0; i < 4; ++i) {
    std::uint64_t eight = hex_of_four(id.bytes.data() + 4 * i);
    if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
    std::memcpy(digits + 8 * i, &eight, 8);
  }
  std::memcpy(out, digits, 8);
  std::memcpy(out + 9, digits + 8, 4);
  std::memcpy(out + 14, digits + 12, 4);
  std::memcpy(out + 19, digits + 16, 4);
  std::memcpy(out + 24, digits + 20, 12);
  out[8] = out[13] = out[18] = out[23] = '-';
}

// Formed whole and appended at once: snapshots of large repositories write hundreds of thousands of ids.
void append_id_text(std::string& out, const Id& id) {
  char text[id_text_size];
  write_id_text(text, id);
  out.append(text, sizeof text);
}

std::string id_text(const Id& id) {
  std::string out;
  out.reserve(id_text_size);
  append_id_text(out, id);
  return out;
}

Result<Id> parse_id_text(std::string_view text) {
  if (auto id = id_of_hyphenated(text)) return *id;
  if (text.empty() || text.size() > 45) return refuse("invalid length: found " + std::to_string(text.size()));

  // The hyphenated body, and where it starts in the whole text.
  std::size_t start = 0;
  std::string_view body = text;
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
    start = 1;
    body = text.substr(1, id_text_size);
  } else if (text.size() == 45 && has_urn_prefix(text)) {
    start = urn_prefix.size();
    body = text.substr(start);
  }

  std::size_t hyphens = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '-') {
      ++hyphens;
    } else if (hex_value(c) < 0) {
      // Report the whole character, not one byte of it.
      std::size_t length = 1;
      auto lead = static_cast<unsigned char>(c);
      if (lead >= 0xf0)
        length = 4;
      else if (lead >= 0xe0)
        length = 3;
      else if (lead >= 0xc0)
        length = 2;
      return refuse("invalid character: found `" + std::string(body.substr(i, length)) + "` at " +
                    std::to_string(start + i));
    }
  }

  if (start == 0 && hyphens == 0) {
    if (body.size() != 32) return refuse("invalid length: found " + std::to_string(text.size()));
    return id_of_digits(body);
  }
  if (hyphens != 4) return refuse("invalid group count: expected 5, found " + std::to_string(hyphens + 1));

  std::string digits;
  digits.reserve(32);
  std::size_t group = 0, group_start = 0;
  for (std::size_t i = 0; i <= body.size(); ++i) {
    if (i < body.size() && body[i] != '-') continue;
    std::size_t length = i - group_start;
    if (length != group_lengths[group])
      return refuse("invalid group length in group " + std::to_string(group) + ": expected " +
                    std::to_string(group_lengths[group]) + ", found " + std::to_string(length));
    digits.append(body.substr(group_start, length));
    ++group;
    group_start = i + 1;
  }
  return id_of_digits(digits);
}

}  // namespace vel
