#include "app/commands/document_commands.hpp"
#include "app/menu_fixture.hpp"
#include "model/view_builder.hpp"

namespace vel::test {
namespace {

// The edit menu over an ArchiMate view with the nodes "Klant" and "Beheerder".
class EditMenu : public Menus {
 protected:
  Id klant, beheerder;

  void SetUp() override {
    Document doc = new_document();
    klant = add_element(doc.model, ElementType::BusinessActor, "Klant");
    beheerder = add_element(doc.model, ElementType::Role, "Beheerder");
    put_node(doc.diagrams[0], klant, {{0, 0}, {140, 60}});
    put_node(doc.diagrams[0], beheerder, {{200, 0}, {340, 60}});
    install_document(state, std::move(doc), std::nullopt);
    frames(1);
  }
  Diagram& view() { return state.document.diagrams[0]; }
  std::size_t steps() const { return state.history.undo_entries().size(); }

  // Entry 0 "Ongedaan maken" to 10 "Zoeken en vervangen…"; separators follow entries 1, 6 and 8.
  void choose(std::size_t entry) {
    open_menu(edit_menu);
    const ImGuiStyle& style = ImGui::GetStyle();
    const std::size_t separators = (entry > 1) + (entry > 6) + (entry > 8);
    const float y = menu()->Pos.y + style.WindowPadding.y + ImGui::GetFontSize() * 0.5f +
                    static_cast<float>(entry) * (ImGui::GetFontSize() + style.ItemSpacing.y) +
                    static_cast<float>(separators) * style.ItemSpacing.y;
    run(click(ImVec2(menu()->Pos.x + menu()->Size.x * 0.5f, y)));
    frames(kSnapshotFrames);
  }
};

enum Entry : std::size_t { Cut = 2, Copy, Paste, Duplicate, Remove, SelectAll, Rename };

TEST_F(EditMenu, PasteIsEnabledFromTheFirstCopyThatCopiedSomethingOnForTheRun) {
  choose(Paste);  // disabled: the click leaves the menu open and runs nothing, not even the refusal
  EXPECT_TRUE(menu()->Active);
  EXPECT_FALSE(state.canvas.status);
  run(click(ImVec2(600.0f, 795.0f)));  // on the status bar, which closes the menu
  choose(Copy);                        // nothing selected
  EXPECT_EQ(state.canvas.status, "Selecteer eerst iets om te kopiëren");
  EXPECT_FALSE(state.clipboard);

  state.canvas.selection = Selection::element(klant);
  choose(Copy);
  EXPECT_TRUE(state.clipboard);
  install_document(state, new_document(), std::nullopt);  // a new document keeps the clipboard
  frames(1);
  choose(Paste);
  ASSERT_EQ(view().nodes.size(), 1u);
  EXPECT_EQ(find_element(state.document.model, view().nodes[0].element)->name, "Klant (kopie)");
  EXPECT_EQ(steps(), 1u);
}

TEST_F(EditMenu, EveryEditEntryRunsItsActionAsOneUndoStep) {
  state.canvas.selection = Selection::element(klant);
  choose(Duplicate);
  EXPECT_EQ(view().nodes.size(), 3u);
  EXPECT_EQ(steps(), 1u);

  choose(SelectAll);
  EXPECT_EQ(state.canvas.multi_selection.size(), 3u);
  EXPECT_EQ(steps(), 1u);

  choose(Cut);
  EXPECT_TRUE(view().nodes.empty());
  EXPECT_EQ(platform.clipboard.content, "Klant\nBeheerder\nKlant (kopie)");
  EXPECT_EQ(steps(), 2u);

  choose(Paste);  // the shapes are gone, so the same elements come back in place
  EXPECT_EQ(view().nodes.size(), 3u);
  EXPECT_EQ(steps(), 3u);

  state.canvas.selection = Selection::element(beheerder);
  state.canvas.multi_selection.clear();
  choose(Remove);
  EXPECT_EQ(view().nodes.size(), 2u);
  EXPECT_EQ(steps(), 4u);

  state.canvas.selection = Selection::element(klant);
  choose(Rename);
  ASSERT_TRUE(state.canvas.rename_editor);
  EXPECT_EQ(state.canvas.rename_editor->element, klant);

  for (std::size_t i = 0; i < 4; ++i) undo(state);
  EXPECT_EQ(view().nodes.size(), 2u);
  EXPECT_EQ(state.document.model.elements.size(), 2u);
}

}  // namespace
}  // namespace vel::test
