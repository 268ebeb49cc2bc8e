/*
 * Draws the properties of the two items that are addressed by their index in a view: notes and
 * references to other views. Both functions check the index before drawing anything. A note is
 * edited and erased directly, whereas a view reference is resolved by id to the diagram it names,
 * whose name is edited in place, and opening that diagram is left to the caller through the
 * outcome.
 */
#include "panels/properties/view_item_properties.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "paint/view_symbols.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/long_text_field.hpp"

namespace vel {

namespace {

constexpr int note_rows = 4;
constexpr float header_symbol_side = 16.0f;

void view_reference_header() {
  show_symbol(
      header_symbol_side, header_symbol_side, [](Painter& painter, const Rect& square, Colour colour) {
        // Drawn one unit inside the square on each side, so a side of 16 leaves 14 for the icon.
        paint_view_reference_icon(
            painter, {{square.min.x + 1, square.min.y + 1}, {square.max.x - 1, square.max.y - 1}}, colour);
      });
  ImGui::SameLine();
  ImGui::TextUnformatted("Verwijzing naar een view");
}

}  // namespace

void show_note_properties(Diagram& view, std::size_t index, CanvasState& canvas) {
  if (index >= view.notes.size()) return;
  ImGui::TextUnformatted("Notitie (alleen in deze view)");
  // Room for four lines of text plus the frame's padding above and below.
  const float height = ImGui::GetTextLineHeight() * note_rows + ImGui::GetStyle().FramePadding.y * 2;
  input_text_multiline("##notitie", view.notes[index].text, ImVec2(-1.0f, height));
  if (!ImGui::Button("Verwijderen")) return;
  // Erasing moves each later note down one index, so a selection kept by index would point at the
  // next note or past the end; hence it is cleared below.
  view.notes.erase(view.notes.begin() + static_cast<std::ptrdiff_t>(index));
  canvas.selection = Selection::none();
  canvas.multi_selection.clear();
}

ViewReferenceOutcome show_view_reference_properties(Document& document, std::size_t active_view,
                                                    std::size_t index) {
  ViewReferenceOutcome out;
  auto& views = document.diagrams;
  if (active_view >= views.size() || index >= views[active_view].view_refs.size()) return out;
  const Id referenced = views[active_view].view_refs[index].view;
  const auto found = std::ranges::find(views, referenced, &Diagram::id);
  if (found == views.end()) return out;
  // The outcome carries an index into the document's diagrams, not an id, so it holds only while
  // that list keeps its order.
  const auto position = static_cast<std::size_t>(found - views.begin());

  view_reference_header();
  ImGui::TextUnformatted("Naam van de view");
  ImGui::SetNextItemWidth(-1.0f);
  take_field_edit(out.name, input_text("##viewnaam", found->name));
  ImGui::Dummy(ImVec2(0.0f, 4.0f));
  const bool open = ImGui::Button("View openen");
  show_weak_wrapped("Dubbelklik op het canvas opent de view; Delete haalt de verwijzing uit deze view.");
  if (open) out.open = position;
  return out;
}

}  // namespace vel
