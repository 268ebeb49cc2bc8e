#pragma once

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

// Shows the open name editors over their node and view reference and resolves them: a picked or typed
// existing name merges, Enter or a press elsewhere commits, Escape cancels. Answers whether the document
// changed.
bool show_rename_editors(CanvasState& state, Document& document, Diagram& view);

}  // namespace vel
