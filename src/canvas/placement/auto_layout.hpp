#pragma once

#include "model/records.hpp"
#include "model/selection.hpp"

namespace vel {

// The layouts that keep BPMN and ERD views in shape: pools of one width stacked 40 apart with their lanes
// filling them, and ERD tables sized to their columns inside their databases. They change nothing on a
// view that is laid out. Each answers whether it moved or sized anything.

// The selected pool or lane sets the common width and a selected pool hands a change of its height to its
// last lane.
bool layout_bpmn_view(Diagram& view, const Selection& selection);
// The layout of the view's notation; other notations have none.
bool run_automatic_layout(const Model& model, Diagram& view, const Selection& selection);
// Every view laid out, as when a document arrives, before its first frame.
bool run_automatic_layouts(Document& document);

}  // namespace vel
