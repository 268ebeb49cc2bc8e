#pragma once

#include "model/geometry.hpp"

namespace vel {

// How a view is laid onto the screen: a model point p is drawn at p × zoom + offset.
struct ViewTransform {
  float zoom = 1.0f;
  Point offset;
};

inline Point to_screen(const ViewTransform& t, Point p) {
  return {p.x * t.zoom + t.offset.x, p.y * t.zoom + t.offset.y};
}

// Corner by corner.
inline Rect to_screen(const ViewTransform& t, const Rect& r) {
  return {to_screen(t, r.min), to_screen(t, r.max)};
}

inline Point to_model(const ViewTransform& t, Point s) {
  return {(s.x - t.offset.x) / t.zoom, (s.y - t.offset.y) / t.zoom};
}

}  // namespace vel
