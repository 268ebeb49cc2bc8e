#pragma once

#include <string>

#include "model/id.hpp"

namespace vel {

// The open RACI matrix window: its filters and the name typed for a new actor, role or process.
struct RaciMatrixWindow {
  std::string search;
  std::string new_name;
  bool hide_actors = false;
  bool hide_roles = false;
  bool only_filled_rows = false;
};

// The header of a RACI view whose name is being edited, with the text typed so far.
struct RaciRename {
  Id element;
  std::string text;
};

}  // namespace vel
