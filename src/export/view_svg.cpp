#include "export/view_svg.hpp"

#include <cmath>

#include "canvas/view_lists.hpp"
#include "export/svg_shapes.hpp"
#include "paint/view_renderer.hpp"
#include "ui/painter_recorder.hpp"

namespace vel {

namespace {

constexpr float margin = 20;

}  // namespace

std::optional<std::string> view_svg(const ImFont& font, const Document& document, const Diagram& view) {
  const auto bounds = view_content_bounds(document, view);
  if (!bounds) return std::nullopt;
  const Point origin{bounds->min.x - margin, bounds->min.y - margin};
  const std::string width = std::to_string(static_cast<long long>(std::ceil(bounds->width() + 2 * margin)));
  const std::string height = std::to_string(static_cast<long long>(std::ceil(bounds->height() + 2 * margin)));

  ShapeRecorder recorder(font);
  const auto names = collect_view_ids_and_names(document.diagrams);
  paint_view(recorder, document, view, names, {1.0f, {-origin.x, -origin.y}}, {1.0f, black, white}, {});

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                    "\" viewBox=\"0 0 " + width + " " + height +
                    "\"><rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>";
  for (const Shape& shape : recorder.shapes()) write_svg_shapes(svg, shape);
  svg += "</svg>\n";
  return svg;
}

}  // namespace vel
