/*
 * Maps palette tools and the kinds they carry to Dutch labels, to explanations of what they become
 * in ArchiMate, and to canvas modes. The texts sit in constant tables whose rows are found by the
 * numeric value of a kind, while the BPMN names and hints come from the functions in
 * bpmn_kinds.hpp. The functions that take a whole tool visit the variant and pass its kind on to
 * these lookups. The two text visitors name each alternative separately, so a tool added to the
 * variant does not compile until it has a label and a meaning, whereas the table rows must be kept
 * in enum order by hand.
 */
#include "canvas/canvas_mode.hpp"

#include <array>

#include "canvas/overloaded.hpp"

namespace vel {
namespace {

struct KindText {
  std::string_view label;
  std::string_view meaning;
};

// Row order must follow the values of DmnKind: value 1 gives "Input data". A row too many fails to
// compile, but a row too few leaves an empty label and meaning at the end without an error.
constexpr std::array<KindText, 7> dmn_kinds = {{
    {"Decision", "Process (of Function, te kiezen in Eigenschappen); de beslistabel hoort bij het element"},
    {"Input data", "Business Object; de decision leest het (access read)"},
    {"Business knowledge model", "Function; serving naar de decisions die hem gebruiken"},
    {"Knowledge source", "Requirement (ArchiMate 4 kent geen Constraint meer); de decision realiseert hem"},
    {"Decision service", "Service; gerealiseerd door de decisions erin"},
    {"Group", "Grouping; aggregation van wat erin staat"},
    {"Text annotation", "Notitie in de view (niet in de repository)"},
}};

// Indexed by BpmnFlowTool; the labels are the flows' own names.
constexpr std::array<std::string_view, 4> bpmn_flow_meanings = {
    "Triggering: volgorde van gedrag",
    "Flow: tussen processen of actoren",
    "Access: naar het data-object is write, ervandaan read",
    "Association",
};

constexpr std::array<KindText, 2> erd_nodes = {{
    {"Database", "Data Object; de tabellen erin realiseren hem"},
    {"Tabel", "Artifact; realiseert de database (Data Object) eromheen"},
}};

// One meaning serves all three cardinalities, so the table below holds labels only.
constexpr std::string_view erd_relation_meaning =
    "Association tussen de twee Artifacts, met de kardinaliteit";
constexpr std::array<std::string_view, 3> erd_relations = {"Relatie 1 : 1", "Relatie 1 : N", "Relatie N : M"};

constexpr std::array<KindText, 2> org_nodes = {{
    {"Afdeling", "Business Actor; composition vanuit de afdeling erboven"},
    {"Functie", "Business Role; assignment vanuit de afdeling erboven"},
}};

// A single row instead of a table, because the link tool is described without a kind.
constexpr KindText org_link = {"Valt onder (sleep naar de afdeling erboven)",
                               "composition naar een afdeling, assignment naar een functie"};

// Where the resulting relationship depends on what the line connects, the meaning names both
// cases, as for the information and authority requirements.
constexpr std::array<KindText, 4> dmn_requirements = {{
    {"Information requirement", "Vanuit input data: access (read) van de decision; tussen decisions: flow"},
    {"Knowledge requirement", "Serving: het kennismodel of de service bedient de decision"},
    {"Authority requirement",
     "Realization: de decision of het kennismodel realiseert de requirement; tussen bronnen: influence"},
    {"Associatie", "Association"},
}};

constexpr std::string_view auto_relationship_label = "Auto-relatie (kies na het trekken)";

// The index is not checked, so the kind must be a declared enumerator with a row in the table. The
// result refers into the table itself, which therefore has to outlive it; the constants above do.
template <class Table, class Kind>
const auto& row_of(const Table& table, Kind k) {
  return table[static_cast<std::size_t>(k)];
}

}  // namespace

std::string_view erd_node_kind_label(ErdNodeKind k) {
  return row_of(erd_nodes, k).label;
}
std::string_view erd_relation_kind_label(ErdRelationKind k) {
  // The row is itself the label here, unlike the KindText tables.
  return row_of(erd_relations, k);
}
std::string_view org_node_kind_label(OrgNodeKind k) {
  return row_of(org_nodes, k).label;
}
std::string_view dmn_requirement_label(DmnRequirement k) {
  return row_of(dmn_requirements, k).label;
}
std::string_view bpmn_kind_label(BpmnKind k) {
  return bpmn_kind_display_name(k);
}
std::string_view dmn_kind_label(DmnKind k) {
  return row_of(dmn_kinds, k).label;
}

std::string_view palette_tool_label(const PaletteTool& tool) {
  return std::visit(
      Overloaded{
          [](const mode::PlaceElement& t) { return element_type_display_name(t.type); },
          [](const mode::DrawRelationship& t) { return relationship_type_display_name(t.type); },
          [](const mode::AutoRelationship&) { return auto_relationship_label; },
          [](const mode::PlaceBpmnNode& t) { return bpmn_kind_label(t.kind); },
          [](const mode::DrawBpmnFlow& t) { return bpmn_flow_tool_name(t.kind); },
          [](const mode::PlaceErdNode& t) { return erd_node_kind_label(t.kind); },
          [](const mode::DrawErdRelationship& t) { return erd_relation_kind_label(t.kind); },
          [](const mode::PlaceOrgNode& t) { return org_node_kind_label(t.kind); },
          [](const mode::DrawOrgLink&) { return org_link.label; },
          [](const mode::PlaceDmnNode& t) { return dmn_kind_label(t.kind); },
          [](const mode::DrawDmnRequirement& t) { return dmn_requirement_label(t.kind); },
      },
      tool);
}

// None for the three tools that already work in ArchiMate terms. The lambdas spell out their
// return type because std::visit needs one common type, and nullopt and a string_view would
// otherwise deduce differently.
std::optional<std::string_view> archimate_meaning(const PaletteTool& tool) {
  return std::visit(
      Overloaded{
          [](const mode::PlaceElement&) -> std::optional<std::string_view> { return std::nullopt; },
          [](const mode::DrawRelationship&) -> std::optional<std::string_view> { return std::nullopt; },
          [](const mode::AutoRelationship&) -> std::optional<std::string_view> { return std::nullopt; },
          [](const mode::PlaceBpmnNode& t) -> std::optional<std::string_view> {
            return bpmn_kind_hint(t.kind);
          },
          [](const mode::DrawBpmnFlow& t) -> std::optional<std::string_view> {
            return row_of(bpmn_flow_meanings, t.kind);
          },
          [](const mode::PlaceErdNode& t) -> std::optional<std::string_view> {
            return row_of(erd_nodes, t.kind).meaning;
          },
          [](const mode::DrawErdRelationship&) -> std::optional<std::string_view> {
            return erd_relation_meaning;
          },
          [](const mode::PlaceOrgNode& t) -> std::optional<std::string_view> {
            return row_of(org_nodes, t.kind).meaning;
          },
          [](const mode::DrawOrgLink&) -> std::optional<std::string_view> { return org_link.meaning; },
          [](const mode::PlaceDmnNode& t) -> std::optional<std::string_view> {
            return row_of(dmn_kinds, t.kind).meaning;
          },
          [](const mode::DrawDmnRequirement& t) -> std::optional<std::string_view> {
            return row_of(dmn_requirements, t.kind).meaning;
          },
      },
      tool);
}

// The alternative is copied with its kind, so a tool for a Tabel becomes the mode that places a
// Tabel. Each tool type must convert to CanvasMode.
CanvasMode mode_of_tool(const PaletteTool& tool) {
  return std::visit([](const auto& t) -> CanvasMode { return t; }, tool);
}

// PlaceExisting is left out, so the canvas frame tests for it separately when it handles a click.
// A new placing mode has to be added here by hand; without it a click does not place and its tool
// does not count as draggable.
bool is_placement_mode(const CanvasMode& m) {
  return std::holds_alternative<mode::PlaceElement>(m) || std::holds_alternative<mode::PlaceBpmnNode>(m) ||
         std::holds_alternative<mode::PlaceErdNode>(m) || std::holds_alternative<mode::PlaceOrgNode>(m) ||
         std::holds_alternative<mode::PlaceDmnNode>(m);
}

// Drawing tools need two ends and give false. The five types that pass are the ones drop_of in
// canvas_input.cpp can rebuild from a palette payload, so the two lists must stay in step.
bool is_draggable_tool(const PaletteTool& tool) {
  return is_placement_mode(mode_of_tool(tool));
}

}  // namespace vel
