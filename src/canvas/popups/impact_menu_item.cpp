/*
 * Records a click as a request; a plain button does not close its popup itself.
 */
#include "canvas/popups/impact_menu_item.hpp"

#include <imgui.h>

namespace vel {

void impact_analysis_menu_item(std::optional<Id>& request, const Id& element) {
  if (!ImGui::Button("Impactanalyse…")) return;
  request = element;
  ImGui::CloseCurrentPopup();
}

}  // namespace vel
