/*
 * Finds which elements are affected by an element, or needed by it, by following relationships as
 * dependencies. The filter's enabled categories decide which relationships enter a graph of
 * numbered elements, stored with one edge list per direction. A breadth-first search over that
 * graph yields rows linked to their parents, from which the public functions build full paths,
 * sections per direction, or the highest criticality found among dependents. Building the graph is
 * the part that reads all relationships, so callers with several questions can build it once and
 * pass it to the overloads that take a graph.
 */
#include "analysis/impact.hpp"

#include <algorithm>

#include "model/records.hpp"

namespace vel {

namespace {

// Which end of a relationship of the category depends on the other.
enum class Dependent : std::uint8_t { Target, Source, Both };

// How one category behaves: its label, its strength, and which end is hit when the other fails.
// For Serving the target depends on the source; for Composition the source, the whole, depends on
// its part.
struct CategoryFacts {
  std::string_view label;
  ImpactStrength strength;
  Dependent dependent;
};

// Indexed by the category's code, so the rows must keep the order of the enum.
constexpr std::array<CategoryFacts, impact_category_count> category_facts = {{
    {"Serving", ImpactStrength::Strong, Dependent::Target},
    {"Realization", ImpactStrength::Strong, Dependent::Target},
    {"Assignment", ImpactStrength::Strong, Dependent::Target},
    {"Composition", ImpactStrength::Strong, Dependent::Source},
    {"Aggregation", ImpactStrength::Weak, Dependent::Source},
    {"Access (lezen)", ImpactStrength::Strong, Dependent::Source},
    {"Access (schrijven)", ImpactStrength::Strong, Dependent::Both},
    {"Triggering en Flow", ImpactStrength::Weak, Dependent::Target},
    {"Influence", ImpactStrength::Weak, Dependent::Target},
    {"Association", ImpactStrength::Weak, Dependent::Both},
}};

// By relationship kind; Access is split by its access kind.
constexpr std::array<std::optional<ImpactCategory>, relationship_kind_count> category_of_kind = {{
    ImpactCategory::Composition,
    ImpactCategory::Aggregation,
    ImpactCategory::Assignment,
    ImpactCategory::Realization,
    ImpactCategory::Serving,
    ImpactCategory::AccessRead,
    ImpactCategory::Influence,
    ImpactCategory::TriggeringFlow,
    ImpactCategory::TriggeringFlow,
    std::nullopt,
    ImpactCategory::Association,
}};

const CategoryFacts& facts(ImpactCategory category) {
  return category_facts[static_cast<std::size_t>(category)];
}

std::size_t direction_slot(ImpactDirection direction) {
  return static_cast<std::size_t>(direction);
}

// Marks both an element not yet reached and a row without a parent, so it can never be used as a
// real row index.
constexpr std::uint32_t no_row = 0xFFFFFFFFu;

// One element reached by the search; the path is kept as the row it was reached from.
struct Reached {
  std::uint32_t element;
  std::uint32_t step;
  std::uint32_t parent;  // row index, `no_row` for the start element
  // Counts the edges found leading to this element from the expanded ones, not the distinct routes
  // from the start. With S to A, S to B, A to C and B to C, the row of C has 2.
  std::uint32_t paths;
  ImpactCategory category;
  Id relationship;
};

// Breadth first from the start: the rows double as the queue, since every queued element gets a row and
// rows are made in queue order.
// The row of each element reached, by element index, kept from one search to the next with every entry
// back at no_row: a search costs what it reaches, not the size of the repository.
std::vector<std::uint32_t>& rows_by_element(std::size_t elements) {
  // Each thread has its own table, shared by its searches over graphs of any size. It only grows,
  // and a search must put back the entries it changed before it returns, or the next one would
  // take those elements as already reached.
  thread_local std::vector<std::uint32_t> row_of;
  if (row_of.size() < elements) row_of.resize(elements, no_row);
  return row_of;
}

std::vector<Reached> search(const ImpactGraph& graph, std::uint32_t start, ImpactDirection direction,
                            std::uint32_t depth) {
  std::vector<Reached> rows;
  if (depth == 0) return rows;
  std::vector<std::uint32_t>& row_of = rows_by_element(graph.element_count());
  // Takes its arguments by value because adding rows may move the storage they were read from.
  auto expand = [&](std::uint32_t current, std::uint32_t step, std::uint32_t parent) {
    for (const ImpactGraph::Edge& edge : graph.edges_from(current, direction)) {
      // The start never gets a row, so a cycle back to it, or a relationship with itself, adds
      // nothing.
      if (edge.neighbour == start) continue;
      std::uint32_t& row = row_of[edge.neighbour];
      // The first arrival is on a shortest path and keeps its step, parent and relationship; later
      // arrivals only raise the count.
      if (row != no_row) {
        ++rows[row].paths;
        continue;
      }
      row = static_cast<std::uint32_t>(rows.size());
      rows.push_back({edge.neighbour, step + 1, parent, 1, edge.category, edge.relationship});
    }
  };
  expand(start, 0, no_row);
  for (std::size_t next = 0; next < rows.size(); ++next) {
    // Elements at the depth limit keep their row but are not expanded, so a depth of 1 gives just
    // the direct neighbours.
    if (rows[next].step >= depth) continue;
    expand(rows[next].element, rows[next].step, static_cast<std::uint32_t>(next));
  }
  // Only the elements with a row had their entry changed, so this restores the whole table.
  for (const Reached& row : rows) row_of[row.element] = no_row;
  return rows;
}

bool at_least(std::optional<Criticality> value, Criticality minimum) {
  return value && static_cast<int>(*value) >= static_cast<int>(minimum);
}

}  // namespace

std::string_view impact_direction_label(ImpactDirection direction) {
  return direction == ImpactDirection::Downstream ? "Downstream (geraakt)" : "Upstream (nodig)";
}

std::string_view impact_direction_name(ImpactDirection direction) {
  return direction == ImpactDirection::Downstream ? "Downstream" : "Upstream";
}

std::string_view impact_category_label(ImpactCategory category) {
  return facts(category).label;
}

ImpactStrength impact_category_strength(ImpactCategory category) {
  return facts(category).strength;
}

std::string_view impact_strength_word(ImpactStrength strength) {
  return strength == ImpactStrength::Strong ? "sterk" : "zwak";
}

// Access that writes is told apart first, because there both ends depend on each other. Other
// access kinds fall through to the table and count as reading. A kind without a category gives
// none and stays out of the graph.
std::optional<ImpactCategory> impact_category_of(const RelationshipType& type) {
  if (type.kind == RelationshipKind::Access &&
      (type.access == AccessKind::Write || type.access == AccessKind::ReadWrite))
    return ImpactCategory::AccessWrite;
  return category_of_kind[static_cast<std::size_t>(type.index())];
}

ImpactFilter default_impact_filter() {
  ImpactFilter filter;
  for (int c = 0; c < impact_category_count; ++c) {
    const auto category = static_cast<ImpactCategory>(c);
    // Relies on the order of the enum: the categories before TriggeringFlow start enabled, that
    // one and those after it disabled.
    filter.categories.emplace_back(category, category < ImpactCategory::TriggeringFlow);
  }
  return filter;
}

// Reserves room for all elements of the model, though only the ends of enabled relationships
// receive an index.
ImpactGraph::ImpactGraph(const Model& model, const ImpactFilter& filter) {
  positions_.reserve(model.elements.size());
  elements_.reserve(model.elements.size());
  build(
      model.relationships.size(),
      [&](std::size_t i) -> const Relationship& { return model.relationships[i]; }, filter);
}

// Works from a chosen set of relationships without a model; the pointers must not be null, as each
// is dereferenced.
ImpactGraph::ImpactGraph(std::span<const Relationship* const> relationships, const ImpactFilter& filter) {
  build(
      relationships.size(), [&](std::size_t i) -> const Relationship& { return *relationships[i]; }, filter);
}

template <class RelationshipAt>
void ImpactGraph::build(std::size_t count, RelationshipAt relationship_at, const ImpactFilter& filter) {
  // A category that the filter does not list stays off.
  std::array<bool, impact_category_count> enabled{};
  for (const auto& [category, on] : filter.categories)
    if (on) enabled[static_cast<std::size_t>(category)] = true;

  struct Dependency {
    std::uint32_t dependent;
    std::uint32_t provider;
    ImpactCategory category;
    const Id* relationship;
  };
  // Numbers elements in the order they are first met, keeping the map and the list each other's
  // inverse.
  auto index = [&](const Id& id) {
    if (const std::uint32_t* known = positions_.find(id)) return *known;
    const auto added = static_cast<std::uint32_t>(elements_.size());
    positions_.set(id, added);
    elements_.push_back(id);
    return added;
  };
  std::vector<Dependency> dependencies;
  dependencies.reserve(count);
  // The map is far larger than the caches and the ends come in no order: ask for slots some rows ahead.
  constexpr std::size_t look_ahead = 16;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + look_ahead < count) {
      positions_.prefetch(relationship_at(i + look_ahead).source);
      positions_.prefetch(relationship_at(i + look_ahead).target);
    }
    const Relationship& r = relationship_at(i);
    const auto category = impact_category_of(r.kind);
    // Skipped before its ends are numbered, so an element with no enabled relationship is unknown
    // to the graph.
    if (!category || !enabled[static_cast<std::size_t>(*category)]) continue;
    const std::uint32_t source = index(r.source), target = index(r.target);
    switch (facts(*category).dependent) {
      case Dependent::Target:
        dependencies.push_back({target, source, *category, &r.id});
        break;
      case Dependent::Source:
        dependencies.push_back({source, target, *category, &r.id});
        break;
      // Two opposite dependencies, so either end reaches the other in both directions.
      case Dependent::Both:
        dependencies.push_back({source, target, *category, &r.id});
        dependencies.push_back({target, source, *category, &r.id});
        break;
    }
  }

  // Downstream leaves a provider towards its dependents, upstream the other way; a stable counting sort
  // keeps each element's edges in relationship order.
  for (ImpactDirection direction : both_impact_directions) {
    const bool down = direction == ImpactDirection::Downstream;
    Adjacency& adjacency = adjacency_[direction_slot(direction)];
    adjacency.offsets.assign(elements_.size() + 1, 0);
    // Counts are stored one place ahead so that the running sum turns them into start positions.
    // Elements with 2, 0 and 1 edges give 0, 2, 0, 1 and then 0, 2, 2, 3: the edges of element i
    // lie from offset i up to offset i + 1.
    for (const Dependency& d : dependencies) ++adjacency.offsets[(down ? d.provider : d.dependent) + 1];
    for (std::size_t i = 1; i < adjacency.offsets.size(); ++i)
      adjacency.offsets[i] += adjacency.offsets[i - 1];
    // A copy of the start positions that moves on as edges are placed, leaving the offsets intact
    // for lookups.
    std::vector<std::uint32_t> fill(adjacency.offsets.begin(), adjacency.offsets.end() - 1);
    adjacency.edges.resize(dependencies.size());
    for (const Dependency& d : dependencies) {
      const std::uint32_t from = down ? d.provider : d.dependent;
      adjacency.edges[fill[from]++] = {down ? d.dependent : d.provider, d.category, *d.relationship};
    }
  }
}

std::optional<std::uint32_t> ImpactGraph::index_of(const Id& element) const {
  if (const std::uint32_t* known = positions_.find(element)) return *known;
  return std::nullopt;
}

// The element must be an index of this graph, from index_of or from an edge; it is not checked.
// The span points into the graph and is valid only as long as the graph is.
std::span<const ImpactGraph::Edge> ImpactGraph::edges_from(std::uint32_t element,
                                                           ImpactDirection direction) const {
  const Adjacency& adjacency = adjacency_[direction_slot(direction)];
  const std::uint32_t begin = adjacency.offsets[element], end = adjacency.offsets[element + 1];
  return {adjacency.edges.data() + begin, end - begin};
}

std::vector<ImpactRow> trace_impact(const Model& model, const Id& start, ImpactDirection direction,
                                    const ImpactFilter& filter) {
  return trace_impact(ImpactGraph(model, filter), start, direction, filter.depth);
}

// An element outside the graph gives no rows, just like one that reaches nothing.
std::vector<ImpactRow> trace_impact(const ImpactGraph& graph, const Id& start, ImpactDirection direction,
                                    std::uint32_t depth) {
  const auto start_index = graph.index_of(start);
  if (!start_index) return {};
  const std::vector<Reached> reached = search(graph, *start_index, direction, depth);
  std::vector<ImpactRow> rows(reached.size());
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const Reached& r = reached[i];
    ImpactRow& row = rows[i];
    row.element = graph.element_at(r.element);
    row.step = r.step;
    row.relationship = r.relationship;
    row.paths = r.paths;
    row.category = r.category;
    row.path.reserve(r.step + 1);
    if (r.parent == no_row) {
      row.from = start;
      row.path.push_back(start);
    } else {
      // A parent is always reached before its children, so its path is already complete. For S to
      // A to C, the row of C copies S, A and then adds itself, which makes step + 1 entries.
      const ImpactRow& parent = rows[r.parent];
      row.from = parent.element;
      row.path.insert(row.path.end(), parent.path.begin(), parent.path.end());
    }
    row.path.push_back(row.element);
  }
  return rows;
}

// Without a minimum the rows pass unchanged. With one, elements without a criticality or missing
// from the model are dropped whatever the minimum is. The paths of the rows kept may still run
// through dropped elements.
std::vector<ImpactRow> keep_rows_at_min_criticality(std::vector<ImpactRow> rows,
                                                    std::optional<Criticality> minimum, const Model& model) {
  if (!minimum) return rows;
  std::erase_if(rows, [&](const ImpactRow& row) {
    const Element* element = find_element(model, row.element);
    return !element || !at_least(element->criticality, *minimum);
  });
  return rows;
}

std::vector<ImpactSection> impact_sections(const Model& model, const Id& start,
                                           std::span<const ImpactDirection> directions,
                                           const ImpactFilter& filter, std::optional<Criticality> minimum) {
  return impact_sections(model, ImpactGraph(model, filter), start, directions, filter.depth, minimum);
}

// Adds a section for each direction in the order given, also when no row is left in it.
std::vector<ImpactSection> impact_sections(const Model& model, const ImpactGraph& graph, const Id& start,
                                           std::span<const ImpactDirection> directions, std::uint32_t depth,
                                           std::optional<Criticality> minimum) {
  std::vector<ImpactSection> sections;
  for (ImpactDirection direction : directions)
    sections.push_back({direction, keep_rows_at_min_criticality(trace_impact(graph, start, direction, depth),
                                                                minimum, model)});
  return sections;
}

std::optional<InheritedCriticality> inherited_criticality(const Model& model, const Id& element,
                                                          const ImpactFilter& filter) {
  return inherited_criticality(model, ImpactGraph(model, filter), element, filter.depth);
}

// Looks downstream, at what depends on the element, for the highest criticality above its own. If
// its own is not set, any criticality that is set counts. Gives none when the element is missing
// from the model or the graph, or when nothing reached ranks higher.
std::optional<InheritedCriticality> inherited_criticality(const Model& model, const ImpactGraph& graph,
                                                          const Id& element, std::uint32_t depth) {
  const Element* own = find_element(model, element);
  if (!own) return std::nullopt;
  const auto start = graph.index_of(element);
  if (!start) return std::nullopt;
  const std::vector<Reached> rows = search(graph, *start, ImpactDirection::Downstream, depth);
  // Rows come in step order, so a later row of the same criticality is never on a shorter path.
  std::optional<std::size_t> chosen;
  Criticality best = Criticality::None;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Element* reached = find_element(model, graph.element_at(rows[i].element));
    if (!reached || !reached->criticality) continue;
    const Criticality c = *reached->criticality;
    if (own->criticality && c <= *own->criticality) continue;
    // The first candidate is always taken, so the initial value of best is never compared. On
    // equal criticality the smallest step wins, and within that step the row reached last.
    if (!chosen || c > best || (c == best && rows[i].step <= rows[*chosen].step)) {
      chosen = i;
      best = c;
    }
  }
  if (!chosen) return std::nullopt;
  InheritedCriticality result{best, {}};
  result.path.resize(rows[*chosen].step + 1);
  auto at = static_cast<std::uint32_t>(*chosen);
  // Fills the path from its end by following parents. For a row at step 2, places 2 and 1 are set
  // here; the loop then stops before the missing parent is used as an index, and the start goes in
  // place 0.
  for (std::size_t k = result.path.size() - 1; k > 0; --k) {
    const Reached& r = rows[at];
    result.path[k] = graph.element_at(r.element);
    at = r.parent;
  }
  result.path[0] = element;
  return result;
}

}  // namespace vel
