#pragma once

#include <string>
#include <vector>

#include "canvas/canvas_mode.hpp"

namespace vel {

// The palette of each notation: groups of tools that set the canvas mode.

struct PaletteGroup {
  std::string label;
  std::vector<PaletteTool> tools;
};

// The groups of the notation's palette in order; RACI views have their own, everything else but BPMN,
// ERD, org charts and DMN the ArchiMate one.
std::vector<PaletteGroup> palette_groups(Notation notation);

// A click on a tool selects it, or back to Select when it is the current one; bulk goes off either way.
void apply_tool_click(CanvasMode& mode, bool& bulk, const PaletteTool& tool);
// The second click of a double click on a placement tool: that tool, in bulk.
void apply_tool_double_click(CanvasMode& mode, bool& bulk, const PaletteTool& tool);

// One tool at the cursor: a row with icon and label, or a tile with the icon only. A click or double click
// sets the mode and bulk flag; a placement tool can be dragged onto the canvas.
void show_palette_tool(const PaletteTool& tool, CanvasMode& mode, bool& bulk, bool as_row);

// The Tools pane of the notation: the Select and Pan labels, the palette groups and, for org charts, the
// "Ordenen" button, whose click it answers.
bool show_palette(Notation notation, CanvasMode& mode, bool& bulk, bool show_type_names);

}  // namespace vel
