#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/records.hpp"

namespace vel {

// The records of the JSON-lines file, one a line. Positions are whole numbers: the file keeps them on the
// grid.
struct ModelLine {
  std::string name;
};

struct ViewLine {
  Id id;
  std::string name;
  std::optional<Id> folder;
  Notation notation = Notation::ArchiMate;
};

// The written rectangle: position and size, the max corner is rebuilt from them.
struct LinePlacement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct NodeLine {
  Id view;
  Id element;
  LinePlacement placement;
  std::optional<Id> parent;
  std::optional<Id> nesting;
  std::optional<BpmnKind> bpmn;
  std::optional<DmnKind> dmn;
};

struct ConnectionLine {
  Id view;
  Id relationship;
  Routing routing = Routing::Straight;
  std::vector<std::array<std::int32_t, 2>> bendpoints;
};

struct ViewRefLine {
  Id view;
  Id target;
  LinePlacement placement;
};

struct NoteLine {
  Id view;
  LinePlacement placement;
  std::string text;
};

using Line = std::variant<ModelLine, Folder, ViewLine, Element, Relationship, NodeLine, ConnectionLine,
                          ViewRefLine, NoteLine>;

// The `type` tag of each Line alternative, in alternative order.
inline constexpr std::array<std::string_view, 9> line_tags = {
    "model", "folder", "view", "element", "relationship", "node", "connection", "view_ref", "note"};

// The grid position and whole size of a rectangle as the file writes them.
LinePlacement placement_of(const Rect& rect);
// A bend point on the grid.
std::array<std::int32_t, 2> line_bendpoint_of(Point p);
// The rectangle a read placement stands for: from (x, y) to (x + width, y + height), sums in float.
Rect rect_of(const LinePlacement& placement);

}  // namespace vel
