#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/id.hpp"

namespace vel {

// Open-addressing map from a file's identifier text to the id given to its record: one flat array of small
// slots, linear probing, at most half full, each slot holding the key's full hash so that a miss rarely reads
// the key. The keys are copied side by side into one text of their own, so that confirming a hit reads
// memory close to the other keys rather than somewhere in a large file.
class IdentifierTable {
 public:
  void reserve(std::size_t entries);
  // Inserts or overwrites.
  void set(std::string_view identifier, const Id& id);
  const Id* find(std::string_view identifier) const;
  // Starts loading the slot where a lookup of the identifier begins.
  void prefetch(std::string_view identifier) const;

 private:
  static constexpr std::size_t empty = ~std::size_t{0};
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t at = 0;        // of the key in keys_
    std::size_t size = empty;  // of the key; `empty` while the slot is empty
    Id id;
  };

  std::size_t mask() const { return slots_.size() - 1; }
  bool holds(const Slot& s, std::uint64_t hash, std::string_view identifier) const;
  void grow(std::size_t at_least);
  void place(const Slot& entry);

  std::vector<Slot> slots_;
  std::string keys_;
  std::size_t size_ = 0;
};

// The text's hash, mixed with the process's random seed, so that identifiers crafted to collide under one
// seed spread out under another.
std::uint64_t identifier_hash(std::string_view text);

}  // namespace vel
