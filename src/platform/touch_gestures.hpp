#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace vel {

// A place in the window, in the toolkit's units.
struct TouchPoint {
  float x = 0;
  float y = 0;
};

// What touch gives one frame.
struct TouchFrame {
  bool active = false;  // touch drives the pointer in this frame
  TouchPoint pointer;
  bool primary_down = false;
  bool secondary_down = false;
  float pinch_factor = 1.0f;  // how much the distance between two fingers grew since the last frame
};

// A finger held this long without moving past the slop is a long touch: a click of the secondary button.
inline constexpr std::uint64_t kLongTouchMs = 500;
inline constexpr float kTouchSlop = 10.0f;

// Turns fingers into the pointer the frame reads. One finger's press waits until it is known what it is: a
// tap or a drag of the primary button, a long touch, or, when a second finger comes, a pinch that zooms
// around the point between the two. A press and its release always land in separate frames.
class TouchGestures {
 public:
  void finger_down(std::int64_t finger, TouchPoint at, std::uint64_t ms);
  void finger_moved(std::int64_t finger, TouchPoint at);
  void finger_up(std::int64_t finger, TouchPoint at);
  // The touch state of the frame that starts now.
  TouchFrame next_frame(std::uint64_t ms);
  // A long touch or a queued press is still to come: the frame loop must not sleep on input.
  bool waiting() const { return phase_ == Phase::Pressed || !queued_.empty(); }

 private:
  enum class Phase { Idle, Pressed, Dragging, LongTouched, Pinching, Ending };
  struct Finger {
    std::int64_t id;
    TouchPoint at;
  };

  void queue(TouchPoint at, bool primary, bool secondary);
  TouchPoint pinch_centre() const;

  std::vector<Finger> fingers_;
  Phase phase_ = Phase::Idle;
  TouchPoint press_at_;
  std::uint64_t press_ms_ = 0;
  TouchPoint pointer_;
  float pinch_factor_ = 1.0f;
  std::deque<TouchFrame> queued_;  // button changes for the coming frames, one per frame
};

}  // namespace vel
