/*
 * Edits the optional cardinality of a relationship with two combo boxes and a row of quick
 * buttons. show_cardinality_editor copies the pair, lets each control change the copy in turn and
 * stores it at the end. The controls write through references and know nothing of the
 * relationship.
 */
#include "panels/properties/cardinality_editor.hpp"

#include <imgui.h>

#include <array>
#include <string>

#include "erd/erd_tables.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

namespace {

using M = Multiplicity;

// The order of the combo box's entries.
constexpr std::array chooser_order = {M::ExactlyOne, M::ZeroOrOne, M::OneOrMany, M::ZeroOrMany};
// The order of the quick buttons.
constexpr std::array button_order = {ErdRelationshipTool::OneToMany, ErdRelationshipTool::OneToOne,
                                     ErdRelationshipTool::ManyToMany};

// With "Klant" and "Order" this gives "Klant per Order" for the source end and "Order per Klant"
// for the target end.
std::string per_label(std::string_view first, std::string_view second) {
  return std::string(first) + " per " + std::string(second);
}

}  // namespace

void multiplicity_combo(Multiplicity& value, std::string_view label) {
  // The combo box's own name is hidden and constant, so the label supplies the distinct id.
  ImGui::PushID(label.data(), label.data() + label.size());
  if (ImGui::BeginCombo("##multipliciteit", std::string(multiplicity_chooser_text(value)).c_str())) {
    for (M choice : chooser_order) {
      if (ImGui::Selectable(std::string(multiplicity_chooser_text(choice)).c_str(), choice == value))
        value = choice;
    }
    ImGui::EndCombo();
  }
  ImGui::SameLine();
  ImGui::TextUnformatted(label.data(), label.data() + label.size());
  ImGui::PopID();
}

void cardinality_tool_buttons(Cardinality& pair) {
  for (std::size_t i = 0; i < button_order.size(); ++i) {
    if (i > 0) ImGui::SameLine();
    if (ImGui::Button(std::string(erd_relationship_tool_label(button_order[i])).c_str()))
      pair = erd_relationship_tool_cardinality(button_order[i]);
  }
}

void show_cardinality_editor(Relationship& relationship, std::string_view source_name,
                             std::string_view target_name) {
  ImGui::Separator();
  show_strong_label("Kardinaliteit");
  if (!relationship.cardinality) {
    if (ImGui::Button("Kardinaliteit toevoegen"))
      relationship.cardinality = erd_relationship_tool_cardinality(ErdRelationshipTool::OneToMany);
    // The pair just added gets its combo boxes from the next call on.
    return;
  }
  // A copy, so that the comparison at the end still has the stored pair to hold it against.
  Cardinality pair = *relationship.cardinality;
  // Each end has a scope of its own: two tables of one name give both combo boxes the same label.
  ImGui::PushID("bron");
  multiplicity_combo(pair.source, per_label(source_name, target_name));
  ImGui::PopID();
  ImGui::PushID("doel");
  multiplicity_combo(pair.target, per_label(target_name, source_name));
  ImGui::PopID();
  // Runs after the combo boxes and replaces both ends at once; the summary below already shows the
  // result in the same frame.
  cardinality_tool_buttons(pair);
  const std::string summary = std::string(source_name) + " " + cardinality_label(pair.source, pair.target) +
                              " " + std::string(target_name);
  show_weak_wrapped(summary);
  if (pair != *relationship.cardinality) relationship.cardinality = pair;
}

}  // namespace vel
