/*
 * Runs two modal dialogs, one that makes a new view from a template and one that keeps the active
 * view as a user template, and draws the small template preview. Each frame the template dialog
 * joins the built-in and user templates into one list, draws it, and collects the user's wishes in
 * an outcome that is applied after the modal has ended. One index into that joined list drives the
 * selection, the preview and the removal, so built-ins must stay in front. The dialog functions
 * dereference their window state, so it must be present when they are called.
 */
#include "app/windows/template_dialogs.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/appended_records.hpp"
#include "app/views.hpp"
#include "app/windows/modal_dialogs.hpp"
#include "model/text/unicode.hpp"
#include "paint/view_renderer.hpp"
#include "panels/pane_widgets.hpp"
#include "settings/apply_template.hpp"
#include "settings/builtin_templates.hpp"
#include "ui/long_text_field.hpp"
#include "ui/painter/painter_colour.hpp"
#include "ui/painter/painter_imgui.hpp"

namespace vel {

namespace {

constexpr float kListWidth = 200.0f;
constexpr float kTemplateListMaxHeight = 300.0f;
constexpr float kPreviewWidth = 340.0f;
constexpr float kPreviewHeight = 240.0f;
constexpr float kPreviewInset = 12.0f;
constexpr float kSaveDialogWidth = 400.0f;

// The built-in templates never change while the program runs: built once, not on every frame of the dialog.
const std::vector<Template>& builtins() {
  static const std::vector<Template> list = builtin_templates();
  return list;
}

// Drawing only reports what was asked for; show_templates_dialog acts on it afterwards, so the
// list and the window state stay intact while widgets still refer to them.
struct TemplatesOutcome {
  std::optional<std::size_t> remove;  // among the user templates
  bool create = false;
  bool cancel = false;
};

void show_template_list(TemplatesWindow& window, const std::vector<Template>& list,
                        const std::string& default_name) {
  const std::size_t builtin_count = builtins().size();
  // The two extra rows make room for the separator and the heading above the user's own templates.
  // With three built-ins and two user templates this gives 5 + 2 = 7 rows; with built-ins alone
  // there is no heading and no extra.
  const float rows = static_cast<float>(list.size()) + (list.size() > builtin_count ? 2.0f : 0.0f);
  const float height = std::min(kTemplateListMaxHeight, rows * ImGui::GetTextLineHeightWithSpacing() +
                                                            2.0f * ImGui::GetStyle().WindowPadding.y);
  ImGui::BeginChild("sjabloonlijst", ImVec2(kListWidth, height), false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The first index past the built-ins is the first user template, so the heading appears once,
    // and not at all when there are none.
    if (i == builtin_count) {
      ImGui::Separator();
      ImGui::TextDisabled("Eigen sjablonen");
    }
    // The index serves as the ImGui id, which keeps entries with the same name apart.
    ImGui::PushID(static_cast<int>(i));
    if (show_selectable_label(list[i].name, i == window.selected, true)) {
      window.selected = i;
      // Choosing an entry overwrites whatever was typed in the name field. The first entry gives
      // the numbered default name, the others their own template name.
      window.name = i == 0 ? default_name : list[i].name;
    }
    ImGui::PopID();
  }
  ImGui::EndChild();
}

TemplatesOutcome draw_templates_dialog(TemplatesWindow& window, const std::vector<Template>& list,
                                       const std::string& default_name) {
  TemplatesOutcome outcome;
  if (!begin_modal("sjablonen")) return outcome;
  dialog_heading("Nieuwe view uit sjabloon");
  ImGui::Dummy(ImVec2(0.0f, 4.0f));
  ImGui::BeginGroup();
  show_template_list(window, list, default_name);
  ImGui::EndGroup();
  ImGui::SameLine(0.0f, 12.0f);
  ImGui::BeginGroup();
  // Read after the list is drawn, so a click shows its description and preview in the same frame.
  // The index is not checked here; show_templates_dialog has already clamped it to the list.
  const Template& chosen = list[window.selected];
  show_wrapped_label(chosen.description, ImGuiCol_Text, kPreviewWidth);
  ImGui::Dummy(ImVec2(0.0f, 4.0f));
  show_template_preview(chosen);
  // Only user templates get the button. The index is converted from the joined list to the user's
  // own: with four built-ins, selected 5 becomes user template 1.
  if (window.selected >= builtins().size() && ImGui::Button("Dit sjabloon verwijderen"))
    outcome.remove = window.selected - builtins().size();
  ImGui::EndGroup();
  ImGui::Dummy(ImVec2(0.0f, 8.0f));
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Naam van de view");
  ImGui::SameLine();
  // Pressing Enter in the name field counts as pressing "Maken".
  if (input_text("##naam", window.name, ImGuiInputTextFlags_EnterReturnsTrue)) outcome.create = true;
  ImGui::Dummy(ImVec2(0.0f, 8.0f));
  const float right = ImGui::GetWindowContentRegionMax().x;
  auto clicked = right_aligned_buttons({"Annuleren", "Maken"}, {true, true}, right);
  if (clicked == 0u) outcome.cancel = true;
  if (clicked == 1u) outcome.create = true;
  end_modal();
  return outcome;
}

std::string refused_relationships_text(std::size_t refused) {
  if (refused == 1) return "1 relatie uit het sjabloon is niet toegestaan en niet gemaakt.";
  return std::to_string(refused) + " relaties uit het sjabloon zijn niet toegestaan en niet gemaakt.";
}

}  // namespace

std::string default_view_name(const Document& doc) {
  return numbered_view_name(doc.diagrams, "View");
}

void open_templates_window(AppState& state) {
  state.templates_window = TemplatesWindow{default_view_name(state.document), 0};
}

void start_save_view_as_template(AppState& state) {
  const auto& views = state.document.diagrams;
  // The active view is an index while open_views holds ids, so the index is checked against the
  // document before it is used to look up the id.
  if (state.active_view < views.size() && std::find(state.open_views.begin(), state.open_views.end(),
                                                    views[state.active_view].id) != state.open_views.end()) {
    state.save_template_window = SaveTemplateWindow{views[state.active_view].name, ""};
    return;
  }
  state.canvas.status = "Open eerst de view die je als sjabloon wilt bewaren.";
}

// What a dialog changes in the document it notes itself.
void show_templates_dialog(AppState& state) {
  TemplatesWindow& window = *state.templates_window;
  // A local list, so erasing from state.templates below does not disturb the entries that were
  // drawn.
  const std::vector<Template> list = all_templates(builtins(), state.templates);
  // The selection may point past the end after the user's templates have shrunk. The list must
  // hold at least one template, because size() - 1 would wrap around on an empty one.
  window.selected = std::min(window.selected, list.size() - 1);
  const std::string default_name = default_view_name(state.document);
  const TemplatesOutcome outcome = draw_templates_dialog(window, list, default_name);

  // At most one request is applied per frame: removal goes before creation, and creation before
  // cancelling. The removal index is checked against the user templates before erasing.
  if (outcome.remove && *outcome.remove < state.templates.size()) {
    state.templates.erase(state.templates.begin() + static_cast<std::ptrdiff_t>(*outcome.remove));
    window.selected = 0;
  } else if (outcome.create) {
    // A name of nothing but white space counts as empty and falls back to the default view name.
    std::string name(unicode_trim(window.name));
    if (name.empty()) name = default_name;
    // Must be taken before the template is applied, since appended_records compares the model with
    // this mark to tell which records are new. When it gives no answer, the change is noted as one
    // of the whole document.
    const RecordsMark before = mark_records(state.document.model);
    const AppliedTemplate applied = apply_template(list[window.selected], state.document, std::move(name));
    DocumentChange change = appended_records(state.document.model, before).value_or(whole_document_change());
    // The new view itself is not a model record, so views and layout are marked separately.
    change.views = change.layout = true;
    note_document_change(state, std::move(change));
    // This destroys the object `window` refers to, so nothing below may use that reference.
    state.templates_window.reset();
    open_view(state, applied.view);
    // Set after open_view, so the message about refused relationships is the last status written
    // here.
    if (applied.refused > 0) state.canvas.status = refused_relationships_text(applied.refused);
  } else if (outcome.cancel) {
    state.templates_window.reset();
  }
}

void show_save_template_dialog(AppState& state) {
  SaveTemplateWindow& window = *state.save_template_window;
  if (!begin_modal("sjabloon-bewaren", kSaveDialogWidth)) return;
  dialog_heading("View als sjabloon bewaren");
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextDisabled(
      "Het sjabloon bewaart de elementen, relaties en indeling van deze view. Een nieuwe view uit dit "
      "sjabloon "
      "krijgt eigen, nieuwe elementen.");
  ImGui::PopTextWrapPos();
  ImGui::Dummy(ImVec2(0.0f, 6.0f));
  ImGui::TextUnformatted("Naam");
  const float field_width = ImGui::GetContentRegionAvail().x;
  ImGui::SetNextItemWidth(field_width);
  // Focus goes to the next widget, the name field, while nothing is active. Once the user is
  // typing in either field it is left alone.
  if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
  input_text("##naam", window.name);
  ImGui::TextUnformatted("Beschrijving");
  input_text_multiline(
      "##beschrijving", window.description,
      ImVec2(field_width, ImGui::GetTextLineHeight() * 4.0f + 2.0f * ImGui::GetStyle().FramePadding.y));
  ImGui::Dummy(ImVec2(0.0f, 8.0f));
  // "Bewaren" is disabled while the name is blank, so a template is not stored without a name.
  auto clicked = right_aligned_buttons({"Annuleren", "Bewaren"}, {true, !is_blank(window.name)},
                                       ImGui::GetWindowContentRegionMax().x);
  end_modal();

  if (clicked == 0u) {
    state.save_template_window.reset();
  } else if (clicked == 1u && state.active_view < state.document.diagrams.size()) {
    // The texts are moved out first, because the reset destroys the window state that `window`
    // refers to.
    const SaveTemplateWindow saved = std::move(window);
    state.save_template_window.reset();
    Template t = template_from_view(state.document, state.document.diagrams[state.active_view], saved.name,
                                    saved.description);
    // Earlier templates with this name go before the new one is added, so saving under the same
    // name again replaces the template.
    remove_templates_named(state.templates, t.name);
    // Built before the push, which moves the template and its name away.
    state.canvas.status = "Sjabloon \"" + t.name + "\" bewaard.";
    state.templates.push_back(std::move(t));
  }
}

// Applies the template to a throwaway document and paints the resulting view with the ordinary
// view painter, so the user's document is not touched. This is repeated on every call.
void show_template_preview(const Template& t) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Drawing through the draw list does not move the layout cursor, so this reserves the area for
  // the widgets that follow.
  ImGui::Dummy(ImVec2(kPreviewWidth, kPreviewHeight));
  const Rect area{{at.x, at.y}, {at.x + kPreviewWidth, at.y + kPreviewHeight}};
  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.PushClipRect(ImVec2(area.min.x, area.min.y), ImVec2(area.max.x, area.max.y), true);
  const Colour background = style_colour(ImGuiCol_FrameBg);
  ImGuiPainter painter(list, *ImGui::GetFont());
  painter.rect(area, CornerRadii::same(4), background, no_stroke, StrokePlacement::Inside);

  Document scratch = new_document();
  // The argument is evaluated before the element is looked up, so the reference is taken after the
  // template's view was added. Adding another view to `scratch` later could invalidate it.
  const Diagram& view = scratch.diagrams[apply_template(t, scratch, "").view];
  if (const auto bounds = view_content_bounds(scratch, view)) {
    const Rect inner{{area.min.x + kPreviewInset, area.min.y + kPreviewInset},
                     {area.max.x - kPreviewInset, area.max.y - kPreviewInset}};
    // The inner area is 316 by 216. Content of 632 by 216 gives 0.5 and 1, so the scale becomes
    // 0.5. Content without width or height divides by zero and gives infinity, which the limit of
    // 1 below absorbs.
    const float sx = (inner.max.x - inner.min.x) / (bounds->max.x - bounds->min.x);
    const float sy = (inner.max.y - inner.min.y) / (bounds->max.y - bounds->min.y);
    float scale = 1.0f;
    // Content is shrunk but not enlarged. fmin ignores a single NaN, and when both ratios are NaN
    // the scale stays 1.
    if (!std::isnan(sx) || !std::isnan(sy)) scale = std::min(1.0f, std::fmin(sx, sy));
    const Point inner_centre{(inner.min.x + inner.max.x) / 2.0f, (inner.min.y + inner.max.y) / 2.0f};
    const Point centre{(bounds->min.x + bounds->max.x) / 2.0f, (bounds->min.y + bounds->max.y) / 2.0f};
    // The offset puts the centre of the content on the centre of the inner area. With content
    // centre 300, scale 0.5 and inner centre 170 it is 170 - 150 = 20, and 300 * 0.5 + 20 is 170
    // again.
    const ViewTransform transform{scale,
                                  {inner_centre.x - centre.x * scale, inner_centre.y - centre.y * scale}};
    paint_view(painter, scratch, view, {}, transform, {scale, style_colour(ImGuiCol_Text), background},
               RenderEmphasis{Selection::none(), {}, std::nullopt});
  } else {
    const char* text = "Leeg";
    const float size = 14.0f;
    // Measured at the same font size it is drawn with; otherwise the text would not be centred.
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0.0f, text);
    list.AddText(
        ImGui::GetFont(), size,
        ImVec2((area.min.x + area.max.x - extent.x) / 2.0f, (area.min.y + area.max.y - extent.y) / 2.0f),
        ImGui::GetColorU32(ImGuiCol_TextDisabled), text);
  }
  list.PopClipRect();
}

}  // namespace vel
