#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace vel {

// A 128-bit identifier (a UUID) of an element, relationship, view or folder.
struct Id {
  std::array<std::uint8_t, 16> bytes{};

  bool is_nil() const;
  friend bool operator==(const Id&, const Id&) = default;
  friend auto operator<=>(const Id&, const Id&) = default;
};

struct IdHash {
  std::size_t operator()(const Id& id) const noexcept;
};

using IdSet = std::unordered_set<Id, IdHash>;

// A fresh random UUID of version 4.
Id new_id();

// The name-based (version 5) UUID of "{word}:{number}" in the program's own namespace; old files that
// number their records instead of naming them by UUID get their identifiers from it.
Id legacy_id(std::string_view word, std::uint64_t number);

}  // namespace vel

template <>
struct std::hash<vel::Id> : vel::IdHash {};
