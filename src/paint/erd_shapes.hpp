#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "model/records.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// The ERD notation in screen units at zoom z: tables with a name band and one row per column, databases as
// containers with a cylinder, and table relationships with crow's-foot ends.

// The database shape for a Data Object, the table shape for any other kind. Rows that do not fit inside the
// rectangle less one unit are not drawn.
void paint_erd_table(Painter& painter, ElementType kind, std::string_view name,
                     std::span<const Column> columns, float z, const Rect& r, bool selected);

// The cylinder outline in the rectangle.
void paint_database_symbol(Painter& painter, const Rect& r, float stroke_width);

// The palette icons of the table and database tools.
void paint_table_icon(Painter& painter, bool database, const Rect& r);

// A relationship line of an ERD view: with a cardinality a plain line with a multiplicity marker at each end,
// without one an ordinary connection.
void paint_erd_connection(Painter& painter, RelationshipType kind,
                          const std::optional<Cardinality>& cardinality, std::span<const Point> points,
                          float z, bool emphasised, Colour line, Colour background);

// One end marker at the end point, u pointing out of the line, of size m.
void paint_multiplicity_marker(Painter& painter, Multiplicity multiplicity, Stroke stroke, Colour background,
                               Point end, Point u, float m);

}  // namespace vel
