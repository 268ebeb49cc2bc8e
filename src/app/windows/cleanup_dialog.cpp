/*
 * Lets the user decide, element by element, which elements outside every view leave the model. The
 * candidate rows live in state.cleanup from start_cleanup until a choice ends the dialog. On each
 * frame they are matched again with the model, drawn as a scrolling table and edited in place
 * through their remove flags. Nothing in the document changes until Apply; then the marked rows
 * are looked up once more and deleted together, and the status line tells the outcome.
 */
#include "app/windows/cleanup_dialog.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/windows/modal_dialogs.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/text/unicode.hpp"
#include "paint/element_symbols.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/painter/painter_imgui.hpp"

namespace vel {

namespace {

constexpr float kDialogWidth = 520.0f;
constexpr float kListMaxHeight = 360.0f;
constexpr float kIconSize = 16.0f;
const ImVec2 kCellPadding{6.0f, 2.0f};  // 12 between columns, 4 between rows

// None means that no closing button was clicked in this frame, so the rows stay and the dialog is
// drawn again.
enum class CleanupChoice { None, Cancel, Apply };

std::string intro_text(std::size_t rows) {
  return std::to_string(rows) + (rows == 1 ? " element staat" : " elementen staan") +
         " in geen enkele view. Kies per element of het blijft of uit de repository verdwijnt.";
}

// Zero gives an empty text, so the cell of an element without relationships stays blank.
std::string relationship_count_text(std::size_t count) {
  if (count == 0) return {};
  if (count == 1) return "1 relatie";
  return std::to_string(count) + " relaties";
}

std::string outcome_text(std::size_t deleted) {
  if (deleted == 0) return "Niets verwijderd.";
  if (deleted == 1) return "1 element verwijderd.";
  return std::to_string(deleted) + " elementen verwijderd.";
}

// The rows whose element the model still has, each with its element and its number of relationships (one
// from the element to itself counts once), in one pass over the relationships.
struct ShownRow {
  // Position in the full list of rows, which differs from the position among the shown ones once
  // an element is gone.
  std::size_t row;
  // Points into the model, so it holds only while the model's elements stay unchanged; the list is
  // built anew on each frame.
  const Element* element;
  std::size_t relationships = 0;
};

// The map takes an element's id to its position in the result, so each relationship costs two
// lookups at most. With A to B and A to A, A counts 2 and B counts 1.
std::vector<ShownRow> shown_rows(const Model& model, const std::vector<CleanupRow>& rows) {
  std::vector<ShownRow> shown;
  IdPositionMap by_element;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Element* element = find_element(model, rows[i].element);
    if (!element) continue;
    by_element.set(element->id, static_cast<std::uint32_t>(shown.size()));
    shown.push_back({i, element});
  }
  for (const Relationship& r : model.relationships) {
    if (const std::uint32_t* at = by_element.find(r.source)) ++shown[*at].relationships;
    if (r.target == r.source) continue;
    if (const std::uint32_t* at = by_element.find(r.target)) ++shown[*at].relationships;
  }
  return shown;
}

void show_row(const ShownRow& shown, CleanupRow& row) {
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Reserves the icon's room in the layout; the icon itself is then painted at the position saved
  // before it, one pixel inside on each side.
  ImGui::Dummy(ImVec2(kIconSize, kIconSize));
  ImGuiPainter painter(*ImGui::GetWindowDrawList(), *ImGui::GetFont());
  paint_element_icon(painter, shown.element->kind,
                     {{at.x + 1.0f, at.y + 1.0f}, {at.x + kIconSize - 1.0f, at.y + kIconSize - 1.0f}},
                     style_colour(ImGuiCol_Text));
  ImGui::SameLine();
  const std::string& name = shown.element->name;
  const std::string label = is_blank(name) ? std::string("(zonder naam)") : fit_text_to_screen(name);
  ImGui::TextUnformatted(label.data(), label.data() + label.size());
  // For a blank name the name itself is passed as the shown text, not the placeholder.
  show_whole_with_note_on_hover(is_blank(name) ? std::string_view(name) : std::string_view(label), name,
                                element_type_display_name(shown.element->kind));

  ImGui::TableNextColumn();
  ImGui::TextDisabled("%s", relationship_count_text(shown.relationships).c_str());
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Relaties van een verwijderd element verdwijnen mee.");

  ImGui::TableNextColumn();
  // Both radio buttons read and write the one flag, so exactly one of them is on.
  if (ImGui::RadioButton("Behouden", !row.remove)) row.remove = false;
  ImGui::SameLine();
  if (ImGui::RadioButton("Verwijderen", row.remove)) row.remove = true;
}

void show_rows(const Model& model, std::vector<CleanupRow>& rows) {
  const std::vector<ShownRow> shown = shown_rows(model, rows);
  // The clipper places rows by this height, so it has to match what a row really takes. With a
  // frame height of 20 it is 20 + 4 = 24: ten rows ask for 242, twenty would ask for 482 and are
  // held at 360, where the table scrolls.
  const float row_height = std::max(ImGui::GetFrameHeight(), kIconSize) + 2.0f * kCellPadding.y;
  const float height = std::min(static_cast<float>(shown.size()) * row_height + 2.0f, kListMaxHeight);
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, kCellPadding);
  if (ImGui::BeginTable("opruimen-lijst", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY,
                        ImVec2(0.0f, height))) {
    ImGui::TableSetupColumn("element", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("relaties", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("keuze", ImGuiTableColumnFlags_WidthFixed);
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(shown.size()), row_height);
    while (clipper.Step()) {
      for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
        // The radio buttons have the same labels in every row, so each row needs its own id scope.
        // The position in the full list keeps that id the same when another element disappears.
        ImGui::PushID(static_cast<int>(shown[i].row));
        show_row(shown[i], rows[shown[i].row]);
        ImGui::PopID();
      }
    }
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
}

CleanupChoice show_buttons(std::vector<CleanupRow>& rows) {
  if (ImGui::Button("Alles behouden"))
    for (auto& row : rows) row.remove = false;
  ImGui::SameLine();
  if (ImGui::Button("Alles verwijderen"))
    for (auto& row : rows) row.remove = true;
  // Counted after the two buttons above, so that their effect shows in the label within the same
  // frame.
  const auto marked = std::count_if(rows.begin(), rows.end(), [](const CleanupRow& r) { return r.remove; });
  // The toolkit takes the id from "###" onwards, so the button remains the same one while the
  // number in its label changes.
  const std::string apply =
      (marked == 0 ? std::string("Toepassen") : "Toepassen (" + std::to_string(marked) + " verwijderen)") +
      "###toepassen";
  ImGui::SameLine();
  // The answer is a position in the list of labels: 0 for Annuleren, 1 for Toepassen.
  const auto clicked =
      right_aligned_buttons({"Annuleren", apply.c_str()}, {true, true}, ImGui::GetWindowContentRegionMax().x);
  if (clicked == 0u) return CleanupChoice::Cancel;
  if (clicked == 1u) return CleanupChoice::Apply;
  return CleanupChoice::None;
}

CleanupChoice draw_cleanup(const Model& model, std::vector<CleanupRow>& rows) {
  CleanupChoice choice = CleanupChoice::None;
  if (!begin_modal("opruimen", kDialogWidth)) return choice;
  dialog_heading("Ongebruikte elementen");
  ImGui::TextWrapped("%s", intro_text(rows.size()).c_str());
  ImGui::Dummy(ImVec2(0.0f, 6.0f));
  show_rows(model, rows);
  ImGui::Dummy(ImVec2(0.0f, 8.0f));
  choice = show_buttons(rows);
  end_modal();
  return choice;
}

// Deletes the marked elements that still exist, all in one step, and says how many went.
void apply_cleanup(AppState& state, const std::vector<CleanupRow>& rows) {
  // Looked up again because an element may have gone since the rows were made; the reported number
  // counts only those found here.
  std::vector<Id> doomed;
  for (const CleanupRow& row : rows)
    if (row.remove && find_element(state.document.model, row.element)) doomed.push_back(row.element);
  note_document_change(state, delete_elements(state.document, doomed));
  // The selection could still name a deleted element, so it is emptied, also when nothing was
  // marked.
  state.canvas.selection = Selection::none();
  state.canvas.multi_selection.clear();
  state.canvas.status = outcome_text(doomed.size());
}

}  // namespace

// With no unused elements only the status text changes and no dialog opens.
void start_cleanup(AppState& state) {
  std::vector<Id> unused = unused_element_ids(state.document);
  if (unused.empty()) {
    state.canvas.status = "Alle elementen staan in minstens één view.";
    return;
  }
  state.cleanup = cleanup_candidates(unused);
}

// Needs state.cleanup to hold rows: it is dereferenced without a check.
void show_cleanup_dialog(AppState& state) {
  const CleanupChoice choice = draw_cleanup(state.document.model, *state.cleanup);
  if (choice == CleanupChoice::None) return;
  // Moving the rows out leaves the optional engaged, so the reset is what ends the dialog, after
  // Cancel as well as Apply. The local copy keeps the choices available for applying.
  const std::vector<CleanupRow> rows = std::move(*state.cleanup);
  state.cleanup.reset();
  if (choice == CleanupChoice::Apply) apply_cleanup(state, rows);
}

}  // namespace vel
