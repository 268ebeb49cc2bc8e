#include <imgui_internal.h>

#include <string>
#include <tuple>

#include "app/app_fixture.hpp"
#include "model/text/id_text.hpp"
#include "support/address_checker.hpp"
#include "support/item_locator.hpp"
#include "support/long_text.hpp"
#include "support/text_field_records.hpp"

namespace vel::long_field_typing_test {

using namespace vel::test;

// One way of typing into a field of the Properties pane: the letter typed in the frame of the click or in the
// frame after it, then more letters and the undo and redo keys, each a frame of its own ('z' Ctrl+Z, 'y'
// Ctrl+Y), and what the field then holds in place of the click.
struct Typing {
  const char* name;
  bool with_the_click;
  std::string keys;
  std::string inserted;
};

const Typing typings[] = {
    {"letter with the click", true, "R", "QR"},
    {"letter with the click, undone", true, "zz", ""},
    {"letter after the click, undone", false, "zR", "R"},
    {"letter with the click, undone and redone", true, "zRzy", "R"},
};

// The window, at 1200×800 or narrow, with one element whose name and documentation are short or longer than
// a field is handed whole while it is not edited.
class LongFieldTyping : public AppFixture,
                        public ::testing::WithParamInterface<std::tuple<std::size_t, ImVec2>> {
 protected:
  Id element;
  std::string original;

  void SetUp() override {
    ImGui::GetIO().DisplaySize = std::get<1>(GetParam());
    original = text_of_length(std::get<0>(GetParam()));
    element = add_element(state.document.model, ElementType::BusinessActor, original);
    find_element_mut(state.document.model, element)->documentation = original;
    note_document_change(state, whole_document_change());
    state.canvas.selection = Selection::element(element);
    frames(3);
  }

  ImVec2 field(std::string_view label) {
    const std::optional<ImVec2> at = locate_item_in("/eigenschappen_", {"element" + id_text(element), label},
                                                    [&](ImVec2 p) { run({input::MouseMove{p}}); });
    EXPECT_TRUE(at) << label;
    return at.value_or(ImVec2());
  }

  // Several changes of input in one frame.
  void at_once(const InputScript& script) {
    for (const InputStep& step : script) gui.apply(step);
    frames(1);
    if (const auto misfit = misfit_text_field_records()) ADD_FAILURE() << *misfit;
  }
  void key(int code, bool ctrl = false) {
    at_once({input::Modifiers{.ctrl = ctrl}, input::KeyDown{code}});
    at_once({input::KeyUp{code}, input::Modifiers{}});
  }
  void type(const Typing& typing, ImVec2 at) {
    if (typing.with_the_click) {
      at_once({input::MouseMove{at}, input::MouseDown{0}, input::Character{'Q'}});
      at_once({input::MouseUp{0}});
    } else {
      at_once({input::MouseMove{at}, input::MouseDown{0}});
      at_once({input::MouseUp{0}});
      at_once({input::Character{'Q'}});
    }
    for (char c : typing.keys) {
      if (c == 'z' || c == 'y')
        key(letter_key(c), true);
      else
        at_once({input::Character{static_cast<unsigned>(c)}});
    }
  }
  // The text holds the inserted letters at one place near its start, and the original text around them.
  void expect_inserted(const std::string& text, const std::string& inserted, std::string_view where) {
    SCOPED_TRACE(where);
    if (inserted.empty()) {
      EXPECT_EQ(text.size(), original.size());
      EXPECT_TRUE(text == original) << "starts \"" << text.substr(0, 40) << "\"";
      return;
    }
    const std::size_t at = text.find(inserted);
    ASSERT_NE(at, std::string::npos) << "starts \"" << text.substr(0, 40) << "\"";
    EXPECT_LT(at, 200u) << "where the field was clicked";
    EXPECT_TRUE(text.substr(0, at) + text.substr(at + inserted.size()) == original)
        << text.size() << " bytes, starting \"" << text.substr(0, 40) << "\"";
  }
  const Element& shown() const { return *find_element(state.document.model, element); }
};

// A click in the name and typing, in the same frame or the next, with Ctrl+Z and Ctrl+Y between: Enter
// commits the original name with just the letters typed and not undone.
TEST_P(LongFieldTyping, TheNameKeepsWhatIsTypedAndEnterCommitsIt) {
  for (const Typing& typing : typings) {
    const ImVec2 at = field("##naam");
    type(typing, at);
    key(enter_key);
    frames(2);
    EXPECT_EQ(ImGui::GetActiveID(), 0u);
    expect_inserted(shown().name, typing.inserted, typing.name);
    find_element_mut(state.document.model, element)->name = original;
    note_document_change(state, whole_document_change());
    frames(2);
  }
}

// The same in the documentation, committed by a click on the canvas.
TEST_P(LongFieldTyping, TheDocumentationKeepsWhatIsTyped) {
  for (const Typing& typing : typings) {
    const ImVec2 at = field("##documentatie");
    type(typing, at);
    const Rect& canvas = state.canvas.canvas_rect;
    at_once({input::MouseMove{ImVec2(canvas.max.x - 20.0f, canvas.max.y - 20.0f)}, input::MouseDown{0}});
    at_once({input::MouseUp{0}});
    frames(2);
    expect_inserted(shown().documentation, typing.inserted, typing.name);
    state.canvas.selection = Selection::element(element);
    find_element_mut(state.document.model, element)->documentation = original;
    note_document_change(state, whole_document_change());
    frames(2);
  }
}

// The address checker's build types into texts up to the length past which a field is handed only its part
// in sight; a field being edited works on its whole text every frame, which the checker makes slow at a
// million characters.
#ifdef VELMORAND_ADDRESS_CHECKER
constexpr std::size_t text_lengths[] = {13, 25'000};
#else
constexpr std::size_t text_lengths[] = {13, 25'000, 1'000'000};
#endif

INSTANTIATE_TEST_SUITE_P(Texts, LongFieldTyping,
                         ::testing::Combine(::testing::ValuesIn(text_lengths),
                                            ::testing::Values(ImVec2(1200, 800), ImVec2(640, 480))));

}  // namespace vel::long_field_typing_test
