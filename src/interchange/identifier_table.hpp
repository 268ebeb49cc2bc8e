#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/id.hpp"

namespace vel {

// Open-addressing map from a file's identifier text to the id given to its record: one flat array of slots,
// linear probing, at most half full, each slot holding the key's full hash so that a miss rarely reads the
// key. The texts are views that must outlive the table.
class IdentifierTable {
 public:
  void reserve(std::size_t entries);
  // Inserts or overwrites.
  void set(std::string_view identifier, const Id& id);
  const Id* find(std::string_view identifier) const;
  // Starts loading the slot where a lookup of the identifier begins.
  void prefetch(std::string_view identifier) const;

 private:
  struct Slot {
    std::uint64_t hash = 0;
    const char* text = nullptr;  // null while the slot is empty
    std::size_t size = 0;
    Id id;
  };

  std::size_t mask() const { return slots_.size() - 1; }
  void grow(std::size_t at_least);
  void place(const Slot& entry);

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// The text's hash, mixed with the process's random seed, so that identifiers crafted to collide under one
// seed spread out under another.
std::uint64_t identifier_hash(std::string_view text);

}  // namespace vel
