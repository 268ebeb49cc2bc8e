#pragma once

#include <string>

#include "model/geometry.hpp"
#include "settings/record_text.hpp"

// Points "(x:1.0,y:2.0)" and rectangles "(min:point,max:point)" in the stored settings.
namespace vel {

void write_point(std::string& out, Point p);
void write_rect(std::string& out, const Rect& r);
Point read_point(RecordReader& reader, const RecordValue& value);
Rect read_rect(RecordReader& reader, const RecordValue& value);

}  // namespace vel
