#include "app/windows/modal_dialogs.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "app/commands/document_commands.hpp"
#include "app/frame_input.hpp"
#include "ui/text_item.hpp"
#include "ui/text_labels.hpp"
#include "ui/text_layout.hpp"

namespace vel {

namespace {

enum class UnsavedChoice { None, Save, DontSave, Cancel };

constexpr float kHeadingScale = 1.25f;

UnsavedChoice draw_unsaved_changes() {
  UnsavedChoice choice = UnsavedChoice::None;
  if (!begin_modal("niet-opgeslagen")) return choice;
  dialog_heading("Wijzigingen opslaan?");
  ImGui::TextUnformatted("De repository heeft wijzigingen die nog niet zijn opgeslagen.");
  ImGui::Dummy(ImVec2(0.0f, 8.0f));
  if (ImGui::Button("Opslaan")) choice = UnsavedChoice::Save;
  ImGui::SameLine();
  if (ImGui::Button("Niet opslaan")) choice = UnsavedChoice::DontSave;
  ImGui::SameLine();
  if (ImGui::Button("Annuleren")) choice = UnsavedChoice::Cancel;
  end_modal();
  return choice;
}

constexpr float kMessagesMaxHeight = 300.0f;
constexpr float kMessagesMaxWidth = 720.0f;

// A message as its line shows it: a name in it may be of any length, and more than the screen's width is
// never seen.
std::string bullet(const std::string& message) {
  return fit_text_to_screen("• " + message);
}

// The scrolling list is sized to its lines, up to its limits; a dialog that fits its content cannot give a
// child the remaining width.
ImVec2 messages_area_size(const std::vector<std::string>& messages) {
  const ImGuiStyle& style = ImGui::GetStyle();
  float width = 0.0f;
  for (const auto& message : messages) width = std::max(width, measure_text(bullet(message), no_wrap).x);
  float height = static_cast<float>(messages.size()) * ImGui::GetTextLineHeightWithSpacing();
  return ImVec2(std::min(width + style.ScrollbarSize + 2.0f * style.WindowPadding.x, kMessagesMaxWidth),
                std::min(height + 2.0f * style.WindowPadding.y, kMessagesMaxHeight));
}

}  // namespace

// A modal dialog exists exactly while its state does: it is opened again on every frame on which it is asked
// for, sits centred above a backdrop that takes every click, and has no title bar or close box, so that only
// its own buttons end it (Escape and clicks beside it do nothing). It is opened inside the dialogs begun
// before it in the frame, so that several dialogs stack, the later above the earlier; one whose dialog was
// not drawn in a frame is closed at the end of that frame's dialogs.
bool begin_modal(const char* id, float width) {
  if (!ImGui::IsPopupOpen(id)) ImGui::OpenPopup(id);
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  if (width > 0.0f) ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0.0f), ImVec2(width, FLT_MAX));
  return ImGui::BeginPopupModal(id, nullptr,
                                ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize |
                                    ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
}

void close_innermost_popup_on_escape() {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  ImGuiIO& io = ImGui::GetIO();
  const int escape = ImGui::GetKeyIndex(ImGuiKey_Escape);
  if (g.OpenPopupStack.empty() || text_field_has_focus() || !ImGui::IsKeyPressed(escape, false)) return;
  const ImGuiWindow* innermost = g.OpenPopupStack.back().Window;
  if (innermost == nullptr || (innermost->Flags & ImGuiWindowFlags_Modal) != 0) return;
  ImGui::ClosePopupToLevel(g.OpenPopupStack.Size - 1, true);
  io.KeysDownDuration[escape] = io.DeltaTime;
}

void end_modal() {
  // The dialog stays begun until end_modal_dialogs, so that a later dialog opens inside it.
}

void end_modal_dialogs() {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  const int begun = g.BeginPopupStack.Size;
  for (int i = 0; i < begun; ++i) ImGui::EndPopup();
  // Menus and other popups of the panes stay open; only a dialog that was not drawn is closed.
  for (int level = begun; level < g.OpenPopupStack.Size; ++level) {
    const ImGuiWindow* window = g.OpenPopupStack[level].Window;
    if (window != nullptr && (window->Flags & ImGuiWindowFlags_Modal) != 0) {
      ImGui::ClosePopupToLevel(level, false);
      break;
    }
  }
  // The toolkit keeps the pointer from what lies behind a dialog only from the dialog's second frame; on its
  // first, a tooltip appearing behind it would fail the toolkit's check and end the program.
  const ImGuiWindow* modal = ImGui::GetTopMostPopupModal();
  if (modal != nullptr && !modal->WasActive) {
    g.HoveredWindow = nullptr;
    g.HoveredWindowUnderMovingWindow = nullptr;
  }
}

std::optional<std::size_t> right_aligned_buttons(const std::vector<const char*>& labels,
                                                 const std::vector<bool>& enabled, float right_edge) {
  const ImGuiStyle& style = ImGui::GetStyle();
  float x = right_edge;
  std::optional<std::size_t> clicked;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    x -= ImGui::CalcTextSize(labels[i], nullptr, true).x + 2.0f * style.FramePadding.x;
    if (i > 0) ImGui::SameLine();
    ImGui::SetCursorPosX(x);
    if (!enabled[i]) ImGui::BeginDisabled();
    if (ImGui::Button(labels[i])) clicked = i;
    if (!enabled[i]) ImGui::EndDisabled();
    x -= style.ItemSpacing.x;
  }
  return clicked;
}

void dialog_heading(const char* text) {
  ImGui::SetWindowFontScale(kHeadingScale);
  ImGui::TextUnformatted(text);
  ImGui::SetWindowFontScale(1.0f);
}

void show_import_messages_dialog(AppState& state) {
  if (!begin_modal("importmeldingen")) return;
  dialog_heading("Geïmporteerd, met meldingen");
  ImGui::TextUnformatted("Niet alles uit het bestand past in ArchiMate 4:");
  ImGui::BeginChild("meldingen", messages_area_size(state.import_messages), false,
                    ImGuiWindowFlags_HorizontalScrollbar);
  for (const auto& message : state.import_messages) show_text(bullet(message));
  ImGui::EndChild();
  if (ImGui::Button("OK")) state.import_messages.clear();
  end_modal();
}

void show_unsaved_changes_dialog(AppState& state, const Services& services) {
  UnsavedChoice choice = draw_unsaved_changes();
  if (choice == UnsavedChoice::None || !state.pending_action) return;
  FileAction action = *state.pending_action;
  state.pending_action.reset();
  switch (choice) {
    case UnsavedChoice::DontSave:
      run_file_action(state, services.file_dialogs, action);
      break;
    case UnsavedChoice::Save:
      // A failed or cancelled save drops the action; the save's own message says why.
      if (save_document_in_place(state, services.file_dialogs)) {
        run_file_action(state, services.file_dialogs, action);
      }
      break;
    case UnsavedChoice::Cancel:
    case UnsavedChoice::None:
      break;
  }
}

void show_overwrite_question_dialog(AppState& state) {
  if (!begin_modal("bestand-gewijzigd")) return;
  dialog_heading("Bestand gewijzigd");
  ImGui::TextUnformatted("Het bestand is buiten het programma gewijzigd. Toch opslaan?");
  ImGui::Dummy(ImVec2(0.0f, 8.0f));
  const bool save = ImGui::Button("Opslaan");
  ImGui::SameLine();
  const bool cancel = ImGui::Button("Annuleren");
  end_modal();
  if (!save && !cancel) return;
  state.overwrite_question = false;
  if (save && state.path) save_document(state, std::filesystem::path(*state.path));
}

}  // namespace vel
