#pragma once

#include <cstddef>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/document_revision.hpp"
#include "model/records.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

// The bend points a connection takes when it switches from "Metro" to "Handmatig" without bend points: the
// inner elbows of the orthogonal route between the nodes of its two ends, on the 20-unit grid. None when an
// end has no node in the view.
std::vector<Point> manual_seed_bendpoints(const Diagram& view, const Relationship& relationship);

// The selected relationship: its title, access kind or direction, name, its cardinality between two tables
// of an ERD view, the routing and bend points of its connection in the active view, and its deletion from
// the repository, noted in `revision`; the caller notes what the fields changed. Nothing for a relationship
// that no longer exists.
void show_relationship_properties(Document& document, std::size_t active_view, CanvasState& canvas,
                                  DocumentRevision& revision);

}  // namespace vel
