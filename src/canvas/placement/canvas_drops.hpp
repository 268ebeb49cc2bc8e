#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "canvas/canvas_mode.hpp"
#include "canvas/canvas_state.hpp"
#include "model/records.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// What the panes drag onto the canvas besides palette tools: elements from the repository list (their ids
// under this payload type), and a view from the views tree (view_drag_payload). Each travels in the
// toolkit's drag-and-drop store under its own type.
inline constexpr const char* repository_payload_elements = "repository-elements";

struct ElementListDrop {
  std::vector<Id> elements;
  friend bool operator==(const ElementListDrop&, const ElementListDrop&) = default;
};
struct ViewDrop {
  Id view;
  friend bool operator==(const ViewDrop&, const ViewDrop&) = default;
};
using CanvasDrop = std::variant<PaletteTool, ElementListDrop, ViewDrop>;

// The ids a payload of the element-list type carries; bytes that make no whole id are ignored.
std::vector<Id> ids_from_payload(const void* data, std::size_t size);

// Where the item of a drop will land: a rectangle of the payload's size whose centre is the pointer before
// its top-left corner is snapped.
Rect drop_preview_rect(const CanvasDrop& drop, Point pointer, bool snap_to_grid);

// Creates, places or refers to what was dropped at the pointer (model units); answers whether the document
// changed. Neither the canvas mode nor `bulk` changes.
bool apply_canvas_drop(CanvasState& state, Document& document, Diagram& view, const CanvasDrop& drop,
                       std::span<const Id> keep, Point pointer);

// A reference to another view whose top-left corner lies at the snapped pointer less (70, 30). The view
// itself cannot be referred to: `status` says so and nothing is added.
bool drop_view_reference(CanvasState& state, Diagram& view, const Id& referenced, Point pointer);

// The model's record counts and its last relationship. A drop adds or removes records and never rewrites
// one, and appends what it adds: the same mark after a drop means the model is as it was.
struct ModelRecordsMark {
  std::size_t elements = 0;
  std::size_t relationships = 0;
  std::optional<Id> last_relationship;
  friend bool operator==(const ModelRecordsMark&, const ModelRecordsMark&) = default;
};
ModelRecordsMark mark_model_records(const Model& model);

// While something is dragged over the canvas: the node under the pointer outlined, and a dashed outline
// where the new item will land.
void paint_drop_preview(Painter& painter, const Diagram& view, const CanvasState& state,
                        const CanvasDrop& drop, Point pointer);

}  // namespace vel
