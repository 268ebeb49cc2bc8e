/*
 * Creates, retypes, checks and deletes relationships, and deletes elements along with the
 * relationships that touch them. Adding and retyping check both ends before the model changes, so
 * a failure leaves it as it was. Deletions erase records, note the ids that really went, run
 * repair_document and report those ids. Nestings end either at once or gathered in the lookups, in
 * which case remove_ended_nestings has to follow to erase their records.
 */
#include "model/operations/relationship_operations.hpp"

#include <algorithm>

#include "model/operations/repair.hpp"
#include "model/operations/view_links.hpp"
#include "model/relationship_rules.hpp"

namespace vel {

namespace {

// The refusal of a relationship of the kind between the ends: a missing source first, then a missing
// target, then a kind the table refuses.
ModelResult<Unit> check_ends(const Model& model, RelationshipType kind, const Id& source, const Id& target) {
  const Element* from = find_element(model, source);
  if (!from) return ModelResult<Unit>::failure(ElementNotFound{source});
  const Element* to = find_element(model, target);
  if (!to) return ModelResult<Unit>::failure(ElementNotFound{target});
  if (!is_relationship_allowed(kind, from->kind, to->kind))
    return ModelResult<Unit>::failure(NotAllowed{from->kind, to->kind, kind});
  return Unit{};
}

// Takes the element's node out of its container: the nesting relationship leaves the view with every nesting
// that stands for it, and `leave_model` decides about its record.
template <class LeaveModel>
void end_node_nesting(Diagram& view, const Id& element, LeaveModel leave_model) {
  Node* node = find_node_mut(view, element);
  if (!node) return;
  // A copy of the id, because the removal from the view changes the nestings that hold it.
  if (std::optional<Id> nesting = node->nesting) {
    remove_relationship_from_view(view, *nesting);
    leave_model(*nesting);
  }
  // Runs for a node without a nesting relationship too. The node is looked up afresh since the
  // view may have changed, and it must still be there.
  unnest_node(*find_node_mut(view, element));
}

}  // namespace

ModelResult<Id> add_relationship(Model& model, RelationshipType kind, const Id& source, const Id& target) {
  if (auto checked = check_ends(model, kind, source, target); !checked)
    return ModelResult<Id>::failure(checked.error());
  Relationship r;
  r.id = new_id();
  r.kind = kind;
  r.source = source;
  r.target = target;
  // The size before the append is the new record's position, 5 in a list of five. This also has to
  // precede the move, which may empty the id in r.
  model.relationship_index.register_append(r.id, model.relationships.size());
  model.relationships.push_back(std::move(r));
  return model.relationships.back().id;
}

ModelResult<Unit> set_relationship_kind(Model& model, const Id& relationship, RelationshipType kind) {
  Relationship* r = find_relationship_mut(model, relationship);
  // The error is the one used for missing elements, but the id in it is the relationship's.
  if (!r) return ModelResult<Unit>::failure(ElementNotFound{relationship});
  if (auto checked = check_ends(model, kind, r->source, r->target); !checked) return checked;
  r->kind = kind;
  return Unit{};
}

ModelResult<Unit> check_relationships(const Model& model) {
  // The ends of the relationships further on are loaded early, their index slots first and then the elements
  // the slots name: ends fall anywhere in a large model, and each would otherwise be waited for in turn.
  constexpr std::size_t slots_ahead = 16, elements_ahead = 8;
  const auto& list = model.relationships;
  auto prefetch_element = [&](const Id& id) {
    // The cached position is checked against the list before use. A prefetch is only a hint, so
    // the answer does not depend on it.
    if (auto at = model.element_index.cached(id); at && *at < model.elements.size())
      __builtin_prefetch(&model.elements[*at]);
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Record 16 has its index slots requested at step 0 and its elements at step 8, and is checked
    // at step 16. Adding to i, where subtracting from the size could wrap below zero, keeps short
    // lists right.
    if (i + slots_ahead < list.size()) {
      model.element_index.prefetch(list[i + slots_ahead].source);
      model.element_index.prefetch(list[i + slots_ahead].target);
    }
    if (i + elements_ahead < list.size()) {
      prefetch_element(list[i + elements_ahead].source);
      prefetch_element(list[i + elements_ahead].target);
    }
    if (auto checked = check_ends(model, list[i].kind, list[i].source, list[i].target); !checked)
      return checked;
  }
  return Unit{};
}

// Touches the model only; what the views show of the relationship is left to the caller.
void remove_relationship_record(Model& model, const Id& relationship) {
  std::erase_if(model.relationships, [&](const Relationship& r) { return r.id == relationship; });
}

DocumentChange delete_relationship(Document& doc, const Id& relationship) {
  return delete_relationships(doc, std::span(&relationship, 1));
}

DocumentChange delete_relationships(Document& doc, std::span<const Id> relationships) {
  const IdSet gone(relationships.begin(), relationships.end());
  DocumentChange change = records_change({}, {});
  change.layout = true;
  std::erase_if(doc.model.relationships, [&](const Relationship& r) {
    if (!gone.contains(r.id)) return false;
    change.relationships.push_back(r.id);
    return true;
  });
  repair_document(doc);
  if (change.relationships.empty()) return {};
  return change;
}

void remove_relationship_from_view(Diagram& view, const Id& relationship) {
  drop_relationships_if(view, [&](const Id& r) { return r == relationship; });
}

void end_nesting(Model& model, Diagram& view, const Id& element, std::span<const Id> keep) {
  end_node_nesting(view, element, [&](const Id& nesting) {
    // A relationship in keep leaves this view but stays in the model.
    if (!contains_id(keep, nesting)) remove_relationship_record(model, nesting);
  });
}

void end_nesting(Model& model, Diagram& view, const Id& element, std::span<const Id> keep,
                 PlacementLookups& lookups) {
  if (!lookups.ending) return end_nesting(model, view, element, keep);
  NestingsEnding& ending = *lookups.ending;
  end_node_nesting(view, element, [&](const Id& nesting) {
    // Only notes the id, so that one later pass erases the records of many nodes. Here ending.kept
    // decides and keep is not read, so kept must hold the ids that are to stay.
    if (!ending.kept.contains(nesting)) ending.leaving.insert(nesting);
  });
}

void remove_ended_nestings(Model& model, PlacementLookups& lookups) {
  if (!lookups.ending || lookups.ending->leaving.empty()) return;
  const IdSet& leaving = lookups.ending->leaving;
  std::erase_if(model.relationships, [&](const Relationship& r) { return leaving.contains(r.id); });
  // Cleared only after the erase, which reads the same set; a second call then finds nothing to
  // do.
  lookups.ending->leaving.clear();
}

DocumentChange delete_element(Document& doc, const Id& element) {
  return delete_elements(doc, {element});
}

DocumentChange delete_elements(Document& doc, const std::vector<Id>& elements) {
  const IdSet gone(elements.begin(), elements.end());
  const auto is_gone = [&](const Id& id) { return gone.contains(id); };
  DocumentChange change = records_change({}, {});
  change.layout = true;
  for (auto& view : doc.diagrams) drop_element_nodes_if(view, is_gone);
  std::erase_if(doc.model.elements, [&](const Element& e) {
    if (!is_gone(e.id)) return false;
    change.elements.push_back(e.id);
    return true;
  });
  // Follows the erase, so a deleted element is not listed again as a referring one. Deleting A
  // while B refers to it gives A, B; deleting both lists each once.
  for (const Id& referring : clear_column_references_if(doc.model.elements, is_gone))
    change.elements.push_back(referring);
  std::erase_if(doc.model.relationships, [&](const Relationship& r) {
    if (!is_gone(r.source) && !is_gone(r.target)) return false;
    change.relationships.push_back(r.id);
    return true;
  });
  repair_document(doc);
  // By now repair_document has run, even if none of the ids was found.
  if (change.elements.empty() && change.relationships.empty()) return {};
  return change;
}

}  // namespace vel
