#include "app/panes/canvas_pane.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/appended_records.hpp"
#include "app/joined_changes.hpp"
#include "app/memory_shortage.hpp"
#include "app/panes/canvas_search.hpp"
#include "app/raci_editor/raci_view_editor.hpp"
#include "app/views.hpp"
#include "app/windows/impact_window.hpp"
#include "canvas/show_canvas.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {
namespace {

constexpr float tab_gap = 6.0f;
// A tab's name takes at most this share of the strip, and never less than this many font sizes.
constexpr float tab_share = 0.5f;
constexpr float tab_least_fonts = 4.0f;

std::optional<std::size_t> view_index_of(const Document& document, const Id& id) {
  const auto& views = document.diagrams;
  auto it = std::find_if(views.begin(), views.end(), [&](const Diagram& v) { return v.id == id; });
  if (it == views.end()) return std::nullopt;
  return static_cast<std::size_t>(it - views.begin());
}

void show_centred_hint(const char* text) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  const ImVec2 size = ImGui::CalcTextSize(text);
  ImGui::SetCursorScreenPos(
      ImVec2(at.x + std::max(0.0f, (room.x - size.x) / 2), at.y + std::max(0.0f, (room.y - size.y) / 2)));
  ImGui::TextDisabled("%s", text);
}

// What the canvas may change beyond the view, taken before its frame: the model's records, with the nesting
// relationships of the view on the frame a node drag ends, which the drop may end, and the element or view
// its name editor holds.
struct CanvasMark {
  RecordsMark records;
  std::optional<Id> renamed;
  bool view_renamed = false;
};

CanvasMark mark_canvas(const AppState& state) {
  std::vector<Id> nestings;
  if (state.canvas.node_gesture && !ImGui::IsMouseDown(ImGuiMouseButton_Left))
    for (const Node& node : state.document.diagrams[state.active_view].nodes)
      if (node.nesting) nestings.push_back(*node.nesting);
  keep_each_id_once(nestings);
  CanvasMark mark{mark_records(state.document.model, nestings), std::nullopt,
                  state.canvas.view_rename_editor.has_value()};
  if (state.canvas.rename_editor) mark.renamed = state.canvas.rename_editor->element;
  return mark;
}

// What the canvas changed beyond the view: the records that placing, drawing and dropping appended, the
// nestings a drop ended, the name of the element or view its name editor held, and the relationship it
// selects after drawing one, which may be one that existed and took a cardinality, or what a merge by the
// name editor changed. Of the views, the canvas changes only what its own view shows, but a merge changes
// every view that showed the merged element. Another change that removed records is not listed.
DocumentChange canvas_change(const AppState& state, const CanvasMark& before,
                             std::optional<DocumentChange> merged) {
  const bool merge = merged.has_value();
  std::optional<DocumentChange> listed =
      merge ? std::move(merged) : appended_records(state.document.model, before.records);
  if (!listed) return whole_document_change();
  DocumentChange change = std::move(*listed);
  if (before.renamed) change.elements.push_back(*before.renamed);
  if (state.canvas.selection.kind == Selection::Kind::Relationship)
    change.relationships.push_back(state.canvas.selection.id);
  change.views = before.view_renamed;
  change.layout = true;
  if (!merge) change.layout_views = {state.document.diagrams[state.active_view].id};
  return change;
}

// The widest a tab's name is drawn: cut so that its "×" stays on the strip, and the tabs after a long one
// keep some of it.
float tab_name_room(float strip_width) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float close = ImGui::CalcTextSize("×").x + 2.0f * style.FramePadding.x + style.ItemSpacing.x;
  const float left = ImGui::GetContentRegionAvail().x - close;
  return std::max(std::min(left, strip_width * tab_share), tab_least_fonts * ImGui::GetFontSize());
}

}  // namespace

ViewTabRequests show_view_tabs(const AppState& state) {
  ViewTabRequests requests;
  const float strip_width = ImGui::GetContentRegionAvail().x;
  bool first = true;
  for (std::size_t tab = 0; tab < state.open_views.size(); ++tab) {
    const auto index = view_index_of(state.document, state.open_views[tab]);
    if (!index) continue;
    const Diagram& view = state.document.diagrams[*index];
    if (view.notation != state.notation) continue;
    if (!first) ImGui::SameLine(0.0f, tab_gap);
    first = false;
    ImGui::PushID(static_cast<int>(tab));
    const bool active = *index == state.active_view;
    if (show_selectable_label_within(view.name, active, tab_name_room(strip_width)) && !active &&
        !requests.activate)
      requests.activate = *index;
    ImGui::SameLine();
    if (ImGui::SmallButton("×") && !requests.close) requests.close = view.id;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Sluiten");
    ImGui::PopID();
  }
  return requests;
}

void close_view_tab(AppState& state, const Id& view) {
  std::erase(state.open_views, view);
  const auto& views = state.document.diagrams;
  if (state.active_view >= views.size() || views[state.active_view].id != view) return;
  for (auto tab = state.open_views.rbegin(); tab != state.open_views.rend(); ++tab) {
    const auto index = view_index_of(state.document, *tab);
    if (index && views[*index].notation == state.notation) {
      open_view(state, *index);
      return;
    }
  }
}

void show_canvas_pane(AppState& state) {
  const ViewTabRequests requests = show_view_tabs(state);
  if (requests.activate) open_view(state, *requests.activate);
  if (requests.close) close_view_tab(state, *requests.close);
  // A search whose hits cannot all be found is closed, and the canvas drawn without it.
  run_within_memory(
      state, "Zoeken", {}, [&] { show_search_bars(state); },
      [&] {
        state.search.reset();
        state.canvas.search_hits.reset();
        state.element_lists = ElementLists();
      });

  if (!active_view_is_open(state)) {
    show_centred_hint("Open een view vanuit het Views-paneel");
    return;
  }
  if (state.document.diagrams[state.active_view].notation == Notation::Raci) {
    show_raci_view(state);
    return;
  }
  const CanvasMark before = mark_canvas(state);
  const CanvasCall call = show_canvas(state.canvas, state.document, state.active_view,
                                      state.view_names.names(state.document.diagrams, state.revision));
  std::optional<DocumentChange> merged = std::exchange(state.canvas.merge_change, std::nullopt);
  if (call.changed) {
    note_document_change(state, canvas_change(state, before, std::move(merged)));
  } else if (call.layout_changed) {
    note_document_change(state, layout_change(state.document.diagrams[state.active_view].id));
  }
  if (auto request = std::exchange(state.canvas.impact_request, std::nullopt))
    open_impact_analysis(state, *request);
  if (auto request = std::exchange(state.canvas.open_view_request, std::nullopt)) {
    if (const auto index = view_index_of(state.document, *request)) open_view(state, *index);
  }
}

}  // namespace vel
