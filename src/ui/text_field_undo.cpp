#include "ui/text_field_undo.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace vel {

void drop_undo_of_released_text_field() {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  ImGuiInputTextState& field = g.InputTextState;
  if (field.ID == 0 || field.ID == g.ActiveId) return;
  ImStb::StbUndoState& records = field.Stb.undostate;
  records.undo_point = 0;
  records.undo_char_point = 0;
  records.redo_point = STB_TEXTEDIT_UNDOSTATECOUNT;
  records.redo_char_point = STB_TEXTEDIT_UNDOCHARCOUNT;
}

void release_text_field() {
  ImGui::ClearActiveID();
  drop_undo_of_released_text_field();
}

}  // namespace vel
