#include "ui/long_text_field.hpp"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "ui/text_field_undo.hpp"
#include "ui/text_labels.hpp"

namespace vel {
namespace {

// Texts up to this length are handed to a field whole.
constexpr std::size_t long_field_bytes = std::size_t{1} << 14;

// The part of the text a field shows from its start: what the screen's width holds of its first line or,
// in a field of several lines, of the lines the screen's height holds.
std::string_view shown_part(std::string_view text, bool multiline) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const float size = ImGui::GetFontSize();
  const std::size_t per_line = most_characters_in(display.x, size);
  if (!multiline) return leading_characters(text, per_line);
  const std::size_t lines = static_cast<std::size_t>(std::max(display.y / size, 1.0f)) + 1;
  std::string_view part = leading_characters(text, per_line * lines);
  std::size_t end = 0;
  for (std::size_t line = 0; line < lines && end < part.size(); ++line) {
    const std::size_t feed = part.find('\n', end);
    end = feed == std::string_view::npos ? part.size() : feed + 1;
  }
  return part.substr(0, end);
}

// The field's edit, begun on a part of the text in a way not foreseen below, takes the whole text; what was
// typed into the part in that frame is lost, and with it its undo records. The part is where the text starts,
// so that positions in it stand for the same characters in the whole; a cursor or selection at the part's
// end reaches the text's end.
void take_whole_text(ImGuiID id, const std::string& text) {
  ImGuiInputTextState* edit = ImGui::GetInputTextState(id);
  if (!edit) return;
  const int part_end = edit->CurLenW;
  edit->TextW.resize(static_cast<int>(text.size()) + 1);
  const char* read_to = nullptr;
  edit->CurLenW =
      ImTextStrFromUtf8(edit->TextW.Data, edit->TextW.Size, text.data(), text.data() + text.size(), &read_to);
  edit->CurLenA = static_cast<int>(read_to - text.data());
  edit->TextA.resize(0);
  edit->TextAIsValid = false;
  // Escape brings back the text the edit began on.
  edit->InitialTextA.resize(static_cast<int>(text.size()) + 1);
  std::memcpy(edit->InitialTextA.Data, text.c_str(), text.size() + 1);
  edit->BufCapacityA = std::max(edit->BufCapacityA, static_cast<int>(text.size()) + 1);
  ImStb::STB_TexteditState& stb = edit->Stb;
  for (int* at : {&stb.cursor, &stb.select_start, &stb.select_end})
    if (*at >= part_end) *at = edit->CurLenW;
}

// Where the field will lie: the toolkit places it at the cursor, as wide as the item width (or the size
// asked) and, on one line, a frame high.
ImRect frame_of(const ImVec2& size, bool multiline) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float height =
      (multiline ? ImGui::GetFontSize() * 8.0f : ImGui::GetFontSize()) + style.FramePadding.y * 2;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 extent = ImGui::CalcItemSize(size, ImGui::CalcItemWidth(), height);
  return ImRect(at, ImVec2(at.x + extent.x, at.y + extent.y));
}

// Whether the field may take the keyboard in this frame: a click on it, Tab or the program moving the
// keyboard to it, or the release of its scroll bar. It then takes the keyboard with the whole text, so that
// what is typed in that frame goes into the whole text.
bool may_take_keyboard(ImGuiID id, const ImRect& frame, bool multiline) {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  if (g.NavActivateId == id || g.NavActivateInputId == id) return true;
  if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && ImGui::IsMouseHoveringRect(frame.Min, frame.Max, false))
    return true;
  return multiline && g.InputTextState.ID == id && g.ActiveId == 0 && g.ActiveIdPreviousFrame != 0;
}

template <class Field>
bool with_long_text(const char* label, std::string& text, const ImVec2& size, bool multiline, Field field) {
  const ImGuiID id = ImGui::GetID(label);
  if (text.size() <= long_field_bytes || ImGui::GetActiveID() == id ||
      may_take_keyboard(id, frame_of(size, multiline), multiline))
    return field(text);
  // Only what the field can show, since the toolkit reads and lays out a field's whole text every frame.
  std::string part(shown_part(text, multiline));
  field(part);
  if (ImGui::GetActiveID() == id) {
    take_whole_text(id, text);
    drop_undo_of_text_field(id);
  }
  return false;
}

}  // namespace

bool input_text(const char* label, std::string& text, ImGuiInputTextFlags flags,
                ImGuiInputTextCallback callback, void* user_data) {
  return with_long_text(label, text, ImVec2(), false, [&](std::string& shown) {
    return ImGui::InputText(label, &shown, flags, callback, user_data);
  });
}

bool input_text_with_hint(const char* label, const char* hint, std::string& text, ImGuiInputTextFlags flags) {
  return with_long_text(label, text, ImVec2(), false, [&](std::string& shown) {
    return ImGui::InputTextWithHint(label, hint, &shown, flags);
  });
}

bool input_text_multiline(const char* label, std::string& text, const ImVec2& size,
                          ImGuiInputTextFlags flags) {
  return with_long_text(label, text, size, true, [&](std::string& shown) {
    return ImGui::InputTextMultiline(label, &shown, size, flags);
  });
}

}  // namespace vel
