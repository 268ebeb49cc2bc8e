#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "analysis/amounts.hpp"
#include "analysis/criticality_look.hpp"
#include "analysis/impact_report.hpp"
#include "app/windows/impact_window.hpp"
#include "app/windows/modal_dialogs.hpp"
#include "model/records.hpp"
#include "model/text/unicode.hpp"
#include "panels/criticality_widgets.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/slanted_text.hpp"
#include "ui/text_item.hpp"
#include "ui/text_labels.hpp"
#include "ui/text_layout.hpp"

namespace vel {

namespace {

constexpr float rows_max_height = 340.0f;
constexpr float controls_gap = 4.0f;
constexpr float depth_slider_width = 140.0f;
constexpr float minimum_combo_width = 110.0f;
constexpr int max_window_depth = 5;
// Rows of a name or owners above the results before they scroll in a box of their own.
constexpr int header_rows = 3;
constexpr int owners_rows = 4;
const ImVec4 link_colour{0.45f, 0.70f, 1.0f, 1.0f};

// The window's own words and numbers; names and owners go through show_wrapped_text or show_text_box.
void text(std::string_view t) {
  const std::string shown = fit_text_to_screen(t);
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
}

float text_width(std::string_view t) {
  return ImGui::CalcTextSize(t.data(), t.data() + t.size()).x;
}

// The text whole, wrapped at the width; past the rows given it scrolls in a box as high as those rows, so
// that a name of any length is read whole and the window keeps its results in sight.
void show_text_box(const char* id, std::string_view t, float width, int rows) {
  width = std::max(width, ImGui::GetFontSize());
  const float most = static_cast<float>(rows) * ImGui::GetFontSize();
  // A text of more characters than the rows can hold surely needs the box; a shorter one is measured.
  const std::size_t most_characters =
      most_characters_in(width, ImGui::GetFontSize()) * static_cast<std::size_t>(rows);
  if (t.size() <= most_characters && measure_text(t, width).y <= most) {
    show_text_wrapped_at(t, width);
    return;
  }
  // The box takes the font size of the window it is in.
  ImGui::BeginChild(id, ImVec2(width, most));
  show_text_wrapped_at(t, std::max(width - ImGui::GetStyle().ScrollbarSize, ImGui::GetFontSize()));
  ImGui::EndChild();
}

// A caption and, after a blank, a text whole in a box as show_text_box shows it.
void show_captioned_box(const char* id, std::string_view caption, std::string_view t, float width, int rows) {
  text(caption);
  const float blank = text_width(" ");
  ImGui::SameLine(0.0f, blank);
  show_text_box(id, t, width - text_width(caption) - blank, rows);
}

// The room left on the current line before a text of that width and the spacing before it.
float room_before(float after) {
  return ImGui::GetContentRegionAvail().x - after - ImGui::GetStyle().ItemSpacing.x;
}

void weak_text(std::string_view t) {
  ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  text(t);
  ImGui::PopStyleColor();
}

void tooltip(std::string_view t) {
  if (!ImGui::IsItemHovered()) return;
  ImGui::BeginTooltip();
  text(t);
  ImGui::EndTooltip();
}

void vertical_separator() {
  ImGui::SameLine();
  ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
  ImGui::SameLine();
}

// Keeps the next item of a wrapping row on the current line when it fits there. The cursor stands at the
// start of the next line, so the room left from there ends where the column ends.
void flow(float next_width) {
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  if (ImGui::GetItemRectMax().x + spacing + next_width <= right) ImGui::SameLine();
}

void flow_text(std::string_view t) {
  const std::string shown = fit_text_to_screen(t);
  flow(ImGui::CalcTextSize(shown.data(), shown.data() + shown.size()).x);
  text(shown);
}

std::string type_and_layer(ElementType kind) {
  return std::string(element_type_display_name(kind)) + " · " +
         std::string(layer_display_name(element_type_layer(kind)));
}

void show_header(const Element& target) {
  show_element_symbol(target.kind);
  ImGui::SameLine();
  const std::string kind = type_and_layer(target.kind);
  const float room = room_before(text_width(kind));
  ImGui::SetWindowFontScale(1.25f);
  show_text_box("naam", target.name, room, header_rows);
  ImGui::SetWindowFontScale(1.0f);
  ImGui::SameLine();
  text(kind);
}

void show_attributes(const Model& model, const Element& target, const ImpactResults& results) {
  text("Kriticiteit");
  ImGui::SameLine();
  criticality_badge(target.criticality);
  if (const auto& inherited = results.target_inherited()) {
    ImGui::SameLine();
    show_inherited_criticality(model, *inherited);
  }
  vertical_separator();
  const std::string cost = "Kosten: " + (target.cost ? format_euro(*target.cost) : std::string("onbekend"));
  // Room for the separator and the cost after the owner.
  const float after = text_width(cost) + 2.0f * ImGui::GetStyle().ItemSpacing.x + 1.0f;
  show_captioned_box("eigenaar", "Eigenaar:",
                     target.owner.empty() ? std::string_view("onbekend") : std::string_view(target.owner),
                     room_before(after), header_rows);
  vertical_separator();
  text(cost);
}

void show_category_menu(ImpactFilter& filter) {
  if (ImGui::Button("Relatietypen…")) ImGui::OpenPopup("relatietypen");
  if (!ImGui::BeginPopup("relatietypen")) return;
  for (auto& [category, on] : filter.categories) {
    const std::string label = std::string(impact_category_label(category)) + " (" +
                              std::string(impact_strength_word(impact_category_strength(category))) + ")";
    ImGui::Checkbox(label.c_str(), &on);
  }
  ImGui::Separator();
  if (ImGui::Button("Standaard")) filter.categories = default_impact_filter().categories;
  ImGui::EndPopup();
}

void show_controls(ImpactFilter& filter, std::optional<Criticality>& minimum) {
  text("Diepte");
  ImGui::SameLine();
  int depth = static_cast<int>(std::clamp<std::uint32_t>(filter.depth, 1, max_window_depth));
  ImGui::SetNextItemWidth(depth_slider_width);
  if (ImGui::SliderInt("##diepte", &depth, 1, max_window_depth, "%d stappen", ImGuiSliderFlags_AlwaysClamp))
    filter.depth = static_cast<std::uint32_t>(depth);
  vertical_separator();
  text("Kriticiteit ≥");
  ImGui::SameLine();
  ImGui::SetNextItemWidth(minimum_combo_width);
  criticality_combo("##impact-min", "alles", minimum);
  vertical_separator();
  show_category_menu(filter);
}

void show_totals(const ImpactSection& section, const ImpactTotals& totals) {
  dialog_heading(std::string(impact_direction_label(section.direction)).c_str());
  text("Hoogste kriticiteit");
  ImGui::SameLine();
  criticality_badge(totals.highest);
  flow_text("· " + std::to_string(totals.element_count) + " elementen:");
  for (const auto& [criticality, count] : totals.counts)
    flow_text(std::string(criticality_text(criticality)) + " " + std::to_string(count));
  std::string owners;
  for (const auto& [owner, count] : totals.owners) {
    if (!owners.empty()) owners += ", ";
    owners += (owner.empty() ? std::string("geen eigenaar") : owner) + " (" + std::to_string(count) + ")";
  }
  show_captioned_box("eigenaren",
                     "Eigenaren:", owners.empty() ? std::string_view("–") : std::string_view(owners),
                     ImGui::GetContentRegionAvail().x, owners_rows);
  std::string note;
  if (totals.without_cost == 1) {
    note = " (1 element zonder bedrag)";
  } else if (totals.without_cost > 1) {
    note = " (" + std::to_string(totals.without_cost) + " elementen zonder bedrag)";
  }
  text("Kosten: " + format_euro(totals.total_cost) + " per jaar" + note);
}

void italic_text(std::string_view t) {
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const int first = list.VtxBuffer.Size;
  text(t);
  slant_vertices_since(list, first, (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
}

// One result row, wrapping onto further lines where the column is too narrow for it; a text longer than
// the column wraps within it.
void show_row(const Model& model, const ImpactRow& row, ImpactResults& results, std::optional<Id>& clicked) {
  const Element* element = find_element(model, row.element);
  if (!element) {
    ImGui::Dummy(ImVec2(0.0f, ImGui::GetTextLineHeight()));
    return;
  }
  ImGui::PushTextWrapPos(0.0f);
  show_element_symbol(element->kind);
  ImGui::SameLine();
  show_wrapped_text(
      is_blank(element->name) ? std::string_view("(zonder naam)") : std::string_view(element->name),
      link_colour);
  if (ImGui::IsItemHovered()) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    tooltip(std::string(element_type_display_name(element->kind)) + " · klik om te selecteren");
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !clicked) clicked = element->id;
  }
  const std::string_view layer = layer_display_name(element_type_layer(element->kind));
  flow(text_width(layer));
  weak_text(layer);
  std::string relation_text;
  if (const auto relation = impact_relation(model, row)) {
    const std::string name(relation->type_name);
    relation_text = relation->forward ? name + " ▶" : "◀ " + name;
  }
  flow(text_width(relation_text));
  weak_text(relation_text);
  tooltip(impact_category_strength(row.category) == ImpactStrength::Strong ? "sterke afhankelijkheid"
                                                                           : "zwakke afhankelijkheid");
  flow(criticality_badge_width(element->criticality));
  criticality_badge(element->criticality);
  if (const auto& inherited = results.row_inherited(model, element->id)) {
    flow(text_width(inherited_criticality_label(inherited->criticality)));
    show_inherited_criticality(model, *inherited);
  }
  if (!element->owner.empty()) {
    // An owner of more characters than the column holds surely takes the whole column.
    const float room = ImGui::GetContentRegionAvail().x;
    flow(element->owner.size() > most_characters_in(room, ImGui::GetFontSize())
             ? room
             : std::min(measure_text(element->owner, no_wrap).x, room));
    show_wrapped_text(element->owner);
  }
  if (element->cost) flow_text(format_euro(*element->cost));
  if (row.paths >= 2) {
    const std::string paths = std::to_string(row.paths) + " paden";
    flow(text_width(paths));
    italic_text(paths);
    tooltip("Op meer manieren bereikbaar; telt één keer mee.");
  }
  ImGui::PopTextWrapPos();
}

// A row not drawn yet counts as one line.
float one_line_row() {
  return ImGui::GetTextLineHeight() + 2.0f + ImGui::GetStyle().ItemSpacing.y;
}

float rows_height(const ImpactResults& results, std::size_t index) {
  const float height = static_cast<float>(results.groups(index).size()) * ImGui::GetFrameHeightWithSpacing() +
                       2.0f * ImGui::GetStyle().WindowPadding.y +
                       results.rows_span(index, 0, results.sections()[index].rows.size());
  return std::min(height, rows_max_height);
}

// Rows out of sight take their place together as one empty space, at the height they had when last drawn.
// The rows in sight are those within the scroll area's own rectangle, also while the dialog is measured
// out of sight.
void show_step_rows(const Model& model, std::size_t index, const ImpactStepGroup& group,
                    ImpactResults& results, std::optional<Id>& clicked) {
  const ImRect visible = ImGui::GetCurrentWindow()->InnerRect;
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  const auto take_place = [&](float height) {
    if (height > 0) ImGui::Dummy(ImVec2(0.0f, height - spacing));
  };
  const std::size_t first =
      results.first_row_past(index, group, visible.Min.y - ImGui::GetCursorScreenPos().y);
  take_place(results.rows_span(index, group.begin, first));
  const auto& rows = results.sections()[index].rows;
  std::size_t i = first;
  for (; i < group.end && ImGui::GetCursorScreenPos().y <= visible.Max.y; ++i) {
    const float before = ImGui::GetCursorPosY();
    ImGui::PushID(static_cast<int>(i));
    show_row(model, rows[i], results, clicked);
    ImGui::PopID();
    results.keep_row_height(index, i, ImGui::GetCursorPosY() - before);
  }
  take_place(results.rows_span(index, i, group.end));
}

void show_rows(const Model& model, std::size_t index, ImpactResults& results, std::optional<Id>& clicked) {
  const ImpactSection& section = results.sections()[index];
  if (section.rows.empty()) {
    weak_text("Niets gevonden.");
    return;
  }
  results.fit_rows(index, ImGui::GetContentRegionAvail().x, one_line_row());
  ImGui::BeginChild("rijen", ImVec2(0.0f, rows_height(results, index)));
  for (const ImpactStepGroup& group : results.groups(index)) {
    const std::string label =
        (group.step == 1 ? std::string("Direct") : std::to_string(group.step) + " stappen") + " (" +
        std::to_string(group.end - group.begin) + ")###stap" + std::to_string(group.step);
    if (!ImGui::TreeNodeEx(label.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    show_step_rows(model, index, group, results, clicked);
    ImGui::TreePop();
  }
  ImGui::EndChild();
}

void show_impact_summary(const Model& model, std::size_t index, ImpactResults& results,
                         std::optional<Id>& clicked) {
  show_totals(results.sections()[index], results.totals(index));
  ImGui::Separator();
  show_rows(model, index, results, clicked);
}

}  // namespace

ImpactWindowRequests show_impact_window(const Model& model, const Element& target, ImpactResults& results,
                                        ImpactFilter& filter, std::optional<Criticality>& minimum) {
  ImpactWindowRequests requests;
  show_header(target);
  show_attributes(model, target, results);
  ImGui::Separator();
  show_controls(filter, minimum);
  ImGui::Dummy(ImVec2(0.0f, controls_gap));
  if (ImGui::BeginTable("kolommen", 2, ImGuiTableFlags_SizingStretchSame)) {
    for (std::size_t i = 0; i < results.sections().size(); ++i) {
      ImGui::TableNextColumn();
      ImGui::PushID(std::string(impact_direction_name(results.sections()[i].direction)).c_str());
      show_impact_summary(model, i, results, requests.clicked);
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::Separator();
  if (ImGui::Button("Exporteer CSV…")) requests.export_extension = "csv";
  ImGui::SameLine();
  if (ImGui::Button("Exporteer HTML…")) requests.export_extension = "html";
  ImGui::SameLine();
  const float close_width = ImGui::CalcTextSize("Sluiten").x + 2.0f * ImGui::GetStyle().FramePadding.x;
  ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), ImGui::GetWindowContentRegionMax().x - close_width));
  if (ImGui::Button("Sluiten")) requests.close = true;
  return requests;
}

}  // namespace vel
