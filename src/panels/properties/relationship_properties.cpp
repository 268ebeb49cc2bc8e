/*
 * Draws the property fields of the selected relationship and writes edits straight into the
 * document. The relationship is found by the selection's id on each call, after which the fields
 * that apply to its kind and to the active view follow from top to bottom. The connection part
 * needs the view and a connection in it, and gets its starting bend points from the orthogonal
 * route between the two nodes. Deletion comes last, since it invalidates what the earlier steps
 * looked up.
 */
#include "panels/properties/relationship_properties.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "model/operations/relationship_operations.hpp"
#include "paint/routing.hpp"
#include "panels/gathered_lists.hpp"
#include "panels/pane_widgets.hpp"
#include "panels/properties/cardinality_editor.hpp"
#include "ui/long_text_field.hpp"

namespace vel {

namespace {

// The result borrows the element's own name, so it must be used before that element changes or
// goes; a missing element reads as an empty name.
std::string_view name_of(const Element* element) {
  return element ? std::string_view(element->name) : std::string_view();
}

// False for null, so a true answer also allows the caller to dereference the element.
bool is_table(const Element* element) {
  return element && element->kind == ElementType::Artifact;
}

// Routing and bend points of the relationship's connection in the view.
void show_connection_section(Connection& connection, const std::vector<Point>& seed) {
  ImGui::Separator();
  ImGui::TextUnformatted("Lijnstijl");
  // Copied before the radio row edits the routing in place; the two values together show a switch
  // made in this very call. Once the routing is manual, cleared bend points are therefore not
  // filled in again.
  const Routing before = connection.routing;
  routing_radio_row(connection.routing);
  // The elbows that "Metro" drew stay where they were, now as bend points to drag.
  if (before == Routing::Orthogonal && connection.routing == Routing::Manual && connection.bendpoints.empty())
    connection.bendpoints = seed;
  if (connection.routing != Routing::Manual) return;
  show_weak_wrapped(
      "Sleep een punt op de lijn om een knik te maken; dubbelklik op een knik om hem te verwijderen.");
  if (ImGui::Button("Knikpunten wissen")) connection.bendpoints.clear();
}

}  // namespace

std::vector<Point> manual_seed_bendpoints(const Diagram& view, const Relationship& relationship) {
  const Node* source = find_node(view, relationship.source);
  const Node* target = find_node(view, relationship.target);
  if (!source || !target) return {};
  const std::vector<Point> route = route_connection(Routing::Orthogonal, {}, source->rect, target->rect);
  // The first and last points of the route are its ends, not elbows: a route of 5 points yields
  // the 3 in between, one of 2 points yields none.
  if (route.size() <= 2) return {};
  return snap_points_to_grid(std::span(route).subspan(1, route.size() - 2));
}

void show_relationship_properties(Document& document, std::size_t active_view, CanvasState& canvas,
                                  DocumentRevision& revision) {
  Model& model = document.model;
  const Id id = canvas.selection.id;
  Relationship* relationship = find_relationship_mut(model, id);
  if (!relationship) return;
  const Element* source = find_element(model, relationship->source);
  const Element* target = find_element(model, relationship->target);

  const std::string title = std::string(relationship_kind_display_name(relationship->kind.kind)) + " van " +
                            std::string(name_of(source)) + " naar " + std::string(name_of(target));
  show_wrapped_label(title);
  if (relationship->kind.kind == RelationshipKind::Access) access_kind_radio_row(relationship->kind.access);
  if (relationship->kind.kind == RelationshipKind::Association)
    ImGui::Checkbox("Gericht", &relationship->kind.directed);
  ImGui::TextUnformatted("Naam");
  ImGui::SetNextItemWidth(-1.0f);
  input_text("##naam", relationship->name);

  // Null when the index lies past the diagrams; the sections that depend on a view are then left
  // out.
  Diagram* view = active_view < document.diagrams.size() ? &document.diagrams[active_view] : nullptr;
  if (view && view->notation == Notation::Erd && is_table(source) && is_table(target))
    show_cardinality_editor(*relationship, source->name, target->name);

  if (view) {
    const std::vector<Point> seed = manual_seed_bendpoints(*view, *relationship);
    if (auto connection = find_connection_mut(*view, id)) show_connection_section(*connection->first, seed);
  }

  ImGui::Separator();
  if (ImGui::Button("Verwijderen uit repository")) {
    // `relationship` must not be used past this point. The selection still names the deleted id,
    // so it is cleared as well.
    revision.note(delete_relationship(document, id));
    canvas.selection = Selection::none();
    canvas.multi_selection.clear();
  }
}

}  // namespace vel
