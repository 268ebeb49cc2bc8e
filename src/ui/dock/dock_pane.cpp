/*
 * Looks up a pane's shown title and its stored name by the enumerator's number, so both arrays
 * must keep the order of Pane.
 */
#include "ui/dock/dock_pane.hpp"

#include <array>

namespace vel {

namespace {

constexpr std::array<std::string_view, pane_count> titles = {"Repository",  "Tekencanvas", "Eigenschappen",
                                                             "Gereedschap", "Views",       "Relaties"};
// Separate from the titles, so rewording a title leaves the stored names alone.
constexpr std::array<std::string_view, pane_count> names = {"Repository", "Canvas", "Properties",
                                                            "Tools",      "Views",  "Relations"};

}  // namespace

std::string_view pane_title(Pane pane) {
  return titles[static_cast<std::size_t>(pane)];
}

template <>
std::span<const std::string_view> stored_names<Pane>() {
  return names;
}

}  // namespace vel
