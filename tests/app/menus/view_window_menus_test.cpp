#include "app/dock/dock_placement.hpp"
#include "app/menu_fixture.hpp"

namespace vel {
namespace {

using test::edit_menu;
using test::Menus;
using test::repository_menu;
using test::view_menu;
using test::window_menu;

TEST_F(Menus, UndoAndRedoEntriesFollowTheHistory) {
  open_menu(edit_menu);
  click_entry(0);  // "Ongedaan maken" is disabled on a fresh document: the click leaves the menu open
  frames(1);
  EXPECT_TRUE(menu()->Active);

  edit("Gewijzigd");
  open_menu(edit_menu);
  click_entry(0);
  frames(1);
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  EXPECT_FALSE(state.history.can_undo());

  open_menu(edit_menu);
  click_entry(1);  // "Opnieuw"
  frames(1);
  EXPECT_EQ(state.document.model.name, "Gewijzigd");
}

TEST_F(Menus, SearchEntriesOpenTheSearchAndAddTheReplaceBar) {
  open_menu(edit_menu);
  click_entry(1, true);  // "Zoeken…"
  ASSERT_TRUE(state.search);
  EXPECT_FALSE(state.search->replacement);
  frames(2);  // the query field takes the keyboard
  run(test::typing("klant"));
  open_menu(edit_menu);
  click_entry(0, true);  // "Zoeken en vervangen…": the query stays
  ASSERT_TRUE(state.search);
  EXPECT_EQ(state.search->query, "klant");
  EXPECT_EQ(state.search->replacement, "");
  frames(2);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput);  // the query field has the keyboard
}

TEST_F(Menus, ViewMenuSwitchesTheDisplaySettingsAtOnce) {
  open_menu(view_menu);
  click_frame_row(0);  // "Typenamen in palet tonen"
  EXPECT_TRUE(state.show_type_names);
  click_frame_row(1);  // "Uitlijnen op raster"
  EXPECT_FALSE(state.canvas.snap_to_grid);
  click_frame_row(1, true);  // "Metro"
  EXPECT_EQ(state.canvas.default_routing, Routing::Orthogonal);
  click_frame_row(0, true);  // "Handmatig"
  EXPECT_EQ(state.canvas.default_routing, Routing::Manual);
  click_frame_row(0);
  EXPECT_FALSE(state.show_type_names);
}

TEST_F(Menus, WindowMenuClosesAndReopensPanesAndRestoresTheDefault) {
  open_menu(window_menu);
  click_frame_row(2);  // "Tekencanvas"
  EXPECT_FALSE(find_dock_tab(state.dock, Pane::Canvas));
  click_frame_row(2);
  DockLayout reopened = default_dock_layout();
  set_pane_open(reopened, Pane::Canvas, false);
  set_pane_open(reopened, Pane::Canvas, true);
  EXPECT_EQ(state.dock, reopened);
  click_frame_row(5);  // "Gereedschap"
  EXPECT_FALSE(find_dock_tab(state.dock, Pane::Tools));

  click_entry(0, true);  // "Standaardindeling herstellen"
  EXPECT_EQ(state.dock, default_dock_layout());
}

TEST_F(Menus, ImpactAnalysisOpensOnlyOnOneSelectedElement) {
  Model& m = state.document.model;
  const Id a = add_element(m, ElementType::Process, "a");
  const Id b = add_element(m, ElementType::Process, "b");
  m.relationships.push_back({new_id(), RelationshipType::of(RelationshipKind::Serving), a, b});
  note_document_change(state, records_change({a, b}, {m.relationships.back().id}));
  state.canvas.selection = Selection::relationship(m.relationships.back().id);
  open_menu(repository_menu);
  click_entry(1);  // "Impactanalyse…", after "Model valideren…"
  EXPECT_FALSE(state.impact_filter);
  EXPECT_FALSE(state.validation_open);
  run(test::click(ImVec2(600.0f, 790.0f)));  // a disabled entry leaves the menu open
  state.canvas.selection = Selection::element(b);
  open_menu(repository_menu);
  click_entry(1);
  ASSERT_TRUE(state.impact_filter);
  EXPECT_EQ(state.impact_target, b);
  EXPECT_TRUE(popup_open("impactanalyse"));
}

// Escape closes the open menu and nothing else; the next click on another menu opens it at once.
TEST_F(Menus, EscapeClosesTheMenuAndTheNextClickCounts) {
  open_menu(edit_menu);
  ASSERT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 1);
  run({test::input::KeyDown{test::escape_key}, test::input::KeyUp{test::escape_key}});
  EXPECT_TRUE(ImGui::GetCurrentContext()->OpenPopupStack.empty());
  open_menu(view_menu);
  ASSERT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 1);
  EXPECT_TRUE(menu()->Active);
}

}  // namespace
}  // namespace vel
