/*
 * Translates DMN requirements to ArchiMate relationships and back. A requirement is drawn from one
 * element to another; `table_mapping` picks the relationship and says whether it is stored the
 * other way round, and `dmn_requirement_mapping` then checks that choice against the allowed
 * relationships. `connect_dmn_requirement` applies the result to the model, reusing a relationship
 * that is already there. `is_requirement_relationship` and `drd_input_names` read stored
 * relationships, so their source and target follow the ArchiMate direction, not the drawn one.
 */
#include "dmn/dmn_requirements.hpp"

#include <algorithm>
#include <array>

#include "model/model_error.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/records.hpp"
#include "model/relationship_rules.hpp"

namespace vel {

namespace {

using enum ElementType;

// Indexed by the enumerator's value, so the order must follow DmnRequirement; `placements` below
// depends on DmnKind in the same way.
constexpr std::array<std::string_view, 4> requirement_names = {
    "Information requirement", "Knowledge requirement", "Authority requirement", "Associatie"};

constexpr std::array<std::optional<DmnPlacement>, 7> placements = {{
    DmnPlacement{Process, "Beslissing"},
    DmnPlacement{BusinessObject, "Invoer"},
    DmnPlacement{Function, "Kennismodel"},
    DmnPlacement{Requirement, "Bron"},
    DmnPlacement{Service, "Beslisservice"},
    DmnPlacement{Grouping, "Groep"},
    std::nullopt,
}};

constexpr std::string_view information_message =
    "Een information requirement loopt van input data of een decision naar een decision";
constexpr std::string_view knowledge_message =
    "Een knowledge requirement loopt van een kennismodel of decision service naar een decision of "
    "kennismodel";
constexpr std::string_view authority_message =
    "Een authority requirement loopt vanuit een knowledge source (naar een decision, kennismodel, input data "
    "of "
    "bron)";

bool is_decision(ElementType t) {
  // Function counts both as a decision and as a knowledge model. That is why a knowledge
  // requirement between two Functions passes the `is_decision` test on its target.
  return t == Process || t == Function;
}
bool is_input_data(ElementType t) {
  return t == BusinessObject || t == DataObject;
}
bool is_knowledge_model(ElementType t) {
  return t == Function || t == Service;
}
bool is_knowledge_source(ElementType t) {
  return t == Principle || t == Requirement;
}

Result<RequirementMapping> refuse(std::string_view message) {
  return Result<RequirementMapping>::failure(std::string(message));
}

// The table's choice, before the allowed-relationship table has its say.
Result<RequirementMapping> table_mapping(DmnRequirement requirement, ElementType from, ElementType to) {
  using Kind = RelationshipKind;
  switch (requirement) {
    case DmnRequirement::InformationRequirement:
      if (is_decision(from) && is_decision(to))
        return RequirementMapping{RelationshipType::of(Kind::Flow), false};
      if (is_input_data(from) && is_decision(to))
        return RequirementMapping{RelationshipType::access_of(AccessKind::Read), true};
      return refuse(information_message);
    case DmnRequirement::KnowledgeRequirement:
      if (is_knowledge_model(from) && is_decision(to))
        return RequirementMapping{RelationshipType::of(Kind::Serving), false};
      return refuse(knowledge_message);
    case DmnRequirement::AuthorityRequirement:
      if (!is_knowledge_source(from)) return refuse(authority_message);
      if (is_knowledge_source(to)) return RequirementMapping{RelationshipType::of(Kind::Influence), false};
      // The target's type is not tested here; the allowed-relationship check in
      // `dmn_requirement_mapping` decides. The element drawn to becomes the source and realizes
      // the knowledge source.
      return RequirementMapping{RelationshipType::of(Kind::Realization), true};
    case DmnRequirement::Association:
      return RequirementMapping{RelationshipType::association(false), false};
  }
  // Reached only by a value outside the enumerators, as every case above returns.
  return refuse(information_message);
}

}  // namespace

std::string_view dmn_requirement_name(DmnRequirement requirement) {
  return requirement_names[static_cast<std::size_t>(requirement)];
}

std::optional<DmnPlacement> dmn_placement(DmnKind kind) {
  return placements[static_cast<std::size_t>(kind)];
}

Result<RequirementMapping> dmn_requirement_mapping(DmnRequirement requirement, ElementType from,
                                                   ElementType to) {
  Result<RequirementMapping> mapping = table_mapping(requirement, from, to);
  if (!mapping) return mapping;
  // The check and its message use the stored direction, so for a reversed mapping the message
  // names the two elements in the opposite order to how the user drew them.
  ElementType source = mapping->reversed ? to : from;
  ElementType target = mapping->reversed ? from : to;
  if (is_relationship_allowed(mapping->kind, source, target)) return mapping;
  return refuse(std::string(dmn_requirement_name(requirement)) + ": een " +
                std::string(relationship_type_display_name(mapping->kind)) + " van " +
                std::string(element_type_display_name(source)) + " naar " +
                std::string(element_type_display_name(target)) + " mag niet in ArchiMate");
}

bool is_requirement_relationship(RelationshipType kind, ElementType source, ElementType target) {
  switch (kind.kind) {
    case RelationshipKind::Access:
      // An access that only writes is no input to the decision; the other access kinds count.
      return is_decision(source) && kind.access != AccessKind::Write && is_input_data(target);
    case RelationshipKind::Serving:
      return is_decision(target);
    case RelationshipKind::Flow:
      return is_decision(source) && is_decision(target);
    case RelationshipKind::Realization:
      return is_knowledge_source(target);
    case RelationshipKind::Influence:
      return is_knowledge_source(source) && is_knowledge_source(target);
    case RelationshipKind::Association:
      return true;
    default:
      return false;
  }
}

bool dmn_requirement_allowed(DmnRequirement requirement, ElementType from, ElementType to) {
  return dmn_requirement_mapping(requirement, from, to).ok();
}

Result<Id> connect_dmn_requirement(Model& model, DmnRequirement requirement, const Id& from, const Id& to) {
  const Element* from_element = find_element(model, from);
  const Element* to_element = find_element(model, to);
  // Nothing in the model has changed yet when this or the mapping refuses.
  if (!from_element || !to_element) return Result<Id>::failure("element bestaat niet");
  Result<RequirementMapping> mapping =
      dmn_requirement_mapping(requirement, from_element->kind, to_element->kind);
  if (!mapping) return Result<Id>::failure(mapping.error());
  const Id& source = mapping->reversed ? to : from;
  const Id& target = mapping->reversed ? from : to;
  // Drawing the same requirement twice gives back the existing id instead of a duplicate. The ends
  // must match in the stored direction, so an association from B to A is not reused for one from A
  // to B.
  for (Relationship& r : model.relationships) {
    if (r.source != source || r.target != target || !r.kind.same_kind(mapping->kind)) continue;
    // Widens an existing access so that it includes reading: unspecified becomes Read, Write
    // becomes ReadWrite, and the others stay. Left at Write, the link would not count in
    // `is_requirement_relationship` or `drd_input_names`.
    if (r.kind.kind == RelationshipKind::Access && r.kind.access == AccessKind::Access)
      r.kind.access = AccessKind::Read;
    if (r.kind.kind == RelationshipKind::Access && r.kind.access == AccessKind::Write)
      r.kind.access = AccessKind::ReadWrite;
    return r.id;
  }
  ModelResult<Id> added = add_relationship(model, mapping->kind, source, target);
  if (!added)
    return Result<Id>::failure(std::string(dmn_requirement_name(requirement)) + ": " +
                               format_model_error(added.error()));
  return *added;
}

std::vector<std::string> drd_input_names(const Model& model, const Id& decision) {
  std::vector<std::string> names;
  for (const Relationship& r : model.relationships) {
    const Id* named = nullptr;
    // Data is found at the target of an access that leaves the decision, an earlier decision at
    // the source of a flow that enters it, matching the directions `table_mapping` chooses.
    if (r.kind.kind == RelationshipKind::Access && r.source == decision && r.kind.access != AccessKind::Write)
      named = &r.target;
    else if (r.kind.kind == RelationshipKind::Flow && r.target == decision)
      named = &r.source;
    if (!named) continue;
    const Element* element = find_element(model, *named);
    // Passes over ends that are missing from the model or are neither a decision nor input data.
    if (!element || !(is_decision(element->kind) || is_input_data(element->kind))) continue;
    // Compared by name and not by id, so two elements with the same name give one entry. The names
    // keep the order in which the model's relationships first mention them.
    if (std::ranges::find(names, element->name) == names.end()) names.push_back(element->name);
  }
  return names;
}

}  // namespace vel
