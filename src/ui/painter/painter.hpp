#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/geometry.hpp"
#include "ui/painter/painter_colour.hpp"
#include "ui/painter/painter_shapes.hpp"
#include "ui/text_layout.hpp"

namespace vel {

// Where every picture of the program is drawn: the canvas paints through the ImGui backend, the export
// through the shape recorder. Coordinates are screen units, y growing downwards; colours premultiplied.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual void circle(Point centre, float radius, Colour fill, Stroke stroke) = 0;
  virtual void ellipse(Point centre, Point radii, Colour fill, Stroke stroke) = 0;
  virtual void line_segment(Point a, Point b, Stroke stroke) = 0;
  // A closed path is filled as a convex outline; an open path is never filled.
  virtual void path(std::span<const Point> points, bool closed, Colour fill, Stroke stroke) = 0;
  virtual void rect(Rect r, CornerRadii radii, Colour fill, Stroke stroke, StrokePlacement placement) = 0;
  virtual void quadratic_bezier(const std::array<Point, 3>& points, bool closed, Colour fill,
                                Stroke stroke) = 0;
  virtual void cubic_bezier(const std::array<Point, 4>& points, bool closed, Colour fill, Stroke stroke) = 0;
  // The pieces of one dashed line, kept together as one shape.
  virtual void line_segments(std::span<const std::array<Point, 2>> segments, Stroke stroke) = 0;
  virtual void text(Point position, const LaidOutText& text, Colour fallback,
                    std::optional<Colour> override_colour, float angle) = 0;

  // Text is laid out by the painter's font, so that what is measured is what is drawn.
  virtual LaidOutText layout_text(std::string_view text, float font_size, float wrap_width, Colour colour,
                                  TextAlign align) const = 0;
  // Shapes wholly outside it are not seen; painters may skip them.
  virtual Rect clip_rect() const = 0;
  // Until the matching pop_clip, only what lies inside the rectangle and inside the clip before it shows.
  virtual void push_clip(Rect r) = 0;
  virtual void pop_clip() = 0;
  // How many more dashes the painter takes; past that, dashed lines are drawn in whole pieces.
  virtual std::size_t dash_allowance() const;
};

// Clips the painter to a rectangle for as long as it lives.
class ClipScope {
 public:
  ClipScope(Painter& painter, Rect r) : painter_(painter) { painter_.push_clip(r); }
  ~ClipScope() { painter_.pop_clip(); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Painter& painter_;
};

// A clip rectangle that hides nothing.
inline constexpr Rect everywhere{
    {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()},
    {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}};

// The dashes along a polyline: dashes and gaps of the given lengths, beginning with a dash at the first
// point; the pattern runs on across corners, where a dash is cut into one piece per side, and the last dash
// ends at the last point. Only the part of the line inside `visible` is cut into dashes, and at most
// `limit` of them (at most `max_dashes`): past that bound each remaining visible part is one piece.
inline constexpr std::size_t max_dashes = 100'000;
std::vector<std::array<Point, 2>> dash_segments(std::span<const Point> points, float dash, float gap,
                                                const Rect& visible = everywhere,
                                                std::size_t limit = max_dashes);

void paint_dashed_polyline(Painter& painter, std::span<const Point> points, float dash, float gap,
                           Stroke stroke);

// Text laid out by the painter and drawn in its own colour with its top-left corner at the position.
void paint_text(Painter& painter, Point position, const LaidOutText& text);

}  // namespace vel
