/*
 * Builds the Dutch hint text for the canvas mode that is active. Each mode has an arm in one
 * visitor, which either copies a fixed text or fills the `{}` markers of a pattern with a label
 * and, for most notation tools, the ArchiMate meaning. The overload on CanvasState passes the
 * state's mode and bulk flag on to the one that does the work. Nothing is kept between calls, so a
 * hint depends on its arguments alone.
 */
#include <algorithm>
#include <initializer_list>

#include "canvas/canvas_mode.hpp"
#include "canvas/canvas_state.hpp"
#include "canvas/overloaded.hpp"

namespace vel {
namespace {

// Puts the values in place of the pattern's "{}" markers, in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  // Inserted values are not scanned again, so a label that itself holds "{}" stays as it is.
  // Markers left over once the values run out are copied literally, and surplus values are
  // dropped.
  std::string out;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // At the last character `compare` sees one character instead of two, so a lone "{" at the end
    // never matches and nothing is read past the end.
    if (pattern.compare(i, 2, "{}") == 0 && value != values.end()) {
      out += *value++;
      // Steps over the "{"; the loop's own increment then steps over the "}".
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The ERD and org-chart labels are plain ASCII.
std::string lower(std::string_view text) {
  std::string out(text);
  // Changes just A to Z, whatever the locale, and leaves other bytes alone, so a UTF-8 sequence in
  // a label would survive but keep its capitals.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

constexpr std::string_view select_hint =
    "Sleep over het canvas om te selecteren, een element in een ander om te nesten, dubbelklik (of F2) om de "
    "naam te wijzigen. Dubbelklik op een view-verwijzing opent de view. Hoeken: formaat. Scroll: pannen, "
    "knijp of ctrl+scroll: zoomen.";
constexpr std::string_view pan_hint = "Sleep om het canvas te verschuiven. Esc: terug naar Selecteren.";
// The number and order of markers in a pattern must match the values its arm passes to `fill`: one
// here for the type name, two in the patterns that also end in "In ArchiMate: {}.".
constexpr std::string_view place_element_hint =
    "Klik op het canvas (of in een element) om een {} te plaatsen. Esc annuleert; dubbelklik in het palet "
    "voor bulkmodus.";
constexpr std::string_view place_element_bulk_hint =
    "Bulkmodus: elke klik maakt een nieuwe {}; typ de naam en klik voor de volgende. Esc stopt.";
constexpr std::string_view place_existing_hint =
    "Klik op het canvas om het element in deze view te plaatsen. Esc annuleert.";
constexpr std::string_view draw_relationship_hint =
    "Sleep van bron naar doel voor een {}-relatie. Esc annuleert.";
constexpr std::string_view auto_relationship_hint =
    "Sleep van bron naar doel en kies dan een van de toegestane relaties. Esc annuleert.";
constexpr std::string_view place_bpmn_hint =
    "Klik op het canvas (of in een pool of lane) om een {} te plaatsen. In ArchiMate: {}.";
constexpr std::string_view place_erd_hint =
    "Klik op het canvas (een tabel in een database) om een {} te plaatsen. In ArchiMate: {}.";
constexpr std::string_view draw_erd_hint =
    "Sleep van tabel naar tabel voor een {}. Pas de kardinaliteit aan in Eigenschappen.";
constexpr std::string_view place_org_hint =
    "Klik op het canvas, of op een afdeling om er een {} onder te hangen. In ArchiMate: {}.";
constexpr std::string_view draw_org_link_hint =
    "Sleep van een afdeling of functie naar de afdeling erboven. In ArchiMate: composition (afdeling) of "
    "assignment (functie). Esc annuleert.";
constexpr std::string_view place_dmn_hint = "Klik op het canvas om een {} te plaatsen. In ArchiMate: {}.";
constexpr std::string_view draw_with_meaning_hint = "Sleep van bron naar doel voor een {}. In ArchiMate: {}.";
constexpr std::string_view bulk_hint = "Bulkmodus: elke klik maakt een nieuwe {}. Esc stopt.";

// A notation's placement tool: the bulk text with its label, else its own text with label and meaning.
std::string place_hint(bool bulk, std::string_view pattern, std::string_view label, const PaletteTool& tool) {
  // The bulk text has one marker, so the meaning is not looked up for it.
  if (bulk) return fill(bulk_hint, {label});
  // A tool without a meaning still passes an empty value; with no second value the user would see
  // the raw "{}".
  return fill(pattern, {label, archimate_meaning(tool).value_or("")});
}

std::string draw_hint(std::string_view label, const PaletteTool& tool) {
  return fill(draw_with_meaning_hint, {label, archimate_meaning(tool).value_or("")});
}

}  // namespace

std::string canvas_status_hint(const CanvasMode& m, bool bulk) {
  // Every arm returns std::string because std::visit needs one common result type, hence the
  // explicit copies of the fixed texts. There is no catch-all arm, so a new mode without an arm of
  // its own stops the build instead of going without a hint.
  return std::visit(
      Overloaded{
          [](const mode::Select&) { return std::string(select_hint); },
          [](const mode::Pan&) { return std::string(pan_hint); },
          [&](const mode::PlaceElement& t) {
            return fill(bulk ? place_element_bulk_hint : place_element_hint,
                        {element_type_display_name(t.type)});
          },
          [](const mode::PlaceExisting&) { return std::string(place_existing_hint); },
          [](const mode::DrawRelationship& t) {
            return fill(draw_relationship_hint, {relationship_type_display_name(t.type)});
          },
          [](const mode::AutoRelationship&) { return std::string(auto_relationship_hint); },
          [&](const mode::PlaceBpmnNode& t) {
            return place_hint(bulk, place_bpmn_hint, bpmn_kind_label(t.kind), t);
          },
          [](const mode::DrawBpmnFlow& t) { return draw_hint(bpmn_flow_tool_name(t.kind), t); },
          [&](const mode::PlaceErdNode& t) {
            return place_hint(bulk, place_erd_hint, lower(erd_node_kind_label(t.kind)), t);
          },
          [](const mode::DrawErdRelationship& t) {
            // Filled directly instead of through `draw_hint`, since this pattern speaks of
            // cardinality and has no marker for a meaning.
            return fill(draw_erd_hint, {lower(erd_relation_kind_label(t.kind))});
          },
          [&](const mode::PlaceOrgNode& t) {
            return place_hint(bulk, place_org_hint, lower(org_node_kind_label(t.kind)), t);
          },
          [](const mode::DrawOrgLink&) { return std::string(draw_org_link_hint); },
          [&](const mode::PlaceDmnNode& t) {
            return place_hint(bulk, place_dmn_hint, dmn_kind_label(t.kind), t);
          },
          [](const mode::DrawDmnRequirement& t) { return draw_hint(dmn_requirement_label(t.kind), t); },
      },
      m);
}

std::string canvas_status_hint(const CanvasState& state) {
  return canvas_status_hint(state.canvas_mode, state.bulk);
}

}  // namespace vel
