#pragma once

#include <string>
#include <string_view>

namespace vel {

// Unicode text helpers over UTF-8 (GLib underneath). Invalid UTF-8 is handled without failing: bytes that are
// not valid UTF-8 are passed through unchanged by lower-casing and count as non-blank.
std::string unicode_lower(std::string_view text);
// The same, appended to the text given.
void append_unicode_lower(std::string& out, std::string_view text);
// Whether `lowered` is the text lower-cased, read without lower-casing the text anew: the characters that
// lower-casing keeps are compared as they stand.
bool is_unicode_lower_of(std::string_view lowered, std::string_view text);
bool is_unicode_space(char32_t c);  // the Unicode White_Space property
std::string_view unicode_trim(std::string_view text);
std::string_view unicode_trim_start(std::string_view text);
std::string_view unicode_trim_end(std::string_view text);
bool is_blank(std::string_view text);  // empty or only white space
inline bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}
void append_utf8(std::string& out, char32_t c);

}  // namespace vel
