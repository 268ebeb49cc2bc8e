#pragma once

#include <cstdint>

namespace vel {

// 8-bit RGBA with premultiplied alpha, as every painter takes it.
struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {r, g, b, 255};
}

inline constexpr Colour transparent{};
inline constexpr Colour white = rgb(255, 255, 255);
inline constexpr Colour black = rgb(0, 0, 0);

// All four channels times the factor, rounded to the nearest whole number: the colour faded as a whole.
Colour multiply_colour(Colour c, float factor);

// The straight-alpha form of a premultiplied colour: each colour channel times 255 / alpha, rounded and
// limited to 255. A fully transparent colour stays all zero.
Colour unpremultiply(Colour c);

}  // namespace vel
