/*
 * Records drawing calls as shape values instead of painting them, in the order they come. A clip
 * opens a group that collects shapes until pop_clip closes it and stores it as one shape, so
 * pushes and pops must pair up. Text is reduced to the rows that can show, and dashed lines use up
 * a shared allowance that dash_allowance reports to whoever cuts the next line.
 */
#include "ui/painter/painter_recorder.hpp"

#include <algorithm>

#include "ui/text_clip.hpp"

namespace vel {

void ShapeRecorder::circle(Point centre, float radius, Colour fill, Stroke stroke) {
  target().push_back({CircleShape{centre, radius, fill, stroke}});
}

void ShapeRecorder::ellipse(Point centre, Point radii, Colour fill, Stroke stroke) {
  target().push_back({EllipseShape{centre, radii, fill, stroke}});
}

void ShapeRecorder::line_segment(Point a, Point b, Stroke stroke) {
  target().push_back({LineSegmentShape{{a, b}, stroke}});
}

void ShapeRecorder::path(std::span<const Point> points, bool closed, Colour fill, Stroke stroke) {
  target().push_back({PathShape{{points.begin(), points.end()}, closed, fill, stroke}});
}

void ShapeRecorder::rect(Rect r, CornerRadii radii, Colour fill, Stroke stroke, StrokePlacement placement) {
  target().push_back({RectShape{r, radii, fill, stroke, placement}});
}

void ShapeRecorder::quadratic_bezier(const std::array<Point, 3>& points, bool closed, Colour fill,
                                     Stroke stroke) {
  target().push_back({QuadraticBezierShape{points, closed, fill, stroke}});
}

void ShapeRecorder::cubic_bezier(const std::array<Point, 4>& points, bool closed, Colour fill,
                                 Stroke stroke) {
  target().push_back({CubicBezierShape{points, closed, fill, stroke}});
}

void ShapeRecorder::line_segments(std::span<const std::array<Point, 2>> segments, Stroke stroke) {
  GroupShape group;
  group.members.reserve(segments.size());
  for (const auto& s : segments) group.members.push_back({LineSegmentShape{s, stroke}});
  target().push_back({std::move(group)});
  // The count is unsigned, so it stops at zero instead of wrapping: 50 segments with 30 left leave
  // 0.
  dashes_left_ -= std::min(dashes_left_, segments.size());
}

void ShapeRecorder::text(Point position, const LaidOutText& text, Colour fallback,
                         std::optional<Colour> override_colour, float angle) {
  if (text.empty()) return;
  const Rect clip = intersection(area_, clip_rect());
  // Only with no bound at all is the text kept whole, without walking its rows.
  if (clip == everywhere) {
    target().push_back({TextShape{position, text, fallback, override_colour, angle}});
    return;
  }
  std::vector<RowSpan> rows;
  for_each_row_in_clip(text, position, angle, clip, [&](const RowSpan& part) {
    if (!part.empty()) rows.push_back(part);
  });
  if (rows.empty()) return;
  // Only the rows are narrowed; sections and size stay those of the full text.
  LaidOutText shown{text.sections, text.rows.with_spans(std::move(rows)), text.size};
  target().push_back({TextShape{position, std::move(shown), fallback, override_colour, angle}});
}

LaidOutText ShapeRecorder::layout_text(std::string_view text, float font_size, float wrap_width,
                                       Colour colour, TextAlign align) const {
  // The qualifier is needed because the member of the same name hides the free function.
  return vel::layout_text(font_, text, font_size, wrap_width, colour, align);
}

Rect ShapeRecorder::clip_rect() const {
  return open_clips_.empty() ? everywhere : *open_clips_.back().clip;
}

void ShapeRecorder::push_clip(Rect r) {
  // Already cut by the enclosing clip, so the innermost group alone gives the clip in force.
  open_clips_.push_back(GroupShape{{}, intersection(r, clip_rect())});
}

void ShapeRecorder::pop_clip() {
  if (open_clips_.empty()) return;
  // Taken off the stack before target() is asked, so that the group is not added to itself. A
  // group without shapes is dropped.
  GroupShape group = std::move(open_clips_.back());
  open_clips_.pop_back();
  if (!group.members.empty()) target().push_back({std::move(group)});
}

std::size_t ShapeRecorder::dash_allowance() const {
  return dashes_left_;
}

}  // namespace vel
