#include "app/shortcuts.hpp"

#include <imgui.h>

#include <cctype>

#include "app/commands/document_commands.hpp"
#include "app/commands/edit_actions.hpp"
#include "app/commands/export_commands.hpp"
#include "app/frame_input.hpp"
#include "app/panes/canvas_search.hpp"
#include "ui/text_field_undo.hpp"

namespace vel {

namespace {

int key_index(const KeyCombination& keys, const Keyboard& keyboard) {
  switch (keys.named) {
    case NamedKey::Insert:
      return ImGui::GetKeyIndex(ImGuiKey_Insert);
    case NamedKey::Delete:
      return ImGui::GetKeyIndex(ImGuiKey_Delete);
    case NamedKey::None:
      break;
  }
  return keyboard.key_of_letter(keys.letter);
}

// A press that holds more modifiers than the combination still matches it, so longer combinations are tested
// first.
bool pressed(const KeyCombination& keys, const Keyboard& keyboard) {
  const ImGuiIO& io = ImGui::GetIO();
  if ((keys.ctrl && !io.KeyCtrl) || (keys.alt && !io.KeyAlt) || (keys.shift && !io.KeyShift)) return false;
  return ImGui::IsKeyPressed(key_index(keys, keyboard), false);
}

// The press no longer reads as new for the rest of the frame.
void consume(const KeyCombination& keys, const Keyboard& keyboard) {
  ImGuiIO& io = ImGui::GetIO();
  io.KeysDownDuration[key_index(keys, keyboard)] = io.DeltaTime;
}

// A text field that holds the keyboard writes its own copy of the text back on every frame, over whatever a
// file key changed or put in its place, so it lets go before the key acts.
bool pressed_on_the_file(const KeyCombination& keys, const Keyboard& keyboard) {
  if (!pressed(keys, keyboard)) return false;
  release_text_field();
  return true;
}

}  // namespace

std::string shortcut_text(const KeyCombination& keys) {
  std::string text;
  if (keys.ctrl) text += "Ctrl+";
  if (keys.alt) text += "Alt+";
  if (keys.shift) text += "Shift+";
  switch (keys.named) {
    case NamedKey::Insert:
      return text + "Insert";
    case NamedKey::Delete:
      return text + "Delete";
    case NamedKey::None:
      break;
  }
  text += static_cast<char>(std::toupper(static_cast<unsigned char>(keys.letter)));
  return text;
}

void run_shortcuts(AppState& state, const Services& services) {
  const Keyboard& keyboard = services.keyboard;
  FileDialogs& dialogs = services.file_dialogs;
  if (!text_field_has_focus()) {
    if (pressed(kRedoKeys, keyboard)) {
      redo(state);
    } else if (pressed(kUndoKeys, keyboard)) {
      undo(state);
    }
  }
  if (pressed_on_the_file(kSaveAsKeys, keyboard)) {
    save_document_as(state, dialogs);
  } else if (pressed_on_the_file(kSaveKeys, keyboard)) {
    save_document_in_place(state, dialogs);
  }
  if (pressed_on_the_file(kOpenKeys, keyboard)) request_file_action(state, dialogs, FileAction::Open);
  if (pressed_on_the_file(kNewKeys, keyboard)) request_file_action(state, dialogs, FileAction::New);
  if (pressed(kQuickExportKeys, keyboard)) quick_export_jpg(state, dialogs, *ImGui::GetFont());
  if (pressed(kSearchReplaceKeys, keyboard)) {
    open_search(state, true);
  } else if (pressed(kSearchKeys, keyboard)) {
    open_search(state, false);
  }
  if (text_field_has_focus()) return;
  // The clipboard keys first, then duplicate and select all; each runs on the document the one before left.
  constexpr std::pair<KeyCombination, EditAction> edit_keys[] = {
      {kCopyKeys, EditAction::Copy},
      {kCopyOtherKeys, EditAction::Copy},
      {kCutKeys, EditAction::Cut},
      {kCutOtherKeys, EditAction::Cut},
      {kPasteKeys, EditAction::Paste},
      {kPasteOtherKeys, EditAction::Paste},
      {kDuplicateKeys, EditAction::Duplicate},
      {kSelectAllKeys, EditAction::SelectAll},
  };
  for (const auto& [keys, action] : edit_keys) {
    if (!pressed(keys, keyboard)) continue;
    consume(keys, keyboard);
    run_edit_action(state, action);
  }
}

}  // namespace vel
