/*
 * Puts a node into the container its notation allows and keeps three records in step: the node's
 * parent, the relationship in the model and the connection drawn for it. reparent_node picks the
 * rule by the notation of the view. The ArchiMate, BPMN and DMN rules then follow the same path:
 * stop when the parent would not change, end the old nesting, reuse or add a relationship, draw it
 * once, and write parent and relationship into the node last. The old nesting ends before the new
 * one is tried, so a refusal after that point returns without the new parent being set.
 */
#include "canvas/gestures/containers.hpp"

#include <algorithm>

#include "canvas/float_order.hpp"
#include "canvas/org_chart/org_chart.hpp"
#include "erd/erd_tables.hpp"
#include "model/model_error.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/operations/view_links.hpp"
#include "model/relationship_rules.hpp"

namespace vel {
namespace {

using BK = BpmnKind;

// A node without a BPMN kind is no activity, because an empty optional equals none of these
// values.
bool is_activity(std::optional<BpmnKind> k) {
  return k == BK::Task || k == BK::UserTask || k == BK::ManualTask || k == BK::ServiceTask ||
         k == BK::ScriptTask || k == BK::SubProcess || k == BK::CallActivity;
}

// The relationship to reuse or add for a nesting; a refusal answers its message.
Result<Id> nesting_relationship(Model& model, RelationshipType kind, const Id& source, const Id& target,
                                const Relationship* existing) {
  // Reusing the existing relationship keeps repeated nesting of the same pair from adding
  // duplicates; `kind`, `source` and `target` are then ignored.
  if (existing) return existing->id;
  auto added = add_relationship(model, kind, source, target);
  if (!added) return Result<Id>::failure(format_model_error(added.error()));
  return *added;
}

// The element must have a node in the view, since the lookup is used unchecked; callers have
// returned earlier when there is none. An empty `nesting` means that the node lies in the
// container without a relationship standing for it.
void nest(Diagram& view, const Id& element, const Id& container, std::optional<Id> nesting) {
  Node* node = find_node_mut(view, element);
  node->parent = container;
  node->nesting = nesting;
}

// No element, no node in this view and a node without a BPMN kind all give the same empty answer,
// so callers can compare the result with a kind directly.
std::optional<BpmnKind> bpmn_of(const Diagram& view, const std::optional<Id>& element) {
  if (!element) return std::nullopt;
  const Node* n = find_node(view, *element);
  return n ? n->bpmn : std::nullopt;
}

// Maps the node under the drop point to the parent that the dropped node gets. A pool gets none,
// and a lane only ever gets a pool: dropped on lane B of pool P it becomes a sibling of B with
// parent P. Other nodes take the target as it is, whatever its kind.
std::optional<Id> bpmn_container(const Diagram& view, const Node& node, const std::optional<Id>& target) {
  if (node.bpmn == BK::Pool) return std::nullopt;
  if (node.bpmn != BK::Lane) return target;
  const std::optional<BpmnKind> target_kind = bpmn_of(view, target);
  if (target_kind == BK::Pool) return target;
  if (target_kind == BK::Lane) {
    // The lookup can be dereferenced because bpmn_of just found a Lane there, which proves that
    // the node exists.
    const std::optional<Id> pool = find_node(view, *target)->parent;
    if (bpmn_of(view, pool) == BK::Pool) return pool;
  }
  return std::nullopt;
}

// An empty answer doesn't forbid the nesting; the caller still sets the parent, only without a
// relationship. The annotation test comes first so that an annotation gets none in a group either,
// where other kinds get an Aggregation.
std::optional<RelationshipKind> bpmn_nesting_kind(std::optional<BpmnKind> container,
                                                  std::optional<BpmnKind> nested) {
  if (!container || !nested || nested == BK::Annotation) return std::nullopt;
  if (container == BK::Pool && (nested == BK::Lane || is_activity(nested)))
    return RelationshipKind::Assignment;
  if (container == BK::Lane && is_activity(nested)) return RelationshipKind::Assignment;
  if ((container == BK::SubProcess || container == BK::CallActivity) && is_activity(nested))
    return RelationshipKind::Composition;
  if (container == BK::Group) return RelationshipKind::Aggregation;
  return std::nullopt;
}

std::optional<std::string> nest_in_bpmn_container(Document& document, Diagram& view, const Id& element,
                                                  const std::optional<Id>& target, std::span<const Id> keep,
                                                  PlacementLookups& lookups) {
  Model& model = document.model;
  const Node* node = find_node(view, element);
  if (!node) return std::nullopt;
  const std::optional<Id> container = bpmn_container(view, *node, target);
  // Compared after the mapping, so a lane dropped on another lane of its own pool counts as
  // unmoved.
  if (container == node->parent) return std::nullopt;
  // Ends the old nesting before anything is known about the new one. After this call the node is
  // looked up afresh instead of being read through `node`.
  end_nesting(model, view, element, keep, lookups);
  if (!container) return std::nullopt;

  const Element* outer = find_element(model, *container);
  const Element* inner = find_element(model, element);
  std::optional<Id> nesting;
  const std::optional<RelationshipKind> kind =
      outer && inner ? bpmn_nesting_kind(bpmn_of(view, container), find_node(view, element)->bpmn)
                     : std::nullopt;
  // A combination that the relationship rules don't allow is no refusal here: the block is skipped
  // and the node is nested without a relationship.
  if (kind && is_relationship_allowed(RelationshipType::of(*kind), outer->kind, inner->kind)) {
    const RelationshipType type = RelationshipType::of(*kind);
    const Relationship* existing = first_relationship_touching(
        model, lookups, element,
        [&](const Relationship& r) { return is_nesting_relationship(r, *container, element, type); });
    auto r = nesting_relationship(model, type, *container, element, existing);
    if (!r) return r.error();
    add_connection_once(view, lookups, *r, Routing::Orthogonal);
    nesting = *r;
  }
  // The first lane of a pool takes the pool's full height and keeps its own top: at y 50 in a pool
  // 200 high its bottom becomes 250. This has to come before nest, because with its parent set the
  // lane would count itself and the pool would no longer look empty.
  const Node* container_node = find_node(view, *container);
  Node* nested = find_node_mut(view, element);
  if (nested->bpmn == BK::Lane && container_node && pool_lane_ids(view.nodes, *container).empty())
    nested->rect.max.y = nested->rect.min.y + container_node->rect.height();
  nest(view, element, *container, nesting);
  return std::nullopt;
}

// A drop on empty canvas changes nothing here, whereas the other container rules take the node out
// of its parent. The chart is arranged only after the node was hung without a refusal.
std::optional<std::string> nest_in_org_chart(Document& document, Diagram& view, const Id& element,
                                             const std::optional<Id>& target, std::span<const Id> keep) {
  if (!target) return std::nullopt;
  if (auto refused = hang_under_department(document.model, view, element, target, keep)) return refused;
  arrange_org_chart(document.model, view);
  return std::nullopt;
}

}  // namespace

// Builds lookups for this one element. A batch should build them once and call the overload below,
// as nest_dropped_nodes does.
std::optional<std::string> reparent_node(Routing default_routing, Document& document, Diagram& view,
                                         const Id& element, const std::optional<Id>& target,
                                         std::span<const Id> keep) {
  PlacementLookups lookups(view, std::span<const Id>(&element, 1));
  return reparent_node(default_routing, document, view, element, target, keep, lookups);
}

std::optional<std::string> reparent_node(Routing default_routing, Document& document, Diagram& view,
                                         const Id& element, const std::optional<Id>& target,
                                         std::span<const Id> keep, PlacementLookups& lookups) {
  // Only the ArchiMate rule uses the default routing; the BPMN, ERD and DMN rules get a fixed one.
  // It also gets no `keep`, because it ends a nesting on the node alone and leaves the old
  // relationship in the model.
  switch (view.notation) {
    case Notation::ArchiMate:
    case Notation::Raci:
      return nest_in_archimate_parent(document, view, element, target, default_routing, lookups);
    case Notation::Bpmn:
      return nest_in_bpmn_container(document, view, element, target, keep, lookups);
    case Notation::Erd:
      return place_table_in_database(document.model, view, element, target, Routing::Orthogonal, keep,
                                     lookups);
    case Notation::Organigram:
      return nest_in_org_chart(document, view, element, target, keep);
    case Notation::Dmn:
      return nest_in_dmn_container(document, view, element, target, Routing::Straight, keep, lookups);
  }
  return std::nullopt;
}

std::optional<std::string> nest_in_archimate_parent(Document& document, Diagram& view, const Id& element,
                                                    const std::optional<Id>& target, Routing routing) {
  PlacementLookups lookups(view, std::span<const Id>(&element, 1));
  return nest_in_archimate_parent(document, view, element, target, routing, lookups);
}

std::optional<std::string> nest_in_archimate_parent(Document& document, Diagram& view, const Id& element,
                                                    const std::optional<Id>& target, Routing routing,
                                                    PlacementLookups& lookups) {
  Model& model = document.model;
  Node* node = find_node_mut(view, element);
  if (!node) return std::nullopt;
  if (target == node->parent) return std::nullopt;
  // From here the old parent is gone, also when the nesting below is refused. For a drop on the
  // background this is all that happens.
  unnest_node(*node);
  if (!target) return std::nullopt;
  const Element* outer = find_element(model, *target);
  const Element* inner = find_element(model, element);
  if (!outer || !inner) return std::nullopt;

  const Relationship* existing =
      first_relationship_touching(model, lookups, element, [&](const Relationship& r) {
        // Any nesting kind will do, but only in the direction from container to nested element.
        return r.source == *target && r.target == element && is_nesting_kind(r.kind.kind);
      });
  std::optional<RelationshipType> kind;
  if (!existing) {
    // Without an existing relationship the first allowed type is taken. An empty list is a
    // refusal, unlike in the BPMN and DMN rules, which then nest without a relationship.
    const std::vector<RelationshipType> kinds = nesting_relationship_types(outer->kind, inner->kind);
    if (kinds.empty())
      return std::string(element_type_display_name(inner->kind)) + " kan niet in " +
             std::string(element_type_display_name(outer->kind)) + " genest worden: geen toegestane relatie";
    kind = kinds.front();
  }
  // The default type is only a filler: `kind` is empty just when `existing` is set, and then the
  // type isn't read.
  auto r = nesting_relationship(model, kind.value_or(RelationshipType{}), *target, element, existing);
  if (!r) return r.error();
  add_connection_once(view, lookups, *r, routing);
  nest(view, element, *target, *r);
  return std::nullopt;
}

std::optional<std::string> nest_in_dmn_container(Document& document, Diagram& view, const Id& element,
                                                 const std::optional<Id>& target, Routing routing,
                                                 std::span<const Id> keep, PlacementLookups& lookups) {
  Model& model = document.model;
  const Node* node = find_node(view, element);
  if (!node) return std::nullopt;
  const Node* target_node = target ? find_node(view, *target) : nullptr;
  // Only decision services and groups hold nodes, and a decision service itself goes into neither.
  const bool is_container =
      target_node && (target_node->dmn == DmnKind::DecisionService || target_node->dmn == DmnKind::Group) &&
      node->dmn != DmnKind::DecisionService;
  // Nothing to do when the node already lies in this container, or when it has no parent and the
  // target can't hold it. A node with a parent that lands on a plain decision passes this test,
  // loses its nesting below and stays free.
  if (is_container ? node->parent == target : !node->parent) return std::nullopt;
  // Both kinds are copied before end_nesting, so that nothing after that call reads through `node`
  // or `target_node`.
  const std::optional<DmnKind> outer_kind = target_node ? target_node->dmn : std::nullopt;
  const std::optional<DmnKind> inner_kind = node->dmn;
  end_nesting(model, view, element, keep, lookups);
  if (!is_container) return std::nullopt;

  const Element* outer = find_element(model, *target);
  const Element* inner = find_element(model, element);
  std::optional<Id> nesting;
  if (outer && inner && inner_kind != DmnKind::Annotation) {
    std::optional<std::pair<RelationshipType, bool>> kind;  // with whether it runs from the nested node
    const auto allows = [](ElementType from, ElementType to, char letter) {
      return allowed_relationship_letters(from, to).find(letter) != std::string_view::npos;
    };
    // The two containers relate in opposite directions. A group is the source of an Aggregation to
    // what it holds, while a decision is the source of a Realization to its service: for decision
    // D in service S the source is D and the sink S. Other combinations leave `kind` empty.
    if (outer_kind == DmnKind::Group && allows(outer->kind, inner->kind, 'g'))
      kind = {RelationshipType::of(RelationshipKind::Aggregation), false};
    else if (outer_kind == DmnKind::DecisionService && inner_kind == DmnKind::Decision &&
             allows(inner->kind, outer->kind, 'r'))
      kind = {RelationshipType::of(RelationshipKind::Realization), true};
    if (kind) {
      const Id source = kind->second ? element : *target;
      const Id sink = kind->second ? *target : element;
      const Relationship* existing =
          first_relationship_touching(model, lookups, element, [&](const Relationship& r) {
            return r.kind == kind->first && r.source == source && r.target == sink;
          });
      auto r = nesting_relationship(model, kind->first, source, sink, existing);
      if (!r) return r.error();
      add_connection_once(view, lookups, *r, routing);
      nesting = *r;
    }
  }
  // Reached with an empty `nesting` too, for instance for an annotation: the node then only gets
  // its parent.
  nest(view, element, *target, nesting);
  return std::nullopt;
}

// Counts direct children only; a lane whose parent is another node is left out even if that node
// lies in the pool.
std::vector<Id> pool_lane_ids(const std::vector<Node>& nodes, const Id& pool) {
  std::vector<std::pair<float, Id>> lanes;
  for (const auto& n : nodes)
    if (n.bpmn == BK::Lane && n.parent == pool) lanes.emplace_back(n.rect.min.y, n.element);
  stable_sort_by_edge(lanes);
  std::vector<Id> ids;
  ids.reserve(lanes.size());
  for (const auto& [top, id] : lanes) ids.push_back(id);
  return ids;
}

}  // namespace vel
