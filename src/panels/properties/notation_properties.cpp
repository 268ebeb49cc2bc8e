/*
 * Adds the notation-specific part of the element properties: kind and type choosers for BPMN and
 * DMN, each with a line giving the ArchiMate meaning. For BPMN the choice changes the node's kind,
 * within its element type. For DMN the kind stays fixed and the choice changes the element's type
 * through the model, which may refuse.
 */
#include "panels/properties/notation_properties.hpp"

#include <imgui.h>

#include <array>

#include "bpmn/bpmn_kinds.hpp"
#include "canvas/canvas_mode.hpp"
#include "panels/element_type_change.hpp"

namespace vel {

namespace {

using T = ElementType;

// The order in these arrays is the order of the combo entries.
constexpr std::array decision_types = {T::Process, T::Function};
constexpr std::array input_data_types = {T::BusinessObject, T::DataObject};
constexpr std::array knowledge_source_types = {T::Requirement, T::Principle};

// The length is passed along because a string_view need not end in a null character.
void archimate_line(std::string_view meaning) {
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextDisabled("ArchiMate: %.*s", static_cast<int>(meaning.size()), meaning.data());
  ImGui::PopTextWrapPos();
}

// One selectable entry per type, labelled with its display name; the chosen type, when one was clicked.
std::optional<ElementType> element_type_choices(std::span<const ElementType> types, ElementType current) {
  // Stays empty unless an entry is clicked. Clicking the current type returns that type, so the
  // caller must compare.
  std::optional<ElementType> chosen;
  for (ElementType type : types) {
    std::string label(element_type_display_name(type));
    if (ImGui::Selectable(label.c_str(), type == current)) chosen = type;
  }
  return chosen;
}

}  // namespace

std::vector<BpmnKind> bpmn_kind_choices(BpmnKind current) {
  std::optional<ElementType> type = bpmn_kind_element_type(current);
  // A kind without an element type can only stay what it is.
  if (!type) return {current};
  return bpmn_kinds_for_element_type(*type);
}

void set_bpmn_kind(Element& element, Node& node, BpmnKind kind) {
  node.bpmn = kind;
  // ParallelGateway clears the flag and every other gateway kind sets it; for kinds that are no
  // gateway it is left alone.
  if (is_gateway_kind(kind)) element.or_junction = kind != BpmnKind::ParallelGateway;
}

void show_bpmn_properties(Element& element, Node& node) {
  if (!node.bpmn) return;
  ImGui::Separator();
  BpmnKind current = *node.bpmn;
  std::string label(bpmn_kind_display_name(current));
  if (ImGui::BeginCombo("BPMN", label.c_str())) {
    for (BpmnKind kind : bpmn_kind_choices(current)) {
      std::string entry(bpmn_kind_display_name(kind));
      // Selectable must come first in the condition, since it also draws the entry.
      if (ImGui::Selectable(entry.c_str(), kind == current) && kind != current)
        set_bpmn_kind(element, node, kind);
    }
    ImGui::EndCombo();
  }
  // Reads the node again rather than the copy above, so the hint fits a kind chosen in this frame.
  archimate_line(bpmn_kind_hint(*node.bpmn));
}

// The spans point at constants of static lifetime, so callers may keep them.
std::span<const ElementType> dmn_type_choices(DmnKind kind) {
  switch (kind) {
    case DmnKind::Decision:
      return decision_types;
    case DmnKind::InputData:
      return input_data_types;
    case DmnKind::KnowledgeSource:
      return knowledge_source_types;
    default:
      return {};
  }
}

bool show_dmn_properties(Model& model, const Id& element, DmnKind kind, std::optional<std::string>& status) {
  const Element* shown = find_element(model, element);
  if (!shown) return false;
  ImGui::Separator();
  std::string heading = "DMN: " + std::string(dmn_kind_label(kind));
  ImGui::TextUnformatted(heading.c_str());
  std::span<const ElementType> choices = dmn_type_choices(kind);
  if (!choices.empty()) {
    std::string current(element_type_display_name(shown->kind));
    if (ImGui::BeginCombo("ArchiMate-type", current.c_str())) {
      std::optional<ElementType> chosen = element_type_choices(choices, shown->kind);
      if (chosen && *chosen != shown->kind) {
        Status changed = change_element_type(model, element, *chosen);
        // A successful change also clears an earlier message from the status.
        status = changed ? std::nullopt : std::optional<std::string>(changed.error());
      }
      ImGui::EndCombo();
    }
  }
  archimate_line(archimate_meaning(PaletteTool{mode::PlaceDmnNode{kind}}).value_or(""));
  if (kind != DmnKind::Decision) return false;
  // Looked up again because the type change above works on the model that the first pointer looked
  // into.
  shown = find_element(model, element);
  return ImGui::Button(shown->decision_table ? "Beslistabel bewerken…" : "Beslistabel maken…");
}

}  // namespace vel
