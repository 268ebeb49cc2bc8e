#pragma once

namespace vel {

// What the per-frame update asks of the toolkit's input state, inside a frame.

// A key, a typed character or a pointer button was pressed or released in this frame.
bool frame_has_input_events();

// Some pointer button is held down.
bool pointer_button_held();

// A text field holds the keyboard focus (it did at the start of the frame, or took it during the frame).
bool text_field_has_focus();

}  // namespace vel
