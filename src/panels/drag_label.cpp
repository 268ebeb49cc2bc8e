/*
 * Paints the drag label in a small ImGui window that is placed and sized anew from the mouse
 * position and the fitted text at each call. The window itself shows nothing: the card, its border
 * and the text are painted by hand through its draw list.
 */
#include "panels/drag_label.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "ui/text_labels.hpp"

namespace vel {

namespace {

constexpr float font_size = 13.0f;
constexpr float offset_x = 12.0f;
constexpr float offset_y = 8.0f;
constexpr float card_margin = 4.0f;
constexpr float card_rounding = 4.0f;
// NoInputs lets the pointer reach the panes beneath the label, and NoFocusOnAppearing keeps the
// focus where it was when the drag began.
constexpr ImGuiWindowFlags layer_flags = ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoDecoration |
                                         ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoFocusOnAppearing;

}  // namespace

void paint_drag_label(std::string_view whole) {
  if (!ImGui::IsMousePosValid()) return;
  const ImVec2 pointer = ImGui::GetIO().MousePos;
  // The corner of the text, not of the card: a pointer at (100, 100) puts the text at (112, 108)
  // and the card's corner at (108, 104).
  const ImVec2 corner(pointer.x + offset_x, pointer.y + offset_y);
  ImFont* font = ImGui::GetFont();
  // No wider than the screen: the label follows the pointer, so more of it is never seen.
  const std::string text = fit_text(whole, std::max(ImGui::GetIO().DisplaySize.x, 1.0f), font_size);
  const char* end = text.data() + text.size();
  const ImVec2 size = font->CalcTextSizeA(font_size, FLT_MAX, 0.0f, text.data(), end);

  // A window of its own in tooltip order keeps the label above every pane.
  ImGui::SetNextWindowPos(ImVec2(corner.x - card_margin, corner.y - card_margin));
  ImGui::SetNextWindowSize(ImVec2(size.x + 2 * card_margin, size.y + 2 * card_margin));
  ImGui::Begin("lijst-sleep", nullptr, layer_flags);
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 card_min(corner.x - card_margin, corner.y - card_margin);
  const ImVec2 card_max(corner.x + size.x + card_margin, corner.y + size.y + card_margin);
  // The window is exactly as large as the card, so its own clip rectangle could cut into the
  // border. The matching pop must come before End.
  list->PushClipRectFullScreen();
  list->AddRectFilled(card_min, card_max, ImGui::GetColorU32(ImGuiCol_WindowBg), card_rounding);
  list->AddRect(card_min, card_max, ImGui::GetColorU32(ImGuiCol_Border), card_rounding);
  if (!text.empty())
    list->AddText(font, font_size, corner, ImGui::GetColorU32(ImGuiCol_Text), text.data(), end);
  list->PopClipRect();
  ImGui::End();
}

}  // namespace vel
