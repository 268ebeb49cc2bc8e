/*
 * Turns a view into SVG text by painting it into a recorder instead of onto a screen and writing
 * out each recorded shape. The frame comes first: view_picture_frame measures the content,
 * picture_fits judges the size, and only then may the four-argument view_svg run. The
 * three-argument overload keeps that order and turns both refusals into failures.
 */
#include "export/view_svg.hpp"

#include <cmath>

#include "canvas/view_lists.hpp"
#include "export/svg_shapes.hpp"
#include "paint/view_renderer.hpp"
#include "ui/painter/painter_recorder.hpp"

namespace vel {

namespace {

constexpr float margin = 20;
constexpr double max_picture_side = 9007199254740992.0;  // 2 to the 53rd

}  // namespace

std::optional<PictureFrame> view_picture_frame(const Document& document, const Diagram& view) {
  const auto bounds = view_content_bounds(document, view);
  // Sides are rounded up to whole units after adding both margins: content 250.3 wide gives 290.3
  // and so 291.
  if (!bounds) return std::nullopt;
  // Content spread over the whole float range has an infinite side, which no frame fits.
  return PictureFrame{{bounds->min.x - margin, bounds->min.y - margin},
                      std::ceil(double(bounds->width() + 2 * margin)),
                      std::ceil(double(bounds->height() + 2 * margin))};
}

bool picture_fits(const PictureFrame& frame) {
  // An infinite side fails this comparison as well.
  return frame.width <= max_picture_side && frame.height <= max_picture_side;
}

std::string view_svg(const ImFont& font, const Document& document, const Diagram& view,
                     const PictureFrame& frame) {
  // The cast needs a frame that passed picture_fits; a double beyond the range of long long has no
  // defined result here.
  const std::string width = std::to_string(static_cast<long long>(frame.width));
  const std::string height = std::to_string(static_cast<long long>(frame.height));

  ShapeRecorder recorder(font,
                         Rect{{0, 0}, {static_cast<float>(frame.width), static_cast<float>(frame.height)}});
  const auto names = collect_view_ids_and_names(document.diagrams);
  // The negated origin moves the frame's corner to (0, 0): content starting at x = 100 has its
  // origin at 80 and is drawn from 20.
  paint_view(recorder, document, view, names, {1.0f, {-frame.origin.x, -frame.origin.y}},
             {1.0f, black, white}, {});

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                    "\" viewBox=\"0 0 " + width + " " + height +
                    "\"><rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>";
  for (const Shape& shape : recorder.shapes()) write_svg_shapes(svg, shape);
  svg += "</svg>\n";
  return svg;
}

Result<std::string> view_svg(const ImFont& font, const Document& document, const Diagram& view) {
  const auto frame = view_picture_frame(document, view);
  if (!frame) return Result<std::string>::failure(std::string(empty_view_message));
  if (!picture_fits(*frame)) return Result<std::string>::failure(std::string(picture_too_large_message));
  return view_svg(font, document, view, *frame);
}

}  // namespace vel
