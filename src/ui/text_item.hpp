#pragma once

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace vel {

// The one way a text of the document or the user becomes an item of the current window. The item takes
// the text's whole size, so that scrolling and the layout after it stay right, but only the rows that meet
// the window's clip rectangle, and of those only the glyphs in it, are drawn, in drawing calls well under
// what the toolkit can index however long the text. A long text is laid out as the canvas lays out its
// labels, and its layout kept from one frame to the next (by the text, its font, size and wrap width), so an
// unchanged text does not cost its length each frame.

// Unwrapped, unless a text-wrap position is pushed (as the toolkit's plain text does); in the colour, or the
// style's text colour without one.
void show_text(std::string_view text, std::optional<ImVec4> colour = std::nullopt);

// Wrapped at the pushed text-wrap position, or at the window's edge without one (as the toolkit's wrapped
// text does).
void show_wrapped_text(std::string_view text, std::optional<ImVec4> colour = std::nullopt);

// Wrapped at the width from where the item starts (no wrap when the width is endless).
void show_text_wrapped_at(std::string_view text, float wrap_width,
                          std::optional<ImVec4> colour = std::nullopt);

// The size the text takes unwrapped, or wrapped at the width: a long text's kept rows are measured, not the
// text again.
ImVec2 measure_text(std::string_view text, float wrap_width);

// Glyphs one drawing call of a shown text holds at most.
inline constexpr std::size_t most_glyphs_per_text_call = 4096;
// Texts up to this many bytes go to the toolkit as they are: no call of theirs nears its limit.
inline constexpr std::size_t longest_text_shown_directly = 1024;

}  // namespace vel
