#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/indexed_ids.hpp"
#include "model/records.hpp"
#include "model/selection.hpp"
#include "paint/view_places.hpp"
#include "paint/view_renderer_transform.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// How a view is drawn: the zoom scales fonts, insets, icons, the culling margin and (within bounds) strokes
// and markers; `ink` colours what stands on the background (labels beside shapes, notes, groupings,
// unselected lines); `background` fills hollow connection markers.
struct RenderStyle {
  float zoom = 1.0f;
  Colour ink = black;
  Colour background = white;
};

// What is marked: the selection, the elements of the multi-selection, and the search hits (when present,
// everything else is faded).
// The lists are borrowed for the call.
struct RenderEmphasis {
  Selection selection;
  const IndexedIds* selected = nullptr;  // the elements selected together, if any
  std::optional<std::span<const Id>> highlights;
};

// Fill of an ArchiMate box, and of its palette tile, by layer-like groups of kinds; none for a Grouping.
Colour element_fill(ElementType t);

// (view id, name) pairs that label view references.
using ViewNames = std::span<const std::pair<Id, std::string>>;

// Draws the view: nodes (containers first), view references, notes, then connections. Nodes and connections
// well outside the painter's clip rectangle cost no shapes. Reads the document only.
void paint_view(Painter& painter, const Document& document, const Diagram& view, ViewNames view_names,
                const ViewTransform& transform, const RenderStyle& style, const RenderEmphasis& emphasis);
// The same with the places of the view's records kept from its last drawing, and brought up to date.
void paint_view(Painter& painter, const Document& document, const Diagram& view, ViewNames view_names,
                const ViewTransform& transform, const RenderStyle& style, const RenderEmphasis& emphasis,
                ViewPlaces& places);

// The model-space box of everything the view draws, with room for the labels under BPMN shapes; none for a
// view with nothing of positive size.
std::optional<Rect> view_content_bounds(const Document& document, const Diagram& view);

}  // namespace vel
