/*
 * Checks the sentence that explains an inherited criticality, on a chain in which Kassa serves
 * Bestellen and Bestellen serves Klant. The inherited value is first derived from the model and
 * the tip is then worded from that result, so both steps must agree on the path.
 */
#include "panels/criticality_widgets.hpp"

#include <gtest/gtest.h>

#include "model/operations/relationship_operations.hpp"
#include "model/records.hpp"

namespace vel {
namespace {

TEST(InheritedCriticalityTip, NamesThePathToWhereTheCriticalityComesFrom) {
  Model model;
  const Id kassa = add_element(model, ElementType::ApplicationComponent, "Kassa");
  const Id ordering = add_element(model, ElementType::Process, "Bestellen");
  const Id customer = add_element(model, ElementType::BusinessActor, "Klant");
  // High lies one step from Kassa and Extreme two. The tip must name Extreme, so the highest value
  // along the chain counts and not the nearest.
  find_element_mut(model, ordering)->criticality = Criticality::High;
  find_element_mut(model, customer)->criticality = Criticality::Extreme;
  const auto serving = RelationshipType::of(RelationshipKind::Serving);
  add_relationship(model, serving, kassa, ordering);
  add_relationship(model, serving, ordering, customer);

  const std::optional<InheritedCriticality> inherited =
      inherited_criticality(model, kassa, default_impact_filter());
  ASSERT_TRUE(inherited);
  EXPECT_EQ(inherited_criticality_tip(model, *inherited),
            "Bedient iets met kriticiteit extreem:\nKassa ▶ Bestellen ▶ Klant");

  // An element of the path that is gone is left out.
  InheritedCriticality stale = *inherited;
  stale.path.insert(stale.path.begin() + 1, new_id());
  EXPECT_EQ(inherited_criticality_tip(model, stale),
            "Bedient iets met kriticiteit extreem:\nKassa ▶ Bestellen ▶ Klant");

  // Nothing above its own: no inherited criticality.
  find_element_mut(model, kassa)->criticality = Criticality::Extreme;
  EXPECT_FALSE(inherited_criticality(model, kassa, default_impact_filter()));
}

}  // namespace
}  // namespace vel
