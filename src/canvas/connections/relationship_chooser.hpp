#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// The popup in which the user picks the kind of a drawn AutoRelationship connection.

// Whether both ends of the chooser exist and the view shows them.
bool relationship_chooser_ends_shown(const Model& model, const Diagram& view,
                                     const RelationshipChooser& chooser);

// What the chooser's popup saw this frame.
struct ChooserEvents {
  std::optional<RelationshipType> chosen;
  bool escape = false;
  bool pressed_outside = false;  // a pointer button went down outside the popup
};

// A choice closes the chooser and makes the relationship; Escape closes it; so does a press outside once it
// had been shown on an earlier frame (`frames_before` not 0), so that the release which opened it cannot
// close it. Answers whether a relationship was made.
bool resolve_relationship_chooser(CanvasState& state, Model& model, Diagram& view,
                                  const ChooserEvents& events, std::uint8_t frames_before);

// The blue dashed line between the centres of the chooser's two nodes.
void paint_chooser_line(Painter& painter, const Diagram& view, const CanvasState& state);

// One row of the popup: a sample of the relationship in a 20 x 20 square and its name; answers whether it
// was clicked or activated from the keyboard.
bool relationship_choice_row(const RelationshipType& candidate, Colour line, Colour background);

// The popup's content: the heading "{} naar {}" and one row per candidate, in order; answers the chosen one.
std::optional<RelationshipType> relationship_chooser_popup(const Element& source, const Element& target,
                                                           std::span<const RelationshipType> candidates,
                                                           Colour line, Colour background);

// The open chooser of this frame, after the canvas is painted: closed at once when an end has gone, else
// shown in front of everything beside where the drag ended and resolved. Answers whether a relationship was
// made.
bool show_relationship_chooser(CanvasState& state, Model& model, Diagram& view, bool escape);

}  // namespace vel
