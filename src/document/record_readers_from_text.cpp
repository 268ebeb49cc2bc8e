/*
 * Reads columns, elements, relationships and folders directly from the characters under a scanner,
 * without building a JSON tree. Each record has an array of member names, and the index of the
 * name found selects the case that reads the value into its field. A false answer from any step
 * travels up through the enclosing calls and ends the record. By then the scanner has moved and
 * the record may be partly filled, so the caller must restore the position and replace the record
 * before reading it another way.
 */
#include "document/record_readers_from_text.hpp"

#include <array>

#include "document/json/json_value.hpp"

namespace vel {

namespace {

// The position in this array is the case number in take_column, so a reordering must be made in
// both.
constexpr std::array<std::string_view, 6> column_fields = {"name",     "data_type", "primary_key",
                                                           "not_null", "unique",    "references"};

bool take_column(JsonScanner& s, Column& column) {
  // Bit i of the mask marks field i as one that must appear: 0b11 asks for name and data_type, and
  // the other four may be missing.
  return take_object_fields(s, column_fields, 0b11, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_string(s, column.name);
      case 1:
        return take_string(s, column.data_type);
      case 2:
        return take_bool(s, column.primary_key);
      case 3:
        return take_bool(s, column.not_null);
      case 4:
        return take_bool(s, column.unique);
      default:
        return take_optional_id(s, model_kind_word, column.references);
    }
  });
}

bool take_cost(JsonScanner& s, std::optional<double>& cost) {
  if (take_null(s)) return cost.reset(), true;
  // Read into a local first, so that cost is set only once the number has been taken.
  double value;
  if (!take_double(s, value)) return false;
  cost = value;
  return true;
}

// An access payload is one stored name, an association's one `directed` member; a payload of any other shape
// is left to the tree reader.
bool take_relationship_kind(JsonScanner& s, RelationshipType& kind) {
  if (peek_token(s) == '"') {
    RelationshipKind plain{};
    // Access and association need a payload, so their bare names are not accepted as a plain kind.
    if (!take_enum(s, plain) || plain == RelationshipKind::Access || plain == RelationshipKind::Association)
      return false;
    kind = RelationshipType::of(plain);
    return true;
  }
  // The other shape is an object with one member, whose key is the stored name of the kind and
  // whose value is the payload.
  std::string_view name;
  if (!take_token(s, '{') || !take_key(s, name)) return false;
  if (name == stored_name(RelationshipKind::Access)) {
    AccessKind access{};
    if (!take_enum(s, access)) return false;
    kind = RelationshipType::access_of(access);
  } else if (name == stored_name(RelationshipKind::Association)) {
    std::string_view member;
    bool directed = false;
    // The closing brace is demanded right after the boolean, so an empty payload or a second
    // member gives false.
    if (!take_token(s, '{') || !take_key(s, member) || member != "directed" || !take_bool(s, directed) ||
        !take_token(s, '}'))
      return false;
    kind = RelationshipType::association(directed);
  } else {
    return false;
  }
  // Closes the outer object; a further member after the payload fails here.
  return take_token(s, '}');
}

constexpr std::array<std::string_view, 2> cardinality_fields = {"source", "target"};

bool take_cardinality(JsonScanner& s, std::optional<Cardinality>& cardinality) {
  if (take_null(s)) return cardinality.reset(), true;
  // The optional is engaged before its members are read, so after a false answer it may hold a
  // half-read cardinality.
  Cardinality& read = cardinality.emplace();
  return take_object_fields(s, cardinality_fields, 0b11,
                            [&](std::size_t i) { return take_enum(s, i == 0 ? read.source : read.target); });
}

constexpr std::array<std::string_view, 10> element_fields = {
    "id",    "kind", "name",        "documentation", "criticality",
    "owner", "cost", "or_junction", "columns",       "decision_table"};
constexpr std::array<std::string_view, 7> relationship_fields = {"id",   "kind", "source",     "target",
                                                                 "name", "raci", "cardinality"};
constexpr std::array<std::string_view, 3> folder_fields = {"id", "name", "parent"};

}  // namespace

bool take_element_members(JsonScanner& s, bool after_member, Element& e) {
  // The mask 0b1111 asks for id, kind, name and documentation, the Required entries of
  // element_form.
  return take_fields(s, after_member, element_fields, 0b1111, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, model_kind_word, e.id);
      case 1:
        return take_enum(s, e.kind);
      case 2:
        return take_string(s, e.name);
      case 3:
        return take_string(s, e.documentation);
      case 4:
        return take_optional_enum(s, e.criticality);
      case 5:
        return take_string(s, e.owner);
      case 6:
        return take_cost(s, e.cost);
      case 7:
        return take_bool(s, e.or_junction);
      case 8:
        // Each column is appended first and then filled in place; a failure leaves the unfinished
        // one at the end of the list.
        return take_items(s, [&] { return take_column(s, e.columns.emplace_back()); });
      default:
        // Only null is taken here. A real decision table gives false, which sends the whole
        // element to the tree reader.
        return take_null(s) && (e.decision_table.reset(), true);
    }
  });
}

bool take_relationship_members(JsonScanner& s, bool after_member, Relationship& r) {
  // The mask covers id, kind, source, target and name; raci and cardinality may be missing.
  return take_fields(s, after_member, relationship_fields, 0b11111, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, model_kind_word, r.id);
      case 1:
        return take_relationship_kind(s, r.kind);
      case 2:
        return take_id(s, model_kind_word, r.source);
      case 3:
        return take_id(s, model_kind_word, r.target);
      case 4:
        return take_string(s, r.name);
      case 5:
        return take_optional_enum(s, r.raci);
      default:
        return take_cardinality(s, r.cardinality);
    }
  });
}

bool take_folder_members(JsonScanner& s, bool after_member, Folder& f) {
  // Only id and name must appear; a missing parent leaves the field as the caller set it.
  return take_fields(s, after_member, folder_fields, 0b11, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, folder_kind_word, f.id);
      case 1:
        return take_string(s, f.name);
      default:
        return take_optional_id(s, folder_kind_word, f.parent);
    }
  });
}

}  // namespace vel
