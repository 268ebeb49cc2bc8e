#include "document/history.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace vel {
namespace {

TEST(History, LimitsAreTwoHundredEntriesAndTwoHundredFiftySixMebibytes) {
  EXPECT_EQ(History::default_max_entries, 200u);
  EXPECT_EQ(History::default_max_bytes, 268435456u);
}

TEST(History, EqualTextIsIgnoredAndKeepsRedo) {
  History h("a");
  EXPECT_TRUE(h.record_snapshot("b"));
  EXPECT_FALSE(h.record_snapshot("b"));
  EXPECT_EQ(h.undo_entries().size(), 1u);
  EXPECT_EQ(h.pop_undo(), "a");
  EXPECT_FALSE(h.record_snapshot("a"));
  EXPECT_TRUE(h.can_redo());
  EXPECT_TRUE(h.record_snapshot("c"));
  EXPECT_FALSE(h.can_redo());
}

// Each step back or forward crosses the change that led to the later of its two snapshots; a snapshot
// offered without its change, or dropped at the limit, leaves the step's change unknown.
TEST(History, EachStepKnowsTheChangeItCrosses) {
  const Id first = new_id(), second = new_id();
  History h("a", 3);
  EXPECT_FALSE(h.undo_change());
  h.record_snapshot("b", element_change(first));
  h.record_snapshot("c", records_change({second}, {}));
  h.record_snapshot("d");
  EXPECT_FALSE(h.undo_change());
  h.pop_undo();
  ASSERT_TRUE(h.undo_change());
  EXPECT_EQ(h.undo_change()->elements, std::vector<Id>{second});
  EXPECT_FALSE(h.redo_change());
  h.pop_undo();
  EXPECT_EQ(h.undo_change()->elements, std::vector<Id>{first});
  EXPECT_TRUE(h.undo_change() && !h.undo_change()->model);
  ASSERT_TRUE(h.redo_change());
  EXPECT_EQ(h.redo_change()->elements, std::vector<Id>{second});
  h.redo_step();
  EXPECT_EQ(h.undo_change()->elements, std::vector<Id>{second});
  h.redo_step();
  EXPECT_FALSE(h.undo_change());
  EXPECT_FALSE(h.can_redo());

  h.record_snapshot("e", element_change(first));  // "a" is dropped: three entries are kept
  ASSERT_EQ(h.undo_entries().front(), "b");
  for (int step = 0; step < 3; ++step) h.pop_undo();
  EXPECT_EQ(h.current(), "b");
  EXPECT_EQ(h.redo_change()->elements, std::vector<Id>{second});
}

TEST(History, KeepsTheNewestTwoHundredEntries) {
  History h("0");
  for (int i = 1; i <= 201; ++i) h.record_snapshot(std::to_string(i));
  ASSERT_EQ(h.undo_entries().size(), 200u);
  EXPECT_EQ(h.undo_entries().front(), "1");       // the first snapshot is gone
  EXPECT_EQ(h.total(), 9u + 90u * 2 + 101u * 3);  // "1" to "200"
}

TEST(History, ByteLimitDropsOldestButKeepsTheNewest) {
  History h("", 200, 268);  // the same rules at a scale a test can hold: 1 byte stands for 1,000,000
  for (char c : {'a', 'b', 'c'}) h.push_undo_entry(std::string(100, c));
  ASSERT_EQ(h.undo_entries().size(), 2u);
  EXPECT_EQ(h.total(), 200u);
  EXPECT_EQ(h.undo_entries().front(), std::string(100, 'b'));

  History alone("", 200, 268);
  alone.push_undo_entry(std::string(300, 'x'));
  EXPECT_EQ(alone.undo_entries().size(), 1u);
  alone.push_undo_entry("y");
  ASSERT_EQ(alone.undo_entries().size(), 1u);
  EXPECT_EQ(alone.undo_entries().front(), "y");
  EXPECT_EQ(alone.total(), 1u);
}

TEST(History, UndoUndoRedo) {
  History h("A");
  h.record_snapshot("B");
  h.record_snapshot("C");
  EXPECT_EQ(h.pop_undo(), "B");
  EXPECT_EQ(h.pop_undo(), "A");
  EXPECT_EQ(h.pop_undo(), std::nullopt);
  EXPECT_EQ(h.redo_step(), "B");
  EXPECT_EQ(h.current(), "B");
  ASSERT_EQ(h.redo_entries().size(), 1u);
  EXPECT_EQ(h.redo_entries().front(), "C");
  ASSERT_EQ(h.undo_entries().size(), 1u);
  EXPECT_EQ(h.undo_entries().front(), "A");
  EXPECT_EQ(h.total(), 1u);
  EXPECT_EQ(h.redo_step(), "C");
  EXPECT_EQ(h.redo_step(), std::nullopt);
  EXPECT_EQ(h.current(), "C");
}

TEST(History, EveryChangeOfTheCurrentTextRaisesTheRevision) {
  History h("a");
  std::uint64_t seen = h.revision();
  auto raised = [&] {
    bool up = h.revision() > seen;
    seen = h.revision();
    return up;
  };
  EXPECT_FALSE(h.record_snapshot("a"));
  EXPECT_FALSE(raised());
  h.push_undo_entry("x");  // the current text stays
  EXPECT_FALSE(raised());
  h.record_snapshot("b");
  EXPECT_TRUE(raised());
  h.pop_undo();
  EXPECT_TRUE(raised());
  h.redo_step();
  EXPECT_TRUE(raised());
  EXPECT_GT(History("a").revision(), seen);  // a new history starts above every earlier revision
}

// Every snapshot of a large document is written into a buffer the history lends, from the first commit on:
// one it made ready before its fill, whose pages are touched while it is written, one it let go after.
// However often the buffers go round, every step back and forward gives the text that was recorded.
TEST(History, LendsABufferForEveryLargeSnapshotAndStepsExactly) {
  const std::size_t size = large_buffer_bytes;
  auto text_of = [&](int i, std::string buffer) {
    buffer.assign(size, static_cast<char>('a' + i % 26));
    const std::string number = std::to_string(i);
    buffer.replace(0, number.size(), number);
    return buffer;
  };
  History h(text_of(0, {}), History::default_max_entries, 3 * size);
  for (int i = 1; i <= 10; ++i) {
    // Half of the snapshots are announced before their buffer is lent, as a frame that notes a change does.
    if (i % 2 == 0) h.ready_spare_buffer();
    std::string lent = h.take_spare_buffer();
    ASSERT_GE(lent.capacity(), size) << i;
    const char* room = lent.data();
    ASSERT_TRUE(h.record_snapshot(text_of(i, std::move(lent))));
    EXPECT_EQ(h.current().str().data(), room) << i;
  }
  ASSERT_EQ(h.undo_entries().size(), 3u);
  for (int i = 9; i >= 7; --i) EXPECT_EQ(h.pop_undo(), text_of(i, {})) << i;
  EXPECT_FALSE(h.can_undo());
  for (int i = 8; i <= 10; ++i) EXPECT_EQ(h.redo_step(), text_of(i, {})) << i;
  EXPECT_FALSE(h.can_redo());

  // A new snapshot after steps back takes a buffer again, and the texts still step exactly.
  h.pop_undo();
  std::string lent = h.take_spare_buffer();
  EXPECT_GE(lent.capacity(), size);
  h.record_snapshot(text_of(11, std::move(lent)));
  EXPECT_EQ(h.pop_undo(), text_of(9, {}));
  EXPECT_EQ(h.redo_step(), text_of(11, {}));
}

std::size_t resident_kilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::strtoull(line.c_str() + 6, nullptr, 10);
  return 0;
}

// The buffer made ready for the next snapshot of a large document holds no memory while nothing changes:
// its pages come when a change is announced or the buffer is lent.
TEST(History, ABufferMadeReadyHoldsNoMemoryUntilASnapshotIsOnItsWay) {
  constexpr std::size_t size = std::size_t{64} << 20;
  std::string text(size, 'x');
  const std::size_t before = resident_kilobytes();
  History h(std::move(text));
  EXPECT_LT(resident_kilobytes(), before + size / 1024 / 2);
  h.ready_spare_buffer();
  std::string lent = h.take_spare_buffer();
  EXPECT_GE(lent.capacity(), size);
}

TEST(History, NewHistoryHasNothingToUndoOrRedo) {
  History h("snapshot");
  EXPECT_FALSE(h.can_undo());
  EXPECT_FALSE(h.can_redo());
  EXPECT_EQ(h.total(), 0u);
}

}  // namespace
}  // namespace vel
