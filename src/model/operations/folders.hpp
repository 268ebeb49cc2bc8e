#pragma once

#include <optional>
#include <string>

#include "model/id_index.hpp"
#include "model/records.hpp"

namespace vel {

// Folders hold views in a tree. A folder is found as the first of the list with the id; walks along parent
// links are bounded, so a cycle that a file brings ends them too.

// The position of the first folder with each id.
IdPositionMap first_folder_positions(const std::vector<Folder>& folders);

Id add_folder(Document& doc, std::string name, std::optional<Id> parent);
// "Nieuwe map", else "Nieuwe map {n}" with the smallest n from 2 that no sibling under the parent has.
std::string new_folder_name(const Document& doc, const std::optional<Id>& parent);
// The names from the top-level ancestor down to the folder, joined with " / "; empty for an unknown id.
std::string folder_path(const Document& doc, const Id& folder);
// Whether the folder is the given root or lies below it.
bool is_folder_within(const Document& doc, const Id& folder, const Id& root);
// False, changing nothing, when the folder or the new parent does not exist or the folder would become its
// own ancestor. Without a new parent the folder moves to the top level.
bool move_folder(Document& doc, const Id& folder, const std::optional<Id>& new_parent);
// Removes the folder; its views and sub-folders move one level up.
void delete_folder(Document& doc, const Id& folder);

}  // namespace vel
