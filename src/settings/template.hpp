#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/catalogue.hpp"
#include "model/geometry.hpp"

namespace vel {

// One element of a view template; `rect` is in the view's own coordinates, `parent` indexes `elements`.
struct TemplateElement {
  ElementType kind = ElementType::Resource;
  std::string name;
  Rect rect;
  std::optional<std::size_t> parent;
  friend bool operator==(const TemplateElement&, const TemplateElement&) = default;
};

// One relationship of a view template between two of its elements, by index, with how it is drawn.
struct TemplateRelationship {
  RelationshipType kind;
  std::size_t source = 0;
  std::size_t target = 0;
  bool nesting = false;  // stands for the target's node lying inside the source's
  Routing routing = Routing::Straight;
  std::vector<Point> bendpoints;
  friend bool operator==(const TemplateRelationship&, const TemplateRelationship&) = default;
};

// A reusable start for a new ArchiMate view; it refers to no element of any repository.
struct Template {
  std::string name;
  std::string description;
  std::vector<TemplateElement> elements;
  std::vector<TemplateRelationship> relationships;
  friend bool operator==(const Template&, const Template&) = default;
};

}  // namespace vel
