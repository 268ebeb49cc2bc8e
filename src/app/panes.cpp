#include "app/panes.hpp"

#include <imgui.h>

#include <functional>

#include "app/canvas_pane.hpp"
#include "panels/pane_widgets.hpp"
#include "panels/relations_pane.hpp"

namespace vel {

namespace {

void show_repository_pane(const AppState& state) {
  show_strong_label(state.document.model.name);
}

// The panes bring their own scroll area: the dock's area around them does not scroll.
void show_in_scroll_area(const char* id, const std::function<void()>& content) {
  if (ImGui::BeginChild(id)) content();
  ImGui::EndChild();
}

}  // namespace

void show_pane(AppState& state, Pane pane) {
  switch (pane) {
    case Pane::Repository:
      show_repository_pane(state);
      break;
    case Pane::Canvas:
      show_canvas_pane(state);
      break;
    case Pane::Relations:
      show_in_scroll_area("relaties", [&] { show_relations_tab(state.document, state.canvas); });
      break;
    case Pane::Properties:
    case Pane::Tools:
    case Pane::Views:
      break;
  }
}

}  // namespace vel
