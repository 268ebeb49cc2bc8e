#include "model/text/text_fingerprint.hpp"

#include <cstring>

namespace vel {

namespace {

// Odd constants of well-spread bits, each holding a byte 0xFF, which UTF-8 never holds: a word of text
// mixed with one never gives zero, which would lose what the multiplication holds.
constexpr std::uint64_t mixers[4] = {0xa0761d6478bdffc5u, 0xe7037ed1ffb428dbu, 0x8ebcff6f09c88c6fu,
                                     0xff9965cc75374cc3u};

// The 128-bit product of two words, its halves laid over each other.
std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t word_at(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

std::uint64_t half_word_at(const char* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

}  // namespace

// Blocks of 32 bytes go into two words of state apart, so that their multiplications overlap; the last
// bytes are read as two words that may overlap, which the length, mixed in at the end, tells apart. The seed
// comes in last, so that the texts of a row are taken side by side.
std::uint64_t text_fingerprint(std::string_view text, std::uint64_t seed) {
  const char* at = text.data();
  std::size_t left = text.size();
  std::uint64_t a = mixers[0], b = mixers[1];
  for (; left >= 32; at += 32, left -= 32) {
    a = fold(word_at(at) ^ mixers[1], word_at(at + 8) ^ a);
    b = fold(word_at(at + 16) ^ mixers[2], word_at(at + 24) ^ b);
  }
  if (left >= 16) {
    a = fold(word_at(at) ^ mixers[1], word_at(at + 8) ^ a);
    at += 16;
    left -= 16;
  }
  std::uint64_t first = 0, last = 0;
  if (text.size() >= 16) {
    // The last sixteen bytes of the text, holding the few left.
    first = word_at(at + left - 16);
    last = word_at(at + left - 8);
  } else if (left >= 8) {
    first = word_at(at);
    last = word_at(at + left - 8);
  } else if (left >= 4) {
    first = half_word_at(at);
    last = half_word_at(at + left - 4);
  } else if (left > 0) {
    const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(at[i])}; };
    first = byte(0) << 16 | byte(left / 2) << 8 | byte(left - 1);
  }
  const std::uint64_t mixed = fold(first ^ a ^ mixers[2], last ^ b ^ mixers[3]);
  return fold(mixed ^ seed ^ mixers[0], text.size() ^ mixers[3]);
}

}  // namespace vel
