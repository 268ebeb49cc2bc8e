#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/id.hpp"
#include "model/result.hpp"

namespace vel {

// Lower-case hexadecimal digits, indexed by value.
inline constexpr std::string_view hex_digits = "0123456789abcdef";

// The 36-character hyphenated lower-case text of an id.
std::string id_text(const Id& id);
void append_id_text(std::string& out, const Id& id);
// Writes those 36 characters at `out`.
void write_id_text(char* out, const Id& id);
inline constexpr std::size_t id_text_size = 36;

// Reads an id from its text: 32 hex digits, the hyphenated form, that form in braces or after "urn:uuid:"
// (prefix in any case); hex digits in either case. The failure text says what was wrong and where.
Result<Id> parse_id_text(std::string_view text);

}  // namespace vel
