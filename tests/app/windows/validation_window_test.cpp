#include "app/windows/validation_window.hpp"

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "app/menu_fixture.hpp"
#include "canvas/viewport.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

// The window as the toolkit lays it out: the checkboxes on the first content row, the grid a child window
// whose rows start at its top with the cell padding, "Tonen" in the last column at its right edge.
class ValidationWindow : public test::Menus {
 protected:
  void open_window() {
    open_menu(test::repository_menu);
    click_entry(0);  // "Model valideren…"
    frames(2);
  }
  ImGuiWindow* window() { return ImGui::FindWindowByName("Modelvalidatie"); }
  ImGuiWindow* grid() {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::strstr(w->Name, "validatie-lijst") != nullptr && w->Active) return w;
    return nullptr;
  }
  void click_category(int severity) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 start = window()->ContentRegionRect.Min;
    float x = start.x;
    for (int s = 0; s < severity; ++s) {
      const std::string label = std::string(issue_severity_category(static_cast<IssueSeverity>(s))) + " (" +
                                std::to_string(state.validation->counts[s]) + ")";
      x += ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize(label.c_str()).x +
           style.ItemSpacing.x;
    }
    run(test::click(ImVec2(x + ImGui::GetFrameHeight() / 2, start.y + ImGui::GetFrameHeight() / 2)));
    frames(1);
  }
  void click_show_in_first_row() {
    ImGuiWindow* list = grid();
    ASSERT_NE(list, nullptr);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float button = ImGui::CalcTextSize("Tonen").x + 2.0f * style.FramePadding.x;
    run(test::click(ImVec2(list->Pos.x + list->Size.x - style.CellPadding.x - button / 2,
                           list->Pos.y + style.CellPadding.y + ImGui::GetFontSize() / 2)));
    frames(1);
  }
  // The close button at the right end of the title bar.
  void click_close() {
    ImGuiWindow* w = window();
    const float size = ImGui::GetFontSize();
    run(test::click(
        ImVec2(w->Pos.x + w->Size.x - size / 2, w->Pos.y + ImGui::GetStyle().FramePadding.y + size / 2)));
    frames(1);
  }
};

TEST_F(ValidationWindow, NewDocumentListsItsEmptyViewOnceTipsAreTicked) {
  open_window();
  ASSERT_TRUE(state.validation_open);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->Size.x, 560.0f);
  const std::array<std::size_t, 3> counts = {0, 0, 1};
  EXPECT_EQ(state.validation->counts, counts);
  EXPECT_EQ(grid(), nullptr);  // "Niets te melden in de gekozen soorten."

  click_category(2);
  EXPECT_TRUE(state.validation_categories[2]);
  click_show_in_first_row();
  EXPECT_EQ(state.active_view, 0u);
  EXPECT_EQ(state.open_views, std::vector<Id>{state.document.diagrams[0].id});

  click_close();
  EXPECT_FALSE(state.validation_open);
  EXPECT_FALSE(state.validation);
  EXPECT_TRUE(state.validation_categories[2]);  // kept for the next opening
}

// A relationship that is not allowed, drawn only in the second view: its error is the first row, and "Tonen"
// activates that view, selects it and centres the canvas between its ends.
TEST_F(ValidationWindow, ShowGoesToTheViewThatDrawsTheRelationship) {
  Model& m = state.document.model;
  const Id goal = add_element(m, ElementType::Goal, "Doel");
  const Id node = add_element(m, ElementType::Node, "Server");
  const Id wrong = test::put_relationship(m, RelationshipKind::Assignment, goal, node);
  Diagram second = new_diagram("Tweede");
  test::put_node(second, goal, {{0, 0}, {100, 60}});
  test::put_node(second, node, {{300, 200}, {400, 260}});
  test::put_connection(second, wrong);
  state.document.diagrams.push_back(std::move(second));
  note_document_change(state, records_change({goal, node}, {wrong}));
  note_document_change(state, views_change());
  open_window();
  ASSERT_EQ(state.validation->issues[0].target, IssueTarget::relationship(wrong));

  click_show_in_first_row();
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.canvas.selection, Selection::relationship(wrong));
  // The middle between the ends lies on the canvas, in the part the window leaves free.
  const Point middle = to_screen(canvas_transform(state.canvas), Point{200, 130});
  EXPECT_TRUE(state.canvas.canvas_rect.contains(middle));
  const ImVec2 at = window()->Pos;
  const ImVec2 size = window()->Size;
  EXPECT_FALSE(rect_from_min_size({at.x, at.y}, size.x, size.y).contains(middle));
}

TEST_F(ValidationWindow, TheCameraCentresBesideTheCoveringWindow) {
  state.canvas.canvas_rect = {{200, 100}, {1000, 700}};
  state.canvas.zoom = 2.0f;
  struct Case {
    Rect covering;
    Point centre;  // where the point lands, screen units
  };
  const Case cases[] = {
      {{{0, 0}, {100, 100}}, {600, 400}},       // beside the canvas
      {{{300, 50}, {1100, 750}}, {250, 400}},   // leaves the left strip
      {{{150, 300}, {1050, 750}}, {600, 200}},  // leaves the top strip
      {{{0, 0}, {2000, 2000}}, {600, 400}},     // covers all of it
  };
  for (const Case& c : cases) {
    centre_camera_beside(state.canvas, {10, 20}, c.covering);
    EXPECT_EQ(to_screen(canvas_transform(state.canvas), Point{10, 20}), c.centre);
  }
}

TEST_F(ValidationWindow, TargetsThatNoViewShowsAreOnlySelected) {
  const Id loose = add_element(state.document.model, ElementType::Goal, "Los");
  const Id other = add_element(state.document.model, ElementType::Goal, "Ander");
  const Id relation = test::put_relationship(state.document.model, RelationshipKind::Influence, loose, other);
  note_document_change(state, records_change({loose, other}, {relation}));
  frames(1);
  const Point camera = state.canvas.pan_offset;

  show_issue_target(state, IssueTarget::element(loose));
  EXPECT_EQ(state.canvas.selection, Selection::element(loose));
  EXPECT_EQ(state.canvas.status, "Dit element staat in geen enkele view.");

  show_issue_target(state, IssueTarget::relationship(relation));
  EXPECT_EQ(state.canvas.selection, Selection::relationship(relation));
  EXPECT_EQ(state.canvas.status, "Deze relatie staat in geen enkele view.");
  EXPECT_EQ(state.active_view, 0u);
  EXPECT_EQ(state.canvas.pan_offset, camera);

  show_issue_target(state, IssueTarget::view(new_id()));  // a view that is gone
  EXPECT_EQ(state.active_view, 0u);
}

// The findings are kept between frames, yet after every frame they are those of the document as it is.
TEST_F(ValidationWindow, FindingsFollowEveryChange) {
  open_window();
  const auto matches = [&] { return state.validation->issues == validate_model(state.document); };
  note_document_change(state, records_change({add_element(state.document.model, ElementType::Goal, "")}, {}));
  run(test::click(ImVec2(600.0f, 400.0f)));
  EXPECT_TRUE(matches());
  frames(4);
  EXPECT_TRUE(matches());
  EXPECT_EQ(state.validation->counts[1], 2u);  // no name, no relationships

  run(test::chord('z', true));
  EXPECT_TRUE(matches());
  frames(1);
  EXPECT_TRUE(matches());
  EXPECT_EQ(state.validation->counts[1], 0u);
}

// A change of what views show keeps the findings only while it leaves what they read of the views: a move
// does, a node added, nested or given another element does not.
TEST_F(ValidationWindow, FindingsFollowChangesOfWhatViewsShow) {
  Model& m = state.document.model;
  const Id shown = add_element(m, ElementType::Goal, "Getoond");
  const Id loose = add_element(m, ElementType::Goal, "Los");
  Diagram& view = state.document.diagrams[0];
  test::put_node(view, shown, {{0, 0}, {100, 60}});
  note_document_change(state, records_change({shown, loose}, {}));
  note_document_change(state, layout_change(view.id));
  open_window();
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a move", [&] { view.nodes[0].rect.min.x += 20; }},
      {"a node added",
       [&] {
         test::put_node(view, loose, {{200, 0}, {300, 60}});
       }},
      {"a node nested without relationship", [&] { view.nodes[1].parent = shown; }},
      {"a node showing another element", [&] { view.nodes[0].element = new_id(); }},
      {"a reference to a view that is gone",
       [&] {
         view.view_refs.push_back(ViewRef{new_id(), {}});
       }},
  };
  for (const auto& [what, change] : changes) {
    const std::vector<ValidationIssue> before = state.validation->issues;
    change();
    note_document_change(state, layout_change());
    frames(1);
    EXPECT_EQ(state.validation->issues, validate_model(state.document)) << what;
    EXPECT_EQ(state.validation->issues == before, std::string(what) == "a move") << what;
  }
}

}  // namespace
}  // namespace vel
