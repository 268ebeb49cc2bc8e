/*
 * Checks how input events are spread over frames so that a press and its own release do not land
 * in the same one. Short strings stand in for real events, and kind_of turns them into the change
 * and source that the sorting works with. The tests cover one split, a loop that feeds held events
 * back in, and the gathering of releases whose press came earlier.
 */
#include "platform/frame_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

// An event written as its change and source: "K+a" a key pressed, "K-a" released, "B+1"/"B-1" a button,
// "F+7"/"F-7" a finger, "m" pointer motion.
using Event = std::string;

// Events too short to carry a source, such as "m", get the default kind. The source is the
// character's code, which is enough to match a press with its release.
InputKind kind_of(const Event& event) {
  if (event.size() < 3) return {};
  const bool press = event[1] == '+';
  const std::int64_t source = event[2];
  switch (event[0]) {
    case 'K':
      return {press ? InputChange::KeyPress : InputChange::KeyRelease, source};
    case 'B':
      return {press ? InputChange::ButtonPress : InputChange::ButtonRelease, source};
    case 'F':
      return {press ? InputChange::FingerPress : InputChange::FingerRelease, source};
    default:
      return {};
  }
}

TEST(FrameEvents, AReleaseWaitsForTheFrameAfterItsPressAndTheOrderHolds) {
  struct Case {
    const char* what;
    std::vector<Event> incoming;
    std::vector<Event> now;
    std::vector<Event> held;
  };
  // Once one release is held, all events after it are held too, even unrelated ones, which keeps
  // the order. A release without a press before it in the same batch passes at once.
  const Case cases[] = {
      {"a quick click", {"m", "B+1", "B-1"}, {"m", "B+1"}, {"B-1"}},
      {"a release of another button", {"B+1", "B-3"}, {"B+1", "B-3"}, {}},
      {"a release of an earlier press", {"B-1", "B+1"}, {"B-1", "B+1"}, {}},
      {"a chord let go", {"K+c", "K+s", "K-s", "K-c"}, {"K+c", "K+s"}, {"K-s", "K-c"}},
      {"a modifier let go before its key", {"K+c", "K-c", "K+s"}, {"K+c"}, {"K-c", "K+s"}},
      {"everything after a held release", {"B+1", "B-1", "m", "B+3"}, {"B+1"}, {"B-1", "m", "B+3"}},
      {"a double click", {"B+1", "B-1", "B+1", "B-1"}, {"B+1"}, {"B-1", "B+1", "B-1"}},
  };
  for (const Case& c : cases) {
    std::vector<Event> now, held;
    sort_into_frame(c.incoming, kind_of, now, held);
    EXPECT_EQ(now, c.now) << c.what;
    EXPECT_EQ(held, c.held) << c.what;
  }
}

// Frame after frame, as the loop runs it: each frame takes at most one press and release of a button.
TEST(FrameEvents, HeldEventsReachTheFollowingFramesOneChangeAtATime) {
  std::vector<Event> incoming{"B+1", "B-1", "B+1", "B-1", "m"}, now, held;
  std::vector<std::vector<Event>> frames;
  while (!incoming.empty()) {
    // The same two vectors serve each round, so the call has to replace their contents. In the
    // second round the batch is B-1, B+1, B-1, m: the first B-1 passes because its press went out
    // a frame earlier, and the second waits behind the new B+1.
    sort_into_frame(incoming, kind_of, now, held);
    frames.push_back(now);
    incoming = held;
  }
  EXPECT_EQ(frames, (std::vector<std::vector<Event>>{{"B+1"}, {"B-1", "B+1"}, {"B-1", "m"}}));
}

TEST(FrameEvents, ALoopOfItsOwnKeepsTheReleasesOfEarlierPresses) {
  EarlierPressReleases<Event> releases;
  for (const char* e : {"K-c", "K+s", "m", "B+1", "B-1", "K-s", "F-7", "B-3", "F+8", "F-8", "K-x"})
    releases.take(e, kind_of(e));
  // K-s, B-1 and F-8 drop out because their presses were taken first; the other four had none, and
  // they keep their order of arrival.
  EXPECT_EQ(releases.releases(), (std::vector<Event>{"K-c", "F-7", "B-3", "K-x"}));
}

}  // namespace
}  // namespace vel
