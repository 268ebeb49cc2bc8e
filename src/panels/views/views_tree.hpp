#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "model/document_revision.hpp"
#include "model/id.hpp"
#include "model/records.hpp"
#include "panels/pane_widgets.hpp"
#include "panels/views/move_menu_entry.hpp"
#include "panels/views/views_tree_rows.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// The drag-and-drop payload of a folder dragged in the views tree: the folder's Id.
inline constexpr const char* folder_drag_payload = "map-sleep";

// What the views tree asks the shell to do after the pane is drawn; one a frame, a later request replacing
// an earlier one.
namespace views_action {
struct Open {
  std::size_t view;  // position in the document's views
  friend bool operator==(const Open&, const Open&) = default;
};
struct Delete {
  std::size_t view;
  friend bool operator==(const Delete&, const Delete&) = default;
};
struct NewView {
  std::optional<Id> folder;  // none: the top level
  friend bool operator==(const NewView&, const NewView&) = default;
};
struct NewFolder {
  std::optional<Id> parent;
  friend bool operator==(const NewFolder&, const NewFolder&) = default;
};
struct DeleteFolder {
  Id folder;
  friend bool operator==(const DeleteFolder&, const DeleteFolder&) = default;
};
struct MoveView {
  Id view;
  std::optional<Id> folder;
  friend bool operator==(const MoveView&, const MoveView&) = default;
};
struct MoveFolder {
  Id folder;
  std::optional<Id> parent;
  friend bool operator==(const MoveFolder&, const MoveFolder&) = default;
};
}  // namespace views_action

using ViewsPanelAction =
    std::variant<views_action::Open, views_action::Delete, views_action::NewView, views_action::NewFolder,
                 views_action::DeleteFolder, views_action::MoveView, views_action::MoveFolder>;
using ViewsActionSlot = std::optional<ViewsPanelAction>;

// A name being edited in place, with the name it had when the edit began.
struct NameEdit {
  Id item;
  std::string original;
  int asked_focus_frame = -2;  // the frame in which the field last asked for the keyboard
};

// The tree's state between frames; none of it is stored. A name left blank gets back the name it had when
// its edit began, whenever the edit ends.
struct ViewsTree {
  std::optional<std::size_t> renaming_view;  // the view whose name shows as a field, by position
  std::optional<Id> renaming_folder;         // the folder whose name shows as a field
  ClosedFolders closed_folders;
  std::optional<NameEdit> view_edit;
  std::optional<NameEdit> folder_edit;
  ViewsTreeOrder order;
  ViewsTreeRows rows;
  MoveMenuCache move_menu;
};

// What the tree reads of the application besides its own state: it writes only names.
struct ViewsTreeContext {
  Document& document;
  std::span<const Id> open_views;
  std::size_t active_view;
  Notation notation;
};

// The row of buttons above the tree: "+ Nieuwe view" and "+ Map" request an action; "Uit sjabloon…"
// answers true, for the shell to open the templates window.
bool show_views_header(ViewsActionSlot& action);

// The tree from the top level, then the free area below it that takes drops and has its own menu. The
// order must have been refreshed for this frame. Answers what its name fields did; a name given back to an
// item whose field closed blank is typed too.
FieldEdit show_views_tab(ViewsTree& tree, const ViewsTreeContext& context, ViewsActionSlot& action);

bool is_folder_open(const ViewsTree& tree, const Id& folder);
// Opens the folder and its ancestors; the walk ends at the top level, at an unknown folder, or after one
// step more than there are folders.
void open_folders_upward(ViewsTree& tree, const Document& doc, const std::optional<Id>& folder);

// The move that a drag dropped on a zone asks for: a dragged view or folder goes into the target folder, or
// to the top level without one. Answers none while nothing is dropped there; a folder dropped on itself is
// ignored. While a view or folder is dragged over the zone, the zone is outlined.
std::optional<ViewsPanelAction> views_drop_zone(const Rect& zone, const std::optional<Id>& target);

}  // namespace vel
