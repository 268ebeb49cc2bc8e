#pragma once

#include "canvas/canvas_state.hpp"
#include "paint/view_renderer.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// Colours of the current visual style that the canvas paints with.
struct CanvasColours {
  Colour background;
  Colour grid;  // the style's faint line colour
  Colour ink;   // its text colour
};

// The canvas after all interaction of the frame: background, grid while snapping, the view, the handles of
// the selected node, view reference or note, and the open selection rectangle. Brings the state's places of
// the view's records up to date.
void paint_canvas(Painter& painter, const Document& document, const Diagram& view, ViewNames view_names,
                  CanvasState& state, const CanvasColours& colours);

}  // namespace vel
