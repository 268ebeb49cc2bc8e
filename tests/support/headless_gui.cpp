/*
 * Runs the toolkit without a window or renderer, so tests can drive the interface frame by frame.
 * Scripts are lists of input steps; run applies one step to the input state and then draws one
 * frame with the given body. Every context uses one font atlas, and each method makes its own
 * context current first, so several instances can take turns. The button finders recompute the
 * layout of a window's last row to tell where to click.
 */
#include "support/headless_gui.hpp"

#include <imgui_internal.h>

#include "canvas/overloaded.hpp"
#include "platform/fonts.hpp"
#include "ui/style.hpp"

namespace vel::test {

namespace {

// Built at the first call and kept until the program ends, since building fonts for each test
// would be slow. A context that is given an atlas does not own it, so destroying the context
// leaves it intact.
ImFontAtlas& shared_fonts() {
  static ImFontAtlas* atlas = [] {
    auto* fonts = new ImFontAtlas();
    add_fonts(*fonts);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The pixels are not used; asking for them builds the atlas, which must be done before the
    // first frame.
    fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    return fonts;
  }();
  return *atlas;
}

// USB scan codes, the indices the SDL backend uses.
void map_keys(ImGuiIO& io) {
  io.KeyMap[ImGuiKey_Tab] = 43;
  io.KeyMap[ImGuiKey_LeftArrow] = 80;
  io.KeyMap[ImGuiKey_RightArrow] = 79;
  io.KeyMap[ImGuiKey_UpArrow] = 82;
  io.KeyMap[ImGuiKey_DownArrow] = 81;
  io.KeyMap[ImGuiKey_PageUp] = 75;
  io.KeyMap[ImGuiKey_PageDown] = 78;
  io.KeyMap[ImGuiKey_Home] = 74;
  io.KeyMap[ImGuiKey_End] = 77;
  io.KeyMap[ImGuiKey_Insert] = 73;
  io.KeyMap[ImGuiKey_Delete] = 76;
  io.KeyMap[ImGuiKey_Backspace] = 42;
  io.KeyMap[ImGuiKey_Space] = 44;
  io.KeyMap[ImGuiKey_Enter] = 40;
  io.KeyMap[ImGuiKey_Escape] = 41;
  io.KeyMap[ImGuiKey_KeyPadEnter] = 88;
  io.KeyMap[ImGuiKey_A] = letter_key('a');
  io.KeyMap[ImGuiKey_C] = letter_key('c');
  io.KeyMap[ImGuiKey_V] = letter_key('v');
  io.KeyMap[ImGuiKey_X] = letter_key('x');
  io.KeyMap[ImGuiKey_Y] = letter_key('y');
  io.KeyMap[ImGuiKey_Z] = letter_key('z');
}

// Changes only the input state. The interface sees it when the next frame begins.
void apply_to(ImGuiIO& io, const InputStep& step) {
  std::visit(Overloaded{
                 [&](const input::KeyDown& k) { io.KeysDown[k.key] = true; },
                 [&](const input::KeyUp& k) { io.KeysDown[k.key] = false; },
                 [&](const input::Modifiers& m) {
                   io.KeyCtrl = m.ctrl;
                   io.KeyShift = m.shift;
                   io.KeyAlt = m.alt;
                 },
                 [&](const input::MouseMove& m) { io.MousePos = m.position; },
                 [&](const input::MouseDown& m) { io.MouseDown[m.button] = true; },
                 [&](const input::MouseUp& m) { io.MouseDown[m.button] = false; },
                 [&](const input::Character& c) { io.AddInputCharacter(c.code); },
                 [&](const input::Idle&) {},
             },
             step);
}

}  // namespace

// Takes small letters only: 'a' gives 4 and 'z' gives 29.
int letter_key(char letter) {
  return 4 + (letter - 'a');
}

// The modifiers go down before the key and are released after it, each in its own step, so the
// frame that sees the key press also sees them held.
InputScript chord(char letter, bool ctrl, bool shift, bool alt) {
  return {input::Modifiers{ctrl, shift, alt}, input::KeyDown{letter_key(letter)},
          input::KeyUp{letter_key(letter)}, input::Modifiers{}};
}

// Press and release need separate frames: both applied before one frame would cancel out and leave
// no click.
InputScript click(ImVec2 position) {
  return {input::MouseMove{position}, input::MouseDown{0}, input::MouseUp{0}};
}

// Sends each byte as one character, so the text must be ASCII.
InputScript typing(const std::string& text) {
  InputScript script;
  for (unsigned char c : text) script.push_back(input::Character{c});
  return script;
}

HeadlessGui::HeadlessGui(ImVec2 display_size) : context_(ImGui::CreateContext(&shared_fonts())) {
  // Creating a context makes it current only when there was none, so it is set here before the
  // settings below are written.
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Without a settings file, window positions do not carry over from one test run to the next.
  io.IniFilename = nullptr;
  io.DisplaySize = display_size;
  // A fixed step makes delays depend on the number of frames alone: 30 frames are half a second.
  io.DeltaTime = 1.0f / 60.0f;
  // Starts the pointer off the display, so nothing is hovered before a script moves it.
  io.MousePos = ImVec2(-1.0f, -1.0f);
  // As the program's OpenGL 3 renderer sets it: draw commands each begin at their own vertex, so a window's
  // list may pass 65,535 vertices while one call of the toolkit may not. (Without the mouse-cursor flag the
  // toolkit does not resize windows from their edges, so the pointer reaches what lies along them.)
  io.BackendFlags |= ImGuiBackendFlags_HasSetMousePos | ImGuiBackendFlags_RendererHasVtxOffset;
  map_keys(io);
  apply_program_style(ImGui::GetStyle());
}

HeadlessGui::~HeadlessGui() {
  ImGui::DestroyContext(context_);
}

void HeadlessGui::frame(const std::function<void()>& body) {
  ImGui::SetCurrentContext(context_);
  ImGui::NewFrame();
  body();
  // Leaves the draw data readable until the next frame begins.
  ImGui::Render();
}

void HeadlessGui::apply(const InputStep& step) {
  ImGui::SetCurrentContext(context_);
  apply_to(ImGui::GetIO(), step);
}

void HeadlessGui::run(const InputScript& script, const std::function<void()>& body) {
  for (const InputStep& step : script) {
    apply(step);
    frame(body);
  }
}

// The row lists the labels from left to right, and the window must have been drawn before, as its
// position and size are read. An unknown window gives a point off the display.
ImVec2 HeadlessGui::button_in_last_row(const char* window_name, const std::vector<std::string>& row,
                                       std::size_t index) const {
  ImGui::SetCurrentContext(context_);
  const ImGuiStyle& style = ImGui::GetStyle();
  ImGuiWindow* window = ImGui::FindWindowByName(window_name);
  if (window == nullptr) return ImVec2(-1.0f, -1.0f);
  float frame_height = ImGui::GetFontSize() + style.FramePadding.y * 2.0f;
  float y = window->Pos.y + window->Size.y - style.WindowPadding.y - frame_height * 0.5f;
  float x = window->Pos.x + style.WindowPadding.x;
  // Ends only by reaching the index, which must therefore be less than the row's length.
  for (std::size_t i = 0;; ++i) {
    float width = ImGui::CalcTextSize(row[i].c_str()).x + style.FramePadding.x * 2.0f;
    if (i == index) return ImVec2(x + width * 0.5f, y);
    // With a start at 10, widths of 50 and 70 and a spacing of 8, button 1 begins at 68 and its
    // centre is 103.
    x += width + style.ItemSpacing.x;
  }
}

// For rows aligned to the right: the labels are listed from the right edge inwards, so index 0 is
// the rightmost button.
ImVec2 HeadlessGui::button_from_right_in_last_row(const char* window_name,
                                                  const std::vector<std::string>& row,
                                                  std::size_t index) const {
  ImGui::SetCurrentContext(context_);
  const ImGuiStyle& style = ImGui::GetStyle();
  ImGuiWindow* window = ImGui::FindWindowByName(window_name);
  if (window == nullptr) return ImVec2(-1.0f, -1.0f);
  float x = window->ContentRegionRect.Max.x;
  float centre = 0.0f;
  for (std::size_t i = 0; i <= index; ++i) {
    const float width = ImGui::CalcTextSize(row[i].c_str()).x + 2.0f * style.FramePadding.x;
    // With the edge at 400, widths of 60 and 80 and a spacing of 8, the centres are 370 and 292.
    x -= width;
    centre = x + width * 0.5f;
    x -= style.ItemSpacing.x;
  }
  return ImVec2(centre,
                window->Pos.y + window->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() * 0.5f);
}

}  // namespace vel::test
