/*
 * Computes the screen rectangles of a RACI matrix and turns drops on it into positions in the row
 * or column axis. raci_view_layout builds the rectangles; raci_cell_rect and raci_drop_index only
 * read them, so they need a layout made from the same row and column counts. raci_header_drop
 * compares ids in the two axes and uses no geometry.
 */
#include "raci/raci_view_layout.hpp"

#include <algorithm>

namespace vel {

namespace {

std::optional<std::size_t> position_in(const std::vector<Id>& axis, const Id& element) {
  auto at = std::find(axis.begin(), axis.end(), element);
  if (at == axis.end()) return std::nullopt;
  return static_cast<std::size_t>(at - axis.begin());
}

}  // namespace

RaciViewLayout raci_view_layout(Point origin, std::size_t rows, std::size_t columns) {
  const auto r = static_cast<float>(rows), c = static_cast<float>(columns);
  const float left = origin.x + raci_row_header_width;
  const float top = origin.y + raci_column_header_height;
  RaciViewLayout layout;
  // For 2 rows and 3 columns this gives 220 + 40 * 4 + 160 = 540 wide and 150 + 28 * 3 = 234 high.
  layout.whole =
      rect_from_min_size(origin, raci_row_header_width + raci_cell_width * (c + 1) + raci_problems_room,
                         raci_column_header_height + raci_cell_height * (r + 1));
  for (std::size_t i = 0; i < rows; ++i)
    layout.row_headers.push_back(rect_from_min_size(
        {origin.x, top + raci_cell_height * static_cast<float>(i)}, raci_row_header_width, raci_cell_height));
  for (std::size_t j = 0; j < columns; ++j)
    layout.column_headers.push_back(
        rect_from_min_size({left + raci_cell_width * static_cast<float>(j), origin.y}, raci_cell_width,
                           raci_column_header_height));
  // The bands run one cell past the last header, so a drop behind it still counts and an empty
  // matrix still has a place to drop on.
  layout.row_band = {{origin.x, top}, {left, top + raci_cell_height * (r + 1)}};
  layout.column_band = {{left, origin.y}, {left + raci_cell_width * (c + 1), top}};
  return layout;
}

Rect raci_cell_rect(const RaciViewLayout& layout, std::size_t row, std::size_t column) {
  // Both indexes must lie within the layout's headers; they are not checked here.
  return {{layout.column_headers[column].min.x, layout.row_headers[row].min.y},
          {layout.column_headers[column].max.x, layout.row_headers[row].max.y}};
}

std::optional<std::size_t> raci_drop_index(ElementType kind, Point pointer, const RaciViewLayout& layout) {
  const bool row = is_raci_activity(kind);
  const Rect& band = row ? layout.row_band : layout.column_band;
  if (!band.contains(pointer)) return std::nullopt;
  const auto& headers = row ? layout.row_headers : layout.column_headers;
  // With row centres at top + 14 and top + 42, a pointer at top + 30 gives 1: between the first
  // and second row.
  return static_cast<std::size_t>(std::count_if(headers.begin(), headers.end(), [&](const Rect& h) {
    return row ? h.center().y < pointer.y : h.center().x < pointer.x;
  }));
}

RaciHeaderDrop raci_header_drop(const RaciMatrix& axes, const Id& dragged, const Id& target) {
  if (dragged == target) return std::monostate{};
  for (const auto* axis : {&axes.rows, &axes.columns}) {
    const auto d = position_in(*axis, dragged), t = position_in(*axis, target);
    // Moving forward lands behind the target, moving back lands before it. In the axis A B C, A
    // dropped on C gives 3 and C dropped on A gives 0, counted with the dragged header still in
    // place.
    if (d && t) return RaciHeaderMove{*d < *t ? *t + 1 : *t};
  }
  // The loop found no common axis, so when both ids are placed, one is a row and the other a
  // column. An id on neither axis does nothing instead of giving a message.
  const bool both_placed = (position_in(axes.rows, dragged) || position_in(axes.columns, dragged)) &&
                           (position_in(axes.rows, target) || position_in(axes.columns, target));
  if (!both_placed) return std::monostate{};
  return RaciHeaderRefusal{"Een activiteit blijft in de linkerkolom, een actor of rol in de bovenste rij"};
}

}  // namespace vel
