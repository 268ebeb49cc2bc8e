#include "ui/text_item.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "ui/text_clip.hpp"
#include "ui/text_layout.hpp"
#include "ui/text_layout_cache.hpp"

namespace vel {
namespace {

// The rows of long texts, kept for the toolkit's context from one frame to the next.
TextLayoutCache& kept_layouts() {
  struct Kept {
    const ImGuiContext* context = nullptr;
    int frame = -1;
    TextLayoutCache layouts;
  };
  static Kept kept;
  const ImGuiContext* context = ImGui::GetCurrentContext();
  const int frame = ImGui::GetFrameCount();
  if (kept.context != context) {
    kept.layouts = TextLayoutCache();
    kept.context = context;
  } else if (kept.frame != frame) {
    kept.layouts.next_frame();
  }
  kept.frame = frame;
  return kept.layouts;
}

LaidOutText kept_layout(std::string_view text, float wrap_width) {
  return kept_layouts().layout(*ImGui::GetFont(), text, ImGui::GetFontSize(), wrap_width,
                               placeholder_text_colour, TextAlign::Left);
}

// The width a wrapped text of the toolkit wraps at from the point, at its text-wrap position; endless when
// none is pushed.
float pushed_wrap_width(const ImVec2& from, bool wrap_at_edge) {
  const float wrap_pos = ImGui::GetCurrentWindow()->DC.TextWrapPos;
  if (wrap_pos < 0.0f && !wrap_at_edge) return no_wrap;
  return ImGui::CalcWrapWidthForPos(from, wrap_pos < 0.0f ? 0.0f : wrap_pos);
}

// The glyphs of the rows that meet the list's clip rectangle, drawn with the text's corner at the point;
// each call reserves room for at most a chunk of glyphs.
void draw_rows_in_clip(ImDrawList& list, const LaidOutText& laid_out, ImVec2 at, ImU32 colour) {
  const ImFont& font = *ImGui::GetFont();
  const float scale = ImGui::GetFontSize() / font.FontSize;
  const ImU32 untinted = colour | ~IM_COL32_A_MASK;
  const ImVec4 clip = list._CmdHeader.ClipRect;
  const Point corner{std::floor(at.x), std::floor(at.y)};
  for_each_row_in_clip(laid_out, corner, 0.0f, Rect{{clip.x, clip.y}, {clip.z, clip.w}},
                       [&](const TextRow& row, std::span<const Glyph> glyphs) {
                         const float x = corner.x + row.position.x, y = corner.y + row.position.y;
                         while (!glyphs.empty()) {
                           const std::span<const Glyph> chunk =
                               glyphs.first(std::min(glyphs.size(), most_glyphs_per_text_call));
                           glyphs = glyphs.subspan(chunk.size());
                           const int reserved = static_cast<int>(chunk.size());
                           list.PrimReserve(6 * reserved, 4 * reserved);
                           int drawn = 0;
                           for (const Glyph& glyph : chunk) {
                             if (glyph.character == U'\r') continue;
                             const ImFontGlyph* shape = font.FindGlyph(static_cast<ImWchar>(
                                 glyph.character <= IM_UNICODE_CODEPOINT_MAX ? glyph.character
                                                                             : IM_UNICODE_CODEPOINT_INVALID));
                             if (shape == nullptr || !shape->Visible) continue;
                             const float left = x + glyph.x;
                             list.PrimRectUV(ImVec2(left + shape->X0 * scale, y + shape->Y0 * scale),
                                             ImVec2(left + shape->X1 * scale, y + shape->Y1 * scale),
                                             ImVec2(shape->U0, shape->V0), ImVec2(shape->U1, shape->V1),
                                             shape->Colored ? untinted : colour);
                             ++drawn;
                           }
                           list.PrimUnreserve(6 * (reserved - drawn), 4 * (reserved - drawn));
                         }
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
  const float width = std::isfinite(wrap_width) ? std::max(wrap_width, 1.0f) : no_wrap;
  const LaidOutText laid_out = kept_layout(text, width);
  const float font_size = ImGui::GetFontSize();
  const ImVec2 size(std::floor(laid_out.size.x + 0.95f), std::max(laid_out.size.y, font_size));
  const ImVec2 at(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
  const ImRect box(at, ImVec2(at.x + size.x, at.y + size.y));
  ImGui::ItemSize(size, 0.0f);
  if (!ImGui::ItemAdd(box, 0)) return;
  const ImU32 drawn_colour = colour ? ImGui::GetColorU32(*colour) : ImGui::GetColorU32(ImGuiCol_Text);
  if ((drawn_colour & IM_COL32_A_MASK) == 0) return;
  draw_rows_in_clip(*window->DrawList, laid_out, at, drawn_colour);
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
  const LaidOutText laid_out = kept_layout(text, wraps ? std::max(wrap_width, 1.0f) : no_wrap);
  return ImVec2(std::floor(laid_out.size.x + 0.95f), std::max(laid_out.size.y, ImGui::GetFontSize()));
}

}  // namespace vel
