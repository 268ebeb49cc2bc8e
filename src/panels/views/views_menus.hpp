#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/records.hpp"
#include "panels/views/views_tree.hpp"

namespace vel {

// A folder that an item can move into, with its path from the top level ("A / B"); a path longer than a
// kilobyte is cut there with "…".
struct MoveTarget {
  Id folder;
  std::string path;
};

// Every folder in document order, but for a moved folder neither itself nor any folder below it.
std::vector<MoveTarget> move_targets(const Document& doc, const std::optional<Id>& moved_folder);

// The entries for an item whose parent or folder is `current`; `moved_folder` is the item when it is a
// folder. "(bovenaan)" is enabled only for an item inside a folder, a target only when it is not `current`.
std::vector<MoveMenuEntry> move_menu_entries(const Document& doc, const std::optional<Id>& moved_folder,
                                             const std::optional<Id>& current);

// The context menus of the tree, drawn inside an open popup. Entries request an action or start a rename.
void folder_context_menu(ViewsActionSlot& action, const Id& folder, ViewsTree& tree, const Document& doc);
void view_context_menu(ViewsActionSlot& action, std::size_t view, ViewsTree& tree, const Document& doc);
void views_free_area_menu(ViewsActionSlot& action);

}  // namespace vel
