#pragma once

#include <span>
#include <utility>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

// Between stacked pools: a new pool goes this far below the lowest, and the layout pushes overlapping ones
// this far apart.
inline constexpr float pool_gap = 40;

// Creating a new element with its node where the user clicked or dropped a placement tool. Each operation
// first commits the name typed for the previous item, sizes and snaps the node around the point, lets the
// view's container rule nest it, selects it and opens its name for editing. `keep` lists the relationships
// that other views draw (see reparent_node). None refuses: a refused nesting only sets `status`.

// The size of a new node of the shape kind, in model units.
struct NodeSize {
  float width;
  float height;
};
NodeSize bpmn_node_size(BpmnKind kind);
NodeSize dmn_node_size(DmnKind kind);

// The node's rectangle around the point: the point is its centre before the corner is snapped.
Rect placement_rect(Point point, float width, float height, bool snap_to_grid);

void place_new_element(CanvasState& state, Document& document, Diagram& view, ElementType type, Point point);
void place_bpmn_node(CanvasState& state, Document& document, Diagram& view, BpmnKind kind,
                     std::span<const Id> keep, Point point);
void place_dmn_node(CanvasState& state, Document& document, Diagram& view, DmnKind kind,
                    std::span<const Id> keep, Point point);
void place_erd_node(CanvasState& state, Document& document, Diagram& view, ErdNodeKind kind,
                    std::span<const Id> keep, Point point);
void place_org_node(CanvasState& state, Document& document, Diagram& view, OrgNodeKind kind,
                    std::span<const Id> keep, Point point);

// The pools that lie in nothing, in node order.
std::vector<Id> top_level_pool_ids(const std::vector<Node>& nodes);
// The rectangles of the elements' nodes in list order; elements without a node are skipped.
std::vector<Rect> node_rects_of_elements(std::span<const Id> elements, const Diagram& view);

// The width and height of what a dragged placement tool would create.
std::pair<float, float> tool_preview_size(const PaletteTool& tool);

// Runs the creation of a placement mode at the point, or places the element of PlaceExisting; false for a
// mode that places nothing.
bool place_by_mode(CanvasState& state, Document& document, Diagram& view, const CanvasMode& mode,
                   std::span<const Id> keep, Point point);

}  // namespace vel
