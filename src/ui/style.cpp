/*
 * Sets three background alphas to 1, leaving their hues alone.
 */
#include "ui/style.hpp"

#include <imgui.h>

#include <initializer_list>

namespace vel {

void apply_program_style(ImGuiStyle& style) {
  // PopupBg also covers tooltips.
  for (ImGuiCol background : {ImGuiCol_WindowBg, ImGuiCol_PopupBg, ImGuiCol_MenuBarBg})
    style.Colors[background].w = 1.0f;
}

}  // namespace vel
