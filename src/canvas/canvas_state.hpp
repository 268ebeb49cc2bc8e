#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas_mode.hpp"
#include "canvas/gestures/rename.hpp"
#include "model/catalogue.hpp"
#include "model/document_revision.hpp"
#include "model/geometry.hpp"
#include "model/id.hpp"
#include "model/indexed_ids.hpp"
#include "model/selection.hpp"
#include "paint/view_places.hpp"
#include "ui/text_layout_cache.hpp"

namespace vel {

inline constexpr float min_zoom = 0.2f;
inline constexpr float max_zoom = 4.0f;

// A rectangle that holds nothing: min at +infinity, max at -infinity.
inline Rect empty_rect() {
  constexpr float inf = std::numeric_limits<float>::infinity();
  return {{inf, inf}, {-inf, -inf}};
}
inline bool is_empty_rect(const Rect& r) {
  return !(r.max.x > r.min.x && r.max.y > r.min.y);
}

enum class Corner : std::uint8_t { TopLeft, TopRight, BottomRight, BottomLeft };

// A node being moved, or resized at one of its corners, by the drag in progress.
struct NodeGesture {
  enum class Kind : std::uint8_t { Move, Resize };
  Kind kind = Kind::Move;
  Id element;
  Corner corner = Corner::TopLeft;
  friend bool operator==(const NodeGesture&, const NodeGesture&) = default;
};

// A view reference or note being moved, or resized at one of its corners, by the drag in progress; the
// index is into the active view's list of that kind.
struct ViewItemGesture {
  enum class Kind : std::uint8_t { ViewRef, Note };
  Kind kind = Kind::ViewRef;
  std::size_t index = 0;
  std::optional<Corner> corner;  // none while moving
  friend bool operator==(const ViewItemGesture&, const ViewItemGesture&) = default;
};

// The selection rectangle being dragged, both corners in model units.
struct SelectionRect {
  Point start;
  Point current;
  friend bool operator==(const SelectionRect&, const SelectionRect&) = default;
};

// The relationship chooser that a drawn AutoRelationship connection opens: the allowed kinds to choose
// from, the two ends, where the drag ended on screen, and the frames it has been shown (up to 255).
struct RelationshipChooser {
  std::vector<RelationshipType> candidates;
  Id source;
  Id target;
  Point position;
  std::uint8_t frames = 0;
  friend bool operator==(const RelationshipChooser&, const RelationshipChooser&) = default;
};

// The item whose context menu is open: a node by its element, a view reference or a note by its index.
struct ContextMenuItem {
  enum class Kind : std::uint8_t { Node, ViewRef, Note };
  Kind kind = Kind::Node;
  Id element;
  std::size_t index = 0;
  bool shown = false;  // the toolkit's menu was opened for it
  friend bool operator==(const ContextMenuItem&, const ContextMenuItem&) = default;
};

// The canvas's part of the application state: what the canvas and the status bar work on. The application
// owns it; the canvas reads and writes it during its call and keeps nothing else between frames.
struct CanvasState {
  Point pan_offset{40, 40};         // screen offset of model point (0, 0) from the canvas's top-left corner
  float zoom = 1.0f;                // screen units per model unit, kept within [min_zoom, max_zoom]
  float pinch_factor = 1.0f;        // this frame's pinch on a touch screen; 1 without one
  Rect canvas_rect = empty_rect();  // where the canvas lay on the last frame, screen units
  bool snap_to_grid = true;
  Routing default_routing = Routing::Straight;

  Selection selection;
  IndexedIds multi_selection;  // when it holds more than one element, `selection` is none
  std::optional<SelectionRect> selection_rect;

  CanvasMode canvas_mode;
  bool bulk = false;
  std::optional<Id> connect_from;  // node a connection is being drawn from
  CanvasMode connect_mode;         // the mode the connection began in; another mode ends the drawing
  std::optional<std::size_t> dragged_bendpoint;  // of the selected connection
  std::optional<RelationshipChooser> relationship_chooser;

  // The rectangle of the item when its current move or resize began, and the pointer movement since, in
  // model units.
  std::optional<Rect> drag_origin;
  Point drag_delta;
  std::optional<NodeGesture> node_gesture;
  std::optional<ViewItemGesture> item_gesture;

  std::optional<RenameEditor> rename_editor;
  RenameSuggestionList rename_suggestion_list;  // of the open rename editor
  std::optional<ViewRenameEditor> view_rename_editor;
  std::optional<ContextMenuItem> context_menu;  // set by a secondary click in Select mode

  std::optional<std::vector<Id>> search_hits;  // of the active view while the search marks any: all it draws
  std::optional<std::string> status;

  // Requests the canvas leaves for its pane, which takes and clears them right after the call.
  std::optional<Id> open_view_request;
  std::optional<Id> impact_request;
  std::optional<DocumentChange> merge_change;  // what a merge by the name editor changed

  TextLayoutCache text_layouts;  // of the view's labels, kept from one frame to the next
  ViewPlaces view_places;        // of the active view's records, kept from one frame to the next
};

// The status-bar hint of the current mode and bulk flag.
std::string canvas_status_hint(const CanvasState& state);

}  // namespace vel
