#include "app/frame.hpp"

#include <glib.h>
#include <imgui.h>

#include "app/commands/document_commands.hpp"
#include "app/dock/pane_requests.hpp"
#include "app/dock/pane_viewer.hpp"
#include "app/frame_input.hpp"
#include "app/joined_changes.hpp"
#include "app/menus/menu_bar.hpp"
#include "app/shortcuts.hpp"
#include "app/view_layouts.hpp"
#include "app/views.hpp"
#include "app/windows/cleanup_dialog.hpp"
#include "app/windows/decision_table_window.hpp"
#include "app/windows/impact_window.hpp"
#include "app/windows/modal_dialogs.hpp"
#include "app/windows/raci_matrix_window.hpp"
#include "app/windows/template_dialogs.hpp"
#include "app/windows/validation_window.hpp"
#include "canvas/gestures/selection_rules.hpp"
#include "document/snapshot.hpp"
#include "ui/text_field_undo.hpp"

namespace vel {

namespace {

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

std::string file_name_text(const std::optional<std::filesystem::path>& path) {
  if (!path || !path->has_filename()) return "Naamloos";
  std::string name = path->filename().string();
  gchar* valid = g_utf8_make_valid(name.data(), static_cast<gssize>(name.size()));
  std::string text = valid;
  g_free(valid);
  return text;
}

void handle_close(AppState& state, Window& window) {
  if (state.close_confirmed) {
    window.close();
    return;
  }
  if (!window.close_requested()) return;
  lay_out_touched_views(state);
  if (has_unsaved_changes(state)) {
    window.cancel_close();
    state.pending_action = FileAction::Quit;
  }
}

std::string title_text(const AppState& state, bool modified) {
  return file_name_text(state.path) + (modified ? " (gewijzigd)" : "") + " - Velmorand";
}

// Whether the history's current snapshot differs from the saved text, compared anew only when one of them
// was replaced since the last frame: a large repository costs no comparison on a quiet frame.
bool snapshot_differs_from_saved(AppState& state) {
  SnapshotComparison now{state.history.revision(), state.saved_revision, state.title_comparison.differ};
  if (now != state.title_comparison) {
    now.differ = !(state.history.current() == state.saved_text);
    state.title_comparison = now;
  }
  return state.title_comparison.differ;
}

void update_title(AppState& state, Window& window) {
  std::string title = title_text(state, snapshot_differs_from_saved(state));
  if (title == state.window_title) return;
  window.set_title(title);
  state.window_title = std::move(title);
}

// A fixed strip of the window.
void begin_panel(const char* id, ImVec2 position, ImVec2 size) {
  ImGui::SetNextWindowPos(position);
  ImGui::SetNextWindowSize(size);
  ImGui::Begin(id, nullptr, kPanelFlags);
}

void show_panels(AppState& state, const Services& services) {
  show_menu_bar(state, services);
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const ImGuiStyle& style = ImGui::GetStyle();
  float menu_height = ImGui::GetFrameHeight();
  float bar_height = ImGui::GetTextLineHeight() + 2.0f * style.WindowPadding.y;
  ImVec2 origin = viewport->Pos;
  ImVec2 size = viewport->Size;

  begin_panel("notatie", ImVec2(origin.x, origin.y + menu_height), ImVec2(size.x, bar_height));
  show_notation_bar(state);
  ImGui::End();

  begin_panel("statusbalk", ImVec2(origin.x, origin.y + size.y - bar_height), ImVec2(size.x, bar_height));
  show_status_bar(state.canvas, active_view_is_open_raci(state));
  ImGui::End();

  // The central area, between the bars.
  float top = menu_height + bar_height;
  begin_panel("centraal", ImVec2(origin.x, origin.y + top), ImVec2(size.x, size.y - top - bar_height));
  show_dock_area(state);
  ImGui::End();
}

// The document is offered to the history a few quiet frames after input, and serialised only when its
// revision moved on: every control notes what it changes, so a click that changed nothing costs no
// serialisation. The views the changes touched are laid out first, so that their layout joins the same step.
// From the change on, the buffer the snapshot will be written into gets its pages.
void offer_snapshot(AppState& state) {
  if (frame_has_input_events()) state.snapshot_countdown = kSnapshotFrames;
  if (state.revision.value() != state.snapshot_revision) state.history.ready_spare_buffer();
  if (pointer_button_held() || text_field_has_focus() || state.snapshot_countdown == 0) return;
  --state.snapshot_countdown;
  if (state.revision.value() == state.snapshot_revision) return;
  lay_out_touched_views(state);
  state.history.record_snapshot(
      serialize_document_snapshot(state.document, state.history.take_spare_buffer()),
      change_of(state.revision.changes_since(state.snapshot_revision)));
  state.snapshot_revision = state.revision.value();
}

}  // namespace

std::string window_title_of(const AppState& state) {
  return title_text(state, !(state.history.current() == state.saved_text));
}

void update_frame(AppState& state, const Services& services) {
  drop_undo_of_released_text_field();
  state.canvas.pinch_factor = services.touch.pinch_factor;
  close_innermost_popup_on_escape();
  run_shortcuts(state, services);
  if (state.pending_action) show_unsaved_changes_dialog(state, services);
  if (state.overwrite_question) show_overwrite_question_dialog(state);
  if (!state.import_messages.empty()) show_import_messages_dialog(state);
  if (state.cleanup) show_cleanup_dialog(state);
  if (state.templates_window) show_templates_dialog(state);
  if (state.save_template_window) show_save_template_dialog(state);
  show_impact_analysis(state, services);
  end_modal_dialogs();
  show_validation_window(state);
  show_raci_matrix_window(state, services.file_dialogs);
  show_decision_table_window(state);
  handle_close(state, services.window);
  update_title(state, services.window);
  show_panels(state, services);
  apply_pane_requests(state, services);
  // Every path that removes elements runs inside the frame, so the next frame reads no mode of one gone.
  end_modes_of_deleted_elements(state.canvas, state.document.model);
  offer_snapshot(state);
}

}  // namespace vel
