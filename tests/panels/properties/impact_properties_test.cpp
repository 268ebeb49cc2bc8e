#include "panels/properties/impact_properties.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

std::vector<Element> owned_by(std::initializer_list<const char*> owners) {
  std::vector<Element> elements;
  for (const char* owner : owners) {
    Element e{new_id(), ElementType::ApplicationComponent, "x"};
    e.owner = owner;
    elements.push_back(e);
  }
  return elements;
}

TEST(OwnerChoices, EachOwnerOnceInNameOrder) {
  const std::vector<Element> elements = owned_by(
      {"één", "Finance", " Facilities ", "", "finance", "ICT", "Finance", "FINANCE", "  ", "Één", "Finance"});
  // Letters beyond ASCII lower-case as Unicode does; equal lower-cased names follow their bytes.
  EXPECT_EQ(owner_choices(elements).names,
            (std::vector<std::string>{"Facilities", "FINANCE", "Finance", "finance", "ICT", "Één", "één"}));
}

TEST(OwnerSuggestions, TypingNarrowsAndAnOwnerTypedInFullIsNotOffered) {
  const OwnerChoices owners = owner_choices(owned_by({"Finance", "Facilities"}));
  using V = std::vector<std::string_view>;
  EXPECT_EQ(owner_suggestions(owners, ""), (V{"Facilities", "Finance"}));
  EXPECT_EQ(owner_suggestions(owners, " fin"), V{"Finance"});
  EXPECT_EQ(owner_suggestions(owners, "Finance "), V{});
  EXPECT_EQ(owner_suggestions(owners, "finance"), V{"Finance"});  // only the exact text counts as typed
  EXPECT_EQ(owner_suggestions(owners, "ICT"), V{});
}

TEST(CostBuffer, FilledFromTheStoredCostInItsOwnNotation) {
  Element element{new_id(), ElementType::Process, "Betalen"};
  element.cost = 1234.5;
  CostBuffer buffer;
  refresh_cost_buffer(buffer, element);
  EXPECT_TRUE(buffer.valid);
  EXPECT_EQ(buffer.cost_text, "1234,5");

  // Half-typed text stays while it is edited, even when the stored cost moves on.
  buffer.cost_text = "1.23";
  buffer.editing = true;
  element.cost = 1.0;
  refresh_cost_buffer(buffer, element);
  EXPECT_EQ(buffer.cost_text, "1.23");

  // Not edited, the field follows a cost changed by other means (an undo).
  buffer.editing = false;
  refresh_cost_buffer(buffer, element);
  EXPECT_EQ(buffer.cost_text, "1");

  // Another element, or the field given up, fills it afresh.
  Element other{new_id(), ElementType::Process, "Leveren"};
  refresh_cost_buffer(buffer, other);
  EXPECT_EQ(buffer.cost_text, "");
  EXPECT_EQ(buffer.element_id, other.id);
  buffer.cost_text = "onzin";
  buffer.valid = false;
  other.cost = 1500;
  refresh_cost_buffer(buffer, other);
  EXPECT_EQ(buffer.cost_text, "1500");
}

}  // namespace
}  // namespace vel
