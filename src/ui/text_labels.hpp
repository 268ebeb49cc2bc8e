#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

// Labels of the user's texts on the toolkit's current window. A text is shown as written: a name may hold
// "##", which the toolkit's own labels would take for the start of an id, or be empty. A text that does not
// fit its room is cut with "…" and shown whole on hover, as far as the screen holds it. However long the
// text, only as much of it is read as its room can show, and no drawing call holds more glyphs than the
// toolkit can index.

// The most characters a row of the width holds at the font size in the current font (no fewer than one):
// a text of more is surely wider. Never more than one drawing call can hold.
std::size_t most_characters_in(float width, float font_size);

// The text's first characters, at most the count of them; never a part of one.
std::string_view leading_characters(std::string_view text, std::size_t count);

// The text cut at the end with "…" so that it is no wider than the width, at the font size.
std::string fit_text(std::string_view text, float max_width, float font_size);

// The text cut with "…" to the screen's width: a label as wide as its text is never seen wider.
std::string fit_text_to_screen(std::string_view text);

// The whole text as the tooltip of the last item, when that shows it cut and the pointer is on it.
void show_whole_on_hover(std::string_view shown, std::string_view text);
// The tooltip of the last item while the pointer is on it: the whole text when it shows cut, then the note
// (none when empty) on a line of its own. Both wrap to the screen's width; past the rows the screen holds
// the text ends with "…".
void show_whole_with_note_on_hover(std::string_view shown, std::string_view text, std::string_view note);

// A label of the text cut to the screen's width, whole on hover: for a window sized to its content.
void show_screen_wide_label(std::string_view text);
// A label of the text cut to the rest of the row, whole on hover.
void show_text_in_row(std::string_view text);
// A label of the text wrapped to the width (without one, the rest of the row), ending with "…" after the
// rows the screen holds, whole on hover. Drawn in the style's colour of the index (without one, the text's).
void show_wrapped_label(std::string_view text, int style_colour = 0, float wrap_width = 0.0f);

// A label of the text in at most the width.
void show_fitted_label(std::string_view text, float width);

// A selectable entry showing the text; the caller scopes the id. The entry is as wide as the text, or with
// `fill_row` spans the rest of the row, the text cut to it. Answers a click.
bool show_selectable_label(std::string_view text, bool selected, bool fill_row = false);

// A selectable entry showing the text cut to at most the width, whole on hover; the caller scopes the id.
// Answers a click.
bool show_selectable_label_within(std::string_view text, bool selected, float max_width);

// An entry of an open menu showing the text (cut to the screen), greyed and inert unless enabled; choosing it
// closes the menu. The caller scopes the id. Answers the choice.
bool show_menu_entry_label(std::string_view text, bool enabled);

// A collapsing section header titled with the text, its title cut to the row; the toolkit keeps its open
// state under the id of the text. Answers whether the section is open.
bool show_section_header(std::string_view text, int tree_node_flags);

// A combo box whose closed face shows the text, cut to the face; the label gives the id and, unless it
// starts with "##", the caption beside the box. Answers whether the box is open, as the toolkit's does.
bool begin_text_combo(const char* label, std::string_view text);

}  // namespace vel
