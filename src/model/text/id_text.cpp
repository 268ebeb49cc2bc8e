#include "model/text/id_text.hpp"

#include <array>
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
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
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

// The two hex digits of every byte value.
constexpr std::array<std::array<char, 2>, 256> hex_pairs = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  for (std::size_t b = 0; b < 256; ++b) pairs[b] = {hex_digits[b >> 4], hex_digits[b & 0xf]};
  return pairs;
}();

}  // namespace

// Formed whole and appended at once: snapshots of large repositories write hundreds of thousands of ids.
void append_id_text(std::string& out, const Id& id) {
  char text[36] = {};
  text[8] = text[13] = text[18] = text[23] = '-';
  for (std::size_t i = 0; i < 16; ++i)
    std::memcpy(text + hyphenated_byte_at[i], hex_pairs[id.bytes[i]].data(), 2);
  out.append(text, sizeof text);
}

std::string id_text(const Id& id) {
  std::string out;
  out.reserve(36);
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
    body = text.substr(1, 36);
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
