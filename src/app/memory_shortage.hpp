#pragma once

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "app/app_state.hpp"
#include "ui/toolkit_stack_mark.hpp"

namespace vel {

// The step that records the document's state in the history, for undo.
inline constexpr std::string_view snapshot_step = "Stap voor ongedaan maken vastleggen";

// "{step}{verb} mislukt: onvoldoende geheugen"
std::string out_of_memory_text(std::string_view step, std::string_view verb = {});

// Drops what the panes and windows keep worked out from the document, so that a list that an allocation left
// half-built is worked out whole again when it is next shown: all of them, or those one pane keeps.
void drop_worked_out_lists(AppState& state);
void drop_worked_out_lists(AppState& state, Pane pane);

// The status bar names the step that ran out of memory. Allocates nothing beyond the status text, and lets no
// failure of that escape.
void report_memory_shortage(AppState& state, std::string_view step, std::string_view verb = {}) noexcept;

// Runs one step of the frame. When an allocation fails in it, the toolkit's stacks come back to where they
// stood before the step, so that the frame goes on with the next step; `refuse` drops or closes what the step
// may have left half-done (the lists it keeps, the window it draws), and the status bar names the step, in
// two parts put together only then. The document keeps what the step did to it. Answers whether the step ran
// whole.
template <class Step, class Refuse>
bool run_within_memory(AppState& state, std::string_view step_name, std::string_view verb, Step&& step,
                       Refuse&& refuse) {
  const ToolkitStackMark mark;
  try {
    step();
    return true;
  } catch (const std::bad_alloc&) {
    mark.unwind();
    refuse();
    report_memory_shortage(state, step_name, verb);
    return false;
  }
}

// A step that may touch any of the kept lists: all of them are dropped when it runs out of memory.
template <class Step>
bool run_within_memory(AppState& state, std::string_view step_name, Step&& step) {
  return run_within_memory(state, step_name, {}, std::forward<Step>(step),
                           [&state] { drop_worked_out_lists(state); });
}

}  // namespace vel
