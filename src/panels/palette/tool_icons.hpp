#pragma once

#include "canvas/canvas_mode.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// The icons of the palette tools, in screen units. `colour` is the tool's foreground, `background` the
// pane's, which covers a line behind a sign.
void paint_tool_icon(const PaletteTool& tool, Painter& painter, const Rect& rect, Colour colour,
                     Colour background);

void paint_dmn_palette_icon(Painter& painter, DmnKind kind, const Rect& rect, Colour colour);
void paint_dmn_requirement_icon(Painter& painter, DmnRequirement kind, const Rect& rect, Colour colour);
void paint_org_link_icon(Painter& painter, const Rect& rect, Colour colour);

}  // namespace vel
