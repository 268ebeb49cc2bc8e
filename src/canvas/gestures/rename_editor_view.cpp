/*
 * Draws the name field over a node or view reference and turns the frame's keys and presses into
 * one decision per editor. The editors live in CanvasState between frames: the entry function at
 * the bottom looks up the edited item, shows its field, and resets the editor once the answer says
 * to close. Both editors share one helper that places the window and one that runs the field and
 * its focus. A merge or a new view name is applied last, after both editors have been shown.
 */
#include "canvas/gestures/rename_editor_view.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "canvas/popups/popup_area.hpp"
#include "canvas/viewport.hpp"
#include "model/text/unicode.hpp"
#include "ui/long_text_field.hpp"
#include "ui/text_labels.hpp"

namespace vel {
namespace {

constexpr float min_field_width = 200;
constexpr float field_lift = 12;
constexpr float popup_inset = 12;
// The count is compared with <=, so focus is asked for at counts 0, 1 and 2: up to three frames.
constexpr std::uint8_t focus_frames = 2;
constexpr const char* suggestions_caption = "Bestaand (samenvoegen)";
constexpr ImGuiWindowFlags area_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;

// Where an editor over the item's rectangle begins, and how wide its field is, in screen units.
float begin_area(const char* id, const CanvasState& state, const Rect& item) {
  const Rect r = to_screen(canvas_transform(state), item);
  // Set again on each frame, so the field follows the item when the canvas pans or zooms. The
  // window begun here is left open: the caller must call ImGui::End.
  ImGui::SetNextWindowPos(ImVec2(r.min.x, r.center().y - field_lift));
  ImGui::Begin(id, nullptr, area_flags);
  // An item 120 units wide on screen gets a field of 200; one of 340 gets 340.
  return std::max(r.width(), min_field_width);
}

struct FieldResponse {
  bool lost_focus = false;
  bool has_focus = false;
};

// The single-line field of an editor: asks for the keyboard on its first frames, selects all once when asked.
FieldResponse name_field(const char* id, float width, std::string& text, bool* select_all,
                         std::uint8_t& frames) {
  // The id depends on the current window, so begin_area must have run first.
  const ImGuiID field = ImGui::GetID(id);
  const bool focused_before = ImGui::GetActiveID() == field;
  // This acts on the next widget, so it has to come before the field.
  if (frames <= focus_frames && !focused_before) ImGui::SetKeyboardFocusHere();
  ImGui::SetNextItemWidth(width);
  input_text(id, text);
  FieldResponse out;
  // Both queries concern the last item submitted, so no other widget may come between the field
  // and them.
  out.lost_focus = ImGui::IsItemDeactivated();
  out.has_focus = ImGui::IsItemActive();
  // The flag is cleared only once the selection is made; while the field is not active yet, a
  // later frame tries again.
  if (select_all && *select_all && out.has_focus) {
    if (ImGuiInputTextState* edit = ImGui::GetInputTextState(field)) {
      edit->SelectAll();
      *select_all = false;
    }
  }
  // Stopping at 255 keeps the count from wrapping to 0, which would pass for a first frame: focus
  // would be asked for again and a press outside ignored.
  if (frames < 255) ++frames;
  return out;
}

// The list under the node field in a frame of its own, as high as its caption and entries; answers the
// entry clicked this frame.
std::optional<std::size_t> show_suggestions(const std::vector<std::pair<Id, std::string>>& suggestions,
                                            std::optional<std::size_t> highlighted, float width) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float text_width = width - popup_inset;
  const ImVec2 caption = ImGui::CalcTextSize(suggestions_caption, nullptr, false, text_width);
  // A caption with n entries below it has n gaps, so each entry adds a line and a spacing: 3
  // entries at 13 and 4 give 51.
  const float entries =
      static_cast<float>(suggestions.size()) * (ImGui::GetTextLineHeight() + style.ItemSpacing.y);
  const float height = caption.y + entries + style.WindowPadding.y * 2.0f;
  std::optional<std::size_t> picked;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImGui::GetStyleColorVec4(ImGuiCol_PopupBg));
  ImGui::BeginChild("suggesties", ImVec2(width, height), true, ImGuiWindowFlags_NoScrollbar);
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + text_width);
  ImGui::TextDisabled("%s", suggestions_caption);
  ImGui::PopTextWrapPos();
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    // Entries may bear the same name, so the index keeps their ids apart.
    ImGui::PushID(static_cast<int>(i));
    if (show_selectable_label(suggestions[i].second, highlighted == i, true)) picked = i;
    ImGui::PopID();
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
  return picked;
}

// Key repeat is off, so holding an arrow key moves the highlight one step.
bool key_pressed(ImGuiKey key) {
  return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), false);
}

// What the node editor decided this frame.
struct NodeResolution {
  // Closing with neither a commit nor a merge target is a cancel.
  bool close = false;
  std::optional<Id> merge_into;
  bool commit = false;
  bool holds_keyboard = false;
};

NodeResolution show_node_editor(CanvasState& state, Model& model, const Node& node) {
  RenameEditor& editor = *state.rename_editor;
  // Fetched before the field takes this frame's typing; the highlight, the entries drawn and the
  // one picked all index this same list.
  const auto& suggestions = kept_rename_suggestions(state.rename_suggestion_list, model, editor);
  const bool down = key_pressed(ImGuiKey_DownArrow);
  const bool up = key_pressed(ImGuiKey_UpArrow);
  editor.highlighted = step_highlight(editor.highlighted, suggestions.size(), down, up);
  const bool enter = key_pressed(ImGuiKey_Enter) || key_pressed(ImGuiKey_KeyPadEnter);
  const bool escape = key_pressed(ImGuiKey_Escape);
  // Read before name_field counts the frame, so 0 means the editor's first frame.
  const std::uint8_t frames_before = editor.frames;

  const float width = begin_area("naam-bewerken", state, node.rect);
  const FieldResponse field =
      name_field("##naam-tekst", width, editor.text, &editor.select_all, editor.frames);
  const std::optional<std::size_t> picked =
      suggestions.empty() ? std::nullopt : show_suggestions(suggestions, editor.highlighted, width);
  const Rect area = current_window_rect();
  ImGui::End();

  // Enter ends the field's editing in the frame it is pressed, so a field that just lost focus
  // still counts as having received the keys.
  const bool keys = field.has_focus || field.lost_focus;
  // Clicking an entry also takes focus from the field, so a pick is settled before the other ways
  // out.
  if (picked) return {true, suggestions[*picked].first, false, keys};
  if (escape) return {true, std::nullopt, false, keys};
  // The key test alone does not say where Enter went; the lost focus ties it to this field.
  if (enter && field.lost_focus) {
    if (editor.highlighted && *editor.highlighted < suggestions.size())
      return {true, suggestions[*editor.highlighted].first, false, keys};
    return {true, std::nullopt, true, keys};
  }
  // The first frame is skipped so that a press that opened the editor does not close it at once.
  if (frames_before > 0 && pressed_outside_rect(area)) return {true, std::nullopt, true, keys};
  return {false, std::nullopt, false, keys};
}

// What the view editor decided this frame: none to stay open, else the name to give (empty: none). Whether
// its field held the keyboard goes into `keys`.
std::optional<std::string> show_view_editor(CanvasState& state, const ViewRef& ref, bool& keys) {
  ViewRenameEditor& editor = *state.view_rename_editor;
  const bool enter = key_pressed(ImGuiKey_Enter) || key_pressed(ImGuiKey_KeyPadEnter);
  const bool escape = key_pressed(ImGuiKey_Escape);
  const std::uint8_t frames_before = editor.frames;
  const float width = begin_area("viewnaam-bewerken", state, ref.rect);
  const FieldResponse field = name_field("##viewnaam-tekst", width, editor.text, nullptr, editor.frames);
  keys = field.has_focus || field.lost_focus;
  const Rect area = current_window_rect();
  ImGui::End();
  // An empty string closes the editor without a new name, while nullopt would keep it open. Text
  // that trims to nothing ends the same way below.
  if (escape) return std::string();
  if ((frames_before > 0 && pressed_outside_rect(area)) || (enter && field.lost_focus))
    return std::string(unicode_trim(editor.text));
  return std::nullopt;
}

}  // namespace

RenameEditorsOutcome show_rename_editors(CanvasState& state, Document& document, Diagram& view) {
  bool changed = false;
  bool node_keys = false;
  bool view_keys = false;
  std::optional<std::pair<Id, Id>> merge;  // kept, edited
  if (state.rename_editor) {
    const Node* node = find_node(view, state.rename_editor->element);
    if (!node || !find_element(document.model, state.rename_editor->element)) {
      state.rename_editor.reset();
    } else {
      const NodeResolution r = show_node_editor(state, document.model, *node);
      node_keys = r.holds_keyboard;
      if (r.close) {
        // Moved out before the reset, because the commit and the merge still need the text and the
        // element id.
        const RenameEditor editor = std::move(*state.rename_editor);
        state.rename_editor.reset();
        if (r.commit) {
          const RenameOutcome outcome = commit_rename(document.model, editor);
          changed = outcome.renamed;
          if (outcome.merge_into) merge = std::pair{*outcome.merge_into, editor.element};
        } else if (r.merge_into) {
          merge = std::pair{*r.merge_into, editor.element};
        }
      }
    }
  }
  std::optional<std::pair<Id, std::string>> view_name;
  if (state.view_rename_editor) {
    // With several references to the same view, the field appears over the first one.
    auto ref = std::find_if(view.view_refs.begin(), view.view_refs.end(),
                            [&](const ViewRef& v) { return v.view == state.view_rename_editor->view; });
    if (ref == view.view_refs.end()) {
      state.view_rename_editor.reset();
    } else if (auto name = show_view_editor(state, *ref, view_keys)) {
      // The id is copied out of the editor before the reset destroys it.
      view_name = std::pair{state.view_rename_editor->view, std::move(*name)};
      state.view_rename_editor.reset();
    }
  }
  if (merge) {
    merge_renamed_element(state, document, merge->first, merge->second);
    changed = true;
  }
  if (view_name && !view_name->second.empty()) {
    if (Diagram* target = find_diagram_mut(document, view_name->first)) {
      // Compared before the assignment; giving the same name again does not count as a change.
      changed = changed || target->name != view_name->second;
      target->name = view_name->second;
    }
  }
  return {changed, node_keys || view_keys};
}

}  // namespace vel
