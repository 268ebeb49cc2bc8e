/*
 * Reads and writes the record notation of the stored settings. parse_record_text lets Parser build
 * a tree of RecordValue items, each with its line and column; RecordReader then turns parts of
 * that tree into C++ values. Both stages keep the first error only. After a failure the
 * RecordReader methods return defaults or null, so a caller can read a whole structure and ask
 * failed() once at the end. The write functions append text that the parser accepts again.
 */
#include "settings/record_text.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vel {

namespace {

// Deeper nesting than the settings ever write is refused, so that a damaged value cannot exhaust the stack.
constexpr int max_depth = 64;

bool is_word_start(char c) {
  return g_ascii_isalpha(c) || c == '_';
}
bool is_word_char(char c) {
  return g_ascii_isalnum(c) || c == '_';
}
// Letters are taken along so that 1e5 and -inf stay whole, and so that a malformed 1.2abc is one
// token which RecordReader can name in its error.
bool is_number_char(char c) {
  return g_ascii_isalnum(c) || c == '.' || c == '+' || c == '-' || c == '_';
}
std::string at_position(std::string_view message, int line, int column) {
  return std::string(message) + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string unicode_escape(gunichar c) {
  // The longest result is 12 characters plus the closing zero: a backslash, u, two braces and 8
  // hex digits.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\u{%x}", static_cast<unsigned>(c));
  return buffer;
}

// Accepts a leading minus but no plus, and wants at least one digit, so "-" and "+5" are not
// integers.
bool is_integer(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Valid UTF-8, zero bytes included (an escape may give one).
bool is_valid_text(std::string_view text) {
  // g_utf8_validate_len rejects zero bytes, so the pieces between them are checked separately. For
  // "a", zero, "b" the pieces start at 0 and 2; then start becomes 4, past the size of 3, and the
  // loop ends.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    if (!g_utf8_validate_len(text.data() + start, end - start, nullptr)) return false;
    start = end + 1;
  }
  return true;
}

// Recursive descent over the text, one method per form. A method that returns false has set error_
// through fail, so callers just pass the false on.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  Result<RecordValue> parse() {
    RecordValue value;
    if (read_value(value, 0)) {
      // White space may follow the value, anything else may not.
      skip_space();
      if (pos_ < s_.size()) fail("trailing characters");
    }
    if (error_) return Result<RecordValue>::failure(*error_);
    return value;
  }

 private:
  // Gives a zero byte at the end, which none of the character tests accept. A real zero byte in
  // the text looks the same, so at_end is asked where the two must be told apart.
  char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  bool at_end() const { return pos_ >= s_.size(); }
  // Reading goes through here so that line and column stay in step with the position. The column
  // counts bytes: a two-byte character moves it by 2. Must not be called at the end of the text.
  void advance() {
    if (s_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }
  void skip_space() {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')) advance();
  }
  bool fail(std::string_view message) {
    // Later failures do not replace the first, which lies closest to the cause.
    if (!error_) error_ = at_position(message, line_, column_);
    return false;
  }
  bool expect(char c) {
    skip_space();
    if (peek() != c) return fail(std::string("expected `") + c + "`");
    advance();
    return true;
  }
  std::string take_while(bool (*accept)(char)) {
    std::size_t start = pos_;
    while (!at_end() && accept(peek())) advance();
    return std::string(s_.substr(start, pos_ - start));
  }

  bool read_value(RecordValue& out, int depth) {
    // The outermost value has depth 0, so depth 64 still passes and 65 is refused.
    if (depth > max_depth) return fail("nested too deeply");
    skip_space();
    // Taken after the white space, so that errors point at the value itself.
    out.line = line_;
    out.column = column_;
    char c = peek();
    // Must come before the tests on c, or the end of the text would be reported as an unexpected
    // character.
    if (at_end()) return fail("unexpected end of text");
    if (c == '(') return read_parenthesised(out, depth);
    if (c == '[') return read_list(out, depth);
    if (c == '"') return read_text(out);
    if (g_ascii_isdigit(c) || c == '-' || c == '+' || c == '.') {
      out.kind = RecordValue::Kind::Number;
      // The characters are kept as they are; whether they form a float or an index is decided when
      // RecordReader reads them.
      out.text = take_while(is_number_char);
      return true;
    }
    if (!is_word_start(c)) return fail(std::string("unexpected character `") + c + "`");
    out.kind = RecordValue::Kind::Word;
    out.text = take_while(is_word_char);
    skip_space();
    // A bare word keeps its items empty, and one with parentheses gets exactly one item holding
    // them. RecordReader tells the two apart by that.
    if (peek() != '(') return true;
    out.items.emplace_back();
    // The parentheses count as a level of their own. In Some((x:1)) the word has depth 0, its
    // parentheses 1, the record 2 and the number 3.
    return read_parenthesised(out.items.back(), depth + 1);
  }

  // "(" then named fields (a record) or plain values (a tuple), then ")".
  bool read_parenthesised(RecordValue& out, int depth) {
    out.line = line_;
    out.column = column_;
    advance();
    skip_space();
    // Records and tuples open alike, so the first word is read ahead to look for a colon and the
    // position is then put back. (x:1) is a record, (Leaf) a tuple.
    std::size_t mark = pos_;
    int mark_line = line_, mark_column = column_;
    bool named = false;
    if (is_word_start(peek())) {
      take_while(is_word_char);
      skip_space();
      named = peek() == ':';
    }
    pos_ = mark;
    line_ = mark_line;
    column_ = mark_column;
    // Empty parentheses count as a record without fields, not as an empty tuple.
    out.kind = named || peek() == ')' ? RecordValue::Kind::Record : RecordValue::Kind::Tuple;
    return read_sequence(out, ')', depth, named);
  }

  bool read_list(RecordValue& out, int depth) {
    advance();
    out.kind = RecordValue::Kind::List;
    return read_sequence(out, ']', depth, false);
  }

  // Values separated by commas up to the closing character; a trailing comma is allowed.
  bool read_sequence(RecordValue& out, char close, int depth, bool named) {
    while (true) {
      skip_space();
      // Testing for the end at the start of each round allows both an empty sequence and a
      // trailing comma: [1,] has one item. In [,] the comma is met where a value should start,
      // which fails.
      if (peek() == close) {
        advance();
        return true;
      }
      if (named) {
        if (!is_word_start(peek())) return fail("expected a field name");
        // Names and items grow together in a record, so names[i] belongs to items[i].
        // RecordReader::fields relies on this.
        out.names.push_back(take_while(is_word_char));
        if (!expect(':')) return false;
      }
      out.items.emplace_back();
      // The reference to the last item stays valid during the call, as deeper reads only add to
      // that item's own list.
      if (!read_value(out.items.back(), depth + 1)) return false;
      skip_space();
      if (at_end()) return fail("unexpected end of text");
      if (peek() == ',') {
        advance();
      } else if (peek() != close) {
        return fail(std::string("expected `,` or `") + close + "`");
      }
    }
  }

  bool read_text(RecordValue& out) {
    out.kind = RecordValue::Kind::Text;
    advance();
    while (true) {
      if (at_end()) return fail("unterminated text");
      char c = peek();
      if (c == '"') {
        advance();
        // Bytes are collected one at a time, so a character of several bytes can only be checked
        // once the text is complete.
        return is_valid_text(out.text) || fail("invalid UTF-8 in text");
      }
      advance();
      if (c != '\\') {
        out.text += c;
        continue;
      }
      if (at_end()) return fail("unterminated text");
      char e = peek();
      advance();
      switch (e) {
        case '\\':
          out.text += '\\';
          break;
        case '"':
          out.text += '"';
          break;
        case '\'':
          out.text += '\'';
          break;
        case 'n':
          out.text += '\n';
          break;
        case 'r':
          out.text += '\r';
          break;
        case 't':
          out.text += '\t';
          break;
        case '0':
          out.text += '\0';
          break;
        case 'u':
          if (!read_code_point(out.text)) return false;
          break;
        default:
          return fail(std::string("invalid escape `\\") + e + "`");
      }
    }
  }

  bool read_code_point(std::string& out) {
    if (peek() != '{') return fail("expected `{` after `\\u`");
    advance();
    std::size_t start = pos_;
    while (!at_end() && g_ascii_isxdigit(peek())) advance();
    std::string_view digits = s_.substr(start, pos_ - start);
    std::uint32_t code = 0;
    // Six digits are enough for the highest code point, 10FFFF, and cannot overflow 32 bits.
    bool read = !digits.empty() && digits.size() <= 6 &&
                std::from_chars(digits.data(), digits.data() + digits.size(), code, 16).ec == std::errc{};
    // The range D800 to DFFF is reserved for UTF-16 surrogates, which UTF-8 may not encode.
    if (!read || peek() != '}' || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return fail("invalid unicode escape");
    advance();
    // g_unichar_to_utf8 needs room for 6 bytes and adds no closing zero, so the returned length
    // decides what is appended.
    char utf8[6];
    out.append(utf8, static_cast<std::size_t>(g_unichar_to_utf8(code, utf8)));
    return true;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  std::optional<std::string> error_;
};

// Names a value for the error messages: 12 becomes integer `12`, 1.5 becomes floating point `1.5`.
// Composite values get only the name of their form.
std::string describe(const RecordValue& v) {
  switch (v.kind) {
    case RecordValue::Kind::Word:
      if (v.text == "true" || v.text == "false") return "boolean `" + v.text + "`";
      return "variant `" + v.text + "`";
    case RecordValue::Kind::Number:
      return (is_integer(v.text) ? "integer `" : "floating point `") + v.text + "`";
    case RecordValue::Kind::Text:
      return "string \"" + v.text + "\"";
    case RecordValue::Kind::Record:
      return "map";
    case RecordValue::Kind::Tuple:
      return "tuple";
    case RecordValue::Kind::List:
      return "sequence";
  }
  return "value";
}

}  // namespace

Result<RecordValue> parse_record_text(std::string_view text) {
  return Parser(text).parse();
}

void write_record_text(std::string& out, std::string_view text) {
  out += '"';
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    // A zero byte is handled first, because the GLib call would report it as an incomplete
    // character and it would be replaced instead of kept.
    gunichar c = *p == '\0' ? 0 : g_utf8_get_char_validated(p, end - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      // An invalid or cut-off byte becomes the replacement character U+FFFD. Moving on by a single
      // byte gives the next one its own chance to start a valid character.
      out += "\xEF\xBF\xBD";
      ++p;
      continue;
    }
    const char* next = c == 0 ? p + 1 : g_utf8_next_char(p);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (!g_unichar_isprint(c) || g_unichar_ismark(c))
          out += unicode_escape(c);
        else
          out.append(p, next);
    }
    p = next;
  }
  out += '"';
}

void write_record_number(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    // On reading, "-inf" comes back as a number token because of its minus, while "inf" and "NaN"
    // come back as words; RecordReader::number handles both.
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  char buffer[128];
  // Without a precision, to_chars gives the shortest digits that read back as the same float, here
  // without an exponent. 128 characters hold even the largest and smallest floats written out in
  // full.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string_view digits(buffer, static_cast<std::size_t>(written.ptr - buffer));
  out += digits;
  // A whole number gets a fraction, so 1 is written as 1.0.
  if (digits.find('.') == std::string_view::npos) out += ".0";
}

void RecordReader::refuse(const RecordValue& at, std::string message) {
  // Only the first refusal is kept, so code that reads on with defaults cannot hide the real
  // cause.
  if (!error_) error_ = at_position(message, at.line, at.column);
}

void RecordReader::refuse_type(const RecordValue& value, std::string_view expected) {
  refuse(value, "invalid type: " + describe(value) + ", expected " + std::string(expected));
}

std::span<const std::string_view> RecordReader::option_names() {
  static constexpr std::array<std::string_view, 2> names = {"None", "Some"};
  return names;
}

RecordFields RecordReader::fields(const RecordValue* value, std::span<const std::string_view> known,
                                  std::string_view what) {
  // The result has a null slot for each known name, even after a failure, so required can index it
  // without a test.
  RecordFields fields{known, std::vector<const RecordValue*>(known.size(), nullptr)};
  if (!value || failed()) return fields;
  if (value->kind != RecordValue::Kind::Record) {
    refuse_type(*value, what);
    return fields;
  }
  // Names that are not in the known list are passed over without an error. A repeated known name
  // is refused at its second value.
  for (std::size_t i = 0; i < value->names.size(); ++i)
    for (std::size_t k = 0; k < known.size(); ++k) {
      if (value->names[i] != known[k]) continue;
      if (fields.values[k]) refuse(value->items[i], "duplicate field `" + std::string(known[k]) + "`");
      fields.values[k] = &value->items[i];
    }
  return fields;
}

const RecordValue* RecordReader::required(const RecordValue& record, const RecordFields& fields,
                                          std::size_t i) {
  // After an earlier failure all slots are null and this refuses again, which changes nothing
  // because the first error stays.
  if (!fields.values[i]) refuse(record, "missing field `" + std::string(fields.known[i]) + "`");
  return fields.values[i];
}

bool RecordReader::boolean(const RecordValue* value) {
  if (!value || failed()) return false;
  // A word with parentheses, such as true(1), is not a boolean.
  bool word = value->kind == RecordValue::Kind::Word && value->items.empty();
  if (word && (value->text == "true" || value->text == "false")) return value->text == "true";
  refuse_type(*value, "a boolean");
  return false;
}

float RecordReader::number(const RecordValue* value) {
  if (!value || failed()) return 0;
  if (value->kind == RecordValue::Kind::Word && value->items.empty()) {
    if (value->text == "NaN") return NAN;
    if (value->text == "inf") return INFINITY;
  }
  if (value->kind != RecordValue::Kind::Number) {
    refuse_type(*value, "f32");
    return 0;
  }
  const std::string& s = value->text;
  float out = 0;
  auto read = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole token must be used up: 1.2x stops at the x and is refused. So are +1, as from_chars
  // takes no leading plus, and values out of a float's range.
  if (read.ec != std::errc{} || read.ptr != s.data() + s.size()) refuse(*value, "invalid number `" + s + "`");
  return out;
}

std::size_t RecordReader::index(const RecordValue* value) {
  if (!value || failed()) return 0;
  if (value->kind != RecordValue::Kind::Number || !is_integer(value->text)) {
    refuse_type(*value, "usize");
    return 0;
  }
  const std::string& s = value->text;
  std::size_t out = 0;
  auto read = std::from_chars(s.data(), s.data() + s.size(), out);
  // The unsigned from_chars takes no minus, so -1 passes is_integer but is refused here, as is a
  // number too large for size_t. Whether the index fits the list it points into is up to the
  // caller.
  if (read.ec != std::errc{} || read.ptr != s.data() + s.size())
    refuse(*value, "invalid value: integer `" + s + "`, expected usize");
  return out;
}

std::string RecordReader::text(const RecordValue* value) {
  if (!value || failed()) return {};
  if (value->kind == RecordValue::Kind::Text) return value->text;
  refuse_type(*value, "a string");
  return {};
}

// Gives the position of the word in names, so their order fixes the meaning of the result. A
// payload is not looked at; that takes a separate call to payload, record_payload or no_payload.
std::optional<std::size_t> RecordReader::variant_name(const RecordValue* value,
                                                      std::span<const std::string_view> names,
                                                      std::string_view what) {
  if (!value || failed()) return std::nullopt;
  if (value->kind != RecordValue::Kind::Word) {
    refuse_type(*value, what);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == value->text) return i;
  std::string expected;
  // The first name opens the list and the others follow after commas, as in one of `None`, `Some`.
  for (auto name : names) expected += (expected.empty() ? "one of `" : ", `") + std::string(name) + "`";
  refuse(*value, "unknown variant `" + value->text + "`, expected " + expected);
  return std::nullopt;
}

const RecordValue* RecordReader::payload(const RecordValue& value, std::string_view what) {
  if (failed()) return nullptr;
  if (value.items.empty()) {
    // The value's only item is its parentheses, which must form a tuple of one: Some(5) yields the
    // 5 and Some((x:1)) the record. Some(x:1) is refused, since there the parentheses are
    // themselves a record.
    refuse(value, "invalid type: unit variant, expected newtype variant of " + std::string(what));
  } else if (value.items[0].kind != RecordValue::Kind::Tuple || value.items[0].items.size() != 1) {
    refuse_type(value.items[0], "newtype variant of " + std::string(what));
  } else {
    return &value.items[0].items[0];
  }
  return nullptr;
}

// Unlike payload, this wants the variant's own parentheses to be the record, as in
// Leaf(tabs:[],active:0), and returns that record with its fields.
const RecordValue* RecordReader::record_payload(const RecordValue& value, std::string_view what) {
  if (failed()) return nullptr;
  if (value.items.empty()) {
    refuse(value, "invalid type: unit variant, expected struct variant " + std::string(what));
  } else if (value.items[0].kind != RecordValue::Kind::Record) {
    refuse_type(value.items[0], "struct variant " + std::string(what));
  } else {
    return &value.items[0];
  }
  return nullptr;
}

void RecordReader::no_payload(const RecordValue& value) {
  // Refuses whatever it is given; testing whether there is a payload at all is left to the caller.
  refuse(value, "invalid type: newtype variant, expected unit variant");
}

}  // namespace vel
