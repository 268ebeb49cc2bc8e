/*
 * Turns drawing actions in an ERD view into model records, and keeps the drawn tables sized and
 * nested. Connecting or dropping a table first looks for a relationship that already says the same
 * and adds one when there is none, so that repeating an action makes no duplicate. A drop changes
 * model and view together: the Realization and its connection come first, then the node is tied to
 * its database and to that Realization. Fitting takes kinds and column counts from the model and
 * works on the view's rectangles.
 */
#include "erd/erd_tables.hpp"

#include <algorithm>
#include <unordered_map>

#include "model/model_error.hpp"
#include "model/operations/element_relationships.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/text/unicode.hpp"

namespace vel {
namespace {

using M = Multiplicity;

struct MultiplicityRow {
  std::string_view short_label;
  std::string_view chooser_text;
};
// Indexed by Multiplicity.
constexpr std::array<MultiplicityRow, 4> multiplicity_rows = {{
    {"0..1", "0..1 (hooguit één)"},
    {"1", "1 (precies één)"},
    {"0..*", "0..* (nul of meer)"},
    {"1..*", "1..* (één of meer)"},
}};

struct ToolRow {
  std::string_view label;
  Cardinality cardinality;
};
// Indexed by ErdRelationshipTool.
constexpr std::array<ToolRow, 3> tool_rows = {{
    {"1 : 1", {M::ExactlyOne, M::ZeroOrOne}},
    {"1 : N", {M::ExactlyOne, M::ZeroOrMany}},
    {"N : M", {M::ZeroOrMany, M::ZeroOrMany}},
}};

// A table with one row is 26 + 2 * 3 + 19 = 51 high, equal to new_table_height. Keep the two in
// step, or a table drawn at that height changes size when it is fitted.
constexpr float table_name_band = 26;
constexpr float table_padding = 3;
constexpr float table_row_height = 19;
constexpr float table_min_width = 120;
constexpr float database_name_band = 30;

bool is_kind(const Model& model, const Id& id, ElementType kind) {
  const Element* e = find_element(model, id);
  return e && e->kind == kind;
}

const Relationship* first_relationship(const Model& model, RelationshipKind kind, const Id& source,
                                       const Id& target) {
  for (const auto& r : model.relationships)
    if (r.kind.kind == kind && r.source == source && r.target == target) return &r;
  return nullptr;
}

// The database the dropped element should lie in, none when it should lie in none.
std::optional<Id> database_for_drop(const Model& model, const Diagram& view, const Id& element,
                                    const std::optional<Id>& target) {
  // Only a table can lie in a database. Dropped on another table, it goes where that table's node
  // lies, so a drop on a table outside any database gives none. The last check turns away a parent
  // that is not a Data Object.
  if (!target || !is_kind(model, element, ElementType::Artifact)) return std::nullopt;
  std::optional<Id> candidate = target;
  if (is_kind(model, *target, ElementType::Artifact)) {
    const Node* target_node = find_node(view, *target);
    candidate = target_node ? target_node->parent : std::nullopt;
  }
  if (candidate && is_kind(model, *candidate, ElementType::DataObject)) return candidate;
  return std::nullopt;
}

bool is_erd_link(const Model& model, const Relationship& r) {
  if (r.kind.kind == RelationshipKind::Association)
    return is_kind(model, r.source, ElementType::Artifact) && is_kind(model, r.target, ElementType::Artifact);
  if (r.kind.kind == RelationshipKind::Realization)
    return is_kind(model, r.source, ElementType::Artifact) &&
           is_kind(model, r.target, ElementType::DataObject);
  return false;
}

}  // namespace

std::string_view multiplicity_short_label(Multiplicity m) {
  return multiplicity_rows[static_cast<std::size_t>(m)].short_label;
}
std::string_view multiplicity_chooser_text(Multiplicity m) {
  return multiplicity_rows[static_cast<std::size_t>(m)].chooser_text;
}
std::string cardinality_label(Multiplicity source, Multiplicity target) {
  std::string text(multiplicity_short_label(source));
  text += " : ";
  text += multiplicity_short_label(target);
  return text;
}

std::string_view erd_relationship_tool_label(ErdRelationshipTool tool) {
  return tool_rows[static_cast<std::size_t>(tool)].label;
}
Cardinality erd_relationship_tool_cardinality(ErdRelationshipTool tool) {
  return tool_rows[static_cast<std::size_t>(tool)].cardinality;
}

Column default_id_column() {
  return Column{"id", "INTEGER", true, true, false, std::nullopt};
}

// The name is numbered from the count: a table with 2 columns gets kolom3. The first column is the
// id key instead.
Column new_column(std::size_t column_count) {
  if (column_count == 0) return default_id_column();
  return Column{
      "kolom" + std::to_string(column_count + 1), "VARCHAR(100)", false, false, false, std::nullopt};
}

Result<Id> connect_erd_tables(Model& model, ErdRelationshipTool tool, const Id& first, const Id& second) {
  const Element* a = find_element(model, first);
  const Element* b = find_element(model, second);
  if (!a || !b) return Result<Id>::failure("element bestaat niet");
  if (a->kind != ElementType::Artifact || b->kind != ElementType::Artifact)
    return Result<Id>::failure("Een relatie in een ERD loopt van tabel naar tabel");
  if (first == second)
    return Result<Id>::failure("Een relatie naar dezelfde tabel leg je vast met een foreign key-kolom");

  const Relationship* found = first_relationship(model, RelationshipKind::Association, first, second);
  if (!found) found = first_relationship(model, RelationshipKind::Association, second, first);
  Id id;
  if (found) {
    id = found->id;
  } else {
    auto added = add_relationship(model, RelationshipType::association(false), first, second);
    if (!added) return Result<Id>::failure(format_model_error(added.error()));
    id = *added;
  }
  // Fetched by id, since found is null after an addition and read-only otherwise.
  Relationship* r = find_relationship_mut(model, id);
  // A cardinality already set stays. The tool counts its source at first, so a relationship that
  // runs the other way needs the ends swapped: with 1 : N and an existing relationship from second
  // to first, the pair becomes ZeroOrMany, ExactlyOne, which leaves the one at first.
  if (!r->cardinality) {
    Cardinality c = erd_relationship_tool_cardinality(tool);
    if (r->source != first) std::swap(c.source, c.target);
    r->cardinality = c;
  }
  return id;
}

std::optional<std::string> place_table_in_database(Model& model, Diagram& view, const Id& element,
                                                   const std::optional<Id>& target, Routing routing,
                                                   std::span<const Id> keep, PlacementLookups& lookups) {
  const Node* node = find_node(view, element);
  if (!node) return std::nullopt;
  std::optional<Id> database = database_for_drop(model, view, element, target);
  // A move within the same database must return before end_nesting, which would otherwise undo a
  // nesting that still holds.
  if (database && node->parent == database) return std::nullopt;
  if (!database && !node->parent) return std::nullopt;
  // The old nesting ends before the search below, because ending it can remove a Realization, and
  // a record found earlier could then be gone.
  end_nesting(model, view, element, keep, lookups);
  if (!database) return std::nullopt;

  Id realization;
  const Relationship* existing =
      first_relationship_touching(model, lookups, element, [&](const Relationship& r) {
        return r.kind.kind == RelationshipKind::Realization && r.source == element && r.target == *database;
      });
  if (existing) {
    realization = existing->id;
  } else {
    auto added =
        add_relationship(model, RelationshipType::of(RelationshipKind::Realization), element, *database);
    if (!added) return format_model_error(added.error());
    realization = *added;
  }
  add_connection_once(view, lookups, realization, routing);
  // Parent and nesting are set together, so that the node names both its database and the
  // Realization that put it there.
  Node* nested = find_node_mut(view, element);
  nested->parent = *database;
  nested->nesting = realization;
  return std::nullopt;
}

void add_erd_connections_for_table(const Model& model, Diagram& view, const Id& element,
                                   PlacementLookups& lookups) {
  for (const std::size_t p : lookups.relationships.of(model, element)) {
    const Relationship& r = model.relationships[p];
    const Id& other = r.source == element ? r.target : r.source;
    if (!lookups.shown.contains(other) || !is_erd_link(model, r)) continue;
    add_connection_once(view, lookups, r.id, Routing::Orthogonal);
  }
}

void fit_erd_tables(const Model& model, Diagram& view) {
  for (std::size_t i = 0; i < view.nodes.size(); ++i) {
    const Element* e = find_element(model, view.nodes[i].element);
    if (!e || e->kind != ElementType::Artifact) continue;
    Rect& r = view.nodes[i].rect;
    // A table without columns keeps the room of one row. With 3 columns the height is 26 + 6 + 57
    // = 89. It is set outright, so a table shrinks again when columns go.
    float rows = static_cast<float>(std::max<std::size_t>(e->columns.size(), 1));
    r.max.y = r.min.y + table_name_band + 2 * table_padding + table_row_height * rows;
    // Only the right edge moves, and a table drawn wider than the minimum keeps its width.
    if (r.width() < table_min_width) r.max.x = r.min.x + table_min_width;
    fit_ancestors_around_node(view, e->id);
  }
  // Each database looks at its own nodes, in list order, as they are when its turn comes.
  std::unordered_map<Id, std::vector<std::size_t>, IdHash> nested;
  // Built after the loop above, because fitting can still change rectangles. The loop below adds
  // no nodes, so the stored positions stay valid.
  for (std::size_t i = 0; i < view.nodes.size(); ++i)
    if (view.nodes[i].parent) nested[*view.nodes[i].parent].push_back(i);
  for (auto& database : view.nodes) {
    const auto inside = nested.find(database.element);
    if (inside == nested.end() || !is_kind(model, database.element, ElementType::DataObject)) continue;
    std::optional<float> highest;
    for (const std::size_t i : inside->second)
      if (!highest || view.nodes[i].rect.min.y < *highest) highest = view.nodes[i].rect.min.y;
    // With the highest node at 100 the database's top may be at most 70: from 80 it moves up to
    // 70, at 50 it stays. The bottom edge does not move.
    if (highest && database.rect.min.y > *highest - database_name_band)
      database.rect.min.y = *highest - database_name_band;
  }
}

std::vector<Id> tables_of_database(const Model& model, const Id& database) {
  std::vector<const Element*> tables;
  for (const auto& r : model.relationships) {
    if (r.kind.kind != RelationshipKind::Realization || r.target != database) continue;
    const Element* table = find_element(model, r.source);
    if (table && table->kind == ElementType::Artifact) tables.push_back(table);
  }
  // Equal names fall back to the id, which fixes the order and puts repeats of one table side by
  // side. std::unique removes only neighbours, so the sort has to come first.
  std::sort(tables.begin(), tables.end(), [](const Element* a, const Element* b) {
    std::string la = unicode_lower(a->name);
    std::string lb = unicode_lower(b->name);
    if (la != lb) return la < lb;
    return a->id.bytes < b->id.bytes;
  });
  tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
  std::vector<Id> ids;
  ids.reserve(tables.size());
  for (const Element* t : tables) ids.push_back(t->id);
  return ids;
}

}  // namespace vel
