/*
 * Turns nodes of a parsed JSON tree into plain values, and words the refusal when a node does not
 * fit. The readers test the node's type before they call the matching getter, since the tree's
 * getters may only be used on a node of their own type. A refusal's text is built from
 * describe_found, wrapped by invalid_type for the wrong kind of value and by invalid_value for the
 * right kind out of range. The readers of optional ids and of lists lean on the single readers and
 * pass their messages on unchanged.
 */
#include "document/json/json_value.hpp"

#include <charconv>
#include <cmath>

#include "document/json/json_writer.hpp"
#include "model/id.hpp"
#include "model/text/id_text.hpp"

namespace vel {

namespace {

// A float as its shortest text in plain notation, with ".0" when it has no fraction.
std::string float_text(double v) {
  // append_decimal takes finite values only, so the others are named here.
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-inf" : "inf");
  std::string out;
  // The decimal exponent of a finite double lies between about -324 and 308, so these bounds keep
  // every value in plain notation: 1e20 becomes 100000000000000000000.0.
  append_decimal(out, v, false, -1000, 1000);
  return out;
}

// The text between double quotes, with quotes, backslashes and control characters escaped.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, a UTF-8 byte from 0x80 up would compare as below 0x20 and be escaped;
    // as unsigned it is copied.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      out += "\\u{";
      if (u >= 0x10) out += hex_digits[u >> 4];
      out += hex_digits[u & 0xf];
      out += '}';
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace

std::string describe_found(const JsonValue& found) {
  switch (found.GetType()) {
    case rapidjson::kNullType:
      return "null";
    case rapidjson::kFalseType:
      return "boolean `false`";
    case rapidjson::kTrueType:
      return "boolean `true`";
    case rapidjson::kObjectType:
      return "map";
    case rapidjson::kArrayType:
      return "sequence";
    case rapidjson::kStringType:
      return "string " + quoted(string_of(found));
    case rapidjson::kNumberType:
      // Non-negative integers are caught here, so the next test is left with negative ones. An
      // integer too large for 64 bits is held as a double and described as floating point.
      if (found.IsUint64()) return "integer `" + std::to_string(found.GetUint64()) + "`";
      if (found.IsInt64()) return "integer `" + std::to_string(found.GetInt64()) + "`";
      return "floating point `" + float_text(found.GetDouble()) + "`";
  }
  return "map";
}

std::string invalid_type(const JsonValue& found, std::string_view expected) {
  return "invalid type: " + describe_found(found) + ", expected " + std::string(expected);
}

std::string invalid_value(const JsonValue& found, std::string_view expected) {
  return "invalid value: " + describe_found(found) + ", expected " + std::string(expected);
}

std::string invalid_length(std::size_t length, std::string_view expected) {
  return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

std::string missing_field(std::string_view name) {
  return "missing field `" + std::string(name) + "`";
}

std::string duplicate_field(std::string_view name) {
  return "duplicate field `" + std::string(name) + "`";
}

std::string one_of(std::span<const std::string_view> names) {
  std::string out;
  if (names.size() == 2) return "`" + std::string(names[0]) + "` or `" + std::string(names[1]) + "`";
  out = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += '`';
    out.append(names[i]);
    out += '`';
  }
  return out;
}

std::string unknown_variant(std::string_view name, std::span<const std::string_view> expected) {
  return "unknown variant `" + std::string(name) + "`, expected " + one_of(expected);
}

std::string size_text(std::string_view record, std::size_t fields) {
  return std::string(record) + " with " + std::to_string(fields) + (fields == 1 ? " element" : " elements");
}

std::string sequence_size_text(std::size_t fields) {
  return std::to_string(fields) + (fields == 1 ? " element in sequence" : " elements in sequence");
}

Result<std::string> read_text(const JsonValue& v) {
  if (!v.IsString()) return refuse<std::string>(invalid_type(v, "a string"));
  return std::string(string_of(v));
}

Result<bool> read_bool(const JsonValue& v) {
  if (!v.IsBool()) return refuse<bool>(invalid_type(v, "a boolean"));
  return v.GetBool();
}

// Null is a success without a value, not a refusal. Integers are accepted too and converted to
// double.
Result<std::optional<double>> read_cost(const JsonValue& v) {
  if (v.IsNull()) return std::optional<double>();
  if (!v.IsNumber()) return refuse<std::optional<double>>(invalid_type(v, "f64"));
  return std::optional<double>(v.GetDouble());
}

Result<std::int32_t> read_i32(const JsonValue& v) {
  // An integer outside the range, such as 3000000000, is an invalid value; 1.0 is no integer to
  // the tree and is an invalid type.
  if (v.IsInt()) return static_cast<std::int32_t>(v.GetInt());
  if (v.IsInt64() || v.IsUint64()) return refuse<std::int32_t>(invalid_value(v, "i32"));
  return refuse<std::int32_t>(invalid_type(v, "i32"));
}

Result<std::uint32_t> read_u32(const JsonValue& v) {
  if (v.IsUint()) return static_cast<std::uint32_t>(v.GetUint());
  // A negative integer such as -1 ends here, as an invalid value.
  if (v.IsInt64() || v.IsUint64()) return refuse<std::uint32_t>(invalid_value(v, "u32"));
  return refuse<std::uint32_t>(invalid_type(v, "u32"));
}

Result<float> read_f32(const JsonValue& v) {
  // Integers are converted once, straight to float, so that no double rounding creeps in.
  if (v.IsUint64()) return static_cast<float>(v.GetUint64());
  if (v.IsInt64()) return static_cast<float>(v.GetInt64());
  if (!v.IsNumber()) return refuse<float>(invalid_type(v, "f32"));
  const double d = v.GetDouble();
  // Asked before the narrowing, so that 1e39 is refused instead of becoming infinity.
  if (!fits_f32(d)) return refuse<float>(invalid_value(v, "f32"));
  return static_cast<float>(d);
}

bool fits_f32(double d) {
  // The bound itself is excluded because the tie rounds to the even neighbour, 2^128, which no
  // float holds. NaN compares false and does not fit either.
  return std::fabs(d) < 0x1.ffffffp127;
}

Result<Id> read_id(const JsonValue& v, std::string_view kind_word) {
  if (v.IsUint64()) return legacy_id(kind_word, v.GetUint64());
  // A string that is no id gets the refusal of parse_id_text; negative numbers and fractions fall
  // through to the type refusal below.
  if (v.IsString()) return parse_id_text(string_of(v));
  return refuse<Id>(invalid_type(v, "een UUID of een nummer"));
}

Result<std::optional<Id>> read_optional_id(const JsonValue& v, std::string_view kind_word) {
  if (v.IsNull()) return std::optional<Id>();
  auto id = read_id(v, kind_word);
  if (!id) return refuse<std::optional<Id>>(id.error());
  return std::optional<Id>(*id);
}

Result<std::vector<std::string>> read_text_list(const JsonValue& v) {
  // An empty array gives an empty list, while null is refused as not being a sequence.
  return read_record_list<std::string>(v, read_text);
}

}  // namespace vel
