/*
 * Shows elements that the model already has as nodes of a view. The notation and the element's
 * type give a shape or a refusal; then the node is added, put into whatever lies under the drop
 * point, and connected to what the view shows. A list is spread over a grid, and its items share
 * one set of lookups and drop targets that must be kept up to date after each placement. Messages
 * travel through the state's status, which the list version empties after each item and sums up at
 * the end.
 */
#include "canvas/placement/existing_placement.hpp"

#include <algorithm>
#include <cmath>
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

// The grid counts from the drop point: the sixth cell, number 5, lies in column 1 and row 1, so
// 180 to the right and 100 down.
constexpr std::size_t grid_columns = 4;
constexpr float grid_step_x = 180;
constexpr float grid_step_y = 100;

using E = ElementType;

// Gives one fixed shape for each type, with its width and height. A type without a shape here is
// refused by place_one_element.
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
      // A function that carries a decision table is shown as a decision, otherwise as a knowledge
      // model.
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
                       const std::optional<Id>& target, std::span<const Id> keep, PlacementLookups& lookups) {
  Model& model = document.model;
  state.status.reset();
  bool linked = false;
  // The loop adds connections to the view but no relationships to the model, so the positions and
  // the reference `r` stay valid.
  for (const std::size_t p : lookups.relationships.of(model, element)) {
    const Relationship& r = model.relationships[p];
    const Id& other = r.source == element ? r.target : r.source;
    if (other == element || !lookups.shown.contains(other) || !is_org_link(model, r)) continue;
    // One department per element: if two shown departments both have a link to the placed element,
    // the first relationship is drawn and the second is passed over.
    if (find_org_parent_connection(model, view, r.target)) continue;
    add_connection_once(view, lookups, r.id, Routing::Straight);
    linked = true;
  }
  if (linked) arrange_org_chart(model, view);
  // The drop target counts only when no existing link gave the element a department. Without
  // either, the node stays where it was dropped.
  if (target && !find_org_parent_connection(model, view, element))
    state.status = reparent_node(state.default_routing, document, view, element, target, keep, lookups);
}

// Where the points of a drop land, as node_at_point finds them. The points lie in rows, `grid_step_y`
// apart from the drop point down, and at most `grid_columns` across. While a drop places nodes in a view of
// ArchiMate, RACI, BPMN or DMN, only the placed nodes and the containers that grow around them change, so
// each row keeps the nodes that may hold its points: those that did when the drop began, those placed
// since and the containers of placed nodes as they grow. An ERD fits all its tables and an org chart
// arranges itself after each placement: there, and once nodes were removed, each point searches the whole
// view.
class DropTargets {
 public:
  // The origin is the drop point itself, before any snapping. For a notation that searches the
  // whole view, nothing is filed.
  DropTargets(const Diagram& view, Point origin, std::size_t rows)
      : whole_(view.notation == Notation::Erd || view.notation == Notation::Organigram),
        origin_(origin),
        rows_(rows),
        known_(view.nodes.size()) {
    if (whole_) return;
    covered_.assign(known_, Rows{});
    by_row_.resize(rows_);
    for (std::size_t p = 0; p < known_; ++p) take(view, p);
  }

  std::optional<Id> at(const Diagram& view, Point point, std::size_t row) {
    // Once true this stays true, because after a removal the filed positions no longer point at
    // the same nodes. A row past the count can come up in a list: an element that is placed and
    // also leaves a message moves the grid on by two cells.
    whole_ = whole_ || view.nodes.size() < known_ || row >= rows_;
    if (whole_) return node_at_point(view, point, {});
    // Files the nodes added since the last call. This relies on new nodes coming after the
    // existing ones, so that earlier positions keep their meaning.
    for (; known_ < view.nodes.size(); ++known_) {
      covered_.push_back(Rows{});
      take(view, known_);
    }
    return node_at_point_among(view, point, by_row_[row]);
  }

  // The containers above the element's node, which may have grown over more rows.
  void take_containers_of(const Diagram& view, const Id& element) {
    if (whole_) return;
    const Node* node = find_node(view, element);
    // The step count is bounded by the number of nodes, so a circle of parents cannot keep the
    // loop running.
    for (std::size_t step = 0; node && node->parent && step < view.nodes.size(); ++step) {
      const auto p = node_position_by_element(view.node_index, view.nodes, *node->parent);
      if (!p) return;
      // A container beyond the filed positions is left for the next search, which files it with
      // the other new nodes.
      if (*p < covered_.size()) take(view, *p);
      node = &view.nodes[*p];
    }
  }

 private:
  struct Rows {
    // The first row after the last means that the node is filed nowhere yet.
    std::size_t first = 1, last = 0;  // empty
  };

  // Files the node under each row whose points its rectangle may hold and that it was not filed under yet.
  // The rows are widened by one on either side; the search measures the rectangle itself.
  void take(const Diagram& view, std::size_t p) {
    const Rect& r = view.nodes[p].rect;
    const float right = origin_.x + static_cast<float>(grid_columns - 1) * grid_step_x;
    // The points span three steps, 540, from the origin. The test is negated so that a rectangle
    // with coordinates that are not numbers is left out too.
    if (!(r.max.x >= origin_.x && r.min.x <= right)) return;
    // With the origin at y 100, a node from 250 to 320 gives rows 1 - 1 = 0 up to 3 + 1 = 4, then
    // limited to the rows there are.
    const float top = std::floor((r.min.y - origin_.y) / grid_step_y) - 1;
    const float bottom = std::ceil((r.max.y - origin_.y) / grid_step_y) + 1;
    const float last_row = static_cast<float>(rows_ - 1);
    // Rows wholly outside are ruled out while still floating-point, and the rest is clamped,
    // because converting a negative or too large value to an unsigned integer is undefined.
    if (!(bottom >= 0 && top <= last_row)) return;
    const auto first = static_cast<std::size_t>(std::fmax(top, 0.0f));
    const auto last = static_cast<std::size_t>(std::fmin(bottom, last_row));
    Rows& had = covered_[p];
    for (std::size_t row = first; row <= last; ++row) {
      // Skipping the rows filed earlier keeps a node from appearing twice in one row.
      if (row >= had.first && row <= had.last) continue;
      std::vector<std::size_t>& nodes = by_row_[row];
      // Inserted in ascending order, so the search of a row meets the nodes in the order of the
      // view, even when a container is filed late.
      nodes.insert(std::ranges::upper_bound(nodes, p), p);
    }
    // One run of rows describes where a node is filed. That is enough because a container that
    // grows still covers the rows it had.
    had =
        had.first > had.last ? Rows{first, last} : Rows{std::min(had.first, first), std::max(had.last, last)};
  }

  bool whole_;
  Point origin_;
  std::size_t rows_;
  // The number of nodes taken in so far, and so the position of the first one still to be filed.
  std::size_t known_;
  std::vector<Rows> covered_;                     // by node position
  std::vector<std::vector<std::size_t>> by_row_;  // ascending node positions
};

void place_one_element(CanvasState& state, Document& document, Diagram& view, const Id& element,
                       std::span<const Id> keep, Point point, std::size_t row, PlacementLookups& lookups,
                       DropTargets& targets) {
  const Element* e = find_element(document.model, element);
  // An element gets at most one node per view; dropping it again selects the one that is there.
  if (lookups.shown.contains(element)) {
    state.status = "Dit element staat al in deze view";
    select_only_element(state, element);
    return;
  }
  const bool takes_every_kind = view.notation == Notation::ArchiMate || view.notation == Notation::Raci;
  // An element the model does not have yields no shape, and in the message below a question mark
  // takes the place of its type.
  const std::optional<ExistingShape> shape =
      e ? existing_element_shape(view.notation, *e) : std::optional<ExistingShape>();
  if (!shape && !takes_every_kind) {
    state.status = existing_element_refusal(view.notation,
                                            e ? element_type_display_name(e->kind) : std::string_view("?"));
    return;
  }
  if (shape) {
    // Looked up before the node is added, as the search could otherwise find the new node under
    // its own drop point.
    const std::optional<Id> target = targets.at(view, point, row);
    const Rect rect = placement_rect(point, shape->width, shape->height, state.snap_to_grid);
    append_node(view, Node{element, rect, std::nullopt, std::nullopt, shape->bpmn, shape->dmn});
    // Must precede the steps below, which share these lookups: hang_in_org_chart, for one, draws
    // links only to elements listed as shown.
    lookups.shown.insert(element);
    // The node is first given its parent, then the containers around it are fitted, and its
    // connections come last. An ERD fits its tables at the end instead, and an org chart arranges
    // itself.
    switch (view.notation) {
      case Notation::ArchiMate:
      case Notation::Raci:
        state.status =
            nest_in_archimate_parent(document, view, element, target, state.default_routing, lookups);
        fit_ancestors_around_node(view, element);
        connect_element_in_view(document.model, view, element, state.default_routing, lookups);
        break;
      case Notation::Bpmn:
        state.status = reparent_node(state.default_routing, document, view, element, target, keep, lookups);
        fit_ancestors_around_node(view, element);
        add_flow_connections(document.model, view, element, Routing::Orthogonal, lookups);
        break;
      case Notation::Dmn:
        state.status = reparent_node(state.default_routing, document, view, element, target, keep, lookups);
        fit_ancestors_around_node(view, element);
        add_connections_for_element(document.model, view, element, Routing::Straight, lookups);
        break;
      case Notation::Erd:
        state.status = reparent_node(state.default_routing, document, view, element, target, keep, lookups);
        add_erd_connections_for_table(document.model, view, element, lookups);
        fit_erd_tables(document.model, view);
        break;
      case Notation::Organigram:
        hang_in_org_chart(state, document, view, element, target, keep, lookups);
        break;
    }
    // The containers may have grown into rows of later points, so they are filed again before the
    // next element looks for its target.
    targets.take_containers_of(view, element);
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
  // ArchiMate and RACI take a type as it is, so the default shape with its default size serves for
  // each of them.
  return ExistingShape{};
}

// Answers an empty text for the notations that refuse no type.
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

// A single drop is a grid of one row, and the status keeps the message that the placement left.
void place_existing_element(CanvasState& state, Document& document, Diagram& view, const Id& element,
                            std::span<const Id> keep, Point point) {
  PlacementLookups lookups(view, std::span<const Id>(&element, 1));
  DropTargets targets(view, point, 1);
  place_one_element(state, document, view, element, keep, point, 0, lookups, targets);
}

void place_element_list(CanvasState& state, Document& document, Diagram& view, std::span<const Id> elements,
                        std::span<const Id> keep, Point point) {
  // A single element keeps its own message, and one that is already shown gets selected, where the
  // list version would only count it.
  if (elements.size() == 1) {
    place_existing_element(state, document, view, elements.front(), keep, point);
    return;
  }
  PlacementLookups lookups(view, elements);
  // Rounds up to whole rows: five elements give (5 + 3) / 4 = 2.
  DropTargets targets(view, point, (elements.size() + grid_columns - 1) / grid_columns);
  std::vector<Id> placed;
  std::vector<std::string> messages;
  std::size_t already = 0;
  for (const Id& id : elements) {
    // Shown elements take no cell of the grid. An id that occurs twice in the list lands here the
    // second time, since its first placement marked it as shown.
    if (lookups.shown.contains(id)) {
      ++already;
      continue;
    }
    // A refused element still uses up its cell, because its message is counted along with the
    // placed ones.
    const std::size_t k = placed.size() + messages.size();
    const Point at{point.x + static_cast<float>(k % grid_columns) * grid_step_x,
                   point.y + static_cast<float>(k / grid_columns) * grid_step_y};
    place_one_element(state, document, view, id, keep, at, k / grid_columns, lookups, targets);
    // The placement answers nothing itself, so the shown set tells whether the element got a node.
    if (lookups.shown.contains(id)) placed.push_back(id);
    // Taking the message out of the status keeps it from being read again for the next element.
    if (auto message = std::exchange(state.status, std::nullopt); message && !message->empty())
      messages.push_back(std::move(*message));
  }
  // Messages go before the count of elements already shown, and of several messages only the last
  // is quoted.
  if (messages.size() == 1) {
    state.status = messages.front();
  } else if (messages.size() > 1) {
    state.status = std::to_string(messages.size()) + " elementen niet geplaatst; o.a.: " + messages.back();
  } else if (already == 1) {
    state.status = "1 element stond al in deze view";
  } else if (already > 1) {
    state.status = std::to_string(already) + " elementen stonden al in deze view";
  }
  // Replaces the selection that each placement made. One placed element becomes the ordinary
  // selection, several become the multiple selection with no single one, and none clears both.
  if (placed.size() == 1) {
    select_only_element(state, placed.front());
  } else {
    state.selection = Selection::none();
    state.multi_selection = placed.size() > 1 ? std::move(placed) : std::vector<Id>{};
  }
}

}  // namespace vel
