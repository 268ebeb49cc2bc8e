#pragma once

#include <vector>

#include "ui/painter/painter.hpp"

struct ImFont;

namespace vel {

// Keeps every painted shape, in order, for the SVG writer and for tests. Shapes painted under a clip are kept
// as one group holding the clip rectangle.
// Text is laid out by the same font as on the screen; of a text only the rows and glyphs that may show inside
// the picture's area and the clip are kept, as the screen draws only those. What dashes of all lines together
// may take is bounded, so that a picture of many long dashed lines stays within memory.
class ShapeRecorder final : public Painter {
 public:
  static constexpr std::size_t dash_budget = 250'000;

  explicit ShapeRecorder(const ImFont& font, Rect area = everywhere) : font_(font), area_(area) {}

  // The shapes of clips still open are not among them.
  const std::vector<Shape>& shapes() const { return shapes_; }
  std::vector<Shape> take_shapes() { return std::move(shapes_); }

  void circle(Point centre, float radius, Colour fill, Stroke stroke) override;
  void ellipse(Point centre, Point radii, Colour fill, Stroke stroke) override;
  void line_segment(Point a, Point b, Stroke stroke) override;
  void path(std::span<const Point> points, bool closed, Colour fill, Stroke stroke) override;
  void rect(Rect r, CornerRadii radii, Colour fill, Stroke stroke, StrokePlacement placement) override;
  void quadratic_bezier(const std::array<Point, 3>& points, bool closed, Colour fill, Stroke stroke) override;
  void cubic_bezier(const std::array<Point, 4>& points, bool closed, Colour fill, Stroke stroke) override;
  void line_segments(std::span<const std::array<Point, 2>> segments, Stroke stroke) override;
  void text(Point position, const LaidOutText& text, Colour fallback, std::optional<Colour> override_colour,
            float angle) override;
  LaidOutText layout_text(std::string_view text, float font_size, float wrap_width, Colour colour,
                          TextAlign align) const override;
  Rect clip_rect() const override;
  void push_clip(Rect r) override;
  void pop_clip() override;
  std::size_t dash_allowance() const override;

 private:
  std::vector<Shape>& target() { return open_clips_.empty() ? shapes_ : open_clips_.back().members; }

  const ImFont& font_;
  Rect area_;
  std::vector<Shape> shapes_;
  std::vector<GroupShape> open_clips_;
  std::size_t dashes_left_ = dash_budget;
};

}  // namespace vel
