/*
 * Checks a cache that holds the elements each view shows and gathers them again only when a
 * separately kept DocumentRevision says so. A single cache and revision live through the whole run
 * of edits, so each expectation depends on the notes made before it.
 */
#include "canvas/view_lists.hpp"

#include <gtest/gtest.h>

#include "model/view_builder.hpp"

namespace vel {
namespace {

TEST(ViewElementsCache, FollowsWhatTheViewsShowAsTheRevisionNotesIt) {
  Model model;
  const Id a = add_element(model, ElementType::Goal, "A");
  const Id b = add_element(model, ElementType::Goal, "B");
  std::vector<Diagram> views{new_diagram("Eerste"), new_diagram("Tweede")};
  test::put_node(views[0], a);
  test::put_node(views[1], b);
  DocumentRevision revision;
  ViewElementsCache cache;
  EXPECT_EQ(cache.elements(views[0], revision), IdSet{a});
  EXPECT_EQ(cache.elements(views[1], revision), IdSet{b}) << "another view is gathered";

  test::put_node(views[1], a);
  EXPECT_EQ(cache.elements(views[1], revision), IdSet{b}) << "an unnoted change is not seen";
  revision.note(element_change(a));
  // Element a is already placed in views[1], yet the stale {b} must come back, since the note was
  // of an element change.
  EXPECT_EQ(cache.elements(views[1], revision), IdSet{b}) << "a change of an element's fields keeps it";
  revision.note(layout_change());
  EXPECT_EQ(cache.elements(views[1], revision), (IdSet{a, b}));
  views[1].nodes[0].rect.min.x += 20;
  revision.note(layout_change());
  EXPECT_EQ(cache.elements(views[1], revision), (IdSet{a, b})) << "a move keeps the elements";
  const Id c = add_element(model, ElementType::Goal, "C");
  // The node count stays two here, so comparing counts would miss that {a, b} became {a, c}.
  views[1].nodes[0].element = c;
  revision.note(layout_change());
  EXPECT_EQ(cache.elements(views[1], revision), (IdSet{a, c})) << "a node showing another element is seen";
  views[1].nodes.clear();
  revision.note(whole_document_change());
  EXPECT_TRUE(cache.elements(views[1], revision).empty());
}

}  // namespace
}  // namespace vel
