/*
 * Draws tables, databases and their relationships in entity-relationship style. Table and database
 * boxes are painted in layers: body, name band, dividing line and outline, then the text under a
 * clip, with text that lies wholly outside skipped. Row positions and font sizes are multiples of
 * the zoom, while outline widths are limited to a range. A relationship with a cardinality becomes
 * a plain line with a marker at each end, built from the outward direction of its end segment;
 * without one it is passed on to paint_connection.
 */
#include "paint/erd_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/text/unicode.hpp"
#include "paint/connection_painter.hpp"
#include "paint/paint_units.hpp"

namespace vel {

namespace {

constexpr Colour erd_outline = rgb(40, 40, 40);
constexpr Colour table_body = rgb(255, 255, 255);
constexpr Colour table_band = rgb(201, 231, 183);
constexpr Colour database_body = rgb(230, 255, 255);
constexpr Colour database_band = rgb(181, 255, 255);
constexpr Colour key_marker = rgb(154, 106, 0);
constexpr Colour type_grey = rgb(110, 110, 110);
constexpr Colour row_line_grey = rgb(150, 150, 150);

// A selected node has a fixed width of 2.5 at any zoom. Otherwise the width follows the zoom
// between 0.5 and 2, so zoom 3 still gives 2.
Stroke node_outline(float z, bool selected) {
  return selected ? Stroke{2.5f, selection_blue} : Stroke{std::clamp(z, 0.5f, 2.0f), erd_outline};
}

// Rounds only the upper corners, so the band follows the box at the top and ends straight at the
// dividing line.
CornerRadii top_corners(std::uint8_t r) {
  return {r, r, 0, 0};
}

std::string_view key_text(const Column& c) {
  // The order of the tests sets the precedence: a primary or foreign key hides the unique mark,
  // and only the primary and foreign marks are combined.
  if (c.primary_key) return c.references ? "PK FK" : "PK";
  if (c.references) return "FK";
  return c.unique ? "U" : "";
}

// Whether a text with its top-left corner at the position shows anything inside the area.
bool meets(const Rect& area, Point at, const LaidOutText& text) {
  // The comparisons are strict, so a text that merely touches the edge is left out. One that is
  // partly inside counts as visible and is cut by the clip.
  return !text.empty() && at.x < area.max.x && at.x + text.size.x > area.min.x && at.y < area.max.y &&
         at.y + text.size.y > area.min.y;
}

// A text drawn under the painter's clip, left out where it lies wholly outside the area.
void text_inside(Painter& p, const Rect& area, Point at, const LaidOutText& text) {
  if (meets(area, at, text)) paint_text(p, at, text);
}

// The text on one row, cut at the end with "…" where it is wider than the width; nothing where not even "…"
// fits.
LaidOutText fitted_text(Painter& p, std::string_view text, float size, Colour colour, float width) {
  LaidOutText whole = p.layout_text(text, size, no_wrap, colour, TextAlign::Left);
  // A text that fits is returned unchanged. The width may be negative when a column name has used
  // up the row, and any text with a width then falls through to the checks below.
  if (whole.size.x <= width || whole.rows.empty()) return whole;
  // What is left for letters beside the "…". With a width of 60 and a "…" of 8, the room is 52.
  const float room = width - p.layout_text("…", size, no_wrap, colour, TextAlign::Left).size.x;
  if (room < 0) return {};
  // Only the glyphs of the room are made, however long the text.
  TextRow kept{whole.rows.spans().front().position, {}};
  whole.rows.append_glyphs(whole.rows.part_of_row(whole.rows.spans().front(), 0, room), kept.glyphs);
  // Drops glyphs at the end that stick out of the room: with a room of 52, a glyph at 48 with
  // advance 7 ends at 55 and goes.
  while (!kept.glyphs.empty() && kept.glyphs.back().x + kept.glyphs.back().advance > room)
    kept.glyphs.pop_back();
  // Trailing spaces go first, so that "…" follows a visible character. If no glyph was left, the
  // result is "…" alone.
  return p.layout_text(std::string(unicode_trim_end(row_text(kept))) + "…", size, no_wrap, colour,
                       TextAlign::Left);
}

// The body, the name band over its top and the line under it, and the outline.
void paint_banded_box(Painter& p, const Rect& r, std::uint8_t radius, float band, Colour body,
                      Colour band_colour, Stroke outline) {
  // The order matters: the band covers the top of the body, and the outline comes last with a
  // transparent fill so that neither of them paints over it.
  p.rect(r, CornerRadii::same(radius), body, no_stroke, StrokePlacement::Inside);
  p.rect({r.min, {r.max.x, r.min.y + band}}, top_corners(radius), band_colour, no_stroke,
         StrokePlacement::Inside);
  p.line_segment({r.min.x, r.min.y + band}, {r.max.x, r.min.y + band}, outline);
  p.rect(r, CornerRadii::same(radius), transparent, outline, StrokePlacement::Inside);
}

void paint_table(Painter& p, std::string_view name, std::span<const Column> columns, float z, const Rect& r,
                 bool selected) {
  const auto radius = truncated_radius(3 * z);
  // The band is never taller than the box, so in a very low rectangle the dividing line falls on
  // the bottom edge and not below it.
  const float band = std::min(26 * z, r.height());
  const Stroke outline = node_outline(z, selected);
  p.rect(r, CornerRadii::same(radius), table_body, no_stroke, StrokePlacement::Inside);
  p.rect({r.min, {r.max.x, r.min.y + band}}, top_corners(radius), table_band, no_stroke,
         StrokePlacement::Inside);
  p.line_segment({r.min.x, r.min.y + band}, {r.max.x, r.min.y + band}, outline);
  p.rect(r, CornerRadii::same(radius), transparent, outline, StrokePlacement::Inside);

  // One unit less on each side keeps the text off the outline, which was drawn before it.
  const Rect inside{{r.min.x + 1, r.min.y + 1}, {r.max.x - 1, r.max.y - 1}};
  // The scope object lives until the function returns, so the title, the rows and the underlines
  // are all drawn under this clip.
  const ClipScope clip(p, inside);
  const auto title = p.layout_text(name, 13.5f * z, no_wrap, black, TextAlign::Left);
  // A title wider than the box stays centred and loses both its ends to the clip; unlike a column
  // type it gets no "…".
  text_inside(p, inside, {r.center().x - title.size.x / 2, r.min.y + band / 2 - title.size.y / 2}, title);
  if (columns.empty()) {
    const auto empty = p.layout_text("(geen kolommen)", 12 * z, no_wrap, type_grey, TextAlign::Left);
    // The text is centred 12.5 zoomed units below the band, exactly where the first column row
    // would have its middle.
    text_inside(p, inside, {r.center().x - empty.size.x / 2, r.min.y + band + 12.5f * z - empty.size.y / 2},
                empty);
    return;
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    // The middle of row i: rows are 19 high and start 3 below the band, all times the zoom. At
    // zoom 1, row 0 lies 12.5 below the band and row 1 at 31.5. The loop also runs over rows below
    // the box; their texts are dropped by text_inside.
    const float y = r.min.y + band + ((static_cast<float>(i) + 0.5f) * 19 + 3) * z;
    const std::string_view marker = key_text(c);
    if (!marker.empty()) {
      const auto text = p.layout_text(marker, 9.5f * z, no_wrap, key_marker, TextAlign::Left);
      text_inside(p, inside, {r.min.x + 5 * z, y - text.size.y / 2}, text);
    }
    // A "?" marks a column that may be null. A primary key never gets one, even if its not_null
    // flag is unset.
    const std::string label = c.primary_key || c.not_null ? c.name : c.name + "?";
    const auto text = p.layout_text(label, 12 * z, no_wrap, black, TextAlign::Left);
    const Point at{r.min.x + 30 * z, y - text.size.y / 2};
    text_inside(p, inside, at, text);
    // The underline is not a text and so does not pass through text_inside; it repeats the test to
    // appear only together with its name.
    if (c.primary_key && meets(inside, at, text))
      p.line_segment({at.x, y + 7 * z}, {at.x + text.size.x, y + 7 * z}, {0.8f * z, black});
    // The type keeps to the right of the name, cut where the two would meet.
    const float type_end = r.max.x - 6 * z;
    // The name comes first and the type gets what remains after a gap of 6. At zoom 1 in a table
    // from 0 to 200, a name of width 70 starts at 30 and ends at 100, and the type may take 194 -
    // 106 = 88.
    const auto type =
        fitted_text(p, unicode_trim(c.data_type), 12 * z, type_grey, type_end - (at.x + text.size.x + 6 * z));
    // The position follows from the measured width, so types line up on the right. An empty result
    // of fitted_text is skipped.
    text_inside(p, inside, {type_end - type.size.x, y - type.size.y / 2}, type);
  }
}

void paint_database(Painter& p, std::string_view name, float z, const Rect& r, bool selected) {
  const float band = std::min(30 * z, r.height());
  paint_banded_box(p, r, truncated_radius(6 * z), band, database_body, database_band,
                   node_outline(z, selected));
  const Point symbol_centre{r.min.x + 16 * z, r.min.y + band / 2};
  // The symbol is 14 by 16 zoomed units and ends 23 from the left, clear of the name at 31. Its
  // line width follows the zoom from 0.5 but stops at 1.2, so the small cylinder does not fill up
  // when zoomed in.
  paint_database_symbol(p,
                        {{symbol_centre.x - 7 * z, symbol_centre.y - 8 * z},
                         {symbol_centre.x + 7 * z, symbol_centre.y + 8 * z}},
                        std::min(std::clamp(z, 0.5f, 2.0f), 1.2f));
  // The name is limited to the band and is cut at its right edge, not shortened.
  const Rect band_area{r.min, {r.max.x, r.min.y + band}};
  const ClipScope clip(p, band_area);
  const auto title = p.layout_text(name, 14 * z, no_wrap, black, TextAlign::Left);
  text_inside(p, band_area, {r.min.x + 31 * z, r.min.y + band / 2 - title.size.y / 2}, title);
}

// Half an ellipse from angle a to angle b (degrees, y downwards) in 17 points.
void half_ellipse(std::vector<Point>& out, Point centre, float rx, float ry, float a, float b) {
  // Both ends are included, in steps of a sixteenth of the range. From 180 to 360 the points run
  // from left over the top to right; from 0 to 180 from right through the bottom to left.
  for (int k = 0; k <= 16; ++k) {
    const double angle = (a + k * (b - a) / 16.0) * std::numbers::pi / 180.0;
    out.push_back({centre.x + static_cast<float>(std::cos(angle)) * rx,
                   centre.y + static_cast<float>(std::sin(angle)) * ry});
  }
}

}  // namespace

void paint_erd_table(Painter& painter, ElementType kind, std::string_view name,
                     std::span<const Column> columns, float z, const Rect& r, bool selected) {
  if (kind == ElementType::DataObject) {
    paint_database(painter, name, z, r, selected);
  } else {
    paint_table(painter, name, columns, z, r, selected);
  }
}

void paint_database_symbol(Painter& painter, const Rect& r, float stroke_width) {
  if (stroke_width <= 0) return;
  const float rx = r.width() / 2, ry = 0.15f * r.height();
  // The centres lie one vertical radius inside the rectangle, so the curves just touch its top and
  // bottom.
  const Point top{r.center().x, r.min.y + ry}, bottom{r.center().x, r.max.y - ry};
  std::vector<Point> outline;
  // The upper half ends on the right, where the lower half begins, so the step between the lists
  // draws the right side. The repeated first point draws the left side.
  half_ellipse(outline, top, rx, ry, 180, 360);
  half_ellipse(outline, bottom, rx, ry, 0, 180);
  outline.push_back(outline.front());
  std::vector<Point> lid;
  // The front edge of the lid is a path of its own, because it is not part of the outer outline.
  half_ellipse(lid, top, rx, ry, 0, 180);
  const Stroke stroke{stroke_width, erd_outline};
  painter.path(outline, false, transparent, stroke);
  painter.path(lid, false, transparent, stroke);
}

void paint_table_icon(Painter& painter, bool database, const Rect& r) {
  // The icon is sized by the height alone; the width of the rectangle only affects where the
  // centre lies.
  const float h = r.height();
  const Point c = r.center();
  if (database) {
    const Rect box{{c.x - 0.3f * h, c.y - 0.375f * h}, {c.x + 0.3f * h, c.y + 0.375f * h}};
    // The same 0.15 of the height that paint_database_symbol uses for its curves. The fill covers
    // just the straight part between the ellipse centres and so does not stick out at the rounded
    // ends.
    const float inset = 0.15f * box.height();
    painter.rect({{box.min.x, box.min.y + inset}, {box.max.x, box.max.y - inset}}, {}, database_band,
                 no_stroke, StrokePlacement::Inside);
    paint_database_symbol(painter, box, 1.0f);
    return;
  }
  const Rect box{{c.x - 0.45f * h, c.y - 0.35f * h}, {c.x + 0.45f * h, c.y + 0.35f * h}};
  const Stroke outline{1.0f, erd_outline};
  const float band = 0.3f * box.height();
  painter.rect(box, {}, table_body, outline, StrokePlacement::Inside);
  painter.rect({box.min, {box.max.x, box.min.y + band}}, {}, table_band, outline, StrokePlacement::Inside);
  const float rows = box.height() - band;
  // The lines at one and two thirds divide the part below the band into three equal rows.
  for (float part : {1.0f / 3.0f, 2.0f / 3.0f}) {
    const float y = box.min.y + band + rows * part;
    painter.line_segment({box.min.x + 3, y}, {box.max.x - 3, y}, {0.8f, row_line_grey});
  }
}

void paint_erd_connection(Painter& painter, RelationshipType kind,
                          const std::optional<Cardinality>& cardinality, std::span<const Point> points,
                          float z, bool emphasised, Colour line, Colour background) {
  if (!cardinality) {
    paint_connection(painter, kind, points, emphasised, z, line, background);
    return;
  }
  // The end directions below read the second and the second-to-last point, so at least two are
  // needed.
  if (points.size() < 2) return;
  const Stroke stroke{emphasised ? 2.5f : 1.3f, line};
  // A fully transparent line is not drawn, but the markers are still painted with the same stroke.
  if (line.a > 0) painter.path(points, false, transparent, stroke);
  const float m = 12 * std::clamp(z, 0.5f, 2.0f);
  // The neighbour comes first in unit_direction, so the vector points out of the line towards the
  // node; the target end does the same with the last two points.
  paint_multiplicity_marker(painter, cardinality->source, stroke, background, points.front(),
                            unit_direction(points[1], points[0]), m);
  paint_multiplicity_marker(painter, cardinality->target, stroke, background, points.back(),
                            unit_direction(points[points.size() - 2], points.back()), m);
}

void paint_multiplicity_marker(Painter& painter, Multiplicity multiplicity, Stroke stroke, Colour background,
                               Point end, Point u, float m) {
  // Perpendicular to u and half of m long, provided u is a unit vector. With u = (1, 0) and m = 12
  // it is (0, -6), so a bar from +q to -q is 12 long.
  const Point q{u.y * m / 2, -u.x * m / 2};
  const bool many = multiplicity == Multiplicity::ZeroOrMany || multiplicity == Multiplicity::OneOrMany;
  const bool one = multiplicity == Multiplicity::ExactlyOne || multiplicity == Multiplicity::OneOrMany;
  const bool zero = multiplicity == Multiplicity::ZeroOrOne || multiplicity == Multiplicity::ZeroOrMany;
  if (many) {
    // The crow's foot spreads from one point on the line, m before the end, to three points on the
    // border. Without "many" a single bar at 0.55m takes its place.
    const Point base = end - u * m;
    painter.line_segment(base, end, stroke);
    painter.line_segment(base, end + q, stroke);
    painter.line_segment(base, end - q, stroke);
  } else {
    const Point c = end - u * (0.55f * m);
    painter.line_segment(c + q, c - q, stroke);
  }
  if (one) {
    // Placed behind the foot or the first bar, so exactly one shows two bars and one or many shows
    // a foot with a bar.
    const Point c = end - u * (1.5f * m);
    painter.line_segment(c + q, c - q, stroke);
  }
  // Drawn last and filled with the background, so the line does not show through. It covers 1.5m
  // to 2.1m before the end: for m = 12, from 18 to 25.2.
  if (zero) painter.circle(end - u * (1.8f * m), 0.3f * m, background, stroke);
}

}  // namespace vel
