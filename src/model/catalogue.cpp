/*
 * Turns the catalogue's enum values into display names and layers by using each value as an index
 * into a constant table. The tables follow the order of the enums in the header, and an index is
 * used as it comes, so callers must pass declared enumerators. The names are views of string
 * literals and stay valid for the whole run.
 */
#include "model/catalogue.hpp"

namespace vel {

namespace {

struct ElementTypeRow {
  std::string_view display_name;
  Layer layer;
};

using enum Layer;
// Row order is the enum order: ElementType::Process has value 4 and so reads the fifth row. A kind
// inserted in the middle needs its row at the same position, or the kinds after it take a
// neighbour's name and layer. Too few rows still compile and leave an empty name with Strategy,
// the zero value, at the end.
constexpr std::array<ElementTypeRow, element_type_count> element_rows = {{
    {"Resource", Strategy},
    {"Capability", Strategy},
    {"Value Stream", Strategy},
    {"Course of Action", Strategy},
    {"Process", Common},
    {"Function", Common},
    {"Event", Common},
    {"Service", Common},
    {"Role", Common},
    {"Collaboration", Common},
    {"Path", Common},
    {"Grouping", Common},
    {"Location", Common},
    {"Business Actor", Business},
    {"Business Interface", Business},
    {"Business Object", Business},
    {"Product", Business},
    {"Application Component", Application},
    {"Application Interface", Application},
    {"Data Object", Application},
    {"Node", Technology},
    {"Device", Technology},
    {"System Software", Technology},
    {"Technology Interface", Technology},
    {"Communication Network", Technology},
    {"Distribution Network", Technology},
    {"Equipment", Technology},
    {"Facility", Technology},
    {"Artifact", Technology},
    {"Material", Technology},
    {"Stakeholder", Motivation},
    {"Driver", Motivation},
    {"Assessment", Motivation},
    {"Goal", Motivation},
    {"Outcome", Motivation},
    {"Principle", Motivation},
    {"Requirement", Motivation},
    {"Meaning", Motivation},
    {"Value", Motivation},
    {"Work Package", ImplementationMigration},
    {"Deliverable", ImplementationMigration},
    {"Plateau", ImplementationMigration},
    {"Junction", Common},
}};

constexpr std::array<std::string_view, layer_count> layer_names = {"Strategy",
                                                                   "Common",
                                                                   "Business",
                                                                   "Application",
                                                                   "Technology",
                                                                   "Motivation",
                                                                   "Implementation & Migration"};

// Shares its order with relationship_letters in the header: position 3 is Realization here and r
// there.
constexpr std::array<std::string_view, relationship_kind_count> relationship_names = {
    "Composition", "Aggregation", "Assignment", "Realization",    "Serving",    "Access",
    "Influence",   "Triggering",  "Flow",       "Specialization", "Association"};

// Casting 0 to 42 gives each kind once only because ElementType sets no explicit values and so
// counts up from zero.
constexpr std::array<ElementType, element_type_count> make_all_types() {
  std::array<ElementType, element_type_count> all{};
  for (int i = 0; i < element_type_count; ++i) all[i] = static_cast<ElementType>(i);
  return all;
}
constexpr auto all_types = make_all_types();

}  // namespace

const std::array<ElementType, element_type_count>& all_element_types() {
  return all_types;
}

std::string_view element_type_display_name(ElementType t) {
  return element_rows[static_cast<int>(t)].display_name;
}
Layer element_type_layer(ElementType t) {
  return element_rows[static_cast<int>(t)].layer;
}
std::string_view layer_display_name(Layer l) {
  return layer_names[static_cast<int>(l)];
}
std::string_view relationship_kind_display_name(RelationshipKind k) {
  return relationship_names[static_cast<int>(k)];
}
std::string_view access_kind_display_name(AccessKind k) {
  constexpr std::array<std::string_view, 4> names = {"Access", "Read", "Write", "Read/write"};
  return names[static_cast<int>(k)];
}
// The names differ from the enumerators: Straight, value 0, gives Standaard and Orthogonal, value
// 1, gives Metro.
std::string_view routing_display_name(Routing r) {
  constexpr std::array<std::string_view, 3> names = {"Standaard", "Metro", "Handmatig"};
  return names[static_cast<int>(r)];
}
// Only the kind is named, so a Read and a Write access both give Access, and the direction of an
// association does not show.
std::string_view relationship_type_display_name(RelationshipType t) {
  return relationship_kind_display_name(t.kind);
}

}  // namespace vel
