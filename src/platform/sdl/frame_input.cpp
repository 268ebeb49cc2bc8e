/*
 * Sorts SDL's event queue into the input of one frame. Quit requests only set a flag, finger
 * events feed the gestures, and the rest is split into this frame's events and those held for the
 * next. A loop calls next() first, then take_touch() between the backend's new frame and ImGui's,
 * so that touch can override the pointer the backend has set.
 */
#include "platform/sdl/frame_input.hpp"

#include <imgui.h>

namespace vel {

InputKind input_kind(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return {InputChange::KeyPress, event.key.keysym.scancode};
    case SDL_KEYUP:
      return {InputChange::KeyRelease, event.key.keysym.scancode};
    case SDL_MOUSEBUTTONDOWN:
      return {InputChange::ButtonPress, event.button.button};
    case SDL_MOUSEBUTTONUP:
      return {InputChange::ButtonRelease, event.button.button};
    case SDL_FINGERDOWN:
      return {InputChange::FingerPress, event.tfinger.fingerId};
    case SDL_FINGERUP:
      return {InputChange::FingerRelease, event.tfinger.fingerId};
    default:
      return {};
  }
}

const std::vector<SDL_Event>& FrameInput::next(Uint32 wait_ms) {
  // Events held last frame go first, so they stay ahead of anything newer in the queue.
  incoming_ = std::move(held_);
  SDL_Event event;
  bool have = !incoming_.empty() || gestures_.waiting() || wait_ms == 0
                  ? SDL_PollEvent(&event)
                  : SDL_WaitEventTimeout(&event, wait_ms);
  for (; have; have = SDL_PollEvent(&event)) {
    // Runs before the quit and finger branches, so finger releases pass here too although they
    // never reach the toolkit.
    if (releases_ != nullptr) releases_->take(event, input_kind(event));
    if (event.type == SDL_QUIT) {
      quit_ = true;
      continue;
    }
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP) {
      take_finger(event.tfinger);
      continue;
    }
    incoming_.push_back(event);
  }
  sort_into_frame(incoming_, input_kind, now_, held_);
  return now_;
}

void FrameInput::take_finger(const SDL_TouchFingerEvent& finger) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // SDL gives finger positions as fractions of the window: x 0.5 in a window 800 wide becomes 400.
  const TouchPoint at{finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
  if (finger.type == SDL_FINGERDOWN) gestures_.finger_down(finger.fingerId, at, SDL_GetTicks64());
  if (finger.type == SDL_FINGERMOTION) gestures_.finger_moved(finger.fingerId, at);
  if (finger.type == SDL_FINGERUP) gestures_.finger_up(finger.fingerId, at);
}

TouchFrame FrameInput::take_touch() {
  const TouchFrame touch = gestures_.next_frame(SDL_GetTicks64());
  // Without active touch the pointer and buttons stay as the backend set them.
  if (!touch.active) return touch;
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(touch.pointer.x, touch.pointer.y);
  io.MouseDown[ImGuiMouseButton_Left] = touch.primary_down;
  io.MouseDown[ImGuiMouseButton_Right] = touch.secondary_down;
  return touch;
}

}  // namespace vel
