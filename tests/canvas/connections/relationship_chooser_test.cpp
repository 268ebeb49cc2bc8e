/*
 * Covers the ways an open relationship chooser ends: Escape, a press outside it, or a choice, plus
 * the check that both its ends are still there. The fixture's constructor opens the chooser
 * between two shown elements, so a test body starts with it already held in state. Resolving it is
 * expected to give false for a dismissal and true once a relationship is made.
 */
#include "canvas/connections/relationship_chooser.hpp"

#include <gtest/gtest.h>

#include "canvas/canvas_view_fixture.hpp"
#include "canvas/connections/relationship_creation.hpp"

namespace vel::relationship_chooser_test {
namespace {

using enum ElementType;
using test::put_node;

struct ChooserTest : test::CanvasViewFixture {
  Id actor = add_shown(BusinessActor, "Klant");
  Id role = add_shown(Role, "Koper", {{200, 0}, {300, 60}});

  ChooserTest() { open_relationship_chooser(state, doc.model, actor, role, Point{250, 30}); }
};

TEST_F(ChooserTest, APressOutsideClosesItOnlyAfterItsFirstFrame) {
  struct Case {
    ChooserEvents events;
    std::uint8_t frames_before;
    bool stays_open;
  };
  const Case cases[] = {
      {{.pressed_outside = true}, 0, true},  // the frame of the release that opened it
      {{.pressed_outside = true}, 1, false}, {{.pressed_outside = true}, 255, false},
      {{.pressed_outside = false}, 7, true},  // a press inside the popup
      {{.escape = true}, 0, false},          {{.escape = true}, 3, false},
  };
  for (const Case& c : cases) {
    // Reopened for each case because the previous one may have closed it. A frame count of 0 holds
    // off only the outside press; Escape closes the chooser even then.
    open_relationship_chooser(state, doc.model, actor, role, Point{250, 30});
    EXPECT_FALSE(resolve_relationship_chooser(state, doc.model, view, c.events, c.frames_before));
    EXPECT_EQ(state.relationship_chooser.has_value(), c.stays_open)
        << int(c.frames_before) << c.events.escape << c.events.pressed_outside;
  }
  EXPECT_TRUE(doc.model.relationships.empty());
}

TEST_F(ChooserTest, AChoiceClosesItAndMakesTheRelationship) {
  const RelationshipType serving = RelationshipType::of(RelationshipKind::Serving);
  EXPECT_TRUE(resolve_relationship_chooser(state, doc.model, view, {.chosen = serving}, 0));
  EXPECT_FALSE(state.relationship_chooser);
  ASSERT_EQ(doc.model.relationships.size(), 1u);
  EXPECT_EQ(doc.model.relationships[0].kind, serving);
  EXPECT_EQ(state.selection, Selection::relationship(doc.model.relationships[0].id));
}

TEST_F(ChooserTest, ItsEndsMustExistAndBeShown) {
  EXPECT_TRUE(relationship_chooser_ends_shown(doc.model, view, *state.relationship_chooser));
  Diagram other = new_diagram_from_str("Ander");
  put_node(other, actor);
  EXPECT_FALSE(relationship_chooser_ends_shown(doc.model, other, *state.relationship_chooser));
  // The role was added last, so this removes it from the model while its node stays in the view: a
  // node without an element does not count as shown.
  doc.model.elements.pop_back();
  EXPECT_FALSE(relationship_chooser_ends_shown(doc.model, view, *state.relationship_chooser));
}

}  // namespace
}  // namespace vel::relationship_chooser_test
