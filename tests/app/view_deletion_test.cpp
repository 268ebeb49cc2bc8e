/*
 * Deletes views by position and checks how the rest of the application state follows. The active
 * view is kept as a position, so it can shift when views go, while the open tabs are kept as ids
 * and lose just the deleted one. Tests that depend on the active position or the tabs set them by
 * hand first.
 */
#include "app/view_deletion.hpp"

#include <gtest/gtest.h>

#include "app/create_app.hpp"

namespace vel {
namespace {

// Views A, B, C (B a BPMN view) with the given active position and open tabs.
class ViewDeletion : public ::testing::Test {
 protected:
  ViewDeletion() {
    // The new application already holds one view, which becomes A; the two pushed after it take
    // positions 1 and 2.
    state.document.diagrams[0].name = "A";
    Diagram b = new_diagram("B");
    b.notation = Notation::Bpmn;
    state.document.diagrams.push_back(std::move(b));
    state.document.diagrams.push_back(new_diagram("C"));
  }
  Id id(std::size_t i) const { return state.document.diagrams[i].id; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& v : state.document.diagrams) out.push_back(v.name);
    return out;
  }
  AppState state = create_app(nullptr, {});
};

TEST_F(ViewDeletion, KeepsTheSameViewActiveWhenAnEarlierOneGoes) {
  state.active_view = 2;
  state.open_views = {id(0), id(2)};
  state.canvas.selection = Selection::note(1);
  // Taken before the deletion: afterwards two views are left and id(2) would index past them.
  Id c = id(2);
  delete_view_at(state, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.open_views, std::vector<Id>{c});
  EXPECT_TRUE(state.canvas.selection.is_none());
}

TEST_F(ViewDeletion, FallsBackOnTheLastOpenTab) {
  state.active_view = 1;
  state.open_views = {id(0), id(1)};
  state.notation = Notation::Bpmn;
  delete_view_at(state, 1);
  EXPECT_EQ(state.active_view, 0u);  // C took B's place but is not open: A, the last tab
  EXPECT_EQ(state.notation, Notation::ArchiMate);
}

TEST_F(ViewDeletion, LeavesAnEmptyTabListWithTheActivePositionInRange) {
  state.active_view = 2;
  state.open_views = {id(2)};
  delete_view_at(state, 2);
  EXPECT_TRUE(state.open_views.empty());
  // Positions 0 and 1 remain, so the old value 2 would point past the end.
  EXPECT_EQ(state.active_view, 1u);
}

TEST_F(ViewDeletion, DropsReferencesToTheDeletedView) {
  add_view_ref(state.document.diagrams[0], id(2), {100.0f, 100.0f});
  delete_view_at(state, 2);
  EXPECT_TRUE(state.document.diagrams[0].view_refs.empty());
}

TEST_F(ViewDeletion, KeepsTheLastViewAndIgnoresPositionsBeyondTheViews) {
  delete_view_at(state, 3);
  EXPECT_EQ(state.document.diagrams.size(), 3u);
  delete_view_at(state, 0);
  delete_view_at(state, 0);
  // A and B went in the two calls before, so this one meets C as the sole view and must leave it.
  delete_view_at(state, 0);
  EXPECT_EQ(names(), std::vector<std::string>{"C"});
}

}  // namespace
}  // namespace vel
