/*
 * Draws the criticality, owner and yearly cost of an element as a table of two columns and writes
 * the edits into the element. The owner is free text with a menu of owners already in use, which
 * owner_choices gathers and owner_suggestions narrows to the text typed. The cost is typed as text
 * in a CostBuffer that lives across frames, and refresh_cost_buffer must run before the field is
 * drawn, so that the text belongs to the element on show.
 */
#include "panels/properties/impact_properties.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "analysis/amounts.hpp"
#include "analysis/criticality_look.hpp"
#include "model/text/id_text.hpp"
#include "model/text/name_order.hpp"
#include "model/text/unicode.hpp"
#include "panels/criticality_widgets.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/long_text_field.hpp"

namespace vel {

namespace {

constexpr float owner_width = 150.0f;
constexpr float cost_width = 110.0f;
// Leaves the cursor in the second column, so the widget drawn next lands beside its label.
void label_cell(const char* label) {
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label);
  ImGui::TableNextColumn();
}

void criticality_with_dot(std::optional<Criticality>& criticality) {
  criticality_combo("##kriticiteit", "onbekend", criticality);
  // Tested after the combo, so a choice made in this frame gets its dot at once.
  if (!criticality) return;
  ImGui::SameLine();
  criticality_dot(*criticality);
}

void owner_combo(std::string& owner, const OwnerChoices& owners) {
  ImGui::SetNextItemWidth(owner_width);
  input_text("##eigenaar", owner);
  // Worked out after the field, from the text as it now stands. The suggestions point into
  // `owners`, so overwriting `owner` below does not disturb them.
  const std::vector<std::string_view> suggestions = owner_suggestions(owners, owner);
  if (suggestions.empty()) return;
  ImGui::SameLine();
  if (ImGui::Button("▾")) ImGui::OpenPopup("eigenaren");
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Eigenaren die al in het model staan");
  if (!ImGui::BeginPopup("eigenaren")) return;
  // The clipper draws only the rows in sight, which keeps a long list cheap.
  ImGuiListClipper rows;
  rows.Begin(static_cast<int>(suggestions.size()));
  while (rows.Step()) {
    for (int i = rows.DisplayStart; i < rows.DisplayEnd; ++i) {
      const std::string_view suggestion = suggestions[static_cast<std::size_t>(i)];
      ImGui::PushID(i);
      if (show_selectable_label(suggestion, false)) {
        owner = std::string(suggestion);
        ImGui::CloseCurrentPopup();
      }
      ImGui::PopID();
    }
  }
  ImGui::EndPopup();
}

void cost_field(std::optional<double>& cost, CostBuffer& buffer, std::optional<std::string>& status) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("€");
  ImGui::SameLine();
  ImGui::SetNextItemWidth(cost_width);
  // Taken before the field can change the cost, so that cost_before holds the old amount even if
  // the first key comes in the frame of activation.
  const std::optional<double> stored = cost;
  const bool changed = ImGui::InputTextWithHint("##kosten", "onbekend", &buffer.cost_text);
  if (ImGui::IsItemActivated()) buffer.cost_before = stored;
  const Result<std::optional<double>> read = read_cost_text(buffer.cost_text);
  // Text that cannot be read restores the cost from before the edit, not the last readable one:
  // from 1200, typing 15 and then something unreadable gives 1200 again. A successful read may be
  // empty and then clears the cost.
  if (changed) cost = read ? *read : buffer.cost_before;
  buffer.editing = ImGui::IsItemActive();
  if (ImGui::IsItemDeactivated()) {
    if (!read) status = read.error() + "; de kosten blijven " + (cost ? format_euro(*cost) : "onbekend");
    // Makes the next refresh replace the typed text with the stored cost in its standard form.
    buffer.valid = false;
  }
  ImGui::SameLine();
  ImGui::TextDisabled("per jaar");
}

}  // namespace

void refresh_cost_buffer(CostBuffer& buffer, const Element& element) {
  // While typing, the cost differs from shown_cost after each readable key. The editing flag keeps
  // the text from being rewritten under the user's hands.
  if (buffer.valid && buffer.element_id == element.id &&
      (buffer.editing || buffer.shown_cost == element.cost))
    return;
  buffer.valid = true;
  buffer.element_id = element.id;
  buffer.cost_text = element.cost ? cost_decimal_text(*element.cost) : std::string();
  buffer.shown_cost = element.cost;
  buffer.cost_before = element.cost;
  buffer.editing = false;
}

OwnerChoices owner_choices(std::span<const Element> elements) {
  // Each distinct owner lower-cased once; key then bytes is the name order.
  std::unordered_set<std::string_view> seen;
  // Holds views of the elements' own text, which is copied only into the result.
  std::vector<std::pair<std::string, std::string_view>> keyed;
  for (const Element& element : elements) {
    const std::string_view owner = unicode_trim(element.owner);
    if (!owner.empty() && seen.insert(owner).second) keyed.emplace_back(name_sort_key(owner), owner);
  }
  // Owners that differ only in case share a key, and their bytes decide: "Bob" comes before "bob".
  std::ranges::sort(keyed);
  OwnerChoices owners;
  owners.names.reserve(keyed.size());
  owners.keys.reserve(keyed.size());
  // Name and key are added together, so one index serves both lists.
  for (auto& [key, owner] : keyed) {
    owners.names.emplace_back(owner);
    owners.keys.push_back(std::move(key));
  }
  return owners;
}

std::vector<std::string_view> owner_suggestions(const OwnerChoices& owners, std::string_view typed) {
  const std::string_view trimmed = unicode_trim(typed);
  const std::string folded = name_sort_key(trimmed);
  std::vector<std::string_view> offered;
  // Typing "an" with owners Anna, Jan and Piet offers Anna and Jan. The exact test looks at the
  // name itself, so typing "jan" still offers "Jan". The result points into `owners` and must not
  // outlive it.
  for (std::size_t i = 0; i < owners.names.size(); ++i)
    if (owners.names[i] != trimmed && owners.keys[i].find(folded) != std::string::npos)
      offered.push_back(owners.names[i]);
  return offered;
}

void show_impact_properties(Element& element, const OwnerChoices& owners, CostBuffer& buffer,
                            std::optional<std::string>& status) {
  refresh_cost_buffer(buffer, element);
  ImGui::PushID(("impact" + id_text(element.id)).c_str());
  if (ImGui::BeginTable("##impact", 2, ImGuiTableFlags_SizingFixedFit)) {
    label_cell("Kriticiteit");
    criticality_with_dot(element.criticality);
    label_cell("Eigenaar");
    owner_combo(element.owner, owners);
    label_cell("Kosten");
    cost_field(element.cost, buffer, status);
    ImGui::EndTable();
  }
  // PopID stands outside the test, as PushID ran whether or not the table was drawn.
  ImGui::PopID();
}

}  // namespace vel
