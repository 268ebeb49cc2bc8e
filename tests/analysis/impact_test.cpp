/*
 * Checks how impact is traced through a model: which relationships are followed and in which
 * sense, how far, which rows and path counts come out, and how criticality filters rows or is
 * inherited. The tests build small models by hand, trace them from one element and often compare
 * rows in exact order, so the order in which relationships are added matters. The helpers only and
 * all_but set the category switches, which lets one test show that a relationship is followed
 * through its own category and through no other.
 */
#include "analysis/impact.hpp"

#include <gtest/gtest.h>

#include "analysis/impact_fixture.hpp"

namespace vel {
namespace {

using test::add_rated;
using test::relate;

constexpr ImpactDirection down = ImpactDirection::Downstream;
constexpr ImpactDirection up = ImpactDirection::Upstream;

std::vector<Id> elements_of(const std::vector<ImpactRow>& rows) {
  std::vector<Id> ids;
  for (const auto& row : rows) ids.push_back(row.element);
  return ids;
}

// Leaves a single category on, so that a row in the result can only have come through that
// category. Depth 3 equals the default depth.
ImpactFilter only(ImpactCategory category, std::uint32_t depth = 3) {
  ImpactFilter filter = default_impact_filter();
  for (auto& [c, on] : filter.categories) on = c == category;
  filter.depth = depth;
  return filter;
}

// Also turns on the other categories that the default leaves off, so that an empty result means
// none of them claims the relationship.
ImpactFilter all_but(ImpactCategory category) {
  ImpactFilter filter = default_impact_filter();
  for (auto& [c, on] : filter.categories) on = c != category;
  return filter;
}

// The ids are made by adding to the model, and members are initialised in the order they are
// declared, so model has to stay first.
struct Pair {
  Model model;
  Id source = add_element(model, ElementType::Process, "bron");
  Id target = add_element(model, ElementType::Process, "doel");
};

TEST(ImpactFilter, DefaultHasTheFirstSevenCategoriesOnAndDepthThree) {
  const ImpactFilter filter = default_impact_filter();
  ASSERT_EQ(filter.categories.size(), 10u);
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(filter.categories[c].first, static_cast<ImpactCategory>(c));
    EXPECT_EQ(filter.categories[c].second, c < 7) << c;
  }
  EXPECT_EQ(filter.depth, 3u);
}

// Every relationship kind (with its access kind) belongs to its category, which is followed only while it is
// on, and leads from the provider to the dependent downstream and back upstream.
TEST(TraceImpact, EveryCategoryIsFollowedInItsSenseOnlyWhileOn) {
  // Which end of the relationship depends on the other. Serving gives Target: the served element
  // depends on the one serving it. Composition gives Source: the whole depends on its part. Both
  // makes each end provider and dependent at once.
  enum class Dependent { Target, Source, Both };
  struct Case {
    RelationshipType type;
    ImpactCategory category;
    Dependent dependent;
    std::string_view label, strength;
  };
  // Access has a row for each of its four kinds because the kind decides the category: plain
  // Access counts as reading, ReadWrite as writing. Directed and undirected association share one
  // category and lead both ways alike.
  const Case cases[] = {
      {RelationshipType::of(RelationshipKind::Serving), ImpactCategory::Serving, Dependent::Target, "Serving",
       "sterk"},
      {RelationshipType::of(RelationshipKind::Realization), ImpactCategory::Realization, Dependent::Target,
       "Realization", "sterk"},
      {RelationshipType::of(RelationshipKind::Assignment), ImpactCategory::Assignment, Dependent::Target,
       "Assignment", "sterk"},
      {RelationshipType::of(RelationshipKind::Composition), ImpactCategory::Composition, Dependent::Source,
       "Composition", "sterk"},
      {RelationshipType::of(RelationshipKind::Aggregation), ImpactCategory::Aggregation, Dependent::Source,
       "Aggregation", "zwak"},
      {RelationshipType::access_of(AccessKind::Access), ImpactCategory::AccessRead, Dependent::Source,
       "Access (lezen)", "sterk"},
      {RelationshipType::access_of(AccessKind::Read), ImpactCategory::AccessRead, Dependent::Source,
       "Access (lezen)", "sterk"},
      {RelationshipType::access_of(AccessKind::Write), ImpactCategory::AccessWrite, Dependent::Both,
       "Access (schrijven)", "sterk"},
      {RelationshipType::access_of(AccessKind::ReadWrite), ImpactCategory::AccessWrite, Dependent::Both,
       "Access (schrijven)", "sterk"},
      {RelationshipType::of(RelationshipKind::Triggering), ImpactCategory::TriggeringFlow, Dependent::Target,
       "Triggering en Flow", "zwak"},
      {RelationshipType::of(RelationshipKind::Flow), ImpactCategory::TriggeringFlow, Dependent::Target,
       "Triggering en Flow", "zwak"},
      {RelationshipType::of(RelationshipKind::Influence), ImpactCategory::Influence, Dependent::Target,
       "Influence", "zwak"},
      {RelationshipType::association(false), ImpactCategory::Association, Dependent::Both, "Association",
       "zwak"},
      {RelationshipType::association(true), ImpactCategory::Association, Dependent::Both, "Association",
       "zwak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(relationship_type_display_name(c.type));
    EXPECT_EQ(impact_category_of(c.type), c.category);
    EXPECT_EQ(impact_category_label(c.category), c.label);
    EXPECT_EQ(impact_strength_word(impact_category_strength(c.category)), c.strength);
    Pair p;
    const Id rel = relate(p.model, c.type, p.source, p.target);
    // Both makes the two flags true, so that each of the four traces below finds one row; with
    // Target only the first two do, with Source only the last two.
    const bool target_depends = c.dependent != Dependent::Source;
    const bool source_depends = c.dependent != Dependent::Target;
    // Downstream from the provider reaches the dependent; upstream from the dependent reaches the provider.
    EXPECT_EQ(trace_impact(p.model, p.source, down, only(c.category)).size(), target_depends ? 1u : 0u);
    EXPECT_EQ(trace_impact(p.model, p.target, up, only(c.category)).size(), target_depends ? 1u : 0u);
    EXPECT_EQ(trace_impact(p.model, p.target, down, only(c.category)).size(), source_depends ? 1u : 0u);
    EXPECT_EQ(trace_impact(p.model, p.source, up, only(c.category)).size(), source_depends ? 1u : 0u);
    for (ImpactDirection d : both_impact_directions) {
      EXPECT_TRUE(trace_impact(p.model, p.source, d, all_but(c.category)).empty());
      EXPECT_TRUE(trace_impact(p.model, p.target, d, all_but(c.category)).empty());
    }
    // Starts from an end that has a dependent: the source for Target and Both, the target for
    // Source. Tracing a composition downstream from its source would give no row to check.
    const auto rows = trace_impact(p.model, target_depends ? p.source : p.target, down, only(c.category));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].relationship, rel);
    EXPECT_EQ(rows[0].category, c.category);
  }
}

TEST(TraceImpact, SpecializationIsNeverFollowed) {
  Pair p;
  relate(p.model, RelationshipKind::Specialization, p.source, p.target);
  ImpactFilter everything = default_impact_filter();
  // Every category is switched on, so that an empty trace cannot be due to the filter;
  // specialization belongs to none of them.
  for (auto& pair : everything.categories) pair.second = true;
  EXPECT_EQ(impact_category_of(RelationshipType::of(RelationshipKind::Specialization)), std::nullopt);
  for (ImpactDirection d : both_impact_directions) {
    EXPECT_TRUE(trace_impact(p.model, p.source, d, everything).empty());
    EXPECT_TRUE(trace_impact(p.model, p.target, d, everything).empty());
  }
}

// A chain a → b → c → d of Serving: the depth bounds the steps; elements at the last step are not expanded.
TEST(TraceImpact, DepthBoundsTheSteps) {
  Model m;
  std::vector<Id> chain;
  for (const char* name : {"a", "b", "c", "d"}) chain.push_back(add_element(m, ElementType::Process, name));
  for (int i = 0; i < 3; ++i) relate(m, RelationshipKind::Serving, chain[i], chain[i + 1]);
  ImpactFilter filter = default_impact_filter();
  // The index is the depth. Depth 0 gives no rows, and depth 4 gives the same as 3 because the
  // chain has only three steps.
  const std::vector<std::vector<Id>> expected = {
      {}, {chain[1]}, {chain[1], chain[2]}, {chain[1], chain[2], chain[3]}, {chain[1], chain[2], chain[3]}};
  for (std::uint32_t depth = 0; depth < expected.size(); ++depth) {
    filter.depth = depth;
    EXPECT_EQ(elements_of(trace_impact(m, chain[0], down, filter)), expected[depth]) << depth;
  }
  filter.depth = unlimited_impact_depth;
  const auto rows = trace_impact(m, chain[3], up, filter);
  EXPECT_EQ(elements_of(rows), (std::vector<Id>{chain[2], chain[1], chain[0]}));
  // A path runs from the start element to the reached one, both included, so step 3 has four ids,
  // and from is the last but one.
  EXPECT_EQ(rows[2].path, (std::vector<Id>{chain[3], chain[2], chain[1], chain[0]}));
  EXPECT_EQ(rows[2].step, 3u);
  EXPECT_EQ(rows[2].from, chain[1]);
}

// S → A, S → B, A → B: A and B at step 1 in relationship order; B is reached again from A.
TEST(TraceImpact, TriangleGivesTwoPaths) {
  Model m;
  const Id s = add_element(m, ElementType::Service, "S");
  const Id a = add_element(m, ElementType::Process, "A");
  const Id b = add_element(m, ElementType::Process, "B");
  const Id sa = relate(m, RelationshipKind::Serving, s, a);
  const Id sb = relate(m, RelationshipKind::Serving, s, b);
  relate(m, RelationshipKind::Serving, a, b);
  const auto rows = trace_impact(m, s, down, default_impact_filter());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (ImpactRow{{s, a}, a, 1, s, sa, 1, ImpactCategory::Serving}));
  // B keeps the row of its first arrival, over sb at step 1. The edge from A adds no row but
  // raises paths to 2.
  EXPECT_EQ(rows[1], (ImpactRow{{s, b}, b, 1, s, sb, 2, ImpactCategory::Serving}));
}

TEST(TraceImpact, TwoRelationshipsBetweenTheSamePairCountTwice) {
  Pair p;
  relate(p.model, RelationshipKind::Serving, p.source, p.target);
  relate(p.model, RelationshipKind::Realization, p.source, p.target);
  const auto rows = trace_impact(p.model, p.source, down, default_impact_filter());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].paths, 2u);
}

// The edge back into the start element counts nowhere, a relationship of an element to itself counts.
TEST(TraceImpact, StartElementNeverGetsARowOrACount) {
  Pair p;
  relate(p.model, RelationshipType::association(false), p.source, p.target);
  relate(p.model, RelationshipType::association(false), p.target, p.target);
  // Association leads both ways, so the target has an edge back to the source; that would give a
  // second row if the start element were not kept out.
  const auto rows = trace_impact(p.model, p.source, down, only(ImpactCategory::Association));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].element, p.target);
  EXPECT_EQ(rows[0].paths, 3u);  // the self-relationship gives two edges, both arriving at the target
  EXPECT_TRUE(trace_impact(p.model, new_id(), down, default_impact_filter()).empty());
}

TEST(KeepRowsAtMinCriticality, DropsRowsBelowTheMinimumAndWithoutCriticality) {
  Model m;
  const Id start = add_element(m, ElementType::Service, "start");
  std::vector<Id> reached;
  // The order of this list fixes the indexes used below: 0 unrated, 1 None, 2 High, 3 Extreme, 4
  // Medium. The rows come in the order the relationships were added.
  for (auto c :
       {std::optional<Criticality>{}, std::optional{Criticality::None}, std::optional{Criticality::High},
        std::optional{Criticality::Extreme}, std::optional{Criticality::Medium}}) {
    reached.push_back(add_rated(m, ElementType::Process, "p", c));
    relate(m, RelationshipKind::Serving, start, reached.back());
  }
  const auto rows = trace_impact(m, start, down, default_impact_filter());
  EXPECT_EQ(elements_of(keep_rows_at_min_criticality(rows, std::nullopt, m)), reached);
  // A minimum of None is not the same as no minimum: it drops the unrated element at index 0,
  // which the call before it keeps.
  EXPECT_EQ(elements_of(keep_rows_at_min_criticality(rows, Criticality::None, m)),
            (std::vector<Id>{reached[1], reached[2], reached[3], reached[4]}));
  EXPECT_EQ(elements_of(keep_rows_at_min_criticality(rows, Criticality::High, m)),
            (std::vector<Id>{reached[2], reached[3]}));
  // The element is in no model, so it has no criticality to compare and falls out even at the
  // lowest minimum.
  std::vector<ImpactRow> missing = {ImpactRow{{start, new_id()}, new_id()}};
  EXPECT_TRUE(keep_rows_at_min_criticality(missing, Criticality::None, m).empty());

  const auto sections =
      impact_sections(m, start, both_impact_directions, default_impact_filter(), Criticality::Extreme);
  // A direction without rows keeps its section, so the two can be found by index, downstream
  // first.
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].direction, down);
  EXPECT_EQ(elements_of(sections[0].rows), std::vector<Id>{reached[3]});
  EXPECT_EQ(sections[1].direction, up);
  EXPECT_TRUE(sections[1].rows.empty());
}

TEST(InheritedCriticality, TakesTheHighestAboveTheOwnOnTheShortestLastPath) {
  Model m;
  const Id own_high = add_rated(m, ElementType::Service, "eigen", Criticality::High);
  const Id high = add_rated(m, ElementType::Process, "hoog", Criticality::High);
  relate(m, RelationshipKind::Serving, own_high, high);
  const ImpactFilter filter = default_impact_filter();
  EXPECT_EQ(inherited_criticality(m, own_high, filter), std::nullopt) << "equal does not count";

  const Id bridge = add_element(m, ElementType::Process, "tussen");
  const Id extreme_far = add_rated(m, ElementType::Process, "ver", Criticality::Extreme);
  relate(m, RelationshipKind::Serving, high, bridge);
  relate(m, RelationshipKind::Serving, bridge, extreme_far);
  // The search goes on past bridge, which has no criticality of its own, and finds extreme_far
  // behind it; high lies nearer but only equals the own value. The path returned leads from the
  // element to the one it inherits from.
  EXPECT_EQ(inherited_criticality(m, own_high, filter),
            (InheritedCriticality{Criticality::Extreme, {own_high, high, bridge, extreme_far}}))
      << "depth 3 reaches step 3";

  const Id extreme_a = add_rated(m, ElementType::Process, "a", Criticality::Extreme);
  const Id extreme_b = add_rated(m, ElementType::Process, "b", Criticality::Extreme);
  relate(m, RelationshipKind::Serving, high, extreme_a);
  relate(m, RelationshipKind::Serving, high, extreme_b);
  // Both new elements lie at step 2 and so go before extreme_far at step 3. Between them the one
  // whose relationship was added last wins: swapping the two relate calls would change the
  // expected path.
  EXPECT_EQ(inherited_criticality(m, own_high, filter),
            (InheritedCriticality{Criticality::Extreme, {own_high, high, extreme_b}}))
      << "shortest path, and of equal ones the later row";

  const Id unrated = add_element(m, ElementType::Service, "zonder");
  const Id none = add_rated(m, ElementType::Process, "geen", Criticality::None);
  relate(m, RelationshipKind::Serving, unrated, none);
  // Having no criticality ranks below None, so even None is inherited.
  EXPECT_EQ(inherited_criticality(m, unrated, filter),
            (InheritedCriticality{Criticality::None, {unrated, none}}));
  EXPECT_EQ(inherited_criticality(m, none, filter), std::nullopt);
  EXPECT_EQ(inherited_criticality(m, new_id(), filter), std::nullopt);
}

}  // namespace
}  // namespace vel
