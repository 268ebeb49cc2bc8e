/*
 * Appends JSON tokens to a caller's string, with one flag, after_value_, deciding whether a comma
 * goes first. Values pass through separate() or place the comma themselves, and a key clears the
 * flag so that its value follows the colon directly. Strings are copied in runs and broken only
 * where a byte must be escaped or replaced. Numbers with a fraction go through append_decimal,
 * which takes the shortest digits from std::to_chars and lays them out again in this format's
 * notation.
 */
#include "document/json/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "document/json/json_parse.hpp"
#include "model/text/id_text.hpp"

namespace vel {

namespace {

// Whether none of eight bytes is a control character, a quote, a backslash or above ASCII: bytes that are
// copied as they are. Nearly all of a document's texts are such runs.
bool all_plain_ascii(const char* bytes) {
  constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
  std::uint64_t x;
  std::memcpy(&x, bytes, 8);
  // Subtracting one from a zero byte borrows into its high bit. A borrow may also mark the byte
  // above, but only when a real zero lies below it, so the answer for the whole word stays exact.
  const auto has_zero = [&](std::uint64_t v) { return (v - ones) & ~v & highs; };
  // The same trick with 0x20: 0x1f - 0x20 sets the high bit, 0x20 - 0x20 does not.
  const std::uint64_t below_space = (x - 0x20 * ones) & ~x & highs;
  return ((x & highs) | below_space | has_zero(x ^ ('"' * ones)) | has_zero(x ^ ('\\' * ones))) == 0;
}

// Must accept the same bytes as all_plain_ascii, as it settles the tails shorter than eight bytes.
bool is_plain_ascii(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// Lays out the digits d1d2...dn of d1.d2...dn x 10^exponent.
void lay_out(std::string& out, std::string_view digits, int exponent, bool plain) {
  // With digits 125, exponent -3 gives 0.00125, exponent 1 gives 12.5 and exponent 4 gives
  // 12500.0; not plain, exponent -7 gives 1.25e-7.
  const int n = static_cast<int>(digits.size());
  if (!plain) {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits.substr(1));
    }
    out += 'e';
    out += std::to_string(exponent);
    return;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits);
    return;
  }
  if (n <= exponent + 1) {
    out.append(digits);
    out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    out += ".0";
    return;
  }
  out.append(digits.substr(0, static_cast<std::size_t>(exponent + 1)));
  out += '.';
  out.append(digits.substr(static_cast<std::size_t>(exponent + 1)));
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  std::size_t plain = 0;  // the first byte that is not copied as it is
  while (text.size() - plain >= 8 && all_plain_ascii(text.data() + plain)) plain += 8;
  while (plain < text.size() && is_plain_ascii(static_cast<unsigned char>(text[plain]))) ++plain;
  if (plain == text.size()) {
    // Nearly every text: copied with its quotes in one step.
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* p = out.data() + at;
    p[0] = '"';
    if (!text.empty()) std::memcpy(p + 1, text.data(), text.size());
    p[text.size() + 1] = '"';
    return;
  }
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet copied
  // The scan goes on from the first byte that needs care, but run stays 0, so the plain start is
  // copied with the first run.
  for (std::size_t i = plain; i < text.size(); ++i) {
    while (text.size() - i >= 8 && all_plain_ascii(text.data() + i)) i += 8;
    if (i == text.size()) break;
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      if (const std::size_t length = utf8_sequence_length(text.substr(i)); length > 0) {
        // A well-formed sequence stays in the pending run; the loop's own step accounts for its
        // last byte.
        i += length - 1;
        continue;
      }
      // Only this one byte is replaced, and the byte after it is judged afresh.
      out.append(text.substr(run, i - run));
      run = i + 1;
      out += "\xEF\xBF\xBD";  // U+FFFD
      continue;
    }
    if (is_plain_ascii(c)) continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += "\\u00";
        out += hex_digits[c >> 4];
        out += hex_digits[c & 0xf];
    }
  }
  out.append(text.substr(run));
  out += '"';
}

void append_decimal(std::string& out, double v, bool single, int plain_min_exponent, int plain_max_exponent) {
  // The sign bit, unlike a comparison with zero, also keeps the sign of -0.0.
  if (std::signbit(v)) out += '-';
  double magnitude = std::fabs(v);
  if (magnitude == 0) {
    out += "0.0";
    return;
  }
  char buf[64];
  // The float overload matters: 0.1f gives the single digit 1, where its double value would give
  // 0.10000000149011612.
  auto written = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(magnitude),
                                        std::chars_format::scientific)
                        : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  // "d.ddde+XX" or "de-XX": gather the digits and the exponent.
  std::string_view text(buf, static_cast<std::size_t>(written.ptr - buf));
  std::size_t e = text.find('e');
  char digits[32];
  std::size_t n = 0;
  for (char c : text.substr(0, e))
    if (c != '.') digits[n++] = c;
  int exponent = 0;
  std::string_view exp_text = text.substr(e + 1);
  // std::from_chars does not accept a leading plus sign.
  if (exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
  bool plain = exponent >= plain_min_exponent && exponent <= plain_max_exponent;
  lay_out(out, std::string_view(digits, n), exponent, plain);
}

JsonWriter::JsonWriter(std::string& out) : out_(out) {
  const char last = out.empty() ? '\n' : out.back();
  after_value_ = last != '{' && last != '[' && last != ':' && last != '\n';
}

// The comma, the quoted name and the colon in one step.
void JsonWriter::key(std::string_view name) {
  const std::size_t at = out_.size(), comma = after_value_ ? 1 : 0;
  out_.resize(at + comma + name.size() + 3);
  // The comma is written regardless; when none is due, p stays put and the opening quote
  // overwrites it.
  char* p = out_.data() + at;
  *p = ',';
  p += comma;
  *p = '"';
  std::memcpy(p + 1, name.data(), name.size());
  std::memcpy(p + 1 + name.size(), "\":", 2);
  after_value_ = false;
}

void JsonWriter::string(std::string_view text) {
  separate();
  append_json_string(out_, text);
}

void JsonWriter::integer(std::int64_t v) {
  separate();
  // The longest 64-bit integer takes 20 characters, sign included.
  char buf[24];
  auto written = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, written.ptr);
}

// The comma, the quoted id text in one step.
void JsonWriter::id(const Id& id) {
  const std::size_t at = out_.size(), comma = after_value_ ? 1 : 0;
  out_.resize(at + comma + id_text_size + 2);
  char* p = out_.data() + at;
  *p = ',';
  p += comma;
  p[0] = '"';
  write_id_text(p + 1, id);
  p[id_text_size + 1] = '"';
  after_value_ = true;
}

void JsonWriter::cost(double v) {
  separate();
  if (!std::isfinite(v)) {
    out_ += "null";
    return;
  }
  // 1e15 is written as 1000000000000000.0, and 1e16 as 1e16.
  append_decimal(out_, v, false, -5, 15);
}

void JsonWriter::coordinate(float v) {
  separate();
  // Widening the float to double is exact, and append_decimal narrows it back before taking
  // digits, so nothing is lost on the way.
  append_decimal(out_, std::isfinite(v) ? v : 0.0f, true, -6, 12);
}

}  // namespace vel
