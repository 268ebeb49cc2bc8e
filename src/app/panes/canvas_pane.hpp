#pragma once

#include <cstddef>
#include <optional>

#include "app/app_state.hpp"

namespace vel {

// What the strip of open views asked for in one frame: at most one activation and one close.
struct ViewTabRequests {
  std::optional<std::size_t> activate;  // view index
  std::optional<Id> close;              // view id
};

// The strip of tabs of the open views of the active notation, in opening order: a label per view (selected
// for the active view), a close button "×" beside it.
ViewTabRequests show_view_tabs(const AppState& state);

// Removes every tab of the view. When the active view was that view, the latest remaining tab of the
// active notation becomes active; without one the active view stays where it is, no longer a tab.
void close_view_tab(AppState& state, const Id& view);

// The Canvas pane: the tab strip, then the active view's canvas (a RACI view is not drawn here), or a hint
// when no open view is active. Afterwards it opens the view the canvas asked for.
void show_canvas_pane(AppState& state);

}  // namespace vel
