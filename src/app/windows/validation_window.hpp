#pragma once

#include <array>
#include <optional>
#include <vector>

#include "analysis/validation.hpp"
#include "app/app_state.hpp"

namespace vel {

// The row of severity checkboxes, each "{category} ({count})"; the counts are of the whole list.
void show_validation_categories(const std::array<std::size_t, issue_severity_count>& counts,
                                IssueCategories& categories);

// The body of the window "Modelvalidatie" for findings of the document in the order validate_model gives
// them, with their counts: the checkboxes, then the findings of the ticked severities or a line saying there
// are none; only the rows in sight form their sentences. Gives the target of the finding whose "Tonen" was
// pressed on this frame.
std::optional<IssueTarget> show_validation_issues(const Document& doc,
                                                  const std::vector<ValidationIssue>& issues,
                                                  const std::array<std::size_t, issue_severity_count>& counts,
                                                  IssueCategories& categories);

// Goes to what a finding is about: the view that shows it is activated, it is selected and the canvas centred
// on it, beside the window that covers part of the canvas (screen units); what no view shows is only
// selected, with a status text saying so.
void show_issue_target(AppState& state, const IssueTarget& target, const Rect& covering = empty_rect());

// The window "Modelvalidatie" while it is open, with the findings of the current document.
void show_validation_window(AppState& state);

}  // namespace vel
