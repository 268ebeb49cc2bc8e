/*
 * Walks spans of elements, relationships, nodes or views and copies what a pane needs into a fresh
 * vector, so the rows hold no pointers into the document. Other ends and actors are looked up by
 * id in the model, and one that can't be found gives no row. Collected lists keep the order of
 * their input; sorting is left to the caller, between collect_kind_sort_keys and
 * ids_from_sort_keys.
 */
#include "panels/gathered_lists.hpp"

#include <algorithm>
#include <array>

#include "canvas/viewport.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

using T = ElementType;

// These tables answer membership only, so the order within them has no effect.
constexpr std::array bpmn_kinds = {T::Process,    T::Event,         T::Role,
                                   T::Grouping,   T::BusinessActor, T::BusinessObject,
                                   T::DataObject, T::Artifact,      T::Junction};
constexpr std::array erd_kinds = {T::DataObject, T::Artifact};
constexpr std::array org_chart_kinds = {T::BusinessActor, T::Role};
constexpr std::array dmn_kinds = {T::Process,        T::Function,   T::Service,   T::Grouping,
                                  T::BusinessObject, T::DataObject, T::Principle, T::Requirement};
constexpr std::array raci_kinds = {T::Process, T::Function, T::Role, T::BusinessActor};

std::vector<ChoiceEntry> choices_of_kind(std::span<const Element> elements, ElementType kind) {
  std::vector<ChoiceEntry> entries;
  for (const Element& element : elements)
    if (element.kind == kind) entries.push_back({element.id, element.name});
  return entries;
}

// Appends at most one row. The source is tested first, so a relationship from the element to
// itself gives a single outgoing row instead of one for each direction.
void add_relation_row(std::vector<RelationRow>& rows, const Relationship& relationship, const Id& element,
                      const Document& document) {
  const bool outgoing = relationship.source == element;
  if (!outgoing && relationship.target != element) return;
  const Element* other = find_element(document.model, outgoing ? relationship.target : relationship.source);
  if (!other) return;
  rows.push_back({outgoing, relationship.kind, other->kind, relationship.id, other->name});
}

}  // namespace

bool is_listed_for(ElementType kind, Notation notation) {
  auto listed = [kind](std::span<const ElementType> kinds) {
    return std::ranges::find(kinds, kind) != kinds.end();
  };
  switch (notation) {
    case Notation::ArchiMate:
      return true;
    case Notation::Bpmn:
      return listed(bpmn_kinds);
    case Notation::Erd:
      return listed(erd_kinds);
    case Notation::Organigram:
      return listed(org_chart_kinds);
    case Notation::Dmn:
      return listed(dmn_kinds);
    case Notation::Raci:
      return listed(raci_kinds);
  }
  // Reached only by a value outside the cases above, since each of them returns; such a notation
  // lists nothing.
  return false;
}

void filter_search_hits(std::vector<Id>& ids, const Document& document, const ElementSearch& search) {
  std::erase_if(ids, [&](const Id& id) {
    const Element* element = find_element(document.model, id);
    return !element || !search.matches(*element);
  });
}

// The positions index the span passed in, so they go stale once views are added, removed or
// reordered.
std::vector<std::size_t> views_showing_element(std::span<const Diagram> views, const Id& element) {
  std::vector<std::size_t> showing;
  for (std::size_t i = 0; i < views.size(); ++i)
    if (contains_element(views[i], element)) showing.push_back(i);
  return showing;
}

std::vector<RelationRow> collect_relation_rows(std::span<const Relationship> relationships, const Id& element,
                                               const Document& document) {
  std::vector<RelationRow> rows;
  for (const Relationship& relationship : relationships)
    add_relation_row(rows, relationship, element, document);
  return rows;
}

// The pointers are dereferenced unchecked, so none may be null.
std::vector<RelationRow> collect_relation_rows(std::span<const Relationship* const> relationships,
                                               const Id& element, const Document& document) {
  std::vector<RelationRow> rows;
  for (const Relationship* relationship : relationships)
    add_relation_row(rows, *relationship, element, document);
  return rows;
}

// Works per node, so an actor placed on two nodes of the view is listed twice.
std::vector<ChoiceEntry> collect_view_actors(std::span<const Node> nodes, const Document& document,
                                             const Id& element) {
  std::vector<ChoiceEntry> actors;
  for (const Node& node : nodes) {
    const Element* actor = find_element(document.model, node.element);
    if (actor && actor->kind == ElementType::BusinessActor && actor->id != element)
      actors.push_back({actor->id, actor->name});
  }
  return actors;
}

std::vector<ChoiceEntry> collect_database_choices(std::span<const Element> elements) {
  return choices_of_kind(elements, ElementType::Artifact);
}

std::vector<ChoiceEntry> collect_elements_of_kind(std::span<const Element> elements, ElementType kind) {
  return choices_of_kind(elements, kind);
}

// The place is that of the first match in `kinds`: with {Role, BusinessActor}, a role gets 0 and
// an actor 1. Elements of other kinds get no key. Names that differ only in case share a
// lower_name, so their ids decide the order.
std::vector<KindSortKey> collect_kind_sort_keys(std::span<const Element> elements,
                                                std::span<const ElementType> kinds) {
  std::vector<KindSortKey> keys;
  for (const Element& element : elements) {
    auto kind = std::ranges::find(kinds, element.kind);
    if (kind != kinds.end())
      keys.push_back(
          {unicode_lower(element.name), element.id, static_cast<std::size_t>(kind - kinds.begin())});
  }
  return keys;
}

// Keeps the order of the keys, so they must be sorted before this call for the ids to come out
// sorted.
std::vector<Id> ids_from_sort_keys(std::span<const KindSortKey> keys) {
  std::vector<Id> ids;
  ids.reserve(keys.size());
  for (const KindSortKey& key : keys) ids.push_back(key.id);
  return ids;
}

void filter_raci_matrix_parties(std::vector<Id>& ids, const Document& document, bool actors_shown,
                                bool roles_shown) {
  std::erase_if(ids, [&](const Id& id) {
    const Element* element = find_element(document.model, id);
    bool actor = element && element->kind == ElementType::BusinessActor;
    return actor ? !actors_shown : !roles_shown;
  });
}

std::vector<PaletteTool> palette_tools_of_layer(std::span<const ElementType> kinds, Layer layer) {
  std::vector<PaletteTool> tools;
  for (ElementType kind : kinds)
    if (element_type_layer(kind) == layer) tools.emplace_back(mode::PlaceElement{kind});
  return tools;
}

// Without a leading tool the list comes back unchanged; otherwise that tool goes in front and the
// others move up one place.
std::vector<PaletteTool> chain_palette_tools(std::optional<PaletteTool> leading,
                                             std::vector<PaletteTool> tools) {
  if (leading) tools.insert(tools.begin(), std::move(*leading));
  return tools;
}

std::vector<Point> snap_points_to_grid(std::span<const Point> points) {
  std::vector<Point> snapped;
  snapped.reserve(points.size());
  // Points that land on the same grid point both stay, so each result has the same index as its
  // input.
  for (Point p : points) snapped.push_back(snap_model_point(p, true));
  return snapped;
}

}  // namespace vel
