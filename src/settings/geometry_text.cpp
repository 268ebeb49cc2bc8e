/*
 * Writes points and rectangles as named records and reads them back, with errors kept in the
 * caller's RecordReader.
 */
#include "settings/geometry_text.hpp"

#include <array>

namespace vel {

namespace {

constexpr std::array<std::string_view, 2> point_fields = {"x", "y"};
constexpr std::array<std::string_view, 2> rect_fields = {"min", "max"};

}  // namespace

void write_point(std::string& out, Point p) {
  out += "(x:";
  write_record_number(out, p.x);
  out += ",y:";
  write_record_number(out, p.y);
  out += ')';
}

void write_rect(std::string& out, const Rect& r) {
  out += "(min:";
  write_point(out, r.min);
  out += ",max:";
  write_point(out, r.max);
  out += ')';
}

Point read_point(RecordReader& reader, const RecordValue& value) {
  auto f = reader.fields(&value, point_fields, "struct Point");
  // Braces evaluate from left to right, so an error in x is kept over one in y.
  return {reader.number(reader.required(value, f, 0)), reader.number(reader.required(value, f, 1))};
}

Rect read_rect(RecordReader& reader, const RecordValue& value) {
  auto f = reader.fields(&value, rect_fields, "struct Rect");
  const RecordValue* min = reader.required(value, f, 0);
  const RecordValue* max = reader.required(value, f, 1);
  // A missing corner was already reported by required; the default rectangle only fills the gap
  // until the caller checks for failure.
  if (!min || !max) return {};
  return {read_point(reader, *min), read_point(reader, *max)};
}

}  // namespace vel
