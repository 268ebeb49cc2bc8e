#include "model/text/unicode.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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

// Lower-cases each valid run through GLib; invalid bytes and null bytes, at which GLib stops, pass through.
// The road for texts whose lower-casing looks at a character's neighbours.
void append_lower_by_runs(std::string& out, std::string_view text) {
  std::size_t start = 0;
  auto flush = [&](std::size_t end) {
    if (end <= start) return;
    gchar* lower = g_utf8_strdown(text.data() + start, static_cast<gssize>(end - start));
    out += lower;
    g_free(lower);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    if (byte == 0 || (byte >= 0x80 && decode_at(text, i, len) == static_cast<gunichar>(-1))) {
      flush(i);
      out += text[i];
      start = i + 1;
    }
    i += len;
  }
  flush(text.size());
}

// What lower-casing makes of each character on its own in the program's locale, taken from GLib once: a
// character that is neither an upper-case nor a title-case letter stays as it is. The characters are looked
// up by pages of 256.
class LowerTable {
 public:
  struct Entry {
    std::uint8_t length = 0;  // 0: the character stays; `contextual`: depends on its neighbours
    char bytes[7] = {};
  };
  static constexpr std::uint8_t contextual = 0xFF;

  LowerTable() {
    pages_.emplace_back();  // page 0 of the table: nothing changes
    // No letter past the first two planes has a case.
    for (gunichar c = 0x80; c <= 0x1FFFF; ++c) {
      if (c == 0xD800) c = 0xE000;
      const GUnicodeType type = g_unichar_type(c);
      if (type != G_UNICODE_UPPERCASE_LETTER && type != G_UNICODE_TITLECASE_LETTER) continue;
      std::string alone;
      append_utf8(alone, c);
      gchar* lower = g_utf8_strdown(alone.data(), static_cast<gssize>(alone.size()));
      const std::string_view lowered(lower);
      Entry entry;
      // The capital sigma lower-cases by whether a letter follows it.
      if (c == 0x03A3 || lowered.size() > sizeof(entry.bytes)) {
        entry.length = contextual;
      } else if (lowered != alone) {
        entry.length = static_cast<std::uint8_t>(lowered.size());
        std::copy(lowered.begin(), lowered.end(), entry.bytes);
      }
      g_free(lower);
      if (entry.length == 0) continue;
      std::uint16_t& page = page_of_[c >> 8];
      if (page == 0) {
        page = static_cast<std::uint16_t>(pages_.size());
        pages_.emplace_back();
      }
      pages_[page][c & 0xFF] = entry;
    }
  }
  const Entry& operator[](gunichar c) const { return pages_[page_of_[c >> 8]][c & 0xFF]; }

 private:
  std::array<std::uint16_t, 0x110000 / 256> page_of_{};
  std::vector<std::array<Entry, 256>> pages_;
};

const LowerTable& lower_table() {
  static const LowerTable table;
  return table;
}

constexpr std::uint64_t each_byte = 0x0101010101010101u;

// Eight bytes of text, or none when fewer are left.
bool load_word(std::string_view text, std::size_t at, std::uint64_t& word) {
  if (at + 8 > text.size()) return false;
  std::memcpy(&word, text.data() + at, 8);
  return true;
}

bool is_ascii_word(std::uint64_t word) {
  return (word & (0x80 * each_byte)) == 0;
}

// The eight ASCII bytes with their capitals made small: a byte from 'A' to 'Z' gains 0x20.
std::uint64_t lower_ascii_word(std::uint64_t word) {
  const std::uint64_t from_a = word + (0x80 - 'A') * each_byte;
  const std::uint64_t past_z = word + (0x80 - 'Z' - 1) * each_byte;
  return word | ((from_a & ~past_z & (0x80 * each_byte)) >> 2);
}

char lower_ascii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blocks of bytes taken at once, two vectors of the compiler's to a block.
constexpr std::size_t block = 32;
constexpr std::size_t half = block / 2;
using Vector = unsigned char __attribute__((vector_size(half)));

Vector load_vector(const char* bytes) {
  Vector v;
  std::memcpy(&v, bytes, half);
  return v;
}

// Capitals made small: a byte from 'A' to 'Z' gains 0x20.
Vector lower_vector(Vector v) {
  const auto capital =
      reinterpret_cast<Vector>(v - static_cast<unsigned char>('A') < static_cast<unsigned char>(26));
  return v + (capital & static_cast<unsigned char>(0x20));
}

bool is_zero(Vector v) {
  std::uint64_t lanes[2];
  std::memcpy(lanes, &v, half);
  return (lanes[0] | lanes[1]) == 0;
}

// Lowers a block into `out`, which may be the block itself; false when it holds bytes above ASCII, and `out`
// then holds no use.
bool lower_ascii_block(const char* text, char* out) {
  const Vector first = load_vector(text), second = load_vector(text + half);
  const Vector lowered[2] = {lower_vector(first), lower_vector(second)};
  std::memcpy(out, lowered, block);
  return is_zero((first | second) & static_cast<unsigned char>(0x80));
}

// Whether a block of ASCII bytes lowers to the kept block.
bool ascii_block_lowers_to(const char* text, const char* lowered) {
  const Vector first = load_vector(text), second = load_vector(text + half);
  const Vector differs = (lower_vector(first) ^ load_vector(lowered)) |
                         (lower_vector(second) ^ load_vector(lowered + half)) |
                         ((first | second) & static_cast<unsigned char>(0x80));
  return is_zero(differs);
}

// Lowers a whole text of ASCII in place, block by block, the last block ending at the text's end (lowering
// twice changes nothing) and a short text in a block of its own; false when it holds bytes above ASCII.
bool lower_ascii_in_place(char* text, std::size_t size) {
  if (size < block) {
    char padded[block] = {};
    std::memcpy(padded, text, size);
    const bool ascii = lower_ascii_block(padded, padded);
    std::memcpy(text, padded, size);
    return ascii;
  }
  for (std::size_t k = 0; k + block <= size; k += block)
    if (!lower_ascii_block(text + k, text + k)) return false;
  return lower_ascii_block(text + size - block, text + size - block);
}

// Whether the text is ASCII and lowers to the kept text of the same size, taken as above.
bool ascii_lowers_to(std::string_view text, std::string_view lowered) {
  const std::size_t size = text.size();
  if (size < block) {
    char padded_text[block] = {}, padded_lowered[block] = {};
    std::memcpy(padded_text, text.data(), size);
    std::memcpy(padded_lowered, lowered.data(), size);
    return ascii_block_lowers_to(padded_text, padded_lowered);
  }
  for (std::size_t k = 0; k + block <= size; k += block)
    if (!ascii_block_lowers_to(text.data() + k, lowered.data() + k)) return false;
  return ascii_block_lowers_to(text.data() + size - block, lowered.data() + size - block);
}

}  // namespace

void append_unicode_lower(std::string& out, std::string_view text) {
  const LowerTable& table = lower_table();
  const std::size_t first = out.size();
  // Room for the lowered text, which most often has the text's length. Plain ASCII is lowered where it was
  // copied; otherwise every byte is written again from the text.
  out += text;
  if (lower_ascii_in_place(out.data() + first, text.size())) return;
  std::size_t at = first;  // where the next lowered byte goes; `out` grows only for longer forms
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + block <= text.size() && lower_ascii_block(text.data() + i, out.data() + at)) {
      i += block;
      at += block;
      continue;
    }
    std::uint64_t word;
    if (load_word(text, i, word) && is_ascii_word(word)) {
      word = lower_ascii_word(word);
      std::memcpy(out.data() + at, &word, 8);
      i += 8;
      at += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out[at++] = lower_ascii(text[i++]);
      continue;
    }
    std::size_t len;
    const gunichar c = decode_at(text, i, len);
    const LowerTable::Entry* entry = c == static_cast<gunichar>(-1) ? nullptr : &table[c];
    if (entry && entry->length == LowerTable::contextual) {
      out.resize(first);
      append_lower_by_runs(out, text);
      return;
    }
    const std::string_view lowered =
        entry && entry->length != 0 ? std::string_view(entry->bytes, entry->length) : text.substr(i, len);
    // Room for what is left of the text behind this character's form.
    const std::size_t needed = at + lowered.size() + (text.size() - i - len);
    if (needed > out.size()) out.resize(needed);
    std::memcpy(out.data() + at, lowered.data(), lowered.size());
    at += lowered.size();
    i += len;
  }
  out.resize(at);
}

std::string unicode_lower(std::string_view text) {
  std::string out;
  append_unicode_lower(out, text);
  return out;
}

bool is_unicode_lower_of(std::string_view lowered, std::string_view text) {
  if (lowered.size() == text.size() && ascii_lowers_to(text, lowered)) return true;
  const LowerTable& table = lower_table();
  std::size_t at = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + block <= text.size() && at + block <= lowered.size() &&
        ascii_block_lowers_to(text.data() + i, lowered.data() + at)) {
      i += block;
      at += block;
      continue;
    }
    std::uint64_t word, kept;
    if (load_word(text, i, word) && is_ascii_word(word) && load_word(lowered, at, kept)) {
      if (lower_ascii_word(word) != kept) return false;
      i += 8;
      at += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (at == lowered.size() || lowered[at] != lower_ascii(text[i])) return false;
      ++i;
      ++at;
      continue;
    }
    std::size_t len;
    const gunichar c = decode_at(text, i, len);
    const LowerTable::Entry* entry = c == static_cast<gunichar>(-1) ? nullptr : &table[c];
    if (entry && entry->length == LowerTable::contextual) return lowered == unicode_lower(text);
    const std::string_view form =
        entry && entry->length != 0 ? std::string_view(entry->bytes, entry->length) : text.substr(i, len);
    if (lowered.substr(at, form.size()) != form) return false;
    at += form.size();
    i += len;
  }
  return at == lowered.size();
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
