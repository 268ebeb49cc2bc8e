/*
 * Turns a node drag into changes of the view and, on the drop, of the model. During the drag
 * drag_nodes shifts the moved set with its contents and the bend points between moved nodes;
 * parents stay as they were. On the drop nest_dropped_nodes finds a target for each top-level
 * moved node, leaves the nesting to reparent_node and grows the containers around it. Both take
 * their nodes from moved_set, so what was dragged is also what gets nested. resized_rect stands
 * apart and only computes a rectangle.
 */
#include "canvas/gestures/node_moves.hpp"

#include <algorithm>

#include "canvas/gestures/containers.hpp"
#include "canvas/viewport.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel {
namespace {

// Whether the element's node lies, at any depth, in the node of another id of the set. The walk up ends on
// a cycle of parent links.
bool nested_in_any(const Diagram& view, const Id& element, const IndexedIds& set) {
  // Starts with the element itself, so a chain of parents that leads back to it ends the walk as
  // well.
  IdSet met{element};
  const Node* node = find_node(view, element);
  while (node && node->parent && met.insert(*node->parent).second) {
    // The parents between don't have to be in the set: a selected task in an unselected lane of a
    // selected pool counts as nested.
    if (set.contains(*node->parent)) return true;
    node = find_node(view, *node->parent);
  }
  return false;
}

}  // namespace

// Walks whichever is smaller, the selection or the view. Both ways give selection order, and
// selected ids without a node in this view drop out.
std::vector<Id> top_level_selected_nodes(const IndexedIds& multi_selection, const Diagram& view) {
  std::vector<Id> in_view;
  if (multi_selection.size() <= view.nodes.size()) {
    for (const Id& id : multi_selection)
      if (find_node(view, id)) in_view.push_back(id);
  } else {
    // A selection larger than the view: the view's nodes are walked instead and put in selection order.
    std::vector<std::pair<std::size_t, Id>> placed;
    for (const Node& node : view.nodes)
      if (const auto place = multi_selection.place(node.element)) placed.emplace_back(*place, node.element);
    std::ranges::sort(placed, {}, &std::pair<std::size_t, Id>::first);
    for (const auto& [place, id] : placed) in_view.push_back(id);
  }
  std::vector<Id> out;
  for (const Id& id : in_view)
    if (!nested_in_any(view, id, multi_selection)) out.push_back(id);
  return out;
}

// `moved` has to include the nodes inside the dragged ones; otherwise a connection between two
// tasks in a dragged pool would leave its bend points behind. A connection whose relationship
// isn't in the model is left alone.
void shift_bendpoints_of_moved_connections(Diagram& view, const IdSet& moved, const Model& model,
                                           Point displacement) {
  for (auto& c : view.connections) {
    if (c.bendpoints.empty()) continue;
    const Relationship* r = find_relationship(model, c.relationship);
    if (!r || !moved.contains(r->source) || !moved.contains(r->target)) continue;
    for (Point& p : c.bendpoints) {
      p.x += displacement.x;
      p.y += displacement.y;
    }
  }
}

// Ids without a node are skipped, so the result can be shorter than `ids` and shouldn't be matched
// to it by position.
std::vector<std::pair<float, Id>> node_tops(std::span<const Id> ids, const Diagram& view) {
  std::vector<std::pair<float, Id>> out;
  for (const Id& id : ids)
    if (const Node* n = find_node(view, id)) out.emplace_back(n->rect.min.y, id);
  return out;
}

// The answer need not hold `dragged` itself: if one of its containers is selected too, that
// container stands in for it.
std::vector<Id> moved_set(const CanvasState& state, const Diagram& view, const Id& dragged) {
  if (state.multi_selection.contains(dragged)) return top_level_selected_nodes(state.multi_selection, view);
  return {dragged};
}

bool drag_nodes(const CanvasState& state, Document& document, Diagram& view, const Id& dragged) {
  const Node* node = find_node(view, dragged);
  if (!node) return false;
  // The target is measured from where the drag began, so small movements add up instead of being
  // lost to snapping in each frame. Without snapping, an origin at x 100 and a movement of 37 give
  // 137; a node already at 130 moves by the remaining 7.
  const Point origin = state.drag_origin ? state.drag_origin->min : node->rect.min;
  const Point target =
      snap_model_point({origin.x + state.drag_delta.x, origin.y + state.drag_delta.y}, state.snap_to_grid);
  const Point d{target.x - node->rect.min.x, target.y - node->rect.min.y};
  if (d.x == 0 && d.y == 0) return false;
  // The moved nodes and what they hold, gathered and moved in one walk however many there are.
  const std::vector<Id> top = moved_set(state, view, dragged);
  const IdSet moved = move_descendants(view, top, d);
  shift_bendpoints_of_moved_connections(view, moved, document.model, d);
  return true;
}

bool nest_dropped_nodes(CanvasState& state, Document& document, Diagram& view, const Id& dropped,
                        Point pointer, std::span<const Id> keep) {
  const std::vector<Id> moved = moved_set(state, view, dropped);
  // Leaving out what the moved nodes hold keeps a node from landing in its own contents, which
  // would make a loop of parent links.
  const std::vector<Id> descendants = node_descendants(view, moved);
  const IdSet excluded(descendants.begin(), descendants.end());
  // What a moved node may land on, gathered once for the batch: the nodes that stay where they are.
  std::vector<std::size_t> landing;
  // These are positions in view.nodes, valid only while the loop below neither adds, removes nor
  // reorders nodes.
  for (std::size_t p = 0; p < view.nodes.size(); ++p)
    if (!excluded.contains(view.nodes[p].element)) landing.push_back(p);
  // A free ArchiMate node dropped on the background keeps its relationships; other notations map the target
  // onto their own containers, so any container on either side may touch the model.
  const bool free_notation = view.notation == Notation::ArchiMate || view.notation == Notation::Raci;
  bool model_touched = false;
  std::optional<std::string> first_message;
  PlacementLookups lookups(view, moved);
  lookups.ending = NestingsEnding{IdSet(keep.begin(), keep.end()), {}};
  for (const Id& id : moved) {
    Point probe = pointer;
    const Node* node = find_node(view, id);
    // The pointer says where the dragged node lands; the others lie elsewhere, so their own centre
    // decides.
    if (id != dropped && node) probe = node->rect.center();
    const std::optional<Id> target = node_at_point_among(view, probe, landing);
    // Copied before reparent_node overwrites the parent, since the next line compares old and new.
    const std::optional<Id> parent = node ? node->parent : std::nullopt;
    // An ArchiMate node dropped back into its own parent doesn't count as touched; a BPMN task
    // dropped back into its own lane does, because there a target or a parent is enough.
    if (target != parent || (!free_notation && (target || parent))) model_touched = true;
    auto message = reparent_node(state.default_routing, document, view, id, target, keep, lookups);
    // A refusal doesn't stop the batch; the remaining nodes are still nested and only the first
    // message is kept.
    if (message && !first_message) first_message = std::move(message);
    // Done for each node in turn, so the next one is tested against containers that have already
    // grown.
    fit_ancestors_around_node(view, id);
  }
  // Has to wait until every moved node has its new place, as it works from what the whole loop
  // gathered in `lookups`.
  remove_ended_nestings(document.model, lookups);
  state.status = std::move(first_message);
  return model_touched;
}

Rect resized_rect(const Rect& origin, Corner corner, Point drag_delta, bool snap_to_grid,
                  const std::optional<Rect>& contain) {
  const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
  const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
  const Point c{right ? origin.max.x : origin.min.x, bottom ? origin.max.y : origin.min.y};
  // Snaps the corner and not the movement, so a corner that began off the grid still ends on it.
  const Point snapped = snap_model_point({c.x + drag_delta.x, c.y + drag_delta.y}, snap_to_grid);
  const Point k{snapped.x - c.x, snapped.y - c.y};
  Rect r = origin;
  (right ? r.max.x : r.min.x) += k.x;
  (bottom ? r.max.y : r.min.y) += k.y;
  // Also catches a corner dragged past the opposite side, where the width is negative. With x from
  // 0 to 100 and a left corner dragged by 80, the width would be 20, so the left side goes back to
  // 60.
  if (r.width() < min_resize_width) {
    if (right)
      r.max.x = r.min.x + min_resize_width;
    else
      r.min.x = r.max.x - min_resize_width;
  }
  if (r.height() < min_resize_height) {
    if (bottom)
      r.max.y = r.min.y + min_resize_height;
    else
      r.min.y = r.max.y - min_resize_height;
  }
  // Comes last and only ever grows the rectangle, so the minimum size still holds; it may push out
  // the opposite corner too.
  if (contain) {
    r.min = {std::min(r.min.x, contain->min.x), std::min(r.min.y, contain->min.y)};
    r.max = {std::max(r.max.x, contain->max.x), std::max(r.max.y, contain->max.y)};
  }
  return r;
}

}  // namespace vel
