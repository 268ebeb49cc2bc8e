#pragma once

#include "ui/painter/painter.hpp"
#include "ui/text_layout_cache.hpp"

struct ImDrawList;
struct ImFont;

namespace vel {

// Paints into an ImGui draw list, with text from the given font of the draw list's atlas. Texts laid out in
// the previous frame are not laid out again: they are kept in the given layout cache, or else in one that
// the painters without a cache share and that follows the toolkit's frames.
class ImGuiPainter final : public Painter {
 public:
  ImGuiPainter(ImDrawList& list, const ImFont& font, TextLayoutCache* layouts = nullptr)
      : list_(list), font_(font), layouts_(layouts) {}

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

 private:
  void fill_and_stroke_path(bool closed, Colour fill, Stroke stroke);
  void fill_in_parts(std::span<const Point> points, Colour fill);
  void stroke_in_parts(std::span<const Point> points, bool closed, Stroke stroke);
  // Whether a shape within the box can show.
  bool in_sight(Rect box) const;

  ImDrawList& list_;
  const ImFont& font_;
  TextLayoutCache* layouts_;
};

// ImGui blends straight alpha: the packed ImU32 of a premultiplied colour.
unsigned int imgui_colour(Colour c);

}  // namespace vel
