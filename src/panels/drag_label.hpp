#pragma once

#include <string_view>

namespace vel {

// The label that follows the pointer while a row of a pane is dragged: the text on a small card just below
// and right of the pointer, above the panes. Nothing without a pointer position; an empty text paints only
// the card.
void paint_drag_label(std::string_view text);

}  // namespace vel
