/*
 * Collects finger events between frames and hands the frame loop one pointer state per frame. The
 * finger methods move a phase machine and put button changes in a queue. next_frame empties that
 * queue one entry at a time and falls back on the live pointer once it is empty. A gesture that
 * has ended leaves the phase Ending until the last finger lifts, so a leftover finger starts
 * nothing new.
 */
#include "platform/touch_gestures.hpp"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {

float distance(TouchPoint a, TouchPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void TouchGestures::queue(TouchPoint at, bool primary, bool secondary) {
  queued_.push_back({.active = true, .pointer = at, .primary_down = primary, .secondary_down = secondary});
}

TouchPoint TouchGestures::pinch_centre() const {
  return {(fingers_[0].at.x + fingers_[1].at.x) / 2, (fingers_[0].at.y + fingers_[1].at.y) / 2};
}

void TouchGestures::finger_down(std::int64_t finger, TouchPoint at, std::uint64_t ms) {
  fingers_.push_back({finger, at});
  if (fingers_.size() == 1) {
    if (phase_ != Phase::Idle) return;
    phase_ = Phase::Pressed;
    press_at_ = pointer_ = at;
    press_ms_ = ms;
    return;
  }
  if (fingers_.size() != 2 || (phase_ != Phase::Pressed && phase_ != Phase::Dragging)) return;
  // A second finger turns the press into a pinch; a drag already under way ends where it is.
  if (phase_ == Phase::Dragging) queue(pointer_, false, false);
  // The waiting press was never queued, so a pinch that begins from Pressed causes no click.
  phase_ = Phase::Pinching;
  pointer_ = pinch_centre();
}

void TouchGestures::finger_moved(std::int64_t finger, TouchPoint at) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == finger; });
  if (it == fingers_.end()) return;
  const TouchPoint before = it->at;
  it->at = at;
  switch (phase_) {
    case Phase::Pressed:
      pointer_ = at;
      // The press is queued where the finger first landed, so the drag grabs what was under it
      // there. From (50, 50), a move to (56, 58) is exactly 10 and still a press; (57, 58) starts
      // the drag.
      if (distance(at, press_at_) > kTouchSlop) {
        queue(press_at_, true, false);
        phase_ = Phase::Dragging;
      }
      break;
    case Phase::Dragging:
      pointer_ = at;
      break;
    case Phase::Pinching: {
      const std::size_t index = static_cast<std::size_t>(it - fingers_.begin());
      // Only the first two fingers make the pinch; a third one moves without effect.
      if (index > 1) break;
      const TouchPoint other = fingers_[1 - index].at;
      const float was = distance(before, other);
      // Factors multiply until the next frame takes them: 100 to 150 to 300 apart gives 1.5 * 2 =
      // 3. The test keeps a distance near zero out of the division.
      if (was > 1.0f) pinch_factor_ *= distance(at, other) / was;
      pointer_ = pinch_centre();
      break;
    }
    case Phase::Idle:
    case Phase::LongTouched:
    case Phase::Ending:
      break;
  }
}

void TouchGestures::finger_up(std::int64_t finger, TouchPoint at) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == finger; });
  if (it == fingers_.end()) return;
  fingers_.erase(it);
  switch (phase_) {
    // Both halves of the click are queued at once and reach two successive frames.
    case Phase::Pressed:  // a tap
      queue(press_at_, true, false);
      queue(at, false, false);
      break;
    case Phase::Dragging:
      pointer_ = at;
      queue(at, false, false);
      break;
    case Phase::Pinching:
    case Phase::LongTouched:
    case Phase::Ending:
    case Phase::Idle:
      break;
  }
  phase_ = fingers_.empty() ? Phase::Idle : Phase::Ending;
}

TouchFrame TouchGestures::next_frame(std::uint64_t ms) {
  // The ms passed in must come from the clock finger_down was given and not lie before the press,
  // as the difference is unsigned. A press at 1000 becomes a long touch in the first frame at 1500
  // or later.
  if (phase_ == Phase::Pressed && ms - press_ms_ >= kLongTouchMs) {
    queue(press_at_, false, true);
    queue(press_at_, false, false);
    phase_ = Phase::LongTouched;
  }
  TouchFrame frame;
  if (!queued_.empty()) {
    frame = queued_.front();
    queued_.pop_front();
  } else {
    frame.active = phase_ != Phase::Idle;
    frame.pointer = pointer_;
    frame.primary_down = phase_ == Phase::Dragging;
  }
  frame.pinch_factor = pinch_factor_;
  pinch_factor_ = 1.0f;
  return frame;
}

}  // namespace vel
