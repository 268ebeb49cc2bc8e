#pragma once

#include "app/app_state.hpp"

namespace vel {

// The sections of the selected element's properties that its node in the active BPMN or DMN view adds; the
// decision-table button opens the decision-table window.
void show_notation_element_properties(AppState& state, const Id& element);

}  // namespace vel
