#pragma once

#include <optional>
#include <span>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// Drawing a connection by dragging from a source node to a target node in one of the six drawing modes.

inline constexpr Colour band_grey = rgb(160, 160, 160);
inline constexpr Colour band_green = rgb(0, 255, 0);
inline constexpr Colour band_red = rgb(255, 0, 0);

// DrawRelationship, AutoRelationship, DrawBpmnFlow, DrawErdRelationship, DrawOrgLink and DrawDmnRequirement.
bool is_drawing_mode(const CanvasMode& mode);

// A drag that begins on a node in a drawing mode draws from its element.
void start_connection_drawing(CanvasState& state, const Id& element);

// A connection being drawn ends without anything made once the mode is no longer the one it began in.
void end_stale_connection_drawing(CanvasState& state);

// The hint of the rubber band: grey without an existing target element, red without the source element,
// else green when the mode could connect the two and red when it could not. The release does not rely on it.
Colour rubber_band_colour(const Model& model, const CanvasMode& mode, const Id& source,
                          const std::optional<Id>& target);

// A pointer release in a drawing mode ends the drawing; over a node (the source itself included) the mode's
// operation runs from the source to it, and what it makes becomes the selection or its refusal the status.
// An AutoRelationship release opens the chooser instead. Answers whether the document changed.
bool finish_connection_drawing(CanvasState& state, Document& document, Diagram& view,
                               std::optional<Point> pointer, std::span<const Id> keep);

// The dashed band from the centre of the source node to the pointer, while a connection is drawn.
void paint_rubber_band(Painter& painter, const Model& model, const Diagram& view, const CanvasState& state,
                       std::optional<Point> pointer);

}  // namespace vel
