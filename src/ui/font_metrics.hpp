#pragma once

#include <optional>
#include <span>

namespace vel {

// The toolkit sizes a font by its line (ascender to descender); pictures size it by its em. The ratio of
// the em to the line of a TrueType face, read from its tables; none when the bytes are not such a face.
std::optional<float> em_per_line_height(std::span<const unsigned char> ttf);

// The em size at which the carried face draws text that was laid out with the given line height.
float carried_em_size(float line_height);

}  // namespace vel
