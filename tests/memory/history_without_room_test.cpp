#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "document/history.hpp"
#include "memory/failing_allocations.hpp"

namespace vel::history_without_room_test {
namespace {

template <class Entries>
std::vector<std::string> texts_of(const Entries& entries) {
  std::vector<std::string> texts;
  for (const SnapshotText& entry : entries) texts.push_back(entry.str());
  return texts;
}

// Records, undoes and redoes with every allocation refused: each step either happens whole or leaves the
// history as it was, and the change beside each text stays with it.
TEST(HistoryWithoutRoom, EveryStepHappensWholeOrNotAtAll) {
  History history(SnapshotText("0"));
  std::vector<std::string> undo, redo;
  std::string current = "0";
  int refused = 0;
  for (int step = 1; step <= 400; ++step) {
    const int kind = step % 5;
    std::string text = std::to_string(step);
    DocumentChange change;
    change.views = true;
    std::optional<DocumentChange> noted = step % 2 == 0 ? std::optional(change) : std::nullopt;
    bool done = true;
    {
      test::AllocationLimit nothing(1);
      try {
        if (kind < 2)
          history.record_snapshot(text, noted);
        else if (kind == 3)
          history.redo_step();
        else
          history.pop_undo();
      } catch (const std::bad_alloc&) {
        done = false;
        ++refused;
      }
    }
    if (done && kind < 2) {
      undo.push_back(current);
      current = text;
      redo.clear();
    } else if (done && kind == 3 && !redo.empty()) {
      undo.push_back(current);
      current = redo.back();
      redo.pop_back();
    } else if (done && kind != 3 && kind >= 2 && !undo.empty()) {
      redo.push_back(current);
      current = undo.back();
      undo.pop_back();
    }
    ASSERT_EQ(history.current().str(), current) << "step " << step;
    ASSERT_EQ(texts_of(history.undo_entries()), undo) << "step " << step;
    ASSERT_EQ(texts_of(history.redo_entries()), redo) << "step " << step;
  }
  EXPECT_GT(refused, 0);
  // With room again every change comes back with its text: the two lists were never out of step.
  while (history.can_undo()) {
    const std::string before = history.current().str();
    const bool noted = history.undo_change().has_value();
    EXPECT_EQ(noted, std::stoi(before) % 2 == 0) << before;
    history.pop_undo();
  }
}

}  // namespace
}  // namespace vel::history_without_room_test
