/*
 * Forwards each drawing call to the wrapped painter, passing fills and strokes through fade on the
 * way, which leaves a stroke's width as it was. Layout, the clip and the dash allowance come
 * straight from the base painter, so text measured here has the size it has there, and a clip
 * pushed here must be popped as one pushed on the base itself.
 */
#include "paint/view_renderer_faded.hpp"

namespace vel {

void FadedPainter::circle(Point centre, float radius, Colour fill, Stroke stroke) {
  base_.circle(centre, radius, fade(fill), fade(stroke));
}

void FadedPainter::ellipse(Point centre, Point radii, Colour fill, Stroke stroke) {
  base_.ellipse(centre, radii, fade(fill), fade(stroke));
}

void FadedPainter::line_segment(Point a, Point b, Stroke stroke) {
  base_.line_segment(a, b, fade(stroke));
}

void FadedPainter::path(std::span<const Point> points, bool closed, Colour fill, Stroke stroke) {
  base_.path(points, closed, fade(fill), fade(stroke));
}

void FadedPainter::rect(Rect r, CornerRadii radii, Colour fill, Stroke stroke, StrokePlacement placement) {
  base_.rect(r, radii, fade(fill), fade(stroke), placement);
}

void FadedPainter::quadratic_bezier(const std::array<Point, 3>& points, bool closed, Colour fill,
                                    Stroke stroke) {
  base_.quadratic_bezier(points, closed, fade(fill), fade(stroke));
}

void FadedPainter::cubic_bezier(const std::array<Point, 4>& points, bool closed, Colour fill, Stroke stroke) {
  base_.cubic_bezier(points, closed, fade(fill), fade(stroke));
}

void FadedPainter::line_segments(std::span<const std::array<Point, 2>> segments, Stroke stroke) {
  base_.line_segments(segments, fade(stroke));
}

// The text's own colour is resolved first, so that a laid-out colour fades as well as a fallback.
void FadedPainter::text(Point position, const LaidOutText& text, Colour fallback,
                        std::optional<Colour> override_colour, float angle) {
  // The faded colour goes in as the override, which is thus always set, even when the caller gave
  // none; the fallback is passed on unfaded.
  base_.text(position, text, fallback, fade(text_colour(text, fallback, override_colour)), angle);
}

LaidOutText FadedPainter::layout_text(std::string_view text, float font_size, float wrap_width, Colour colour,
                                      TextAlign align) const {
  // The colour is laid out unfaded, because text fades it when the layout is drawn: fading it here
  // too would apply the factor twice, turning a quarter into a sixteenth.
  return base_.layout_text(text, font_size, wrap_width, colour, align);
}

Rect FadedPainter::clip_rect() const {
  return base_.clip_rect();
}

void FadedPainter::push_clip(Rect r) {
  base_.push_clip(r);
}

void FadedPainter::pop_clip() {
  base_.pop_clip();
}

std::size_t FadedPainter::dash_allowance() const {
  return base_.dash_allowance();
}

}  // namespace vel
