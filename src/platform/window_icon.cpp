/*
 * Decodes the embedded icon, or other PNG bytes, with stb_image into an RGBA buffer that the
 * result owns.
 */
#include "platform/window_icon.hpp"

#include <stb_image.h>

#include <climits>
#include <memory>

#include "ui/embedded.hpp"

namespace vel {

Result<IconImage> decode_icon(std::span<const unsigned char> png) {
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (png.size() > static_cast<std::size_t>(INT_MAX))
    return Result<IconImage>::failure("afbeelding te groot");
  int width = 0;
  int height = 0;
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds, which the copy and the alpha step below rely on.
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4),
      &stbi_image_free);
  if (!pixels) return Result<IconImage>::failure(stbi_failure_reason());
  IconImage icon{width, height, {}};
  icon.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
    if (icon.rgba[i + 3] == 0) icon.rgba[i] = icon.rgba[i + 1] = icon.rgba[i + 2] = 0;
  }
  return icon;
}

Result<IconImage> window_icon() {
  return decode_icon(embedded::window_icon_png());
}

}  // namespace vel
