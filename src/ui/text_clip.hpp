#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "model/geometry.hpp"
#include "ui/text_layout.hpp"

namespace vel {

// Calls `visit(part)` for each row of a text, drawn with its top-left corner at `position` and turned by
// `angle` around it, that may meet the clip rectangle, with the part of the row whose glyphs may meet it. A
// glyph may reach a font size beyond its row's line. Rows lie one under the other and glyphs one after the
// other, so both are searched along the text's own directions, not walked: a text of a million characters
// costs what its rows in the clip cost.
template <class Visit>
void for_each_row_in_clip(const LaidOutText& text, Point position, float angle, const Rect& clip,
                          Visit visit) {
  if (text.empty()) return;
  const float size = text.sections.front().font_size;
  const float cos_a = std::cos(angle), sin_a = std::sin(angle);
  auto turned = [&](float x, float y) {
    return Point{position.x + x * cos_a - y * sin_a, position.y + x * sin_a + y * cos_a};
  };
  auto row_meets_clip = [&](const RowSpan& row) {
    const float x0 = row.position.x + row.first_x - size, x1 = row.position.x + row.end_x + size;
    const float y0 = row.position.y - size, y1 = row.position.y + 2 * size;
    const Point corners[] = {turned(x0, y0), turned(x1, y0), turned(x1, y1), turned(x0, y1)};
    Point low = corners[0], high = corners[0];
    for (const Point& at : corners) {
      low = {std::fmin(low.x, at.x), std::fmin(low.y, at.y)};
      high = {std::fmax(high.x, at.x), std::fmax(high.y, at.y)};
    }
    return high.x >= clip.min.x && low.x <= clip.max.x && high.y >= clip.min.y && low.y <= clip.max.y;
  };
  // The clip's reach along the rows (across) and down them, measured in the text's own frame.
  float across_low = -INFINITY, across_high = INFINITY, down_low = -INFINITY, down_high = INFINITY;
  if (std::isfinite(clip.min.x) && std::isfinite(clip.min.y) && std::isfinite(clip.max.x) &&
      std::isfinite(clip.max.y)) {
    across_low = down_low = INFINITY;
    across_high = down_high = -INFINITY;
    for (const Point& at :
         {clip.min, Point{clip.max.x, clip.min.y}, clip.max, Point{clip.min.x, clip.max.y}}) {
      const float dx = at.x - position.x, dy = at.y - position.y;
      const float across = dx * cos_a + dy * sin_a, down = dy * cos_a - dx * sin_a;
      across_low = std::fmin(across_low, across);
      across_high = std::fmax(across_high, across);
      down_low = std::fmin(down_low, down);
      down_high = std::fmax(down_high, down);
    }
  }
  std::span<const RowSpan> rows = text.rows.spans();
  rows = rows.subspan(static_cast<std::size_t>(
      std::ranges::partition_point(rows,
                                   [&](const RowSpan& row) { return row.position.y + 2 * size < down_low; }) -
      rows.begin()));
  for (const RowSpan& row : rows) {
    if (row.position.y - size > down_high) break;
    if (!row_meets_clip(row)) continue;
    visit(
        text.rows.part_of_row(row, across_low - row.position.x - size, across_high - row.position.x + size));
  }
}

}  // namespace vel
