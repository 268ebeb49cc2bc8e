#include "document/json/json_scanner.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "document/json/json_parse.hpp"
#include "document/json/json_value.hpp"

namespace vel {

namespace {

// The first quote, backslash or control character from p on, sixteen bytes at a time over plain runs.
const char* find_string_stop(const char* p, const char* end) {
#ifdef __SSE2__
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                last_control = _mm_set1_epi8(0x1f);
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, last_control), bytes);
    const int stops = _mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control));
    if (stops) return p + __builtin_ctz(static_cast<unsigned>(stops));
    p += 16;
  }
#endif
  while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) ++p;
  return p;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The parts of a number token as the JSON grammar allows it.
struct NumberText {
  const char* begin = nullptr;
  const char* end = nullptr;
  bool negative = false;
  bool integer = true;  // no fraction and no exponent
  int significant = 0;  // digits from the first non-zero one on
  int digits = 0;       // digits of the integer part
};

bool take_number_text(JsonScanner& s, NumberText& n) {
  skip_blanks(s);
  const char* p = s.at;
  n.begin = p;
  if (p < s.end && *p == '-') n.negative = true, ++p;
  if (p == s.end || !is_digit(*p)) return false;
  bool leading = true;
  auto count = [&](char c) {
    if (c != '0') leading = false;
    if (!leading) ++n.significant;
  };
  if (*p == '0') {
    ++p, n.digits = 1;
  } else {
    for (; p < s.end && is_digit(*p); ++p) count(*p), ++n.digits;
  }
  if (p < s.end && *p == '.') {
    n.integer = false;
    if (++p == s.end || !is_digit(*p)) return false;
    for (; p < s.end && is_digit(*p); ++p) count(*p);
  }
  if (p < s.end && (*p == 'e' || *p == 'E')) {
    n.integer = false;
    if (++p < s.end && (*p == '+' || *p == '-')) ++p;
    const char* exponent = p;
    for (; p < s.end && is_digit(*p); ++p) {
    }
    if (p == exponent || p - exponent > 3) return false;
  }
  n.end = p;
  s.at = p;
  return true;
}

// The integer of a number token without fraction or exponent, of at most 18 digits.
bool integer_of(const NumberText& n, std::int64_t& out) {
  if (!n.integer || n.digits > 18) return false;
  std::int64_t value = 0;
  for (const char* p = n.begin + (n.negative ? 1 : 0); p < n.end; ++p) value = value * 10 + (*p - '0');
  out = n.negative ? -value : value;
  return true;
}

// The double nearest to a number token with a fraction or an exponent; only normal values, so that no
// question of underflow arises.
bool fraction_of(const NumberText& n, double& out) {
  if (n.significant > 17) return false;
  const auto [end, error] = std::from_chars(n.begin, n.end, out);
  return error == std::errc() && end == n.end && (out == 0 || std::fabs(out) >= DBL_MIN);
}

// A number token's value: an integer of at most 18 digits without fraction or exponent, else the double
// nearest to it.
struct NumberValue {
  bool integer = true;
  std::int64_t whole = 0;
  double real = 0;
};

bool take_number(JsonScanner& s, NumberValue& out) {
  NumberText n;
  if (!take_number_text(s, n)) return false;
  out.integer = n.integer;
  return n.integer ? integer_of(n, out.whole) : fraction_of(n, out.real);
}

// The bytes from p up to the string's closing quote, its escapes as written: room for the text they stand
// for. None when the string does not end well.
std::size_t written_string_length(const char* p, const char* end) {
  for (const char* at = p;;) {
    at = find_string_stop(at, end);
    if (at == end || static_cast<unsigned char>(*at) < 0x20) return 0;
    if (*at == '"') return static_cast<std::size_t>(at - p);
    at += end - at >= 2 ? 2 : 1;
  }
}

}  // namespace

bool take_plain_string(JsonScanner& s, std::string_view& out) {
  if (!take_token(s, '"')) return false;
  const char* start = s.at;
  const char* stop = find_string_stop(start, s.end);
  if (stop == s.end || *stop != '"') return false;
  out = std::string_view(start, static_cast<std::size_t>(stop - start));
  s.at = stop + 1;
  return true;
}

// A text takes the room it needs and no more: the records read keep their texts for as long as they live.
bool take_string(JsonScanner& s, std::string& out) {
  if (!take_token(s, '"')) return false;
  if (const char* stop = find_string_stop(s.at, s.end); stop != s.end && *stop == '"') {
    out = std::string(s.at, stop);
    s.at = stop + 1;
    return true;
  }
  out.clear();
  out.reserve(written_string_length(s.at, s.end));
  for (;;) {
    const char* stop = find_string_stop(s.at, s.end);
    if (stop == s.end) return false;
    out.append(s.at, static_cast<std::size_t>(stop - s.at));
    s.at = stop + 1;
    if (*stop == '"') return true;
    if (*stop != '\\' || s.at == s.end) return false;
    switch (*s.at++) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      default:
        return false;
    }
  }
}

bool take_integer(JsonScanner& s, std::int64_t& out) {
  NumberText n;
  return take_number_text(s, n) && integer_of(n, out);
}

bool take_i32(JsonScanner& s, std::int32_t& out) {
  std::int64_t value;
  if (!take_integer(s, value) || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

bool take_double(JsonScanner& s, double& out) {
  NumberValue n;
  if (!take_number(s, n)) return false;
  out = n.integer ? static_cast<double>(n.whole) : n.real;
  return true;
}

bool take_f32(JsonScanner& s, float& out) {
  NumberValue n;
  if (!take_number(s, n) || (!n.integer && !fits_f32(n.real))) return false;
  out = n.integer ? static_cast<float>(n.whole) : static_cast<float>(n.real);
  return true;
}

bool take_id(JsonScanner& s, std::string_view kind_word, Id& out) {
  const char c = peek_token(s);
  if (c == '"') {
    std::string_view text;
    if (!take_plain_string(s, text)) return false;
    auto id = parse_id_text(text);
    if (!id) return false;
    out = *id;
    return true;
  }
  std::int64_t number;
  if (!is_digit(c) || !take_integer(s, number)) return false;
  out = legacy_id(kind_word, static_cast<std::uint64_t>(number));
  return true;
}

bool take_optional_id(JsonScanner& s, std::string_view kind_word, std::optional<Id>& out) {
  if (take_null(s)) return out.reset(), true;
  Id id;
  if (!take_id(s, kind_word, id)) return false;
  out = id;
  return true;
}

namespace {

// The containers open around the deepest member the direct readers take: a point of a node's rectangle in a
// view of a whole document (file, list of views, view, list of nodes, node, rectangle, point), and one more.
constexpr int deepest_member_depth = 8;

}  // namespace

bool skip_unread_value(JsonScanner& s) {
  skip_blanks(s);
  const auto length = skip_json_value(std::string_view(s.at, static_cast<std::size_t>(s.end - s.at)),
                                      max_json_depth - deepest_member_depth);
  if (!length) return false;
  s.at += *length;
  return true;
}

std::optional<ValueExtent> find_container_extent(JsonScanner s) {
  skip_blanks(s);
  int depth = 0, deepest = 0;
  for (const char* p = s.at; p < s.end;) {
    const char c = *p++;
    if (c == '"') {
      while (p < s.end && *p != '"') {
        if (*p == '\\' && ++p == s.end) return std::nullopt;
        ++p;
      }
      if (p++ == s.end) return std::nullopt;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      if (--depth <= 0) return depth == 0 ? std::optional(ValueExtent{p, deepest}) : std::nullopt;
    } else if (depth == 0) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace vel
