/*
 * Carries a drag from one node to another through to a new connection. The start keeps the source
 * element and the mode in `connect_from` and `connect_mode`; while the source is set, the band is
 * painted from its node to the pointer, and the release takes the source out again and runs the
 * operation of the mode. The release dispatches on `canvas_mode`, not on the remembered mode, so
 * stale drawings have to be ended before it when the mode may have changed. The colour of the band
 * and the outcome of the release are worked out separately: the band asks `mode_connects`, while
 * the operation itself accepts or refuses.
 */
#include "canvas/connections/connection_drawing.hpp"

#include "bpmn/bpmn_kinds.hpp"
#include "canvas/connections/relationship_creation.hpp"
#include "canvas/org_chart/org_chart.hpp"
#include "canvas/overloaded.hpp"
#include "canvas/viewport.hpp"
#include "dmn/dmn_requirements.hpp"
#include "erd/erd_tables.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model/relationship_rules.hpp"

namespace vel {
namespace {

using enum RelationshipKind;

// Screen units: the band is painted between points already mapped to the screen, so zooming
// changes neither its dashes nor its width.
constexpr float band_dash = 6.0f;
constexpr float band_gap = 4.0f;
constexpr float band_width = 1.5f;

bool allowed(RelationshipType kind, ElementType source, ElementType target) {
  return is_relationship_allowed(kind, source, target);
}

// A data association is judged as a write towards its data side, whichever way it is drawn. Drawn
// from a data side to something else, the ends are swapped before the table is asked; with a data
// side at both ends the target counts as the data and nothing is swapped.
bool bpmn_flow_allowed(BpmnFlowTool flow, ElementType source, ElementType target) {
  const RelationshipType write = RelationshipType::access_of(AccessKind::Write);
  switch (flow) {
    case BpmnFlowTool::SequenceFlow:
      return allowed(RelationshipType::of(Triggering), source, target);
    case BpmnFlowTool::MessageFlow:
      return allowed(RelationshipType::of(Flow), source, target);
    case BpmnFlowTool::Association:
      return allowed(RelationshipType::association(false), source, target);
    case BpmnFlowTool::DataAssociation:
      if (is_bpmn_data_side(target)) return allowed(write, source, target);
      if (is_bpmn_data_side(source)) return allowed(write, target, source);
      return false;
  }
  return false;
}

// The last handler takes each mode without a handler of its own, so a drawing mode added without
// one compiles and gives a red band. The same holds for the visit in `finish_connection_drawing`,
// where such a mode makes nothing.
bool mode_connects(const CanvasMode& mode, ElementType source, ElementType target) {
  return std::visit(
      Overloaded{
          [&](const mode::DrawRelationship& m) { return allowed(m.type, source, target); },
          [&](const mode::AutoRelationship&) { return !allowed_relationship_types(source, target).empty(); },
          [&](const mode::DrawBpmnFlow& m) { return bpmn_flow_allowed(m.kind, source, target); },
          [&](const mode::DrawErdRelationship&) {
            return source == ElementType::Artifact && target == ElementType::Artifact;
          },
          [&](const mode::DrawOrgLink&) {
            // The direction matters: the source is what gets hung, the target is the actor it
            // hangs under. A role can therefore be dragged to an actor, but not an actor to a
            // role.
            return target == ElementType::BusinessActor &&
                   (source == ElementType::Role || source == ElementType::BusinessActor);
          },
          [&](const mode::DrawDmnRequirement& m) { return dmn_requirement_allowed(m.kind, source, target); },
          [](const auto&) { return false; },
      },
      mode);
}

// The outcome of a drawing operation whose result the canvas handles itself: the relationship gets its
// connection and becomes the selection, or the message becomes the status.
bool take_drawn_relationship(CanvasState& state, Diagram& view, const Result<Id>& drawn, Routing routing) {
  // A refusal changes the status alone; the view and the selection stay as they were.
  if (!drawn) {
    state.status = drawn.error();
    return false;
  }
  add_connection(view, *drawn, routing);
  state.selection = Selection::relationship(*drawn);
  state.multi_selection.clear();
  state.status.reset();
  return true;
}

// Unlike the other operations this one yields no relationship id: `hang_under_department` works on
// the model and the view itself and hands back only a refusal text, if there is one.
bool hang_in_org_chart(CanvasState& state, Model& model, Diagram& view, const Id& source, const Id& target,
                       std::span<const Id> keep) {
  if (auto refused = hang_under_department(model, view, source, target, keep)) {
    state.status = *refused;
    return false;
  }
  arrange_org_chart(model, view);
  // The link is looked up from the source's side, as its id is not known here. When none is found
  // the selection becomes empty, but the answer is still true because the hanging has been done.
  const auto link = find_org_parent_connection(model, view, source);
  state.selection = link ? Selection::relationship(link->first) : Selection::none();
  state.multi_selection.clear();
  state.status.reset();
  return true;
}

}  // namespace

// A mode has to be listed here as well as handled in the visits: `start_connection_drawing`
// ignores a mode that is missing, so no drawing could begin in it.
bool is_drawing_mode(const CanvasMode& mode) {
  return std::holds_alternative<mode::DrawRelationship>(mode) ||
         std::holds_alternative<mode::AutoRelationship>(mode) ||
         std::holds_alternative<mode::DrawBpmnFlow>(mode) ||
         std::holds_alternative<mode::DrawErdRelationship>(mode) ||
         std::holds_alternative<mode::DrawOrgLink>(mode) ||
         std::holds_alternative<mode::DrawDmnRequirement>(mode);
}

// A source left from an earlier drag is overwritten. The mode is stored with it so that
// `end_stale_connection_drawing` has something to compare with.
void start_connection_drawing(CanvasState& state, const Id& element) {
  if (!is_drawing_mode(state.canvas_mode)) return;
  state.connect_from = element;
  state.connect_mode = state.canvas_mode;
}

void end_stale_connection_drawing(CanvasState& state) {
  // Whole modes are compared, so switching to another alternative ends the drawing, and so does a
  // change inside one alternative as far as its own comparison tells the two apart.
  if (state.connect_from && state.canvas_mode != state.connect_mode) state.connect_from.reset();
}

Colour rubber_band_colour(const Model& model, const CanvasMode& mode, const Id& source,
                          const std::optional<Id>& target) {
  // The target is tested before the source, so the band over empty canvas is grey even when the
  // source element has gone from the model.
  const Element* to = target ? find_element(model, *target) : nullptr;
  if (!to) return band_grey;
  const Element* from = find_element(model, source);
  if (!from) return band_red;
  return mode_connects(mode, from->kind, to->kind) ? band_green : band_red;
}

bool finish_connection_drawing(CanvasState& state, Document& document, Diagram& view,
                               std::optional<Point> pointer, std::span<const Id> keep) {
  // Taking the source out first means that each return below, also the one for a release beside a
  // node, leaves no drawing open.
  const std::optional<Id> source = std::exchange(state.connect_from, std::nullopt);
  if (!source || !pointer) return false;
  const std::optional<Id> target = node_at_point(view, screen_to_model(state, *pointer), {});
  if (!target) return false;
  Model& model = document.model;
  return std::visit(
      Overloaded{
          [&](const mode::DrawRelationship& m) {
            return create_connection_relationship(state, model, view, m.type, *source, *target);
          },
          [&](const mode::AutoRelationship&) {
            // False because the document has not changed yet: the relationship is made in a later
            // frame, once a kind is chosen. The pointer goes along in screen units, to place the
            // popup.
            open_relationship_chooser(state, model, *source, *target, pointer);
            return false;
          },
          [&](const mode::DrawBpmnFlow& m) {
            // The routing is fixed for BPMN and ERD (orthogonal) and for DMN (straight); only
            // `DrawRelationship` follows `default_routing`.
            return take_drawn_relationship(state, view, connect_bpmn_flow(model, m.kind, *source, *target),
                                           Routing::Orthogonal);
          },
          [&](const mode::DrawErdRelationship& m) {
            return take_drawn_relationship(state, view, connect_erd_tables(model, m.kind, *source, *target),
                                           Routing::Orthogonal);
          },
          [&](const mode::DrawDmnRequirement& m) {
            return take_drawn_relationship(
                state, view, connect_dmn_requirement(model, m.kind, *source, *target), Routing::Straight);
          },
          [&](const mode::DrawOrgLink&) {
            return hang_in_org_chart(state, model, view, *source, *target, keep);
          },
          [](const auto&) { return false; },
      },
      state.canvas_mode);
}

void paint_rubber_band(Painter& painter, const Model& model, const Diagram& view, const CanvasState& state,
                       std::optional<Point> pointer) {
  if (!state.connect_from || !pointer) return;
  // Without a node for the source nothing is painted, but the drawing itself stays open.
  const Node* from = find_node(view, *state.connect_from);
  if (!from) return;
  const Point start = to_screen(canvas_transform(state), from->rect.center());
  // The same lookup as at the release, so the colour concerns the node that the release would
  // take.
  const auto target = node_at_point(view, screen_to_model(state, *pointer), {});
  const Colour colour = rubber_band_colour(model, state.canvas_mode, *state.connect_from, target);
  const Point points[] = {start, *pointer};
  paint_dashed_polyline(painter, points, band_dash, band_gap, {band_width, colour});
}

}  // namespace vel
