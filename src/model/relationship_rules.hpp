#pragma once

#include <string_view>
#include <vector>

#include "model/catalogue.hpp"
#include "model/id.hpp"

namespace vel {

struct Relationship;

// The cell of the allowed-relationship table: the letters of the kinds allowed from source to target.
std::string_view allowed_relationship_letters(ElementType source, ElementType target);
bool is_relationship_allowed(RelationshipType kind, ElementType source, ElementType target);
std::vector<RelationshipType> filter_allowed_relationship_types(
    const std::vector<RelationshipType>& candidates, ElementType source, ElementType target);
// All kinds the cell allows, in kind order (Access carrying Access, Association undirected).
std::vector<RelationshipType> allowed_relationship_types(ElementType source, ElementType target);
// The kinds that placing a target-kind element inside a source-kind element may stand for.
std::vector<RelationshipType> nesting_relationship_types(ElementType source, ElementType target);
// The kinds a nesting of nodes may stand for.
bool is_nesting_kind(RelationshipKind k);
// Whether the relationship runs from source to target with the kind's kind, a kind a nesting may stand for.
bool is_nesting_relationship(const Relationship& r, const Id& source, const Id& target,
                             RelationshipType kind);

}  // namespace vel
