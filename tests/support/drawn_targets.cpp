/*
 * Finds what a pointer could aim at by reading the vertices the last frame left in each window's
 * draw list. Runs of vertices in one colour become boxes, the current style's colours tell their
 * kind, and each box is clipped to what is visible. It needs a current toolkit context whose style
 * still has the colours of that frame.
 */
#include "support/drawn_targets.hpp"

#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace vel::test {

std::string short_window_name(const char* name) {
  std::string text = name;
  const std::size_t slash = text.rfind('/');
  // The toolkit names a child window after its parent, so "Main/List" gives "List"; a name without
  // a slash stays whole.
  if (slash != std::string::npos) text = text.substr(slash + 1);
  if (text.size() > 40) text = text.substr(0, 40) + "…";
  return text;
}

std::vector<Target> drawn_targets() {
  // Several style colours share their colour and opacity (a hovered field's frame and a button): the first
  // kind listed takes such a colour.
  const std::array<std::pair<Aim, std::array<ImGuiCol, 3>>, 4> kinds{{
      {Aim::Button, {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive}},
      {Aim::Field, {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive}},
      {Aim::Row, {ImGuiCol_Header, ImGuiCol_HeaderHovered, ImGuiCol_HeaderActive}},
      {Aim::Label, {ImGuiCol_Text, ImGuiCol_Text, ImGuiCol_Text}},
  }};
  // A flat list in the order of the kinds, so the search below meets Button before Field when
  // their colours are equal.
  std::vector<std::pair<ImU32, Aim>> colours;
  for (const auto& [aim, cols] : kinds)
    for (ImGuiCol col : cols) colours.emplace_back(ImGui::GetColorU32(col), aim);
  const auto aim_of = [&](ImU32 colour) -> std::optional<Aim> {
    for (const auto& [known, aim] : colours)
      if (known == colour) return aim;
    return std::nullopt;
  };
  // Anti-aliased shapes interleave transparent fringe vertices of their colour.
  const auto same_shape = [](ImU32 colour, ImU32 next) {
    // Compares with the run's first colour, either exactly or with its alpha cleared.
    return next == colour || next == (colour & ~IM_COL32_A_MASK);
  };
  const ImRect display(ImVec2(0, 0), ImGui::GetIO().DisplaySize);
  // A modal dialog takes every click: only what it draws is aimed at.
  const ImGuiWindow* modal = ImGui::GetTopMostPopupModal();
  std::vector<Target> targets;
  for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
    if (!window->Active || window->Hidden || window->DrawList == nullptr) continue;
    // Child windows of the dialog have it as their root and so stay in.
    if (modal && window->RootWindow != modal) continue;
    // The toolkit's own fallback window, not one of the program's.
    if (std::strncmp(window->Name, "Debug##", 7) == 0) continue;
    ImRect clip = window->ClipRect;
    clip.ClipWithFull(display);
    const ImVector<ImDrawVert>& vertices = window->DrawList->VtxBuffer;
    const std::string name = short_window_name(window->Name);
    // No increment here: each pass jumps to the end of its run. Shapes of one colour drawn
    // directly after each other therefore share a box.
    for (int i = 0; i < vertices.Size;) {
      const ImU32 colour = vertices[i].col;
      int end = i + 1;
      ImRect box(vertices[i].pos, vertices[i].pos);
      while (end < vertices.Size && same_shape(colour, vertices[end].col)) box.Add(vertices[end++].pos);
      i = end;
      const std::optional<Aim> aim = aim_of(colour);
      if (!aim) continue;
      box.ClipWithFull(clip);
      // A box wholly outside the clip has shrunk to no width or height by now and is dropped here,
      // along with slivers.
      if (box.GetWidth() < 2 || box.GetHeight() < 2) continue;
      targets.push_back({*aim, box, name});
    }
  }
  return targets;
}

}  // namespace vel::test
