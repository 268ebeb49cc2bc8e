/*
 * Reads the toolkit's mouse, character and key state of the current frame; the event test tries
 * pointer buttons first and stops at the first hit.
 */
#include "app/frame_input.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace vel {

namespace {

bool frame_has_pointer_events() {
  const ImGuiIO& io = ImGui::GetIO();
  for (int button = 0; button < IM_ARRAYSIZE(io.MouseDown); ++button) {
    if (ImGui::IsMouseClicked(button) || ImGui::IsMouseReleased(button)) return true;
  }
  return false;
}

bool frame_has_key_events() {
  const ImGuiIO& io = ImGui::GetIO();
  if (io.InputQueueCharacters.Size > 0) return true;
  // Passing false leaves out key repeat, so in this loop a held key counts only in the frame it
  // goes down.
  for (int key = 0; key < IM_ARRAYSIZE(io.KeysDown); ++key)
    if (ImGui::IsKeyPressed(key, false) || ImGui::IsKeyReleased(key)) return true;
  return false;
}

}  // namespace

bool frame_has_input_events() {
  return frame_has_pointer_events() || frame_has_key_events();
}

bool pointer_button_held() {
  return ImGui::IsAnyMouseDown();
}

bool text_field_has_focus() {
  return ImGui::GetIO().WantTextInput || ImGui::GetCurrentContext()->WantTextInputNextFrame == 1;
}

}  // namespace vel
