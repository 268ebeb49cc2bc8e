/*
 * Builds the starting layout by splitting one canvas leaf repeatedly, each split addressing a node
 * returned by an earlier one.
 */
#include "app/dock/dock_layout.hpp"

namespace vel {

DockLayout default_dock_layout() {
  DockLayout dock = new_dock_state(Pane::Canvas);
  auto root = split_dock_node(dock, {main_surface, 0}, DockSplit::Left, 0.18f, {Pane::Repository});
  split_dock_node(dock, {main_surface, root.added}, DockSplit::Below, 0.6f, {Pane::Views});
  // The canvas keeps 0.8 of the 0.82 left beside Repository, about 0.66 of the full width.
  DockNodeId canvas =
      split_dock_node(dock, {main_surface, root.former}, DockSplit::Right, 0.8f, {Pane::Tools}).former;
  DockNodeId properties =
      split_dock_node(dock, {main_surface, canvas}, DockSplit::Below, 0.72f, {Pane::Properties}).added;
  split_dock_node(dock, {main_surface, properties}, DockSplit::Right, 0.55f, {Pane::Relations});
  return dock;
}

}  // namespace vel
