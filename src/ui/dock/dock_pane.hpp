#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/text/stored_names.hpp"
#include "ui/dock/dock_state.hpp"

namespace vel {

// The six panes of the dock area, in their fixed order.
enum class Pane : std::uint8_t { Repository, Canvas, Properties, Tools, Views, Relations };
inline constexpr int pane_count = 6;

// The title on the pane's tab, on its floating window and in the Window menu.
std::string_view pane_title(Pane pane);

template <>
std::span<const std::string_view> stored_names<Pane>();

using DockLayout = DockState<Pane>;

}  // namespace vel
