#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "model/geometry.hpp"
#include "ui/text_layout.hpp"

namespace vel {

// Calls `visit(row, glyphs)` for each row of a text, drawn with its top-left corner at `position` and turned
// by `angle` around it, that may meet the clip rectangle, with the glyphs of the row that may meet it (in a
// turned text, all of them). A glyph may reach a font size beyond its row's line. Rows lie top to bottom and
// glyphs left to right, so an upright text is searched, not walked.
template <class Visit>
void for_each_row_in_clip(const LaidOutText& text, Point position, float angle, const Rect& clip,
                          Visit visit) {
  if (text.empty()) return;
  const float size = text.sections.front().font_size;
  const float cos_a = std::cos(angle), sin_a = std::sin(angle);
  auto turned = [&](float x, float y) {
    return Point{position.x + x * cos_a - y * sin_a, position.y + x * sin_a + y * cos_a};
  };
  auto row_meets_clip = [&](const TextRow& row) {
    const float width = row.glyphs.empty() ? 0 : row.glyphs.back().x + row.glyphs.back().advance;
    const float x0 = row.position.x - size, x1 = row.position.x + width + size;
    const float y0 = row.position.y - size, y1 = row.position.y + 2 * size;
    const Point corners[] = {turned(x0, y0), turned(x1, y0), turned(x1, y1), turned(x0, y1)};
    Point low = corners[0], high = corners[0];
    for (const Point& at : corners) {
      low = {std::fmin(low.x, at.x), std::fmin(low.y, at.y)};
      high = {std::fmax(high.x, at.x), std::fmax(high.y, at.y)};
    }
    return high.x >= clip.min.x && low.x <= clip.max.x && high.y >= clip.min.y && low.y <= clip.max.y;
  };
  const bool upright = angle == 0;
  std::span<const TextRow> rows = text.rows.all();
  if (upright) {
    rows = rows.subspan(static_cast<std::size_t>(
        std::ranges::partition_point(
            rows, [&](const TextRow& row) { return position.y + row.position.y + 2 * size < clip.min.y; }) -
        rows.begin()));
  }
  for (const TextRow& row : rows) {
    if (upright && position.y + row.position.y - size > clip.max.y) break;
    if (!row_meets_clip(row)) continue;
    std::span<const Glyph> glyphs = row.glyphs;
    if (upright) {
      const float left = clip.min.x - position.x - row.position.x - size;
      const float right = clip.max.x - position.x - row.position.x + size;
      const auto first =
          std::ranges::partition_point(glyphs, [&](const Glyph& g) { return g.x + g.advance < left; });
      const auto last =
          std::ranges::partition_point(first, glyphs.end(), [&](const Glyph& g) { return g.x <= right; });
      glyphs = std::span<const Glyph>(first, last);
    }
    visit(row, glyphs);
  }
}

}  // namespace vel
