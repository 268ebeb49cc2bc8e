#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/id.hpp"
#include "model/id_index.hpp"

namespace vel {

// A list of ids in the order given, with the place of each id beside it: asking whether an id is in the
// list, or where, costs one lookup however long the list is. The list changes only as a whole.
class IndexedIds {
 public:
  IndexedIds() = default;
  explicit IndexedIds(std::vector<Id> ids) { *this = std::move(ids); }
  IndexedIds& operator=(std::vector<Id> ids) {
    places_ = IdPositionMap();
    places_.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (!places_.find(ids[i])) places_.set(ids[i], static_cast<std::uint32_t>(i));
    ids_ = std::move(ids);
    return *this;
  }

  void clear() {
    ids_.clear();
    places_ = IdPositionMap();
  }
  bool empty() const { return ids_.empty(); }
  std::size_t size() const { return ids_.size(); }
  auto begin() const { return ids_.begin(); }
  auto end() const { return ids_.end(); }
  const std::vector<Id>& ids() const { return ids_; }
  bool contains(const Id& id) const { return places_.find(id) != nullptr; }
  // The first place of the id in the list.
  std::optional<std::size_t> place(const Id& id) const {
    const std::uint32_t* found = places_.find(id);
    if (!found) return std::nullopt;
    return *found;
  }

  friend bool operator==(const IndexedIds& a, const std::vector<Id>& b) { return a.ids_ == b; }

 private:
  std::vector<Id> ids_;
  IdPositionMap places_;
};

}  // namespace vel
