#pragma once

#include <cstddef>
#include <vector>

#include "app/app_state.hpp"

namespace vel {

// The positions of the views that the changes may have moved off their automatic layout: the BPMN and ERD
// views the changes list, the ERD views that show an element they changed, and every BPMN and ERD view when
// they touched views without listing them.
std::vector<std::size_t> views_to_lay_out(const Document& document, const ChangesSince& changes);

// Lays out the views that the changes since the last call touched, shown or not, and notes what moved as a
// change of those views: what is then saved or offered to the history is what each view will show, so that
// showing it changes nothing. The shown view follows the selection as the canvas does; the others are laid
// out without one, as they are when opened. While a pointer button is held the shown view is left alone, as
// the canvas leaves it, so that no layout fights a drag: its changes stay pending, and the first call after
// the release lays it out, before the snapshot that takes the drag.
void lay_out_touched_views(AppState& state);

}  // namespace vel
