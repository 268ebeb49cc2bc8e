/*
 * Keeps the document's folder tree as a flat list, where each folder names its parent by id and no
 * parent means the top level. Walks up the tree index the positions first and then follow parent
 * links. Where folders share an id, the earliest answers for it, in direct lookups and in the
 * index alike.
 */
#include "model/operations/folders.hpp"

#include <algorithm>
#include <vector>

namespace vel {

namespace {

const Folder* find_folder(const Document& doc, const Id& id) {
  for (const auto& f : doc.folders)
    if (f.id == id) return &f;
  return nullptr;
}

Folder* find_folder_mut(Document& doc, const Id& id) {
  return const_cast<Folder*>(find_folder(doc, id));
}

bool is_sibling_name_taken(const Document& doc, const std::optional<Id>& parent, const std::string& name) {
  return std::ranges::any_of(doc.folders,
                             [&](const Folder& f) { return f.parent == parent && f.name == name; });
}

}  // namespace

IdPositionMap first_folder_positions(const std::vector<Folder>& folders) {
  IdPositionMap first;
  first.reserve(folders.size());
  // Runs from the back so that the earliest of several folders with one id is set last and stays:
  // ids A, B, A set A to 2, B to 1, then A to 0.
  for (std::size_t i = folders.size(); i-- > 0;) first.set(folders[i].id, static_cast<std::uint32_t>(i));
  return first;
}

bool is_folder_within(const Document& doc, const Id& folder, const Id& root) {
  if (folder == root) return true;
  const IdPositionMap first = first_folder_positions(doc.folders);
  Id current = folder;
  // One check more than there are folders, since the root may itself be absent from the list: with
  // three folders chained below such a root, the fourth check meets it.
  for (std::size_t lookups = 0; lookups <= doc.folders.size(); ++lookups) {
    if (current == root) return true;
    const std::uint32_t* at = first.find(current);
    if (!at || !doc.folders[*at].parent) return false;
    current = *doc.folders[*at].parent;
  }
  return false;
}

Id add_folder(Document& doc, std::string name, std::optional<Id> parent) {
  doc.folders.push_back(Folder{new_id(), std::move(name), parent});
  return doc.folders.back().id;
}

std::string new_folder_name(const Document& doc, const std::optional<Id>& parent) {
  std::string candidate = "Nieuwe map";
  for (std::size_t n = 2; is_sibling_name_taken(doc, parent, candidate); ++n)
    candidate = "Nieuwe map " + std::to_string(n);
  return candidate;
}

std::string folder_path(const Document& doc, const Id& folder) {
  std::vector<const std::string*> names;
  const IdPositionMap first = first_folder_positions(doc.folders);
  const std::uint32_t* at = first.find(folder);
  while (at) {
    const Folder& f = doc.folders[*at];
    const std::size_t had = names.size();
    names.push_back(&f.name);
    // Ends a cycle one name past the folder count: two folders that are each other's parent give A
    // / B / A.
    if (had >= doc.folders.size() || !f.parent) break;
    at = first.find(*f.parent);
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (it != names.rbegin()) path += " / ";
    path += **it;
  }
  return path;
}

bool move_folder(Document& doc, const Id& folder, const std::optional<Id>& new_parent) {
  if (new_parent) {
    // Refuses the folder itself as well as those below it, before anything is written.
    if (is_folder_within(doc, *new_parent, folder)) return false;
    if (!find_folder(doc, *new_parent)) return false;
  }
  Folder* moved = find_folder_mut(doc, folder);
  if (!moved) return false;
  moved->parent = new_parent;
  return true;
}

void delete_folder(Document& doc, const Id& folder) {
  const Folder* found = find_folder(doc, folder);
  if (!found) return;
  // Empty for a top-level folder, so its contents land at the top level too. Deleting B from A / B
  // / C puts C under A.
  const std::optional<Id> up = found->parent;
  for (auto& view : doc.diagrams)
    if (view.folder == folder) view.folder = up;
  for (auto& f : doc.folders)
    if (f.parent == folder) f.parent = up;
  std::erase_if(doc.folders, [&](const Folder& f) { return f.id == folder; });
}

}  // namespace vel
