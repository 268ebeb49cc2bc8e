#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/id.hpp"

namespace vel {

// Gives the slots of an open-addressing table an empty array of a power of two, at least 16 and at least
// the given count, and returns the former slots, whose entries the table then places again.
template <class Slot>
std::vector<Slot> replace_with_empty_slots(std::vector<Slot>& slots, std::size_t at_least) {
  std::size_t capacity = 16;
  while (capacity < at_least) capacity *= 2;
  std::vector<Slot> old = std::move(slots);
  slots.assign(capacity, Slot{});
  return old;
}

// Open-addressing map from Id to a 32-bit position: one flat array of slots, linear probing, at most half
// full. A hit costs one probe into contiguous memory, which matters for lookups made many times a frame.
class IdPositionMap {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  const std::uint32_t* find(const Id& id) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = home(id);; i = (i + 1) & mask()) {
      const Slot& s = slots_[i];
      if (s.position == empty_slot) return nullptr;
      if (s.key == id) return &s.position;
    }
  }

  // Inserts or overwrites.
  void set(const Id& id, std::uint32_t position) {
    if ((size_ + 1) * 2 > slots_.size()) grow((size_ + 1) * 2);
    for (std::size_t i = home(id);; i = (i + 1) & mask()) {
      Slot& s = slots_[i];
      if (s.position == empty_slot) {
        s = {id, position};
        ++size_;
        return;
      }
      if (s.key == id) {
        s.position = position;
        return;
      }
    }
  }

  // Starts loading the slot where a lookup of the id begins, for loops that know their coming ids ahead.
  void prefetch(const Id& id) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[home(id)]);
  }

  void clear() {
    for (auto& s : slots_) s.position = empty_slot;
    size_ = 0;
  }

  void reserve(std::size_t entries) {
    if (entries * 2 > slots_.size()) grow(entries * 2);
  }

 private:
  static constexpr std::uint32_t empty_slot = 0xFFFFFFFFu;
  struct Slot {
    Id key;
    std::uint32_t position = empty_slot;
  };

  std::size_t mask() const { return slots_.size() - 1; }
  std::size_t home(const Id& id) const { return IdHash{}(id)&mask(); }

  void grow(std::size_t at_least) {
    size_ = 0;
    for (const auto& s : replace_with_empty_slots(slots_, at_least))
      if (s.position != empty_slot) set(s.key, s.position);
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// A cache from id to list position. Never the truth: every hit is checked against the record, a stale entry
// or a cache that has fallen far behind is rebuilt in one pass. A slot holds the low half of the id's hash
// beside the position instead of the id, so that it takes eight bytes: the record at the position tells
// whether it is the one sought, and slots of other ids that share the half are passed over. Open addressing,
// linear probing, at most half full. Lookups through a read-only owner may change it, hence mutable slots.
class IdIndex {
 public:
  template <class List, class KeyOf>
  std::optional<std::size_t> find(const List& list, const Id& id, KeyOf key_of) const {
    const std::uint32_t hash = hash_of(id);
    bool was_present = false;
    for (std::size_t i = first_slot(hash); i != slots_.size() && slots_[i].position != empty_slot;
         i = (i + 1) & mask()) {
      const Slot& s = slots_[i];
      if (s.hash != hash) continue;
      if (s.position < list.size() && key_of(list[s.position]) == id) return s.position;
      was_present = true;
    }
    std::size_t found = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (key_of(list[i]) == id) {
        found = i;
        break;
      }
    }
    if (found == list.size()) return std::nullopt;
    if (!was_present && size_ >= list.size() / 2) {
      add(hash, static_cast<std::uint32_t>(found));
    } else {
      clear();
      reserve(list.size());
      // From the end: of two records with one id, the later one's slot comes first on its path.
      for (std::size_t i = list.size(); i-- > 0;)
        add(hash_of(key_of(list[i])), static_cast<std::uint32_t>(i));
    }
    return found;
  }

  // Indexes every record of the list afresh, in one pass, and tells the position of the first record whose
  // id an earlier record has: there the indexing stops, and lookups of the rest fall back on a scan.
  template <class List, class KeyOf>
  std::optional<std::size_t> index_all(const List& list, KeyOf key_of) const {
    clear();
    reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Id& id = key_of(list[i]);
      const std::uint32_t hash = hash_of(id);
      std::size_t at = hash & mask();
      for (; slots_[at].position != empty_slot; at = (at + 1) & mask())
        if (slots_[at].hash == hash && key_of(list[slots_[at].position]) == id) return i;
      slots_[at] = {hash, static_cast<std::uint32_t>(i)};
      ++size_;
    }
    return std::nullopt;
  }

  // Records the position an appended record takes.
  void register_append(const Id& id, std::size_t position) const {
    add(hash_of(id), static_cast<std::uint32_t>(position));
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Starts loading the slot where a lookup of the id begins.
  void prefetch(const Id& id) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash_of(id) & mask()]);
  }
  // The position of the first slot on the id's path that may be its, unchecked.
  std::optional<std::size_t> cached(const Id& id) const {
    const std::uint32_t hash = hash_of(id);
    for (std::size_t i = first_slot(hash); i != slots_.size() && slots_[i].position != empty_slot;
         i = (i + 1) & mask())
      if (slots_[i].hash == hash) return slots_[i].position;
    return std::nullopt;
  }

 private:
  static constexpr std::uint32_t empty_slot = 0xFFFFFFFFu;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = empty_slot;
  };

  static std::uint32_t hash_of(const Id& id) { return static_cast<std::uint32_t>(IdHash{}(id)); }
  std::size_t mask() const { return slots_.size() - 1; }
  // Where a lookup begins; the end of the slots when there are none.
  std::size_t first_slot(std::uint32_t hash) const { return slots_.empty() ? 0 : hash & mask(); }

  // A new slot: an id's slot is never overwritten, since another id may share its half of the hash.
  void add(std::uint32_t hash, std::uint32_t position) const {
    if ((size_ + 1) * 2 > slots_.size()) grow((size_ + 1) * 2);
    std::size_t i = hash & mask();
    while (slots_[i].position != empty_slot) i = (i + 1) & mask();
    slots_[i] = {hash, position};
    ++size_;
  }

  void clear() const {
    for (auto& s : slots_) s.position = empty_slot;
    size_ = 0;
  }

  void reserve(std::size_t entries) const {
    if (entries * 2 > slots_.size()) grow(entries * 2);
  }

  void grow(std::size_t at_least) const {
    size_ = 0;
    for (const auto& s : replace_with_empty_slots(slots_, at_least))
      if (s.position != empty_slot) add(s.hash, s.position);
  }

  mutable std::vector<Slot> slots_;
  mutable std::size_t size_ = 0;
};

}  // namespace vel
