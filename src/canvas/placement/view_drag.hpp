#pragma once

namespace vel {

// The drag-and-drop payload of a view dragged from the views tree: the view's Id. The canvas makes a
// reference to the view where it is dropped; the views tree moves the view into a folder.
inline constexpr const char* view_drag_payload = "view-sleep";

}  // namespace vel
