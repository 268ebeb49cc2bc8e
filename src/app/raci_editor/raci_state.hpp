#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/id.hpp"

namespace vel {

// What the matrix window shows: the parties that its two boxes let through, and the activities that pass
// its search and, when asked, have a letter from one of those parties.
struct RaciMatrixLists {
  std::vector<Id> parties;
  std::vector<Id> activities;
};

// The shown lists with their measures, worked out again only when the repository's RACI lists or the
// window's filters changed: a frame draws the rows and columns in sight and measures nothing.
struct RaciMatrixGrid {
  std::uint64_t lists_generation = 0;
  std::string search;
  bool hide_actors = false;
  bool hide_roles = false;
  bool only_filled_rows = false;
  float font_size = 0;

  RaciMatrixLists lists;
  IdSet parties;             // the shown parties, for the row checks
  float names_width = 0;     // of the activity column
  std::vector<float> lefts;  // of the party columns, relative to the grid's left edge, one more at the end
};

// The open RACI matrix window: its filters and the name typed for a new actor, role or process.
struct RaciMatrixWindow {
  std::string search;
  std::string new_name;
  bool hide_actors = false;
  bool hide_roles = false;
  bool only_filled_rows = false;
  std::optional<RaciMatrixGrid> grid;
};

// The header of a RACI view whose name is being edited, with the text typed so far.
struct RaciRename {
  Id element;
  std::string text;
};

}  // namespace vel
