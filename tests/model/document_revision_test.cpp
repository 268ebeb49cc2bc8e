/*
 * Checks how DocumentRevision counts noted changes and joins those after a given revision into one
 * answer. Each test takes value() as a cache would, notes changes, and asks changes_since() with
 * the value it took. The answer is either a precise list of records and views or a fallback: model
 * and whole set with the record lists empty, or layout set with no views listed. A reader must
 * therefore check the flags before trusting an empty list. The limits are taken from the class's
 * own constants, so the tests follow when those change.
 */
#include "model/document_revision.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(DocumentRevision, RisesOnlyForChangesThatTouchSomething) {
  DocumentRevision revision;
  const std::uint64_t start = revision.value();
  revision.note(DocumentChange{});
  // A change that touches nothing keeps the value, so a cache holding it stays valid.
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
  const std::uint64_t before_relationship = revision.value();
  const Id r = new_id();
  revision.note(relationship_change(r));

  const ChangesSince all = revision.changes_since(start);
  EXPECT_FALSE(all.model);
  EXPECT_TRUE(all.layout);
  EXPECT_FALSE(all.views);
  // Ids come in the order they were noted, a before b, not sorted.
  EXPECT_EQ(all.elements, (std::vector<Id>{a, b}));
  EXPECT_EQ(all.relationships, std::vector<Id>{r});
  // The revision asked from is exclusive: after_a was read once a had been noted, so only b is
  // left.
  EXPECT_EQ(revision.changes_since(after_a).elements, std::vector<Id>{b});
  const ChangesSince last = revision.changes_since(before_relationship);
  EXPECT_TRUE(last.elements.empty());
  EXPECT_FALSE(last.layout);
  EXPECT_FALSE(revision.changes_since(revision.value()).any());

  const std::uint64_t before_views = revision.value();
  revision.note(views_change());
  const ChangesSince renamed = revision.changes_since(before_views);
  EXPECT_TRUE(renamed.views);
  EXPECT_FALSE(renamed.model || renamed.layout);
}

TEST(DocumentRevision, AnswersAChangeOfTheWholeModelWhereItCannotFollow) {
  DocumentRevision revision;
  // A cache that never looked.
  EXPECT_TRUE(revision.changes_since(0).model);

  // This value cannot be 0: asking from a new revision's own value gives no change, while asking
  // from 0 gives a change of the whole model.
  const std::uint64_t start = revision.value();
  revision.note(element_change(new_id()));
  revision.note(whole_document_change());
  revision.note(element_change(new_id()));
  const ChangesSince joined = revision.changes_since(start);
  EXPECT_TRUE(joined.model);
  EXPECT_TRUE(joined.whole);
  // The whole-document change empties the list for the element noted before it and also for the
  // one noted after it.
  EXPECT_TRUE(joined.elements.empty());

  // Changes older than those kept.
  const std::uint64_t old = revision.value();
  // The loop runs kept_changes + 1 times. From old, the first of these changes is no longer kept,
  // so the answer falls back to the whole model; from old + 1 exactly kept_changes remain and can
  // still be joined.
  for (std::size_t i = 0; i <= DocumentRevision::kept_changes; ++i) revision.note(layout_change());
  EXPECT_TRUE(revision.changes_since(old).model);
  EXPECT_FALSE(revision.changes_since(old + 1).model);

  // More element and relationship rows than are worth following one by one.
  const std::uint64_t before_many = revision.value();
  DocumentChange many;
  // The limit counts both lists together. With an even limit of 10, say, this gives 6 elements and
  // 5 relationships: 11 in all, though neither list alone passes 10.
  many.elements.resize(DocumentRevision::followed_records / 2 + 1);
  many.relationships.resize(DocumentRevision::followed_records / 2);
  revision.note(many);
  const ChangesSince too_many = revision.changes_since(before_many);
  EXPECT_TRUE(too_many.model);
  EXPECT_TRUE(too_many.whole);
  EXPECT_TRUE(too_many.relationships.empty());
}

TEST(DocumentRevision, ListsTheRecordsOfAModelChangeThatNamesThem) {
  DocumentRevision revision;
  const Id added = new_id(), removed = new_id(), renamed = new_id(), relationship = new_id();
  const std::uint64_t start = revision.value();
  revision.note(records_change({added, removed}, {relationship}));
  revision.note(element_change(renamed));
  const ChangesSince since = revision.changes_since(start);
  // A model change that names its records sets model without whole, so a cache can update just
  // those rows. The later rename joins the same list.
  EXPECT_TRUE(since.model);
  EXPECT_FALSE(since.whole);
  EXPECT_EQ(since.elements, (std::vector<Id>{added, removed, renamed}));
  EXPECT_EQ(since.relationships, std::vector<Id>{relationship});

  revision.note(whole_document_change());
  const ChangesSince after_whole = revision.changes_since(start);
  EXPECT_TRUE(after_whole.whole);
  EXPECT_TRUE(after_whole.elements.empty());
}

TEST(DocumentRevision, ListsTheViewsOfLayoutChangesThatNameThemAndOtherwiseAnyView) {
  const Id a = new_id(), b = new_id();
  // One row of the table below: the changes are noted in order on a fresh revision, and the views
  // listed afterwards are compared with the expected ones.
  struct Case {
    const char* name;
    std::vector<DocumentChange> changes;
    std::vector<Id> listed;  // empty: any view
  };
  std::vector<DocumentChange> too_many;
  // One view more than followed_views, each in a change of its own, so the limit is passed only by
  // joining them. The next case passes it within a single change.
  for (std::size_t i = 0; i <= DocumentRevision::followed_views; ++i)
    too_many.push_back(layout_change(new_id()));
  DocumentChange one_lists_too_many = layout_change();
  for (std::size_t i = 0; i <= DocumentRevision::followed_views; ++i)
    one_lists_too_many.layout_views.push_back(new_id());
  // A change of records that also moves nodes in one known view: its layout list must survive the
  // model flag.
  DocumentChange records_in_a = records_change({new_id()}, {});
  records_in_a.layout = true;
  records_in_a.layout_views = {a};
  // A single layout change without a view spoils the whole list, even between changes that name
  // theirs, because the joined answer may not leave out a view that moved.
  const std::vector<Case> cases = {
      {"each view once, in change order", {layout_change(b), layout_change(a), layout_change(b)}, {b, a}},
      {"changes without layout leave the list", {element_change(a), layout_change(a), views_change()}, {a}},
      {"with records", {records_in_a, layout_change(b)}, {a, b}},
      {"a change that lists no view", {layout_change(a), layout_change(), layout_change(b)}, {}},
      {"a whole document", {layout_change(a), whole_document_change()}, {}},
      {"views too many to follow", too_many, {}},
      {"one change listing too many", {one_lists_too_many}, {}},
  };
  for (const Case& c : cases) {
    DocumentRevision revision;
    const std::uint64_t start = revision.value();
    for (const DocumentChange& change : c.changes) revision.note(change);
    const ChangesSince since = revision.changes_since(start);
    EXPECT_TRUE(since.layout) << c.name;
    EXPECT_EQ(since.layout_views, c.listed) << c.name;
  }

  // Views listed without a change of layout name nothing.
  DocumentRevision revision;
  const std::uint64_t start = revision.value();
  DocumentChange renamed = element_change(a);
  // The view is listed while the layout flag stays off, so it has to be ignored.
  renamed.layout_views = {b};
  revision.note(renamed);
  const ChangesSince since = revision.changes_since(start);
  EXPECT_FALSE(since.layout);
  EXPECT_TRUE(since.layout_views.empty());
  revision.note(layout_change(a));
  // Only a appears: b, listed earlier without the flag, must not surface once a real layout change
  // turns it on.
  EXPECT_EQ(revision.changes_since(start).layout_views, std::vector<Id>{a});
  // A cache that looked before the changes kept.
  for (std::size_t i = 0; i <= DocumentRevision::kept_changes; ++i) revision.note(layout_change(a));
  // Each kept change names a, but older ones have been dropped, so the list is empty and means any
  // view.
  EXPECT_TRUE(revision.changes_since(start).layout_views.empty());
}

}  // namespace
}  // namespace vel
