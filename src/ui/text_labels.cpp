#include "ui/text_labels.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

namespace vel {
namespace {

constexpr float min_label_width = 8.0f;

// A selectable entry with the text drawn over it as it is.
bool selectable_text(std::string_view shown, bool selected, ImGuiSelectableFlags flags, bool fill_row) {
  const char* end = shown.data() + shown.size();
  const ImVec2 size = ImGui::CalcTextSize(shown.data(), end, false);
  // The text goes where the entry starts: the entry's own rectangle reaches half the item spacing further
  // left, which a scroll area without padding clips away.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::Selectable("##label", selected, flags,
                                         ImVec2(fill_row ? 0.0f : std::max(size.x, min_label_width), size.y));
  ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), shown.data(), end);
  return clicked;
}

}  // namespace

void show_whole_on_hover(std::string_view shown, std::string_view text) {
  show_whole_with_note_on_hover(shown, text, {});
}

void show_whole_with_note_on_hover(std::string_view shown, std::string_view text, std::string_view note) {
  const bool cut = shown != text;
  if ((!cut && note.empty()) || !ImGui::IsItemHovered()) return;
  ImGui::BeginTooltip();
  // Wrapped to the window's width, so that a text longer than the window shows whole too.
  const ImGuiStyle& style = ImGui::GetStyle();
  const float room =
      ImGui::GetIO().DisplaySize.x - 2.0f * (style.WindowPadding.x + style.DisplaySafeAreaPadding.x);
  ImGui::PushTextWrapPos(std::max(room, ImGui::GetFontSize()));
  if (cut) ImGui::TextUnformatted(text.data(), text.data() + text.size());
  if (!note.empty()) ImGui::TextUnformatted(note.data(), note.data() + note.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

std::string fit_text(std::string_view text, float max_width, float font_size) {
  const ImFont* font = ImGui::GetFont();
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (font->CalcTextSizeA(font_size, FLT_MAX, 0.0f, begin, end).x <= max_width) return std::string(text);
  static constexpr std::string_view ellipsis = "…";
  const float room =
      max_width -
      font->CalcTextSizeA(font_size, FLT_MAX, 0.0f, ellipsis.data(), ellipsis.data() + ellipsis.size()).x;
  const char* fits = begin;
  if (room > 0.0f) font->CalcTextSizeA(font_size, room, 0.0f, begin, end, &fits);
  return std::string(begin, fits) + std::string(ellipsis);
}

void show_fitted_label(std::string_view text, float width) {
  const std::string shown = fit_text(text, width, ImGui::GetFontSize());
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  show_whole_on_hover(shown, text);
}

bool show_selectable_label(std::string_view text, bool selected, bool fill_row) {
  std::string cut;
  std::string_view shown = text;
  if (fill_row) {
    cut = fit_text(text, ImGui::GetContentRegionAvail().x, ImGui::GetFontSize());
    shown = cut;
  }
  const bool clicked = selectable_text(shown, selected, 0, fill_row);
  show_whole_on_hover(shown, text);
  return clicked;
}

bool show_menu_entry_label(std::string_view text, bool enabled) {
  ImGui::BeginDisabled(!enabled);
  const bool chosen =
      selectable_text(text, false,
                      ImGuiSelectableFlags_SelectOnRelease | ImGuiSelectableFlags_SetNavIdOnHover |
                          ImGuiSelectableFlags_SpanAvailWidth,
                      false);
  ImGui::EndDisabled();
  return chosen;
}

bool show_section_header(std::string_view text, int tree_node_flags) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Where the toolkit puts a header's title: after the arrow and the frame's padding.
  const float title_left = ImGui::GetFontSize() + style.FramePadding.x * 3.0f;
  const std::string shown =
      fit_text(text, ImGui::GetContentRegionAvail().x - title_left, ImGui::GetFontSize());
  const bool open = ImGui::TreeNodeBehavior(ImGui::GetID(text.data(), text.data() + text.size()),
                                            tree_node_flags | ImGuiTreeNodeFlags_CollapsingHeader, "");
  ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + title_left, at.y + style.FramePadding.y),
                                      ImGui::GetColorU32(ImGuiCol_Text), shown.data(),
                                      shown.data() + shown.size());
  show_whole_on_hover(shown, text);
  return open;
}

bool begin_text_combo(const char* label, std::string_view text) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The face is the item's width without the arrow button at its right.
  const float face = ImGui::CalcItemWidth() - ImGui::GetFrameHeight() - style.FramePadding.x * 2.0f;
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const bool open = ImGui::BeginCombo(label, "");
  const std::string shown = fit_text(text, face, ImGui::GetFontSize());
  list.AddText(ImVec2(at.x + style.FramePadding.x, at.y + style.FramePadding.y),
               ImGui::GetColorU32(ImGuiCol_Text), shown.data(), shown.data() + shown.size());
  if (!open) show_whole_on_hover(shown, text);
  return open;
}

}  // namespace vel
