/*
 * Writes recorded shapes as SVG elements, appended to one growing string. write_svg_shapes picks
 * the writer by the kind of the shape, and a group calls it again for its members, so they come
 * out in painting order. Stored colours have their alpha multiplied in and are made straight
 * before they become hex digits, with the opacity in an attribute of its own. Coordinates go
 * through svg_number, which keeps the output the same in any locale.
 */
#include "export/svg_shapes.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

#include "interchange/xml_escape.hpp"
#include "ui/font_metrics.hpp"

namespace vel {

namespace {

// Expects a colour that is already straight; the buffer holds exactly "#rrggbb" and the closing
// zero.
std::string hex_colour(Colour straight) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", straight.r, straight.g, straight.b);
  return buf;
}

// An alpha of 51 gives 51 / 255 = "0.2".
std::string opacity(Colour c) {
  return svg_number(static_cast<float>(c.a) / 255.0f);
}

void append_point(std::string& out, Point p) {
  out += svg_number(p.x);
  out += ' ';
  out += svg_number(p.y);
}

// "M" and the first point, then the curve's letter and its other points, blank-separated.
std::string curve_data(char letter, std::span<const Point> points) {
  // Needs at least one point. For 'Q' and the points (0,0), (5,10) and (10,0) the result is "M0 0
  // Q5 10 10 0".
  std::string data = "M";
  append_point(data, points[0]);
  data += ' ';
  data += letter;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (i > 1) data += ' ';
    append_point(data, points[i]);
  }
  return data;
}

Rect placed(const RectShape& r) {
  // SVG centres a stroke on the outline, so the rectangle is moved by half the stroke width
  // instead. With a width of 2, a side from 0 to 100 becomes 1 to 99 for an inside stroke, which
  // then covers 0 to 2 at the left edge, and -1 to 101 for an outside one.
  const float d = r.placement == StrokePlacement::Inside    ? r.stroke.width / 2
                  : r.placement == StrokePlacement::Outside ? -r.stroke.width / 2
                                                            : 0.0f;
  return {{r.rect.min.x + d, r.rect.min.y + d}, {r.rect.max.x - d, r.rect.max.y - d}};
}

void write_text(std::string& out, const TextShape& t) {
  // Also guards the look at the first section below, whose font size is used for all rows.
  if (t.text.sections.empty()) return;
  const Colour colour = text_colour(t.text, t.fallback, t.override_colour);
  const std::string fill = svg_fill_attributes(colour);
  const std::string size = svg_number(carried_em_size(t.text.sections.front().font_size));
  const bool turned = t.angle != 0;
  // SVG turns in degrees where the shape holds radians. One group turns all rows together about
  // the text's position, so the rows can be placed as if the text were level.
  if (turned) {
    out += "<g transform=\"rotate(" + svg_number(t.angle * 180 / std::numbers::pi_v<float>) + " " +
           svg_number(t.position.x) + " " + svg_number(t.position.y) + ")\">";
  }
  for (const TextRow& row : t.text.rows) {
    const std::string text = row_text(row);
    // A row of nothing but white space paints nothing. The lines below need a row with at least
    // one glyph.
    if (text.find_first_not_of(" \t\n\r\f\v") == std::string::npos) continue;
    const Glyph& first = row.glyphs.front();
    const Glyph& last = row.glyphs.back();
    // The length runs from the start of the first glyph to the end of the last one's advance: a
    // first glyph at 0 and a last one at 40 with advance 6 give 46. A viewer that falls back to
    // another font then still fits the row into the width it has on the canvas. Blanks are
    // preserved because they are part of that width.
    out += "<text x=\"" + svg_number(t.position.x + row.position.x + first.x) + "\" y=\"" +
           svg_number(t.position.y + row.position.y + first.y) + "\" textLength=\"" +
           svg_number(last.x + last.advance - first.x) +
           "\" lengthAdjust=\"spacingAndGlyphs\" font-family=\"Ubuntu, 'Helvetica Neue', Arial, sans-serif\" "
           "font-weight=\"300\" font-size=\"" +
           size + "\" xml:space=\"preserve\"" + fill + ">" + escape_svg_text(text) + "</text>";
  }
  if (turned) out += "</g>";
}

struct ShapeWriter {
  std::string& out;

  void operator()(const GroupShape& g) const {
    // Without a clip the group leaves no element of its own; its members stand directly in the
    // parent.
    if (!g.clip) {
      for (const Shape& s : g.members) write_svg_shapes(out, s);
      return;
    }
    // Named by where it starts in the output, so that every clip of one picture has its own id.
    const std::string id = "clip" + std::to_string(out.size());
    out += "<clipPath id=\"" + id + "\"><rect x=\"" + svg_number(g.clip->min.x) + "\" y=\"" +
           svg_number(g.clip->min.y) + "\" width=\"" + svg_number(g.clip->width()) + "\" height=\"" +
           svg_number(g.clip->height()) + "\"/></clipPath><g clip-path=\"url(#" + id + ")\">";
    for (const Shape& s : g.members) write_svg_shapes(out, s);
    out += "</g>";
  }
  void operator()(const CircleShape& c) const {
    out += "<circle cx=\"" + svg_number(c.centre.x) + "\" cy=\"" + svg_number(c.centre.y) + "\" r=\"" +
           svg_number(c.radius) + "\"" + svg_fill_attributes(c.fill) +
           svg_stroke_attributes(c.stroke.colour, c.stroke.width) + "/>";
  }
  void operator()(const EllipseShape& e) const {
    out += "<ellipse cx=\"" + svg_number(e.centre.x) + "\" cy=\"" + svg_number(e.centre.y) + "\" rx=\"" +
           svg_number(e.radii.x) + "\" ry=\"" + svg_number(e.radii.y) + "\"" + svg_fill_attributes(e.fill) +
           svg_stroke_attributes(e.stroke.colour, e.stroke.width) + "/>";
  }
  void operator()(const LineSegmentShape& l) const {
    out += "<line x1=\"" + svg_number(l.points[0].x) + "\" y1=\"" + svg_number(l.points[0].y) + "\" x2=\"" +
           svg_number(l.points[1].x) + "\" y2=\"" + svg_number(l.points[1].y) + "\"" +
           svg_stroke_attributes(l.stroke.colour, l.stroke.width) + "/>";
  }
  void operator()(const PathShape& p) const {
    // Gives "M0 0 L5 5 " for two points; the closing "Z" is left to write_svg_path.
    std::string data;
    for (std::size_t i = 0; i < p.points.size(); ++i) {
      data += i == 0 ? "M" : "L";
      append_point(data, p.points[i]);
      data += ' ';
    }
    write_svg_path(out, data, p.closed, p.fill, p.stroke);
  }
  void operator()(const RectShape& r) const {
    // The fill follows the moved outline too. An SVG rectangle has one rounding for all its
    // corners, so the top-left radius stands for the four.
    const Rect at = placed(r);
    out += "<rect x=\"" + svg_number(at.min.x) + "\" y=\"" + svg_number(at.min.y) + "\" width=\"" +
           svg_number(at.width()) + "\" height=\"" + svg_number(at.height()) + "\" rx=\"" +
           std::to_string(r.radii.top_left) + "\"" + svg_fill_attributes(r.fill) +
           svg_stroke_attributes(r.stroke.colour, r.stroke.width) + "/>";
  }
  void operator()(const TextShape& t) const { write_text(out, t); }
  void operator()(const QuadraticBezierShape& q) const {
    write_svg_path(out, curve_data('Q', q.points), q.closed, q.fill, q.stroke);
  }
  void operator()(const CubicBezierShape& c) const {
    write_svg_path(out, curve_data('C', c.points), c.closed, c.fill, c.stroke);
  }
};

}  // namespace

std::string svg_number(float value) {
  char buf[64];
  // The shortest form that reads back the same, so 0.1f gives "0.1" and not a long tail of digits.
  // The buffer has room for the 39 digits of the largest float and for the long row of zeros of
  // the smallest.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return {buf, end};
}

std::string svg_fill_attributes(Colour colour) {
  // Tested first, because a fully transparent colour has no straight colour to recover. "none"
  // must be spelled out, since SVG fills with black when the attribute is missing.
  if (colour.a == 0) return " fill=\"none\"";
  const std::string hex = hex_colour(unpremultiply(colour));
  if (colour.a == 255) return " fill=\"" + hex + "\"";
  return " fill=\"" + hex + "\" fill-opacity=\"" + opacity(colour) + "\"";
}

std::string svg_stroke_attributes(Colour colour, float width) {
  // Here leaving the attributes out is enough, as SVG draws no stroke by default. The negated
  // comparison also turns away a width that is not a number.
  if (colour.a == 0 || !(width > 0)) return {};
  const std::string start =
      " stroke=\"" + hex_colour(unpremultiply(colour)) + "\" stroke-width=\"" + svg_number(width) + "\"";
  if (colour.a == 255) return start;
  return start + " stroke-opacity=\"" + opacity(colour) + "\"";
}

std::string escape_svg_text(std::string_view text) {
  return escape_xml(text);
}

void write_svg_path(std::string& out, std::string_view data, bool closed, Colour fill, Stroke stroke) {
  out += "<path d=\"";
  out += data;
  if (closed) out += "Z";
  out += "\"";
  // An open path would be filled with black without this, as if its ends were joined.
  out += closed ? svg_fill_attributes(fill) : std::string(" fill=\"none\"");
  out += svg_stroke_attributes(stroke.colour, stroke.width);
  out += " stroke-linejoin=\"round\"/>";
}

void write_svg_shapes(std::string& out, const Shape& shape) {
  // ShapeWriter needs an overload for each kind a shape can hold, or this does not compile.
  std::visit(ShapeWriter{out}, shape.kind);
}

}  // namespace vel
