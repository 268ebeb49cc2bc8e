#include "model/id.hpp"

#include <uuid/uuid.h>

#include <cstring>
#include <string>

namespace vel {

namespace {

constexpr std::array<std::uint8_t, 16> legacy_namespace = {0x4a, 0x1a, 0xf4, 0x67, 0x64, 0x04, 0x4d, 0x25,
                                                           0x9e, 0x34, 0x47, 0x85, 0x1a, 0x03, 0x21, 0x91};

}  // namespace

bool Id::is_nil() const {
  for (auto b : bytes)
    if (b != 0) return false;
  return true;
}

std::size_t IdHash::operator()(const Id& id) const noexcept {
  // Random and SHA-1 derived ids are uniform already; fold all 16 bytes so that any id hashes well.
  std::uint64_t a, b;
  std::memcpy(&a, id.bytes.data(), 8);
  std::memcpy(&b, id.bytes.data() + 8, 8);
  std::uint64_t h = a ^ (b * 0x9e3779b97f4a7c15ULL);
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

Id new_id() {
  Id id;
  uuid_generate_random(id.bytes.data());
  return id;
}

Id legacy_id(std::string_view word, std::uint64_t number) {
  std::string name(word);
  name += ':';
  name += std::to_string(number);
  Id id;
  uuid_t ns;
  std::memcpy(ns, legacy_namespace.data(), 16);
  uuid_generate_sha1(id.bytes.data(), ns, name.data(), name.size());
  return id;
}

}  // namespace vel
