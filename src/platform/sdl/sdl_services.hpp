#pragma once

#include <SDL.h>

#include <string>

#include "platform/keyboard.hpp"
#include "platform/system_clipboard.hpp"
#include "platform/window.hpp"

namespace vel {

// The SDL window as the program sees it; the shell feeds it the frame's close request.
class SdlWindow : public Window {
 public:
  explicit SdlWindow(SDL_Window* window) : window_(window) {}

  bool close_requested() const override { return close_requested_; }
  void cancel_close() override { close_cancelled_ = true; }
  void close() override { close_asked_ = true; }
  void set_title(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

  void begin_frame() { close_requested_ = close_cancelled_ = false; }
  void request_close() { close_requested_ = true; }
  // True when the window should close after this frame.
  bool closing() const { return close_asked_ || (close_requested_ && !close_cancelled_); }

 private:
  SDL_Window* window_;
  bool close_requested_ = false;
  bool close_cancelled_ = false;
  bool close_asked_ = false;
};

class SdlClipboard : public SystemClipboard {
 public:
  std::string text() const override {
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
  }
  void set_text(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

// Letters by the user's layout: the key that produces the letter.
class SdlKeyboard : public Keyboard {
 public:
  int key_of_letter(char letter) const override {
    SDL_Scancode code = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(SDLK_a + (letter - 'a')));
    return code != SDL_SCANCODE_UNKNOWN ? static_cast<int>(code) : UsKeyboard().key_of_letter(letter);
  }
};

}  // namespace vel
