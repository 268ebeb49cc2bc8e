#pragma once

#include <cstdint>
#include <string_view>

namespace vel {

// A 64-bit fingerprint of the text's bytes and length, on top of `seed` (the fingerprint of what came before
// it, so that texts in a row take one): two different texts or rows of texts share one by chance only, about
// once in 2^64. Never stored; the same within one run of the program.
std::uint64_t text_fingerprint(std::string_view text, std::uint64_t seed = 0);

}  // namespace vel
