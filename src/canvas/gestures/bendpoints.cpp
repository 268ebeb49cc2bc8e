/*
 * Lets the user add, move and remove the bend points of the selected connection when it is routed
 * by hand. `bend_handles` derives the handles from the route, `canvas_item_or_bend_at` looks for
 * them under the pointer before other canvas items, `bend_edit_of` turns the hits into an edit,
 * and `edit_bendpoints` carries that out. Between frames only `state.dragged_bendpoint` remembers
 * a drag; it is an index into the connection's bend points and lasts until the release or a
 * removal.
 */
#include "canvas/gestures/bendpoints.hpp"

#include "canvas/viewport.hpp"
#include "paint/paint_units.hpp"
#include "paint/routing.hpp"

namespace vel {
namespace {

// Painted sizes only; what counts as a hit follows from `bend_handle_size`.
constexpr float segment_radius = 3.2f;
constexpr float bend_radius = 4.8f;

// The route of the selected connection in model units, when its bend handles are shown.
std::optional<std::vector<Point>> editable_route(const Model& model, const Diagram& view,
                                                 const Selection& selection) {
  if (selection.kind != Selection::Kind::Relationship) return std::nullopt;
  const Connection* connection = find_connection(view, selection.id);
  if (!connection || connection->routing != Routing::Manual) return std::nullopt;
  auto path = connection_points(model, view, selection.id);
  // A fixed route (org-chart department links) does not run through the bend points.
  if (!path || path->points.size() < 2 || path->points.size() != connection->bendpoints.size() + 2)
    return std::nullopt;
  // The route is start, bend points, end: two bend points make four points. The callers rely on
  // this when they turn route positions into bend point indices.
  return std::move(path->points);
}

Point middle(Point a, Point b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The handle is a square around its centre. Both points are in screen units, so it is equally easy
// to hit at each zoom level.
bool in_handle(Point centre, Point screen) {
  const float h = bend_handle_size / 2;
  return Rect{{centre.x - h, centre.y - h}, {centre.x + h, centre.y + h}}.contains(screen);
}

template <class List>
std::optional<std::size_t> last_handle_at(const List& centres, Point screen) {
  // Runs backwards because later handles are painted over earlier ones, so the topmost wins. The
  // decrement inside the test lets the unsigned index stop at 0, and an empty list is passed over.
  for (std::size_t i = centres.size(); i-- > 0;)
    if (in_handle(centres[i], screen)) return i;
  return std::nullopt;
}

}  // namespace

BendHandles bend_handles(const Model& model, const Diagram& view, const CanvasState& state) {
  BendHandles out;
  const auto route = editable_route(model, view, state.selection);
  if (!route) return out;
  const ViewTransform t = canvas_transform(state);
  // For a route of four points this gives three segment handles and two bend handles. Segment
  // handle i lies just before bend point i, and bend handle i is bend point i, since the loop over
  // the bends skips the start of the route.
  for (std::size_t i = 0; i + 1 < route->size(); ++i)
    out.segments.push_back(to_screen(t, middle((*route)[i], (*route)[i + 1])));
  for (std::size_t j = 1; j + 1 < route->size(); ++j) out.bends.push_back(to_screen(t, (*route)[j]));
  return out;
}

CanvasHit canvas_item_or_bend_at(const Model& model, const Diagram& view, const CanvasState& state,
                                 std::span<const Id> node_order, Point screen) {
  const BendHandles handles = bend_handles(model, view, state);
  // Bends go before segments, matching the painting order, in which they lie on top.
  if (auto j = last_handle_at(handles.bends, screen)) return {CanvasHit::Kind::Bend, state.selection.id, *j};
  if (auto i = last_handle_at(handles.segments, screen))
    return {CanvasHit::Kind::Segment, state.selection.id, *i};
  return canvas_item_at(view, state, node_order, screen);
}

// Inserting and dragging come from the same hit, so at most one of them is set. A removal can be
// set beside either, and `edit_bendpoints` then lets it end the drag.
BendEdit bend_edit_of(const CanvasHit& drag_start, const CanvasHit& double_clicked) {
  BendEdit edit;
  if (drag_start.kind == CanvasHit::Kind::Segment) edit.insert_at_segment = drag_start.index;
  if (drag_start.kind == CanvasHit::Kind::Bend) edit.drag_bend = drag_start.index;
  if (double_clicked.kind == CanvasHit::Kind::Bend) edit.remove_bend = double_clicked.index;
  return edit;
}

// An index past the end is ignored, and the caller sees from the unchanged size that nothing was
// removed.
void remove_bendpoint_at(Connection& connection, std::size_t index) {
  if (index < connection.bendpoints.size())
    connection.bendpoints.erase(connection.bendpoints.begin() + static_cast<std::ptrdiff_t>(index));
}

bool edit_bendpoints(CanvasState& state, const Model& model, Diagram& view, const BendEdit& edit,
                     std::optional<Point> pointer, bool released) {
  bool changed = false;
  // The route is a copy in model units, so it keeps the old positions while the bend points below
  // are changed.
  const auto route = editable_route(model, view, state.selection);
  auto found = route ? find_connection_mut(view, state.selection.id) : std::nullopt;
  if (found) {
    std::vector<Point>& bends = found->first->bendpoints;
    if (edit.drag_bend) state.dragged_bendpoint = edit.drag_bend;
    if (edit.insert_at_segment && *edit.insert_at_segment + 1 < route->size()) {
      const std::size_t i = *edit.insert_at_segment;
      // The new point goes between the ends of segment i. With one bend B the route is start, B,
      // end; segment 1 runs from B to the end, and its middle is inserted at index 1, after B.
      bends.insert(bends.begin() + static_cast<std::ptrdiff_t>(i),
                   snap_model_point(middle((*route)[i], (*route)[i + 1]), state.snap_to_grid));
      // The new bend is dragged at once, so with a pointer present it already moves to it in this
      // same call.
      state.dragged_bendpoint = i;
      changed = true;
    }
    if (edit.remove_bend) {
      const std::size_t before = bends.size();
      remove_bendpoint_at(*found->first, *edit.remove_bend);
      // After the removal the index would point at a following bend or past the end, so the drag
      // stops here.
      state.dragged_bendpoint.reset();
      changed = bends.size() != before || changed;
    } else if (state.dragged_bendpoint && pointer && *state.dragged_bendpoint < bends.size()) {
      const Point to = snap_model_point(screen_to_model(state, *pointer), state.snap_to_grid);
      Point& bend = bends[*state.dragged_bendpoint];
      // A pointer that is held still, or a move that snaps to the same point, is not reported as a
      // change.
      if (!(bend == to)) {
        bend = to;
        changed = true;
      }
    }
  }
  // Stands outside the block so that a release also ends the drag when the connection can no
  // longer be edited. The move for this frame has been applied by then.
  if (released) state.dragged_bendpoint.reset();
  return changed;
}

void paint_bend_handles(Painter& painter, const BendHandles& handles, Colour background) {
  // Segment handles are open circles, filled with the background; the bends come after them so
  // that they stay visible where the two overlap.
  for (Point p : handles.segments) painter.circle(p, segment_radius, background, {1.5f, selection_blue});
  for (Point p : handles.bends) painter.circle(p, bend_radius, selection_blue, no_stroke);
}

}  // namespace vel
