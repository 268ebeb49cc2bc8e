#include "app/menus/menu_bar.hpp"

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"

namespace vel {
namespace {

// The menu bar's drop-down menus as the toolkit lays them out: "Bestand" is the first button of the bar, its
// drop-down the popup "##Menu_00".
class FileMenu : public test::AppFixture {
 protected:
  void open_file_menu() {
    frames(1);
    run(test::click(ImVec2(ImGui::GetStyle().FramePadding.x + 20.0f, ImGui::GetFrameHeight() * 0.5f)));
    frames(1);
  }
  // The first or the last entry of the open drop-down.
  void choose(bool last) {
    ImGuiWindow* menu = ImGui::FindWindowByName("##Menu_00");
    ASSERT_NE(menu, nullptr);
    float half = ImGui::GetFontSize() * 0.5f;
    float y = last ? menu->Pos.y + menu->Size.y - ImGui::GetStyle().WindowPadding.y - half
                   : menu->Pos.y + ImGui::GetStyle().WindowPadding.y + half;
    run(test::click(ImVec2(menu->Pos.x + menu->Size.x * 0.5f, y)));
  }
};

TEST_F(FileMenu, QuitPassesTheGateAndClosesWithoutChanges) {
  open_file_menu();
  choose(true);  // Afsluiten
  frames(1);
  EXPECT_TRUE(platform.window.closed);
}

TEST_F(FileMenu, NewWithChangesAsksFirst) {
  edit("Gewijzigd");
  open_file_menu();
  choose(false);  // Nieuw
  EXPECT_EQ(state.pending_action, FileAction::New);
  EXPECT_EQ(state.document.model.name, "Gewijzigd");
}

TEST(MenuShortcutText, NamesTheModifiersInOrder) {
  EXPECT_EQ(shortcut_text(kSaveAsKeys), "Ctrl+Shift+S");
  EXPECT_EQ(shortcut_text(kNewKeys), "Ctrl+N");
  EXPECT_EQ(shortcut_text({.ctrl = true, .alt = true, .shift = true, .letter = 'f'}), "Ctrl+Alt+Shift+F");
}

}  // namespace
}  // namespace vel
