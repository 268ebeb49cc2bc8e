#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/records.hpp"

namespace vel {

// An org chart hangs departments (Business Actors) and functions (Roles) under departments: a department
// by a Composition from the department above, a function by an Assignment. Only such relationships that
// the view draws as connections make up the view's hierarchy.

bool is_org_hierarchy_relationship(const Model& model, const Id& relationship);
// The first hierarchy connection of the view that ends at the element: (relationship, department).
std::optional<std::pair<Id, Id>> find_org_parent_connection(const Model& model, const Diagram& view,
                                                            const Id& element);
// What hangs directly under the department in the view, left to right.
std::vector<Id> department_children(const Model& model, const Diagram& view, const Id& department);

// Hangs the element under the department, or with no department takes it from its department. A link that
// ends loses its connection and, unless kept, its relationship. Answers the Dutch refusal.
std::optional<std::string> hang_under_department(Model& model, Diagram& view, const Id& element,
                                                 const std::optional<Id>& department,
                                                 std::span<const Id> keep);

// Lays the view out as trees: departments above their rows of subdepartments, functions in a column under
// their department, the root trees side by side. Arranging an arranged chart changes nothing.
void arrange_org_chart(const Model& model, Diagram& view);

}  // namespace vel
