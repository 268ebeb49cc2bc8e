#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas_mode.hpp"
#include "model/catalogue.hpp"
#include "model/geometry.hpp"
#include "model/id.hpp"
#include "model/records.hpp"
#include "panels/search/search_results.hpp"

// The lists that panes and windows gather from the document on every frame they are drawn. Each reads, never
// changes the document, and gives a new list (the two filters shorten the list they are given); nothing
// passes means an empty list.
namespace vel {

// An entry of a chooser: an element with a copy of its name.
struct ChoiceEntry {
  Id id;
  std::string name;
  friend bool operator==(const ChoiceEntry&, const ChoiceEntry&) = default;
};

// One line of the Relations pane. A relationship from the element to itself is outgoing and its other end is
// the element itself.
struct RelationRow {
  bool outgoing = false;  // the element is the relationship's source
  RelationshipType kind;
  ElementType other_kind = ElementType::BusinessActor;
  Id relationship;
  std::string other_name;
  friend bool operator==(const RelationRow&, const RelationRow&) = default;
};

// Sorts the rows and columns of the RACI matrix: lower-cased name, id, then the place of the element's kind
// in the kinds asked for.
struct KindSortKey {
  std::string lower_name;
  Id id;
  std::size_t kind_position = 0;
  friend auto operator<=>(const KindSortKey&, const KindSortKey&) = default;
};

// The element kinds the repository list shows while a view of the notation is active.
bool is_listed_for(ElementType kind, Notation notation);

// Keeps the ids whose element exists and passes the search.
void filter_search_hits(std::vector<Id>& ids, const Document& document, const ElementSearch& search);

// The positions of the views that show the element, in the views' order.
std::vector<std::size_t> views_showing_element(std::span<const Diagram> views, const Id& element);
// The relationships of the element whose other end is an element of the model.
std::vector<RelationRow> collect_relation_rows(std::span<const Relationship> relationships, const Id& element,
                                               const Document& document);
std::vector<RelationRow> collect_relation_rows(std::span<const Relationship* const> relationships,
                                               const Id& element, const Document& document);
// The Business Actors of the view's nodes other than the given element: the departments an org-chart item
// may belong to.
std::vector<ChoiceEntry> collect_view_actors(std::span<const Node> nodes, const Document& document,
                                             const Id& element);
std::vector<ChoiceEntry> collect_database_choices(std::span<const Element> elements);
std::vector<ChoiceEntry> collect_elements_of_kind(std::span<const Element> elements, ElementType kind);

std::vector<KindSortKey> collect_kind_sort_keys(std::span<const Element> elements,
                                                std::span<const ElementType> kinds);
std::vector<Id> ids_from_sort_keys(std::span<const KindSortKey> keys);
// Keeps the Business Actors when actors are shown, and every other id (a Role, or one whose element is gone)
// when roles are shown.
void filter_raci_matrix_parties(std::vector<Id>& ids, const Document& document, bool actors_shown,
                                bool roles_shown);

std::vector<PaletteTool> palette_tools_of_layer(std::span<const ElementType> kinds, Layer layer);
std::vector<PaletteTool> chain_palette_tools(std::optional<PaletteTool> leading,
                                             std::vector<PaletteTool> tools);

// Each point on the nearest multiple of 20 in x and y, halves away from zero.
std::vector<Point> snap_points_to_grid(std::span<const Point> points);

}  // namespace vel
