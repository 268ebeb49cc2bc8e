#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/id.hpp"

namespace vel {

// A multimap from an id to values, made for indexes that are built in one pass and then only grow: one flat
// array of chain heads by hash and one array of entries, each entry linking to the one added before it under
// the same head. An entry keeps half of its key's hash, so that a walk passes over other keys' entries
// without reading records; a value may still be stale or belong to another key of the same hash, so users
// check what a value names against the document.
template <class Value>
class IdChains {
 public:
  std::size_t size() const { return entries_.size(); }

  void clear() {
    heads_.clear();
    entries_.clear();
  }

  // Room for this many entries, with a head for about every two.
  void reserve(std::size_t entries) {
    std::size_t heads = 16;
    while (heads * 2 < entries) heads *= 2;
    heads_.assign(heads, no_entry);
    entries_.clear();
    entries_.reserve(entries);
  }

  // Starts loading the head a coming key is added under, for loops that know their keys ahead.
  void prefetch(const Id& key) const {
    if (!heads_.empty()) __builtin_prefetch(&heads_[IdHash{}(key) & (heads_.size() - 1)], 1);
  }

  void add(const Id& key, const Value& value) {
    if (heads_.empty()) reserve(16);
    const std::size_t hash = IdHash{}(key);
    std::uint32_t& head = heads_[hash & (heads_.size() - 1)];
    entries_.push_back({value, tag_of(hash), head});
    head = static_cast<std::uint32_t>(entries_.size() - 1);
  }

  // Calls `visit` with each value added under the key (and the few of other keys that share its hash), the
  // last added first.
  template <class Visit>
  void each(const Id& key, Visit&& visit) const {
    if (heads_.empty()) return;
    const std::size_t hash = IdHash{}(key);
    const std::uint32_t tag = tag_of(hash);
    for (std::uint32_t at = heads_[hash & (heads_.size() - 1)]; at != no_entry; at = entries_[at].next)
      if (entries_[at].tag == tag) visit(entries_[at].value);
  }

 private:
  static constexpr std::uint32_t no_entry = 0xFFFFFFFFu;
  struct Entry {
    Value value;
    std::uint32_t tag;
    std::uint32_t next;
  };
  static std::uint32_t tag_of(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

  std::vector<std::uint32_t> heads_;
  std::vector<Entry> entries_;
};

}  // namespace vel
