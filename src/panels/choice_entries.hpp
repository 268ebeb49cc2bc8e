#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "panels/gathered_lists.hpp"

namespace vel {

// The content of a drop-down chooser: "(geen)", then one selectable entry per choice. Answers true when a
// click changed the current choice.
bool show_choice_entries(std::optional<Id>& current, std::span<const ChoiceEntry> entries);

// The text a closed chooser shows: the name of the current choice when it is among the entries, else
// "(geen)".
std::string_view choice_preview(const std::optional<Id>& current, std::span<const ChoiceEntry> entries);

// The entries sorted by lower-cased name, equal names keeping their order.
void sort_choices_by_name(std::vector<ChoiceEntry>& entries);

}  // namespace vel
