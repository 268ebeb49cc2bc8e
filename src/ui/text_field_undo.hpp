#pragma once

#include <imgui.h>

namespace vel {

// A text field's own undo records fit only the text they were made on, while the toolkit keeps the records of
// the last field that held the keyboard and takes them up again when that field takes the keyboard anew,
// whatever its text became in between. So the records of a field that no longer holds the keyboard are
// dropped: once a frame, after the toolkit's new frame and before any widget, and whenever the program takes
// the keyboard from a field. A field's undo and redo then act only on the edits made since it took the
// keyboard; its cursor is kept, within its text.
void drop_undo_of_released_text_field();

// Drops the undo and redo records the toolkit keeps, if it keeps those of the field of that id.
void drop_undo_of_text_field(ImGuiID field);

// Takes the keyboard from the text field that holds it, for a command that changes the document: the field
// writes its own copy of the text back on every frame it holds the keyboard, over the change.
void release_text_field();

}  // namespace vel
