/*
 * Draws the search row, the replace row and the type chooser's list with ImGui, anew each frame.
 * The fields and the chooser edit the caller's SearchState in place; stepping, closing and
 * replacing are only reported in the returned requests, which the caller has to carry out. The hit
 * counts come in by value, so in the frame of an edit they still belong to the search before it.
 * Statement order matters throughout, because many toolkit calls refer to the item drawn just
 * before or next.
 */
#include "panels/search/search_bar.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

#include "model/text/unicode.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

namespace {

constexpr float field_width = 240.0f;
constexpr float type_list_height = 400.0f;

// A button that answers clicks only while enabled and shows its tooltip either way.
bool button_with_tooltip(const char* label, bool enabled, const char* tooltip) {
  // A disabled button never answers a click, and it counts as hovered only with the
  // AllowWhenDisabled flag. The hover test must directly follow the button, being about the last
  // item.
  ImGui::BeginDisabled(!enabled);
  const bool clicked = ImGui::Button(label);
  ImGui::EndDisabled();
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", tooltip);
  return clicked;
}

// A selectable entry whose label is drawn in bold: the atlas holds one face, so the text goes a second time
// one pixel to the right.
bool bold_selectable(const char* label, bool selected) {
  const bool clicked = ImGui::Selectable(label, selected);
  const ImVec2 at = ImGui::GetItemRectMin();
  ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + 1.0f, at.y), ImGui::GetColorU32(ImGuiCol_Text), label);
  return clicked;
}

// The index counts from zero and may lie past the end after the hits shrink, so it is capped:
// index 7 with 3 hits gives min(7, 2) + 1, "3 van 3". Without the early return, zero hits would
// wrap the subtraction.
std::string position_text(const SearchState& search, std::size_t view_hit_count) {
  if (view_hit_count == 0) return "niets in deze view";
  const std::size_t shown = std::min(search.hit_index, view_hit_count - 1) + 1;
  return std::to_string(shown) + " van " + std::to_string(view_hit_count) + " in deze view";
}

}  // namespace

bool show_search_type_menu(SearchTypeFilter& filter) {
  bool chosen = false;
  // The comparison covers all three fields of the filter, also those its kind does not use, so
  // values must come from the factories, which fill these alike. Picking the entry already
  // selected counts as a choice too.
  auto item = [&](const char* label, const SearchTypeFilter& value, bool bold) {
    ImGui::PushID(label);
    const bool clicked =
        bold ? bold_selectable(label, filter == value) : ImGui::Selectable(label, filter == value);
    ImGui::PopID();
    if (!clicked) return;
    filter = value;
    chosen = true;
  };
  item("Alle typen", SearchTypeFilter::all_types(), false);
  for (int l = 0; l < layer_count; ++l) {
    const auto layer = static_cast<Layer>(l);
    item(std::string(layer_display_name(layer)).c_str(), SearchTypeFilter::one_layer(layer), true);
    for (ElementType type : all_element_types()) {
      if (type == ElementType::Junction || element_type_layer(type) != layer) continue;
      item(("    " + std::string(element_type_display_name(type))).c_str(), SearchTypeFilter::one_type(type),
           false);
    }
  }
  return chosen;
}

SearchBarRequests show_search_bar(SearchState& search, std::size_t view_hit_count, std::size_t model_count) {
  SearchBarRequests requests;
  const ImGuiIO& io = ImGui::GetIO();
  // Also true while the query field itself has the keyboard, hence the separate test for that
  // field at Escape.
  const bool keyboard_elsewhere = io.WantTextInput;

  // The request holds until the field has the keyboard: a menu closing in the same frame may take the
  // focus back once. While a modal dialog is shown the field waits: the toolkit would give the keyboard to
  // a field hidden behind the dialog.
  if (search.focus_requested && ImGui::GetTopMostPopupModal() == nullptr) ImGui::SetKeyboardFocusHere();
  ImGui::SetNextItemWidth(field_width);
  // With EnterReturnsTrue the field answers true on Enter only, so an edit is found by comparing
  // with this copy.
  const std::string before = search.query;
  const bool entered = ImGui::InputTextWithHint("##zoektekst", "Zoek op naam, type of documentatie",
                                                &search.query, ImGuiInputTextFlags_EnterReturnsTrue);
  // Escape and Enter can end the editing within this very frame; the deactivated test still counts
  // the field as having had the keyboard.
  const bool field_had_keyboard = ImGui::IsItemActive() || ImGui::IsItemDeactivated();
  if (ImGui::IsItemActive()) search.focus_requested = false;
  // A step of 0 differs from no step: it reports a restart at the first hit. Enter and the arrow
  // buttons come later and overwrite it.
  if (search.query != before) {
    search.hit_index = 0;
    requests.step = 0;
  }
  if (entered) {
    requests.step = io.KeyShift ? -1 : 1;
    // The offset -1 means the item just drawn, so this has to come before any other widget.
    ImGui::SetKeyboardFocusHere(-1);
  }
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false) &&
      (field_had_keyboard || !keyboard_elsewhere))
    requests.close = true;

  ImGui::SameLine();
  ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(FLT_MAX, type_list_height));
  ImGui::SetNextItemWidth(ImGui::CalcTextSize("Implementation & Migration").x + ImGui::GetFrameHeight() * 2);
  if (ImGui::BeginCombo("##typefilter", search_type_filter_label(search.type_filter).c_str())) {
    if (show_search_type_menu(search.type_filter)) {
      search.hit_index = 0;
      requests.step = 0;
    }
    ImGui::EndCombo();
  }

  ImGui::SameLine();
  if (button_with_tooltip("◀", view_hit_count > 0, "Vorige (⇧↩)")) requests.step = -1;
  ImGui::SameLine();
  if (button_with_tooltip("▶", view_hit_count > 0, "Volgende (↩)")) requests.step = 1;

  // The close button at the right end of the row; the counts take the room before it and end with "…"
  // when the row is narrower than they are.
  const ImGuiStyle& style = ImGui::GetStyle();
  const float close_width = ImGui::CalcTextSize("×").x + style.FramePadding.x * 2;
  const float close_x = ImGui::GetWindowContentRegionMax().x - close_width;
  if (search_is_active(search)) {
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    const std::string counts =
        position_text(search, view_hit_count) + " · " + std::to_string(model_count) + " in het model";
    show_fitted_label(counts, close_x - style.ItemSpacing.x - ImGui::GetCursorPosX());
  }
  // The last item's right edge, turned from screen to window coordinates. With that edge at 700,
  // the window at 100 and a spacing of 8 it is 608, so a close_x of 580 gives way and the button
  // does not overlap.
  const float after_last = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x + style.ItemSpacing.x;
  ImGui::SameLine(std::max(after_last, close_x));
  if (button_with_tooltip("×", true, "Zoeken sluiten (Esc)")) requests.close = true;
  return requests;
}

ReplaceBarRequests show_replace_bar(SearchState& search, std::size_t view_hit_count,
                                    std::size_t model_count) {
  ReplaceBarRequests requests;
  if (!search.replacement) return requests;
  ImGui::SetNextItemWidth(field_width);
  ImGui::InputTextWithHint("##vervangtekst", "Vervangen door", &*search.replacement);
  // A type filter alone can give hits but no text to replace, so both buttons then stay disabled.
  // With a query, 0 hits in the view and 5 in the model enable only "Alles vervangen".
  const bool has_query = !is_blank(search.query);
  ImGui::SameLine();
  requests.replace_one = button_with_tooltip("Vervangen", has_query && view_hit_count > 0,
                                             "Vervang in de getoonde treffer en ga naar de volgende");
  ImGui::SameLine();
  requests.replace_all = button_with_tooltip("Alles vervangen", has_query && model_count > 0,
                                             "Vervang in de namen van alle treffers in het model");
  ImGui::SameLine();
  ImGui::AlignTextToFramePadding();
  ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  show_fitted_label("Alleen namen; hoofdletters tellen niet", ImGui::GetContentRegionAvail().x);
  ImGui::PopStyleColor();
  return requests;
}

}  // namespace vel
