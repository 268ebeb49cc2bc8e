/*
 * Replays the active text field's undo and redo records on a text length alone, without touching
 * the field, and words the first record that does not fit.
 */
#include "support/text_field_records.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace vel::test {

std::optional<std::string> misfit_text_field_records() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  const ImGuiInputTextState& field = g.InputTextState;
  if (field.ID == 0 || field.ID != g.ActiveId) return std::nullopt;
  const ImStb::StbUndoState& records = field.Stb.undostate;
  // Advances the length only when the record fits: at length 10, deleting 2 at 8 and inserting 5
  // gives 13.
  const auto fits = [](const ImStb::StbUndoRecord& record, int& length) {
    if (record.where < 0 || record.delete_length < 0 || record.insert_length < 0 ||
        record.where + record.delete_length > length)
      return false;
    length += record.insert_length - record.delete_length;
    return true;
  };
  int length = field.CurLenW;
  // Undo records run from the newest, just below undo_point, down to 0.
  for (int i = records.undo_point - 1; i >= 0; --i)
    if (!fits(records.undo_rec[i], length))
      return "the field's own undo record " + std::to_string(i) + " of " +
             std::to_string(records.undo_point) + " does not fit its text of " + std::to_string(length) +
             " characters";
  // Redo starts from the current text again, not from where the undo walk ended.
  length = field.CurLenW;
  for (int i = records.redo_point; i < STB_TEXTEDIT_UNDOSTATECOUNT; ++i)
    if (!fits(records.undo_rec[i], length))
      return "the field's own redo record " + std::to_string(i - records.redo_point) +
             " does not fit its text of " + std::to_string(length) + " characters";
  return std::nullopt;
}

}  // namespace vel::test
