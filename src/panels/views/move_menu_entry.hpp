#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/id.hpp"

namespace vel {

// One entry of "Verplaats naar": "(bovenaan)" first (no target), then the targets by lower-cased path.
struct MoveMenuEntry {
  std::string label;
  std::optional<Id> target;
  bool enabled = false;
};

// The entries of the open "Verplaats naar", for the item and the state of the tree's order they were
// worked out for.
struct MoveMenuCache {
  struct Key {
    Id item;
    bool folder = false;
    std::optional<Id> current;
    std::uint64_t order = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  std::optional<Key> key;
  std::vector<MoveMenuEntry> entries;
};

}  // namespace vel
