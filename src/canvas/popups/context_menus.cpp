/*
 * Runs the popup for the item in state.context_menu from frame to frame. The first call opens it;
 * each call then checks that the popup is still open and the item still exists before drawing the
 * entries. Opening, renaming and impact analysis are only left as requests in the state, while a
 * removal is carried out here, after the popup has been ended.
 */
#include "canvas/popups/context_menus.hpp"

#include <imgui.h>

#include <algorithm>

#include "canvas/popups/impact_menu_item.hpp"

namespace vel {
namespace {

constexpr const char* menu_id = "canvas-menu";

// View references and notes are known by position, so this bounds test must pass before
// show_menu_items indexes the list.
bool item_exists(const ContextMenuItem& item, const Diagram& view) {
  switch (item.kind) {
    case ContextMenuItem::Kind::Node:
      return find_node(view, item.element) != nullptr;
    case ContextMenuItem::Kind::ViewRef:
      return item.index < view.view_refs.size();
    case ContextMenuItem::Kind::Note:
      return item.index < view.notes.size();
  }
  return false;
}

void open_view_rename(CanvasState& state, const Id& target,
                      const std::vector<std::pair<Id, std::string>>& view_names) {
  const auto named =
      std::find_if(view_names.begin(), view_names.end(), [&](const auto& p) { return p.first == target; });
  // A view missing from the names opens no editor and leaves a stored one alone.
  if (named != view_names.end()) state.view_rename_editor = ViewRenameEditor{named->second, target, 0};
}

// The menu's content; answers the index it marked for removal.
std::optional<std::size_t> show_menu_items(CanvasState& state, const ContextMenuItem& item,
                                           const Diagram& view,
                                           const std::vector<std::pair<Id, std::string>>& view_names) {
  // A node always yields false, so a removal can only concern a view reference or a note.
  const bool remove_chosen = [&] {
    switch (item.kind) {
      case ContextMenuItem::Kind::Node:
        impact_analysis_menu_item(state.impact_request, item.element);
        return false;
      case ContextMenuItem::Kind::ViewRef: {
        const Id target = view.view_refs[item.index].view;
        if (ImGui::MenuItem("Openen")) state.open_view_request = target;
        if (ImGui::MenuItem("Naam wijzigen (F2)")) open_view_rename(state, target, view_names);
        return ImGui::MenuItem("Uit deze view verwijderen");
      }
      case ContextMenuItem::Kind::Note:
        return ImGui::MenuItem("Uit deze view verwijderen");
    }
    return false;
  }();
  if (remove_chosen) return item.index;
  return std::nullopt;
}

}  // namespace

bool show_canvas_context_menu(CanvasState& state, Diagram& view,
                              const std::vector<std::pair<Id, std::string>>& view_names) {
  if (!state.context_menu) return false;
  ContextMenuItem& item = *state.context_menu;
  // OpenPopup is called once per menu; repeating it each frame would reopen a popup the user has
  // closed.
  if (!item.shown) {
    ImGui::OpenPopup(menu_id);
    item.shown = true;
  }
  // False means the popup was closed, and EndPopup must then not be called.
  if (!ImGui::BeginPopup(menu_id)) {
    state.context_menu.reset();
    return false;
  }
  if (!item_exists(item, view)) {
    ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    state.context_menu.reset();
    return false;
  }
  // A copy, so the kind read after the entries have run does not depend on state.context_menu.
  const ContextMenuItem chosen = item;
  const std::optional<std::size_t> removal = show_menu_items(state, chosen, view, view_names);
  ImGui::EndPopup();
  if (!removal) return false;
  if (chosen.kind == ContextMenuItem::Kind::ViewRef) {
    view.view_refs.erase(view.view_refs.begin() + static_cast<std::ptrdiff_t>(*removal));
  } else {
    view.notes.erase(view.notes.begin() + static_cast<std::ptrdiff_t>(*removal));
  }
  // Later items move down one place on removal: without note 1, note 2 becomes 1, and a selection
  // by index would point at the wrong one.
  state.selection = Selection::none();
  state.multi_selection.clear();
  state.context_menu.reset();
  return true;
}

}  // namespace vel
