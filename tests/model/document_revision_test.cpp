#include "model/document_revision.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(DocumentRevision, RisesOnlyForChangesThatTouchSomething) {
  DocumentRevision revision;
  const std::uint64_t start = revision.value();
  revision.note(DocumentChange{});
  EXPECT_EQ(revision.value(), start);
  EXPECT_FALSE(revision.changes_since(start).any());
  revision.note(layout_change());
  EXPECT_EQ(revision.value(), start + 1);
}

TEST(DocumentRevision, JoinsTheChangesSinceARevision) {
  DocumentRevision revision;
  const Id a = new_id(), b = new_id();
  const std::uint64_t start = revision.value();
  revision.note(element_change(a));
  const std::uint64_t after_a = revision.value();
  revision.note(layout_change());
  revision.note(element_change(b));

  const ChangesSince all = revision.changes_since(start);
  EXPECT_FALSE(all.model);
  EXPECT_TRUE(all.layout);
  EXPECT_FALSE(all.views);
  EXPECT_EQ(all.elements, (std::vector<Id>{a, b}));
  EXPECT_EQ(revision.changes_since(after_a).elements, std::vector<Id>{b});
  EXPECT_FALSE(revision.changes_since(revision.value()).any());
}

TEST(DocumentRevision, AnswersAChangeOfTheWholeModelWhereItCannotFollow) {
  DocumentRevision revision;
  // A cache that never looked.
  EXPECT_TRUE(revision.changes_since(0).model);

  const std::uint64_t start = revision.value();
  revision.note(element_change(new_id()));
  revision.note(whole_document_change());
  revision.note(element_change(new_id()));
  const ChangesSince joined = revision.changes_since(start);
  EXPECT_TRUE(joined.model);
  EXPECT_TRUE(joined.elements.empty());

  // Changes older than those kept.
  const std::uint64_t old = revision.value();
  for (std::size_t i = 0; i <= DocumentRevision::kept_changes; ++i) revision.note(layout_change());
  EXPECT_TRUE(revision.changes_since(old).model);
  EXPECT_FALSE(revision.changes_since(old + 1).model);

  // More element rows than are worth following one by one.
  const std::uint64_t before_many = revision.value();
  DocumentChange many;
  many.elements.resize(DocumentRevision::followed_elements + 1);
  revision.note(many);
  EXPECT_TRUE(revision.changes_since(before_many).model);
}

}  // namespace
}  // namespace vel
