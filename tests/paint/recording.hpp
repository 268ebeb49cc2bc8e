#pragma once

#include <gtest/gtest.h>

#include <string>

#include "export/svg_shapes.hpp"
#include "ui/painter/painter_fixture.hpp"

namespace vel::testing {

// A recorder over the carried font, with the recording as SVG text for comparing two drawings.
struct Recording {
  ShapeRecorder painter{carried_font()};

  std::string svg() const {
    std::string out;
    for (const Shape& s : painter.shapes()) write_svg_shapes(out, s);
    return out;
  }
  template <class T>
  std::vector<const T*> all() const {
    return shapes_of<T>(painter);
  }
};

#define EXPECT_POINT_NEAR(got, want)           \
  do {                                         \
    const ::vel::Point got_ = (got);           \
    const ::vel::Point want_ = (want);         \
    EXPECT_NEAR(got_.x, want_.x, 1e-3) << "x"; \
    EXPECT_NEAR(got_.y, want_.y, 1e-3) << "y"; \
  } while (false)

}  // namespace vel::testing
