#include "app/dock/pane_viewer.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <utility>

#include "app/dock/dock_edge_drag.hpp"
#include "app/dock/panes.hpp"
#include "app/memory_shortage.hpp"

namespace vel {

std::string PaneViewer::title(const Pane& pane) {
  return std::string(pane_title(pane));
}

ImGuiID PaneViewer::id(const Pane& pane) {
  return pane_id(pane);
}

// A pane that runs out of memory is left for this frame, its lists to be worked out again; the others are
// drawn.
void PaneViewer::content(Pane& pane) {
  run_within_memory(
      state_, pane_title(pane), " bijwerken", [&] { show_pane(state_, pane); },
      [&] { drop_worked_out_lists(state_, pane); });
}

void PaneViewer::tab_response(const Pane& pane, const DockTabResponse& response) {
  if (response.held) state_.dragged_pane = pane;
}

ImGuiID pane_id(Pane pane) {
  int code = static_cast<int>(pane);
  return ImHashData(&code, sizeof code, ImHashStr("paneel"));
}

void show_dock_area(AppState& state) {
  ImVec2 min = ImGui::GetCursorScreenPos();
  ImVec2 size = ImGui::GetContentRegionAvail();
  Rect area{{min.x, min.y}, {min.x + std::max(size.x, 1.0f), min.y + std::max(size.y, 1.0f)}};

  DockLayout dock = std::exchange(state.dock, DockLayout{});
  // The layout goes back into the state however the drawing ends.
  try {
    PaneViewer viewer(state);
    draw_dock(dock, viewer);
    if (step_dock_edge_drag(dock, state.dragged_pane, state.hovered_dock_side, area, current_dock_pointer()))
      paint_dock_edge_zones(area, state.hovered_dock_side);
  } catch (...) {
    state.dock = std::move(dock);
    throw;
  }
  state.dock = std::move(dock);
}

}  // namespace vel
