#pragma once

#include <cstddef>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

// A department or function of an org chart: what it stands for, and the department it hangs under, chosen
// among the departments the view shows. A change hangs it there and lays the chart out again; answers
// whether it did.
bool show_org_chart_section(Document& document, std::size_t active_view, CanvasState& canvas,
                            const Id& element);

}  // namespace vel
