/*
 * Shows a criticality in ImGui as a badge, a combo box, a dot or, when inherited, a label with a
 * hover text. Words come from criticality_text and colours from window_colour. The badge and the
 * dot reserve their space with Dummy, which moves the layout on, and then paint into that space
 * through the window's draw list.
 */
#include "panels/criticality_widgets.hpp"

#include <imgui.h>

#include <string>

#include "analysis/criticality_look.hpp"
#include "model/records.hpp"
#include "ui/text_labels.hpp"

namespace vel {

namespace {

constexpr float badge_margin_x = 5.0f;
constexpr float badge_margin_y = 1.0f;
constexpr float badge_rounding = 4.0f;
constexpr float dot_side = 12.0f;
constexpr float dot_radius = 5.0f;

ImU32 window_colour(Criticality criticality) {
  const Rgb c = criticality_window_colour(criticality);
  return IM_COL32(c.r, c.g, c.b, 255);
}

}  // namespace

void criticality_badge(std::optional<Criticality> criticality) {
  const std::string_view word = criticality_text(criticality);
  // An unset criticality is plain text without margins; criticality_badge_width makes the same
  // distinction, so the two must change together.
  if (!criticality) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextUnformatted(word.data(), word.data() + word.size());
    ImGui::PopStyleColor();
    return;
  }
  const ImVec2 text = ImGui::CalcTextSize(word.data(), word.data() + word.size());
  // Read before Dummy moves the cursor on, since the shapes are painted from this corner.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // A word of 40 by 13 gives a badge of 50 by 15, with the word starting 5 in and 1 down.
  const ImVec2 size(text.x + 2 * badge_margin_x, text.y + 2 * badge_margin_y);
  ImGui::Dummy(size);
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), window_colour(*criticality), badge_rounding);
  list->AddText(ImVec2(at.x + badge_margin_x, at.y + badge_margin_y), IM_COL32(0, 0, 0, 255), word.data(),
                word.data() + word.size());
}

float criticality_badge_width(std::optional<Criticality> criticality) {
  const std::string_view word = criticality_text(criticality);
  const float text = ImGui::CalcTextSize(word.data(), word.data() + word.size()).x;
  return criticality ? text + 2 * badge_margin_x : text;
}

void criticality_combo(const char* id, std::string_view none_text, std::optional<Criticality>& criticality) {
  // Copied into a string because BeginCombo needs a terminating zero, which a string_view does not
  // promise.
  const std::string closed(criticality ? criticality_text(*criticality) : none_text);
  // EndCombo may be called only when BeginCombo answered true, so a closed combo returns here.
  if (!ImGui::BeginCombo(id, closed.c_str())) return;
  if (ImGui::Selectable(std::string(none_text).c_str(), !criticality)) criticality.reset();
  // Walks the codes from 0 up to Extreme, so a criticality numbered after Extreme would not be
  // offered.
  for (int code = 0; code <= static_cast<int>(Criticality::Extreme); ++code) {
    const auto c = static_cast<Criticality>(code);
    const std::string word(criticality_text(c));
    if (ImGui::Selectable(word.c_str(), criticality == c)) criticality = c;
  }
  ImGui::EndCombo();
}

void criticality_dot(Criticality criticality) {
  // Moves down by half the height left over in the row: a frame height of 20 gives (20 - 12) / 2 =
  // 4.
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (ImGui::GetFrameHeight() - dot_side) / 2);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(dot_side, dot_side));
  ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(at.x + dot_side / 2, at.y + dot_side / 2), dot_radius,
                                              window_colour(criticality));
}

std::string inherited_criticality_tip(const Model& model, const InheritedCriticality& inherited) {
  std::string names;
  for (const Id& id : inherited.path) {
    const Element* element = find_element(model, id);
    if (!element) continue;
    // Tested on the text so far rather than on the path's index, so a skipped first element leaves
    // no leading arrow.
    if (!names.empty()) names += " ▶ ";
    names += element->name;
  }
  return "Bedient iets met kriticiteit " + std::string(criticality_text(inherited.criticality)) + ":\n" +
         names;
}

std::string inherited_criticality_label(Criticality criticality) {
  return "⚠ geërfd: " + std::string(criticality_text(criticality));
}

void show_inherited_criticality(const Model& model, const InheritedCriticality& inherited) {
  const std::string label = inherited_criticality_label(inherited.criticality);
  ImGui::PushStyleColor(ImGuiCol_Text, window_colour(inherited.criticality));
  ImGui::TextUnformatted(label.c_str());
  ImGui::PopStyleColor();
  // Asks about the text just drawn, so no other item may come in between. The tip, which looks up
  // each element of the path, is built only while hovering.
  if (!ImGui::IsItemHovered()) return;
  show_whole_with_note_on_hover(label, label, inherited_criticality_tip(model, inherited));
}

}  // namespace vel
