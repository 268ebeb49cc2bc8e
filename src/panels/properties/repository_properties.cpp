/*
 * Draws the pane texts for a multiple selection and for no selection at all. Names are edited in
 * place in the document, while the outcome tells the caller which fields were edited and whether
 * deletion of the view was asked for; the view is not removed here.
 */
#include "panels/properties/repository_properties.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "panels/pane_widgets.hpp"
#include "ui/long_text_field.hpp"

namespace vel {

void show_several_items_properties(std::size_t count) {
  ImGui::TextUnformatted((std::to_string(count) + " elementen geselecteerd").c_str());
  show_weak_wrapped(
      "Sleep om ze samen te verplaatsen of vanuit de repository samen in een view te zetten; Delete haalt ze "
      "uit deze view.");
}

RepositoryPropertiesOutcome show_repository_properties(Document& document, std::size_t active_view) {
  RepositoryPropertiesOutcome out;
  ImGui::TextUnformatted("Repository");
  ImGui::SetNextItemWidth(-1.0f);
  take_field_edit(out.model_name, input_text("##repository", document.model.name));
  ImGui::Dummy(ImVec2(0.0f, 8.0f));
  // Without a valid active view only the repository's name is shown, and the view's outcomes keep
  // their defaults.
  if (active_view >= document.diagrams.size()) return out;
  ImGui::TextUnformatted("View");
  ImGui::SetNextItemWidth(-1.0f);
  take_field_edit(out.view_name, input_text("##view", document.diagrams[active_view].name));
  ImGui::BeginDisabled(document.diagrams.size() < 2);
  out.delete_view = ImGui::Button("View verwijderen");
  ImGui::EndDisabled();
  return out;
}

}  // namespace vel
