#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.hpp"
#include "panels/pane_widgets.hpp"
#include "raci/raci_rules.hpp"

namespace vel {

// A letter to write into one cell of a RACI matrix, or none to clear it.
struct RaciCellRequest {
  Id party;
  Id activity;
  std::optional<RaciLetter> letter;
};

// Writes the letter by the RACI rules; a refusal becomes the status "RACI niet gezet: {}".
void apply_raci_cell_request(AppState& state, const RaciCellRequest& request);

// The entries of a cell's context menu, drawn inside the open popup: the four letters, then "Leegmaken".
void show_raci_cell_menu(const Id& party, const Id& activity, std::optional<RaciCellRequest>& request);

// The hover text of a lettered cell: the letter's full name, or what an Assignment without a letter means.
std::string_view raci_cell_tooltip(const RaciCell& cell);

// "⚠ {}" with the problems of a row joined by ", ".
std::string raci_problems_text(const std::vector<std::string>& problems);

// The short letter of the cell, bold, centred on the point; italic when it stands for an Assignment without
// a letter.
void draw_raci_letter(ImDrawList& list, ImVec2 centre, const RaciCell& cell, ImU32 colour);

// A line of text turned by the angle (radians, clockwise on screen) about its pivot: the middle of the
// line's height where the text starts.
void add_turned_text(ImDrawList& list, ImVec2 pivot, float angle, Colour colour, float font_size,
                     std::string_view text);

// Text drawn a second time one pixel to the right: the atlas holds one face only.
void add_strong_text(ImDrawList& list, ImVec2 position, ImU32 colour, std::string_view text,
                     float font_size = 0.0f);

}  // namespace vel
