#include "ui/text_item.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "ui/text_clip.hpp"
#include "ui/text_layout.hpp"
#include "ui/text_layout_cache.hpp"

namespace vel {
namespace {

// A long text's rows in the current font, kept from one frame to the next; the colour is given when it is
// drawn.
LaidOutText kept_layout_of(std::string_view text, float wrap_width) {
  return toolkit_frame_layouts().layout(*ImGui::GetFont(), text, ImGui::GetFontSize(),
                                        std::isfinite(wrap_width) ? wrap_width : no_wrap,
                                        placeholder_text_colour, TextAlign::Left);
}

// The room the rows take in a window: whole pixels across, and no row for the empty one after a line feed
// that ends the text, as the window's own texts measure.
ImVec2 size_of(const LaidOutText& layout) {
  std::size_t rows = layout.rows.size();
  if (layout.rows.text().ends_with('\n')) --rows;
  return ImVec2(std::floor(layout.size.x + 0.95f), static_cast<float>(rows) * ImGui::GetFontSize());
}

// The width a wrapped text of the toolkit wraps at from the point, at its text-wrap position; endless when
// none is pushed.
float pushed_wrap_width(const ImVec2& from, bool wrap_at_edge) {
  const float wrap_pos = ImGui::GetCurrentWindow()->DC.TextWrapPos;
  if (wrap_pos < 0.0f && !wrap_at_edge) return no_wrap;
  return ImGui::CalcWrapWidthForPos(from, wrap_pos < 0.0f ? 0.0f : wrap_pos);
}

// Draws the glyphs with their row's top-left corner at the point, each call reserving room for at most a
// chunk of them.
void draw_glyphs(ImDrawList& list, std::span<const Glyph> glyphs, ImVec2 row, ImU32 colour) {
  const ImFont& font = *ImGui::GetFont();
  const float scale = ImGui::GetFontSize() / font.FontSize;
  const ImU32 untinted = colour | ~IM_COL32_A_MASK;
  while (!glyphs.empty()) {
    const std::span<const Glyph> chunk = glyphs.first(std::min(glyphs.size(), most_glyphs_per_text_call));
    glyphs = glyphs.subspan(chunk.size());
    const int reserved = static_cast<int>(chunk.size());
    list.PrimReserve(6 * reserved, 4 * reserved);
    int drawn = 0;
    for (const Glyph& g : chunk) {
      const ImFontGlyph* glyph = g.font_glyph;
      if (glyph == nullptr || !glyph->Visible) continue;
      const float left = row.x + g.x;
      list.PrimRectUV(ImVec2(left + glyph->X0 * scale, row.y + glyph->Y0 * scale),
                      ImVec2(left + glyph->X1 * scale, row.y + glyph->Y1 * scale),
                      ImVec2(glyph->U0, glyph->V0), ImVec2(glyph->U1, glyph->V1),
                      glyph->Colored ? untinted : colour);
      ++drawn;
    }
    list.PrimUnreserve(6 * (reserved - drawn), 4 * (reserved - drawn));
  }
}

// The glyphs of the rows that meet the list's clip rectangle, drawn with the text's corner at the point.
void draw_rows_in_clip(ImDrawList& list, const LaidOutText& layout, ImVec2 at, ImU32 colour) {
  const ImVec4 clip = list._CmdHeader.ClipRect;
  const Point corner{std::floor(at.x), std::floor(at.y)};
  std::vector<Glyph> glyphs;
  for_each_row_in_clip(
      layout, corner, 0.0f, Rect{{clip.x, clip.y}, {clip.z, clip.w}}, [&](const RowSpan& part) {
        glyphs.clear();
        layout.rows.append_glyphs(part, glyphs);
        draw_glyphs(list, glyphs, ImVec2(corner.x + part.position.x, corner.y + part.position.y), colour);
      });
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
  const LaidOutText layout = kept_layout_of(text, wrap_width);
  const ImVec2 size = size_of(layout);
  const ImVec2 at(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
  const ImRect box(at, ImVec2(at.x + size.x, at.y + size.y));
  ImGui::ItemSize(size, 0.0f);
  if (!ImGui::ItemAdd(box, 0)) return;
  const ImU32 drawn_colour = colour ? ImGui::GetColorU32(*colour) : ImGui::GetColorU32(ImGuiCol_Text);
  if ((drawn_colour & IM_COL32_A_MASK) == 0) return;
  draw_rows_in_clip(*window->DrawList, layout, at, drawn_colour);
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
  return size_of(kept_layout_of(text, wrap_width));
}

}  // namespace vel
