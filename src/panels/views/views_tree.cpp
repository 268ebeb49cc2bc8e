#include "panels/views/views_tree.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "canvas/placement/view_drag.hpp"
#include "model/operations/folders.hpp"
#include "model/text/unicode.hpp"
#include "paint/view_symbols.hpp"
#include "panels/drag_label.hpp"
#include "panels/pane_widgets.hpp"
#include "panels/views/views_menus.hpp"
#include "ui/long_text_field.hpp"
#include "ui/painter/painter_imgui.hpp"

namespace vel {

namespace {

constexpr float symbol_side = 16.0f;
constexpr float hover_delay = 0.5f;  // seconds before a row's hover text shows
constexpr float min_free_height = 24.0f;
constexpr float max_free_height = 400.0f;
constexpr float zone_rounding = 3.0f;

constexpr const char* folder_hint =
    "Klik om open of dicht te klappen, dubbelklik om te hernoemen, sleep om te verplaatsen";
constexpr const char* view_hint =
    "Klik om te openen, dubbelklik om te hernoemen, sleep naar een map om te verplaatsen of naar het canvas "
    "voor een verwijzing";

// Which name fields the tree drew in this frame.
struct DrawnFields {
  bool view = false;
  bool folder = false;
};

struct TreeFrame {
  ViewsTree& tree;
  const ViewsTreeContext& context;
  ViewsActionSlot& action;
  std::optional<Id> dragged_view;  // the view whose row is the source of the drag under way
  DrawnFields drawn;
  FieldEdit edits;
};

// The id that the drag under way carries under the payload type.
std::optional<Id> dragged(const char* payload_type) {
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  if (!payload || !payload->IsDataType(payload_type) || payload->DataSize != static_cast<int>(sizeof(Id)))
    return std::nullopt;
  Id id;
  std::memcpy(id.bytes.data(), payload->Data, sizeof(Id));
  return id;
}

void push_item_id(const char* word, const Id& id) {
  ImGui::PushID(word);
  const char* bytes = reinterpret_cast<const char*>(id.bytes.data());
  ImGui::PushID(bytes, bytes + id.bytes.size());
}

void pop_item_id() {
  ImGui::PopID();
  ImGui::PopID();
}

float tree_row_height() {
  return std::max(symbol_side, ImGui::GetFrameHeight());
}

// The width of the open/close triangle before a folder's symbol.
float arrow_width() {
  return ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.x;
}

void paint_row_symbol(ImVec2 at, const std::function<void(Painter&, const Rect&, Colour)>& paint) {
  const float top = at.y + (tree_row_height() - symbol_side) / 2;
  ImGuiPainter painter(*ImGui::GetWindowDrawList(), *ImGui::GetFont());
  paint(painter, Rect{{at.x + 1, top + 1}, {at.x + symbol_side - 1, top + symbol_side - 1}},
        style_colour(ImGuiCol_Text));
}

void paint_row_text(ImVec2 at, std::string_view text, bool weak) {
  const float top = at.y + (tree_row_height() - ImGui::GetFontSize()) / 2;
  ImGui::GetWindowDrawList()->AddText(ImVec2(at.x, top),
                                      ImGui::GetColorU32(weak ? ImGuiCol_TextDisabled : ImGuiCol_Text),
                                      text.data(), text.data() + text.size());
}

// A row's tooltip: its whole name at once when the row shows it cut, the hint once the pointer rested.
void show_hover_text(std::string_view shown, std::string_view name, std::string_view hint) {
  if (ImGui::GetDragDropPayload() || !ImGui::IsItemHovered()) return;
  const bool rested = ImGui::GetCurrentContext()->HoveredIdTimer >= hover_delay;
  show_whole_with_note_on_hover(shown, name, rested ? hint : std::string_view());
}

// The last item is a drag source carrying the id under the payload type, labelled with the name.
void offer_drag(const char* payload, const Id& id, std::string_view name) {
  if (!ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceNoPreviewTooltip)) return;
  ImGui::SetDragDropPayload(payload, id.bytes.data(), sizeof(Id));
  paint_drag_label(name);
  ImGui::EndDragDropSource();
}

std::string* edited_name(Document& doc, const NameEdit& edit, bool folder) {
  if (folder) {
    for (Folder& f : doc.folders)
      if (f.id == edit.item) return &f.name;
    return nullptr;
  }
  Diagram* view = find_diagram_mut(doc, edit.item);
  return view ? &view->name : nullptr;
}

// Answers whether the name changed: a blank one gets its first name back.
bool end_edit(std::optional<NameEdit>& edit, Document& doc, bool folder) {
  if (!edit) return false;
  std::string* name = edited_name(doc, *edit, folder);
  const bool restored = name && is_blank(*name) && *name != edit->original;
  if (restored) *name = edit->original;
  edit.reset();
  return restored;
}

// The item whose name is being edited, by id, when the field names one.
std::optional<Id> view_rename_target(const ViewsTree& tree, const Document& doc) {
  if (!tree.renaming_view || *tree.renaming_view >= doc.diagrams.size()) return std::nullopt;
  return doc.diagrams[*tree.renaming_view].id;
}

// An edit ends when its field closes or turns to another item; a new one keeps the name it starts from.
// Answers whether a name changed.
bool follow_edit(std::optional<NameEdit>& edit, const std::optional<Id>& target, Document& doc, bool folder) {
  const bool renamed = edit && edit->item != target && end_edit(edit, doc, folder);
  if (!target || edit) return renamed;
  NameEdit started{*target, {}};
  if (const std::string* name = edited_name(doc, started, folder)) started.original = *name;
  edit = std::move(started);
  return renamed;
}

bool follow_edits(ViewsTree& tree, Document& doc) {
  if (tree.renaming_view && !view_rename_target(tree, doc)) tree.renaming_view.reset();
  const bool view_renamed = follow_edit(tree.view_edit, view_rename_target(tree, doc), doc, false);
  return follow_edit(tree.folder_edit, tree.renaming_folder, doc, true) || view_renamed;
}

int cursor_to_end_on_activation(ImGuiInputTextCallbackData* data) {
  if (ImGui::GetCurrentContext()->ActiveIdIsJustActivated)
    data->CursorPos = data->SelectionStart = data->SelectionEnd = data->BufTextLen;
  return 0;
}

// A single-line field bound to a name, filling the rest of the row. Until it has the keyboard it asks for
// it, once every other frame since a request takes effect in the frame after it; a folder's field then
// selects the whole name. Notes in the edits what it did; answers whether it lost the keyboard in this frame.
bool show_name_field(std::string& name, NameEdit& edit, bool select_all, FieldEdit& edits) {
  const ImGuiID field = ImGui::GetID("##naam");
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  const bool has_or_just_had = g.ActiveId == field || g.ActiveIdPreviousFrame == field;
  if (!has_or_just_had && ImGui::GetFrameCount() > edit.asked_focus_frame + 1) {
    ImGui::SetKeyboardFocusHere();
    edit.asked_focus_frame = ImGui::GetFrameCount();
  }
  ImGui::SetNextItemWidth(-FLT_MIN);
  const bool typed = select_all ? input_text("##naam", name, ImGuiInputTextFlags_AutoSelectAll)
                                : input_text("##naam", name, ImGuiInputTextFlags_CallbackAlways,
                                             cursor_to_end_on_activation);
  take_field_edit(edits, typed);
  return ImGui::IsItemDeactivated();
}

void show_folder_rename_field(TreeFrame& frame, Folder& folder) {
  frame.drawn.folder = true;
  if (!frame.tree.folder_edit) return;
  ImGui::SameLine(0, 0);
  if (show_name_field(folder.name, *frame.tree.folder_edit, true, frame.edits)) {
    if (end_edit(frame.tree.folder_edit, frame.context.document, true)) frame.edits.typed = true;
    frame.tree.renaming_folder.reset();
  }
}

// The header of a folder: triangle, symbol and name (or its field), one interaction over the row.
void show_folder_row(TreeFrame& frame, Folder& folder) {
  ViewsTree& tree = frame.tree;
  const bool open = is_folder_open(tree, folder.id);
  const bool renaming = tree.renaming_folder == folder.id;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float height = tree_row_height();
  const float full_width = ImGui::GetContentRegionAvail().x;
  const float handle_width = arrow_width() + symbol_side + ImGui::GetStyle().ItemSpacing.x;
  const Rect row{{at.x, at.y}, {at.x + std::max(full_width, 1.0f), at.y + height}};
  const float text_x = at.x + handle_width;
  const std::string shown =
      renaming ? folder.name : fit_text(folder.name, at.x + full_width - text_x, ImGui::GetFontSize());

  if (ImGui::Selectable("##kop", false, ImGuiSelectableFlags_AllowDoubleClick,
                        ImVec2(renaming ? handle_width : 0.0f, height))) {
    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
      tree.renaming_folder = folder.id;
    else if (open)
      tree.closed_folders.close(folder.id);
    else
      tree.closed_folders.open(folder.id);
  }
  offer_drag(folder_drag_payload, folder.id, folder.name);
  show_hover_text(shown, folder.name, folder_hint);
  if (ImGui::BeginPopupContextItem()) {
    folder_context_menu(frame.action, folder.id, tree, frame.context.document);
    ImGui::EndPopup();
  }
  const float font = ImGui::GetFontSize();
  ImGui::RenderArrow(ImGui::GetWindowDrawList(), ImVec2(at.x, at.y + (height - font) / 2),
                     ImGui::GetColorU32(ImGuiCol_Text), open ? ImGuiDir_Down : ImGuiDir_Right, 1.0f);
  const float symbol_x = at.x + arrow_width();
  paint_row_symbol(ImVec2(symbol_x, at.y), [open](Painter& painter, const Rect& square, Colour colour) {
    paint_folder_icon(painter, square, colour, open);
  });
  if (renaming)
    show_folder_rename_field(frame, folder);
  else
    paint_row_text(ImVec2(text_x, at.y), shown, false);

  if (auto dropped = views_drop_zone(row, folder.id)) frame.action = std::move(dropped);
}

void show_view_rename_field(TreeFrame& frame, Diagram& view) {
  frame.drawn.view = true;
  if (!frame.tree.view_edit) return;
  if (show_name_field(view.name, *frame.tree.view_edit, false, frame.edits)) {
    if (end_edit(frame.tree.view_edit, frame.context.document, false)) frame.edits.typed = true;
    frame.tree.renaming_view.reset();
  }
}

bool is_open_view(const ViewsTreeContext& context, const Id& view) {
  return std::ranges::find(context.open_views, view) != context.open_views.end();
}

// A view: its symbol and name, weak while it is not open as a tab, highlighted while it is the active tab.
void show_view_row(TreeFrame& frame, std::size_t index) {
  Diagram& view = frame.context.document.diagrams[index];
  const bool open = is_open_view(frame.context, view.id);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float text_x = at.x + symbol_side + ImGui::GetStyle().ItemSpacing.x;
  const std::string shown =
      fit_text(view.name, at.x + ImGui::GetContentRegionAvail().x - text_x, ImGui::GetFontSize());
  const bool clicked = ImGui::Selectable("##rij", open && index == frame.context.active_view,
                                         ImGuiSelectableFlags_AllowDoubleClick, ImVec2(0, tree_row_height()));
  if (clicked) {
    frame.action = views_action::Open{index};
    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) frame.tree.renaming_view = index;
  }
  offer_drag(view_drag_payload, view.id, view.name);
  show_hover_text(shown, view.name, view_hint);
  if (ImGui::BeginPopupContextItem()) {
    view_context_menu(frame.action, index, frame.tree, frame.context.document);
    ImGui::EndPopup();
  }
  if (!ImGui::IsItemVisible()) return;
  paint_row_symbol(at, [](Painter& painter, const Rect& square, Colour colour) {
    paint_view_reference_icon(painter, square, colour);
  });
  paint_row_text(ImVec2(text_x, at.y), shown, !open);
}

void show_row(TreeFrame& frame, const ViewsTreeRow& row) {
  Document& doc = frame.context.document;
  if (row.folder) {
    if (row.position >= doc.folders.size()) return;
    Folder& folder = doc.folders[row.position];
    push_item_id("map-sleep", folder.id);
    show_folder_row(frame, folder);
    pop_item_id();
    return;
  }
  if (row.position >= doc.diagrams.size()) return;
  Diagram& view = doc.diagrams[row.position];
  if (view.notation != frame.context.notation) return;
  push_item_id("view-sleep", view.id);
  if (frame.tree.renaming_view == row.position)
    show_view_rename_field(frame, view);
  else
    show_view_row(frame, row.position);
  pop_item_id();
}

// A row that must be drawn wherever it is: its rename field holds the keyboard, or it is the source of the
// drag under way.
bool must_stay_alive(const TreeFrame& frame, const ViewsTreeRow& row,
                     const std::optional<Id>& dragged_folder) {
  const Document& doc = frame.context.document;
  if (row.folder) {
    if (row.position >= doc.folders.size()) return false;
    const Id& id = doc.folders[row.position].id;
    return frame.tree.renaming_folder == id || dragged_folder == id;
  }
  if (row.position >= doc.diagrams.size()) return false;
  return frame.tree.renaming_view == row.position || frame.dragged_view == doc.diagrams[row.position].id;
}

// The rows are of equal height, one below the other, each indented by its depth. Only those in sight are
// drawn, and those that must stay alive; the others only take their place.
void show_rows(TreeFrame& frame, std::span<const ViewsTreeRow> rows) {
  const float pitch = tree_row_height() + ImGui::GetStyle().ItemSpacing.y;
  const float indent = ImGui::GetStyle().IndentSpacing;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImRect visible = ImGui::GetCurrentWindow()->ClipRect;
  const auto row_at = [&](float y) {
    return static_cast<std::size_t>(
        std::clamp(std::floor((y - origin.y) / pitch), 0.0f, static_cast<float>(rows.size())));
  };
  const std::size_t first = row_at(visible.Min.y), last = std::min(row_at(visible.Max.y) + 1, rows.size());

  const auto draw = [&](std::size_t i) {
    ImGui::SetCursorScreenPos(ImVec2(origin.x + indent * static_cast<float>(rows[i].depth),
                                     origin.y + pitch * static_cast<float>(i)));
    show_row(frame, rows[i]);
  };
  const std::optional<Id> folder_dragged = dragged(folder_drag_payload);
  const bool any_alive =
      frame.tree.renaming_view || frame.tree.renaming_folder || frame.dragged_view || folder_dragged;
  for (std::size_t i = 0; any_alive && i < first; ++i)
    if (must_stay_alive(frame, rows[i], folder_dragged)) draw(i);
  for (std::size_t i = first; i < last; ++i) draw(i);
  for (std::size_t i = last; any_alive && i < rows.size(); ++i)
    if (must_stay_alive(frame, rows[i], folder_dragged)) draw(i);
  ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + pitch * static_cast<float>(rows.size())));
}

void show_free_area(TreeFrame& frame) {
  const ImVec2 available = ImGui::GetContentRegionAvail();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size(std::max(available.x, 1.0f), std::clamp(available.y, min_free_height, max_free_height));
  ImGui::InvisibleButton("vrije-ruimte", size,
                         ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
  if (ImGui::BeginPopupContextItem()) {
    views_free_area_menu(frame.action);
    ImGui::EndPopup();
  }
  const Rect zone{{at.x, at.y}, {at.x + size.x, at.y + size.y}};
  if (auto dropped = views_drop_zone(zone, std::nullopt)) frame.action = std::move(dropped);
}

}  // namespace

bool show_views_header(ViewsActionSlot& action) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  // The row wraps: a button that would pass the right edge starts a new line.
  const auto next_button = [&](const char* label) {
    const float width = ImGui::CalcTextSize(label, nullptr, true).x + 2 * style.FramePadding.x;
    ImGui::SameLine();
    if (ImGui::GetCursorScreenPos().x + width > right) ImGui::NewLine();
  };
  if (ImGui::Button("+ Nieuwe view")) action = views_action::NewView{};
  next_button("+ Map");
  if (ImGui::Button("+ Map")) action = views_action::NewFolder{};
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Nieuwe map om views in te ordenen");
  next_button("Uit sjabloon…");
  return ImGui::Button("Uit sjabloon…");
}

FieldEdit show_views_tab(ViewsTree& tree, const ViewsTreeContext& context, ViewsActionSlot& action) {
  const bool renamed_before = follow_edits(tree, context.document);
  const std::optional<Id> view_at_start = view_rename_target(tree, context.document);
  const std::optional<Id> folder_at_start = tree.renaming_folder;

  TreeFrame frame{tree, context, action, dragged(view_drag_payload), {}, {.typed = renamed_before}};
  show_rows(frame, tree.rows.rows(context.document, context.notation, tree.order, tree.closed_folders));
  show_free_area(frame);

  // A field that was asked for before this frame but is not shown (its folder closed, its view of another
  // notation, the item gone) cannot hold the keyboard: its edit ends here.
  if (view_at_start && !frame.drawn.view && view_rename_target(tree, context.document) == view_at_start) {
    if (end_edit(tree.view_edit, context.document, false)) frame.edits.typed = true;
    tree.renaming_view.reset();
  }
  if (folder_at_start && !frame.drawn.folder && tree.renaming_folder == folder_at_start) {
    if (end_edit(tree.folder_edit, context.document, true)) frame.edits.typed = true;
    tree.renaming_folder.reset();
  }
  return frame.edits;
}

bool is_folder_open(const ViewsTree& tree, const Id& folder) {
  return !tree.closed_folders.contains(folder);
}

void open_folders_upward(ViewsTree& tree, const Document& doc, const std::optional<Id>& folder) {
  if (!folder) return;
  const IdPositionMap first = first_folder_positions(doc.folders);
  std::optional<Id> current = folder;
  for (std::size_t steps = 0; current && steps <= doc.folders.size(); ++steps) {
    const std::uint32_t* found = first.find(*current);
    if (!found) return;
    tree.closed_folders.open(*current);
    current = doc.folders[*found].parent;
  }
}

std::optional<ViewsPanelAction> views_drop_zone(const Rect& zone, const std::optional<Id>& target) {
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  if (!payload || payload->DataSize != static_cast<int>(sizeof(Id))) return std::nullopt;
  const bool view = payload->IsDataType(view_drag_payload);
  if (!view && !payload->IsDataType(folder_drag_payload)) return std::nullopt;
  if (!ImGui::IsMousePosValid() || !ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem))
    return std::nullopt;
  const ImVec2 pointer = ImGui::GetIO().MousePos;
  const ImRect clip = ImGui::GetCurrentWindow()->ClipRect;
  if (!zone.contains({pointer.x, pointer.y}) || !clip.Contains(pointer)) return std::nullopt;
  Id dragged;
  std::memcpy(dragged.bytes.data(), payload->Data, sizeof(Id));
  if (!view && target == dragged) return std::nullopt;

  ImGui::GetWindowDrawList()->AddRect(ImVec2(zone.min.x - 1, zone.min.y - 1),
                                      ImVec2(zone.max.x + 1, zone.max.y + 1),
                                      ImGui::GetColorU32(ImGuiCol_NavHighlight), zone_rounding);
  if (!ImGui::IsMouseReleased(ImGuiMouseButton_Left)) return std::nullopt;
  ImGui::ClearDragDrop();
  if (view) return views_action::MoveView{dragged, target};
  return views_action::MoveFolder{dragged, target};
}

}  // namespace vel
