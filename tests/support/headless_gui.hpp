#pragma once

#include <imgui.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace vel::test {

// One change of the input state; the toolkit (1.86) sees changes between frames, so a script applies one per
// frame.
namespace input {
struct KeyDown {
  int key;  // index into the toolkit's key array (USB scan codes, as the SDL shell fills it)
};
struct KeyUp {
  int key;
};
struct Modifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};
struct MouseMove {
  ImVec2 position;
};
struct MouseDown {
  int button = 0;
};
struct MouseUp {
  int button = 0;
};
struct Character {
  unsigned int code;
};
// A frame without any change.
struct Idle {};
}  // namespace input

using InputStep = std::variant<input::KeyDown, input::KeyUp, input::Modifiers, input::MouseMove,
                               input::MouseDown, input::MouseUp, input::Character, input::Idle>;
using InputScript = std::vector<InputStep>;

// The USB scan code of a letter, as the US layout places it.
int letter_key(char letter);
// Scan codes of the other keys the tests press.
constexpr int enter_key = 40, escape_key = 41, backspace_key = 42, f2_key = 59, insert_key = 73,
              delete_key = 76, left_ctrl_key = 224;

// Press and release of a letter with modifiers, each change on its own frame.
InputScript chord(char letter, bool ctrl, bool shift = false, bool alt = false);
// Move, press and release the primary button at a point.
InputScript click(ImVec2 position);
// Typed text, one character a frame.
InputScript typing(const std::string& text);

// A toolkit context without a window: fixed display size and time step, the program's fonts built once for
// all contexts, keys mapped as the SDL backend maps them, the renderer's backend flag set as the program's
// OpenGL 3 backend sets it. Each frame runs the body between NewFrame and Render.
class HeadlessGui {
 public:
  explicit HeadlessGui(ImVec2 display_size = ImVec2(1200.0f, 800.0f));
  ~HeadlessGui();
  HeadlessGui(const HeadlessGui&) = delete;
  HeadlessGui& operator=(const HeadlessGui&) = delete;

  void frame(const std::function<void()>& body);
  // Applies one change of input without running a frame: for a frame that takes several changes at once, as
  // a key press with the character it types.
  void apply(const InputStep& step);
  // Applies each step, then runs one frame.
  void run(const InputScript& script, const std::function<void()>& body);

  // The centre of a button in a row of buttons that ends a window sized to its content (a modal dialog),
  // as the toolkit lays it out; the window is found by its name after at least one frame.
  ImVec2 button_in_last_row(const char* window_name, const std::vector<std::string>& row,
                            std::size_t index) const;
  // The same for buttons laid out from the window's right edge leftward; index 0 is the one at the edge.
  ImVec2 button_from_right_in_last_row(const char* window_name, const std::vector<std::string>& row,
                                       std::size_t index) const;

 private:
  ImGuiContext* context_;
};

}  // namespace vel::test
