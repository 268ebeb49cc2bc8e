#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/geometry.hpp"
#include "model/records.hpp"
#include "model/result.hpp"

struct ImFont;

namespace vel {

// The messages of a picture of a view without content, and of one too large to be made.
inline constexpr std::string_view empty_view_message = "de view is leeg";
inline constexpr std::string_view picture_too_large_message = "afbeelding te groot";

// Where the picture of a view lies: the content's corner less the margin of 20 units, and the whole width
// and height with the margin on every side.
struct PictureFrame {
  Point origin;
  double width = 0;
  double height = 0;
};

// The frame of the view's picture, decided before anything is drawn; none for a view with nothing on it.
std::optional<PictureFrame> view_picture_frame(const Document& document, const Diagram& view);

// Whether the picture's size can be written: sides up to where a double still holds every whole number.
bool picture_fits(const PictureFrame& frame);

// The view as the canvas draws it, at zoom 1 in black ink on white, in a frame that fits. Text is laid out
// by the font, as on the canvas.
std::string view_svg(const ImFont& font, const Document& document, const Diagram& view,
                     const PictureFrame& frame);

// The same in the view's own frame; "de view is leeg" for a view with nothing on it, "afbeelding te groot"
// for one whose size cannot be written.
Result<std::string> view_svg(const ImFont& font, const Document& document, const Diagram& view);

}  // namespace vel
