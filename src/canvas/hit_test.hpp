#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

// Connections are hit within this many screen units at every zoom.
inline constexpr float connection_hit_tolerance = 6.0f;
// Side of the square handle on each corner of the selected item, in screen units.
inline constexpr float handle_size = 8.0f;
// The square around each corner that takes the pointer for resizing, larger than the handle drawn.
inline constexpr float handle_hit_size = 12.0f;

// The item whose region takes the pointer. Regions are made in this order, and where they overlap the
// last one made wins: the background, nodes (containers before their contents), view references and notes
// (Select mode only), then the corner handles of the selected item, or the segment middles and bend points
// of the selected connection (see canvas_item_or_bend_at).
struct CanvasHit {
  enum class Kind : std::uint8_t {
    Background,
    Node,
    ViewRef,
    Note,
    NodeHandle,
    ViewRefHandle,
    NoteHandle,
    Segment,
    Bend
  };
  Kind kind = Kind::Background;
  Id element;             // Node and NodeHandle; the relationship of Segment and Bend
  std::size_t index = 0;  // ViewRef, Note and their handles; the segment or bend point
  Corner corner = Corner::TopLeft;
  friend bool operator==(const CanvasHit&, const CanvasHit&) = default;
};

// The model rectangle of the selected node, view reference or note, when it still exists.
std::optional<Rect> selected_item_rect(const Diagram& view, const Selection& selection);

// The handles of the selected item in screen units, in corner order; empty when nothing with corners is
// selected.
std::vector<std::pair<Corner, Rect>> selection_handle_rects(const Diagram& view, const CanvasState& state,
                                                            float side = handle_size);

// The item under a screen point; `node_order` is the view's nodes by depth, as the frame computed it.
CanvasHit canvas_item_at(const Diagram& view, const CanvasState& state, std::span<const Id> node_order,
                         Point screen);

// A click on the background in Select mode selects the topmost connection within the tolerance, or
// nothing; the multi-selection is emptied either way.
void select_by_background_click(CanvasState& state, const Model& model, const Diagram& view, Point screen);

}  // namespace vel
