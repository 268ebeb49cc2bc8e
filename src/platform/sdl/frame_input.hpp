#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "platform/frame_events.hpp"
#include "platform/touch_gestures.hpp"

namespace vel {

// How the frame loop sorts an SDL event.
InputKind input_kind(const SDL_Event& event);

// The input of one frame loop's frames: the events the toolkit takes each frame, a release held for the
// frame after its press, and fingers turned into the pointer.
class FrameInput {
 public:
  // With `releases`, every release of a press from before this loop is also kept there.
  explicit FrameInput(SDL_Window* window, EarlierPressReleases<SDL_Event>* releases = nullptr)
      : window_(window), releases_(releases) {}

  // This frame's events for the toolkit; waits up to `wait_ms` for the first one unless events are held or
  // touch has a frame to come. Quit requests and fingers are taken apart.
  const std::vector<SDL_Event>& next(Uint32 wait_ms);
  // Whether a quit request came since the last call.
  bool take_quit() { return std::exchange(quit_, false); }
  // After the toolkit backend's new frame: touch drives the pointer in the frames it has something for.
  TouchFrame take_touch();
  // A held event or a coming touch frame: the loop must not sleep on input.
  bool waiting() const { return !held_.empty() || gestures_.waiting(); }

 private:
  void take_finger(const SDL_TouchFingerEvent& finger);

  SDL_Window* window_;
  EarlierPressReleases<SDL_Event>* releases_;
  TouchGestures gestures_;
  std::vector<SDL_Event> incoming_;
  std::vector<SDL_Event> now_;
  std::vector<SDL_Event> held_;
  bool quit_ = false;
};

}  // namespace vel
