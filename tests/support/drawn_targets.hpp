#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

namespace vel::test {

// What the last frame drew that a pointer can aim at, found from the colours of the draw lists: the frames
// of fields, buttons, highlighted rows and runs of text.
enum class Aim { Field, Button, Row, Label };

struct Target {
  Aim aim;
  ImRect box;          // on the screen, within its window's clip
  std::string window;  // the last part of the window's name, at most 40 bytes of it
};

// The last part of a window's name (after its parent's), cut to 40 bytes.
std::string short_window_name(const char* name);

// The targets of every window the last frame showed; while a modal dialog is open, only of the dialog.
std::vector<Target> drawn_targets();

}  // namespace vel::test
