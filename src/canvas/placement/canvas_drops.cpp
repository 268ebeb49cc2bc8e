/*
 * Turns what is dragged onto the canvas into a preview or a change of the document. A drop is a
 * variant, and its type selects the placement: by tool, by element list or as a reference to a
 * view. The preview and the view reference get their rectangle from the same placement_rect, so
 * the outline shows where the reference will land.
 */
#include "canvas/placement/canvas_drops.hpp"

#include <array>
#include <cstring>

#include "canvas/overloaded.hpp"
#include "canvas/placement/existing_placement.hpp"
#include "canvas/placement/placement.hpp"
#include "canvas/viewport.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "paint/paint_units.hpp"

namespace vel {
namespace {

constexpr float preview_stroke = 1.5f;
constexpr float dash_length = 5;
constexpr float gap_length = 3;
constexpr float view_ref_width = 140;
constexpr float view_ref_height = 60;

std::pair<float, float> preview_size(const CanvasDrop& drop) {
  if (const auto* tool = std::get_if<PaletteTool>(&drop)) return tool_preview_size(*tool);
  return {view_ref_width, view_ref_height};
}

}  // namespace

std::vector<Id> ids_from_payload(const void* data, std::size_t size) {
  // The division drops a trailing partial id. The bytes are copied rather than read in place,
  // since a payload need not be aligned for an id, and an empty payload may have no data pointer.
  std::vector<Id> ids(size / sizeof(Id));
  if (!ids.empty()) std::memcpy(ids.data(), data, ids.size() * sizeof(Id));
  return ids;
}

Rect drop_preview_rect(const CanvasDrop& drop, Point pointer, bool snap_to_grid) {
  const auto [width, height] = preview_size(drop);
  return placement_rect(pointer, width, height, snap_to_grid);
}

bool drop_view_reference(CanvasState& state, Diagram& view, const Id& referenced, Point pointer) {
  if (referenced == view.id) {
    state.status = "Een view kan niet naar zichzelf verwijzen";
    return false;
  }
  const Rect r = placement_rect(pointer, view_ref_width, view_ref_height, state.snap_to_grid);
  // Passes the centre of the rectangle after snapping. Without the grid a pointer at (200, 100)
  // gives the corner (130, 70) and the same centre again.
  add_view_ref(view, referenced, {r.min.x + view_ref_width / 2, r.min.y + view_ref_height / 2});
  state.status.reset();
  return true;
}

bool apply_canvas_drop(CanvasState& state, Document& document, Diagram& view, const CanvasDrop& drop,
                       std::span<const Id> keep, Point pointer) {
  // The visitor needs a case for each type in CanvasDrop; a type added there does not compile
  // until it has one here.
  return std::visit(
      Overloaded{
          [&](const PaletteTool& tool) {
            return place_by_mode(state, document, view, mode_of_tool(tool), keep, pointer);
          },
          [&](const ElementListDrop& list) {
            place_element_list(state, document, view, list.elements, keep, pointer);
            return true;
          },
          [&](const ViewDrop& target) { return drop_view_reference(state, view, target.view, pointer); },
      },
      drop);
}

ModelRecordsMark mark_model_records(const Model& model) {
  ModelRecordsMark mark{model.elements.size(), model.relationships.size(), std::nullopt};
  // An empty list has no last record to read, so the mark then holds no id.
  if (!model.relationships.empty()) mark.last_relationship = model.relationships.back().id;
  return mark;
}

void paint_drop_preview(Painter& painter, const Diagram& view, const CanvasState& state,
                        const CanvasDrop& drop, Point pointer) {
  const ViewTransform t = canvas_transform(state);
  if (const std::optional<Id> under = node_at_point(view, pointer, {}))
    painter.rect(to_screen(t, find_node(view, *under)->rect), {}, transparent,
                 {preview_stroke, selection_blue}, StrokePlacement::Outside);
  const Rect r = to_screen(t, drop_preview_rect(drop, pointer, state.snap_to_grid));
  // The first corner is repeated at the end to close the outline.
  const std::array<Point, 5> outline{r.min, Point{r.max.x, r.min.y}, r.max, Point{r.min.x, r.max.y}, r.min};
  paint_dashed_polyline(painter, outline, dash_length, gap_length, {preview_stroke, selection_blue});
}

}  // namespace vel
