#pragma once

#include <string>
#include <string_view>

#include "ui/painter/painter_shapes.hpp"

// SVG elements of recorded shapes: the export writes exactly what the canvas paints.
namespace vel {

// Appends the SVG of one shape; a group writes its members in order, a clipped group inside a group that
// refers to a clip path of its rectangle.
void write_svg_shapes(std::string& out, const Shape& shape);

// Appends one path element; an open path is never filled.
void write_svg_path(std::string& out, std::string_view data, bool closed, Colour fill, Stroke stroke);

// " fill=..." with the straight-alpha colour and its opacity when not opaque; fill="none" when transparent.
std::string svg_fill_attributes(Colour colour);

// " stroke=... stroke-width=..." likewise; nothing for a transparent colour or a width of 0 or less.
std::string svg_stroke_attributes(Colour colour, float width);

// "&", "<", ">" and the double quote as entities; characters that XML 1.0 cannot hold are left out, so
// that a picture or page with any name in it stays well-formed.
std::string escape_svg_text(std::string_view text);

// A 32-bit float in its shortest decimal form that reads back the same, without exponent.
std::string svg_number(float value);

}  // namespace vel
