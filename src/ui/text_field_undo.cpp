/*
 * Empties the toolkit's kept undo records by resetting their indices; text and cursor stay.
 */
#include "ui/text_field_undo.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace vel {

void drop_undo_of_text_field(ImGuiID field) {
  if (field == 0) return;
  ImGuiInputTextState* edit = ImGui::GetInputTextState(field);
  if (!edit) return;
  ImStb::StbUndoState& records = edit->Stb.undostate;
  records.undo_point = 0;
  records.undo_char_point = 0;
  // Redo records stack down from the array's end, so the full count means none.
  records.redo_point = STB_TEXTEDIT_UNDOSTATECOUNT;
  records.redo_char_point = STB_TEXTEDIT_UNDOCHARCOUNT;
}

void drop_undo_of_released_text_field() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  if (g.InputTextState.ID != g.ActiveId) drop_undo_of_text_field(g.InputTextState.ID);
}

void release_text_field() {
  // Comes first, since the drop below spares an active field's records.
  ImGui::ClearActiveID();
  drop_undo_of_released_text_field();
}

}  // namespace vel
