#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.hpp"
#include "model/text/stored_names.hpp"

// The compact record notation of the stored settings: records "(name:value,...)", lists "[...]", texts in
// double quotes, numbers, and words (variant names, true, false, None) that may carry a parenthesised
// payload.
namespace vel {

struct RecordValue {
  enum class Kind : std::uint8_t { Word, Number, Text, Record, Tuple, List };
  Kind kind = Kind::Word;
  std::string text;                // Word: the name; Number: as written; Text: decoded
  std::vector<std::string> names;  // Record: one field name per item
  std::vector<RecordValue>
      items;  // Record: the field values; Tuple, List: the values; Word: its payload, if any
  int line = 1;
  int column = 1;
};

// The one value that the text holds, white space allowed between tokens and around it.
Result<RecordValue> parse_record_text(std::string_view text);

// A text in double quotes with backslash escapes; bytes that are not UTF-8 are written as U+FFFD.
void write_record_text(std::string& out, std::string_view text);
// The shortest decimal that reads back as the same value, with ".0" when it is whole.
void write_record_number(std::string& out, float value);

// "[", the items separated by ",", then "]".
template <class T, class F>
void write_record_list(std::string& out, const std::vector<T>& items, F write_item) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    write_item(out, items[i]);
  }
  out += ']';
}

struct RecordFields {
  std::span<const std::string_view> known;
  std::vector<const RecordValue*> values;  // per known name; null when absent
};

// Reads typed values out of parsed ones and keeps the first refusal; after it every read gives a default
// value. A null value stands for an absent one whose absence is already dealt with.
class RecordReader {
 public:
  bool failed() const { return error_.has_value(); }
  const std::string& error() const { return *error_; }
  void refuse(const RecordValue& at, std::string message);

  // Fields of a record by name; unknown names are passed over, a known one given twice is refused.
  RecordFields fields(const RecordValue* value, std::span<const std::string_view> known,
                      std::string_view what);
  // The field, refusing the record when it is absent.
  const RecordValue* required(const RecordValue& record, const RecordFields& fields, std::size_t i);

  bool boolean(const RecordValue* value);
  float number(const RecordValue* value);
  std::size_t index(const RecordValue* value);
  std::string text(const RecordValue* value);
  // A variant name, with or without a payload; `what` names the enumeration in refusals.
  std::optional<std::size_t> variant_name(const RecordValue* value, std::span<const std::string_view> names,
                                          std::string_view what);
  // The single value in a variant's parentheses ("Some(...)", "Access(Read)").
  const RecordValue* payload(const RecordValue& value, std::string_view what);
  // The record in a variant's parentheses ("Association(directed:true)").
  const RecordValue* record_payload(const RecordValue& value, std::string_view what);
  void no_payload(const RecordValue& value);

  template <class E>
  E variant(const RecordValue* value, std::string_view what) {
    auto i = variant_name(value, stored_names<E>(), what);
    if (i && !value->items.empty()) no_payload(*value);
    return static_cast<E>(i.value_or(0));
  }

  template <class T, class F>
  std::vector<T> list(const RecordValue* value, F read_item) {
    std::vector<T> out;
    if (!value || failed()) return out;
    if (value->kind != RecordValue::Kind::List) {
      refuse_type(*value, "a sequence");
      return out;
    }
    for (const auto& item : value->items) {
      out.push_back(read_item(*this, item));
      if (failed()) break;
    }
    return out;
  }

  template <class T, class F>
  std::optional<T> option(const RecordValue* value, F read_item) {
    auto i = variant_name(value, option_names(), "option");
    if (!i || *i == 0) {
      if (i && !value->items.empty()) no_payload(*value);
      return std::nullopt;
    }
    const RecordValue* inner = payload(*value, "option");
    if (!inner) return std::nullopt;
    return read_item(*this, *inner);
  }

 private:
  static std::span<const std::string_view> option_names();
  void refuse_type(const RecordValue& value, std::string_view expected);
  std::optional<std::string> error_;
};

}  // namespace vel
