#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/result.hpp"

namespace vel {

// Straight (not premultiplied) 8-bit RGBA pixels, row by row.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes a PNG image; fully transparent pixels become 0, 0, 0, 0.
Result<IconImage> decode_icon(std::span<const unsigned char> png);

// The window icon the program carries (windows/icoon.png).
Result<IconImage> window_icon();

}  // namespace vel
