#include "app/windows/check_message_list.hpp"

#include <imgui_internal.h>

#include <algorithm>

#include "ui/text_item.hpp"

namespace vel {

namespace {

// Measures every message again when the messages, the width they wrap at or the font changed.
void measure_messages(const std::vector<std::string>& messages, std::uint64_t generation, float wrap_width,
                      MessageTops& kept) {
  const float font_size = ImGui::GetFontSize();
  if (kept.generation == generation && kept.wrap_width == wrap_width && kept.font_size == font_size &&
      kept.tops.size() == messages.size() + 1)
    return;
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  kept = MessageTops{generation, wrap_width, font_size, {}};
  kept.tops.reserve(messages.size() + 1);
  kept.tops.push_back(0.0f);
  for (const std::string& message : messages)
    kept.tops.push_back(kept.tops.back() + measure_text(message, wrap_width).y + spacing);
}

}  // namespace

void show_message_list(const std::vector<std::string>& messages, std::uint64_t generation, MessageTops& kept,
                       const ImVec4& colour) {
  if (messages.empty() || ImGui::GetCurrentWindow()->SkipItems) return;
  // The width a wrapped text takes from the start of a line, as the text item wraps it.
  measure_messages(messages, generation, ImGui::CalcWrapWidthForPos(ImGui::GetCursorScreenPos(), 0.0f), kept);
  const ImGuiWindow& window = *ImGui::GetCurrentWindow();
  const float start = ImGui::GetCursorPosY();
  // The clip rectangle in the window's content coordinates, as the cursor counts them.
  const float seen_top = window.ClipRect.Min.y - window.Pos.y + window.Scroll.y - start;
  const float seen_bottom = window.ClipRect.Max.y - window.Pos.y + window.Scroll.y - start;
  const auto first =
      std::upper_bound(kept.tops.begin() + 1, kept.tops.end(), seen_top) - kept.tops.begin() - 1;
  for (auto i = static_cast<std::size_t>(first); i < messages.size() && kept.tops[i] < seen_bottom; ++i) {
    ImGui::SetCursorPosY(start + kept.tops[i]);
    show_wrapped_text(messages[i], colour);
  }
  // The room of all messages, as if each had been drawn: the cursor stands below the last one.
  ImGui::SetCursorPosY(start + kept.tops.back() - ImGui::GetStyle().ItemSpacing.y);
  ImGui::Dummy(ImVec2(0.0f, 0.0f));
}

}  // namespace vel
