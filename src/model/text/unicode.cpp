#include "model/text/unicode.hpp"

#include <glib.h>

#include <algorithm>
#include <utility>

namespace vel {

namespace {

// Decodes the character at `i`; on invalid UTF-8 returns -1 and a length of one byte.
gunichar decode_at(std::string_view text, std::size_t i, std::size_t& length) {
  gunichar c = g_utf8_get_char_validated(text.data() + i, static_cast<gssize>(text.size() - i));
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
    length = 1;
    return static_cast<gunichar>(-1);
  }
  length = static_cast<std::size_t>(g_utf8_next_char(text.data() + i) - (text.data() + i));
  return c;
}

// The ASCII characters of the White_Space property: tab, line feed, vertical tab, form feed, carriage return
// and space.
bool is_ascii_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The characters above ASCII that have the Unicode White_Space property, as ranges.
constexpr std::pair<char32_t, char32_t> wide_white_space[] = {
    {0x0085, 0x0085}, {0x00a0, 0x00a0}, {0x1680, 0x1680}, {0x2000, 0x200a},
    {0x2028, 0x2029}, {0x202f, 0x202f}, {0x205f, 0x205f}, {0x3000, 0x3000},
};

}  // namespace

void append_unicode_lower(std::string& out, std::string_view text) {
  // Plain ASCII lower-cases letter by letter, as the Unicode road does in the program's locale.
  if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    const std::size_t first = out.size();
    out += text;
    for (std::size_t k = first; k < out.size(); ++k)
      if (out[k] >= 'A' && out[k] <= 'Z') out[k] = static_cast<char>(out[k] - 'A' + 'a');
    return;
  }
  out.reserve(out.size() + text.size());
  std::size_t start = 0;
  // Lower-case each valid run; invalid bytes pass through.
  auto flush = [&](std::size_t end) {
    if (end <= start) return;
    gchar* lower = g_utf8_strdown(text.data() + start, static_cast<gssize>(end - start));
    out += lower;
    g_free(lower);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    if (decode_at(text, i, len) == static_cast<gunichar>(-1)) {
      flush(i);
      out += text[i];
      start = i + 1;
    }
    i += len;
  }
  flush(text.size());
}

std::string unicode_lower(std::string_view text) {
  std::string out;
  append_unicode_lower(out, text);
  return out;
}

bool is_unicode_space(char32_t c) {
  if (c < 0x80) return is_ascii_space(static_cast<unsigned char>(c));
  for (const auto& [first, last] : wide_white_space)
    if (c >= first && c <= last) return true;
  return false;
}

std::string_view unicode_trim_start(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (!is_ascii_space(byte)) break;
      ++i;
      continue;
    }
    std::size_t len;
    gunichar c = decode_at(text, i, len);
    if (c == static_cast<gunichar>(-1) || !is_unicode_space(c)) break;
    i += len;
  }
  return text.substr(i);
}

std::string_view unicode_trim_end(std::string_view text) {
  // An ASCII byte is a whole character, so a text that ends in one that is not white space keeps its end.
  if (!text.empty() && static_cast<unsigned char>(text.back()) < 0x80 && !is_ascii_space(text.back()))
    return text;
  std::size_t end = 0;  // one past the last non-blank character
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len;
    gunichar c = decode_at(text, i, len);
    if (c == static_cast<gunichar>(-1) || !is_unicode_space(c)) end = i + len;
    i += len;
  }
  return text.substr(0, end);
}

std::string_view unicode_trim(std::string_view text) {
  return unicode_trim_end(unicode_trim_start(text));
}

bool is_blank(std::string_view text) {
  return unicode_trim_start(text).empty();
}

void append_utf8(std::string& out, char32_t c) {
  char buf[6];
  out.append(buf, static_cast<std::size_t>(g_unichar_to_utf8(static_cast<gunichar>(c), buf)));
}

}  // namespace vel
