/*
 * Draws the entries for validation, impact analysis, the RACI matrix and cleanup; validation only
 * sets a flag, the others call a function.
 */
#include "app/menus/repository_menu.hpp"

#include <imgui.h>

#include "app/windows/cleanup_dialog.hpp"
#include "app/windows/impact_window.hpp"
#include "app/windows/raci_matrix_window.hpp"

namespace vel {

void show_repository_menu(AppState& state) {
  if (ImGui::MenuItem("Model valideren…")) state.validation_open = true;
  const bool one_element = state.canvas.selection.kind == Selection::Kind::Element;
  if (ImGui::MenuItem("Impactanalyse…", nullptr, false, one_element)) start_impact_analysis(state);
  // The hover test concerns the last item drawn, so it must directly follow its entry. Without the
  // flag, ImGui reports no hover on a disabled item.
  if (!one_element && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip("Selecteer eerst een element");
  if (ImGui::MenuItem("RACI-matrix…")) open_raci_matrix_window(state);
  if (ImGui::MenuItem("Ongebruikte elementen opruimen…")) start_cleanup(state);
}

}  // namespace vel
