/*
 * Drives a TouchGestures with finger events and times in milliseconds, and checks the mouse-like
 * frames it gives back. The effect of a finger event shows in the frames that next_frame hands out
 * afterwards, so the order in which events and frames alternate is part of what is tested. The
 * cases run from one finger (tap, drag, long touch) to two (a pinch, and a drag cut short by a
 * second finger).
 */
#include "platform/touch_gestures.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vel {
namespace {

struct Seen {
  bool primary;
  bool secondary;
  float x;
};

// The button states and pointer of the frames that follow, until touch lets go of the pointer.
std::vector<Seen> frames_until_idle(TouchGestures& touch, std::uint64_t ms) {
  std::vector<Seen> seen;
  // The cap of 10 makes a gesture that never goes idle fail on its count instead of hanging the
  // test.
  for (TouchFrame f = touch.next_frame(ms); f.active && seen.size() < 10; f = touch.next_frame(ms))
    seen.push_back({f.primary_down, f.secondary_down, f.pointer.x});
  return seen;
}

TEST(TouchGestures, ATapPressesAndReleasesThePrimaryButtonInSeparateFrames) {
  TouchGestures touch;
  touch.finger_down(1, {100, 50}, 0);
  touch.finger_moved(1, {104, 52});  // within the slop
  EXPECT_TRUE(touch.waiting());
  touch.finger_up(1, {104, 52});
  const std::vector<Seen> seen = frames_until_idle(touch, 100);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].primary);
  // The click lands where the finger came down, not at 104 where it was lifted.
  EXPECT_EQ(seen[0].x, 100);
  EXPECT_FALSE(seen[1].primary);
  EXPECT_FALSE(seen[0].secondary || seen[1].secondary);
  EXPECT_FALSE(touch.waiting());
}

TEST(TouchGestures, ADragPressesWhereTheFingerCameDownAndFollowsIt) {
  TouchGestures touch;
  touch.finger_down(1, {100, 50}, 0);
  EXPECT_FALSE(touch.next_frame(16).primary_down);  // not yet known what the press is
  touch.finger_moved(1, {130, 50});
  TouchFrame press = touch.next_frame(32);
  EXPECT_TRUE(press.primary_down);
  // The finger is already at 130, yet the press is reported at 100, so the drag takes hold of what
  // lay under the finger at first; 130 follows one frame later.
  EXPECT_EQ(press.pointer.x, 100);
  TouchFrame moved = touch.next_frame(48);
  EXPECT_TRUE(moved.primary_down);
  EXPECT_EQ(moved.pointer.x, 130);
  touch.finger_up(1, {140, 50});
  TouchFrame released = touch.next_frame(2000);  // no long touch once dragging
  EXPECT_TRUE(released.active);
  EXPECT_FALSE(released.primary_down || released.secondary_down);
  EXPECT_FALSE(touch.next_frame(2016).active);
}

TEST(TouchGestures, AFingerHeldStillIsAClickOfTheSecondaryButtonOnly) {
  TouchGestures touch;
  touch.finger_down(1, {100, 50}, 1000);
  // The finger came down at 1000, so one millisecond before 1000 + kLongTouchMs nothing is pressed
  // yet.
  EXPECT_FALSE(touch.next_frame(1000 + kLongTouchMs - 1).secondary_down);
  TouchFrame pressed = touch.next_frame(1000 + kLongTouchMs);
  EXPECT_TRUE(pressed.secondary_down);
  EXPECT_FALSE(pressed.primary_down);
  EXPECT_EQ(pressed.pointer.x, 100);
  EXPECT_FALSE(touch.next_frame(1600).secondary_down);
  touch.finger_moved(1, {300, 50});
  touch.finger_up(1, {300, 50});  // lifting the finger afterwards clicks nothing
  EXPECT_TRUE(frames_until_idle(touch, 1700).empty());
}

TEST(TouchGestures, TwoFingersPinchAroundThePointBetweenThemWithoutPressing) {
  TouchGestures touch;
  touch.finger_down(1, {100, 100}, 0);
  touch.finger_down(2, {200, 100}, 10);
  touch.finger_moved(2, {300, 100});  // 100 apart, then 200
  TouchFrame frame = touch.next_frame(16);
  // The distance grew from 100 to 200, hence 200 / 100 = 2; the pointer is the midpoint, (100 +
  // 300) / 2 = 200.
  EXPECT_FLOAT_EQ(frame.pinch_factor, 2.0f);
  EXPECT_EQ(frame.pointer.x, 200);
  EXPECT_FALSE(frame.primary_down || frame.secondary_down);
  EXPECT_FLOAT_EQ(touch.next_frame(32).pinch_factor, 1.0f);  // each frame has its own factor
  touch.finger_moved(1, {200, 100});
  // The fingers are now at 200 and 300, so 100 apart against 200 before: 0.5.
  EXPECT_FLOAT_EQ(touch.next_frame(48).pinch_factor, 0.5f);
  touch.finger_up(2, {300, 100});
  touch.finger_moved(1, {400, 100});
  EXPECT_FALSE(touch.next_frame(2000).secondary_down);  // the finger left over presses nothing
  touch.finger_up(1, {400, 100});
  EXPECT_TRUE(frames_until_idle(touch, 2100).empty());
}

TEST(TouchGestures, ASecondFingerEndsADragBeforeThePinch) {
  TouchGestures touch;
  touch.finger_down(1, {100, 100}, 0);
  touch.finger_moved(1, {150, 100});
  EXPECT_TRUE(touch.next_frame(16).primary_down);
  touch.finger_down(2, {250, 100}, 20);
  // The button is released in a frame of its own; only the next one moves the pointer to the
  // midpoint, (150 + 250) / 2 = 200, so the drag does not jump there.
  TouchFrame released = touch.next_frame(32);
  EXPECT_TRUE(released.active);
  EXPECT_FALSE(released.primary_down);
  EXPECT_EQ(touch.next_frame(48).pointer.x, 200);
}

}  // namespace
}  // namespace vel
