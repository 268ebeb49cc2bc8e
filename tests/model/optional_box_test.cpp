/*
 * Checks that OptionalBox behaves as a value: copies are independent and compare by content, and
 * it accepts a std::optional.
 */
#include "model/optional_box.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/records.hpp"

namespace vel {
namespace {

TEST(OptionalBox, CopiesOwnTheirValueAndCompareByContent) {
  Element original{.kind = ElementType::Assessment, .name = "Korting"};
  original.decision_table = DecisionTable{.inputs = {{"Leeftijd", "number", ""}}};
  Element copy = original;
  EXPECT_EQ(copy, original);

  // Writing through the copy must leave the original alone; a shared table would change both.
  copy.decision_table->inputs[0].label = "Regio";
  EXPECT_EQ(original.decision_table->inputs[0].label, "Leeftijd");
  EXPECT_NE(copy, original);

  copy.decision_table = original.decision_table;
  EXPECT_EQ(copy, original);
  copy.decision_table.reset();
  EXPECT_NE(copy, original);
  original.decision_table = std::nullopt;
  EXPECT_EQ(copy, original);
}

TEST(OptionalBox, TakesAStandardOptionalEmptyOrHolding) {
  OptionalBox<std::string> box = std::optional<std::string>("tabel");
  ASSERT_TRUE(box);
  EXPECT_EQ(*box, "tabel");
  box = std::optional<std::string>();
  EXPECT_FALSE(box.has_value());
  EXPECT_EQ(box, std::nullopt);
  // The arguments go to the string constructor that takes a count and a character, and emplace
  // returns the new value.
  EXPECT_EQ(box.emplace(3, 'x'), "xxx");
}

}  // namespace
}  // namespace vel
