#pragma once

#include <string>

#include "app/app_state.hpp"
#include "ui/dock/dock_view.hpp"

namespace vel {

// The program's side of the dock for one frame: titles, stable ids and contents of the panes, drawn from the
// borrowed state. The dock's own scroll area stays off, since the panes scroll their own lists.
class PaneViewer : public DockViewer<Pane> {
 public:
  explicit PaneViewer(AppState& state) : state_(state) {}
  std::string title(const Pane& pane) override;
  ImGuiID id(const Pane& pane) override;
  void content(Pane& pane) override;
  void tab_response(const Pane& pane, const DockTabResponse& response) override;
  DockScroll scroll(const Pane&) override { return {false, false}; }

 private:
  AppState& state_;
};

// The toolkit id of ("paneel", pane code), the same in the main area and in any floating window.
ImGuiID pane_id(Pane pane);

// Draws the dock over the rest of the current window, then follows a tab drag to the edges of that area. The
// layout is taken out of the state while the panes are drawn and put back afterwards.
void show_dock_area(AppState& state);

}  // namespace vel
