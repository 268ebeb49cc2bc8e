#include "canvas/placement/existing_placement.hpp"

#include <utility>
#include <vector>

#include "canvas/connections/relationship_creation.hpp"
#include "canvas/gestures/containers.hpp"
#include "canvas/gestures/selection_rules.hpp"
#include "canvas/org_chart/org_chart.hpp"
#include "canvas/placement/placement.hpp"
#include "erd/erd_tables.hpp"
#include "model/operations/element_relationships.hpp"
#include "model/operations/node_hierarchy.hpp"

namespace vel {
namespace {

constexpr std::size_t grid_columns = 4;
constexpr float grid_step_x = 180;
constexpr float grid_step_y = 100;

using E = ElementType;

std::optional<ExistingShape> bpmn_shape(E kind) {
  switch (kind) {
    case E::Process:
      return ExistingShape{BpmnKind::Task, std::nullopt, 120, 70};
    case E::Event:
      return ExistingShape{BpmnKind::IntermediateEvent, std::nullopt, 40, 40};
    case E::Role:
      return ExistingShape{BpmnKind::Lane, std::nullopt, 600, 110};
    case E::Grouping:
      return ExistingShape{BpmnKind::Group, std::nullopt, 240, 160};
    case E::BusinessActor:
      return ExistingShape{BpmnKind::Pool, std::nullopt, 640, 220};
    case E::BusinessObject:
      return ExistingShape{BpmnKind::DataObject, std::nullopt, 40, 52};
    case E::DataObject:
    case E::Artifact:
      return ExistingShape{BpmnKind::DataStore, std::nullopt, 54, 50};
    case E::Junction:
      return ExistingShape{BpmnKind::ExclusiveGateway, std::nullopt, 50, 50};
    default:
      return std::nullopt;
  }
}

std::optional<ExistingShape> dmn_shape(const Element& element) {
  switch (element.kind) {
    case E::Process:
      return ExistingShape{std::nullopt, DmnKind::Decision, 140, 60};
    case E::Function:
      return ExistingShape{std::nullopt, element.decision_table ? DmnKind::Decision : DmnKind::KnowledgeModel,
                           140, 60};
    case E::Service:
      return ExistingShape{std::nullopt, DmnKind::DecisionService, 260, 200};
    case E::Grouping:
      return ExistingShape{std::nullopt, DmnKind::Group, 240, 160};
    case E::BusinessObject:
    case E::DataObject:
      return ExistingShape{std::nullopt, DmnKind::InputData, 130, 46};
    case E::Principle:
    case E::Requirement:
      return ExistingShape{std::nullopt, DmnKind::KnowledgeSource, 130, 64};
    default:
      return std::nullopt;
  }
}

std::optional<ExistingShape> erd_shape(E kind) {
  if (kind == E::Artifact)
    return ExistingShape{std::nullopt, std::nullopt, new_table_width, new_table_height};
  if (kind == E::DataObject)
    return ExistingShape{std::nullopt, std::nullopt, new_database_width, new_database_height};
  return std::nullopt;
}

std::optional<ExistingShape> org_shape(E kind) {
  if (kind == E::BusinessActor) return ExistingShape{std::nullopt, std::nullopt, 160, 60};
  if (kind == E::Role) return ExistingShape{std::nullopt, std::nullopt, 140, 40};
  return std::nullopt;
}

// A department's Composition to a department, or its Assignment to a function: a link of the hierarchy.
bool is_org_link(const Model& model, const Relationship& r) {
  const Element* source = find_element(model, r.source);
  const Element* target = find_element(model, r.target);
  if (!source || !target || source->kind != E::BusinessActor) return false;
  return (r.kind.kind == RelationshipKind::Composition && target->kind == E::BusinessActor) ||
         (r.kind.kind == RelationshipKind::Assignment && target->kind == E::Role);
}

// The placed element takes its place under its department when that is shown, and what hangs nowhere under
// it comes under it; otherwise it hangs under the department it was dropped on.
void hang_in_org_chart(CanvasState& state, Document& document, Diagram& view, const Id& element,
                       const std::optional<Id>& target, std::span<const Id> keep,
                       std::span<const std::size_t> touching, const IdSet& shown) {
  Model& model = document.model;
  state.status.reset();
  bool linked = false;
  for (const std::size_t p : touching) {
    const Relationship& r = model.relationships[p];
    if (r.source != element && r.target != element) continue;
    const Id& other = r.source == element ? r.target : r.source;
    if (other == element || !shown.contains(other) || !is_org_link(model, r)) continue;
    if (find_org_parent_connection(model, view, r.target)) continue;
    add_connection(view, r.id, Routing::Straight);
    linked = true;
  }
  if (linked) arrange_org_chart(model, view);
  if (target && !find_org_parent_connection(model, view, element))
    state.status = reparent_node(state.default_routing, document, view, element, target, keep);
}

// What the placements of a drop look up for each element, built once for all of them.
struct DropLookups {
  RelationshipsOfElements relationships;
  IdSet shown;  // the view's elements, with those placed since
};

void place_one_element(CanvasState& state, Document& document, Diagram& view, const Id& element,
                       std::span<const Id> keep, Point point, DropLookups& lookups) {
  const Element* e = find_element(document.model, element);
  if (lookups.shown.contains(element)) {
    state.status = "Dit element staat al in deze view";
    select_only_element(state, element);
    return;
  }
  const bool takes_every_kind = view.notation == Notation::ArchiMate || view.notation == Notation::Raci;
  const std::optional<ExistingShape> shape =
      e ? existing_element_shape(view.notation, *e) : std::optional<ExistingShape>();
  if (!shape && !takes_every_kind) {
    state.status = existing_element_refusal(view.notation,
                                            e ? element_type_display_name(e->kind) : std::string_view("?"));
    return;
  }
  if (shape) {
    const std::optional<Id> target = node_at_point(view, point, {});
    const Rect rect = placement_rect(point, shape->width, shape->height, state.snap_to_grid);
    append_node(view, Node{element, rect, std::nullopt, std::nullopt, shape->bpmn, shape->dmn});
    lookups.shown.insert(element);
    switch (view.notation) {
      case Notation::ArchiMate:
      case Notation::Raci:
        state.status = nest_in_archimate_parent(document, view, element, target, state.default_routing);
        fit_ancestors_around_node(view, element);
        connect_element_in_view(document.model, view, element, state.default_routing,
                                lookups.relationships.of(document.model, element), lookups.shown);
        break;
      case Notation::Bpmn:
        state.status = reparent_node(state.default_routing, document, view, element, target, keep);
        fit_ancestors_around_node(view, element);
        add_flow_connections(document.model, view, element, Routing::Orthogonal,
                             lookups.relationships.of(document.model, element), lookups.shown);
        break;
      case Notation::Dmn:
        state.status = reparent_node(state.default_routing, document, view, element, target, keep);
        fit_ancestors_around_node(view, element);
        add_connections_for_element(document.model, view, element, Routing::Straight,
                                    lookups.relationships.of(document.model, element), lookups.shown);
        break;
      case Notation::Erd:
        state.status = reparent_node(state.default_routing, document, view, element, target, keep);
        add_erd_connections_for_table(document.model, view, element,
                                      lookups.relationships.of(document.model, element), lookups.shown);
        fit_erd_tables(document.model, view);
        break;
      case Notation::Organigram:
        hang_in_org_chart(state, document, view, element, target, keep,
                          lookups.relationships.of(document.model, element), lookups.shown);
        break;
    }
  }
  select_only_element(state, element);
}

}  // namespace

std::optional<ExistingShape> existing_element_shape(Notation notation, const Element& element) {
  switch (notation) {
    case Notation::Bpmn:
      return bpmn_shape(element.kind);
    case Notation::Dmn:
      return dmn_shape(element);
    case Notation::Erd:
      return erd_shape(element.kind);
    case Notation::Organigram:
      return org_shape(element.kind);
    case Notation::ArchiMate:
    case Notation::Raci:
      break;
  }
  return ExistingShape{};
}

std::string existing_element_refusal(Notation notation, std::string_view type_name) {
  const std::string name(type_name);
  switch (notation) {
    case Notation::Bpmn:
      return "Een " + name + " heeft geen BPMN-vorm";
    case Notation::Dmn:
      return "Een " + name + " heeft geen DMN-vorm";
    case Notation::Erd:
      return "Een " + name + " is geen database of tabel; alleen Data Objects en Artifacts horen in een ERD";
    case Notation::Organigram:
      return "Een " + name + " hoort niet in een organigram (alleen Business Actors en Roles)";
    case Notation::ArchiMate:
    case Notation::Raci:
      break;
  }
  return {};
}

void place_existing_element(CanvasState& state, Document& document, Diagram& view, const Id& element,
                            std::span<const Id> keep, Point point) {
  DropLookups lookups{{document.model, std::span<const Id>(&element, 1)}, elements_shown(view)};
  place_one_element(state, document, view, element, keep, point, lookups);
}

void place_element_list(CanvasState& state, Document& document, Diagram& view, std::span<const Id> elements,
                        std::span<const Id> keep, Point point) {
  if (elements.size() == 1) {
    place_existing_element(state, document, view, elements.front(), keep, point);
    return;
  }
  DropLookups lookups{{document.model, elements}, elements_shown(view)};
  std::vector<Id> placed;
  std::vector<std::string> messages;
  std::size_t already = 0;
  for (const Id& id : elements) {
    if (lookups.shown.contains(id)) {
      ++already;
      continue;
    }
    const std::size_t k = placed.size() + messages.size();
    const Point at{point.x + static_cast<float>(k % grid_columns) * grid_step_x,
                   point.y + static_cast<float>(k / grid_columns) * grid_step_y};
    place_one_element(state, document, view, id, keep, at, lookups);
    if (lookups.shown.contains(id)) placed.push_back(id);
    if (auto message = std::exchange(state.status, std::nullopt); message && !message->empty())
      messages.push_back(std::move(*message));
  }
  if (messages.size() == 1) {
    state.status = messages.front();
  } else if (messages.size() > 1) {
    state.status = std::to_string(messages.size()) + " elementen niet geplaatst; o.a.: " + messages.back();
  } else if (already == 1) {
    state.status = "1 element stond al in deze view";
  } else if (already > 1) {
    state.status = std::to_string(already) + " elementen stonden al in deze view";
  }
  if (placed.size() == 1) {
    select_only_element(state, placed.front());
  } else {
    state.selection = Selection::none();
    state.multi_selection = placed.size() > 1 ? std::move(placed) : std::vector<Id>{};
  }
}

}  // namespace vel
