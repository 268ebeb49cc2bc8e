#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/geometry.hpp"
#include "model/records.hpp"
#include "raci/raci_rules.hpp"

namespace vel {

// Screen sizes of a RACI view's matrix: the header bands, one cell, and the room right of the columns that
// holds the row problems.
inline constexpr float raci_row_header_width = 220.0f;
inline constexpr float raci_column_header_height = 150.0f;
inline constexpr float raci_cell_width = 40.0f;
inline constexpr float raci_cell_height = 28.0f;
inline constexpr float raci_problems_room = 160.0f;

// Where the matrix of a RACI view lies on screen in one frame.
struct RaciViewLayout {
  Rect whole;                     // allocated, with one extra row and column
  std::vector<Rect> row_headers;  // in axis order
  std::vector<Rect> column_headers;
  Rect row_band;     // the drop zone of activities, one row more than there are rows
  Rect column_band;  // the drop zone of parties, one column more than there are columns
};

// The layout of a matrix with `rows` rows and `columns` columns whose top-left corner is at the origin.
RaciViewLayout raci_view_layout(Point origin, std::size_t rows, std::size_t columns);

// The cell of row i and column j.
Rect raci_cell_rect(const RaciViewLayout& layout, std::size_t row, std::size_t column);

// Where an element of the kind dropped at the pointer goes in its axis: inside its band (edges included),
// the number of its headers whose centre lies strictly before the pointer; outside it, none.
std::optional<std::size_t> raci_drop_index(ElementType kind, Point pointer, const RaciViewLayout& layout);

// What dropping the header of `dragged` on the header of `target` does: nothing, a move to an index of
// their common axis, or a refusal when they lie on different axes.
struct RaciHeaderMove {
  std::size_t index = 0;
};
struct RaciHeaderRefusal {
  std::string message;
};
using RaciHeaderDrop = std::variant<std::monostate, RaciHeaderMove, RaciHeaderRefusal>;
RaciHeaderDrop raci_header_drop(const RaciMatrix& axes, const Id& dragged, const Id& target);

}  // namespace vel
