/*
 * Turns the painter's calls into geometry in an ImGui draw list. Outlines are first gathered in
 * the list's own path, then filled and stroked from there, and the path has to be empty again
 * before the next shape starts. Paths too long for one toolkit call are cut into overlapping
 * parts. Circles, ellipses and the parts of long paths are first tested against the list's current
 * clip rectangle, and text is cut to it row by row. Colours arrive premultiplied and go through
 * imgui_colour on their way to the list.
 */
#include "ui/painter/painter_imgui.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "ui/text_clip.hpp"

namespace vel {

namespace {

ImVec2 im(Point p) {
  return {p.x, p.y};
}

// Enough segments that a curve of this radius looks round on screen.
int segments_for_radius(float radius) {
  // A radius of 4 gives 3 + 12 = 15 segments; a radius of 200 reaches the upper bound of 120.
  return std::clamp(static_cast<int>(std::ceil(radius * 0.6f)) + 12, 12, 120);
}

// The toolkit centres a stroke on its path, so the outline moves by half the width. Inside, with
// width 4, a side from 0 to 10 becomes 2 to 8, and the stroke's outer edge falls back on 0 and 10.
Rect placed_rect(Rect r, float width, StrokePlacement placement) {
  float d = placement == StrokePlacement::Inside    ? width / 2
            : placement == StrokePlacement::Outside ? -width / 2
                                                    : 0;
  return {{r.min.x + d, r.min.y + d}, {r.max.x - d, r.max.y - d}};
}

// Clockwise outline of a rectangle with its own radius per corner, into the draw list's path.
void rounded_rect_path(ImDrawList& list, Rect r, CornerRadii radii) {
  // No radius passes half the shorter side, or the arcs of neighbouring corners would overlap: a
  // 30 by 10 rectangle with radius 8 gets 5.
  const float limit = std::max(0.0f, std::min(r.width(), r.height()) / 2);
  auto corner = [&](float radius, Point sharp, Point centre, int from_of_12, int to_of_12) {
    float rad = std::min(radius, limit);
    if (rad <= 0) {
      list.PathLineTo(im(sharp));
    } else {
      // The angles are twelfths of a full turn: 0 points right, 3 down, 6 left and 9 up, as y
      // grows downwards.
      list.PathArcToFast(ImVec2(centre.x, centre.y), rad, from_of_12, to_of_12);
    }
  };
  const float tl = std::min<float>(radii.top_left, limit), tr = std::min<float>(radii.top_right, limit);
  const float br = std::min<float>(radii.bottom_right, limit), bl = std::min<float>(radii.bottom_left, limit);
  corner(tl, r.min, {r.min.x + tl, r.min.y + tl}, 6, 9);
  corner(tr, {r.max.x, r.min.y}, {r.max.x - tr, r.min.y + tr}, 9, 12);
  corner(br, r.max, {r.max.x - br, r.max.y - br}, 0, 3);
  corner(bl, {r.min.x, r.max.y}, {r.min.x + bl, r.max.y - bl}, 3, 6);
}

// One call of the toolkit takes at most 65,535 vertices: a stroke takes up to four a point, a fill two. A
// stroke also keeps forty bytes a point on the stack while it is drawn.
constexpr std::size_t stroke_points_per_call = 8'000;
constexpr std::size_t fill_points_per_call = 32'000;

// The box around the points, widened by a margin.
Rect bounds(std::span<const Point> points, float margin) {
  // Reads the first point, so the span must not be empty.
  Rect box{points.front(), points.front()};
  for (Point p : points) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return {{box.min.x - margin, box.min.y - margin}, {box.max.x + margin, box.max.y + margin}};
}

// Boxes that only share an edge count as meeting.
bool meets(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

unsigned int imgui_colour(Colour c) {
  Colour s = unpremultiply(c);
  return IM_COL32(s.r, s.g, s.b, s.a);
}

// Works on the points already in the list's path. Neither toolkit call here empties it, so one
// outline serves both fill and stroke; without the clearing at the end, the next shape would begin
// with these points.
void ImGuiPainter::fill_and_stroke_path(bool closed, Colour fill, Stroke stroke) {
  if (closed && fill.a > 0 && list_._Path.Size >= 3) {
    list_.AddConvexPolyFilled(list_._Path.Data, list_._Path.Size, imgui_colour(fill));
  }
  if (stroke.visible()) {
    list_.AddPolyline(list_._Path.Data, list_._Path.Size, imgui_colour(stroke.colour),
                      closed ? ImDrawFlags_Closed : ImDrawFlags_None, stroke.width);
  }
  list_.PathClear();
}

bool ImGuiPainter::in_sight(Rect box) const {
  return meets(box, clip_rect());
}

void ImGuiPainter::circle(Point centre, float radius, Colour fill, Stroke stroke) {
  // The box is widened by the whole stroke width and one unit more, so that a circle whose edge
  // just reaches into the clip is still drawn.
  const float reach = std::abs(radius) + stroke.width + 1;
  if (!in_sight({{centre.x - reach, centre.y - reach}, {centre.x + reach, centre.y + reach}})) return;
  if (fill.a > 0) list_.AddCircleFilled(im(centre), radius, imgui_colour(fill));
  if (stroke.visible()) list_.AddCircle(im(centre), radius, imgui_colour(stroke.colour), 0, stroke.width);
}

void ImGuiPainter::ellipse(Point centre, Point radii, Colour fill, Stroke stroke) {
  const Point reach{std::abs(radii.x) + stroke.width + 1, std::abs(radii.y) + stroke.width + 1};
  if (!in_sight({{centre.x - reach.x, centre.y - reach.y}, {centre.x + reach.x, centre.y + reach.y}})) return;
  const int n = segments_for_radius(std::max(radii.x, radii.y));
  for (int i = 0; i < n; ++i) {
    // The angle stops one step short of the full turn; the closed outline joins the last point to
    // the first.
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    list_.PathLineTo(ImVec2(centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)));
  }
  fill_and_stroke_path(true, fill, stroke);
}

void ImGuiPainter::line_segment(Point a, Point b, Stroke stroke) {
  if (stroke.visible()) list_.AddLine(im(a), im(b), imgui_colour(stroke.colour), stroke.width);
}

void ImGuiPainter::path(std::span<const Point> points, bool closed, Colour fill, Stroke stroke) {
  if (points.size() <= stroke_points_per_call) {
    for (Point p : points) list_.PathLineTo(im(p));
    fill_and_stroke_path(closed, fill, stroke);
    return;
  }
  if (closed && fill.a > 0) fill_in_parts(points, fill);
  if (stroke.visible()) stroke_in_parts(points, closed, stroke);
}

// A fan of convex outlines from the first point, each within the toolkit's limit; without the soft edge,
// which would show as a seam where two of them meet.
void ImGuiPainter::fill_in_parts(std::span<const Point> points, Colour fill) {
  // The flags belong to the whole draw list, so they are put back after the last part.
  const ImDrawListFlags flags = list_.Flags;
  list_.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (std::size_t first = 1; first + 1 < points.size();) {
    // One place is kept for the first point of the path, which starts every part. With 40,000
    // points the parts are 1 to 31,999 and 31,999 to 39,999; the shared point gives both the same
    // edge, so no wedge is missing between them.
    const std::size_t end = std::min(points.size(), first + fill_points_per_call - 1);
    const std::span<const Point> part = points.subspan(first, end - first);
    std::optional<Rect> box = bounds(part, 1);
    // The fan's first point is not in the part but belongs to its outline; without it, a part that
    // crosses the view on its way to that point could be dropped.
    take_in(box, bounds(points.first(1), 1));
    if (in_sight(*box)) {
      list_.PathLineTo(im(points.front()));
      for (Point p : part) list_.PathLineTo(im(p));
      list_.PathFillConvex(imgui_colour(fill));
    }
    first = end - 1;
  }
  list_.Flags = flags;
}

// Open pieces of the line, each within the toolkit's limit and sharing its first point with the end of the
// one before; the pieces out of sight are left out.
void ImGuiPainter::stroke_in_parts(std::span<const Point> points, bool closed, Stroke stroke) {
  const ImU32 colour = imgui_colour(stroke.colour);
  const float margin = stroke.width + 1;
  for (std::size_t first = 0; first + 1 < points.size();) {
    // 20,000 points give the pieces 0 to 7,999, 7,999 to 15,998 and 15,998 to 19,999. PathStroke
    // empties the path, so each piece starts afresh.
    const std::size_t end = std::min(points.size(), first + stroke_points_per_call);
    const std::span<const Point> part = points.subspan(first, end - first);
    if (in_sight(bounds(part, margin))) {
      for (Point p : part) list_.PathLineTo(im(p));
      list_.PathStroke(colour, ImDrawFlags_None, stroke.width);
    }
    first = end - 1;
  }
  // The pieces are all open, so the side from the last point back to the first is drawn by itself.
  const Point closing[] = {points.back(), points.front()};
  if (closed && in_sight(bounds(closing, margin)))
    list_.AddLine(im(points.back()), im(points.front()), colour, stroke.width);
}

void ImGuiPainter::rect(Rect r, CornerRadii radii, Colour fill, Stroke stroke, StrokePlacement placement) {
  // The outline is built once for the fill and again for the stroke, because the stroke's may be
  // shifted and the path is emptied in between.
  if (fill.a > 0) {
    rounded_rect_path(list_, r, radii);
    fill_and_stroke_path(true, fill, no_stroke);
  }
  if (stroke.visible()) {
    rounded_rect_path(list_, placed_rect(r, stroke.width, placement), radii);
    fill_and_stroke_path(true, transparent, stroke);
  }
}

void ImGuiPainter::quadratic_bezier(const std::array<Point, 3>& points, bool closed, Colour fill,
                                    Stroke stroke) {
  // The toolkit's curve calls start from the last point in the path, so the first point must be
  // there before them.
  list_.PathLineTo(im(points[0]));
  list_.PathBezierQuadraticCurveTo(im(points[1]), im(points[2]));
  fill_and_stroke_path(closed, fill, stroke);
}

void ImGuiPainter::cubic_bezier(const std::array<Point, 4>& points, bool closed, Colour fill, Stroke stroke) {
  list_.PathLineTo(im(points[0]));
  list_.PathBezierCubicCurveTo(im(points[1]), im(points[2]), im(points[3]));
  fill_and_stroke_path(closed, fill, stroke);
}

void ImGuiPainter::line_segments(std::span<const std::array<Point, 2>> segments, Stroke stroke) {
  for (const auto& s : segments) line_segment(s[0], s[1], stroke);
}

void ImGuiPainter::text(Point position, const LaidOutText& text, Colour fallback,
                        std::optional<Colour> override_colour, float angle) {
  if (text.empty()) return;
  const Colour colour = text_colour(text, fallback, override_colour);
  if (colour.a == 0) return;
  const ImU32 col = imgui_colour(colour);
  // Glyph boxes and the ascent are in the font's own size: text of size 26 from a font of size 13
  // is scaled by 2. The first section's size and the one colour serve the whole text.
  const float scale = text.sections.front().font_size / font_.FontSize;
  const float ascent = font_.Ascent * scale;
  const float cos_a = std::cos(angle), sin_a = std::sin(angle);
  // Turns an offset from the text's position about that position; a positive angle turns clockwise
  // on screen. Glyph corners are worked out unturned and turned last.
  auto turned = [&](float x, float y) {
    return ImVec2(position.x + x * cos_a - y * sin_a, position.y + x * sin_a + y * cos_a);
  };
  // The quads take their pixels from the font's atlas, so its texture has to be current while they
  // are added, and the one before is restored afterwards.
  list_.PushTextureID(font_.ContainerAtlas->TexID);
  std::vector<Glyph> glyphs;
  for_each_row_in_clip(text, position, angle, clip_rect(), [&](const RowSpan& part) {
    glyphs.clear();
    text.rows.append_glyphs(part, glyphs);
    for (const Glyph& g : glyphs) {
      const ImFontGlyph* glyph = find_glyph(font_, g.character);
      if (glyph == nullptr || !glyph->Visible) continue;
      const float x = part.position.x + g.x;
      const float top = part.position.y + g.y - ascent;
      const float x0 = x + glyph->X0 * scale, x1 = x + glyph->X1 * scale;
      const float y0 = top + glyph->Y0 * scale, y1 = top + glyph->Y1 * scale;
      // Reserved glyph by glyph, so that no call of the toolkit passes its limit of vertices.
      list_.PrimReserve(6, 4);
      list_.PrimQuadUV(turned(x0, y0), turned(x1, y0), turned(x1, y1), turned(x0, y1),
                       ImVec2(glyph->U0, glyph->V0), ImVec2(glyph->U1, glyph->V0),
                       ImVec2(glyph->U1, glyph->V1), ImVec2(glyph->U0, glyph->V1), col);
    }
  });
  list_.PopTextureID();
}

LaidOutText ImGuiPainter::layout_text(std::string_view text, float font_size, float wrap_width, Colour colour,
                                      TextAlign align) const {
  TextLayoutCache& layouts = layouts_ ? *layouts_ : toolkit_frame_layouts();
  return layouts.layout(font_, text, font_size, wrap_width, colour, align);
}

Rect ImGuiPainter::clip_rect() const {
  ImVec2 a = list_.GetClipRectMin();
  ImVec2 b = list_.GetClipRectMax();
  return {{a.x, a.y}, {b.x, b.y}};
}

void ImGuiPainter::push_clip(Rect r) {
  // The last argument intersects the rectangle with the current clip, so a nested clip can only
  // narrow what shows.
  list_.PushClipRect(im(r.min), im(r.max), true);
}

void ImGuiPainter::pop_clip() {
  list_.PopClipRect();
}

}  // namespace vel
