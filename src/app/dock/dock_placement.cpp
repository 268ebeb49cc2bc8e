#include "app/dock/dock_placement.hpp"

#include <optional>

namespace vel {

namespace {

DockSplit split_of(DockSide side) {
  switch (side) {
    case DockSide::Left:
      return DockSplit::Left;
    case DockSide::Right:
      return DockSplit::Right;
    case DockSide::Top:
      return DockSplit::Above;
    case DockSide::Bottom:
      return DockSplit::Below;
  }
  return DockSplit::Left;
}

// The share of the split's first part: the placed pane's share for Left and Top, the rest's for Right and
// Bottom.
float side_fraction(Pane pane, DockSide side) {
  bool canvas = pane == Pane::Canvas;
  switch (side) {
    case DockSide::Left:
      return canvas ? 0.7f : 0.2f;
    case DockSide::Right:
      return canvas ? 0.3f : 0.8f;
    case DockSide::Top:
      return canvas ? 0.7f : 0.25f;
    case DockSide::Bottom:
      return canvas ? 0.3f : 0.75f;
  }
  return 0.5f;
}

// The main-area leaf that holds the pane; a pane in a floating window is no anchor.
std::optional<DockPlace> docked_leaf(const DockLayout& dock, Pane pane) {
  auto place = find_dock_tab(dock, pane);
  if (!place || place->leaf.surface != main_surface) return std::nullopt;
  return place->leaf;
}

// Views goes under Repository and Relations beside Properties while those are docked.
void open_beside(DockLayout& dock, Pane pane, Pane anchor, DockSplit split, float fraction,
                 DockSide fallback) {
  if (auto leaf = docked_leaf(dock, anchor))
    split_dock_node(dock, *leaf, split, fraction, {pane});
  else
    place_pane_at_side(dock, pane, fallback);
}

}  // namespace

void set_pane_open(DockLayout& dock, Pane pane, bool open) {
  if (auto place = find_dock_tab(dock, pane)) {
    if (!open) remove_dock_tab(dock, *place);
    return;
  }
  if (!open) return;
  switch (pane) {
    case Pane::Repository:
      place_pane_at_side(dock, pane, DockSide::Left);
      break;
    case Pane::Properties:
      place_pane_at_side(dock, pane, DockSide::Bottom);
      break;
    case Pane::Canvas:
    case Pane::Tools:
      place_pane_at_side(dock, pane, DockSide::Right);
      break;
    case Pane::Views:
      open_beside(dock, pane, Pane::Repository, DockSplit::Below, 0.6f, DockSide::Left);
      break;
    case Pane::Relations:
      open_beside(dock, pane, Pane::Properties, DockSplit::Right, 0.55f, DockSide::Bottom);
      break;
  }
}

void place_pane_at_side(DockLayout& dock, Pane pane, DockSide side) {
  if (auto place = find_dock_tab(dock, pane)) remove_dock_tab(dock, *place);
  if (dock.main.empty()) {
    dock = new_dock_state(pane);
    return;
  }
  split_dock_node(dock, {main_surface, 0}, split_of(side), side_fraction(pane, side), {pane});
}

}  // namespace vel
