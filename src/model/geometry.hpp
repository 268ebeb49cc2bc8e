#pragma once

#include <algorithm>
#include <optional>

namespace vel {

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  Point min;
  Point max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Point center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
  bool contains(Point p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect rect_from_min_size(Point min, float w, float h) {
  return {min, {min.x + w, min.y + h}};
}

// The part both rectangles cover; when they do not meet, an empty rectangle at the edge of the first.
inline Rect intersection(const Rect& a, const Rect& b) {
  const Point min{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
  return {min, {std::max(min.x, std::min(a.max.x, b.max.x)), std::max(min.y, std::min(a.max.y, b.max.y))}};
}

// Grows the box to hold the rectangle; an absent box becomes the rectangle.
inline void take_in(std::optional<Rect>& box, const Rect& r) {
  if (!box) {
    box = r;
    return;
  }
  box->min = {std::min(box->min.x, r.min.x), std::min(box->min.y, r.min.y)};
  box->max = {std::max(box->max.x, r.max.x), std::max(box->max.y, r.max.y)};
}

}  // namespace vel
