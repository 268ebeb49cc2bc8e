#include "ui/text_item.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "ui/text_item_rows.hpp"
#include "ui/text_layout.hpp"

namespace vel {
namespace {

// The rows of long texts, kept for the toolkit's context from one frame to the next.
TextRowIndexCache& kept_rows() {
  struct Kept {
    const ImGuiContext* context = nullptr;
    int frame = -1;
    TextRowIndexCache rows;
  };
  static Kept kept;
  const ImGuiContext* context = ImGui::GetCurrentContext();
  const int frame = ImGui::GetFrameCount();
  if (kept.context != context) {
    kept.rows = TextRowIndexCache();
    kept.context = context;
  } else if (kept.frame != frame) {
    kept.rows.next_frame();
  }
  kept.frame = frame;
  return kept.rows;
}

std::shared_ptr<const TextRowIndex> kept_rows_of(std::string_view text, float wrap_width) {
  return kept_rows().rows(*ImGui::GetFont(), ImGui::GetFontSize(), text,
                          std::isfinite(wrap_width) ? std::max(wrap_width, 1.0f) : 0.0f);
}

ImVec2 size_of(const TextRowIndex& rows) {
  return ImVec2(std::floor(rows.width + 0.95f), static_cast<float>(rows.rows.size()) * ImGui::GetFontSize());
}

// The width a wrapped text of the toolkit wraps at from the point, at its text-wrap position; endless when
// none is pushed.
float pushed_wrap_width(const ImVec2& from, bool wrap_at_edge) {
  const float wrap_pos = ImGui::GetCurrentWindow()->DC.TextWrapPos;
  if (wrap_pos < 0.0f && !wrap_at_edge) return no_wrap;
  return ImGui::CalcWrapWidthForPos(from, wrap_pos < 0.0f ? 0.0f : wrap_pos);
}

// Draws the glyphs of one row that reach between the left and the right, starting the search at the row's
// last mark before the left; each call reserves room for at most a chunk of glyphs.
void draw_row_in_clip(ImDrawList& list, std::string_view text, const TextRowIndex& index, std::size_t r,
                      ImVec2 at, float left, float right, ImU32 colour) {
  const ImFont& font = *ImGui::GetFont();
  const float scale = ImGui::GetFontSize() / font.FontSize;
  const float margin = ImGui::GetFontSize();
  const ImU32 untinted = colour | ~IM_COL32_A_MASK;
  const TextRowIndex::Row& row = index.rows[r];
  const auto marks_begin = index.marks.begin() + static_cast<std::ptrdiff_t>(row.first_mark);
  const auto marks_end = r + 1 < index.rows.size()
                             ? index.marks.begin() + static_cast<std::ptrdiff_t>(index.rows[r + 1].first_mark)
                             : index.marks.end();
  const auto after = std::partition_point(
      marks_begin, marks_end, [&](const TextRowIndex::Mark& mark) { return at.x + mark.x < left - margin; });
  const char* p = text.data() + (after == marks_begin ? row.begin : std::prev(after)->at);
  float x = after == marks_begin ? 0.0f : std::prev(after)->x;
  const char* const end = text.data() + row.end;
  const float narrowest = narrowest_advance(font) * scale;
  while (p < end && at.x + x <= right + margin) {
    const auto room = static_cast<std::size_t>(std::max(0.0f, right + margin - at.x - x) / narrowest) + 2;
    const int reserved =
        static_cast<int>(std::min({most_glyphs_per_text_call, static_cast<std::size_t>(end - p), room}));
    list.PrimReserve(6 * reserved, 4 * reserved);
    int drawn = 0;
    for (int n = 0; n < reserved && p < end && at.x + x <= right + margin; ++n) {
      unsigned int c = static_cast<unsigned char>(*p);
      p += c < 0x80 ? 1 : ImTextCharFromUtf8(&c, p, end);
      if (c == '\r') continue;
      const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(c));
      if (glyph == nullptr) continue;
      const float glyph_left = at.x + x;
      x += glyph->AdvanceX * scale;
      if (!glyph->Visible || glyph_left + glyph->AdvanceX * scale < left - margin) continue;
      list.PrimRectUV(ImVec2(glyph_left + glyph->X0 * scale, at.y + glyph->Y0 * scale),
                      ImVec2(glyph_left + glyph->X1 * scale, at.y + glyph->Y1 * scale),
                      ImVec2(glyph->U0, glyph->V0), ImVec2(glyph->U1, glyph->V1),
                      glyph->Colored ? untinted : colour);
      ++drawn;
    }
    list.PrimUnreserve(6 * (reserved - drawn), 4 * (reserved - drawn));
  }
}

// The glyphs of the rows that meet the list's clip rectangle, drawn with the text's corner at the point.
void draw_rows_in_clip(ImDrawList& list, std::string_view text, const TextRowIndex& index, ImVec2 at,
                       ImU32 colour) {
  const float size = ImGui::GetFontSize();
  const ImVec4 clip = list._CmdHeader.ClipRect;
  const ImVec2 corner(std::floor(at.x), std::floor(at.y));
  const float rows = static_cast<float>(index.rows.size());
  // A glyph may reach a row beyond its own line.
  const float first = std::clamp(std::floor((clip.y - corner.y) / size) - 1.0f, 0.0f, rows);
  const float last = std::clamp(std::floor((clip.w - corner.y) / size) + 2.0f, 0.0f, rows);
  for (auto r = static_cast<std::size_t>(first); r < static_cast<std::size_t>(last); ++r)
    draw_row_in_clip(list, text, index, r, ImVec2(corner.x, corner.y + static_cast<float>(r) * size), clip.x,
                     clip.z, colour);
}

// A short text goes to the toolkit as it is, with the wrap width given as its text-wrap position.
void show_short_text(std::string_view text, float wrap_width) {
  const bool wraps = std::isfinite(wrap_width);
  ImGui::PushTextWrapPos(wraps ? ImGui::GetCursorPosX() + std::max(wrap_width, 1.0f) : -1.0f);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
}

void show_text_item(std::string_view text, float wrap_width, const std::optional<ImVec4>& colour) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (window->SkipItems) return;
  if (text.size() <= longest_text_shown_directly) {
    if (colour) ImGui::PushStyleColor(ImGuiCol_Text, *colour);
    show_short_text(text, wrap_width);
    if (colour) ImGui::PopStyleColor();
    return;
  }
  const std::shared_ptr<const TextRowIndex> rows = kept_rows_of(text, wrap_width);
  const ImVec2 size = size_of(*rows);
  const ImVec2 at(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
  const ImRect box(at, ImVec2(at.x + size.x, at.y + size.y));
  ImGui::ItemSize(size, 0.0f);
  if (!ImGui::ItemAdd(box, 0)) return;
  const ImU32 drawn_colour = colour ? ImGui::GetColorU32(*colour) : ImGui::GetColorU32(ImGuiCol_Text);
  if ((drawn_colour & IM_COL32_A_MASK) == 0) return;
  draw_rows_in_clip(*window->DrawList, text, *rows, at, drawn_colour);
}

}  // namespace

void show_text(std::string_view text, std::optional<ImVec4> colour) {
  show_text_item(text, pushed_wrap_width(ImGui::GetCursorScreenPos(), false), colour);
}

void show_wrapped_text(std::string_view text, std::optional<ImVec4> colour) {
  show_text_item(text, pushed_wrap_width(ImGui::GetCursorScreenPos(), true), colour);
}

void show_text_wrapped_at(std::string_view text, float wrap_width, std::optional<ImVec4> colour) {
  show_text_item(text, wrap_width, colour);
}

ImVec2 measure_text(std::string_view text, float wrap_width) {
  const bool wraps = std::isfinite(wrap_width);
  if (text.size() <= longest_text_shown_directly)
    return ImGui::CalcTextSize(text.data(), text.data() + text.size(), false,
                               wraps ? std::max(wrap_width, 1.0f) : 0.0f);
  return size_of(*kept_rows_of(text, wrap_width));
}

}  // namespace vel
