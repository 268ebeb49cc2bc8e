#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "model/id.hpp"

namespace vel {

// A cache from id to list position. Never the truth: every hit is checked against the record, a stale entry
// or a cache that has fallen far behind is rebuilt in one pass. Lookups through a read-only owner may change
// it, hence the mutable map.
class IdIndex {
 public:
  template <class List, class KeyOf>
  std::optional<std::size_t> find(const List& list, const Id& id, KeyOf key_of) const {
    bool was_present = false;
    if (!map_.empty()) {
      auto it = map_.find(id);
      if (it != map_.end()) {
        std::size_t p = it->second;
        if (p < list.size() && key_of(list[p]) == id) return p;
        was_present = true;
      }
    }
    std::size_t found = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (key_of(list[i]) == id) {
        found = i;
        break;
      }
    }
    if (found == list.size()) return std::nullopt;
    if (!was_present && map_.size() >= list.size() / 2) {
      map_.emplace(id, static_cast<std::uint32_t>(found));
    } else {
      map_.clear();
      map_.reserve(list.size());
      for (std::size_t i = 0; i < list.size(); ++i) map_[key_of(list[i])] = static_cast<std::uint32_t>(i);
    }
    return found;
  }

  // Records the position an appended record takes.
  void register_append(const Id& id, std::size_t position) const {
    map_[id] = static_cast<std::uint32_t>(position);
  }

  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  std::optional<std::size_t> cached(const Id& id) const {
    auto it = map_.find(id);
    if (it == map_.end()) return std::nullopt;
    return it->second;
  }

 private:
  mutable std::unordered_map<Id, std::uint32_t, IdHash> map_;
};

}  // namespace vel
