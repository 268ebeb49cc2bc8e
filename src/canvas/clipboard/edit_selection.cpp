/*
 * Applies removal, select-all and the follow-up of a paste to the canvas state. Removal takes the
 * selection out of the state, edits the view and then prunes its connections; removing a node
 * leaves its element in the model. After a paste, report_paste_result selects what arrived, pans
 * to it if needed and sets the status text. The selection is split over two fields, one for a
 * single item and one for several elements, and selected_element_ids joins them.
 */
#include "canvas/clipboard/edit_selection.hpp"

#include <algorithm>
#include <utility>

#include "canvas/gestures/selection_rules.hpp"
#include "canvas/org_chart/org_chart.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/operations/repair.hpp"

namespace vel {
namespace {

// A relationship an org chart draws as a hierarchy line: from a department to a function it is assigned, or
// to a department it is composed of.
bool is_hierarchy_line(const Model& model, const Relationship& r) {
  const Element* source = find_element(model, r.source);
  const Element* target = find_element(model, r.target);
  if (!source || !target || source->kind != ElementType::BusinessActor) return false;
  if (target->kind == ElementType::Role) return r.kind.kind == RelationshipKind::Assignment;
  if (target->kind == ElementType::BusinessActor) return r.kind.kind == RelationshipKind::Composition;
  return false;
}

void remove_selected_relationship(Document& document, Diagram& view, const Id& id, std::span<const Id> keep) {
  const Relationship* r = find_relationship(document.model, id);
  if (view.notation == Notation::Organigram && r && is_hierarchy_line(document.model, *r)) {
    // The target id is copied before the call, because r points into the model, which
    // hang_under_department receives as mutable.
    const Id child = r->target;
    hang_under_department(document.model, view, child, std::nullopt, keep);  // its message is not shown
    return;
  }
  remove_relationship_from_view(view, id);
}

template <class Item>
void erase_at(std::vector<Item>& items, std::size_t index) {
  // An index past the end is ignored. Erasing shifts later items down by one, so indices held
  // elsewhere into this list no longer match.
  if (index < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

std::optional<Rect> bounds_of_pasted(const PasteResult& result, const Diagram& view) {
  std::optional<Rect> bounds;
  for (const Id& id : result.nodes)
    if (const Node* node = find_node(view, id)) take_in(bounds, node->rect);
  for (std::size_t i : result.notes)
    if (i < view.notes.size()) take_in(bounds, view.notes[i].rect);
  for (std::size_t i : result.view_refs)
    if (i < view.view_refs.size()) take_in(bounds, view.view_refs[i].rect);
  return bounds;
}

void bring_into_view(CanvasState& state, const Rect& bounds) {
  const float width = state.canvas_rect.width(), height = state.canvas_rect.height();
  // A screen position is the model position times zoom plus pan, solved here for the canvas edges:
  // with width 800, pan 40 and zoom 2 the visible x range is -20 to 380.
  const Point visible_min{-state.pan_offset.x / state.zoom, -state.pan_offset.y / state.zoom};
  const Point visible_max{(width - state.pan_offset.x) / state.zoom,
                          (height - state.pan_offset.y) / state.zoom};
  if (bounds.min.x >= visible_min.x && bounds.min.y >= visible_min.y && bounds.max.x <= visible_max.x &&
      bounds.max.y <= visible_max.y)
    return;
  // A canvas that has not been laid out still has the empty rectangle, which offers no middle to
  // centre on, so the pan stays as it is.
  if (!(width > 0 && height > 0)) return;
  const Point centre = bounds.center();
  // The same formula, solved for the pan that puts the centre in the middle: with width 800 and
  // zoom 2, a centre at x 500 gives 400 - 1000 = -600. Zoom is unchanged, so bounds larger than
  // the canvas still stick out.
  state.pan_offset = {width * 0.5f - centre.x * state.zoom, height * 0.5f - centre.y * state.zoom};
}

}  // namespace

std::vector<Id> selected_element_ids(const CanvasState& state) {
  std::vector<Id> ids = state.multi_selection.ids();
  if (state.selection.kind == Selection::Kind::Element && !state.multi_selection.contains(state.selection.id))
    ids.push_back(state.selection.id);
  return ids;
}

CanvasSelection current_canvas_selection(const CanvasState& state) {
  CanvasSelection out;
  out.nodes = selected_element_ids(state);
  const Selection& s = state.selection;
  if (s.kind == Selection::Kind::Note) out.notes.push_back(s.index);
  if (s.kind == Selection::Kind::ViewRef) out.view_refs.push_back(s.index);
  return out;
}

void select_all_in_view(CanvasState& state, const Diagram& view) {
  state.rename_editor.reset();
  select_nodes(state, node_ids_by_depth(view));
}

void remove_selection_from_view(CanvasState& state, Document& document, Diagram& view,
                                std::span<const Id> keep) {
  // All selected nodes and what they hold in one walk; the same nodes as removing them one by one.
  const IndexedIds selected = std::exchange(state.multi_selection, {});
  if (!selected.empty()) {
    const std::vector<Id> removed = node_descendants(view, selected.ids());
    remove_ids_in_set(view.nodes, IdSet(removed.begin(), removed.end()));
  }
  // Both selections are emptied before the switch, so the state keeps no id or index of a removed
  // item.
  const Selection s = std::exchange(state.selection, Selection::none());
  switch (s.kind) {
    case Selection::Kind::Element:
      remove_descendants(view, s.id);
      break;
    case Selection::Kind::Relationship:
      remove_selected_relationship(document, view, s.id, keep);
      break;
    case Selection::Kind::ViewRef:
      erase_at(view.view_refs, s.index);
      break;
    case Selection::Kind::Note:
      erase_at(view.notes, s.index);
      break;
    case Selection::Kind::None:
      break;
  }
  // Pruning comes after both removals, so one pass sees the final set of nodes.
  prune_view_connections(view, document.model);
}

void select_pasted_items(CanvasState& state, const PasteResult& result, const Diagram& view) {
  state.rename_editor.reset();
  state.canvas_mode = mode::Select{};
  const bool no_nodes = result.nodes.empty();
  // Exactly one pasted item becomes the single selection. In a mixed paste only the nodes are
  // selected: one node with one note puts the node in multi_selection and leaves the note
  // unselected.
  if (result.nodes.size() == 1 && result.notes.empty() && result.view_refs.empty()) {
    select_only_element(state, result.nodes.front());
  } else if (no_nodes && result.notes.size() == 1 && result.view_refs.empty()) {
    select_note_by_click(state, result.notes.front());
  } else if (no_nodes && result.notes.empty() && result.view_refs.size() == 1) {
    select_view_ref_by_click(state, result.view_refs.front());
  } else {
    state.selection = Selection::none();
    state.multi_selection = result.nodes;
  }
  if (const auto bounds = bounds_of_pasted(result, view)) bring_into_view(state, *bounds);
}

std::optional<std::string> paste_report(const PasteResult& result) {
  std::vector<std::string> parts;
  if (result.skipped == 1) parts.push_back("1 element heeft geen vorm in deze view en is overgeslagen");
  if (result.skipped > 1)
    parts.push_back(std::to_string(result.skipped) +
                    " elementen hebben geen vorm in deze view en zijn overgeslagen");
  if (result.refused == 1)
    parts.push_back("1 relatie is tussen de geplakte elementen niet toegestaan en is weggelaten");
  if (result.refused > 1)
    parts.push_back(std::to_string(result.refused) +
                    " relaties zijn tussen de geplakte elementen niet toegestaan en zijn weggelaten");
  // This message needs a paste that added nothing and counted nothing. When the copied nodes were
  // all skipped, the text above gives the reason instead.
  if (parts.empty()) {
    if (result.nodes.empty() && result.notes.empty() && result.view_refs.empty())
      return "Niets om hier te plakken";
    return std::nullopt;
  }
  std::string text = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) text += "; " + parts[i];
  return text;
}

void report_paste_result(CanvasState& state, const PasteResult& result, const Diagram& view) {
  select_pasted_items(state, result, view);
  // A paste with nothing to report assigns none here, which clears an older status text.
  state.status = paste_report(result);
}

}  // namespace vel
