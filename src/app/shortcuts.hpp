#pragma once

#include <string>

#include "app/app_state.hpp"
#include "app/services.hpp"

namespace vel {

// The keys without a letter that combinations use.
enum class NamedKey { None, Insert, Delete };

// A key combination: the modifiers it needs and one key, a letter unless a named key is given.
struct KeyCombination {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  char letter = 'a';  // 'a' to 'z'
  NamedKey named = NamedKey::None;
};

inline constexpr KeyCombination kRedoKeys{.ctrl = true, .shift = true, .letter = 'z'};
inline constexpr KeyCombination kUndoKeys{.ctrl = true, .letter = 'z'};
inline constexpr KeyCombination kSaveAsKeys{.ctrl = true, .shift = true, .letter = 's'};
inline constexpr KeyCombination kSaveKeys{.ctrl = true, .letter = 's'};
inline constexpr KeyCombination kOpenKeys{.ctrl = true, .letter = 'o'};
inline constexpr KeyCombination kNewKeys{.ctrl = true, .letter = 'n'};
inline constexpr KeyCombination kQuickExportKeys{.ctrl = true, .letter = 'j'};
inline constexpr KeyCombination kSearchReplaceKeys{.ctrl = true, .alt = true, .letter = 'f'};
inline constexpr KeyCombination kSearchKeys{.ctrl = true, .letter = 'f'};
inline constexpr KeyCombination kCutKeys{.ctrl = true, .letter = 'x'};
inline constexpr KeyCombination kCopyKeys{.ctrl = true, .letter = 'c'};
inline constexpr KeyCombination kPasteKeys{.ctrl = true, .letter = 'v'};
inline constexpr KeyCombination kCutOtherKeys{.shift = true, .named = NamedKey::Delete};
inline constexpr KeyCombination kCopyOtherKeys{.ctrl = true, .named = NamedKey::Insert};
inline constexpr KeyCombination kPasteOtherKeys{.shift = true, .named = NamedKey::Insert};
inline constexpr KeyCombination kDuplicateKeys{.ctrl = true, .letter = 'd'};
inline constexpr KeyCombination kSelectAllKeys{.ctrl = true, .letter = 'a'};

// "Ctrl+Alt+Shift+" as far as present, then the key's name: "Ctrl+Shift+S", "Shift+Delete".
std::string shortcut_text(const KeyCombination& keys);

// The first step of every frame, before any dialog: the document commands of the keyboard, also while a modal
// dialog is shown, then the edit actions of the clipboard keys (Ctrl+C, Ctrl+X, Ctrl+V and their
// equivalents Ctrl+Insert, Shift+Delete, Shift+Insert), Ctrl+D and Ctrl+A. Undo, redo and the edit actions
// leave a focused text field its own keys. A key that runs an edit action reaches nothing else this frame.
void run_shortcuts(AppState& state, const Services& services);

}  // namespace vel
