#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/document_revision.hpp"
#include "model/id.hpp"
#include "model/records.hpp"

namespace vel {

// The folders and views of each level of the tree in name order (lower-cased, equal names in document
// order), as positions in the document's lists. Worked out again only when the document revision says views
// or folders changed since the last look, or the notation changed, so that neither a quiet frame nor a change
// of anything else sorts. Positions may be stale for the rest of a frame in which the document changed:
// the tree checks each before it uses it.
class ViewsTreeOrder {
 public:
  void refresh(const Document& doc, Notation notation, const DocumentRevision& revision);
  std::span<const std::size_t> folders(const std::optional<Id>& parent) const;
  std::span<const std::size_t> views(const std::optional<Id>& parent) const;
  // Changes whenever the levels are worked out again.
  std::uint64_t mark() const { return mark_; }

 private:
  struct Level {
    std::vector<std::size_t> folders;
    std::vector<std::size_t> views;
  };
  const Level* level(const std::optional<Id>& parent) const;

  Level top_;
  std::unordered_map<Id, Level, IdHash> nested_;
  std::unordered_map<std::string, std::string> keys_;  // lower-cased names by name
  std::optional<Notation> notation_;
  std::optional<std::uint64_t> seen_;
  std::uint64_t mark_ = 0;
};

// A number that no earlier call gave: the mark of a state of the tree's order or open folders, so that a
// copy keeps its mark and two states never share one.
std::uint64_t new_views_tree_mark();

// The folders the user closed; every other folder is open.
class ClosedFolders {
 public:
  ClosedFolders() = default;
  ClosedFolders(std::initializer_list<Id> ids) : ids_(ids), mark_(new_views_tree_mark()) {}
  bool contains(const Id& folder) const { return ids_.contains(folder); }
  void close(const Id& folder) {
    if (ids_.insert(folder).second) mark_ = new_views_tree_mark();
  }
  void open(const Id& folder) {
    if (ids_.erase(folder)) mark_ = new_views_tree_mark();
  }
  const IdSet& ids() const { return ids_; }
  std::uint64_t mark() const { return mark_; }

 private:
  IdSet ids_;
  std::uint64_t mark_ = 0;
};

// One row of the tree as it shows: a folder or a view by position, and how many folders it lies in.
struct ViewsTreeRow {
  std::uint32_t position = 0;
  std::uint32_t depth = 0;
  bool folder = false;
  friend bool operator==(const ViewsTreeRow&, const ViewsTreeRow&) = default;
};

// The rows of the tree from the top, each level's folders (with the rows of an open one right below it)
// before its views. Laid out again only when the order or the open folders changed. Each folder and view
// shows once at most, where it is first met: a file that repeats a folder's id cannot make the tree grow
// beyond its lists, nor can a cycle of parents, whose folders are then not shown.
class ViewsTreeRows {
 public:
  std::span<const ViewsTreeRow> rows(const Document& doc, Notation notation, const ViewsTreeOrder& order,
                                     const ClosedFolders& closed);

 private:
  struct Key {
    std::uint64_t order = 0;
    std::uint64_t closed = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  std::vector<ViewsTreeRow> rows_;
  std::optional<Key> key_;
};

}  // namespace vel
