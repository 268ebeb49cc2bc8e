#pragma once

#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "model/decision_table.hpp"

namespace vel {

// Opens the window on the decision with empty test values, replacing a window open for any element; a
// decision without a table first gets one with an input column per DRD input.
void open_decision_table_window(AppState& state, const Id& decision);

// The window "Beslistabel: {}" of the decision in `decision_table_window`, every frame while it is set. It
// closes without a word when the element or its table is gone.
void show_decision_table_window(AppState& state);

// What the window's content did in one frame.
struct DecisionPanelOutcome {
  bool delete_table = false;  // the user asked to delete the table
  bool edited = false;        // a control of the window changed the table
};

// The window's content: toolbar, grid (the rules in sight), help line, check messages and test run, the last
// two from `checked`, which takes the table again when the window edits it or `may_have_changed` (a change
// made elsewhere may have touched it). Edits go straight into the table. The grid takes what `room` (the
// content's height) leaves, and the layout keeps what this frame measured.
DecisionPanelOutcome decision_table_panel(const Id& element, DecisionTable& table,
                                          const std::vector<std::string>& drd_inputs,
                                          std::vector<std::string>& test_values, CheckedTable& checked,
                                          DecisionTableLayout& layout, float room, bool may_have_changed);

}  // namespace vel
