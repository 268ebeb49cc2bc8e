/*
 * Offers model validation, which only raises a flag in the state, and cleanup, which starts at
 * once.
 */
#include "app/repository_menu.hpp"

#include <imgui.h>

#include "app/cleanup_dialog.hpp"

namespace vel {

void show_repository_menu(AppState& state) {
  if (ImGui::MenuItem("Model valideren…")) state.validation_open = true;
  if (ImGui::MenuItem("Ongebruikte elementen opruimen…")) start_cleanup(state);
}

}  // namespace vel
