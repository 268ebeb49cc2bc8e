#include "app/windows/decision_table_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "dmn/decision_table_edits.hpp"
#include "dmn/dmn_requirements.hpp"
#include "dmn/grid_requests.hpp"
#include "dmn/table_check.hpp"
#include "dmn/test_run.hpp"
#include "dmn/unary_tests.hpp"
#include "model/records.hpp"
#include "model/text/id_text.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/long_text_field.hpp"
#include "ui/text_item.hpp"
#include "ui/text_labels.hpp"
#include "ui/theme_colours.hpp"

namespace vel {

namespace {

constexpr std::array<const char*, 7> hit_policy_entries = {
    "Unique: hoogstens één regel past",
    "Any: passende regels geven dezelfde uitkomst",
    "Priority: de uitkomst met de hoogste prioriteit",
    "First: de eerste passende regel",
    "Collect: alle passende regels",
    "Rule order: alle, in volgorde van de regels",
    "Output order: alle, op prioriteit",
};
constexpr std::string_view hit_policy_letters = "UAPFCRO";

constexpr std::array<const char*, 5> aggregation_entries = {"lijst", "+ (som)", "< (minimum)", "> (maximum)",
                                                            "# (aantal)"};

constexpr float label_width = 110.0f;
constexpr float cell_width = 130.0f;
constexpr float annotation_width = 140.0f;
constexpr float test_value_width = 150.0f;
// A label of the test list wraps past this width, so that its field stays in the window.
constexpr float test_label_width = 400.0f;
constexpr float min_grid_rows = 4.0f;
constexpr float max_message_lines = 5.0f;
// What lies below the grid keeps this share of the window's room, or these lines, when it needs them.
constexpr float below_share = 1.0f / 3.0f;
constexpr float below_lines = 8.0f;
constexpr float opening_width = 760.0f;

char letter_of(HitPolicy policy) {
  return hit_policy_letters[static_cast<std::size_t>(policy)];
}

template <class Enum, std::size_t N>
void choose_entry(const char* id, float width, const char* closed_text,
                  const std::array<const char*, N>& entries, Enum& value) {
  if (width > 0.0f) ImGui::SetNextItemWidth(width);
  if (!ImGui::BeginCombo(id, closed_text)) return;
  for (std::size_t i = 0; i < N; ++i) {
    bool selected = static_cast<std::size_t>(value) == i;
    if (ImGui::Selectable(entries[i], selected)) value = static_cast<Enum>(i);
  }
  ImGui::EndCombo();
}

// Wide enough for the longest entry: the toolkit's default item width would push the buttons out of the
// window.
float aggregation_width() {
  float widest = 0.0f;
  for (const char* entry : aggregation_entries) widest = std::max(widest, ImGui::CalcTextSize(entry).x);
  return widest + ImGui::GetFrameHeight() + ImGui::GetStyle().FramePadding.x * 2.0f;
}

bool button_with_tooltip(const char* label, const char* tooltip) {
  bool clicked = ImGui::SmallButton(label);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip);
  return clicked;
}

// A hint too long for the field ends with "…" and shows whole on hover while the field is empty.
void text_field(const char* id, float width, std::string& text, const char* hint = "") {
  const std::string fitted =
      fit_text(hint, width - 2.0f * ImGui::GetStyle().FramePadding.x, ImGui::GetFontSize());
  ImGui::SetNextItemWidth(width);
  input_text_with_hint(id, fitted.c_str(), text);
  if (text.empty() && fitted != hint && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hint);
}

void show_toolbar(DecisionTable& table, const std::vector<std::string>& drd_inputs, GridRequests& requests) {
  std::string closed = std::string("Hit policy: ") + letter_of(table.hit_policy);
  choose_entry("##hitpolicy", 160.0f, closed.c_str(), hit_policy_entries, table.hit_policy);
  if (table.hit_policy == HitPolicy::Collect) {
    ImGui::SameLine();
    choose_entry("##aggregation", aggregation_width(),
                 aggregation_entries[static_cast<std::size_t>(table.aggregation)], aggregation_entries,
                 table.aggregation);
  }
  ImGui::SameLine();
  if (ImGui::Button("+ Invoer")) add_input_clause(table, "Invoer");
  ImGui::SameLine();
  if (ImGui::Button("+ Uitvoer")) add_output_clause(table);
  ImGui::SameLine();
  if (ImGui::Button("+ Regel")) add_decision_rule(table);
  ImGui::SameLine();
  ImGui::BeginDisabled(!has_missing_drd_inputs(table, drd_inputs));
  if (ImGui::Button("Invoer uit DRD")) add_missing_drd_inputs(table, drd_inputs);
  ImGui::EndDisabled();
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip(
        "Een kolom voor elke input data en decision die via een information requirement binnenkomt");
  ImGui::SameLine();
  if (ImGui::Button("Tabel verwijderen")) requests.delete_table = true;
}

// The grid's columns: the rule numbers, the inputs, the outputs and the annotations.
std::size_t column_count(const DecisionTable& table) {
  return table.inputs.size() + table.outputs.size() + 2;
}

// The toolkit lays out at most 64 columns in one table: a wider grid is drawn as tables side by side, each
// of at most this many columns and all of about the same width, whose rows have one height in all of them.
constexpr std::size_t part_columns = 32;
constexpr float column_room = 1000.0f;  // more than any column of the grid takes

// The columns [first, end) of each table of the grid.
std::vector<std::pair<std::size_t, std::size_t>> grid_parts(std::size_t columns) {
  const std::size_t parts = (columns + part_columns - 1) / part_columns;
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (std::size_t k = 0; k < parts; ++k) out.emplace_back(columns * k / parts, columns * (k + 1) / parts);
  return out;
}

void show_header_cell(DecisionTable& table, std::size_t column, GridRequests& requests) {
  const std::size_t inputs = table.inputs.size();
  ImGui::TableNextColumn();
  if (column == 0) {
    ImGui::PushStyleColor(ImGuiCol_Text, strong_text_colour);
    ImGui::Text("%c", letter_of(table.hit_policy));
    ImGui::PopStyleColor();
    return;
  }
  if (column == column_count(table) - 1) {
    ImGui::TextUnformatted("Toelichting");
    return;
  }
  const bool input = column <= inputs;
  Clause& clause = input ? table.inputs[column - 1] : table.outputs[column - 1 - inputs];
  ImGui::PushID(static_cast<int>(column - 1));
  text_field("##label", label_width, clause.label, input ? "invoer" : "uitvoer");
  ImGui::SameLine();
  const bool remove = button_with_tooltip("×", "Kolom weg");
  if (input)
    text_field("##tweede", label_width, clause.type_ref, "type");
  else
    text_field("##tweede", label_width, clause.allowed, "waarden, op prioriteit");
  ImGui::PopID();
  if (remove && input) requests.remove_input = column - 1;
  if (remove && !input) requests.remove_output = column - 1 - inputs;
}

// A rule's cell, by rule and column of the grid.
using GridCell = std::pair<std::size_t, std::size_t>;
constexpr GridCell no_cell{SIZE_MAX, SIZE_MAX};

// Tab runs along the rules' rows through the grid's tables, as through one: the cell the focus moves to in
// this frame, when it leaves a table's last cell in a row or (Shift+Tab) a table's first, and the cell whose
// field holds the focus.
struct RowTabbing {
  GridCell target{no_cell};
  std::optional<GridCell> focused;
  std::optional<GridCell> held;  // the cell whose field held the focus in the frame before
};

// Where Tab (Shift+Tab) pressed in this frame takes the focus from the focused cell, when that is the last
// (first) of its table's cells in its row: the first (last) cell of the same row in the next (previous)
// table; from a rule's last cell to the first of the next rule, and back. No cell when the toolkit's own
// order holds. `columns` counts the grid's columns, the first (rule numbers) without a field.
GridCell cell_tabbed_to(const std::optional<GridCell>& focused,
                        const std::vector<std::pair<std::size_t, std::size_t>>& parts, std::size_t columns,
                        std::size_t rules) {
  const ImGuiIO& io = ImGui::GetIO();
  if (!focused || parts.size() < 2 || io.KeyCtrl || io.KeyAlt ||
      !ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab)))
    return no_cell;
  const auto [rule, column] = *focused;
  if (!io.KeyShift && column + 1 == columns) return rule + 1 < rules ? GridCell{rule + 1, 1} : no_cell;
  if (io.KeyShift && column == 1) return rule > 0 ? GridCell{rule - 1, columns - 1} : no_cell;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const auto [first, end] = parts[k];
    if (column < first || column >= end) continue;
    if (!io.KeyShift && column + 1 == end && k + 1 < parts.size()) return GridCell{rule, parts[k + 1].first};
    if (io.KeyShift && column == first && k > 0) return GridCell{rule, parts[k - 1].second - 1};
  }
  return no_cell;
}

// The field of a rule's cell, drawn by `draw`: it takes the focus when Tab moves it there, and tells when
// it holds the focus.
template <class Draw>
void rule_field(const GridCell& cell, RowTabbing& tabbing, Draw draw) {
  if (tabbing.target == cell) ImGui::SetKeyboardFocusHere();
  draw();
  if (ImGui::GetItemID() != 0 && ImGui::GetFocusID() == ImGui::GetItemID()) tabbing.focused = cell;
}

// Whether the current column of the table, or one beside it, is in sight: a field further off only takes
// its room, while those beside the ones in sight are drawn, so that Tab from a field in sight reaches the
// next.
bool column_near_sight() {
  const int at = ImGui::TableGetColumnIndex();
  const int last = ImGui::TableGetColumnCount() - 1;
  for (int c = std::max(at - 1, 0); c <= std::min(at + 1, last); ++c)
    if (ImGui::TableGetColumnFlags(c) & ImGuiTableColumnFlags_IsVisible) return true;
  return false;
}

void show_rule_cell(DecisionTable& table, std::size_t n, std::size_t column, GridRequests& requests,
                    RowTabbing& tabbing) {
  Rule& rule = table.rules[n];
  const std::size_t inputs = rule.inputs.size();
  const GridCell cell{n, column};
  ImGui::TableNextColumn();
  if (column == 0) {
    ImGui::Text("%zu", n + 1);
    ImGui::SameLine();
    ImGui::BeginDisabled(n == 0);
    if (ImGui::SmallButton("op")) requests.swap_rules = {n - 1, n};
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(n + 1 == table.rules.size());
    if (ImGui::SmallButton("neer")) requests.swap_rules = {n, n + 1};
    ImGui::EndDisabled();
  } else if (column == column_count(table) - 1) {
    rule_field(cell, tabbing, [&] { text_field("##toelichting", annotation_width, rule.annotation); });
    ImGui::SameLine();
    if (button_with_tooltip("×", "Regel weg")) requests.remove_rule = n;
  } else if (!column_near_sight() && tabbing.target != cell && tabbing.held != cell) {
    ImGui::Dummy(ImVec2(cell_width, ImGui::GetFrameHeight()));
  } else if (column <= inputs) {
    ImGui::PushID(static_cast<int>(column - 1));
    std::string& entry = rule.inputs[column - 1];
    const bool bad = !parse_unary_tests(entry).ok();
    if (bad) ImGui::PushStyleColor(ImGuiCol_Text, error_colour);
    rule_field(cell, tabbing, [&] { text_field("##invoer", cell_width, entry); });
    if (bad) ImGui::PopStyleColor();
    ImGui::PopID();
  } else {
    ImGui::PushID(static_cast<int>(column - 1));
    rule_field(cell, tabbing,
               [&] { text_field("##uitvoer", cell_width, rule.outputs[column - 1 - inputs]); });
    ImGui::PopID();
  }
}

// One table of the grid: the header and the rules in sight, of the columns [first, end). Its cells take
// their ids from `cells`, the same in every table, so that a cell keeps its id whichever table holds it.
// Answers where its last column ends, in sight or not.
float show_grid_part(DecisionTable& table, std::size_t first, std::size_t end, ImGuiID cells,
                     GridRequests& requests, RowTabbing& tabbing) {
  // The table is as wide as its columns, so that the area scrolls sideways to the last of them: it is
  // given room for all of them, however little of it is in sight, and ends where its last column ends.
  const float room = column_room * static_cast<float>(end - first);
  if (!ImGui::BeginTable("beslistabel", static_cast<int>(end - first),
                         ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX, ImVec2(room, 0.0f)))
    return ImGui::GetCursorScreenPos().x;
  // Each column takes the width of its content as measured on the frame before, out of sight too: a column
  // keeps no width from the clause that stood there before columns were added or removed.
  ImGui::TableSetColumnWidthAutoAll(ImGui::GetCurrentTable());
  const ImGuiStyle& style = ImGui::GetStyle();
  // The highest cells: two fields in the header, one in a rule.
  const float rule_height = ImGui::GetFrameHeight() + 2.0f * style.CellPadding.y;
  const float header_height = rule_height + ImGui::GetFrameHeight() + style.ItemSpacing.y;
  ImGui::PushOverrideID(cells);
  // Header and rule cells are numbered from 0 alike; their own scopes keep their ids apart.
  ImGui::PushID("kop");
  ImGui::TableNextRow(ImGuiTableRowFlags_None, header_height);
  for (std::size_t column = first; column < end; ++column) show_header_cell(table, column, requests);
  ImGui::PopID();
  ImGui::PushID("regels");
  // Only the rules in sight are drawn; the others take their room in the scroll area.
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(table.rules.size()));
  while (clipper.Step())
    for (int n = clipper.DisplayStart; n < clipper.DisplayEnd; ++n) {
      ImGui::PushID(n);
      ImGui::TableNextRow(ImGuiTableRowFlags_None, rule_height);
      for (std::size_t column = first; column < end; ++column)
        show_rule_cell(table, static_cast<std::size_t>(n), column, requests, tabbing);
      ImGui::PopID();
    }
  ImGui::PopID();
  ImGui::PopID();
  const ImGuiTable& drawn = *ImGui::GetCurrentTable();
  const float right = drawn.Columns[drawn.ColumnsCount - 1].MaxX;
  ImGui::EndTable();
  return right;
}

// The grid is as tall as its table, up to the room the window leaves it, and never lower than a few rows.
// While the window fits its content, the grid is as wide as the table needs, so that the window's content
// measures it; afterwards it fills the window's width. Answers the grid's height.
float show_grid(DecisionTable& table, DecisionTableLayout& layout, float room, GridRequests& requests) {
  fit_rule_entries(table);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float row = ImGui::GetFrameHeight() + 4.0f;
  // Before the table was drawn once: a row per rule and two for the header.
  const float table_height =
      layout.table_height > 0.0f ? layout.table_height : row * static_cast<float>(table.rules.size() + 2);
  const float available = ImGui::GetContentRegionAvail().x;
  const float lowest = std::min(table_height + style.ScrollbarSize, row * min_grid_rows);
  room = std::max(room, lowest);
  bool sideways = layout.table_width > available;
  const bool downwards = table_height + (sideways ? style.ScrollbarSize : 0.0f) > room;
  sideways = layout.table_width + (downwards ? style.ScrollbarSize : 0.0f) > available;
  const float needed_width = layout.table_width + (downwards ? style.ScrollbarSize : 0.0f);
  const float width =
      !layout.sized_by_user && layout.table_width > 0.0f ? std::min(needed_width, available) : 0.0f;
  const float height = std::min(table_height + (sideways ? style.ScrollbarSize : 0.0f), room);
  ImGui::BeginChild("tabelgebied", ImVec2(width, height), false, ImGuiWindowFlags_HorizontalScrollbar);
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(3.0f, 2.0f));
  const ImGuiID cells = ImGui::GetID("cellen");
  const auto parts = grid_parts(column_count(table));
  RowTabbing tabbing{cell_tabbed_to(layout.focused_cell, parts, column_count(table), table.rules.size()),
                     std::nullopt, layout.focused_cell};
  const ImVec2 top = ImGui::GetCursorScreenPos();
  float right = top.x;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    // The next table begins where a column of the one before would: its first column's spacing lies
    // before it.
    if (k > 0) ImGui::SetCursorScreenPos(ImVec2(right + ImGui::GetStyle().CellPadding.x, top.y));
    ImGui::PushID(static_cast<int>(k));
    right = show_grid_part(table, parts[k].first, parts[k].second, cells, requests, tabbing);
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
  const ImGuiWindow* area = ImGui::GetCurrentWindow();
  layout.table_width = area->DC.CursorMaxPos.x - area->DC.CursorStartPos.x;
  layout.table_height = area->DC.CursorMaxPos.y - area->DC.CursorStartPos.y;
  layout.focused_cell = tabbing.focused;
  ImGui::EndChild();
  layout.grid_height = height;
  return height;
}

// Messages wrap at the window's edge: the window widens for its table, not for a long line. Many of them
// scroll in an area of a few lines, so that the test run below stays in sight. Their room never shrinks
// while the window is open, so that the test fields below do not move up under the pointer when a message
// goes away.
void show_check_messages(const std::vector<std::string>& messages, float& kept_height) {
  const float top = ImGui::GetCursorPosY();
  const bool scrolls = static_cast<float>(messages.size()) > max_message_lines;
  if (scrolls)
    ImGui::BeginChild("meldingen", ImVec2(0.0f, max_message_lines * ImGui::GetTextLineHeightWithSpacing()));
  for (const std::string& message : messages) show_wrapped_text(message, warning_colour);
  if (scrolls) ImGui::EndChild();
  const float height = ImGui::GetCursorPosY() - top;
  if (height < kept_height)
    ImGui::Dummy(ImVec2(0.0f, std::max(kept_height - height - ImGui::GetStyle().ItemSpacing.y, 0.0f)));
  kept_height = std::max(kept_height, height);
}

void show_test_run(const DecisionTable& table, std::vector<std::string>& test_values, CheckedTable& checked) {
  ImGui::Separator();
  ImGui::TextUnformatted("Uitproberen");
  fit_test_values(test_values, table);
  if (!table.inputs.empty() && ImGui::BeginTable("proef", 2, ImGuiTableFlags_SizingFixedFit)) {
    // Only the lines in sight are drawn; the others take their room in the window.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(table.inputs.size()));
    while (clipper.Step())
      for (int j = clipper.DisplayStart; j < clipper.DisplayEnd; ++j) {
        const auto input = static_cast<std::size_t>(j);
        ImGui::PushID(j);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        show_text_wrapped_at(table.inputs[input].label, test_label_width);
        ImGui::TableNextColumn();
        text_field("##proefwaarde", test_value_width, test_values[input]);
        ImGui::PopID();
      }
    ImGui::EndTable();
  }
  const TestOutcome& outcome = checked.outcome(test_values);
  if (const TestFailed* failed = std::get_if<TestFailed>(&outcome))
    show_wrapped_text(failed->text, error_colour);
  else if (std::holds_alternative<TestMatched>(outcome))
    for (const std::string& line : checked.matched_lines(test_values)) show_wrapped_text(line);
  else
    show_wrapped_text("Geen regel past.");
}

}  // namespace

DecisionPanelOutcome decision_table_panel(const Id& element, DecisionTable& table,
                                          const std::vector<std::string>& drd_inputs,
                                          std::vector<std::string>& test_values, CheckedTable& checked,
                                          DecisionTableLayout& layout, float room) {
  ImGui::PushID(id_text(element).c_str());
  const ImGuiStyle& style = ImGui::GetStyle();
  const float top = ImGui::GetCursorPosY();
  GridRequests requests;
  show_toolbar(table, drd_inputs, requests);
  ImGui::Dummy(ImVec2(0.0f, 4.0f));
  const float above = ImGui::GetCursorPosY() - top;
  // The rules come first: the grid takes what they need of the room, leaving what lies below it a share
  // (or what that needs, when less); below, the help line, the check and the test run scroll in the rest.
  const float shared = room - above - style.ItemSpacing.y;
  const float below_kept =
      std::min(layout.below_height,
               std::max(shared * below_share, below_lines * ImGui::GetTextLineHeightWithSpacing()));
  show_grid(table, layout, shared - below_kept, requests);
  apply_grid_requests(table, requests);
  const float lowest_below =
      std::min(layout.below_height, below_lines * ImGui::GetTextLineHeightWithSpacing());
  const float rest = room - (ImGui::GetCursorPosY() - top);
  const float below_height = layout.below_height > 0.0f
                                 ? std::clamp(rest, lowest_below, layout.below_height)
                                 : std::max(rest, below_lines * ImGui::GetTextLineHeightWithSpacing());
  ImGui::BeginChild("onder", ImVec2(0.0f, std::max(below_height, 1.0f)));
  ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  ImGui::TextUnformatted(unary_tests_help.data(), unary_tests_help.data() + unary_tests_help.size());
  ImGui::PopStyleColor();
  const bool edited = checked.refresh(table);
  show_check_messages(checked.messages(), layout.messages_height);
  show_test_run(table, test_values, checked);
  const ImGuiWindow* below = ImGui::GetCurrentWindow();
  layout.below_height = std::ceil(below->DC.CursorMaxPos.y - below->DC.CursorStartPos.y);
  ImGui::EndChild();
  ImGui::PopID();
  layout.other_height = above + style.ItemSpacing.y + layout.below_height;
  return {requests.delete_table, edited};
}

void open_decision_table_window(AppState& state, const Id& decision) {
  Element* element = find_element_mut(state.document.model, decision);
  if (!element) return;
  std::vector<std::string> drd_inputs = drd_input_names(state.document.model, decision);
  if (!element->decision_table) {
    element->decision_table = new_decision_table(element->name, drd_inputs);
    note_document_change(state, element_change(decision));
  }
  state.decision_table_window = DecisionTableWindow{decision, {}};
}

namespace {

// The names of the DRD inputs are read again only after a change that can touch them: edits of the
// decision's own fields, most of what the window itself does, leave them.
void refresh_drd_inputs(DecisionTableWindow& window, const AppState& state) {
  const DocumentStamp stamp{state.history.revision(), state.revision.value()};
  if (window.drd_stamp == stamp) return;
  bool reread = !window.drd_stamp || window.drd_stamp->history_revision != stamp.history_revision;
  if (!reread) {
    const ChangesSince since = state.revision.changes_since(window.drd_stamp->document_revision);
    reread = since.model ||
             std::ranges::any_of(since.elements, [&](const Id& id) { return id != window.element_id; });
  }
  if (reread) window.drd_inputs = drd_input_names(state.document.model, window.element_id);
  window.drd_stamp = stamp;
}

// The window's title, cut with "…" before the close button.
void show_title(ImGuiWindow& window, const std::string& title) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImRect bar = window.TitleBarRect();
  const float button = ImGui::GetFontSize() + style.ItemInnerSpacing.x;
  const ImVec2 at(bar.Min.x + style.FramePadding.x + button, bar.Min.y + style.FramePadding.y);
  const float right = bar.Max.x - style.FramePadding.x - button;
  const std::string fitted = fit_text(title, right - at.x, ImGui::GetFontSize());
  window.DrawList->PushClipRect(bar.Min, bar.Max);
  window.DrawList->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), fitted.data(),
                           fitted.data() + fitted.size());
  window.DrawList->PopClipRect();
}

// The decorations around the window's content.
ImVec2 frame_extra(const ImGuiWindow& window) {
  const ImGuiStyle& style = ImGui::GetStyle();
  return ImVec2(2.0f * style.WindowPadding.x, window.TitleBarHeight() + 2.0f * style.WindowPadding.y);
}

// The most the window can show from its place to the screen's edges, the menu bar apart; never less than it
// shows now, so that moving it towards an edge does not shrink it.
ImVec2 screen_room(const ImGuiWindow& window, const DecisionTableLayout& layout) {
  const ImGuiViewport* screen = ImGui::GetMainViewport();
  return ImVec2(std::max(screen->WorkPos.x + screen->WorkSize.x - window.Pos.x, layout.fitted_width),
                std::max(screen->WorkPos.y + screen->WorkSize.y - window.Pos.y, layout.fitted_height));
}

// The height the content may take: up to the screen while the window fits its content, else the window's.
float content_room(const ImGuiWindow& window, const DecisionTableLayout& layout) {
  if (layout.sized_by_user) return window.ContentRegionRect.GetHeight();
  return screen_room(window, layout).y - frame_extra(window).y;
}

// The size that shows the whole content, the table included, up to the screen.
void fit_to_content(const ImGuiWindow& window, DecisionTableLayout& layout) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 content(window.DC.CursorMaxPos.x - window.DC.CursorStartPos.x,
                       window.DC.CursorMaxPos.y - window.DC.CursorStartPos.y);
  const ImVec2 extra = frame_extra(window);
  const ImVec2 room = screen_room(window, layout);
  // A grid lower than its table shows a scroll bar beside it.
  const float beside = layout.grid_height < layout.table_height ? style.ScrollbarSize : 0.0f;
  const float width = std::max(content.x, layout.table_width + beside) + extra.x;
  // A table wider than the screen shows a scroll bar below it.
  const float below = width > room.x ? style.ScrollbarSize : 0.0f;
  const float height = layout.other_height + layout.table_height + below + extra.y;
  // Content that needs less room leaves the size as it was, so that nothing moves under the pointer.
  layout.fitted_width = std::max(layout.fitted_width, std::floor(std::min(width, room.x)));
  layout.fitted_height = std::max(layout.fitted_height, std::floor(std::min(height, room.y)));
  // Only what the grid cannot give up passes the screen: the window then scrolls.
  layout.cut = content.y + extra.y > room.y;
}

}  // namespace

void show_decision_table_window(AppState& state) {
  if (!state.decision_table_window) return;
  DecisionTableWindow window = std::move(*state.decision_table_window);
  state.decision_table_window.reset();
  Element* element = find_element_mut(state.document.model, window.element_id);
  if (!element || !element->decision_table) return;
  refresh_drd_inputs(window, state);

  DecisionTableLayout& layout = window.layout;
  // The title is drawn apart from the window's id, so that a name holding "##" shows as written.
  const std::string id = "###beslistabel-venster" + id_text(window.element_id);
  const bool fitted = layout.fitted_width > 0.0f && !layout.sized_by_user;
  if (fitted)
    ImGui::SetNextWindowSize(ImVec2(layout.fitted_width, layout.fitted_height), ImGuiCond_Always);
  else
    ImGui::SetNextWindowSize(ImVec2(opening_width, 0.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(1.0f);  // the canvas would otherwise show through the grid
  bool open = true;
  DecisionPanelOutcome outcome;
  // A window that fits its content needs no scroll bar; one shown while it grows would narrow the grid.
  const bool expanded =
      ImGui::Begin(id.c_str(), &open, layout.sized_by_user || layout.cut ? 0 : ImGuiWindowFlags_NoScrollbar);
  ImGuiWindow* frame = ImGui::GetCurrentWindow();
  show_title(*frame, "Beslistabel: " + element->name);
  if (fitted && (frame->SizeFull.x != layout.fitted_width || frame->SizeFull.y != layout.fitted_height))
    layout.sized_by_user = true;
  if (expanded) {
    // Until it is measured the window is out of sight: it shows first at the size of its content.
    if (layout.fitted_width == 0.0f) frame->Hidden = true;
    if (ImGui::IsWindowAppearing()) ImGui::SetWindowFocus();
    // The grid fills the window until its table was measured once: the content's width counts from then.
    const bool measured = layout.table_width > 0.0f;
    outcome = decision_table_panel(window.element_id, *element->decision_table, window.drd_inputs,
                                   window.test_inputs, window.checked, layout, content_room(*frame, layout));
    if (!layout.sized_by_user && measured) fit_to_content(*frame, layout);
  }
  ImGui::End();
  if (outcome.edited) note_document_change(state, element_change(window.element_id));
  if (outcome.delete_table) {
    element->decision_table.reset();
    note_document_change(state, element_change(window.element_id));
    return;
  }
  if (open) state.decision_table_window = std::move(window);
}

}  // namespace vel
