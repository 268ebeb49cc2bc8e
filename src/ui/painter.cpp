/*
 * Cuts a polyline into separate dash segments and hands them to the painter in one call, and draws
 * laid-out text with the colour of its first section and no rotation.
 */
#include "ui/painter.hpp"

#include <cmath>

namespace vel {

std::vector<std::array<Point, 2>> dash_segments(std::span<const Point> points, float dash, float gap) {
  std::vector<std::array<Point, 2>> out;
  if (points.size() < 2 || !(dash > 0) || !(gap >= 0)) return out;
  bool drawing = true;
  float left = dash;  // of the current dash or gap
  Point start = points[0];
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point a = points[i - 1];
    const Point b = points[i];
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    float at = 0;
    // The pattern carries over corners through `left`. With points (0,0), (5,0), (5,5), dash 4 and
    // gap 2, the first side gives (0,0)-(4,0) and leaves 1 of the gap, so the next dash starts at
    // (5,1).
    while (length - at > left) {
      at += left;
      const Point p{a.x + dx * at / length, a.y + dy * at / length};
      if (drawing) out.push_back({start, p});
      start = p;
      drawing = !drawing;
      left = drawing ? dash : gap;
    }
    left -= length - at;
    if (drawing && !(start == b)) out.push_back({start, b});
    start = b;
  }
  return out;
}

void paint_dashed_polyline(Painter& painter, std::span<const Point> points, float dash, float gap,
                           Stroke stroke) {
  auto pieces = dash_segments(points, dash, gap);
  if (!pieces.empty()) painter.line_segments(pieces, stroke);
}

void paint_text(Painter& painter, Point position, const LaidOutText& text) {
  if (text.empty()) return;
  painter.text(position, text, text.sections.front().colour, std::nullopt, 0);
}

}  // namespace vel
