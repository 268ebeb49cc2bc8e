/*
 * Shows the findings of the model validation in a window and takes the user to the record behind
 * one. While the window is open, each frame first checks whether the kept results still fit the
 * document and validates again only if they may not. It then draws severity filters and a clipped
 * list, and follows a pressed "Tonen" after the window has ended. The list relies on the findings
 * being sorted by severity and on counts that match them, because rows are found by arithmetic on
 * those counts instead of through a filtered copy.
 */
#include "app/windows/validation_window.hpp"

#include <imgui.h>

#include <functional>
#include <string>

#include "app/views.hpp"
#include "canvas/viewport.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

namespace {

// Indexed by the numeric value of the severity, so the order must follow the enum: red, orange,
// blue.
constexpr std::array<ImU32, issue_severity_count> kSeverityColours = {
    IM_COL32(208, 48, 48, 255), IM_COL32(224, 144, 0, 255), IM_COL32(64, 128, 208, 255)};
constexpr float kDotSpace = 10.0f;
constexpr float kDotRadius = 4.0f;

// The grid of the validation window: two columns, striped rows, scrolling within the room left.
void show_validation_issue_grid(const std::function<void()>& rows) {
  // EndTable may only be called when BeginTable returned true, so the rows callback does not run
  // otherwise.
  if (!ImGui::BeginTable("validatie-lijst", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) return;
  ImGui::TableSetupColumn("melding", ImGuiTableColumnFlags_WidthStretch);
  ImGui::TableSetupColumn("tonen", ImGuiTableColumnFlags_WidthFixed);
  rows();
  ImGui::EndTable();
}

// One row, its sentence formed for this frame only; true when its "Tonen" was pressed.
bool show_issue_row(const Document& doc, const ValidationIssue& issue) {
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Reserves the width of the dot, which is drawn separately at half a text line's height so that
  // it lines up with the sentence beside it.
  ImGui::Dummy(ImVec2(kDotSpace, kDotSpace));
  ImGui::GetWindowDrawList()->AddCircleFilled(
      ImVec2(at.x + kDotSpace / 2, at.y + ImGui::GetTextLineHeight() / 2), kDotRadius,
      kSeverityColours[static_cast<int>(issue.severity)]);
  ImGui::SameLine();
  show_fitted_label(issue_message(doc, issue), ImGui::GetContentRegionAvail().x);
  ImGui::TableNextColumn();
  // The label is the same on each row, so the caller must push an id per row to keep the buttons
  // apart.
  return ImGui::SmallButton("Tonen");
}

// Which view to go to: the active view when it shows the record, else the first that does.
template <class Shows>
std::optional<std::size_t> view_showing(const AppState& state, Shows shows) {
  const auto& views = state.document.diagrams;
  // The active view is tried first, so the user is not moved away from a view that already shows
  // the record. Its index may be out of range, hence the check.
  if (state.active_view < views.size() && shows(views[state.active_view])) return state.active_view;
  for (std::size_t i = 0; i < views.size(); ++i)
    if (shows(views[i])) return i;
  return std::nullopt;
}

// The fallback for a record no view shows: it replaces the whole selection, clears the multiple
// selection and leaves the current view and camera as they are.
void select_outside_views(AppState& state, const Selection& selection, const char* status) {
  state.canvas.selection = selection;
  state.canvas.multi_selection.clear();
  state.canvas.status = status;
}

void show_element(AppState& state, const Id& element, const Rect& covering) {
  const auto index = view_showing(state, [&](const Diagram& v) { return contains_element(v, element); });
  if (!index) {
    select_outside_views(state, Selection::element(element), "Dit element staat in geen enkele view.");
    return;
  }
  open_view(state, *index);
  state.canvas.selection = Selection::element(element);
  // view_showing accepted this view because it contains the element, which is why the found node
  // is used without a null check.
  centre_camera_beside(state.canvas, find_node(state.document.diagrams[*index], element)->rect.center(),
                       covering);
}

void show_relationship(AppState& state, const Id& relationship, const Rect& covering) {
  const auto index =
      view_showing(state, [&](const Diagram& v) { return find_connection(v, relationship) != nullptr; });
  if (!index) {
    select_outside_views(state, Selection::relationship(relationship),
                         "Deze relatie staat in geen enkele view.");
    return;
  }
  open_view(state, *index);
  state.canvas.selection = Selection::relationship(relationship);
  const auto ends = relationship_endpoints(state.document.model, relationship);
  // The view is open and the relationship selected by now; when an end or its node cannot be
  // found, only the centring is skipped.
  if (!ends) return;
  const Diagram& view = state.document.diagrams[*index];
  const Node* source = find_node(view, ends->first);
  const Node* target = find_node(view, ends->second);
  if (!source || !target) return;
  // The smallest rectangle around both ends, so the camera centres between them. Nodes spanning x
  // 0 to 100 and 300 to 420 give 0 to 420, with centre 210.
  const Rect both{
      {std::min(source->rect.min.x, target->rect.min.x), std::min(source->rect.min.y, target->rect.min.y)},
      {std::max(source->rect.max.x, target->rect.max.x), std::max(source->rect.max.y, target->rect.max.y)}};
  centre_camera_beside(state.canvas, both.center(), covering);
}

// Whether the findings may no longer be those of the document: its revision moved on, by more than a change
// of what views show that left every view fact as it was (a move, a resize, a bend point).
bool results_may_be_stale(AppState& state) {
  // Also updates the kept results: when only the layout changed, their revision is moved forward,
  // so the next frame takes the quick exit instead of comparing the view facts again.
  if (!state.validation) return true;
  ValidationResults& kept = *state.validation;
  if (kept.document_revision == state.revision.value()) return false;
  const ChangesSince since = state.revision.changes_since(kept.document_revision);
  const bool only_layout =
      !since.model && !since.whole && !since.views && since.elements.empty() && since.relationships.empty();
  // A layout change can still alter what validation looks at, so the facts stored with the results
  // are compared with those of the current document.
  if (!only_layout || !view_facts_match(state.document, kept.view_facts)) return true;
  kept.document_revision = state.revision.value();
  return false;
}

void update_results(AppState& state) {
  if (!results_may_be_stale(state)) return;
  // Revision, findings and view facts are taken together from the same document state, which is
  // what the staleness check compares against. The counts start at zero and are filled below.
  ValidationResults results{
      state.revision.value(), validate_model(state.document), {}, view_facts(state.document)};
  for (const ValidationIssue& issue : results.issues) ++results.counts[static_cast<int>(issue.severity)];
  state.validation = std::move(results);
}

}  // namespace

void show_validation_categories(const std::array<std::size_t, issue_severity_count>& counts,
                                IssueCategories& categories) {
  for (int s = 0; s < issue_severity_count; ++s) {
    if (s > 0) ImGui::SameLine();
    // ImGui takes the id from "###" onwards, so a checkbox keeps its identity when the count in
    // its label changes.
    const std::string label = std::string(issue_severity_category(static_cast<IssueSeverity>(s))) + " (" +
                              std::to_string(counts[s]) + ")###soort" + std::to_string(s);
    ImGui::Checkbox(label.c_str(), &categories[s]);
  }
}

std::optional<IssueTarget> show_validation_issues(const Document& doc,
                                                  const std::vector<ValidationIssue>& issues,
                                                  const std::array<std::size_t, issue_severity_count>& counts,
                                                  IssueCategories& categories) {
  show_validation_categories(counts, categories);
  ImGui::Separator();
  // The list is in severity order, so the shown findings are up to three runs of it.
  std::array<std::size_t, issue_severity_count> run_start{};
  std::size_t shown = 0;
  // Each run starts where the previous one ended, whether or not its severity is ticked: counts 2,
  // 3 and 4 give starts 0, 2 and 5. Only ticked severities add to the number of rows.
  for (int s = 0, start = 0; s < issue_severity_count; start += static_cast<int>(counts[s]), ++s) {
    run_start[s] = static_cast<std::size_t>(start);
    if (categories[s]) shown += counts[s];
  }
  // An empty document list and a list hidden by the filters get different texts, so the user can
  // tell them apart.
  if (shown == 0) {
    ImGui::TextUnformatted(issues.empty() ? "Geen problemen gevonden."
                                          : "Niets te melden in de gekozen soorten.");
    return std::nullopt;
  }
  // Turns a visible row into an index in `issues` by skipping unticked runs. With counts 2, 3 and
  // 4 and the middle one off, row 3 passes the first run as 1 and lands in the third at 5 + 1 = 6.
  // A row beyond all ticked runs gives issues.size(), which the loop skips.
  const auto issue_at = [&](std::size_t row) {
    for (int s = 0; s < issue_severity_count; ++s) {
      if (!categories[s]) continue;
      if (row < counts[s]) return run_start[s] + row;
      row -= counts[s];
    }
    return issues.size();
  };
  std::optional<IssueTarget> clicked;
  show_validation_issue_grid([&] {
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(shown));
    while (clipper.Step()) {
      for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
        const std::size_t i = issue_at(static_cast<std::size_t>(row));
        if (i >= issues.size()) continue;
        ImGui::PushID(row);
        // The row call stands first in the condition, so rows after a pressed one are still drawn.
        // The target is copied and no longer depends on the list.
        if (show_issue_row(doc, issues[i]) && !clicked) clicked = issues[i].target;
        ImGui::PopID();
      }
    }
  });
  return clicked;
}

void show_issue_target(AppState& state, const IssueTarget& target, const Rect& covering) {
  switch (target.kind) {
    case IssueTarget::Kind::Element:
      show_element(state, target.id, covering);
      break;
    case IssueTarget::Kind::Relationship:
      show_relationship(state, target.id, covering);
      break;
    case IssueTarget::Kind::View: {
      const auto& views = state.document.diagrams;
      for (std::size_t i = 0; i < views.size(); ++i) {
        // Views are looked up by id; when none has it, nothing changes.
        if (views[i].id != target.id) continue;
        open_view(state, i);
        break;
      }
      break;
    }
  }
}

void show_validation_window(AppState& state) {
  // Closing the window drops the results, so opening it again validates afresh.
  if (!state.validation_open) {
    state.validation.reset();
    return;
  }
  update_results(state);
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(560.0f, 380.0f), ImGuiCond_FirstUseEver);
  std::optional<IssueTarget> clicked;
  // Filled in only when the window body is drawn, which is also the only case in which a target
  // can be pressed.
  Rect covering = empty_rect();
  if (ImGui::Begin("Modelvalidatie", &state.validation_open)) {
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    covering = rect_from_min_size({at.x, at.y}, size.x, size.y);
    clicked = show_validation_issues(state.document, state.validation->issues, state.validation->counts,
                                     state.validation_categories);
  }
  // Unlike EndTable, End must be called even when Begin returned false.
  ImGui::End();
  // Followed after drawing, because it can change the open view, selection and camera.
  if (clicked) show_issue_target(state, *clicked, covering);
}

}  // namespace vel
