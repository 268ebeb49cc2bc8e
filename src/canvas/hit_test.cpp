/*
 * Decides which canvas item lies under a screen point and where the selected item's corner handles
 * are. Item rectangles are converted from model to screen units before testing, while connections
 * are tested in model units with a scaled tolerance. canvas_item_at tries the topmost kind first
 * and returns at the first hit, so the order of its tests is the stacking order. A point that
 * meets nothing gives the default hit, the background.
 */
#include "canvas/hit_test.hpp"

#include "canvas/viewport.hpp"
#include "paint/routing.hpp"

namespace vel {
namespace {

// Clockwise from the top left. The handle code casts the position in this array to Corner, so the
// two orders must stay in step.
std::array<Point, 4> corners(const Rect& r) {
  return {r.min, Point{r.max.x, r.min.y}, r.max, Point{r.min.x, r.max.y}};
}

CanvasHit::Kind handle_kind(Selection::Kind selected) {
  switch (selected) {
    case Selection::Kind::ViewRef:
      return CanvasHit::Kind::ViewRefHandle;
    case Selection::Kind::Note:
      return CanvasHit::Kind::NoteHandle;
    default:
      return CanvasHit::Kind::NodeHandle;
  }
}

// The last of the rectangles that holds the point, edges included.
template <class List>
std::optional<std::size_t> last_holding(const List& items, const ViewTransform& t, Point screen) {
  // The index is unsigned, so it is tested before it is lowered: 3 items visit 2, 1, 0, and an
  // empty list visits none.
  for (std::size_t i = items.size(); i-- > 0;)
    if (to_screen(t, items[i].rect).contains(screen)) return i;
  return std::nullopt;
}

}  // namespace

std::optional<Rect> selected_item_rect(const Diagram& view, const Selection& selection) {
  switch (selection.kind) {
    case Selection::Kind::Element:
      if (const Node* node = find_node(view, selection.id)) return node->rect;
      return std::nullopt;
    case Selection::Kind::ViewRef:
      if (selection.index < view.view_refs.size()) return view.view_refs[selection.index].rect;
      return std::nullopt;
    case Selection::Kind::Note:
      if (selection.index < view.notes.size()) return view.notes[selection.index].rect;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::vector<std::pair<Corner, Rect>> selection_handle_rects(const Diagram& view, const CanvasState& state,
                                                            float side) {
  std::vector<std::pair<Corner, Rect>> out;
  const auto model_rect = selected_item_rect(view, state.selection);
  if (!model_rect) return out;
  const Rect r = to_screen(canvas_transform(state), *model_rect);
  const float h = side / 2;
  const auto points = corners(r);
  for (std::size_t i = 0; i < points.size(); ++i)
    out.emplace_back(static_cast<Corner>(i),
                     Rect{{points[i].x - h, points[i].y - h}, {points[i].x + h, points[i].y + h}});
  return out;
}

CanvasHit canvas_item_at(const Diagram& view, const CanvasState& state, std::span<const Id> node_order,
                         Point screen) {
  const auto handles = selection_handle_rects(view, state, handle_hit_size);
  // Handles of a small item overlap: at 8 units wide, the 12-unit squares span -6 to 6 and 2 to
  // 14. Going backwards lets the later corner win.
  for (auto it = handles.rbegin(); it != handles.rend(); ++it)
    if (it->second.contains(screen))
      return {handle_kind(state.selection.kind), state.selection.id, state.selection.index, it->first};
  const ViewTransform t = canvas_transform(state);
  if (std::holds_alternative<mode::Select>(state.canvas_mode)) {
    if (auto i = last_holding(view.notes, t, screen)) return {CanvasHit::Kind::Note, {}, *i};
    if (auto i = last_holding(view.view_refs, t, screen)) return {CanvasHit::Kind::ViewRef, {}, *i};
  }
  // Pan mode skips the nodes, but the handles above were already tested in every mode.
  if (!std::holds_alternative<mode::Pan>(state.canvas_mode)) {
    // Walked backwards so that a node inside a container is found before the container. Ids
    // without a node in the view are skipped.
    for (auto it = node_order.rbegin(); it != node_order.rend(); ++it) {
      const Node* node = find_node(view, *it);
      if (node && to_screen(t, node->rect).contains(screen)) return {CanvasHit::Kind::Node, *it};
    }
  }
  return {};
}

void select_by_background_click(CanvasState& state, const Model& model, const Diagram& view, Point screen) {
  // Dividing by the zoom keeps the reach equal on screen: 6 units at zoom 2 are 3 in the model.
  const auto hit =
      connection_at_point(model, view, screen_to_model(state, screen), connection_hit_tolerance / state.zoom);
  state.selection = hit ? Selection::relationship(*hit) : Selection::none();
  state.multi_selection.clear();
}

}  // namespace vel
