#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace vel::test {

// The window whose name holds the text (a pane's scroll area, a popup), or null.
ImGuiWindow* window_named_like(std::string_view part);

// The id of an item drawn in the window inside the id scopes of the path, the last entry being the item's
// own label ("##naam" included), as the toolkit makes it.
ImGuiID item_id(const ImGuiWindow* window, std::initializer_list<std::string_view> path);

// A point on the item as the frames lay it out, found by moving the pointer over the window's visible area,
// scrolled down a page at a time, and running a frame at each point until the toolkit reports the item under
// it; none when no point is. `frame` runs one frame after the pointer moved there. The window stays scrolled
// where the item shows.
std::optional<ImVec2> locate_item(ImGuiWindow* window, ImGuiID id, const std::function<void(ImVec2)>& frame);

// The same for the item of that path in the window whose name holds the text; none when no window does.
std::optional<ImVec2> locate_item_in(std::string_view window_part,
                                     std::initializer_list<std::string_view> path,
                                     const std::function<void(ImVec2)>& frame);

}  // namespace vel::test
