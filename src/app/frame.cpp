#include "app/frame.hpp"

#include <glib.h>
#include <imgui.h>

#include "app/commands/document_commands.hpp"
#include "app/dock/pane_requests.hpp"
#include "app/dock/pane_viewer.hpp"
#include "app/frame_input.hpp"
#include "app/memory_shortage.hpp"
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
#include "ui/text_field_undo.hpp"

namespace vel {

namespace {

constexpr std::string_view kWindowStep = "Venster bijwerken";
constexpr std::string_view kCloseStep = "Afsluiten voorbereiden";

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

// A close request that cannot be weighed for want of memory is taken as one with unsaved changes: the user
// is asked, and can save.
void handle_close(AppState& state, Window& window) {
  if (state.close_confirmed) {
    window.close();
    return;
  }
  if (!window.close_requested()) return;
  bool unsaved = true;
  try {
    lay_out_touched_views(state);
    unsaved = has_unsaved_changes(state);
  } catch (const std::bad_alloc&) {
    report_memory_shortage(state, kCloseStep);
  }
  if (unsaved) {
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

// A change that the history could not take for want of memory counts as one: the title does not call the
// document unchanged while it holds an edit that no snapshot has.
bool change_left_out_of_history(const AppState& state) {
  return state.snapshot_failed && state.revision.value() != state.snapshot_revision;
}

void update_title(AppState& state, Window& window) {
  std::string title =
      title_text(state, snapshot_differs_from_saved(state) || change_left_out_of_history(state));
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

// Each strip is drawn apart from the others, so that one that runs out of memory leaves the others in place.
void show_panels(AppState& state, const Services& services) {
  run_within_memory(state, "Menubalk bijwerken", [&] { show_menu_bar(state, services); });
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const ImGuiStyle& style = ImGui::GetStyle();
  float menu_height = ImGui::GetFrameHeight();
  float bar_height = ImGui::GetTextLineHeight() + 2.0f * style.WindowPadding.y;
  ImVec2 origin = viewport->Pos;
  ImVec2 size = viewport->Size;

  begin_panel("notatie", ImVec2(origin.x, origin.y + menu_height), ImVec2(size.x, bar_height));
  run_within_memory(state, "Notatiebalk bijwerken", [&] { show_notation_bar(state); });
  ImGui::End();

  begin_panel("statusbalk", ImVec2(origin.x, origin.y + size.y - bar_height), ImVec2(size.x, bar_height));
  run_within_memory(state, "Statusbalk bijwerken",
                    [&] { show_status_bar(state.canvas, active_view_is_open_raci(state)); });
  ImGui::End();

  // The central area, between the bars.
  float top = menu_height + bar_height;
  begin_panel("centraal", ImVec2(origin.x, origin.y + top), ImVec2(size.x, size.y - top - bar_height));
  run_within_memory(state, kWindowStep, [&] { show_dock_area(state); });
  ImGui::End();
}

// The document is offered to the history a few quiet frames after input, and serialised only when its
// revision moved on: every control notes what it changes, so a click that changed nothing costs no
// serialisation. The views the changes touched are laid out first, so that their layout joins the same step.
// When memory runs out on the way, the change is offered again on the quiet frames left of the countdown, and
// on those after the next input. From the change on, the buffer the snapshot will be written into gets its
// pages.
void offer_snapshot(AppState& state) {
  if (frame_has_input_events()) state.snapshot_countdown = kSnapshotFrames;
  if (state.revision.value() != state.snapshot_revision) state.history.ready_spare_buffer();
  if (pointer_button_held() || text_field_has_focus() || state.snapshot_countdown == 0) return;
  --state.snapshot_countdown;
  record_pending_change(state);
}

// The dialogs and windows of the frame. One that runs out of memory is closed with what it would show or do:
// its step is refused whole, and the rest of the frame is drawn.
void show_dialogs_and_windows(AppState& state, const Services& services) {
  if (state.pending_action)
    run_within_memory(
        state, kWindowStep, {}, [&] { show_unsaved_changes_dialog(state, services); },
        [&] { state.pending_action.reset(); });
  if (state.overwrite_question)
    run_within_memory(
        state, kWindowStep, {}, [&] { show_overwrite_question_dialog(state); },
        [&] { state.overwrite_question = false; });
  if (!state.import_messages.empty())
    run_within_memory(
        state, kWindowStep, {}, [&] { show_import_messages_dialog(state); },
        [&] { state.import_messages.clear(); });
  if (state.cleanup)
    run_within_memory(
        state, "Opruimen", {}, [&] { show_cleanup_dialog(state); }, [&] { state.cleanup.reset(); });
  if (state.templates_window)
    run_within_memory(
        state, kWindowStep, {}, [&] { show_templates_dialog(state); },
        [&] { state.templates_window.reset(); });
  if (state.save_template_window)
    run_within_memory(
        state, kWindowStep, {}, [&] { show_save_template_dialog(state); },
        [&] { state.save_template_window.reset(); });
  run_within_memory(
      state, "Impactanalyse", {}, [&] { show_impact_analysis(state, services); },
      [&] {
        state.impact_filter.reset();
        state.impact_results.clear();
      });
  end_modal_dialogs();
  run_within_memory(
      state, "Modelvalidatie", {}, [&] { show_validation_window(state); },
      [&] {
        state.validation_open = false;
        state.validation.reset();
      });
  run_within_memory(
      state, "RACI-matrix", {}, [&] { show_raci_matrix_window(state, services.file_dialogs); },
      [&] { state.raci_window.reset(); });
  run_within_memory(
      state, "Beslistabel", {}, [&] { show_decision_table_window(state); },
      [&] { state.decision_table_window.reset(); });
}

void update_window(AppState& state, const Services& services) {
  drop_undo_of_released_text_field();
  state.canvas.pinch_factor = services.touch.pinch_factor;
  close_innermost_popup_on_escape();
  run_within_memory(state, kWindowStep, [&] { run_shortcuts(state, services); });
  show_dialogs_and_windows(state, services);
  handle_close(state, services.window);
  run_within_memory(state, kWindowStep, [&] { update_title(state, services.window); });
  show_panels(state, services);
  run_within_memory(state, kWindowStep, [&] { apply_pane_requests(state, services); });
}

}  // namespace

std::string window_title_of(const AppState& state) {
  return title_text(state,
                    !(state.history.current() == state.saved_text) || change_left_out_of_history(state));
}

void update_frame(AppState& state, const Services& services) {
  run_within_memory(state, kWindowStep, [&] { update_window(state, services); });
  // Every path that removes elements runs inside the frame, so the next frame reads no mode of one gone; a
  // step cut short may have removed some.
  run_within_memory(state, kWindowStep,
                    [&] { end_modes_of_deleted_elements(state.canvas, state.document.model); });
  offer_snapshot(state);
}

}  // namespace vel
