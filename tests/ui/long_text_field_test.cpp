#include "ui/long_text_field.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/headless_gui.hpp"
#include "support/long_text.hpp"
#include "support/text_field_records.hpp"
#include "ui/text_field_undo.hpp"

namespace vel::long_text_field_test {

using namespace vel::test;

constexpr int tab_key = 43;

enum class Kind { Line, SelectAll, Multiline };
enum class Taking { ClickAndType, ClickThenType, TabAndType, FocusInCodeAndType };

// A first field to come from by Tab and the field under test, bound to `text`: the program's field for long
// texts, or the toolkit's own as the measure of what the program's field must do.
class Fields {
 public:
  Fields(Kind kind, bool ours, std::string text) : text(std::move(text)), kind_(kind), ours_(ours) {}

  std::string first = "eerste";
  std::string text;
  bool focus_in_code = false;
  ImVec2 at{};
  ImVec2 first_at{};
  ImGuiID id = 0;

  void frame() {
    drop_undo_of_released_text_field();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(600, 300));
    ImGui::Begin("velden", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::InputText("##eerste", &first);
    first_at = centre_of_item();
    if (std::exchange(focus_in_code, false)) ImGui::SetKeyboardFocusHere();
    const ImGuiInputTextFlags flags = kind_ == Kind::SelectAll ? ImGuiInputTextFlags_AutoSelectAll : 0;
    if (kind_ == Kind::Multiline) {
      if (ours_)
        input_text_multiline("##veld", text, ImVec2(400, 80));
      else
        ImGui::InputTextMultiline("##veld", &text, ImVec2(400, 80));
    } else if (ours_) {
      input_text("##veld", text, flags);
    } else {
      ImGui::InputText("##veld", &text, flags);
    }
    id = ImGui::GetItemID();
    at = ImVec2(ImGui::GetItemRectMin().x + 60, (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
    ImGui::End();
  }

 private:
  static ImVec2 centre_of_item() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return ImVec2((min.x + max.x) / 2, (min.y + max.y) / 2);
  }
  Kind kind_;
  bool ours_;
};

// What a field shows after each step of one way of taking the keyboard, typing in the frame it does, and
// then typing, undoing and redoing: the bound text after every frame, and any undo record that does not fit
// the field's text.
struct FieldRun {
  std::vector<std::string> texts;
  std::vector<std::string> misfits;
};

FieldRun run_fields(Kind kind, Taking taking, bool ours, const std::string& text) {
  HeadlessGui gui;
  Fields fields(kind, ours, text);
  FieldRun out;
  const auto frame = [&] {
    gui.frame([&] { fields.frame(); });
    out.texts.push_back(fields.text);
    if (auto misfit = misfit_text_field_records()) out.misfits.push_back(*misfit);
  };
  // Several changes of input in one frame.
  const auto at_once = [&](const InputScript& script) {
    for (const InputStep& step : script) gui.apply(step);
    frame();
  };
  const auto key = [&](int code, bool ctrl = false) {
    at_once({input::Modifiers{.ctrl = ctrl}, input::KeyDown{code}});
    at_once({input::KeyUp{code}, input::Modifiers{}});
  };
  frame();
  switch (taking) {
    case Taking::ClickAndType:
      at_once({input::MouseMove{fields.at}, input::MouseDown{0}, input::Character{'Q'}});
      break;
    case Taking::ClickThenType:
      at_once({input::MouseMove{fields.at}, input::MouseDown{0}});
      at_once({input::Character{'Q'}});
      break;
    case Taking::TabAndType:
      at_once({input::MouseMove{fields.first_at}, input::MouseDown{0}});
      at_once({input::MouseUp{0}});
      at_once({input::KeyDown{tab_key}});
      at_once({input::KeyUp{tab_key}, input::Character{'Q'}});
      break;
    case Taking::FocusInCodeAndType:
      fields.focus_in_code = true;
      frame();
      at_once({input::Character{'Q'}});
      break;
  }
  at_once({input::MouseUp{0}});
  EXPECT_EQ(ImGui::GetActiveID(), fields.id);
  at_once({input::Character{'R'}});
  for (int i = 0; i < 3; ++i) key(letter_key('z'), true);
  key(letter_key('y'), true);
  at_once({input::Character{'S'}});
  if (kind == Kind::Multiline) {
    at_once({input::MouseMove{ImVec2(590, 290)}, input::MouseDown{0}});
    at_once({input::MouseUp{0}});
  } else {
    key(enter_key);
  }
  frame();
  EXPECT_EQ(ImGui::GetActiveID(), 0u);
  return out;
}

// The program's field and the toolkit's own take the keyboard, by a click, Tab or the program, with a letter
// typed in that same frame (or after a click), then more typing, Ctrl+Z thrice, Ctrl+Y, typing and Enter:
// with a short or long text, the program's field holds the same text after every frame, and its undo acts
// only on what was typed.
class LongTextField : public ::testing::TestWithParam<std::tuple<Kind, Taking, std::size_t>> {};

TEST_P(LongTextField, KeepsWhatIsTypedAsTheToolkitsOwnFieldDoes) {
  const auto [kind, taking, characters] = GetParam();
  const std::string text = text_of_length(characters);
  const FieldRun ours = run_fields(kind, taking, true, text);
  const FieldRun toolkit = run_fields(kind, taking, false, text);
  EXPECT_TRUE(ours.misfits.empty()) << ours.misfits.front();
  ASSERT_EQ(ours.texts.size(), toolkit.texts.size());
  for (std::size_t i = 0; i < ours.texts.size(); ++i) {
    if (ours.texts[i] == toolkit.texts[i]) continue;
    ADD_FAILURE() << "frame " << i << ": " << ours.texts[i].size() << " bytes starting \""
                  << ours.texts[i].substr(0, 40) << "\", where the toolkit's field holds "
                  << toolkit.texts[i].size() << " bytes starting \"" << toolkit.texts[i].substr(0, 40)
                  << "\"";
    break;
  }
  // The letter typed with the click stays, in the whole text.
  if (kind != Kind::SelectAll && (taking == Taking::ClickAndType || taking == Taking::ClickThenType)) {
    const std::string& typed = ours.texts.at(taking == Taking::ClickAndType ? 1 : 2);
    EXPECT_EQ(typed.size(), text.size() + 1);
    EXPECT_NE(typed.find('Q'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, LongTextField,
                         ::testing::Combine(::testing::Values(Kind::Line, Kind::SelectAll, Kind::Multiline),
                                            ::testing::Values(Taking::ClickAndType, Taking::ClickThenType,
                                                              Taking::TabAndType, Taking::FocusInCodeAndType),
                                            ::testing::Values(std::size_t{20}, std::size_t{25'000})));

}  // namespace vel::long_text_field_test
