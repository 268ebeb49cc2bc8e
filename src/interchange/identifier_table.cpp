/*
 * Finds an identifier's slot by starting at the low bits of its hash and stepping forward,
 * wrapping at the end, until a match or an empty slot. Insertion grows the array beforehand, so at
 * least half the slots stay empty and every probe ends. Nothing is removed, so reaching an empty
 * slot proves absence.
 */
#include "interchange/identifier_table.hpp"

#include <cstring>

namespace vel {

namespace {

// Folding the high half of the product into the low half lets high input bits reach the bits that
// choose a slot.
std::uint64_t folded_product(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

constexpr std::uint64_t odd_constant = 0x9E3779B97F4A7C15ull;

}  // namespace

std::uint64_t identifier_hash(std::string_view text) {
  const IdHashSeed& seed = id_hash_seed();
  std::uint64_t h = seed.first ^ (text.size() * odd_constant);
  // An odd key is never zero, which would make every product zero.
  const std::uint64_t key = seed.second | 1;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = folded_product(h ^ word, key);
  }
  // Zero padding gives "a" and "a" plus a zero byte the same tail; the length in the start value
  // separates them.
  std::uint64_t tail = 0;
  if (i < text.size()) std::memcpy(&tail, text.data() + i, text.size() - i);
  return folded_product(h ^ tail ^ odd_constant, key);
}

void IdentifierTable::reserve(std::size_t entries) {
  if (entries * 2 > slots_.size()) grow(entries * 2);
}

bool IdentifierTable::holds(const Slot& s, std::uint64_t hash, std::string_view identifier) const {
  return s.hash == hash && s.size == identifier.size() &&
         (s.size == 0 || std::memcmp(keys_.data() + s.at, identifier.data(), s.size) == 0);
}

void IdentifierTable::set(std::string_view identifier, const Id& id) {
  // With 8 entries in 16 slots, 18 exceeds 16, so the table grows to 32 even if this call only
  // overwrites.
  if ((size_ + 1) * 2 > slots_.size()) grow((size_ + 1) * 2);
  const std::uint64_t hash = identifier_hash(identifier);
  for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
    Slot& s = slots_[i];
    if (s.size == empty) {
      s = {hash, keys_.size(), identifier.size(), id};
      keys_.append(identifier);
      ++size_;
      return;
    }
    if (holds(s, hash, identifier)) {
      s.id = id;
      return;
    }
  }
}

// The pointer goes into slots_, so growth by a later set or reserve invalidates it.
const Id* IdentifierTable::find(std::string_view identifier) const {
  if (slots_.empty()) return nullptr;
  const std::uint64_t hash = identifier_hash(identifier);
  for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
    const Slot& s = slots_[i];
    if (s.size == empty) return nullptr;
    if (holds(s, hash, identifier)) return &s.id;
  }
}

void IdentifierTable::prefetch(std::string_view identifier) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[identifier_hash(identifier) & mask()]);
}

void IdentifierTable::place(const Slot& entry) {
  for (std::size_t i = entry.hash & mask();; i = (i + 1) & mask()) {
    if (slots_[i].size == empty) {
      slots_[i] = entry;
      return;
    }
  }
}

void IdentifierTable::grow(std::size_t at_least) {
  // Doubling from 16 keeps the capacity a power of two, which mask() relies on.
  std::size_t capacity = 16;
  while (capacity < at_least) capacity *= 2;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  for (const Slot& s : old)
    if (s.size != empty) place(s);
}

}  // namespace vel
