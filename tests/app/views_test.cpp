/*
 * Checks how views are numbered, opened as tabs and chosen by notation. Opening a view by position
 * makes it active and brings the tabs, notation, selection and canvas mode in line with it;
 * choosing a notation leads to a view from the tabs, else from the document, else a new one. The
 * fixture starts with one ArchiMate view that already has a tab, so added views begin at position
 * 1.
 */
#include "app/views.hpp"

#include <gtest/gtest.h>

#include "app/create_app.hpp"

namespace vel {
namespace {

Diagram view_named(const std::string& name, Notation notation = Notation::ArchiMate) {
  Diagram view = new_diagram(name);
  view.notation = notation;
  return view;
}

TEST(NumberedViewName, TakesTheFirstFreeNumberComparingExactly) {
  std::vector<Diagram> views;
  views.push_back(view_named("View 1"));
  views.push_back(view_named("View 3"));
  // The lower-case name does not occupy number 2, so with 1 and 3 taken the answer is 2.
  views.push_back(view_named("view 2"));
  EXPECT_EQ(numbered_view_name(views, "View"), "View 2");
  EXPECT_EQ(numbered_view_name(views, "Proces"), "Proces 1");
}

class Views : public ::testing::Test {
 protected:
  AppState state = create_app(nullptr, {});
  // Appends to the document alone: the view has no tab and is not active until a test opens it.
  std::size_t add(const std::string& name, Notation notation) {
    state.document.diagrams.push_back(view_named(name, notation));
    return state.document.diagrams.size() - 1;
  }
};

TEST_F(Views, OpenViewAddsOneTabAndResetsTheSelection) {
  std::size_t bpmn = add("Proces", Notation::Bpmn);
  state.canvas.selection = Selection::note(0);
  state.canvas.canvas_mode = mode::Pan{};
  open_view(state, bpmn);
  open_view(state, bpmn);
  open_view(state, 9);  // beyond the views: nothing
  // The starting tab plus one for the BPMN view; opening it twice adds no second.
  EXPECT_EQ(state.open_views.size(), 2u);
  EXPECT_EQ(state.active_view, bpmn);
  EXPECT_EQ(state.notation, Notation::Bpmn);
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_EQ(state.canvas.canvas_mode, CanvasMode(mode::Select{}));
}

TEST_F(Views, ChoosingANotationWithoutViewsMakesOne) {
  choose_notation(state, Notation::Bpmn);
  ASSERT_EQ(state.document.diagrams.size(), 2u);
  EXPECT_EQ(state.document.diagrams[1].name, "Proces 1");
  EXPECT_EQ(state.document.diagrams[1].notation, Notation::Bpmn);
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.open_views.back(), state.document.diagrams[1].id);
}

TEST_F(Views, ChoosingANotationPrefersTheLatestOpenTab) {
  std::size_t a = add("A", Notation::Bpmn);
  std::size_t b = add("B", Notation::Bpmn);
  std::size_t c = add("C", Notation::Bpmn);
  open_view(state, a);
  open_view(state, b);
  state.open_views.push_back(new_diagram("weg").id);  // a tab whose view was deleted is passed over
  open_view(state, 0);
  choose_notation(state, Notation::Bpmn);
  // The tabs are the first view, A, B and the stale id. Searched from the back, B is the first
  // with a BPMN view, although A comes earlier in the document.
  EXPECT_EQ(state.active_view, b);
  open_view(state, 0);
  state.open_views = {state.document.diagrams[0].id};
  choose_notation(state, Notation::Bpmn);  // no open tab: the first view of the notation
  EXPECT_EQ(state.active_view, a);
  (void)c;
}

TEST_F(Views, ChoosingTheActiveNotationChangesNothing) {
  // Opening a view clears the selection, so a note that stays selected shows that none was
  // reopened.
  state.canvas.selection = Selection::note(0);
  choose_notation(state, Notation::ArchiMate);
  EXPECT_EQ(state.canvas.selection, Selection::note(0));
  EXPECT_EQ(state.document.diagrams.size(), 1u);
}

TEST_F(Views, TheRaciFlagNeedsAnOpenRaciView) {
  std::size_t raci = add("RACI 1", Notation::Raci);
  // Sets the position without adding a tab, so the view is active but not open.
  state.active_view = raci;
  EXPECT_FALSE(active_view_is_open_raci(state));
  open_view(state, raci);
  EXPECT_TRUE(active_view_is_open_raci(state));
}

}  // namespace
}  // namespace vel
