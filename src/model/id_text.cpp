/*
 * Converts ids to text and back. Writing gives lowercase hex digits with hyphens. Reading tries
 * that 36-character form first and, when it does not fit, takes a slower path that also accepts 32
 * bare digits, the hyphenated form in braces and the one after a urn prefix. The slower path
 * checks characters, then the number of groups, then their lengths, and its refusal names the
 * first check that fails.
 */
#include "model/id_text.hpp"

#include <array>
#include <optional>
#include <string>

namespace vel {

namespace {

constexpr std::string_view hex_digits = "0123456789abcdef";
constexpr std::string_view urn_prefix = "urn:uuid:";
constexpr std::array<std::size_t, 5> group_lengths = {8, 4, 4, 4, 12};

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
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

// Needs at least 32 digits already checked: a -1 from hex_value would be mixed into a byte
// unnoticed. "4a" gives 4 * 16 + 10 = 74.
Id id_of_digits(std::string_view digits) {
  Id id;
  for (std::size_t i = 0; i < 16; ++i)
    id.bytes[i] = static_cast<std::uint8_t>(hex_value(digits[2 * i]) * 16 + hex_value(digits[2 * i + 1]));
  return id;
}

// The hyphenated form as the writer gives it, read straight into the id: the form of nearly every id read.
std::optional<Id> id_of_hyphenated(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  Id id;
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    // The hyphens stand before bytes 4, 6, 8 and 10, at text positions 8, 13, 18 and 23. Four
    // hyphens and 32 digits use up the 36 characters exactly, so no read passes the end.
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      if (text[at++] != '-') return std::nullopt;
    }
    int high = hex_value(text[at]), low = hex_value(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    id.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    at += 2;
  }
  return id;
}

}  // namespace

// Formed whole and appended at once: snapshots of large repositories write hundreds of thousands of ids.
void append_id_text(std::string& out, const Id& id) {
  char text[36];
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text[at++] = '-';
    text[at++] = hex_digits[id.bytes[i] >> 4];
    text[at++] = hex_digits[id.bytes[i] & 0xf];
  }
  out.append(text, at);
}

std::string id_text(const Id& id) {
  std::string out;
  out.reserve(36);
  append_id_text(out, id);
  return out;
}

Result<Id> parse_id_text(std::string_view text) {
  if (auto id = id_of_hyphenated(text)) return *id;
  // The longest accepted form has 45 characters: 9 of prefix and 36 of body.
  if (text.empty() || text.size() > 45) return refuse("invalid length: found " + std::to_string(text.size()));

  // The hyphenated body, and where it starts in the whole text.
  std::size_t start = 0;
  std::string_view body = text;
  // With a lone brace or another length the body stays the whole text, and the check below refuses
  // the brace as an invalid character.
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
      // The lead byte of a UTF-8 character tells its length; substr cuts it short at the end of
      // the body. The reported position counts bytes from 0 in the whole text, wrapper included.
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

  // Bare digits count only without a wrapper; inside braces they are refused below as a single
  // group.
  if (start == 0 && hyphens == 0) {
    if (body.size() != 32) return refuse("invalid length: found " + std::to_string(text.size()));
    return id_of_digits(body);
  }
  // Four hyphens make five groups, which keeps `group` within group_lengths in the loop below.
  if (hyphens != 4) return refuse("invalid group count: expected 5, found " + std::to_string(hyphens + 1));

  std::string digits;
  digits.reserve(32);
  std::size_t group = 0, group_start = 0;
  // Runs one step past the last character, so that the end closes the final group as a hyphen
  // closes the others.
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
