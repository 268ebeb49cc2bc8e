/*
 * Tests the folder tree of the Views pane in two ways: by clicks, drags and typing on the drawn
 * pane, and by handing actions straight to carry_out_views_action. Both ways end in the same
 * document, tree state and status text, which the tests compare afterwards. The position helpers
 * read the layout of the last frame, so frames must have run since the tree changed before a row
 * is aimed at.
 */
#include "app/panes/views_pane.hpp"

#include <algorithm>
#include <string_view>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "model/operations/folders.hpp"

namespace vel::test {
namespace {

// The application with its default dock, whose Views pane holds the one view "Standaardview".
class ViewsPane : public AppFixture {
 protected:
  void SetUp() override { frames(2); }

  // The scroll area of the Views pane, as the last frame drew it.
  static const ImGuiWindow& tree_area() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiWindow* w : g.Windows)
      if (w->Active && std::string_view(w->Name).find("/views_") != std::string_view::npos) return *w;
    // Throws instead of noting a failure, because the function returns a reference and has no
    // window to refer to.
    throw std::runtime_error("no Views pane");
  }
  // The middle of a row of the tree, counted from the top.
  static ImVec2 row(int index) {
    // Rows are at least 16 high. With a frame height of 19 and a spacing of 4, row 1 has its
    // middle at 23 + 9.5 = 32.5 below the start.
    const float height = std::max(16.0f, ImGui::GetFrameHeight());
    const ImVec2 start = tree_area().DC.CursorStartPos;
    return ImVec2(
        start.x + 90,
        start.y + (height + ImGui::GetStyle().ItemSpacing.y) * static_cast<float>(index) + height / 2);
  }
  // The middle of the second button of the header, "+ Map".
  static ImVec2 new_folder_button() {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 start = tree_area().ParentWindow->DC.CursorStartPos;
    // The first button is as wide as its text plus the padding on both sides. Past it and the
    // spacing, 10 pixels more land inside the second button.
    const float first = ImGui::CalcTextSize("+ Nieuwe view").x + 2 * style.FramePadding.x;
    return ImVec2(start.x + first + style.ItemSpacing.x + 10, start.y + ImGui::GetFrameHeight() / 2);
  }
  void drag(ImVec2 from, ImVec2 to) {
    // The short first move turns the press into a drag, and the extra pixel at the end gives the
    // target one more move under the pointer before the release. The frames after it let the
    // history record the step, so steps() can be read at once.
    run({input::MouseMove{from}, input::MouseDown{0}, input::MouseMove{ImVec2(from.x + 10, from.y + 10)},
         input::MouseMove{to}, input::MouseMove{ImVec2(to.x + 1, to.y)}, input::MouseUp{0}});
    frames(kSnapshotFrames);
  }
  std::size_t steps() const { return state.history.undo_entries().size(); }
};

TEST_F(ViewsPane, ANewFolderIsNamedInPlaceAndAViewDraggedIntoItEachEditOneStep) {
  run(click(new_folder_button()));
  ASSERT_EQ(state.document.folders.size(), 1u);
  const Id folder = state.document.folders[0].id;
  EXPECT_EQ(state.document.folders[0].name, "Nieuwe map");
  EXPECT_EQ(state.views_tree.renaming_folder, folder);
  frames(kSnapshotFrames);
  EXPECT_EQ(steps(), 1u);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput);

  // Remembered so that changes_since reports the typing alone, without the creation of the folder.
  const std::uint64_t before = state.revision.value();
  run(typing("Archief"));  // replaces the whole name, which the field selected
  const ChangesSince typed = state.revision.changes_since(before);
  EXPECT_TRUE(typed.views);
  EXPECT_FALSE(typed.model || typed.layout) << "a name typed changes views and folders alone";
  run({input::KeyDown{enter_key}, input::KeyUp{enter_key}});
  frames(kSnapshotFrames);
  EXPECT_EQ(state.document.folders[0].name, "Archief");
  EXPECT_FALSE(state.views_tree.renaming_folder);
  EXPECT_EQ(steps(), 2u);

  drag(row(1), row(0));  // the view onto the folder's header
  EXPECT_EQ(state.document.diagrams[0].folder, folder);
  EXPECT_EQ(steps(), 3u);

  // The three steps come back in reverse order: the view leaves the folder, the folder gets its
  // first name back, and the folder itself goes.
  undo(state);
  EXPECT_FALSE(state.document.diagrams[0].folder);
  undo(state);
  EXPECT_EQ(state.document.folders[0].name, "Nieuwe map");
  undo(state);
  EXPECT_TRUE(state.document.folders.empty());
}

TEST_F(ViewsPane, AFolderMovedIntoAFolderBelowItIsRefusedAndNothingChanges) {
  const Id archief = add_folder(state.document, "Archief", std::nullopt);
  const Id oud = add_folder(state.document, "Oud", archief);
  // The folders were added straight to the document and not by an action, so it is installed again
  // before the steps are counted.
  install_document(state, state.document, std::nullopt);
  frames(2);
  const std::vector<Folder> before = state.document.folders;
  const std::size_t steps_before = steps();

  drag(row(0), row(1));  // Archief onto Oud, which it holds
  EXPECT_EQ(state.document.folders, before);
  EXPECT_EQ(state.canvas.status, "Een map kan niet in zichzelf of in een map eronder worden geplaatst");
  EXPECT_EQ(steps(), steps_before);

  carry_out_views_action(state, views_action::MoveFolder{archief, archief});
  EXPECT_EQ(state.document.folders, before);
  carry_out_views_action(state, views_action::MoveFolder{oud, std::nullopt});
  EXPECT_FALSE(state.document.folders[1].parent);
}

TEST_F(ViewsPane, TheShellOpensTheFoldersAnActionPutsSomethingIn) {
  const Id a = add_folder(state.document, "A", std::nullopt);
  const Id b = add_folder(state.document, "B", a);
  state.views_tree.closed_folders = {a, b};

  // B lies in A and both are closed. For the new view to be seen, the target folder and the one
  // above it must open, which empties the set.
  carry_out_views_action(state, views_action::NewView{b});
  ASSERT_EQ(state.document.diagrams.size(), 2u);
  EXPECT_EQ(state.document.diagrams[1].folder, b);
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.open_views.back(), state.document.diagrams[1].id);
  EXPECT_TRUE(state.views_tree.closed_folders.ids().empty());

  state.views_tree.closed_folders = {a, b};
  // Here the new folder goes into A, so A opens, while B is not on the way to it and stays closed.
  carry_out_views_action(state, views_action::NewFolder{a});
  ASSERT_EQ(state.document.folders.size(), 3u);
  EXPECT_EQ(state.document.folders[2].parent, a);
  EXPECT_EQ(state.views_tree.renaming_folder, state.document.folders[2].id);
  EXPECT_EQ(state.views_tree.closed_folders.ids(), IdSet{b});

  carry_out_views_action(state, views_action::MoveView{new_id(), a});  // no such view: nothing
  // Deleting A keeps what it held: of A, B and the new folder two remain, and B moves up to the
  // first place in the list.
  carry_out_views_action(state, views_action::DeleteFolder{a});
  EXPECT_EQ(state.document.folders.size(), 2u);
  EXPECT_FALSE(state.document.folders[0].parent);  // B, now at the top level
}

}  // namespace
}  // namespace vel::test
