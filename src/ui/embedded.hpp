#pragma once

#include <span>

// Files linked into the program at build time (see cmake/embed.cmake).
namespace vel::embedded {

std::span<const unsigned char> ubuntu_light_ttf();
std::span<const unsigned char> dejavu_sans_ttf();
std::span<const unsigned char> window_icon_png();

}  // namespace vel::embedded
