#include "ui/painter/painter.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace vel {

namespace {

// The part [from, to] of the segment a + t (b - a), t in [0, 1], that lies in the rectangle; none when no
// part does.
std::optional<std::pair<double, double>> visible_span(const Point& a, const Point& b, const Rect& visible) {
  double from = 0, to = 1;
  const double start[2] = {a.x, a.y};
  const double step[2] = {double(b.x) - a.x, double(b.y) - a.y};
  const double low[2] = {visible.min.x, visible.min.y};
  const double high[2] = {visible.max.x, visible.max.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (step[axis] == 0) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) return std::nullopt;
      continue;
    }
    double enter = (low[axis] - start[axis]) / step[axis];
    double leave = (high[axis] - start[axis]) / step[axis];
    if (enter > leave) std::swap(enter, leave);
    from = std::max(from, enter);
    to = std::min(to, leave);
  }
  if (!(from <= to)) return std::nullopt;
  return std::pair{from, to};
}

// Where in the dash pattern a walk along the line stands: in a dash or a gap, with what is left of it.
struct DashPhase {
  double dash, gap;
  bool drawing = true;
  double left = dash;

  // Walks on by a distance without drawing.
  void skip(double distance) {
    const double period = dash + gap;
    double into = (drawing ? dash - left : period - left) + distance;
    into = std::fmod(into, period);
    drawing = into < dash;
    left = drawing ? dash - into : period - into;
  }
};

}  // namespace

std::size_t Painter::dash_allowance() const {
  return max_dashes;
}

std::vector<std::array<Point, 2>> dash_segments(std::span<const Point> points, float dash, float gap,
                                                const Rect& visible, std::size_t limit) {
  limit = std::min(limit, max_dashes);
  std::vector<std::array<Point, 2>> out;
  if (points.size() < 2 || !(dash > 0) || !(gap >= 0) || !std::isfinite(dash + gap)) return out;
  DashPhase phase{dash, gap};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point a = points[i - 1];
    const Point b = points[i];
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    if (!std::isfinite(length)) return out;
    auto span = visible_span(a, b, visible);
    if (length == 0 || !span) {
      phase.skip(length);
      continue;
    }
    const auto at_distance = [&](double d) {
      return Point{static_cast<float>(a.x + dx * d / length), static_cast<float>(a.y + dy * d / length)};
    };
    const double end = span->second * length;
    double at = span->first * length;
    phase.skip(at);
    Point start = at_distance(at);
    // Past the bound the rest of the line is drawn whole, so that a huge line costs no more than this.
    if (out.size() >= limit) {
      out.push_back({start, at_distance(end)});
      phase.skip(length - at);
      continue;
    }
    while (end - at > phase.left && out.size() < limit) {
      at += phase.left;
      const Point p = at_distance(at);
      if (phase.drawing) out.push_back({start, p});
      start = p;
      phase.drawing = !phase.drawing;
      phase.left = phase.drawing ? phase.dash : phase.gap;
    }
    if (end - at > phase.left) {
      out.push_back({start, at_distance(end)});
      phase.skip(length - at);
      continue;
    }
    phase.left -= end - at;
    const Point stop = end == length ? b : at_distance(end);
    if (phase.drawing && !(start == stop)) out.push_back({start, stop});
    phase.skip(length - end);
  }
  return out;
}

void paint_dashed_polyline(Painter& painter, std::span<const Point> points, float dash, float gap,
                           Stroke stroke) {
  // Widened by the stroke, so that a dash whose line lies just outside still shows its edge.
  Rect visible = painter.clip_rect();
  const float margin = stroke.width + 1;
  visible.min = {visible.min.x - margin, visible.min.y - margin};
  visible.max = {visible.max.x + margin, visible.max.y + margin};
  auto pieces = dash_segments(points, dash, gap, visible, painter.dash_allowance());
  if (!pieces.empty()) painter.line_segments(pieces, stroke);
}

void paint_text(Painter& painter, Point position, const LaidOutText& text) {
  if (text.empty()) return;
  painter.text(position, text, text.sections.front().colour, std::nullopt, 0);
}

}  // namespace vel
