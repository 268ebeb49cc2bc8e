#include "ui/text_labels.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "ui/text_layout.hpp"

namespace vel {
namespace {

constexpr float min_label_width = 8.0f;
constexpr std::string_view ellipsis = "…";
// Glyphs one drawing call may hold: four vertices each, well under the toolkit's 65,535.
constexpr std::size_t most_glyphs_per_call = 8192;
// Glyphs a tooltip may hold: its window is indexed as one list.
constexpr std::size_t most_glyphs_per_tooltip = 12000;
// A text past this length is known by its ends and its length as an id.
constexpr std::size_t id_end_bytes = 256;

float text_width(const ImFont& font, float font_size, std::string_view text) {
  return font.CalcTextSizeA(font_size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

// The head that fits in the width with "…" after it, and the "…".
std::string cut_with_ellipsis(const ImFont& font, float font_size, std::string_view head, float max_width) {
  const float room = max_width - text_width(font, font_size, ellipsis);
  const char* fits = head.data();
  if (room > 0.0f) font.CalcTextSizeA(font_size, room, 0.0f, head.data(), head.data() + head.size(), &fits);
  return std::string(head.data(), fits) + std::string(ellipsis);
}

bool is_wrap_blank(char c) {
  return c == ' ' || c == '\t';
}

struct WrappedRows {
  std::vector<std::string> rows;
  bool cut = false;
};

// The rows of the text wrapped to the width as a wrapped text of the toolkit shows them, at most the count
// of rows and about the glyphs left (which it lowers); the last ends with "…" when the text goes on past
// them.
WrappedRows wrapped_rows(const ImFont& font, float font_size, std::string_view text, float width,
                         std::size_t most_rows, std::size_t& glyphs_left) {
  WrappedRows out;
  std::vector<std::string>& rows = out.rows;
  const float scale = font_size / font.FontSize;
  const std::size_t per_row = most_characters_in(width, font_size);
  std::string_view rest = text;
  while (!rest.empty() && rows.size() < most_rows) {
    std::string_view line = leading_characters(rest, per_row);
    if (const std::size_t feed = line.find('\n'); feed != std::string_view::npos) line = line.substr(0, feed);
    const char* end = font.CalcWordWrapPositionA(scale, line.data(), line.data() + line.size(), width);
    // A row holds at least one character, however narrow the width.
    if (end == line.data() && !line.empty()) end += leading_characters(line, 1).size();
    std::string_view row(line.data(), static_cast<std::size_t>(end - line.data()));
    std::string_view after = rest.substr(row.size());
    if (row.size() == line.size() && !after.empty() && after.front() == '\n') {
      after.remove_prefix(1);
    } else {
      while (!after.empty() && is_wrap_blank(after.front())) after.remove_prefix(1);
      if (!after.empty() && after.front() == '\n') after.remove_prefix(1);
    }
    const bool last = rows.size() + 1 == most_rows || row.size() + per_row >= glyphs_left;
    if (last && !after.empty()) {
      rows.push_back(cut_with_ellipsis(font, font_size, line, width));
      glyphs_left -= std::min(glyphs_left, line.size());
      out.cut = true;
      break;
    }
    rows.emplace_back(row);
    glyphs_left -= std::min(glyphs_left, row.size());
    rest = after;
  }
  return out;
}

// The rows one under the other as one wrapped text shows them.
void show_rows(const std::vector<std::string>& rows) {
  const ImGuiStyle& style = ImGui::GetStyle();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool follows = i + 1 < rows.size();
    if (follows) ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(style.ItemSpacing.x, 0.0f));
    ImGui::TextUnformatted(rows[i].data(), rows[i].data() + rows[i].size());
    if (follows) ImGui::PopStyleVar();
  }
}

// A selectable entry with the text drawn over it as it is.
bool selectable_text(std::string_view shown, bool selected, ImGuiSelectableFlags flags, bool fill_row) {
  const char* end = shown.data() + shown.size();
  const ImVec2 size = ImGui::CalcTextSize(shown.data(), end, false);
  // The text goes where the entry starts: the entry's own rectangle reaches half the item spacing further
  // left, which a scroll area without padding clips away.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::Selectable("##label", selected, flags,
                                         ImVec2(fill_row ? 0.0f : std::max(size.x, min_label_width), size.y));
  ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), shown.data(), end);
  return clicked;
}

}  // namespace

std::size_t most_characters_in(float width, float font_size) {
  const ImFont& font = *ImGui::GetFont();
  const float each = narrowest_advance(font) * font_size / font.FontSize;
  const double count = std::floor(static_cast<double>(width) / each) + 1.0;
  if (!(count >= 1.0)) return 1;
  return count >= static_cast<double>(most_glyphs_per_call) ? most_glyphs_per_call
                                                            : static_cast<std::size_t>(count);
}

std::string_view leading_characters(std::string_view text, std::size_t count) {
  // A character takes one byte at least.
  if (text.size() <= count) return text;
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    at = std::min(at + length, text.size());
  }
  return text.substr(0, at);
}

void show_whole_on_hover(std::string_view shown, std::string_view text) {
  show_whole_with_note_on_hover(shown, text, {});
}

void show_whole_with_note_on_hover(std::string_view shown, std::string_view text, std::string_view note) {
  const bool cut = shown != text;
  if ((!cut && note.empty()) || !ImGui::IsItemHovered()) return;
  ImGui::BeginTooltip();
  // Wrapped to the screen's width, so that a text longer than the screen shows whole too, and cut after
  // the rows the screen holds above or below the pointer: a tooltip keeps off the pointer, and one that
  // fits on neither side of it runs off the screen.
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImGuiIO& io = ImGui::GetIO();
  const ImVec2 display = io.DisplaySize;
  const ImVec2 safe = style.DisplaySafeAreaPadding;
  const ImFont& font = *ImGui::GetFont();
  const float size = ImGui::GetFontSize();
  const float room = std::max(display.x - 2.0f * (style.WindowPadding.x + safe.x), size);
  float height = display.y - 2.0f * safe.y;
  if (ImGui::IsMousePosValid()) {
    const float below = display.y - safe.y - (io.MousePos.y + 24.0f * style.MouseCursorScale);
    const float above = io.MousePos.y - 8.0f - safe.y;
    height = std::max(below, above);
  }
  height -= 2.0f * style.WindowPadding.y + (cut && !note.empty() ? style.ItemSpacing.y : 0.0f);
  const std::size_t screen_rows = height >= 2.0f * size ? static_cast<std::size_t>(height / size) : 1;
  std::size_t glyphs_left = most_glyphs_per_tooltip;
  const std::vector<std::string> note_rows =
      wrapped_rows(font, size, note, room, cut ? std::max<std::size_t>(1, screen_rows / 4) : screen_rows,
                   glyphs_left)
          .rows;
  if (cut) {
    const std::size_t text_rows =
        std::max<std::size_t>(1, screen_rows - std::min(screen_rows, note_rows.size()));
    show_rows(wrapped_rows(font, size, text, room, text_rows, glyphs_left).rows);
  }
  show_rows(note_rows);
  ImGui::EndTooltip();
}

std::string fit_text(std::string_view text, float max_width, float font_size) {
  const ImFont& font = *ImGui::GetFont();
  const std::string_view head = leading_characters(text, most_characters_in(max_width, font_size));
  if (head.size() == text.size() && text_width(font, font_size, text) <= max_width) return std::string(text);
  return cut_with_ellipsis(font, font_size, head, max_width);
}

std::string fit_text_to_screen(std::string_view text) {
  return fit_text(text, std::max(ImGui::GetIO().DisplaySize.x, 1.0f), ImGui::GetFontSize());
}

void show_screen_wide_label(std::string_view text) {
  show_fitted_label(text, ImGui::GetIO().DisplaySize.x);
}

void show_text_in_row(std::string_view text) {
  show_fitted_label(text, ImGui::GetContentRegionAvail().x);
}

void show_wrapped_label(std::string_view text, int style_colour, float wrap_width) {
  const float size = ImGui::GetFontSize();
  const float width = std::max(wrap_width > 0.0f ? wrap_width : ImGui::GetContentRegionAvail().x, size);
  const float height = ImGui::GetIO().DisplaySize.y;
  const std::size_t screen_rows = height >= 2.0f * size ? static_cast<std::size_t>(height / size) : 1;
  std::size_t glyphs_left = most_glyphs_per_call;
  const WrappedRows wrapped = wrapped_rows(*ImGui::GetFont(), size, text, width, screen_rows, glyphs_left);
  ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(style_colour));
  ImGui::BeginGroup();
  show_rows(wrapped.rows);
  if (wrapped.rows.empty()) ImGui::TextUnformatted("");
  ImGui::EndGroup();
  ImGui::PopStyleColor();
  if (wrapped.cut) show_whole_on_hover({}, text);
}

void show_fitted_label(std::string_view text, float width) {
  const std::string shown = fit_text(text, width, ImGui::GetFontSize());
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  show_whole_on_hover(shown, text);
}

bool show_selectable_label(std::string_view text, bool selected, bool fill_row) {
  const std::string shown = fill_row ? fit_text(text, ImGui::GetContentRegionAvail().x, ImGui::GetFontSize())
                                     : fit_text_to_screen(text);
  const bool clicked = selectable_text(shown, selected, 0, fill_row);
  show_whole_on_hover(shown, text);
  return clicked;
}

bool show_selectable_label_within(std::string_view text, bool selected, float max_width) {
  const std::string shown = fit_text(text, max_width, ImGui::GetFontSize());
  const bool clicked = selectable_text(shown, selected, 0, false);
  show_whole_on_hover(shown, text);
  return clicked;
}

bool show_menu_entry_label(std::string_view text, bool enabled) {
  ImGui::BeginDisabled(!enabled);
  const bool chosen =
      selectable_text(fit_text_to_screen(text), false,
                      ImGuiSelectableFlags_SelectOnRelease | ImGuiSelectableFlags_SetNavIdOnHover |
                          ImGuiSelectableFlags_SpanAvailWidth,
                      false);
  ImGui::EndDisabled();
  return chosen;
}

bool show_section_header(std::string_view text, int tree_node_flags) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Where the toolkit puts a header's title: after the arrow and the frame's padding.
  const float title_left = ImGui::GetFontSize() + style.FramePadding.x * 3.0f;
  const std::string shown =
      fit_text(text, ImGui::GetContentRegionAvail().x - title_left, ImGui::GetFontSize());
  // A long text is known by its ends and its length, so that the id costs the same however long it is.
  const std::string key = text.size() <= 2 * id_end_bytes
                              ? std::string(text)
                              : std::string(text.substr(0, id_end_bytes)) +
                                    std::string(text.substr(text.size() - id_end_bytes)) +
                                    std::to_string(text.size());
  const bool open = ImGui::TreeNodeBehavior(ImGui::GetID(key.data(), key.data() + key.size()),
                                            tree_node_flags | ImGuiTreeNodeFlags_CollapsingHeader, "");
  ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + title_left, at.y + style.FramePadding.y),
                                      ImGui::GetColorU32(ImGuiCol_Text), shown.data(),
                                      shown.data() + shown.size());
  show_whole_on_hover(shown, text);
  return open;
}

bool begin_text_combo(const char* label, std::string_view text) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The face is the item's width without the arrow button at its right.
  const float face = ImGui::CalcItemWidth() - ImGui::GetFrameHeight() - style.FramePadding.x * 2.0f;
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const bool open = ImGui::BeginCombo(label, "");
  const std::string shown = fit_text(text, face, ImGui::GetFontSize());
  list.AddText(ImVec2(at.x + style.FramePadding.x, at.y + style.FramePadding.y),
               ImGui::GetColorU32(ImGuiCol_Text), shown.data(), shown.data() + shown.size());
  if (!open) show_whole_on_hover(shown, text);
  return open;
}

}  // namespace vel
