/*
 * Lists the choices of a drop-down, names the current one and sorts the entries, with an empty
 * optional standing for no choice.
 */
#include "panels/choice_entries.hpp"

#include <imgui.h>

#include <algorithm>

#include "model/text/unicode.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

bool show_choice_entries(std::optional<Id>& current, std::span<const ChoiceEntry> entries) {
  bool changed = false;
  // Clicking this entry while nothing is chosen is not a change, so current is tested as well.
  if (ImGui::Selectable("(geen)", !current.has_value()) && current) {
    current.reset();
    changed = true;
  }
  ImGuiListClipper rows;
  rows.Begin(static_cast<int>(entries.size()));
  while (rows.Step()) {
    for (int i = rows.DisplayStart; i < rows.DisplayEnd; ++i) {
      const ChoiceEntry& entry = entries[static_cast<std::size_t>(i)];
      // The row number serves as ImGui id, which keeps entries with equal names apart.
      ImGui::PushID(i);
      if (show_selectable_label(entry.name, current == entry.id) && current != entry.id) {
        current = entry.id;
        changed = true;
      }
      ImGui::PopID();
    }
  }
  return changed;
}

std::string_view choice_preview(const std::optional<Id>& current, std::span<const ChoiceEntry> entries) {
  if (current)
    for (const ChoiceEntry& e : entries)
      if (e.id == *current) return e.name;
  return "(geen)";
}

void sort_choices_by_name(std::vector<ChoiceEntry>& entries) {
  std::vector<std::pair<std::string, ChoiceEntry>> keyed;
  keyed.reserve(entries.size());
  // Each name is lower-cased once instead of at every comparison. std::move is only a cast here,
  // so the name is still whole when unicode_lower reads it.
  for (ChoiceEntry& e : entries) keyed.emplace_back(unicode_lower(e.name), std::move(e));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  entries.clear();
  for (auto& [key, e] : keyed) entries.push_back(std::move(e));
}

}  // namespace vel
