/*
 * Makes relationships that are drawn or chosen on the canvas, and connects an element that arrives
 * on a view to what is already shown there. A drawn relationship passes through
 * `create_connection_relationship`, either directly or after `open_relationship_chooser` has put
 * the candidates in the state. The arrival functions add nothing to the model: both run
 * `connect_arrived_element`, each with its own test of which existing relationships to draw. They
 * share the caller's `PlacementLookups`, which tells what the view shows and where an element's
 * relationships are.
 */
#include "canvas/connections/relationship_creation.hpp"

#include "dmn/dmn_requirements.hpp"
#include "model/model_error.hpp"
#include "model/operations/element_relationships.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/relationship_rules.hpp"

namespace vel {
namespace {

using K = RelationshipKind;

// The end of the relationship that is not the element; the element itself for a relationship to itself.
const Id& other_end(const Relationship& r, const Id& element) {
  return r.source == element ? r.target : r.source;
}

// True when the element's node is nested on the strength of this relationship; false when the view
// has no node for the element.
bool is_nesting_of(const Diagram& view, const Id& element, const Id& relationship) {
  const Node* node = find_node(view, element);
  return node && node->nesting == relationship;
}

// The lookups give positions that are used directly as indices into `model.relationships`, so they
// must agree with the model as it stands. A relationship is drawn when its other end is in `shown`
// and `keep` accepts it. For a relationship from the element to itself the other end is the
// element, so it needs to be in `shown` itself.
template <class Keep>
void connect_arrived_element(const Model& model, Diagram& view, const Id& element, Routing routing,
                             PlacementLookups& lookups, Keep keep) {
  for (const std::size_t p : lookups.relationships.of(model, element)) {
    const Relationship& r = model.relationships[p];
    if (!lookups.shown.contains(other_end(r, element)) || !keep(r)) continue;
    add_connection_once(view, lookups, r.id, routing);
  }
}

}  // namespace

// The array has room for `relationship_kind_count` entries, so a new kind needs an entry here too;
// the compiler does not demand one for each place.
const std::array<RelationshipType, relationship_kind_count> relationship_chooser_candidates = {
    RelationshipType::of(K::Composition), RelationshipType::of(K::Aggregation),
    RelationshipType::of(K::Assignment),  RelationshipType::of(K::Realization),
    RelationshipType::of(K::Serving),     RelationshipType::access_of(AccessKind::Access),
    RelationshipType::of(K::Influence),   RelationshipType::of(K::Triggering),
    RelationshipType::of(K::Flow),        RelationshipType::of(K::Specialization),
    RelationshipType::association(false),
};

bool create_connection_relationship(CanvasState& state, Model& model, Diagram& view, RelationshipType kind,
                                    const Id& source, const Id& target) {
  // The model decides before the view or the selection is touched, so a refusal needs nothing
  // undone. This check also applies to a kind picked from the chooser, whose list was filtered in
  // an earlier frame.
  auto added = add_relationship(model, kind, source, target);
  if (!added) {
    state.status = format_model_error(added.error());
    return false;
  }
  add_connection(view, *added, state.default_routing);
  state.selection = Selection::relationship(*added);
  state.multi_selection.clear();
  state.status.reset();
  return true;
}

std::string no_allowed_relationship_text(ElementType source, ElementType target) {
  return "Geen relatie toegestaan van " + std::string(element_type_display_name(source)) + " naar " +
         std::string(element_type_display_name(target));
}

void open_relationship_chooser(CanvasState& state, const Model& model, const Id& source, const Id& target,
                               std::optional<Point> pointer) {
  const Element* from = find_element(model, source);
  const Element* to = find_element(model, target);
  if (!from || !to) return;
  const std::vector<RelationshipType> all(relationship_chooser_candidates.begin(),
                                          relationship_chooser_candidates.end());
  std::vector<RelationshipType> allowed = filter_allowed_relationship_types(all, from->kind, to->kind);
  if (allowed.empty()) {
    state.status = no_allowed_relationship_text(from->kind, to->kind);
    return;
  }
  state.status.reset();
  // The frame count starts at 0, which marks the popup as not yet shown, so an outside press in
  // its first frame does not close it.
  state.relationship_chooser =
      RelationshipChooser{std::move(allowed), source, target, pointer.value_or(Point{}), 0};
}

void add_flow_connections(const Model& model, Diagram& view, const Id& element, Routing routing,
                          PlacementLookups& lookups) {
  connect_arrived_element(model, view, element, routing, lookups, [](const Relationship& r) {
    // Only the kind is compared, not its sub-value: an Access relationship counts whatever its
    // access kind.
    const RelationshipKind k = r.kind.kind;
    return k == K::Access || k == K::Triggering || k == K::Flow || k == K::Association;
  });
}

void add_connections_for_element(const Model& model, Diagram& view, const Id& element, Routing routing,
                                 PlacementLookups& lookups) {
  connect_arrived_element(model, view, element, routing, lookups, [&](const Relationship& r) {
    const Element* source = find_element(model, r.source);
    const Element* target = find_element(model, r.target);
    if (!source || !target) return false;
    // Either end can be the nested one, so both nodes are asked. The nesting of the arrived node
    // has to be set before this runs, or its relationship would get a connection as well.
    if (is_nesting_of(view, element, r.id) || is_nesting_of(view, other_end(r, element), r.id)) return false;
    return is_requirement_relationship(r.kind, source->kind, target->kind);
  });
}

}  // namespace vel
