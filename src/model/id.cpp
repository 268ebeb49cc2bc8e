#include "model/id.hpp"

#include <sys/random.h>
#include <uuid/uuid.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vel {

namespace {

constexpr std::array<std::uint8_t, 16> legacy_namespace = {0x4a, 0x1a, 0xf4, 0x67, 0x64, 0x04, 0x4d, 0x25,
                                                           0x9e, 0x34, 0x47, 0x85, 0x1a, 0x03, 0x21, 0x91};

// Random bytes for 256 ids at a time: importing or pasting many records then costs one system call per 256
// ids instead of several per id.
class RandomPool {
 public:
  void take(std::uint8_t* out) {
    if (used_ == bytes_.size()) refill();
    std::memcpy(out, bytes_.data() + used_, 16);
    used_ += 16;
  }

 private:
  void refill() {
    std::size_t filled = 0;
    while (filled < bytes_.size()) {
      ssize_t n = getrandom(bytes_.data() + filled, bytes_.size() - filled, 0);
      if (n > 0) {
        filled += static_cast<std::size_t>(n);
      } else if (errno != EINTR) {
        break;
      }
    }
    // Without the system call, libuuid's own sources fill the rest.
    for (; filled < bytes_.size(); filled += 16) uuid_generate_random(bytes_.data() + filled);
    used_ = 0;
  }

  std::array<std::uint8_t, 16 * 256> bytes_{};
  std::size_t used_ = bytes_.size();
};

}  // namespace

bool Id::is_nil() const {
  for (auto b : bytes)
    if (b != 0) return false;
  return true;
}

IdHashSeed make_id_hash_seed() {
  const Id random = new_id();
  IdHashSeed seed;
  std::memcpy(&seed.first, random.bytes.data(), 8);
  std::memcpy(&seed.second, random.bytes.data() + 8, 8);
  return seed;
}

Id new_id() {
  thread_local RandomPool pool;
  Id id;
  pool.take(id.bytes.data());
  id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0F) | 0x40);  // version 4
  id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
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
