#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "model/id.hpp"
#include "model/text/id_text.hpp"
#include "model/text/stored_names.hpp"

namespace vel {

// A cursor over JSON text, known to be valid UTF-8, that reads values of the plain shapes a document's
// records take straight into their fields. Each read answers false for anything but that plain shape (an
// escape by code point, a control character, a number it cannot convert exactly as the tree reader does, a
// value of another type), so that such text is left to the tree reader and its refusals.
struct JsonScanner {
  const char* at;
  const char* end;
};

inline JsonScanner scanner_of(std::string_view text) {
  return {text.data(), text.data() + text.size()};
}

inline void skip_blanks(JsonScanner& s) {
  while (s.at < s.end && (*s.at == ' ' || *s.at == '\n' || *s.at == '\r' || *s.at == '\t')) ++s.at;
}

// The next character after blanks, or 0 at the end.
inline char peek_token(JsonScanner& s) {
  skip_blanks(s);
  return s.at < s.end ? *s.at : '\0';
}

inline bool take_token(JsonScanner& s, char c) {
  if (peek_token(s) != c) return false;
  ++s.at;
  return true;
}

inline bool take_literal(JsonScanner& s, std::string_view word) {
  if (static_cast<std::size_t>(s.end - s.at) < word.size() ||
      std::memcmp(s.at, word.data(), word.size()) != 0)
    return false;
  s.at += word.size();
  return true;
}

inline bool take_null(JsonScanner& s) {
  return peek_token(s) == 'n' && take_literal(s, "null");
}

inline bool take_bool(JsonScanner& s, bool& out) {
  const char c = peek_token(s);
  if (c == 't' && take_literal(s, "true")) return out = true, true;
  if (c == 'f' && take_literal(s, "false")) return out = false, true;
  return false;
}

// A string without any escape, as a view into the text.
bool take_plain_string(JsonScanner& s, std::string_view& out);

// A string whose escapes are all of one character (\" \\ \/ \b \f \n \r \t).
bool take_string(JsonScanner& s, std::string& out);

// A member name without escapes and the colon after it.
inline bool take_key(JsonScanner& s, std::string_view& key) {
  return take_plain_string(s, key) && take_token(s, ':');
}

// An integer of at most 18 digits, without fraction or exponent.
bool take_integer(JsonScanner& s, std::int64_t& out);

bool take_i32(JsonScanner& s, std::int32_t& out);

// A number of at most 17 significant digits with an exponent of at most three digits, as the double nearest
// to it; integers as the tree reader gives them, through a 64-bit integer.
bool take_double(JsonScanner& s, double& out);

// A number as the float the tree reader makes of it: integers converted once, others through the double.
bool take_f32(JsonScanner& s, float& out);

// A UUID text, or a non-negative integer made into an id with the kind word.
bool take_id(JsonScanner& s, std::string_view kind_word, Id& out);
bool take_optional_id(JsonScanner& s, std::string_view kind_word, std::optional<Id>& out);

// An enumeration value written as its stored name.
template <class E>
bool take_enum(JsonScanner& s, E& out) {
  std::string_view name;
  if (!take_plain_string(s, name)) return false;
  auto value = value_of_stored_name<E>(name);
  if (!value) return false;
  out = *value;
  return true;
}

template <class E>
bool take_optional_enum(JsonScanner& s, std::optional<E>& out) {
  if (take_null(s)) return out.reset(), true;
  E value{};
  if (!take_enum(s, value)) return false;
  out = value;
  return true;
}

// The members of an object whose opening brace (and perhaps a first member) was taken: each name goes to
// `take_member`, which reads its value. Ends after the closing brace.
template <class TakeMember>
bool take_members(JsonScanner& s, bool after_member, TakeMember take_member) {
  for (;;) {
    const char c = peek_token(s);
    if (c == '}') return ++s.at, true;
    if (after_member) {
      if (c != ',') return false;
      ++s.at;
    }
    std::string_view key;
    if (!take_key(s, key) || !take_member(key)) return false;
    after_member = true;
  }
}

// The items of an array, each read by `take_item`.
template <class TakeItem>
bool take_items(JsonScanner& s, TakeItem take_item) {
  if (!take_token(s, '[')) return false;
  if (peek_token(s) == ']') return ++s.at, true;
  for (;;) {
    if (!take_item()) return false;
    const char c = peek_token(s);
    if (c != ']' && c != ',') return false;
    ++s.at;
    if (c == ']') return true;
  }
}

// Marks the field of that index as read; false when it was read before.
inline bool mark_field(std::uint32_t& seen, std::size_t index) {
  const std::uint32_t bit = std::uint32_t{1} << index;
  if (seen & bit) return false;
  seen |= bit;
  return true;
}

// The index below `count` whose field is named `key` (`name_of` gives a field's name by index), looked for
// from `next` on and around, or `count`; `next` moves past a field found, as members mostly come in the
// order of the fields.
template <class NameOf>
std::size_t find_field(std::size_t count, std::string_view key, std::size_t& next, NameOf name_of) {
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = next + k < count ? next + k : next + k - count;
    if (name_of(i) == key) {
      next = i + 1 == count ? 0 : i + 1;
      return i;
    }
  }
  return count;
}

// The member that names a line's kind, taken before its fields; met again, it is the tree reader's to refuse.
inline constexpr std::string_view line_tag_name = "type";

// Moves past the value of a member that no reader looks at, parsed but not kept; false where the tree reader
// must judge it (a fault in it, or nesting too deep for any record to hold it).
bool skip_unread_value(JsonScanner& s);

// The members of an object whose opening brace (and perhaps a first member) was taken, each one of the fields
// named, read by `take_field` from its index; the values of members of other names are passed over. A field
// met twice or a required field (a bit of `required` by index) that is absent leaves the object to the tree
// reader.
template <std::size_t N, class TakeField>
bool take_fields(JsonScanner& s, bool after_member, const std::array<std::string_view, N>& names,
                 std::uint32_t required, TakeField take_field) {
  static_assert(N <= 32, "each field needs a bit of a 32-bit mask");
  std::uint32_t seen = 0;
  std::size_t next = 0;
  return take_members(s, after_member,
                      [&](std::string_view key) {
                        const std::size_t i =
                            find_field(N, key, next, [&](std::size_t k) { return names[k]; });
                        if (i == N) return key != line_tag_name && skip_unread_value(s);
                        return mark_field(seen, i) && take_field(i);
                      }) &&
         (seen & required) == required;
}

// The same for an object at the cursor.
template <std::size_t N, class TakeField>
bool take_object_fields(JsonScanner& s, const std::array<std::string_view, N>& names, std::uint32_t required,
                        TakeField take_field) {
  return take_token(s, '{') && take_fields(s, false, names, required, take_field);
}

// Where the array or object at the cursor ends, found by its brackets outside strings, and its deepest
// nesting with itself as one; nothing when the text ends first. Only a guess at its extent: the tree reader
// judges it.
struct ValueExtent {
  const char* end = nullptr;
  int depth = 0;
};
std::optional<ValueExtent> find_container_extent(JsonScanner s);

}  // namespace vel
