#pragma once

#include <optional>
#include <vector>

#include "app/app_state.hpp"
#include "app/services.hpp"

namespace vel {

// Begins the modal dialog of the id, centred, opened again on every frame on which it is asked for, above the
// dialogs begun before it; a width above zero fixes its width. Ends with end_modal when it returns true.
bool begin_modal(const char* id, float width = 0.0f);
void end_modal();
// Ends the frame's dialogs, after the last one, and closes those that were not drawn.
void end_modal_dialogs();

// Escape closes the innermost open popup (a menu, a drop-down list, a context menu, a popup inside a dialog)
// and is used up by it, so that nothing below reacts to the same press and the next click counts. A modal
// dialog is left to its own buttons, and a text field being edited keeps its Escape.
void close_innermost_popup_on_escape();

// The dialog's heading, larger than its text.
void dialog_heading(const char* text);

// Buttons laid out from the right edge leftward, the first label at the edge; gives the index of the clicked
// one.
std::optional<std::size_t> right_aligned_buttons(const std::vector<const char*>& labels,
                                                 const std::vector<bool>& enabled, float right_edge);

// The dialog "niet-opgeslagen" ("Wijzigingen opslaan?"), shown while a file action waits; its choice is
// applied on the frame of the click.
void show_unsaved_changes_dialog(AppState& state, const Services& services);

// The dialog "bestand-gewijzigd" ("Bestand gewijzigd"), shown while a save waits because the file changed on
// disk: "Opslaan" writes it as any save does, "Annuleren" leaves file and document as they are.
void show_overwrite_question_dialog(AppState& state);

// The dialog "importmeldingen", shown while the messages of the last exchange import are not empty; "OK"
// empties them.
void show_import_messages_dialog(AppState& state);

}  // namespace vel
