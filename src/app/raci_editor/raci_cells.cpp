/*
 * Holds what the RACI matrix needs for one cell: writing a letter, the menu that asks for one, and
 * the texts and drawing of letters and headings. The menu only fills a request;
 * apply_raci_cell_request carries it out and notes which relationships were touched. The drawing
 * helpers write straight into an ImGui draw list and create no items.
 */
#include "app/raci_editor/raci_cells.hpp"

#include <cmath>

#include "model/model_error.hpp"
#include "ui/painter/painter_imgui.hpp"
#include "ui/slanted_text.hpp"

namespace vel {

namespace {

// Zero, the default of add_strong_text, stands for the current font size.
float or_font_size(float font_size) {
  return font_size > 0.0f ? font_size : ImGui::GetFontSize();
}

// The relationships between the two ends, either way: a letter adds, ends and rewrites only these.
void add_relationships_between(const Model& model, const Id& one, const Id& other, std::vector<Id>& ids) {
  for (const Relationship& r : model.relationships)
    if ((r.source == one && r.target == other) || (r.source == other && r.target == one)) ids.push_back(r.id);
}

}  // namespace

void apply_raci_cell_request(AppState& state, const RaciCellRequest& request) {
  DocumentChange change = records_change({}, {});
  // Collected before the write, since a relationship that it ends cannot be found afterwards; the
  // second pass adds the new ones. One that stays is listed twice: r1 before and r1, r2 after give
  // r1, r1, r2.
  add_relationships_between(state.document.model, request.party, request.activity, change.relationships);
  auto written = set_raci_letter(state.document, request.party, request.activity, request.letter);
  if (!written) {
    state.canvas.status = "RACI niet gezet: " + format_model_error(written.error());
    return;
  }
  add_relationships_between(state.document.model, request.party, request.activity, change.relationships);
  if (change.relationships.empty()) return;  // an empty cell cleared
  change.layout = true;                      // an ended relationship leaves the views
  note_document_change(state, std::move(change));
}

// Without a click the request keeps what it held. A request without a letter clears the cell,
// whereas an empty optional means that nothing was asked.
void show_raci_cell_menu(const Id& party, const Id& activity, std::optional<RaciCellRequest>& request) {
  for (RaciLetter letter :
       {RaciLetter::Responsible, RaciLetter::Accountable, RaciLetter::Consulted, RaciLetter::Informed}) {
    const std::string label =
        std::string(raci_short_letter(letter)) + " – " + std::string(raci_full_name(letter));
    if (ImGui::MenuItem(label.c_str())) request = RaciCellRequest{party, activity, letter};
  }
  ImGui::Separator();
  if (ImGui::MenuItem("Leegmaken")) request = RaciCellRequest{party, activity, std::nullopt};
}

std::string_view raci_cell_tooltip(const RaciCell& cell) {
  if (cell.unlettered_assignment) return "Assignment zonder RACI-letter: telt als R";
  return raci_full_name(cell.letter);
}

std::string raci_problems_text(const std::vector<std::string>& problems) {
  std::string text = "⚠ ";
  for (std::size_t i = 0; i < problems.size(); ++i) text += (i == 0 ? "" : ", ") + problems[i];
  return text;
}

void draw_raci_letter(ImDrawList& list, ImVec2 centre, const RaciCell& cell, ImU32 colour) {
  const std::string_view letter = raci_short_letter(cell.letter);
  const ImVec2 size = ImGui::CalcTextSize(letter.data(), letter.data() + letter.size());
  // The extra pixel is the width that the second, shifted drawing adds. Rounding down puts the
  // text on whole pixels: a centre at 50 and a width of 8 give 45.5, so 45.
  const ImVec2 at(std::floor(centre.x - (size.x + 1.0f) / 2.0f), std::floor(centre.y - size.y / 2.0f));
  // Remembers where the letter's vertices start, so that the slant leaves alone what the list
  // already held.
  const int first = list.VtxBuffer.Size;
  add_strong_text(list, at, colour, letter);
  if (!cell.unlettered_assignment) return;
  // Slanted about the letter's middle, so that it stays centred.
  slant_vertices_since(list, first, centre.y);
}

void add_turned_text(ImDrawList& list, ImVec2 pivot, float angle, Colour colour, float font_size,
                     std::string_view text) {
  // The painter places every glyph itself, so that no part of the turned line is clipped where the
  // unturned line would have stood.
  ImGuiPainter painter(list, *ImGui::GetFont());
  const LaidOutText laid_out = painter.layout_text(text, font_size, no_wrap, colour, TextAlign::Left);
  const float half = font_size / 2.0f;
  // The painter wants the top left corner, half a line above the pivot, and that offset turns
  // along with the text. At angle 0 it is straight up; at -85 degrees with size 16 it is about 8
  // to the left and 0.7 up.
  const Point top_left{pivot.x + half * std::sin(angle), pivot.y - half * std::cos(angle)};
  painter.text(top_left, laid_out, colour, std::nullopt, angle);
}

void add_strong_text(ImDrawList& list, ImVec2 position, ImU32 colour, std::string_view text,
                     float font_size) {
  const float size = or_font_size(font_size);
  const char* end = text.data() + text.size();
  list.AddText(ImGui::GetFont(), size, position, colour, text.data(), end);
  list.AddText(ImGui::GetFont(), size, ImVec2(position.x + 1.0f, position.y), colour, text.data(), end);
}

}  // namespace vel
