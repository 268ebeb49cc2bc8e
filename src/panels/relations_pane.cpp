/*
 * Lists the relationships of the selected element and turns a click on one into the new selection.
 * The tab finds the element, asks the cache for its rows and draws those in sight. The cache keeps
 * the rows between calls and compares the document's revision with the one it last saw: it patches
 * names or kinds where that is enough and collects the rows anew otherwise. Rows hold ids and
 * copied names, not pointers into the model.
 */
#include "panels/relations_pane.hpp"

#include <imgui.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "paint/connection_painter.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

namespace {

constexpr float sample_width = 28.0f;
constexpr float sample_height = 16.0f;
constexpr float sample_inset = 2.0f;
constexpr float sample_zoom = 0.5f;

void show_relations_header(const Element& element) {
  show_element_symbol(element.kind);
  ImGui::SameLine();
  show_strong_fitted_label(element.name);
}

}  // namespace

// Refreshes the copied name and kind of the other end in one pass over the rows, with a set so
// that each row costs one lookup however many elements changed. Rows whose relationship or element
// isn't found keep what they had.
void RelationRowsCache::rename_rows(const Model& model, std::span<const Id> changed) {
  const IdSet changed_set(changed.begin(), changed.end());
  for (RelationRow& row : rows_) {
    const Relationship* relationship = find_relationship(model, row.relationship);
    if (!relationship) continue;
    // The end opposite the shown element: the target for an outgoing row, the source for an
    // incoming one.
    const Id& other = row.outgoing ? relationship->target : relationship->source;
    if (!changed_set.contains(other)) continue;
    if (const Element* element = find_element(model, other)) {
      row.other_name = element->name;
      row.other_kind = element->kind;
    }
  }
}

// Here the changed ids are those of relationships, so they are matched against the row itself and
// not against its other end.
void RelationRowsCache::retype_rows(const Model& model, std::span<const Id> changed) {
  const IdSet changed_set(changed.begin(), changed.end());
  for (RelationRow& row : rows_) {
    if (!changed_set.contains(row.relationship)) continue;
    if (const Relationship* relationship = find_relationship(model, row.relationship))
      row.kind = relationship->kind;
  }
}

// The returned reference is to the cache's own list, which a later call may patch or replace.
const std::vector<RelationRow>& RelationRowsCache::rows(const Document& document, const Id& element,
                                                        const DocumentRevision& revision) {
  const auto& relationships = document.model.relationships;
  // Changes of what views show leave the rows as they were; changes of elements' fields only the names and
  // kinds of the rows whose other end changed, changes of relationships' fields the rows of those.
  bool model_moved = !revision_;
  std::vector<Id> touched;
  std::vector<Id> retyped;
  if (revision_ && *revision_ != revision.value()) {
    ChangesSince since = revision.changes_since(*revision_);
    model_moved = since.model;
    touched = std::move(since.elements);
    retyped = std::move(since.relationships);
  }
  // Stored after the changes since the old revision were read; storing it earlier would make that
  // span empty and lose them.
  revision_ = revision.value();
  // The list's address and length are compared too, so a reallocated or resized list leads to a
  // new collection. The kept pointer serves for this comparison only and is not dereferenced.
  const bool same_rows = !model_moved && element_ == element && relationships_ == relationships.data() &&
                         relationship_count_ == relationships.size();
  if (same_rows && !touched.empty()) rename_rows(document.model, touched);
  if (same_rows && !retyped.empty()) retype_rows(document.model, retyped);
  if (!same_rows) {
    // Collecting reads the current names and kinds, so the touched and retyped ids need no
    // separate handling in this case.
    rows_ = collect_relation_rows(relationships, element, document);
    element_ = element;
    relationships_ = relationships.data();
    relationship_count_ = relationships.size();
  }
  return rows_;
}

bool show_relation_row(const RelationRow& row, Colour line, Colour background) {
  show_symbol(sample_width, sample_height, [&](Painter& painter, const Rect& space, Colour) {
    const float y = (space.min.y + space.max.y) / 2;
    const Point left{space.min.x + sample_inset, y};
    const Point right{space.max.x - sample_inset, y};
    // The points run from source to target, which is what puts the target's end on the proper
    // side. A space from x 100 to 128 gives 102 to 126 when outgoing and 126 to 102 when incoming.
    const std::array points = row.outgoing ? std::array{left, right} : std::array{right, left};
    paint_connection(painter, row.kind, points, false, sample_zoom, line, background);
  });
  ImGui::SameLine();
  show_element_symbol(row.other_kind);
  ImGui::SameLine();
  const std::string label = std::string(relationship_kind_display_name(row.kind.kind)) +
                            (row.outgoing ? " naar " : " van ") + row.other_name;
  return show_selectable_label(label, false, true);
}

void show_relations_tab(const Document& document, CanvasState& canvas, RelationRowsCache& cache,
                        const DocumentRevision& revision) {
  if (canvas.selection.kind != Selection::Kind::Element) {
    show_weak_fitted_label("Selecteer een element om zijn relaties te zien.");
    return;
  }
  const Element* element = find_element(document.model, canvas.selection.id);
  if (!element) return;
  show_relations_header(*element);

  const std::vector<RelationRow>& rows = cache.rows(document, element->id, revision);
  if (rows.empty()) {
    ImGui::TextDisabled("Geen relaties");
    return;
  }
  const Colour line = style_colour(ImGuiCol_Text);
  const Colour background = style_colour(ImGuiCol_WindowBg);
  std::optional<Id> clicked;
  // Only the rows in sight are drawn; the others take their room in the scroll area.
  ImGuiListClipper clipper;
  // The clipper assumes rows of equal height, so each row must stay a single line.
  clipper.Begin(static_cast<int>(rows.size()));
  while (clipper.Step())
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      const RelationRow& row = rows[static_cast<std::size_t>(i)];
      // Two rows can carry the same label, for example two relationships of one kind to the same
      // element; the index keeps their ImGui ids apart.
      ImGui::PushID(i);
      if (show_relation_row(row, line, background)) clicked = row.relationship;
      ImGui::PopID();
    }
  if (!clicked) return;
  // Applied after the loop, so the whole list is drawn for one and the same selection.
  canvas.selection = Selection::relationship(*clicked);
  canvas.multi_selection.clear();
}

}  // namespace vel
