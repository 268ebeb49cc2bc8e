#pragma once

#include <optional>
#include <string_view>

#include "document/json/json_value.hpp"
#include "document/json/json_writer.hpp"
#include "model/catalogue.hpp"
#include "model/text/stored_names.hpp"

namespace vel {

// An enumeration value without payload, by its stored name.
template <class E>
void write_enum_name(E value, JsonWriter& out) {
  out.string(stored_name(value));
}

// A name for a kind without payload, {"Access":"Read"}, {"Association":{"directed":false}}.
void write_relationship_type(const RelationshipType& kind, JsonWriter& out);

namespace enum_json_detail {

// The name and the payload of an enumeration value: a string (no payload) or a one-member object.
struct NamedValue {
  std::string_view name;
  const JsonValue* payload = nullptr;
};
Result<NamedValue> split_named_value(const JsonValue& v);
// The payload of a value that carries none: absent, null or an empty object.
Status check_unit_payload(const JsonValue* payload);

}  // namespace enum_json_detail

template <class E>
Result<E> read_enum_value(const JsonValue& v) {
  auto named = enum_json_detail::split_named_value(v);
  if (!named) return refuse<E>(named.error());
  auto value = value_of_stored_name<E>(named->name);
  if (!value) return refuse<E>(unknown_variant(named->name, stored_names<E>()));
  auto unit = enum_json_detail::check_unit_payload(named->payload);
  if (!unit) return refuse<E>(unit.error());
  return *value;
}

// Null is none; every other value is read as the enumeration.
template <class E>
Result<std::optional<E>> read_optional_enum(const JsonValue& v) {
  if (v.IsNull()) return std::optional<E>();
  auto value = read_enum_value<E>(v);
  if (!value) return refuse<std::optional<E>>(value.error());
  return std::optional<E>(*value);
}

Result<RelationshipType> read_relationship_type(const JsonValue& v);

}  // namespace vel
