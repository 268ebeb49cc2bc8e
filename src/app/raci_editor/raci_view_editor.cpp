/*
 * Shows the active view as an editable RACI matrix, with activities as rows and parties as
 * columns. Drawing only records what the user asks for in RaciViewRequests; after the scroll area
 * has closed, apply_requests changes the document, so that the axes and elements being drawn stay
 * as they are during the frame. Drops from the palette and the repository are taken between those
 * two steps. Changes are noted on the state, and the letters come from a cell index that is
 * refreshed for the current revision before drawing.
 */
#include "app/raci_editor/raci_view_editor.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "app/frame_input.hpp"
#include "app/raci_editor/raci_cells.hpp"
#include "canvas/placement/canvas_drops.hpp"
#include "model/text/unicode.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/long_text_field.hpp"
#include "ui/painter/painter_imgui.hpp"

namespace vel {

namespace {

// A payload type of its own, so that a dragged header is accepted by other headers only and not by
// the drop area for palette and repository items.
constexpr const char* header_payload = "raci-kop";
// Negative because positive angles turn clockwise on screen.
constexpr float turned = -1.4835298f;  // -85 degrees: column texts run upwards
constexpr float small_text_scale = 0.85f;
// Goes to IsKeyPressed without GetKeyIndex, so it counts on a backend that numbers its keys by
// these scan codes.
constexpr int f2_key = 59;  // USB scan code
constexpr const char* empty_view_hint =
    "Sleep processen uit de Repository naar de linkerkolom,\nactoren en rollen naar de bovenste rij.";

// What one frame of drawing asks for; at most one of each.
struct RaciViewRequests {
  std::optional<Id> select;
  std::optional<Id> rename;
  std::optional<Id> remove;
  std::optional<std::pair<Id, Id>> move;  // dragged header, target header
  std::optional<std::pair<Id, std::string>> commit_rename;
  bool cancel_rename = false;
  std::optional<RaciCellRequest> set_cell;
};

// The active view must exist. The reference points into `diagrams` and does not outlive adding or
// deleting a view.
Diagram& active_raci_view(AppState& state) {
  return state.document.diagrams[state.active_view];
}

ImVec2 im(Point p) {
  return ImVec2(p.x, p.y);
}

float small_text_size() {
  return ImGui::GetFontSize() * small_text_scale;
}

bool header_selected(const AppState& state, const Id& element) {
  return state.canvas.selection.is_element(element);
}

// The multiple selection is emptied too, because the Properties pane lets it go before the single
// one.
void select_only(AppState& state, const Id& element) {
  state.canvas.selection = Selection::element(element);
  state.canvas.multi_selection.clear();
}

void clear_selection(AppState& state) {
  state.canvas.selection = Selection::none();
  state.canvas.multi_selection.clear();
}

void show_header_menu(const Id& element, RaciViewRequests& requests) {
  // Tests the item submitted last, so this has to follow the header's button.
  if (!ImGui::BeginPopupContextItem("kopmenu")) return;
  if (ImGui::MenuItem("Hernoemen")) requests.rename = element;
  if (ImGui::MenuItem("Uit deze view halen")) requests.remove = element;
  ImGui::EndPopup();
}

// The rename field over the header, shrunk by 4 on each side.
void show_rename_field(AppState& state, const Rect& rect, RaciViewRequests& requests) {
  // Called only while a rename is going on. The reference holds for the whole call, as the rename
  // is ended later, in apply_requests.
  RaciRename& rename = *state.raci_rename;
  ImGui::SetCursorScreenPos(ImVec2(rect.min.x + 4.0f, rect.min.y + 4.0f));
  ImGui::SetNextItemWidth(rect.width() - 8.0f);
  // The flag is cleared as it is read: focus is asked for once, on the first frame, or the field
  // would keep pulling the keyboard back to itself.
  if (std::exchange(state.raci_rename_focus, false)) ImGui::SetKeyboardFocusHere();
  input_text("##naam", rename.text, ImGuiInputTextFlags_AutoSelectAll);
  // The field holds a text of its own; the name changes, and is noted, when the field closes.
  if (!ImGui::IsItemDeactivated()) return;
  // Escape closes the field as well, so the key tells the two apart: with Escape the rename is
  // dropped, while Enter or a click elsewhere commits it.
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
    requests.cancel_rename = true;
  } else {
    requests.commit_rename.emplace(rename.element, rename.text);
  }
}

void take_header_drop(const Id& element, const Rect& rect, RaciViewRequests& requests) {
  if (!ImGui::BeginDragDropTarget()) return;
  // Accepting before delivery returns the payload while the header is still hovered, which is what
  // lets the outline below show where the drop would land.
  const auto flags = ImGuiDragDropFlags_AcceptBeforeDelivery | ImGuiDragDropFlags_AcceptNoDrawDefaultRect;
  if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(header_payload, flags)) {
    ImGui::GetWindowDrawList()->AddRect(im(rect.min), im(rect.max), ImGui::GetColorU32(ImGuiCol_NavHighlight),
                                        0.0f, 0, 1.5f);
    // Only the release of the button counts as delivery. The size is checked before the raw bytes
    // are copied into an Id.
    if (payload->IsDelivery() && payload->DataSize == static_cast<int>(sizeof(Id))) {
      Id dragged;
      std::memcpy(dragged.bytes.data(), payload->Data, sizeof(Id));
      requests.move.emplace(dragged, element);
    }
  }
  ImGui::EndDragDropTarget();
}

void show_header_item(const Element& element, const Rect& rect, RaciViewRequests& requests) {
  if (ImGui::InvisibleButton("kop", ImVec2(rect.width(), rect.height()))) requests.select = element.id;
  if (ImGui::IsItemHovered()) {
    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) requests.rename = element.id;
    const std::string_view kind = element_type_display_name(element.kind);
    // The name is a string_view, which need not end in a null, so its length is passed along with
    // it.
    ImGui::SetTooltip(
        "%.*s: klik selecteert, dubbelklik hernoemt, sleep naar een andere kop om te verplaatsen",
        static_cast<int>(kind.size()), kind.data());
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  }
  if (ImGui::BeginDragDropSource()) {
    // ImGui keeps a copy of these bytes, so the element need not outlive the drag.
    // take_header_drop expects exactly this size.
    ImGui::SetDragDropPayload(header_payload, element.id.bytes.data(), sizeof(Id));
    const std::string shown = fit_text_to_screen(element.name);
    ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
    ImGui::EndDragDropSource();
  }
  // The drop target and the menu both attach to the last item, the invisible button, so no other
  // item may come between them in this window.
  take_header_drop(element.id, rect, requests);
  show_header_menu(element.id, requests);
}

// A row's name runs along the width and loses 6 on each side. A column's name is turned, so the
// height limits its length: a header 120 high leaves 104 for the text, which starts 6 above the
// bottom edge.
void draw_header_name(const Element& element, const Rect& rect, bool row, bool selected) {
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const int colour_index = selected ? ImGuiCol_NavHighlight : ImGuiCol_Text;
  const float size = ImGui::GetFontSize();
  if (row) {
    const std::string name = fit_text(element.name, rect.width() - 12.0f, size);
    list.AddText(ImVec2(rect.min.x + 6.0f, rect.center().y - size / 2.0f), ImGui::GetColorU32(colour_index),
                 name.c_str());
  } else {
    const std::string name = fit_text(element.name, rect.height() - 16.0f, size);
    add_turned_text(list, ImVec2(rect.center().x, rect.max.y - 6.0f), turned, style_colour(colour_index),
                    size, name);
  }
}

void show_raci_header(AppState& state, const Element& element, const Rect& rect, bool row,
                      RaciViewRequests& requests) {
  // The fixed text keeps a header's ids apart from those of the cells, and the element's id keeps
  // the headers apart from each other.
  ImGui::PushID("raci-kop");
  push_id(element.id);
  const bool selected = header_selected(state, element.id);
  ImGui::GetWindowDrawList()->AddRectFilled(
      ImVec2(rect.min.x + 1.0f, rect.min.y + 1.0f), ImVec2(rect.max.x - 1.0f, rect.max.y - 1.0f),
      ImGui::GetColorU32(selected ? ImGuiCol_Header : ImGuiCol_FrameBg), 2.0f);
  ImGui::SetCursorScreenPos(im(rect.min));
  // During a rename the field takes the place of the button and the name, so this header cannot be
  // clicked, dragged or dropped on meanwhile.
  if (state.raci_rename && state.raci_rename->element == element.id) {
    show_rename_field(state, rect, requests);
  } else {
    show_header_item(element, rect, requests);
    draw_header_name(element, rect, row, selected);
  }
  ImGui::PopID();
  ImGui::PopID();
}

// A left click asks for the letter that follows the present one, a right click opens the menu with
// all letters. Both write the same request, which is carried out after drawing, so the cell shows
// its new letter from the next frame on.
void show_raci_cell(const RaciCellIndex& cells, const Id& party, const Id& activity, const Rect& rect,
                    RaciViewRequests& requests) {
  ImGui::PushID("raci-cel");
  push_id(party);
  push_id(activity);
  ImGui::SetCursorScreenPos(im(rect.min));
  const auto cell = cells.cell(party, activity);
  if (ImGui::InvisibleButton("cel", ImVec2(rect.width(), rect.height())))
    requests.set_cell = RaciCellRequest{party, activity, next_raci_letter(cell)};
  if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) ImGui::OpenPopup("celmenu");
  // Read before the popup is drawn, because the menu's entries would then be the last item. The
  // popup is opened and begun under the same pushed ids, or it would not be found.
  const bool hovered = ImGui::IsItemHovered();
  if (ImGui::BeginPopup("celmenu")) {
    show_raci_cell_menu(party, activity, requests.set_cell);
    ImGui::EndPopup();
  }
  ImGui::PopID();
  ImGui::PopID();
  ImGui::PopID();

  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddRect(im(rect.min), im(rect.max), ImGui::GetColorU32(ImGuiCol_Border));
  const ImVec2 centre = im(rect.center());
  if (cell) {
    list.AddRectFilled(ImVec2(rect.min.x + 3.0f, rect.min.y + 3.0f),
                       ImVec2(rect.max.x - 3.0f, rect.max.y - 3.0f),
                       imgui_colour(raci_letter_colour(cell->letter)), 3.0f);
    draw_raci_letter(list, centre, *cell, IM_COL32_WHITE);
    if (hovered) {
      const std::string_view tip = raci_cell_tooltip(*cell);
      ImGui::SetTooltip("%.*s", static_cast<int>(tip.size()), tip.data());
    }
  } else if (hovered) {
    // An empty cell under the pointer shows a faint dot as a sign that it can be clicked.
    const float size = small_text_size();
    const ImVec2 dot = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0.0f, "·");
    list.AddText(ImGui::GetFont(), size, ImVec2(centre.x - dot.x / 2.0f, centre.y - dot.y / 2.0f),
                 ImGui::GetColorU32(ImGuiCol_TextDisabled), "·");
  }
}

void draw_markers(const RaciViewLayout& layout, bool dragging) {
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float size = small_text_size();
  const Colour weak = style_colour(ImGuiCol_TextDisabled);
  // Half a cell in from the band's end is the middle of its last strip: a band that ends at 400
  // with cells 40 wide puts the text at 380. The row marker below does the same with the height.
  const float extra_column = layout.column_band.max.x - raci_cell_width / 2.0f;
  add_turned_text(list, ImVec2(extra_column, layout.column_band.max.y - 6.0f), turned, weak, size,
                  "+ actor of rol");
  const float extra_row = layout.row_band.max.y - raci_cell_height / 2.0f;
  list.AddText(ImGui::GetFont(), size, ImVec2(layout.row_band.min.x + 6.0f, extra_row - size / 2.0f),
               imgui_colour(weak), "+ proces");
  if (!dragging) return;
  const ImU32 stroke = ImGui::GetColorU32(ImGuiCol_NavHighlight);
  for (const Rect* band : {&layout.row_band, &layout.column_band})
    list.AddRect(im(band->min), im(band->max), stroke, 0.0f, 0, 1.5f);
}

// The rows [first, end) and columns [first, end) of the matrix whose cells meet the scroll area's clip.
struct RaciCellsInSight {
  std::size_t first_row, end_row, first_column, end_column;
};

RaciCellsInSight raci_cells_in_sight(const RaciMatrix& axes, const RaciViewLayout& layout) {
  const ImDrawList& list = *ImGui::GetWindowDrawList();
  // The clip rectangle and the layout are both in screen coordinates, so scrolling is already
  // accounted for.
  const ImVec2 clip_min = list.GetClipRectMin(), clip_max = list.GetClipRectMax();
  // The first index rounds down and the end rounds up, so that cells cut by the edge are included:
  // with a pitch of 24 and a clip from 60 to 130 below the top, 2.5 becomes 2 and 5.4 becomes 6,
  // rows 2 to 5. Clamping comes before the cast, because a negative float has no valid unsigned
  // value; an area wholly outside the matrix gives an empty range.
  const auto index = [](float at, float pitch, std::size_t count, bool up) {
    const float steps = up ? std::ceil(at / pitch) : std::floor(at / pitch);
    return static_cast<std::size_t>(std::clamp(steps, 0.0f, static_cast<float>(count)));
  };
  const float top = layout.row_band.min.y, left = layout.column_band.min.x;
  return {index(clip_min.y - top, raci_cell_height, axes.rows.size(), false),
          index(clip_max.y - top, raci_cell_height, axes.rows.size(), true),
          index(clip_min.x - left, raci_cell_width, axes.columns.size(), false),
          index(clip_max.x - left, raci_cell_width, axes.columns.size(), true)};
}

void draw_problems(const RaciCellIndex& cells, const RaciMatrix& axes, const RaciViewLayout& layout,
                   const RaciCellsInSight& sight) {
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float size = small_text_size();
  const ImU32 colour = imgui_colour(raci_problem_colour);
  // Needs at least one column, which the caller checks. The texts stand to the right of the last
  // column.
  const float left = layout.column_headers.back().max.x + 8.0f;
  for (std::size_t i = sight.first_row; i < sight.end_row; ++i) {
    // Each row is judged over all its columns, including those scrolled out of sight.
    const auto problems = raci_row_problems(cells, axes.rows[i], axes.columns);
    if (problems.empty()) continue;
    const std::string text = raci_problems_text(problems);
    list.AddText(ImGui::GetFont(), size, ImVec2(left, layout.row_headers[i].center().y - size / 2.0f), colour,
                 text.c_str());
  }
}

RaciViewLayout draw_raci_matrix(AppState& state, const RaciMatrix& axes, bool dragging,
                                RaciViewRequests& requests) {
  const Model& model = state.document.model;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  RaciViewLayout layout = raci_view_layout({origin.x, origin.y}, axes.rows.size(), axes.columns.size());
  ImGui::Dummy(ImVec2(layout.whole.width(), layout.whole.height()));
  // An id without an element in the model draws no header but keeps its place, so headers and
  // cells stay lined up by index.
  for (std::size_t i = 0; i < axes.rows.size(); ++i)
    if (const Element* e = find_element(model, axes.rows[i]))
      show_raci_header(state, *e, layout.row_headers[i], true, requests);
  for (std::size_t j = 0; j < axes.columns.size(); ++j)
    if (const Element* e = find_element(model, axes.columns[j]))
      show_raci_header(state, *e, layout.column_headers[j], false, requests);
  draw_markers(layout, dragging);
  // Refreshed by show_raci_view before the drawing started, so it matches the revision being
  // shown.
  const RaciCellIndex& cells = state.raci_cells.cells();
  if (!axes.rows.empty() && !axes.columns.empty()) {
    // Only the cells in sight are drawn: the matrix grows with the square of its axes.
    const RaciCellsInSight sight = raci_cells_in_sight(axes, layout);
    for (std::size_t i = sight.first_row; i < sight.end_row; ++i)
      for (std::size_t j = sight.first_column; j < sight.end_column; ++j)
        show_raci_cell(cells, axes.columns[j], axes.rows[i], raci_cell_rect(layout, i, j), requests);
    draw_problems(cells, axes, layout, sight);
  }
  if (axes.rows.empty() && axes.columns.empty()) {
    const ImVec2 size = ImGui::CalcTextSize(empty_view_hint);
    ImGui::GetWindowDrawList()->AddText(
        ImVec2(layout.row_band.max.x + 12.0f, layout.row_band.min.y + 42.0f - size.y / 2.0f),
        ImGui::GetColorU32(ImGuiCol_TextDisabled), empty_view_hint);
  }
  // Headers and cells have moved the cursor about. This puts it back and takes up the full size
  // again, so that the content ends at the matrix's own edge whatever was drawn last.
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(ImVec2(layout.whole.width(), layout.whole.height()));
  return layout;
}

// A palette kind or repository elements released over the editor's scroll area.
void take_palette_drop(AppState& state, const RaciViewLayout& layout) {
  // This runs right after EndChild, so the last item is the scroll area itself and its visible
  // rectangle takes the drop, including the empty space beside the matrix.
  const ImRect area(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  if (!ImGui::BeginDragDropTargetCustom(area, ImGui::GetID("raci-drop"))) return;
  const auto flags = ImGuiDragDropFlags_AcceptNoDrawDefaultRect;
  // The size has to match before the bytes are copied into an ElementType; otherwise the payload
  // is tried as a list of repository elements.
  if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(palette_payload_element, flags);
      payload && payload->DataSize == static_cast<int>(sizeof(ElementType))) {
    ElementType kind;
    std::memcpy(&kind, payload->Data, sizeof kind);
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    drop_kind_in_raci_view(state, kind, raci_drop_index(kind, {pointer.x, pointer.y}, layout));
  } else if (const ImGuiPayload* list = ImGui::AcceptDragDropPayload(repository_payload_elements, flags)) {
    const std::vector<Id> elements = ids_from_payload(list->Data, static_cast<std::size_t>(list->DataSize));
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    drop_elements_in_raci_view(state, elements, {pointer.x, pointer.y}, layout);
  }
  ImGui::EndDragDropTarget();
}

// A matrix has no free spot to wait for, so a kind picked for placing on the canvas is added at
// once, without an index, and the canvas returns to selecting.
void take_pending_placement(AppState& state) {
  const auto* place = std::get_if<mode::PlaceElement>(&state.canvas.canvas_mode);
  if (!place) return;
  // Copied first, because `place` points into the mode that the next line replaces.
  const ElementType kind = place->type;
  state.canvas.canvas_mode = mode::Select{};
  state.canvas.bulk = false;
  drop_kind_in_raci_view(state, kind, std::nullopt);
}

// Spaces around the name are dropped: "  Inkoop " becomes "Inkoop". When nothing is left, the
// element keeps its old name.
void commit_rename(AppState& state, const Id& element, std::string_view text) {
  const std::string_view name = unicode_trim(text);
  Element* e = find_element_mut(state.document.model, element);
  if (name.empty() || !e) return;
  e->name = std::string(name);
  note_document_change(state, element_change(element));
}

void apply_keys(AppState& state) {
  // While a text field has the keyboard, Backspace and Delete belong to its text and must not take
  // a header out of the view.
  if (text_field_has_focus() || state.canvas.selection.kind != Selection::Kind::Element) return;
  // The selected element may have been chosen elsewhere, so the keys work only when it has a node
  // in this view.
  if (!find_node(active_raci_view(state), state.canvas.selection.id)) return;
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Delete), false) ||
      ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Backspace), false)) {
    remove_selected_from_raci_view(state);
  } else if (ImGui::IsKeyPressed(f2_key, false)) {
    begin_raci_rename(state, state.canvas.selection.id);
  }
}

// Carries out what the frame recorded, now that nothing is being drawn any more. The requests are
// independent of each other, so more than one can apply in the same frame.
void apply_requests(AppState& state, const RaciViewRequests& requests) {
  if (requests.move) move_raci_header(state, requests.move->first, requests.move->second);
  if (requests.set_cell) apply_raci_cell_request(state, *requests.set_cell);
  if (requests.select) select_only(state, *requests.select);
  if (requests.rename) {
    select_only(state, *requests.rename);
    begin_raci_rename(state, *requests.rename);
  }
  if (requests.cancel_rename) {
    state.raci_rename.reset();
  } else if (requests.commit_rename) {
    // The text lives in the request, so the rename can be closed before the name is written.
    state.raci_rename.reset();
    commit_rename(state, requests.commit_rename->first, requests.commit_rename->second);
  }
  if (requests.remove) {
    remove_from_raci_view(state.document.model, active_raci_view(state), *requests.remove);
    clear_selection(state);
    // Noted as a change of this view's layout and not of the model's records.
    note_document_change(state, layout_change(active_raci_view(state).id));
  }
  // The keys come last, so they act on the selection as the requests above have left it.
  apply_keys(state);
}

}  // namespace

// Works on a copy of the name, so a cancelled rename has nothing to restore. For an unknown
// element a rename in progress is left as it is.
void begin_raci_rename(AppState& state, const Id& element) {
  const Element* e = find_element(state.document.model, element);
  if (!e) return;
  state.raci_rename = RaciRename{element, e->name};
  state.raci_rename_focus = true;
}

// Also used for activities, in spite of the name. The new element is called after its type, then
// selected and put into renaming, so that the user can type its real name straight away.
void add_raci_party(AppState& state, ElementType kind, std::optional<std::size_t> index) {
  const Id element = add_element_from_str(state.document.model, kind, element_type_display_name(kind));
  DocumentChange added = records_change({element}, {});
  Diagram& view = active_raci_view(state);
  Status placed = place_in_raci_view(state.document.model, view, element, index);
  // The element is in the model even when the view refuses it, so the change is noted in both
  // cases; only the layout part depends on the placing.
  added.layout = static_cast<bool>(placed);
  added.layout_views = {view.id};
  note_document_change(state, std::move(added));
  if (!placed) {
    state.canvas.status = placed.error();
    return;
  }
  select_only(state, element);
  begin_raci_rename(state, element);
}

void remove_selected_from_raci_view(AppState& state) {
  if (state.canvas.selection.kind != Selection::Kind::Element) return;
  // The id is still needed here, so the selection is cleared only afterwards.
  remove_from_raci_view(state.document.model, active_raci_view(state), state.canvas.selection.id);
  clear_selection(state);
  note_document_change(state, layout_change(active_raci_view(state).id));
}

void drop_elements_in_raci_view(AppState& state, std::span<const Id> elements, Point pointer,
                                const RaciViewLayout& layout) {
  // Clears an older message, so that a status after the drop is about this drop. When several
  // elements are refused, the last refusal is the one that stays.
  state.canvas.status.reset();
  const Model& model = state.document.model;
  std::size_t rows_placed = 0, columns_placed = 0;
  std::vector<Id> placed;
  for (const Id& id : elements) {
    std::optional<std::size_t> index;
    const Element* e = find_element(model, id);
    const bool row = e && is_raci_activity(e->kind);
    if (e) {
      index = raci_drop_index(e->kind, pointer, layout);
      // Each element gets the same index from the pointer, so those already placed on its axis are
      // added: A, B and C dropped at 2 land at 2, 3 and 4 and keep their order. Rows and columns
      // count apart, and a refused element takes up no place.
      if (index) *index += row ? rows_placed : columns_placed;
    }
    if (Status done = place_in_raci_view(model, active_raci_view(state), id, index); !done) {
      state.canvas.status = done.error();
      continue;
    }
    placed.push_back(id);
    ++(row ? rows_placed : columns_placed);
  }
  if (placed.empty()) return;
  note_document_change(state, layout_change(active_raci_view(state).id));
  // One placed element becomes the ordinary selection, so its properties show; several become the
  // multiple selection, with the single one emptied.
  if (placed.size() == 1) {
    select_only(state, placed.front());
    return;
  }
  state.canvas.selection = Selection::none();
  state.canvas.multi_selection = std::move(placed);
}

// Kinds that are neither an activity nor a party are turned down with a status before any element
// is made.
void drop_kind_in_raci_view(AppState& state, ElementType kind, std::optional<std::size_t> index) {
  if (is_raci_activity(kind) || is_raci_party(kind)) {
    add_raci_party(state, kind, index);
    return;
  }
  state.canvas.status =
      "Een " + std::string(element_type_display_name(kind)) + " hoort niet in een RACI-matrix";
}

void move_raci_header(AppState& state, const Id& dragged, const Id& target) {
  const Model& model = state.document.model;
  Diagram& view = active_raci_view(state);
  // The outcome is a move, a refusal with its message, or something else, for which nothing
  // happens. A move is noted only when the placing succeeds.
  const RaciHeaderDrop drop = raci_header_drop(raci_view_axes(model, view), dragged, target);
  if (const auto* move = std::get_if<RaciHeaderMove>(&drop)) {
    if (place_in_raci_view(model, view, dragged, move->index))
      note_document_change(state, layout_change(view.id));
  } else if (const auto* refusal = std::get_if<RaciHeaderRefusal>(&drop)) {
    state.canvas.status = refusal->message;
  }
}

void show_raci_view(AppState& state) {
  // Comes before the axes and the cell index are worked out, so that an element added here already
  // shows in this frame.
  take_pending_placement(state);
  const RaciMatrix axes = raci_view_axes(state.document.model, active_raci_view(state));
  state.raci_cells.refresh(state.document.model, state.revision.value());
  // Only looks at the drag in progress without accepting it. A dragged header has another payload
  // type, so it does not light up the bands.
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  const bool dragging = payload && (payload->IsDataType(palette_payload_element) ||
                                    payload->IsDataType(repository_payload_elements));
  RaciViewRequests requests;
  RaciViewLayout layout;
  if (ImGui::BeginChild("raci-view", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_HorizontalScrollbar))
    layout = draw_raci_matrix(state, axes, dragging, requests);
  ImGui::EndChild();
  take_palette_drop(state, layout);
  apply_requests(state, requests);
}

}  // namespace vel
