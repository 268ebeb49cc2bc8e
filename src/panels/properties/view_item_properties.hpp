#pragma once

#include <cstddef>
#include <optional>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

// The selected note of the view: its text, and "Verwijderen", which takes it out of the view. Nothing for
// an index past the view's notes.
void show_note_properties(Diagram& view, std::size_t index, CanvasState& canvas);

struct ViewReferenceOutcome {
  std::optional<std::size_t> open;  // the index of the view to open
  FieldEdit name;                   // what the field of the view's name did
};

// The selected view reference of the active view: the name of the view it refers to (a rename of that view)
// and "View openen", which answers that view's index. Nothing for an index past the references or a view
// that no longer exists.
ViewReferenceOutcome show_view_reference_properties(Document& document, std::size_t active_view,
                                                    std::size_t index);

}  // namespace vel
