/*
 * Drives the canvas with scripted mouse input and checks how relationships are drawn, refused,
 * picked from a popup and bent. A test sets a canvas mode or a selection, sends presses and moves
 * at model coordinates that the fixture converts to screen points, lets frames run and then reads
 * the model, the view and the canvas state. The undo history is counted in steps from the state
 * that the fixture installs before the first input.
 */
#include <imgui_internal.h>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "canvas/viewport.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel::test::connection_editing_test {
namespace {

using enum ElementType;
using enum RelationshipKind;

// The application on one ArchiMate view with a Business Actor at (0, 0)-(100, 60), a Role at
// (300, 0)-(400, 60) and a Business Object at (0, 200)-(100, 260).
class ConnectionEditing : public AppFixture {
 protected:
  Id actor, role, data;

  void SetUp() override {
    Model& model = state.document.model;
    actor = add_element(model, BusinessActor, "Klant");
    role = add_element(model, Role, "Koper");
    data = add_element(model, BusinessObject, "Order");
    Diagram& view = state.document.diagrams[0];
    view.nodes.push_back(vel::Node{actor, {{0, 0}, {100, 60}}});
    view.nodes.push_back(vel::Node{role, {{300, 0}, {400, 60}}});
    view.nodes.push_back(vel::Node{data, {{0, 200}, {100, 260}}});
    // Installed once the nodes are in place: the tests count their undo steps from zero after
    // this. The frame lets the canvas draw once before a point is converted.
    install_document(state, state.document, std::nullopt);
    frames(1);
  }

  Diagram& view() { return state.document.diagrams[0]; }
  const std::vector<Relationship>& relationships() { return state.document.model.relationships; }
  // Uses the canvas transform as it is at the moment of the call, so a script built before a pan
  // or zoom would press at the old places.
  ImVec2 screen(Point model) const {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return {p.x, p.y};
  }
  // The stop halfway, for example (200, 30) between (50, 30) and (350, 30), lets the canvas see
  // the pointer move while the button is down. The release has to stay the last step, because the
  // test that switches the mode takes it off the script and sends it later.
  InputScript drag_script(Point from, Point to) {
    const ImVec2 a = screen(from), b = screen(to);
    return {input::MouseMove{a}, input::MouseDown{0},
            input::MouseMove{ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2)}, input::MouseMove{b},
            input::MouseUp{0}};
  }
  void drag(Point from, Point to) {
    run(drag_script(from, to));
    frames(kSnapshotFrames);
  }
  // There is no move between the two presses, so both land on the same spot and can count as one
  // double click.
  void double_click(Point at) {
    run({input::MouseMove{screen(at)}, input::MouseDown{0}, input::MouseUp{0}, input::MouseDown{0},
         input::MouseUp{0}});
    frames(kSnapshotFrames);
  }
  std::size_t steps() const { return state.history.undo_entries().size(); }
  // Looks at the first connection only; at(0) throws when the view has none.
  std::vector<Point>& bends() { return view().connections.at(0).bendpoints; }

  // The centre of a row of the open relationship chooser, as the toolkit lays it out.
  ImVec2 chooser_row(std::size_t row) const {
    // The popup must be open, so call this only after the chooser has appeared.
    const ImGuiWindow* popup = ImGui::FindWindowByName("relatie-kiezen");
    const ImGuiStyle& style = ImGui::GetStyle();
    // The rows start below one line of text and are 20 high with the item spacing between them.
    // With a spacing of 4, the centre of row 1 lies 1 * 24 + 10 = 34 below this top.
    const float top = popup->Pos.y + style.WindowPadding.y + ImGui::GetTextLineHeight() + style.ItemSpacing.y;
    return {popup->Pos.x + style.WindowPadding.x + 30,
            top + static_cast<float>(row) * (20 + style.ItemSpacing.y) + 10};
  }
};

TEST_F(ConnectionEditing, ADrawnServingIsOneStepThatUndoTakesAway) {
  state.canvas.canvas_mode = mode::DrawRelationship{RelationshipType::of(Serving)};
  drag({50, 30}, {350, 30});
  ASSERT_EQ(relationships().size(), 1u);
  EXPECT_EQ(relationships()[0].kind, RelationshipType::of(Serving));
  EXPECT_EQ(view().connections.size(), 1u);
  EXPECT_EQ(state.canvas.selection, Selection::relationship(relationships()[0].id));
  EXPECT_FALSE(state.canvas.connect_from);
  EXPECT_EQ(find_node(view(), actor)->rect, (Rect{{0, 0}, {100, 60}}));  // drawing moves nothing
  EXPECT_EQ(steps(), 1u);
  undo(state);
  EXPECT_TRUE(relationships().empty());
  EXPECT_TRUE(view().connections.empty());
}

TEST_F(ConnectionEditing, ARefusedPairSaysSoAndMakesNoStep) {
  state.canvas.canvas_mode = mode::DrawRelationship{RelationshipType::of(Composition)};
  // From the centre of the Business Object to that of the Business Actor, so the message has to
  // name them in that order.
  drag({50, 230}, {50, 30});
  EXPECT_TRUE(relationships().empty());
  EXPECT_EQ(state.canvas.status, "Composition van Business Object naar Business Actor is niet toegestaan");
  EXPECT_EQ(steps(), 0u);
}

TEST_F(ConnectionEditing, TheChooserOffersTheAllowedKindsAndAClickOnARowMakesIt) {
  state.canvas.canvas_mode = mode::AutoRelationship{};
  drag({50, 30}, {350, 30});
  // The drag alone makes no relationship yet: the candidates wait in the chooser, and the one step
  // counted below belongs to the choice of a row.
  ASSERT_TRUE(state.canvas.relationship_chooser);
  EXPECT_EQ(state.canvas.relationship_chooser->candidates.size(), 5u);
  EXPECT_TRUE(dialog_shown("relatie-kiezen"));
  // Rows count from zero, so row 1 is the second candidate.
  run(click(chooser_row(1)));  // Assignment, Serving, ...
  frames(kSnapshotFrames);
  EXPECT_FALSE(state.canvas.relationship_chooser);
  ASSERT_EQ(relationships().size(), 1u);
  EXPECT_EQ(relationships()[0].kind, RelationshipType::of(Serving));
  EXPECT_EQ(steps(), 1u);
  EXPECT_TRUE(std::holds_alternative<mode::AutoRelationship>(state.canvas.canvas_mode));
}

TEST_F(ConnectionEditing, APressBesideTheChooserClosesItWithoutARelationship) {
  state.canvas.canvas_mode = mode::AutoRelationship{};
  drag({50, 30}, {350, 30});
  ASSERT_TRUE(state.canvas.relationship_chooser);
  // The point (600, 400) lies outside all three nodes, so the press hits nothing in the view.
  run(click(screen({600, 400})));
  frames(kSnapshotFrames);
  EXPECT_FALSE(state.canvas.relationship_chooser);
  EXPECT_TRUE(relationships().empty());
  EXPECT_EQ(steps(), 0u);
}

TEST_F(ConnectionEditing, SwitchingTheModeWhileDrawingEndsTheBand) {
  state.canvas.canvas_mode = mode::DrawRelationship{RelationshipType::of(Serving)};
  InputScript script = drag_script({50, 30}, {350, 30});
  // The release is held back so that the button is still down when the mode changes.
  const InputStep release = script.back();
  script.pop_back();
  run(script);
  EXPECT_EQ(state.canvas.connect_from, actor);
  state.canvas.canvas_mode = mode::DrawRelationship{RelationshipType::of(Triggering)};
  // The pointer is over the Role, where a drag still going on would make a Serving or, after the
  // switch, a Triggering relationship. Neither may appear.
  run({release});
  EXPECT_FALSE(state.canvas.connect_from);
  EXPECT_TRUE(relationships().empty());
}

TEST_F(ConnectionEditing, BendPointsAreAddedMovedAndRemovedOneStepEach) {
  const Id r = *add_relationship(state.document.model, RelationshipType::of(Serving), actor, role);
  add_connection(view(), r, Routing::Manual);
  // Installed again so that the added line belongs to the starting state, and the last undo below
  // stops at a line without bends.
  install_document(state, state.document, std::nullopt);
  frames(1);
  const std::size_t start = steps();
  state.canvas.selection = Selection::relationship(r);

  // The line runs from the actor's right side at (100, 30) to the role's left side at (300, 30),
  // which puts its middle at (200, 30).
  drag({200, 30}, {200, 140});  // the middle of the only segment
  EXPECT_EQ(bends(), (std::vector<Point>{{200, 140}}));
  EXPECT_EQ(steps(), start + 1);
  drag({200, 140}, {260, 180});
  EXPECT_EQ(bends(), (std::vector<Point>{{260, 180}}));
  EXPECT_EQ(steps(), start + 2);
  // From the actor's centre (50, 30) towards the bend at (260, 180) the line leaves the rectangle
  // at y = 60, a fifth of the way, so x = 50 + 0.2 * 210 = 92. Halfway from (92, 60) to (260, 180)
  // is (176, 120). The new bend lies in the first segment and so comes before the old one.
  drag({176, 120}, {140, 300});  // the middle of the first segment, from (92, 60) on the actor
  ASSERT_EQ(bends().size(), 2u);
  EXPECT_EQ(bends()[0], (Point{140, 300}));
  EXPECT_EQ(steps(), start + 3);
  double_click({260, 180});
  EXPECT_EQ(bends(), (std::vector<Point>{{140, 300}}));
  EXPECT_EQ(state.canvas.selection, Selection::relationship(r));
  EXPECT_EQ(steps(), start + 4);

  undo(state);
  EXPECT_EQ(bends().size(), 2u);
  undo(state);
  EXPECT_EQ(bends(), (std::vector<Point>{{260, 180}}));
  undo(state);
  EXPECT_EQ(bends(), (std::vector<Point>{{200, 140}}));
  undo(state);
  EXPECT_TRUE(bends().empty());
}

}  // namespace
}  // namespace vel::test::connection_editing_test
