/*
 * Turns enumeration values into JSON and back, as a bare name or a name wrapped around its
 * payload. Reading splits the JSON into name and payload, looks the name up, and lets the kind
 * found decide which payload is acceptable. A failed step returns its error at once, so the first
 * problem met is the one reported. Writing gives one form per kind, while reading accepts several.
 */
#include "document/json/enum_json.hpp"

namespace vel {

namespace enum_json_detail {

Result<NamedValue> split_named_value(const JsonValue& v) {
  if (v.IsString()) return NamedValue{string_of(v), nullptr};
  if (v.IsObject()) {
    if (v.MemberCount() != 1) return refuse<NamedValue>("invalid value: map, expected map with a single key");
    const auto& member = *v.MemberBegin();
    // The payload points into the tree of v, so the result must not outlive that tree.
    return NamedValue{string_of(member.name), &member.value};
  }
  return refuse<NamedValue>(invalid_type(v, "string or map"));
}

Status check_unit_payload(const JsonValue* payload) {
  // The pointer test must come first, as the other tests and the refusal below dereference it.
  if (!payload || payload->IsNull() || (payload->IsObject() && payload->MemberCount() == 0))
    return ok_status();
  return fail(invalid_type(*payload, "unit"));
}

}  // namespace enum_json_detail

namespace {

using enum_json_detail::NamedValue;

Result<bool> read_association_payload(const JsonValue& payload) {
  if (payload.IsObject()) {
    // Stays empty until the member is seen, which tells a missing field from a false one and
    // exposes a repeat.
    std::optional<bool> directed;
    for (const auto& member : payload.GetObject()) {
      // Other members are passed over: {"x":1,"directed":true} gives true.
      if (string_of(member.name) != "directed") continue;
      if (directed) return refuse<bool>(duplicate_field("directed"));
      if (!member.value.IsBool()) return refuse<bool>(invalid_type(member.value, "a boolean"));
      directed = member.value.GetBool();
    }
    if (!directed) return refuse<bool>(missing_field("directed"));
    return *directed;
  }
  if (payload.IsArray()) {
    if (payload.Empty())
      return refuse<bool>(invalid_length(0, "struct variant RelationshipType::Association with 1 element"));
    // The element's type is checked before the length: [1,2] is refused for the 1, [true,false]
    // for its length of 2.
    const auto& first = payload[0];
    if (!first.IsBool()) return refuse<bool>(invalid_type(first, "a boolean"));
    if (payload.Size() > 1) return refuse<bool>(invalid_length(payload.Size(), "1 element in sequence"));
    return first.GetBool();
  }
  return refuse<bool>(invalid_type(payload, "struct variant"));
}

}  // namespace

void write_relationship_type(const RelationshipType& kind, JsonWriter& out) {
  switch (kind.kind) {
    case RelationshipKind::Access:
      out.begin_object();
      out.key(stored_name(RelationshipKind::Access));
      write_enum_name(kind.access, out);
      out.end_object();
      return;
    case RelationshipKind::Association:
      out.begin_object();
      out.key(stored_name(RelationshipKind::Association));
      out.begin_object();
      out.key("directed");
      out.boolean(kind.directed);
      out.end_object();
      out.end_object();
      return;
    default:
      write_enum_name(kind.kind, out);
  }
}

Result<RelationshipType> read_relationship_type(const JsonValue& v) {
  auto named = enum_json_detail::split_named_value(v);
  if (!named) return refuse<RelationshipType>(named.error());
  auto kind = value_of_stored_name<RelationshipKind>(named->name);
  if (!kind) return refuse<RelationshipType>(unknown_variant(named->name, stored_names<RelationshipKind>()));
  const JsonValue* payload = named->payload;
  switch (*kind) {
    case RelationshipKind::Access: {
      // Catches the bare name only; {"Access":null} has a payload and is refused by
      // read_enum_value.
      if (!payload) return refuse<RelationshipType>("invalid type: unit variant, expected newtype variant");
      // The payload is split in the same way, so {"Access":{"Read":null}} reads like
      // {"Access":"Read"}.
      auto access = read_enum_value<AccessKind>(*payload);
      if (!access) return refuse<RelationshipType>(access.error());
      return RelationshipType::access_of(*access);
    }
    case RelationshipKind::Association: {
      if (!payload) return refuse<RelationshipType>("invalid type: unit variant, expected struct variant");
      auto directed = read_association_payload(*payload);
      if (!directed) return refuse<RelationshipType>(directed.error());
      return RelationshipType::association(*directed);
    }
    // The bare name, the name with null and the name with {} give the same kind, which is written
    // back as the bare name.
    default: {
      auto unit = enum_json_detail::check_unit_payload(payload);
      if (!unit) return refuse<RelationshipType>(unit.error());
      return RelationshipType::of(*kind);
    }
  }
}

}  // namespace vel
