#pragma once

#include "ui/painter/painter.hpp"

namespace vel {

// The symbol of a view (a television set), in the conventions of the element symbols.
void paint_view_reference_icon(Painter& painter, const Rect& rect, Colour colour);

// A tabbed card; an open folder adds a line across it.
void paint_folder_icon(Painter& painter, const Rect& rect, Colour colour, bool open);

}  // namespace vel
