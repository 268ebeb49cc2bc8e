#pragma once

#include <cstddef>
#include <string>

namespace vel {

// The dialog "sjablonen" while it is open: the name for the new view and the chosen entry of its list
// (built-in templates first, then the user's own).
struct TemplatesWindow {
  std::string name;
  std::size_t selected = 0;
};

// The dialog "sjabloon-bewaren" while it is open.
struct SaveTemplateWindow {
  std::string name;
  std::string description;
};

}  // namespace vel
