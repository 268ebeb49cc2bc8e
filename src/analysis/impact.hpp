#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/catalogue.hpp"
#include "model/id.hpp"
#include "model/id_index.hpp"

namespace vel {

struct Model;
struct Relationship;

// Downstream: what the element affects. Upstream: what it needs.
enum class ImpactDirection : std::uint8_t { Downstream, Upstream };
inline constexpr std::array<ImpactDirection, 2> both_impact_directions = {ImpactDirection::Downstream,
                                                                          ImpactDirection::Upstream};

// "Downstream (geraakt)" or "Upstream (nodig)": column headings, report sections, the CSV's first column.
std::string_view impact_direction_label(ImpactDirection direction);
// "Downstream" or "Upstream".
std::string_view impact_direction_name(ImpactDirection direction);

// The groups of relationships the analysis can follow; Specialization belongs to none.
enum class ImpactCategory : std::uint8_t {
  Serving,
  Realization,
  Assignment,
  Composition,
  Aggregation,
  AccessRead,
  AccessWrite,
  TriggeringFlow,
  Influence,
  Association,
};
inline constexpr int impact_category_count = 10;

enum class ImpactStrength : std::uint8_t { Strong, Weak };

std::string_view impact_category_label(ImpactCategory category);
ImpactStrength impact_category_strength(ImpactCategory category);
// "sterk" or "zwak".
std::string_view impact_strength_word(ImpactStrength strength);
std::optional<ImpactCategory> impact_category_of(const RelationshipType& type);

inline constexpr std::uint32_t unlimited_impact_depth = std::numeric_limits<std::uint32_t>::max();

// The settings of one analysis: one (category, enabled) pair per category in category order, and a depth.
struct ImpactFilter {
  std::vector<std::pair<ImpactCategory, bool>> categories;
  std::uint32_t depth = 3;
  friend bool operator==(const ImpactFilter&, const ImpactFilter&) = default;
};

// The first seven categories on, the last three off, depth 3.
ImpactFilter default_impact_filter();

// One reached element.
struct ImpactRow {
  std::vector<Id> path;  // from the start element to this one, both included
  Id element;
  std::uint32_t step = 0;  // 1 = directly related
  Id from;                 // the element this one was first reached from
  Id relationship;         // of that first step
  std::uint32_t paths = 1;
  ImpactCategory category = ImpactCategory::Serving;
  friend bool operator==(const ImpactRow&, const ImpactRow&) = default;
};

struct ImpactSection {
  ImpactDirection direction = ImpactDirection::Downstream;
  std::vector<ImpactRow> rows;
};

// The criticality an element inherits and the path from it to the element it comes from.
struct InheritedCriticality {
  Criticality criticality = Criticality::None;
  std::vector<Id> path;
  friend bool operator==(const InheritedCriticality&, const InheritedCriticality&) = default;
};

// The dependency edges of the enabled categories, indexed for traversal in both directions. Built once, it
// serves any number of traversals of the same model and categories; it holds ids only.
class ImpactGraph {
 public:
  ImpactGraph(const Model& model, const ImpactFilter& filter);
  // The same over some of the relationships, in the order given: a traversal from an element matches the
  // one over the whole model as long as the relationships hold every one at an end of each element the
  // traversal leaves.
  ImpactGraph(std::span<const Relationship* const> relationships, const ImpactFilter& filter);

  struct Edge {
    std::uint32_t neighbour;
    ImpactCategory category;
    Id relationship;
  };

  std::optional<std::uint32_t> index_of(const Id& element) const;
  const Id& element_at(std::uint32_t index) const { return elements_[index]; }
  std::size_t element_count() const { return elements_.size(); }
  // The edges that leave the element in the direction, in relationship order.
  std::span<const Edge> edges_from(std::uint32_t element, ImpactDirection direction) const;

 private:
  struct Adjacency {
    std::vector<std::uint32_t> offsets;
    std::vector<Edge> edges;
  };
  template <class RelationshipAt>
  void build(std::size_t count, RelationshipAt relationship_at, const ImpactFilter& filter);

  std::vector<Id> elements_;
  IdPositionMap positions_;
  std::array<Adjacency, 2> adjacency_;
};

// The elements reached from the start, breadth first, each at most once, the start never.
std::vector<ImpactRow> trace_impact(const Model& model, const Id& start, ImpactDirection direction,
                                    const ImpactFilter& filter);
std::vector<ImpactRow> trace_impact(const ImpactGraph& graph, const Id& start, ImpactDirection direction,
                                    std::uint32_t depth);

// The rows whose element exists and has a criticality at or above the minimum; all rows without a minimum.
std::vector<ImpactRow> keep_rows_at_min_criticality(std::vector<ImpactRow> rows,
                                                    std::optional<Criticality> minimum, const Model& model);

// One section per direction, in the given order, with the rows that pass the minimum.
std::vector<ImpactSection> impact_sections(const Model& model, const Id& start,
                                           std::span<const ImpactDirection> directions,
                                           const ImpactFilter& filter, std::optional<Criticality> minimum);
std::vector<ImpactSection> impact_sections(const Model& model, const ImpactGraph& graph, const Id& start,
                                           std::span<const ImpactDirection> directions, std::uint32_t depth,
                                           std::optional<Criticality> minimum);

// The highest criticality downstream that is above the element's own, with the shortest path to it.
std::optional<InheritedCriticality> inherited_criticality(const Model& model, const Id& element,
                                                          const ImpactFilter& filter);
std::optional<InheritedCriticality> inherited_criticality(const Model& model, const ImpactGraph& graph,
                                                          const Id& element, std::uint32_t depth);

}  // namespace vel
