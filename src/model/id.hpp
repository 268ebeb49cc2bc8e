#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_set>

namespace vel {

// A word read from bytes in memory, turned so that its first byte is the most significant on this host.
constexpr std::uint64_t big_endian_word(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
  return word;
}

// A 128-bit identifier (a UUID) of an element, relationship, view or folder.
struct Id {
  std::array<std::uint8_t, 16> bytes{};

  bool is_nil() const;
  // Two word compares: ids are compared in every lookup and scan of the repository.
  friend bool operator==(const Id& a, const Id& b) {
    std::uint64_t x[2], y[2];
    std::memcpy(x, a.bytes.data(), 16);
    std::memcpy(y, b.bytes.data(), 16);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
  }
  // The order of the bytes, which is the order of the text forms, as two compares of big-endian words:
  // files list their records sorted by id.
  friend std::strong_ordering operator<=>(const Id& a, const Id& b) {
    std::uint64_t x[2], y[2];
    std::memcpy(x, a.bytes.data(), 16);
    std::memcpy(y, b.bytes.data(), 16);
    if (x[0] != y[0]) return big_endian_word(x[0]) <=> big_endian_word(y[0]);
    return big_endian_word(x[1]) <=> big_endian_word(y[1]);
  }
};

// Two random words drawn once per process: ids that a file crafted to fall on one hash value under one seed
// spread out under another, so a hostile document cannot make the id tables quadratic.
struct IdHashSeed {
  std::uint64_t first, second;
};
IdHashSeed make_id_hash_seed();
inline const IdHashSeed& id_hash_seed() {
  static const IdHashSeed seed = make_id_hash_seed();
  return seed;
}

// Both halves, each mixed with its seed word, multiplied to 128 bits and folded: every bit of the id and of
// the seed reaches the low bits that pick a table slot. Inline: every id lookup hashes.
struct IdHash {
  std::size_t operator()(const Id& id) const noexcept {
    const IdHashSeed& seed = id_hash_seed();
    std::uint64_t a, b;
    std::memcpy(&a, id.bytes.data(), 8);
    std::memcpy(&b, id.bytes.data() + 8, 8);
    const unsigned __int128 product = static_cast<unsigned __int128>(a ^ seed.first) * (b ^ seed.second);
    return static_cast<std::size_t>(static_cast<std::uint64_t>(product) ^
                                    static_cast<std::uint64_t>(product >> 64));
  }
};

using IdSet = std::unordered_set<Id, IdHash>;

// A fresh random UUID of version 4.
Id new_id();

// The name-based (version 5) UUID of "{word}:{number}" in the program's own namespace; old files that
// number their records instead of naming them by UUID get their identifiers from it.
Id legacy_id(std::string_view word, std::uint64_t number);

inline bool contains_id(std::span<const Id> ids, const Id& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace vel

template <>
struct std::hash<vel::Id> : vel::IdHash {};
