#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <string>
#include <tuple>
#include <utility>

#include "support/headless_gui.hpp"
#include "ui/text_field_undo.hpp"

namespace vel::released_text_field_test {

using namespace vel::test;

constexpr int tab_key = 43, end_key = 77;

enum class Kind { Line, EnterReturns, SelectAll, Multiline };
enum class Taking { Click, Tab, FocusInCode };

// Two fields in a window: a first one to come from by Tab, and the field under test, bound to `text`; the
// frame starts as the program's frames do.
class Fields {
 public:
  explicit Fields(Kind kind) : kind_(kind) {}

  std::string first = "eerste";
  std::string text = "begin";
  bool focus_in_code = false;
  ImVec2 at{};
  ImVec2 first_at{};
  ImGuiID id = 0;

  void frame() {
    drop_undo_of_released_text_field();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 300));
    ImGui::Begin("velden", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::InputText("##eerste", &first);
    first_at = centre_of_item();
    if (std::exchange(focus_in_code, false)) ImGui::SetKeyboardFocusHere();
    switch (kind_) {
      case Kind::Line:
        ImGui::InputText("##veld", &text);
        break;
      case Kind::EnterReturns:
        ImGui::InputText("##veld", &text, ImGuiInputTextFlags_EnterReturnsTrue);
        break;
      case Kind::SelectAll:
        ImGui::InputText("##veld", &text, ImGuiInputTextFlags_AutoSelectAll);
        break;
      case Kind::Multiline:
        ImGui::InputTextMultiline("##veld", &text, ImVec2(300, 80));
        break;
    }
    id = ImGui::GetItemID();
    at = centre_of_item();
    ImGui::End();
  }

 private:
  static ImVec2 centre_of_item() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return ImVec2((min.x + max.x) / 2, (min.y + max.y) / 2);
  }
  Kind kind_;
};

class ReleasedTextField : public ::testing::TestWithParam<std::tuple<Kind, Taking, const char*>> {
 protected:
  HeadlessGui gui;
  Fields fields{std::get<0>(GetParam())};

  void SetUp() override { frames(1); }  // lays the fields out
  void run(const InputScript& script) {
    gui.run(script, [&] { fields.frame(); });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) gui.frame([&] { fields.frame(); });
  }
  void press(int key, bool ctrl = false, bool shift = false) {
    run({input::Modifiers{.ctrl = ctrl, .shift = shift}, input::KeyDown{key}, input::KeyUp{key},
         input::Modifiers{}});
  }
  void take_keyboard() {
    switch (std::get<1>(GetParam())) {
      case Taking::Click:
        run(click(fields.at));
        break;
      case Taking::Tab:
        run(click(fields.first_at));
        press(tab_key);
        break;
      case Taking::FocusInCode:
        fields.focus_in_code = true;
        frames(1);
        break;
    }
    frames(1);
    ASSERT_EQ(ImGui::GetActiveID(), fields.id);
  }
  void leave() {
    run(click(ImVec2(390, 290)));
    frames(1);
    ASSERT_EQ(ImGui::GetActiveID(), 0u);
  }
};

// The field is edited and left, its text replaced by the program, and taken again: the undo and redo keys
// find nothing to act on, and what is typed since is undone alone.
TEST_P(ReleasedTextField, UndoesNothingFromBeforeTheProgramChangedItsText) {
  take_keyboard();
  press(end_key);
  run(typing("abcdef"));
  press(backspace_key);
  press(backspace_key);
  leave();
  fields.text = std::get<2>(GetParam());
  frames(1);

  take_keyboard();
  const std::string taken = fields.text;
  EXPECT_EQ(taken, std::get<2>(GetParam()));
  for (int i = 0; i < 3; ++i) {
    press(letter_key('z'), true);
    press(letter_key('y'), true);
    press(letter_key('z'), true, true);
  }
  EXPECT_EQ(fields.text, taken);
  press(end_key);
  run(typing("k"));
  EXPECT_EQ(fields.text, taken + "k");
  press(backspace_key);
  for (int i = 0; i < 4; ++i) press(letter_key('z'), true);
  EXPECT_EQ(fields.text, taken);
  press(letter_key('y'), true);
  EXPECT_EQ(fields.text, taken + "k");
  press(enter_key);
  frames(2);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindEveryWay, ReleasedTextField,
    ::testing::Combine(::testing::Values(Kind::Line, Kind::EnterReturns, Kind::SelectAll, Kind::Multiline),
                       ::testing::Values(Taking::Click, Taking::Tab, Taking::FocusInCode),
                       ::testing::Values("", "b", "een veel langere tekst dan ervoor", "beginabcd")));

// A single-line field typed in, as the program's frames draw it.
class ReleasedLineField : public ::testing::Test {
 protected:
  HeadlessGui gui;
  Fields fields{Kind::Line};

  void SetUp() override {
    gui.frame([&] { fields.frame(); });
    run(click(fields.at));
    run(typing("xyz"));
  }
  void run(const InputScript& script) {
    gui.run(script, [&] { fields.frame(); });
  }
};

// A click that gives the field the keyboard and Ctrl+Z in the same frame, after the program emptied it.
TEST_F(ReleasedLineField, TakingTheKeyboardAndUndoInOneFrameUndoesNothing) {
  run(click(ImVec2(390, 290)));
  fields.text.clear();
  const int z = letter_key('z');
  run({input::MouseMove{fields.at}, input::Modifiers{.ctrl = true}});
  ImGuiIO& io = ImGui::GetIO();
  io.MouseDown[0] = true;
  io.KeysDown[z] = true;
  gui.frame([&] { fields.frame(); });
  run({input::MouseUp{0}, input::KeyUp{z}, input::Modifiers{}});
  EXPECT_EQ(ImGui::GetActiveID(), fields.id);
  EXPECT_EQ(fields.text, "");
}

// The program takes the keyboard from the field to change its text: the field shows the new text at once,
// and its undo, when taken again, acts on nothing from before.
TEST_F(ReleasedLineField, TakenByTheProgramItShowsTheNewTextAndUndoesNothingFromBefore) {
  gui.frame([&] {
    release_text_field();
    fields.text = "nieuw";
    fields.frame();
  });
  EXPECT_EQ(ImGui::GetActiveID(), 0u);
  EXPECT_EQ(fields.text, "nieuw");
  run(click(fields.at));
  run(chord('z', true));
  EXPECT_EQ(ImGui::GetActiveID(), fields.id);
  EXPECT_EQ(fields.text, "nieuw");
}

}  // namespace vel::released_text_field_test
