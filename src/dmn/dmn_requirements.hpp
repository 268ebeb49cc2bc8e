#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.hpp"
#include "model/id.hpp"
#include "model/result.hpp"

namespace vel {

struct Model;

// The connection kinds of the DMN tools.
enum class DmnRequirement : std::uint8_t {
  InformationRequirement,
  KnowledgeRequirement,
  AuthorityRequirement,
  Association
};

// "Information requirement", "Knowledge requirement", "Authority requirement" or "Associatie".
std::string_view dmn_requirement_name(DmnRequirement requirement);

// The element a DMN shape places: its kind and default name. None for Annotation, which is a view note.
struct DmnPlacement {
  ElementType kind;
  std::string_view name;
};
std::optional<DmnPlacement> dmn_placement(DmnKind kind);

// The relationship a requirement becomes; reversed runs it from the drawn target to the drawn source.
struct RequirementMapping {
  RelationshipType kind;
  bool reversed = false;
  friend bool operator==(const RequirementMapping&, const RequirementMapping&) = default;
};

Result<RequirementMapping> dmn_requirement_mapping(DmnRequirement requirement, ElementType from,
                                                   ElementType to);
bool dmn_requirement_allowed(DmnRequirement requirement, ElementType from, ElementType to);
// The relationship that stands for the requirement: an existing one of the mapped kind between the same ends
// (an Access gains reading), or a new one.
Result<Id> connect_dmn_requirement(Model& model, DmnRequirement requirement, const Id& from, const Id& to);

// Whether a DMN view draws a relationship of the kind between elements of the two types as a requirement.
bool is_requirement_relationship(RelationshipType kind, ElementType source, ElementType target);

// The names of the input data a decision reads and of the decisions that flow into it, each once, in the
// order of the relationships.
std::vector<std::string> drd_input_names(const Model& model, const Id& decision);

}  // namespace vel
