/*
 * Folds one element into another across the whole document. Missing details are filled in first,
 * then the relationships get their new ends, and the views follow after that because they need the
 * list of dropped repeats. The merged element's record goes next, and repair_document runs over
 * the result. The ids gathered on the way make up the reported change.
 */
#include "model/operations/merge.hpp"

#include <utility>
#include <vector>

#include "model/operations/repair.hpp"
#include "model/operations/view_links.hpp"
#include "model/relationship_rules.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

struct Replacement {
  Id old_relationship;
  Id new_relationship;
};

// Repeats are of the same kind; Access also compares its access kind, Association its direction.
bool is_same_relationship_type(const RelationshipType& a, const RelationshipType& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == RelationshipKind::Access) return a.access == b.access;
  if (a.kind == RelationshipKind::Association) return a.directed == b.directed;
  return true;
}

// A value the kept element already has wins; only gaps in these four fields are filled.
void take_missing_details(Element& kept, const Element& merged) {
  if (is_blank(kept.documentation)) kept.documentation = merged.documentation;
  if (is_blank(kept.owner)) kept.owner = merged.owner;
  if (!kept.criticality) kept.criticality = merged.criticality;
  if (!kept.cost) kept.cost = merged.cost;
}

// The id must not refer into the relationship list itself, because erasing shifts the records
// while it is still being compared.
void erase_relationships_with_id(Model& model, const Id& id) {
  std::erase_if(model.relationships, [&](const Relationship& r) { return r.id == id; });
}

// The kinds of both ends allow the relationship; an end that is no element leaves it to the later steps.
bool allowed_between(const Model& model, const RelationshipType& kind, const Id& source, const Id& target) {
  const Element* from = find_element(model, source);
  const Element* to = find_element(model, target);
  return !from || !to || is_relationship_allowed(kind, from->kind, to->kind);
}

struct MovedRelationships {
  std::vector<Id> touching;               // every relationship that touched the merged element
  std::vector<Replacement> replacements;  // dropped repeats, each with the relationship it repeats
  std::size_t refused = 0;                // removed since the table refuses them between their new ends
};

// Moves the merged element's relationships to the kept one, in list order, so that a relationship sees the
// ends of the earlier ones already moved.
MovedRelationships move_relationships(Model& model, const Id& kept, const Id& merged) {
  MovedRelationships moved_all;
  // Ids are gathered before the moves, as the loop below erases from the list walked here.
  for (const auto& r : model.relationships)
    if (r.source == merged || r.target == merged) moved_all.touching.push_back(r.id);

  for (const Id& id : moved_all.touching) {
    const Relationship* r = find_relationship(model, id);
    // Erasing takes all records with an id, so an id listed twice may be gone by its second turn.
    if (!r) continue;
    // With K kept and M merged, M to X becomes K to X, while K to M becomes K to K and is dropped
    // as a loop.
    const Id source = r->source == merged ? kept : r->source;
    const Id target = r->target == merged ? kept : r->target;
    if (source == target) {
      erase_relationships_with_id(model, id);
      continue;
    }
    const RelationshipType kind = r->kind;
    const Relationship* repeated = nullptr;
    for (const auto& other : model.relationships) {
      if (other.id != id && other.source == source && other.target == target &&
          is_same_relationship_type(other.kind, kind)) {
        repeated = &other;
        break;
      }
    }
    if (repeated) {
      // Copied first: the erase shifts the list, after which the pointer is no longer valid.
      const Id remaining = repeated->id;
      erase_relationships_with_id(model, id);
      moved_all.replacements.push_back({id, remaining});
      continue;
    }
    // Comes after the repeat check, so a repeat is replaced by its twin and not counted as
    // refused.
    if (!allowed_between(model, kind, source, target)) {
      erase_relationships_with_id(model, id);
      ++moved_all.refused;
      continue;
    }
    Relationship* moved = find_relationship_mut(model, id);
    moved->source = source;
    moved->target = target;
  }
  return moved_all;
}

void move_view(Diagram& view, const Id& kept, const Id& merged,
               const std::vector<Replacement>& replacements) {
  if (contains_element(view, merged)) {
    // With both in the view, the merged element's nodes are dropped. Otherwise they are relabelled
    // in place, and parent links with them, so that their contents stay nested.
    if (contains_element(view, kept)) {
      drop_element_nodes(view, merged);
    } else {
      for (auto& node : view.nodes) {
        if (node.element == merged) node.element = kept;
        if (node.parent == merged) node.parent = kept;
      }
    }
  }
  for (const auto& [old_relationship, new_relationship] : replacements) {
    for (auto& node : view.nodes)
      if (node.nesting == old_relationship) node.nesting = new_relationship;
    for (auto& connection : view.connections)
      if (connection.relationship == old_relationship) connection.relationship = new_relationship;
  }
  // Connections of a dropped repeat and of its twin now name the same relationship; the first in
  // the list stays.
  IdSet drawn;
  std::erase_if(view.connections, [&](const Connection& c) { return !drawn.insert(c.relationship).second; });
}

}  // namespace

MergeOutcome merge_elements(Document& doc, const Id& kept, const Id& merged) {
  if (kept == merged) return {};
  Model& model = doc.model;
  Element* kept_element = find_element_mut(model, kept);
  if (!kept_element) return {};
  // The merged id may have no record; relationships and nodes that name it are still moved.
  if (const Element* merged_element = find_element(model, merged))
    take_missing_details(*kept_element, *merged_element);

  MovedRelationships moved = move_relationships(model, kept, merged);
  for (auto& view : doc.diagrams) move_view(view, kept, merged, moved.replacements);

  std::erase_if(model.elements, [&](const Element& e) { return e.id == merged; });
  std::vector<Id> elements = clear_column_references(model.elements, merged);
  elements.push_back(kept);
  elements.push_back(merged);
  // Records that share an id can leave one behind that still names the merged element, since each
  // lookup above answers with a single record.
  std::erase_if(model.relationships, [&](const Relationship& r) {
    if (r.source != merged && r.target != merged) return false;
    moved.touching.push_back(r.id);
    return true;
  });
  repair_document(doc);
  MergeOutcome outcome{moved.refused, records_change(std::move(elements), std::move(moved.touching))};
  outcome.change.layout = true;
  return outcome;
}

}  // namespace vel
