#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/json/json_heap.hpp"
#include "model/id.hpp"
#include "model/result.hpp"

namespace vel {

using JsonValue = rapidjson::GenericValue<rapidjson::UTF8<>, JsonPool>;
using JsonMember = JsonValue::Member;

inline std::string_view string_of(const JsonValue& v) {
  return {v.GetString(), v.GetStringLength()};
}

// What was found, in the words of the refusal texts: null, boolean `true`, integer `13`,
// floating point `10.5`, string "abc", sequence, map.
std::string describe_found(const JsonValue& found);

// The refusal texts.
std::string invalid_type(const JsonValue& found, std::string_view expected);
std::string invalid_value(const JsonValue& found, std::string_view expected);
std::string invalid_length(std::size_t length, std::string_view expected);
std::string missing_field(std::string_view name);
std::string duplicate_field(std::string_view name);
std::string unknown_variant(std::string_view name, std::span<const std::string_view> expected);
// "one of `a`, `b`, `c`" (or "`a` or `b`" for two names).
std::string one_of(std::span<const std::string_view> names);
// "{record} with {n} elements", or "1 element" for a record of one field.
std::string size_text(std::string_view record, std::size_t fields);
// "{n} elements in sequence", or "1 element in sequence".
std::string sequence_size_text(std::size_t fields);

// Moves a read value into its place, or passes the refusal on.
template <class T, class U>
Status assign(T& target, Result<U>&& read) {
  if (!read) return fail(read.error());
  target = std::move(*read);
  return ok_status();
}

// The words that make numbered ids of old files into ids (legacy_id), by the member that holds the number.
inline constexpr std::string_view model_kind_word = "model";
inline constexpr std::string_view folder_kind_word = "map";
inline constexpr std::string_view view_kind_word = "view";

// The value readers shared by every record.
Result<std::string> read_text(const JsonValue& v);
Result<bool> read_bool(const JsonValue& v);
Result<std::optional<double>> read_cost(const JsonValue& v);
Result<std::int32_t> read_i32(const JsonValue& v);
Result<std::uint32_t> read_u32(const JsonValue& v);
Result<float> read_f32(const JsonValue& v);
// Whether a double stays finite as a float: from the midpoint between the largest float and the next power
// of two on, a number rounds to infinity.
bool fits_f32(double d);
// A UUID text, or a non-negative integer made into an id with the member's kind word.
Result<Id> read_id(const JsonValue& v, std::string_view kind_word);
Result<std::optional<Id>> read_optional_id(const JsonValue& v, std::string_view kind_word);

// A list member: an array read item by item; the first refused item ends the reading with its message.
template <class T, class ReadItem>
Result<std::vector<T>> read_record_list(const JsonValue& v, ReadItem read_item) {
  if (!v.IsArray()) return refuse<std::vector<T>>(invalid_type(v, "a sequence"));
  std::vector<T> items;
  items.reserve(v.Size());
  for (const auto& item : v.GetArray()) {
    auto read = read_item(item);
    if (!read) return refuse<std::vector<T>>(read.error());
    items.push_back(std::move(*read));
  }
  return items;
}

Result<std::vector<std::string>> read_text_list(const JsonValue& v);

}  // namespace vel
