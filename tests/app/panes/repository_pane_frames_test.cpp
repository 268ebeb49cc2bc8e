/*
 * Drives the repository pane with simulated mouse and key input and checks what reaches the canvas
 * state, the second view and the undo history. SetUp fills the document, opens the empty view and
 * runs two frames, since the helpers work out pointer positions from windows the toolkit has
 * already laid out. The tests then click or drag at those positions and read the outcome from the
 * shared application state.
 */
#include <imgui_internal.h>

#include <string_view>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/views.hpp"
#include "canvas/viewport.hpp"

namespace vel::test {
namespace {

// The application with three Goals in the repository and a second, empty ArchiMate view open, the first
// view showing "Alfa".
class RepositoryPaneFrames : public AppFixture {
 protected:
  Id alfa, beta, gamma;

  void SetUp() override {
    Model& model = state.document.model;
    alfa = add_element(model, ElementType::Goal, "Alfa");
    beta = add_element(model, ElementType::Goal, "Beta");
    gamma = add_element(model, ElementType::Goal, "Gamma");
    state.document.diagrams[0].nodes.push_back(Node{alfa, {{0, 0}, {140, 60}}});
    Diagram second = new_diagram("Tweede");
    second.id = new_id();
    state.document.diagrams.push_back(std::move(second));
    install_document(state, state.document, std::nullopt);
    open_view(state, 1);
    frames(2);
  }

  // The scroll area of the list: the row of the n-th element listed lies a header and n rows below its top.
  ImVec2 row(std::size_t n) const {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiWindow* w : g.Windows) {
      // The toolkit keeps windows of earlier frames in its list and builds a child window's name
      // from its parent's and its own, hence the search by part of the name and the skip of
      // inactive windows.
      if (std::string_view(w->Name).find("repository-lijst") == std::string_view::npos || !w->Active)
        continue;
      const float step = ImGui::GetFrameHeight() + g.Style.ItemSpacing.y;
      const float first = w->Pos.y + g.Style.WindowPadding.y + step;
      return ImVec2(w->Pos.x + 60.0f, first + step * static_cast<float>(n) + ImGui::GetFrameHeight() / 2);
    }
    ADD_FAILURE() << "no repository list";
    return {};
  }
  ImVec2 on_canvas(Point model) const {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return {p.x, p.y};
  }
  Diagram& second() { return state.document.diagrams[1]; }
};

TEST_F(RepositoryPaneFrames, ClicksWithModifiersSelectAndArm) {
  run(click(row(1)));
  EXPECT_EQ(state.canvas.selection, Selection::element(beta));
  EXPECT_EQ(state.canvas.canvas_mode, CanvasMode{mode::PlaceExisting{beta}});
  run({input::KeyDown{left_ctrl_key}, input::Modifiers{true}});
  run(click(row(2)));
  run({input::KeyUp{left_ctrl_key}, input::Modifiers{}});
  EXPECT_EQ(state.canvas.multi_selection, (std::vector<Id>{beta, gamma}));
  EXPECT_EQ(state.canvas.canvas_mode, CanvasMode{mode::Select{}});
  // The second modifier is Shift. The range runs from gamma in row 2 up to row 0 and so holds
  // three elements; counted from the first click, on beta, it would hold two.
  run({input::Modifiers{false, true}});
  run(click(row(0)));
  run({input::Modifiers{}});
  EXPECT_EQ(state.canvas.multi_selection, (std::vector<Id>{alfa, beta, gamma}))
      << "Shift reaches from the last Ctrl click";
}

TEST_F(RepositoryPaneFrames, DraggingTheSelectionOntoTheCanvasPlacesItInOneStep) {
  run(click(row(1)));
  run({input::Modifiers{true}});
  run(click(row(2)));
  run({input::Modifiers{}});
  frames(kSnapshotFrames);
  const std::size_t steps = state.history.undo_entries().size();
  const ImVec2 from = row(2), to = on_canvas({300, 300});
  // The press lands on gamma, which is already selected, so the whole selection travels. The
  // pointer first moves 20 pixels to turn the press into a drag, and gets a second move at the
  // target before the release.
  run({input::MouseMove{from}, input::MouseDown{0}, input::MouseMove{ImVec2(from.x + 20, from.y)},
       input::MouseMove{ImVec2((from.x + to.x) / 2, (from.y + to.y) / 2)}, input::MouseMove{to},
       input::MouseMove{to}, input::MouseUp{0}});
  frames(kSnapshotFrames + 1);
  ASSERT_EQ(second().nodes.size(), 2u);
  EXPECT_EQ(second().nodes[0].element, beta);
  EXPECT_EQ(second().nodes[1].element, gamma);
  EXPECT_EQ(state.canvas.multi_selection, (std::vector<Id>{beta, gamma}));
  EXPECT_EQ(state.history.undo_entries().size(), steps + 1);
  undo(state);
  EXPECT_TRUE(state.document.diagrams[1].nodes.empty());
}

}  // namespace
}  // namespace vel::test
