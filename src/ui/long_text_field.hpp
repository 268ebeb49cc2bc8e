#pragma once

#include <imgui.h>

#include <string>

namespace vel {

// The toolkit's text fields on a std::string, for texts of any length. The toolkit reads and lays out the
// whole text of a field on every frame, active or not; while such a field is not being edited, and cannot
// take the keyboard in this frame, it is handed only the part of a long text it can show. In a frame in which
// it may take the keyboard (a click on it, Tab, the program's request) it is handed the whole text, so that
// what is typed in that same frame, and its undo, belong to the whole text.
bool input_text(const char* label, std::string& text, ImGuiInputTextFlags flags = 0,
                ImGuiInputTextCallback callback = nullptr, void* user_data = nullptr);
bool input_text_with_hint(const char* label, const char* hint, std::string& text,
                          ImGuiInputTextFlags flags = 0);
bool input_text_multiline(const char* label, std::string& text, const ImVec2& size,
                          ImGuiInputTextFlags flags = 0);

}  // namespace vel
