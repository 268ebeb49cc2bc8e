#pragma once

#include <optional>

#include "model/id.hpp"

namespace vel {

// The menu item "Impactanalyse…" inside an open context menu: a click sets the request to the element and
// closes the menu.
void impact_analysis_menu_item(std::optional<Id>& request, const Id& element);

}  // namespace vel
