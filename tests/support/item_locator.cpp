/*
 * Finds drawn items by probing: a window is looked up by part of its name, an item's id is hashed
 * from its labels, and the pointer is stepped over the window until that id is hovered.
 */
#include "support/item_locator.hpp"

#include <string>

namespace vel::test {

ImGuiWindow* window_named_like(std::string_view part) {
  for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(window->Name).find(part) != std::string_view::npos) return window;
  return nullptr;
}

ImGuiID item_id(const ImGuiWindow* window, std::initializer_list<std::string_view> path) {
  ImGuiID id = window->ID;
  // Each id seeds the next hash; the copy ends the label with the zero byte that length 0 relies
  // on.
  for (std::string_view label : path) id = ImHashStr(std::string(label).c_str(), 0, id);
  return id;
}

std::optional<ImVec2> locate_item(ImGuiWindow* window, ImGuiID id, const std::function<void(ImVec2)>& frame) {
  constexpr float step_x = 16.0f;
  constexpr float step_y = 6.0f;
  for (float scroll = 0.0f;; scroll += window->InnerClipRect.GetHeight() * 0.75f) {
    ImGui::SetScrollY(window, scroll);
    // The toolkit applies the new scroll in the next frame, so one runs with the pointer away
    // before the area is read.
    frame(ImVec2(-1.0f, -1.0f));
    const ImRect area = window->InnerClipRect;
    for (float y = area.Min.y + step_y / 2; y < area.Max.y; y += step_y)
      for (float x = area.Min.x + step_x / 2; x < area.Max.x; x += step_x) {
        frame(ImVec2(x, y));
        if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
      }
    // Tested after the scan, so the last, clamped page is searched too.
    if (scroll >= window->ScrollMax.y) return std::nullopt;
  }
}

std::optional<ImVec2> locate_item_in(std::string_view window_part,
                                     std::initializer_list<std::string_view> path,
                                     const std::function<void(ImVec2)>& frame) {
  ImGuiWindow* window = window_named_like(window_part);
  if (!window) return std::nullopt;
  return locate_item(window, item_id(window, path), frame);
}

}  // namespace vel::test
