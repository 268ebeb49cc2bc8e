/*
 * Fills an IdentifierTable with 5000 texts and looks them up again, with a repeated text, an empty
 * one and some near misses.
 */
#include "interchange/identifier_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

TEST(IdentifierTable, FindsEveryIdentifierAfterGrowingAndTheLastIdOfARepeatedOne) {
  IdentifierTable table;
  EXPECT_EQ(table.find("id-1"), nullptr);
  std::vector<std::string> names;
  std::vector<Id> ids;
  for (int i = 0; i < 5000; ++i) {
    names.push_back("id-" + std::to_string(i));
    ids.push_back(new_id());
  }
  // The names are complete by now, so their strings no longer move while the table is in use.
  for (int i = 0; i < 5000; ++i) table.set(names[i], ids[i]);
  const Id later = new_id();
  const std::string again = "id-7";  // the same text elsewhere
  table.set(again, later);
  table.set("", ids[0]);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_NE(table.find(names[i]), nullptr) << names[i];
    EXPECT_EQ(*table.find(names[i]), i == 7 ? later : ids[i]);
  }
  ASSERT_NE(table.find(""), nullptr);
  // A default string_view has a null pointer and length 0, and must match the empty text.
  EXPECT_EQ(*table.find(std::string_view()), ids[0]);
  EXPECT_EQ(table.find("id-5000"), nullptr);
  EXPECT_EQ(table.find("id-0 "), nullptr);
}

}  // namespace
}  // namespace vel
