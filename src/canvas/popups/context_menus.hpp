#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

// The context menu of the node, view reference or note that a secondary click chose (`context_menu`), inside
// the canvas's window. A node's menu asks for the impact analysis; a view reference's opens its view, renames
// it or takes it out of the view; a note's takes it out. A removal empties the selection; nothing leaves the
// repository. Answers whether the view changed. The menu ends when it closes or its item is gone.
bool show_canvas_context_menu(CanvasState& state, Diagram& view,
                              const std::vector<std::pair<Id, std::string>>& view_names);

}  // namespace vel
