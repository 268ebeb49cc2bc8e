#include "panels/views/views_menus.hpp"

#include <imgui.h>

#include <algorithm>

#include "model/operations/folders.hpp"
#include "model/text/unicode.hpp"
#include "ui/text_labels.hpp"

namespace vel {

namespace {

constexpr const char* top_level_label = "(bovenaan)";

std::optional<Id> parent_of(const Document& doc, const Id& folder) {
  for (const Folder& f : doc.folders)
    if (f.id == folder) return f.parent;
  return std::nullopt;
}

ViewsPanelAction move_action(const Id& item, bool folder, const std::optional<Id>& target) {
  if (folder) return views_action::MoveFolder{item, target};
  return views_action::MoveView{item, target};
}

// Paths longer than this many bytes, far wider than any screen, end in "…" there: the paths of a chain of
// thousands of folders would otherwise hold the square of its length in text.
constexpr std::size_t longest_path = 1024;

// Cuts the path after the last whole character within the longest length; answers whether it did.
bool cut_long_path(std::string& path) {
  if (path.size() <= longest_path) return false;
  std::size_t end = longest_path;
  while (end > 0 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) --end;
  path.resize(end);
  path += "…";
  return true;
}

// "Verplaats naar" for an item; the entries are worked out when the submenu opens and kept while it stays
// open on the same item, until the views change.
void show_move_menu(ViewsTree& tree, const Document& doc, const Id& item, bool folder,
                    const std::optional<Id>& current, ViewsActionSlot& action) {
  if (!ImGui::BeginMenu("Verplaats naar")) return;
  MoveMenuCache& kept = tree.move_menu;
  const MoveMenuCache::Key key{item, folder, current, tree.order.mark()};
  if (kept.key != key) {
    kept.entries = move_menu_entries(doc, folder ? std::optional<Id>(item) : std::nullopt, current);
    kept.key = key;
  }
  const std::vector<MoveMenuEntry>& entries = kept.entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i == 1) ImGui::Separator();
    ImGui::PushID(static_cast<int>(i));
    if (show_menu_entry_label(entries[i].label, entries[i].enabled))
      action = move_action(item, folder, entries[i].target);
    ImGui::PopID();
  }
  ImGui::EndMenu();
}

}  // namespace

std::vector<MoveTarget> move_targets(const Document& doc, const std::optional<Id>& moved_folder) {
  // A folder is found as the first of the list with its id, so paths and descent follow the first folders.
  // Walked from the top down, each takes its path and whether it lies within the moved folder from its
  // parent; those that no walk from the top reaches lie on or below a cycle of parents and walk up instead.
  const std::size_t count = doc.folders.size();
  const IdPositionMap first = first_folder_positions(doc.folders);
  std::vector<std::vector<std::uint32_t>> children(count);
  std::vector<std::uint32_t> pending;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Folder& f = doc.folders[i];
    if (*first.find(f.id) != i) continue;
    const std::uint32_t* parent = f.parent ? first.find(*f.parent) : nullptr;
    if (parent)
      children[*parent].push_back(i);
    else
      pending.push_back(i);
  }
  const auto is_moved = [&](const std::optional<Id>& id) { return moved_folder && id == moved_folder; };
  std::vector<std::string> paths(count);
  std::vector<char> within(count), reached(count), cut(count);
  for (std::uint32_t top : pending) {
    paths[top] = doc.folders[top].name;
    cut[top] = cut_long_path(paths[top]);
    within[top] = is_moved(doc.folders[top].id) || is_moved(doc.folders[top].parent);
    reached[top] = true;
  }
  while (!pending.empty()) {
    const std::uint32_t at = pending.back();
    pending.pop_back();
    for (std::uint32_t child : children[at]) {
      paths[child] = cut[at] ? paths[at] : paths[at] + " / " + doc.folders[child].name;
      cut[child] = cut[at] || cut_long_path(paths[child]);
      within[child] = within[at] || is_moved(doc.folders[child].id);
      reached[child] = true;
      pending.push_back(child);
    }
  }

  std::vector<MoveTarget> targets;
  for (const Folder& f : doc.folders) {
    const std::uint32_t at = *first.find(f.id);
    if (!reached[at]) {
      reached[at] = true;
      paths[at] = folder_path(doc, f.id);
      cut_long_path(paths[at]);
      within[at] = moved_folder && is_folder_within(doc, f.id, *moved_folder);
    }
    if (!within[at]) targets.push_back({f.id, paths[at]});
  }
  return targets;
}

std::vector<MoveMenuEntry> move_menu_entries(const Document& doc, const std::optional<Id>& moved_folder,
                                             const std::optional<Id>& current) {
  std::vector<MoveTarget> targets = move_targets(doc, moved_folder);
  std::vector<std::string> keys;
  keys.reserve(targets.size());
  for (const MoveTarget& t : targets) keys.push_back(unicode_lower(t.path));
  std::vector<std::size_t> order(targets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

  std::vector<MoveMenuEntry> entries;
  entries.reserve(targets.size() + 1);
  entries.push_back({top_level_label, std::nullopt, current.has_value()});
  for (std::size_t i : order)
    entries.push_back({std::move(targets[i].path), targets[i].folder, targets[i].folder != current});
  return entries;
}

void folder_context_menu(ViewsActionSlot& action, const Id& folder, ViewsTree& tree, const Document& doc) {
  if (ImGui::MenuItem("Nieuwe view in deze map")) action = views_action::NewView{folder};
  if (ImGui::MenuItem("Nieuwe map hierin")) action = views_action::NewFolder{folder};
  if (ImGui::MenuItem("Hernoemen")) tree.renaming_folder = folder;
  show_move_menu(tree, doc, folder, true, parent_of(doc, folder), action);
  if (ImGui::MenuItem("Map verwijderen")) action = views_action::DeleteFolder{folder};
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("De views en mappen erin gaan naar de map erboven");
}

void view_context_menu(ViewsActionSlot& action, std::size_t view, ViewsTree& tree, const Document& doc) {
  if (view >= doc.diagrams.size()) return;
  if (ImGui::MenuItem("Openen")) action = views_action::Open{view};
  if (ImGui::MenuItem("Hernoemen")) tree.renaming_view = view;
  show_move_menu(tree, doc, doc.diagrams[view].id, false, doc.diagrams[view].folder, action);
  if (ImGui::MenuItem("Verwijderen", nullptr, false, doc.diagrams.size() > 1))
    action = views_action::Delete{view};
}

void views_free_area_menu(ViewsActionSlot& action) {
  if (ImGui::MenuItem("Nieuwe view")) action = views_action::NewView{};
  if (ImGui::MenuItem("Nieuwe map")) action = views_action::NewFolder{};
}

}  // namespace vel
