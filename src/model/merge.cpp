/*
 * Merges two elements in a fixed order: details, relationships, views, and only then the removal
 * of the merged record and of what still refers to it. Moving the relationships yields the dropped
 * repeats with their survivors, which the views need to redirect nestings and connections. Equal
 * ids or an unknown kept element change nothing, while an unknown merged element only skips the
 * details: relationships and nodes that name it are still moved.
 */
#include "model/merge.hpp"

#include <utility>
#include <vector>

#include "model/repair.hpp"
#include "model/unicode.hpp"
#include "model/view_links.hpp"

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

// What the kept element already has wins; only blank texts and unset values are filled.
void take_missing_details(Element& kept, const Element& merged) {
  if (is_blank(kept.documentation)) kept.documentation = merged.documentation;
  if (is_blank(kept.owner)) kept.owner = merged.owner;
  if (!kept.criticality) kept.criticality = merged.criticality;
  if (!kept.cost) kept.cost = merged.cost;
}

// Erasing shifts the later records, so pointers into the list must not be used after this call.
void erase_relationships_with_id(Model& model, const Id& id) {
  std::erase_if(model.relationships, [&](const Relationship& r) { return r.id == id; });
}

// Moves the merged element's relationships to the kept one, in list order, so that a relationship sees the
// ends of the earlier ones already moved. Answers the dropped repeats with the relationship each repeats.
std::vector<Replacement> move_relationships(Model& model, const Id& kept, const Id& merged) {
  // Ids rather than pointers or positions, because the loop below erases from the list it walks.
  std::vector<Id> touching;
  for (const auto& r : model.relationships)
    if (r.source == merged || r.target == merged) touching.push_back(r.id);

  std::vector<Replacement> replacements;
  for (const Id& id : touching) {
    const Relationship* r = find_relationship(model, id);
    if (!r) continue;
    const Id source = r->source == merged ? kept : r->source;
    const Id target = r->target == merged ? kept : r->target;
    // A relationship between the two elements would now run from the kept one to itself. It goes
    // without a replacement, as no other relationship stands for it.
    if (source == target) {
      erase_relationships_with_id(model, id);
      continue;
    }
    const RelationshipType kind = r->kind;
    const Relationship* repeated = nullptr;
    // Compares with the ends after the move: with merged to C in hand, a kept to C of the same
    // type is a repeat. Neither end is the merged element any more, so the match has no move ahead
    // of it and is not itself dropped later; replacements therefore need no chaining.
    for (const auto& other : model.relationships) {
      if (other.id != id && other.source == source && other.target == target &&
          is_same_relationship_type(other.kind, kind)) {
        repeated = &other;
        break;
      }
    }
    if (repeated) {
      // Copied before the erase, which may shift the record `repeated` points to.
      const Id remaining = repeated->id;
      erase_relationships_with_id(model, id);
      replacements.push_back({id, remaining});
      continue;
    }
    Relationship* moved = find_relationship_mut(model, id);
    moved->source = source;
    moved->target = target;
  }
  return replacements;
}

void move_view(Diagram& view, const Id& kept, const Id& merged,
               const std::vector<Replacement>& replacements) {
  if (contains_element(view, merged)) {
    // Renaming the nodes when both elements are shown would leave the kept one in the view twice,
    // so the merged one's nodes are dropped instead.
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
  // Redirecting can leave two connections for one relationship; the first stays, since insert
  // reports false for the later ones.
  IdSet drawn;
  std::erase_if(view.connections, [&](const Connection& c) { return !drawn.insert(c.relationship).second; });
}

}  // namespace

void merge_elements(Document& doc, const Id& kept, const Id& merged) {
  if (kept == merged) return;
  Model& model = doc.model;
  // Valid only until elements are erased below, so the details are taken over first.
  Element* kept_element = find_element_mut(model, kept);
  if (!kept_element) return;
  if (const Element* merged_element = find_element(model, merged))
    take_missing_details(*kept_element, *merged_element);

  const std::vector<Replacement> replacements = move_relationships(model, kept, merged);
  for (auto& view : doc.diagrams) move_view(view, kept, merged, replacements);

  std::erase_if(model.elements, [&](const Element& e) { return e.id == merged; });
  clear_column_references(model.elements, merged);
  // The move works by id, so a second record sharing an id may still have the merged element as an
  // end.
  std::erase_if(model.relationships,
                [&](const Relationship& r) { return r.source == merged || r.target == merged; });
  repair_document(doc);
}

}  // namespace vel
