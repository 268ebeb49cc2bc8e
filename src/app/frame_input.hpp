#pragma once

namespace vel {

// What the per-frame update asks of the toolkit's input state, inside a frame.

// A key, a typed character or a pointer button was pressed or released in this frame.
bool frame_has_input_events();
// A pointer button was pressed or released in this frame.
bool frame_has_pointer_events();
// A key was pressed or released, or a character typed, in this frame.
bool frame_has_key_events();
// A key was pressed or a character typed in this frame: what a text field acts on.
bool frame_has_key_presses();

// Some pointer button is held down.
bool pointer_button_held();

// A text field holds the keyboard focus (it did at the start of the frame, or took it during the frame).
bool text_field_has_focus();

}  // namespace vel
