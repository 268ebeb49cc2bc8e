/*
 * Turns the flat folder and view lists of a document into the rows of the tree, in two cached
 * stages. The first groups positions by parent and sorts them by lower-cased name; the second
 * walks those groups depth first, skipping what lies inside closed folders. Each refresh that
 * rebuilds the order takes a new mark, and the rows are laid out again only when that mark or the
 * one of the closed folders differs. So the order must be refreshed before the rows are asked for.
 */
#include "panels/views/views_tree_rows.hpp"

#include <algorithm>
#include <string>

#include "model/text/unicode.hpp"

namespace vel {

// One counter serves every caller, so two marks taken from it are never equal; the first is 1.
std::uint64_t new_views_tree_mark() {
  static std::uint64_t last = 0;
  return ++last;
}

void ViewsTreeOrder::refresh(const Document& doc, Notation notation, const DocumentRevision& revision) {
  // Without an earlier revision the first refresh always builds.
  const bool views_moved = !seen_ || revision.changes_since(*seen_).views;
  seen_ = revision.value();
  if (notation_ == notation && !views_moved) return;
  notation_ = notation;
  mark_ = new_views_tree_mark();
  top_ = {};
  nested_.clear();
  const auto level_of = [&](const std::optional<Id>& parent) -> Level& {
    return parent ? nested_[*parent] : top_;
  };

  // Names keep their lower-cased keys from one refresh to the next; only new names are lower-cased. Keys of
  // names long gone are dropped all at once when they have come to outnumber the names in use.
  if (keys_.size() > 2 * (doc.folders.size() + doc.diagrams.size()) + 64) keys_.clear();
  // The pointers returned here are used until the sorting ends, so adding a key must not move the
  // earlier ones, and the keys may be cleared only before the first call.
  const auto key_of = [&](const std::string& name) -> const std::string* {
    const auto [entry, added] = keys_.try_emplace(name);
    if (added) entry->second = unicode_lower(name);
    return &entry->second;
  };

  std::vector<const std::string*> folder_keys(doc.folders.size());
  for (std::size_t i = 0; i < doc.folders.size(); ++i) {
    folder_keys[i] = key_of(doc.folders[i].name);
    level_of(doc.folders[i].parent).folders.push_back(i);
  }
  // Indexed by document position; a view of another notation keeps a null key, which is never read
  // because it joins no level.
  std::vector<const std::string*> view_keys(doc.diagrams.size());
  for (std::size_t i = 0; i < doc.diagrams.size(); ++i) {
    const Diagram& view = doc.diagrams[i];
    if (view.notation != notation) continue;
    view_keys[i] = key_of(view.name);
    level_of(view.folder).views.push_back(i);
  }
  const auto sort_by = [](std::vector<std::size_t>& positions, const std::vector<const std::string*>& keys) {
    // Stable, so names differing only in case keep document order: "Map" at position 2 stays
    // before "map" at 4.
    std::ranges::stable_sort(positions, [&](std::size_t a, std::size_t b) { return *keys[a] < *keys[b]; });
  };
  const auto sort_level = [&](Level& level) {
    sort_by(level.folders, folder_keys);
    sort_by(level.views, view_keys);
  };
  sort_level(top_);
  for (auto& [parent, level] : nested_) sort_level(level);
}

const ViewsTreeOrder::Level* ViewsTreeOrder::level(const std::optional<Id>& parent) const {
  if (!parent) return &top_;
  const auto found = nested_.find(*parent);
  return found == nested_.end() ? nullptr : &found->second;
}

std::span<const std::size_t> ViewsTreeOrder::folders(const std::optional<Id>& parent) const {
  const Level* found = level(parent);
  return found ? std::span<const std::size_t>(found->folders) : std::span<const std::size_t>();
}

std::span<const std::size_t> ViewsTreeOrder::views(const std::optional<Id>& parent) const {
  const Level* found = level(parent);
  return found ? std::span<const std::size_t>(found->views) : std::span<const std::size_t>();
}

std::span<const ViewsTreeRow> ViewsTreeRows::rows(const Document& doc, Notation notation,
                                                  const ViewsTreeOrder& order, const ClosedFolders& closed) {
  // The document and notation are not part of the key; they must be those the order was refreshed
  // with.
  const Key key{order.mark(), closed.mark()};
  if (key_ == key) return rows_;
  key_ = key;
  rows_.clear();
  // A position gets at most one row, so the walk ends even when folders share an id.
  std::vector<bool> folder_met(doc.folders.size()), view_met(doc.diagrams.size());
  // The levels being laid out, from the top down to the folder whose rows come next.
  struct Level {
    std::optional<Id> parent;
    std::span<const std::size_t> folders;
    std::size_t next = 0;
  };
  std::vector<Level> levels{{std::nullopt, order.folders(std::nullopt)}};
  while (!levels.empty()) {
    Level& level = levels.back();
    const auto depth = static_cast<std::uint32_t>(levels.size() - 1);
    if (level.next < level.folders.size()) {
      // Advanced before descending, so the walk resumes at the next folder once the subfolder's
      // level is popped.
      const std::size_t position = level.folders[level.next++];
      if (position >= doc.folders.size() || folder_met[position] ||
          doc.folders[position].parent != level.parent)
        continue;
      folder_met[position] = true;
      rows_.push_back({static_cast<std::uint32_t>(position), depth, true});
      const Id& id = doc.folders[position].id;
      // Adding a level can invalidate the reference to the current one, so nothing may use it
      // after this.
      if (!closed.contains(id)) levels.push_back({id, order.folders(id)});
      continue;
    }
    // Views follow all subfolders of their level: with view x in open folder A and view y at the
    // top, the rows are A (depth 0), x (1), y (0).
    for (std::size_t position : order.views(level.parent)) {
      if (position >= doc.diagrams.size() || view_met[position]) continue;
      const Diagram& view = doc.diagrams[position];
      if (view.folder != level.parent || view.notation != notation) continue;
      view_met[position] = true;
      rows_.push_back({static_cast<std::uint32_t>(position), depth, false});
    }
    levels.pop_back();
  }
  return rows_;
}

}  // namespace vel
