#pragma once

#include "ui/painter/painter.hpp"

namespace vel {

// Draws into another painter with every colour multiplied by a factor: the items that a search does not
// match are shown through it at a quarter of their opacity. Same layer and clip as the painter it wraps.
class FadedPainter final : public Painter {
 public:
  FadedPainter(Painter& base, float factor) : base_(base), factor_(factor) {}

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
  Colour fade(Colour c) const { return multiply_colour(c, factor_); }
  Stroke fade(Stroke s) const { return {s.width, fade(s.colour)}; }

  Painter& base_;
  float factor_;
};

}  // namespace vel
