#pragma once

#include <array>
#include <optional>

#include "canvas/gestures/selection_rules.hpp"
#include "canvas/placement/canvas_drops.hpp"
#include "canvas/viewport.hpp"

namespace vel {

// What the pointer and the keys did to the canvas in this frame. The canvas is one toolkit item over its
// whole rectangle; which view item a click or a drag concerns is resolved afterwards from the canvas's own
// hit regions (`canvas_item_at`), where the region made last wins.
struct CanvasInput {
  bool hovered = false;          // the pointer is over the canvas and nothing lies above it
  std::optional<Point> pointer;  // the pointer position, when the toolkit knows one
  ScrollZoomInput scroll;        // no movement while the canvas is not hovered
  // A click of the primary or the secondary button completed on the canvas: released without dragging.
  std::array<bool, 2> clicked{};
  bool double_clicked = false;         // primary
  bool double_click_released = false;  // the click that ends a double click on the canvas completed
  BackgroundDrag drag;                 // the primary button's drag that began on the canvas
  Point drag_movement;                 // pointer movement of this frame while dragging
  bool escape = false;                 // Escape pressed while no text field has the keyboard
  bool rename_key = false;             // F2 pressed while no text field has the keyboard
  bool remove_key = false;             // Delete or Backspace pressed while no text field has the keyboard
  bool button_down = false;            // some pointer button is held
  bool released = false;               // some pointer button was released this frame
  std::optional<CanvasDrop> dropped;   // what a pane dragged here was released over the canvas
  std::optional<CanvasDrop> dragged;   // what a pane drags while the pointer is over the canvas
};

// Lays the canvas item over the rectangle (screen units, at the cursor of the current window) and reads the
// input of this frame. A pinch's factor zooms in place of Ctrl and the wheel. The drag state lives in the
// toolkit's widget memory of that item.
CanvasInput read_canvas_input(const Rect& rect, float pinch_factor);

}  // namespace vel
