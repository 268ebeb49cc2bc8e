#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/id.hpp"

namespace vel {

// A list of ids in the order given, with the place of each id beside it: asking whether an id is in the
// list, or where, costs one lookup however long the list is. The list changes only as a whole.
class IndexedIds {
 public:
  IndexedIds() = default;
  explicit IndexedIds(std::vector<Id> ids) { *this = std::move(ids); }
  IndexedIds& operator=(std::vector<Id> ids) {
    places_.clear();
    places_.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) places_.try_emplace(ids[i], i);
    ids_ = std::move(ids);
    return *this;
  }

  void clear() {
    ids_.clear();
    if (!places_.empty()) places_.clear();  // clearing sweeps every bucket, even of an empty map
  }
  bool empty() const { return ids_.empty(); }
  std::size_t size() const { return ids_.size(); }
  auto begin() const { return ids_.begin(); }
  auto end() const { return ids_.end(); }
  const std::vector<Id>& ids() const { return ids_; }
  bool contains(const Id& id) const { return places_.contains(id); }
  // The first place of the id in the list.
  std::optional<std::size_t> place(const Id& id) const {
    const auto found = places_.find(id);
    if (found == places_.end()) return std::nullopt;
    return found->second;
  }

  friend bool operator==(const IndexedIds& a, const std::vector<Id>& b) { return a.ids_ == b; }

 private:
  std::vector<Id> ids_;
  std::unordered_map<Id, std::size_t, IdHash> places_;
};

}  // namespace vel
