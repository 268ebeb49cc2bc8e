/*
 * Shows the popup with the allowed kinds after an automatic connection has been dragged, and turns
 * the pick into a relationship. Once per frame `show_relationship_chooser` checks that both ends
 * are still there, builds the popup, gathers what happened in `ChooserEvents` and passes that to
 * `resolve_relationship_chooser`, which closes the chooser, makes the relationship or leaves the
 * popup open. What lasts between frames is in `state.relationship_chooser`: the ends, the
 * candidates, the position and the frame count. The line between the two nodes is painted
 * separately and reads the same state.
 */
#include "canvas/connections/relationship_chooser.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "canvas/connections/relationship_creation.hpp"
#include "canvas/popups/popup_area.hpp"
#include "canvas/viewport.hpp"
#include "paint/connection_painter.hpp"
#include "paint/paint_units.hpp"
#include "ui/painter/painter_imgui.hpp"
#include "ui/text_labels.hpp"

namespace vel {
namespace {

// Both the height of a row and the width of its sample. The width sum in `relationship_choice_row`
// is repeated in `relationship_chooser_popup` and has to stay equal to it.
constexpr float sample_side = 20.0f;
constexpr float sample_zoom = 0.55f;
constexpr float popup_offset = 8.0f;
constexpr ImGuiWindowFlags popup_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;

// The colour channels are multiplied by the alpha and rounded to the nearest whole number: a
// channel of 1.0 at alpha 0.5 gives 127.5 + 0.5, so 128. The components must lie between 0 and 1,
// as the cast does not clamp.
Colour colour_of(ImGuiCol which) {
  const ImVec4 c = ImGui::GetStyleColorVec4(which);
  const auto channel = [&](float v) { return static_cast<std::uint8_t>(v * c.w * 255.0f + 0.5f); };
  return {channel(c.x), channel(c.y), channel(c.z), static_cast<std::uint8_t>(c.w * 255.0f + 0.5f)};
}

}  // namespace

bool relationship_chooser_ends_shown(const Model& model, const Diagram& view,
                                     const RelationshipChooser& chooser) {
  return find_element(model, chooser.source) && find_element(model, chooser.target) &&
         contains_element(view, chooser.source) && contains_element(view, chooser.target);
}

bool resolve_relationship_chooser(CanvasState& state, Model& model, Diagram& view,
                                  const ChooserEvents& events, std::uint8_t frames_before) {
  if (!state.relationship_chooser) return false;
  // A choice goes before Escape and an outside press in the same frame.
  if (events.chosen) {
    // The chooser is moved out of the state first, so it is closed even when the relationship is
    // refused, and the ids passed on do not depend on the state that the call changes.
    const RelationshipChooser chooser = *std::exchange(state.relationship_chooser, std::nullopt);
    return create_connection_relationship(state, model, view, *events.chosen, chooser.source, chooser.target);
  }
  if (events.escape || (events.pressed_outside && frames_before != 0)) state.relationship_chooser.reset();
  return false;
}

void paint_chooser_line(Painter& painter, const Diagram& view, const CanvasState& state) {
  if (!state.relationship_chooser) return;
  const Node* from = find_node(view, state.relationship_chooser->source);
  const Node* to = find_node(view, state.relationship_chooser->target);
  if (!from || !to) return;
  const ViewTransform t = canvas_transform(state);
  const Point points[] = {to_screen(t, from->rect.center()), to_screen(t, to->rect.center())};
  // The same dash, gap and width as the rubber band in the connection drawing; these numbers have
  // to be changed together to keep the two alike.
  paint_dashed_polyline(painter, points, 6.0f, 4.0f, {1.5f, selection_blue});
}

bool relationship_choice_row(const RelationshipType& candidate, Colour line, Colour background) {
  const std::string name(relationship_type_display_name(candidate));
  const ImGuiStyle& style = ImGui::GetStyle();
  const float width = sample_side + style.ItemSpacing.x + ImGui::CalcTextSize(name.c_str()).x;
  // The rows share one label, so without an id of their own ImGui could not tell them apart.
  ImGui::PushID(candidate.index());
  const bool chosen =
      ImGui::Selectable("##keuze", false, ImGuiSelectableFlags_None, ImVec2(width, sample_side));
  ImGui::PopID();
  // The rectangle is that of the last submitted item, so it has to be read before another item
  // follows the selectable. The sample and the name are drawn over the empty row and take no space
  // in the layout.
  const ImVec2 at = ImGui::GetItemRectMin();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  ImGuiPainter painter(list, *ImGui::GetFont());
  const Point sample[] = {{at.x, at.y + sample_side}, {at.x + sample_side, at.y}};
  paint_connection(painter, candidate, sample, false, sample_zoom, line, background);
  // Centres the name in the row: a text line of 14 high starts 3 below the top.
  const float text_y = at.y + (sample_side - ImGui::GetTextLineHeight()) / 2;
  list.AddText(ImVec2(at.x + sample_side + style.ItemSpacing.x, text_y), ImGui::GetColorU32(ImGuiCol_Text),
               name.c_str());
  return chosen;
}

std::optional<RelationshipType> relationship_chooser_popup(const Element& source, const Element& target,
                                                           std::span<const RelationshipType> candidates,
                                                           Colour line, Colour background) {
  // The heading ends at the window's right edge, or at the entries' right when they reach further.
  const ImGuiStyle& style = ImGui::GetStyle();
  float entries = 0.0f;
  for (const RelationshipType& candidate : candidates) {
    const std::string name(relationship_type_display_name(candidate));
    entries = std::max(entries, sample_side + style.ItemSpacing.x + ImGui::CalcTextSize(name.c_str()).x);
  }
  // With a display width of 1280, the cursor at 1200 and a padding of 8, 72 is left; if the widest
  // entry takes 150, the heading may take 150 too.
  const float room = ImGui::GetIO().DisplaySize.x - ImGui::GetCursorScreenPos().x - style.WindowPadding.x;
  show_fitted_label(source.name + " naar " + target.name, std::max(room, entries));
  std::optional<RelationshipType> chosen;
  // The row is called before `chosen` is tested, so the rows after a chosen one are still drawn in
  // that frame. The first choice counts.
  for (const RelationshipType& candidate : candidates)
    if (relationship_choice_row(candidate, line, background) && !chosen) chosen = candidate;
  return chosen;
}

bool show_relationship_chooser(CanvasState& state, Model& model, Diagram& view, bool escape) {
  if (!state.relationship_chooser) return false;
  RelationshipChooser& chooser = *state.relationship_chooser;
  // Has to precede the popup, which dereferences both elements without a test.
  if (!relationship_chooser_ends_shown(model, view, chooser)) {
    state.relationship_chooser.reset();
    return false;
  }
  // The count from before this frame, so 0 while the popup is shown for the first time.
  const std::uint8_t frames_before = chooser.frames;
  // Stops at 255: wrapping round to 0 would make a popup that has long been open look new, and an
  // outside press in that frame would be ignored.
  if (chooser.frames < 255) ++chooser.frames;

  ImGui::SetNextWindowPos(ImVec2(chooser.position.x + popup_offset, chooser.position.y + popup_offset));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_PopupBg));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
  ImGui::Begin("relatie-kiezen", nullptr, popup_flags);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  ChooserEvents events;
  events.chosen =
      relationship_chooser_popup(*find_element(model, chooser.source), *find_element(model, chooser.target),
                                 chooser.candidates, colour_of(ImGuiCol_Text), colour_of(ImGuiCol_PopupBg));
  // Measured before `End`, while the popup is still the current window.
  events.pressed_outside = pressed_outside_rect(current_window_rect());
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  events.escape = escape;
  // This may empty the optional that `chooser` refers to, so `chooser` must not be used after it.
  return resolve_relationship_chooser(state, model, view, events, frames_before);
}

}  // namespace vel
