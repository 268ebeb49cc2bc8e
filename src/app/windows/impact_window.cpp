#include "app/windows/impact_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "analysis/impact_report.hpp"
#include "app/views.hpp"
#include "app/windows/modal_dialogs.hpp"
#include "canvas/viewport.hpp"
#include "interchange/export_format.hpp"
#include "platform/safe_write.hpp"

namespace vel {

namespace {

constexpr float dialog_width = 1000.0f;
const ImVec4 backdrop{0.0f, 0.0f, 0.0f, 100.0f / 255.0f};

void select_and_centre(AppState& state, const Id& element) {
  state.canvas.selection = Selection::element(element);
  state.canvas.multi_selection.clear();
  const Diagram* view = active_diagram(state);
  if (const Node* node = view ? find_node(*view, element) : nullptr)
    centre_canvas_on(state.canvas, node->rect.center());
}

void export_report(AppState& state, FileDialogs& dialogs, const Element& target,
                   const std::string& extension) {
  const Model& model = state.document.model;
  const auto& sections = state.impact_results.sections();
  const bool csv = extension == "csv";
  const std::string text =
      csv ? impact_csv(model, target.id, sections) : impact_html(model, target.id, sections);
  const FileFilter filter{csv ? "CSV" : "HTML", {extension}};
  // The element's name may hold a slash or other characters that would pick a folder or be refused.
  const std::string suggested = safe_file_name("Impactanalyse " + target.name) + "." + extension;
  const auto chosen = dialogs.save_file(filter, suggested, std::nullopt);
  if (!chosen) return;
  if (Status written = write_file_safely(*chosen, text); !written) {
    state.canvas.status = "Exporteren mislukt: " + written.error();
    return;
  }
  state.canvas.status = "Impactanalyse geëxporteerd.";
}

void close_impact_analysis(AppState& state) {
  state.impact_filter.reset();
  state.impact_min_criticality.reset();
  state.impact_results.clear();
}

// The dialog takes the size its content had in the frame before. Until then it is out of sight, and it
// stays so for another frame while the rows it drew first wrapped to heights not known before: its first
// frame in sight is laid out whole.
void keep_hidden_until_measured() {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (window->Hidden) window->HiddenFramesForRenderOnly = 2;
}

}  // namespace

void start_impact_analysis(AppState& state) {
  if (state.canvas.selection.kind != Selection::Kind::Element) {
    state.canvas.status = "Selecteer eerst een element voor de impactanalyse.";
    return;
  }
  open_impact_analysis(state, state.canvas.selection.id);
}

void open_impact_analysis(AppState& state, const Id& element) {
  if (!state.impact_filter) {
    state.impact_filter = default_impact_filter();
    state.impact_min_criticality.reset();
  }
  state.impact_target = element;
}

void show_impact_analysis(AppState& state, const Services& services) {
  // The style holds one backdrop colour for the whole frame; this dialog's is black at alpha 100.
  static const ImVec4 usual_backdrop = ImGui::GetStyle().Colors[ImGuiCol_ModalWindowDimBg];
  ImGui::GetStyle().Colors[ImGuiCol_ModalWindowDimBg] = usual_backdrop;
  if (!state.impact_filter) {
    if (!state.impact_results.empty()) state.impact_results.clear();
    return;
  }
  const Model& model = state.document.model;
  const Element* target = find_element(model, state.impact_target);
  if (!target) {
    close_impact_analysis(state);
    return;
  }
  state.impact_results.refresh(model, {state.history.revision(), state.revision.value()}, target->id,
                               *state.impact_filter, state.impact_min_criticality);
  ImGui::GetStyle().Colors[ImGuiCol_ModalWindowDimBg] = backdrop;
  ImpactWindowRequests requests;
  if (begin_modal("impactanalyse", dialog_width)) {
    requests = show_impact_window(model, *target, state.impact_results, *state.impact_filter,
                                  state.impact_min_criticality);
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) requests.close = true;
    if (state.impact_results.take_remeasured()) keep_hidden_until_measured();
    end_modal();
  }
  if (requests.clicked) select_and_centre(state, *requests.clicked);
  if (requests.export_extension)
    export_report(state, services.file_dialogs, *target, *requests.export_extension);
  if (requests.close) close_impact_analysis(state);
}

}  // namespace vel
