#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/catalogue.hpp"
#include "model/id.hpp"
#include "ui/painter/painter.hpp"
#include "ui/text_labels.hpp"

namespace vel {

// Small pieces the panes are built of, on the toolkit's current window.

// Scopes the toolkit's ids that follow under the record's id.
void push_id(const Id& id);

// What text fields bound to the document did in one frame, so that the pane can note the change itself.
struct FieldEdit {
  bool typed = false;           // the text changed
  bool holds_keyboard = false;  // a field is or was just active: the frame's keys went there
  bool took_pointer = false;    // the pointer was on a field: a click there changes nothing
};
// Takes in what the last item, a text field that answered `typed`, did.
void take_field_edit(FieldEdit& edit, bool typed);

// A colour of the style (an ImGuiCol_ index) as the painters take it.
Colour style_colour(int style_colour_index);

// Section titles: the atlas holds one face only, so the text is drawn a second time one pixel to the right.
void show_strong_label(std::string_view text);
// A section title cut with "…" to the rest of the row, shown whole on hover.
void show_strong_fitted_label(std::string_view text);

// Hints in the dimmed text style, wrapped at the pane's width.
void show_weak_wrapped(std::string_view text);
// A hint in the dimmed text style cut with "…" to the rest of the row, shown whole on hover.
void show_weak_fitted_label(std::string_view text);

// A space of the given size in the row that the function paints into, given the space's screen rectangle
// and the style's text colour.
void show_symbol(float width, float height, const std::function<void(Painter&, const Rect&, Colour)>& paint);
// The kind's symbol in a 16 by 16 square, shrunk by 1 on every side.
void show_element_symbol(ElementType kind);

// Radio buttons in a row, one per value, bound to the value.
void routing_radio_row(Routing& routing);
void access_kind_radio_row(AccessKind& kind);

}  // namespace vel
