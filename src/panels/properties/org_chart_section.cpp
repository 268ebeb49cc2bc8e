/*
 * Shows which department an element falls under in the active organisation chart and lets the user
 * pick another. The current parent comes from the view's connections; a changed choice is applied
 * to model and view, after which the chart is arranged again. True is returned only when that has
 * succeeded.
 */
#include "panels/properties/org_chart_section.hpp"

#include <imgui.h>

#include <string>

#include "canvas/org_chart/org_chart.hpp"
#include "canvas/view_lists.hpp"
#include "model/text/id_text.hpp"
#include "panels/choice_entries.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

bool show_org_chart_section(Document& document, std::size_t active_view, CanvasState& canvas,
                            const Id& element) {
  if (active_view >= document.diagrams.size()) return false;
  const Element* e = find_element(document.model, element);
  if (!e) return false;
  ImGui::Separator();
  show_weak_wrapped(e->kind == ElementType::Role
                        ? "Functie: Business Role; assignment vanuit de afdeling erboven"
                        : "Afdeling: Business Actor; composition vanuit de afdeling erboven");
  Diagram& view = document.diagrams[active_view];
  const auto parent = find_org_parent_connection(document.model, view, element);
  // Empty when the element hangs under no department in this view.
  const std::optional<Id> current = parent ? std::optional(parent->second) : std::nullopt;
  std::vector<ChoiceEntry> departments = collect_view_actors(view.nodes, document, element);
  sort_choices_by_name(departments);

  ImGui::TextUnformatted("Valt onder");
  ImGui::SameLine();
  std::optional<Id> chosen = current;
  ImGui::PushID(("valt-onder" + id_text(element)).c_str());
  const std::string preview(choice_preview(current, departments));
  if (begin_text_combo("##afdeling", preview)) {
    show_choice_entries(chosen, departments);
    ImGui::EndCombo();
  }
  ImGui::PopID();
  // Compared with the choice at the start, so picking the same department again changes nothing.
  if (chosen == current) return false;
  // Collected before the change, from all diagrams of the document rather than the active one
  // alone.
  const std::vector<Id> keep = collect_connection_relationship_ids(document.diagrams, active_view);
  // A refusal becomes the status text and skips the arranging.
  if (auto refusal = hang_under_department(document.model, view, element, chosen, keep)) {
    canvas.status = *refusal;
    return false;
  }
  // Runs after the move, so the layout follows the new parent.
  arrange_org_chart(document.model, view);
  canvas.status.reset();
  return true;
}

}  // namespace vel
