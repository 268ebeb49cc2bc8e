/*
 * Reads the current window's place and this frame's mouse presses from ImGui.
 */
#include "canvas/popups/popup_area.hpp"

#include <imgui.h>

#include <algorithm>
#include <iterator>

namespace vel {

Rect current_window_rect() {
  const ImVec2 at = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  return {{at.x, at.y}, {at.x + size.x, at.y + size.y}};
}

bool pressed_outside_rect(const Rect& area) {
  const ImGuiIO& io = ImGui::GetIO();
  // Without a known pointer position, a press does not count as outside.
  if (!ImGui::IsMousePosValid()) return false;
  const bool pressed =
      std::any_of(std::begin(io.MouseClicked), std::end(io.MouseClicked), [](bool b) { return b; });
  return pressed && !area.contains({io.MousePos.x, io.MousePos.y});
}

}  // namespace vel
