#pragma once

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

struct RenameEditorsOutcome {
  bool changed = false;         // the document changed
  bool holds_keyboard = false;  // an editor's field is or was just active: the frame's keys went there
};

// Shows the open name editors over their node and view reference and resolves them: a picked or typed
// existing name merges, Enter or a press elsewhere commits, Escape cancels.
RenameEditorsOutcome show_rename_editors(CanvasState& state, Document& document, Diagram& view);

}  // namespace vel
