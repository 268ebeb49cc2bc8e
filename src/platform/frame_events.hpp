#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vel {

// What the frame loop needs to know of an input event to deliver it.
enum class InputChange : std::uint8_t {
  Other,
  KeyPress,
  KeyRelease,
  ButtonPress,
  ButtonRelease,
  FingerPress,
  FingerRelease
};
struct InputKind {
  InputChange change = InputChange::Other;
  std::int64_t source = 0;  // the key, button or finger
};

// The toolkit sees the key and button state once per frame: a key or button released in the same frame as
// it was pressed would never count as pressed. Of the events that arrived since the last frame (those held
// before first), the frame takes them up to a release whose press it also takes; that release and everything
// after it, in order, are held for the next frame. Any key release after a key press waits: a modifier let go
// after the key it modifies would end the chord early.
template <class Event, class KindOf>
void sort_into_frame(const std::vector<Event>& incoming, KindOf kind_of, std::vector<Event>& now,
                     std::vector<Event>& held) {
  now.clear();
  held.clear();
  bool key_pressed = false;
  std::vector<std::int64_t> buttons_pressed;
  for (const Event& event : incoming) {
    const InputKind kind = kind_of(event);
    const bool early_release = (kind.change == InputChange::KeyRelease && key_pressed) ||
                               (kind.change == InputChange::ButtonRelease &&
                                std::ranges::find(buttons_pressed, kind.source) != buttons_pressed.end());
    if (early_release || !held.empty()) {
      held.push_back(event);
      continue;
    }
    if (kind.change == InputChange::KeyPress) key_pressed = true;
    if (kind.change == InputChange::ButtonPress) buttons_pressed.push_back(kind.source);
    now.push_back(event);
  }
}

// The releases a loop of its own (a dialog's) takes whose press came before it: they belong to the main loop,
// which saw the press and would otherwise keep the key, button or finger held.
template <class Event>
class EarlierPressReleases {
 public:
  void take(const Event& event, InputKind kind) {
    const auto pressed = std::ranges::find(pressed_, std::pair(press_of(kind.change), kind.source));
    switch (kind.change) {
      case InputChange::KeyPress:
      case InputChange::ButtonPress:
      case InputChange::FingerPress:
        pressed_.emplace_back(kind.change, kind.source);
        break;
      case InputChange::KeyRelease:
      case InputChange::ButtonRelease:
      case InputChange::FingerRelease:
        if (pressed == pressed_.end())
          releases_.push_back(event);
        else
          pressed_.erase(pressed);
        break;
      case InputChange::Other:
        break;
    }
  }
  // In the order they came.
  const std::vector<Event>& releases() const { return releases_; }

 private:
  static InputChange press_of(InputChange release) {
    if (release == InputChange::KeyRelease) return InputChange::KeyPress;
    if (release == InputChange::ButtonRelease) return InputChange::ButtonPress;
    if (release == InputChange::FingerRelease) return InputChange::FingerPress;
    return InputChange::Other;
  }

  std::vector<std::pair<InputChange, std::int64_t>> pressed_;
  std::vector<Event> releases_;
};

}  // namespace vel
