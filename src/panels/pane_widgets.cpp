/*
 * Wraps toolkit calls into the small labels, symbols and radio rows that panes share, and converts
 * ids and colours between the model, the painters and the toolkit. The pieces act on the current
 * window and keep no state here. Several of them depend on the cursor position or on the last item
 * submitted, so the order of calls matters.
 */
#include "panels/pane_widgets.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "paint/element_symbols.hpp"
#include "ui/painter/painter_imgui.hpp"

namespace vel {

namespace {

constexpr float row_symbol_side = 16.0f;

// Clamps before the cast, as a value outside 0 to 1 would not fit a byte; 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The id keeps equal labels in different rows apart. A value that is not among `values` leaves
// every button unmarked until one is clicked.
template <class T, std::size_t N>
void radio_row(const char* id, T& value, const std::array<T, N>& values, std::string_view (*label)(T)) {
  ImGui::PushID(id);
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) ImGui::SameLine();
    if (ImGui::RadioButton(std::string(label(values[i])).c_str(), value == values[i])) value = values[i];
  }
  ImGui::PopID();
}

}  // namespace

// Passes the bytes as a range, so a zero byte does not end the id early. The caller has to match
// it with ImGui::PopID.
void push_id(const Id& id) {
  const char* bytes = reinterpret_cast<const char*>(id.bytes.data());
  ImGui::PushID(bytes, bytes + id.bytes.size());
}

Colour style_colour(int style_colour_index) {
  const ImVec4& c = ImGui::GetStyleColorVec4(style_colour_index);
  // Multiplies the colour by its alpha: white at alpha 0.5 becomes 128 in all four channels.
  return {channel(c.x * c.w), channel(c.y * c.w), channel(c.z * c.w), channel(c.w)};
}

// Call it right after the field, since the queries look at the last item. Flags are only ever
// raised, so one FieldEdit can gather several fields; the deactivation test also catches the frame
// in which a field lets go of the keyboard.
void take_field_edit(FieldEdit& edit, bool typed) {
  edit.typed = edit.typed || typed;
  edit.holds_keyboard = edit.holds_keyboard || ImGui::IsItemActive() || ImGui::IsItemDeactivated();
  edit.took_pointer =
      edit.took_pointer || ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
}

void show_strong_label(std::string_view text) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const char* end = text.data() + text.size();
  ImGui::TextUnformatted(text.data(), end);
  // Drawn straight on the draw list, so the second copy takes no room in the layout.
  ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + 1.0f, at.y), ImGui::GetColorU32(ImGuiCol_Text),
                                      text.data(), end);
}

void show_strong_fitted_label(std::string_view text) {
  // The second drawing lies one pixel to the right.
  const std::string shown = fit_text(text, ImGui::GetContentRegionAvail().x - 1.0f, ImGui::GetFontSize());
  show_strong_label(shown);
  show_whole_on_hover(shown, text);
}

void show_weak_wrapped(std::string_view text) {
  show_wrapped_label(text, ImGuiCol_TextDisabled);
}

void show_weak_fitted_label(std::string_view text) {
  const std::string shown = fit_text(text, ImGui::GetContentRegionAvail().x, ImGui::GetFontSize());
  ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  ImGui::PopStyleColor();
  show_whole_on_hover(shown, text);
}

void show_symbol(float width, float height, const std::function<void(Painter&, const Rect&, Colour)>& paint) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Reserves the room and moves the cursor on, which is why the position is read first.
  ImGui::Dummy(ImVec2(width, height));
  ImGuiPainter painter(*ImGui::GetWindowDrawList(), *ImGui::GetFont());
  paint(painter, Rect{{at.x, at.y}, {at.x + width, at.y + height}}, style_colour(ImGuiCol_Text));
}

void show_element_symbol(ElementType kind) {
  show_symbol(row_symbol_side, row_symbol_side, [kind](Painter& painter, const Rect& square, Colour colour) {
    paint_element_icon(painter, kind,
                       {{square.min.x + 1, square.min.y + 1}, {square.max.x - 1, square.max.y - 1}}, colour);
  });
}

void routing_radio_row(Routing& routing) {
  constexpr std::array values = {Routing::Straight, Routing::Orthogonal, Routing::Manual};
  radio_row("lijnstijl", routing, values, routing_display_name);
}

void access_kind_radio_row(AccessKind& kind) {
  constexpr std::array values = {AccessKind::Access, AccessKind::Read, AccessKind::Write,
                                 AccessKind::ReadWrite};
  radio_row("toegang", kind, values, access_kind_display_name);
}

}  // namespace vel
