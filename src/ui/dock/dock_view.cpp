/*
 * Draws the pieces of a dock with Dear ImGui and works out where a dragged tab would land. The
 * main area and each floating window append their area to the frame record and note whether the
 * pointer is over them; main comes first, then the windows in order, because surface numbers index
 * that list. Once everything is drawn, find_drop reads the record and paint_drop shows the result.
 * Nothing here changes a tree: clicks, closes and fractions go back to the caller.
 */
#include "ui/dock/dock_view.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vel::dock_detail {

namespace {

constexpr const char* payload_type = "vel-dock-tab";
constexpr ImGuiWindowFlags no_scrolling = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
// During a drag the held tab stays ImGui's active item, which would block hovering elsewhere, and
// leaf bodies are child windows, so both flags are needed to find the surface under the pointer.
constexpr ImGuiHoveredFlags surface_hover =
    ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem;
constexpr float new_window_width = 320, new_window_height = 240;

ImVec2 to_imgui(Point p) {
  return {p.x, p.y};
}
Point from_imgui(ImVec2 v) {
  return {v.x, v.y};
}

Rect window_content_area() {
  Point min = from_imgui(ImGui::GetCursorScreenPos());
  ImVec2 size = ImGui::GetContentRegionAvail();
  return {min, {min.x + std::max(size.x, 1.0f), min.y + std::max(size.y, 1.0f)}};
}

void paint_highlight(Rect rect) {
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  draw->AddRectFilled(to_imgui(rect.min), to_imgui(rect.max),
                      ImGui::GetColorU32(ImGuiCol_DragDropTarget, 0.25f));
  draw->AddRect(to_imgui(rect.min), to_imgui(rect.max), ImGui::GetColorU32(ImGuiCol_DragDropTarget), 0, 0, 2);
}

const LeafFrame* leaf_frame(const DockFrame& frame, DockPlace leaf) {
  for (const auto& l : frame.leaves)
    if (l.leaf == leaf) return &l;
  return nullptr;
}

}  // namespace

TabButton draw_tab(DockTabPlace place, Rect bar, float x, const std::string& title, ImGuiID id, bool active,
                   bool focused) {
  const ImGuiStyle& style = ImGui::GetStyle();
  float close_size = ImGui::GetFontSize();
  ImVec2 text_size = ImGui::CalcTextSize(title.c_str(), nullptr, true);
  TabButton button;
  // With padding 4, spacing 4, a font size of 13 and text 50 wide this is 8 + 50 + 4 + 13 = 75; a
  // tab at x = 100 ends at 175 and its close control starts at 158.
  button.width = style.FramePadding.x * 2 + text_size.x + style.ItemInnerSpacing.x + close_size;
  ImRect rect({x, bar.min.y}, {x + button.width, bar.max.y});
  ImVec2 close_at{rect.Max.x - style.FramePadding.x - close_size,
                  rect.Min.y + (rect.GetHeight() - close_size) / 2};
  // Stops where the close control starts, so closing does not also press or drag the tab.
  ImRect hit(rect.Min, {close_at.x, rect.Max.y});

  // The ids come from the tab's id alone, not from the surface number pushed by draw_tree, so they
  // stay the same after a move.
  ImGui::PushOverrideID(id);
  ImGuiID close_id = ImGui::GetID("sluiten"), tab_id = ImGui::GetID("tab");
  ImGui::PopID();

  bool hovered_now = ImGui::IsMouseHoveringRect(rect.Min, rect.Max);
  ImGuiCol colour = active ? (focused ? ImGuiCol_TabActive : ImGuiCol_TabUnfocusedActive)
                           : (hovered_now ? ImGuiCol_TabHovered
                              : focused   ? ImGuiCol_Tab
                                          : ImGuiCol_TabUnfocused);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImGui::TabItemBackground(draw, rect, 0, ImGui::GetColorU32(colour));
  ImVec2 text_at{rect.Min.x + style.FramePadding.x, rect.Min.y + (rect.GetHeight() - text_size.y) / 2};
  ImGui::RenderTextClipped(text_at, {close_at.x, rect.Max.y}, title.c_str(), nullptr, &text_size);

  button.closed = ImGui::CloseButton(close_id, close_at);
  // A clipped tab still returns its width, which draw_leaf needs to place the tabs after it. This
  // comes after CloseButton because the drag source below attaches to the last item added.
  if (!ImGui::ItemAdd(hit, tab_id)) return button;
  button.response.pressed = ImGui::ButtonBehavior(hit, tab_id, &button.response.hovered,
                                                  &button.response.held, ImGuiButtonFlags_PressedOnClick);
  if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_None)) {
    // The id lets apply_frame notice that the place has come to hold another tab during the drag.
    DockPayload payload{place, id};
    ImGui::SetDragDropPayload(payload_type, &payload, sizeof payload);
    ImGui::TextUnformatted(title.c_str(), ImGui::FindRenderedTextEnd(title.c_str()));
    ImGui::EndDragDropSource();
  }
  return button;
}

std::optional<float> draw_separator(int node, Rect area, DockNodeKind kind, float fraction) {
  ImGui::PushID(node);
  ImGuiID id = ImGui::GetID("scheiding");
  ImGui::PopID();
  auto [first, second] = split_dock_rect(area, kind, fraction, separator_gap);
  bool across = kind == DockNodeKind::Horizontal;
  ImRect gap = across ? ImRect({first.max.x, area.min.y}, {second.min.x, area.max.y})
                      : ImRect({area.min.x, first.max.y}, {area.max.x, second.min.y});
  if (!ImGui::ItemAdd(gap, id)) return std::nullopt;
  bool hovered = false, held = false;
  ImGui::ButtonBehavior(gap, id, &hovered, &held);
  if (hovered || held) ImGui::SetMouseCursor(across ? ImGuiMouseCursor_ResizeEW : ImGuiMouseCursor_ResizeNS);
  ImGuiCol colour = held      ? ImGuiCol_SeparatorActive
                    : hovered ? ImGuiCol_SeparatorHovered
                              : ImGuiCol_Separator;
  ImGui::GetWindowDrawList()->AddRectFilled(gap.Min, gap.Max, ImGui::GetColorU32(colour));
  // draw_tree has already laid out this frame's rects, so a new fraction shows on the next frame.
  if (!held) return std::nullopt;
  return dock_fraction_at(area, kind, pointer(), separator_gap, ImGui::GetFrameHeight());
}

void begin_leaf_bar(Rect bar) {
  ImGui::PushClipRect(to_imgui(bar.min), to_imgui(bar.max), true);
}

void end_leaf_bar() {
  ImGui::PopClipRect();
}

void begin_body(Rect body, ImGuiID id, DockScroll scroll) {
  ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysUseWindowPadding;
  if (!scroll.vertical) flags |= no_scrolling;
  if (scroll.horizontal) flags |= ImGuiWindowFlags_HorizontalScrollbar;
  ImGui::SetCursorScreenPos(to_imgui(body.min));
  // ImGui measures a zero or negative child size from the remaining region, so a squeezed body is
  // kept at 1 or more.
  ImGui::BeginChild(id, {std::max(body.width(), 1.0f), std::max(body.height(), 1.0f)}, false, flags);
  // Pushed inside the child, so end_body must pop it before EndChild; content ids then depend on
  // the tab and not on the leaf that shows it.
  ImGui::PushOverrideID(id);
}

void end_body() {
  ImGui::PopID();
  ImGui::EndChild();
}

Rect begin_main(DockFrame& frame) {
  ImVec2 size = ImGui::GetContentRegionAvail();
  ImGui::BeginChild("hoofd", {std::max(size.x, 1.0f), std::max(size.y, 1.0f)}, false, no_scrolling);
  frame.surfaces.push_back(window_content_area());
  return frame.surfaces.back();
}

void end_main(DockFrame& frame) {
  if (ImGui::IsWindowHovered(surface_hover)) frame.hovered = main_surface;
  ImGui::EndChild();
}

bool begin_window(DockFrame& frame, const std::string& title, ImGuiID id, Rect& rect, Rect& area) {
  char name[64];
  // ImGui takes the window's identity from ### onwards, so the title may follow the active tab; id
  // 0x1A gives ###dock-venster-0000001A.
  std::snprintf(name, sizeof name, "###dock-venster-%08X", id);
  // Applied only when the window appears; after that the user moves it, and the rect read back
  // below keeps the state in step. A new first tab means a new id, whose window then opens at the
  // stored rect.
  ImGui::SetNextWindowPos(to_imgui(rect.min), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize({rect.width(), rect.height()}, ImGuiCond_Appearing);
  bool open = ImGui::Begin((title + name).c_str(), nullptr,
                           no_scrolling | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
  Point min = from_imgui(ImGui::GetWindowPos());
  ImVec2 size = ImGui::GetWindowSize();
  rect = {min, {min.x + size.x, min.y + size.y}};
  area = window_content_area();
  // Added even when Begin returns false, or later windows would get the wrong index.
  frame.surfaces.push_back(area);
  return open;
}

void end_window(DockFrame& frame, DockSurface surface) {
  if (ImGui::IsWindowHovered(surface_hover)) frame.hovered = surface;
  ImGui::End();
}

std::optional<DockPayload> dragged_tab() {
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  if (!payload || !payload->IsDataType(payload_type)) return std::nullopt;
  // Copied out byte for byte: the toolkit's payload buffer promises no alignment.
  if (payload->DataSize != static_cast<int>(sizeof(DockPayload))) return std::nullopt;
  DockPayload copy;
  std::memcpy(&copy, payload->Data, sizeof copy);
  return copy;
}

// Over a surface the drop goes to the leaf under the pointer (its tab bar, a side or its middle), or becomes
// the first leaf of an empty surface; outside every surface it opens a floating window of the source leaf's
// size.
std::optional<DockDrop> find_drop(const DockFrame& frame, Point at, DockPlace source) {
  if (!frame.hovered) {
    const LeafFrame* from = leaf_frame(frame, source);
    float w = from ? from->bar.width() : new_window_width;
    float h = from ? from->body.max.y - from->bar.min.y : new_window_height;
    // Puts the pointer in the middle of the new window's title bar: at (500, 300) with width 400,
    // height 300 and frame height 20 it spans (300, 290) to (700, 590).
    Point min{at.x - w / 2, at.y - ImGui::GetFrameHeight() / 2};
    return DockDrop{.kind = DockDropKind::Window, .window = {min, {min.x + w, min.y + h}}};
  }
  bool surface_has_leaves = false;
  for (const auto& leaf : frame.leaves) {
    if (leaf.leaf.surface != *frame.hovered) continue;
    surface_has_leaves = true;
    if (leaf.bar.contains(at)) {
      // Counts the centres left of the pointer: with 40, 120 and 200, x = 130 gives index 2,
      // before the third tab. A tab dragged within its own bar is counted too.
      auto before =
          std::count_if(leaf.tab_centres.begin(), leaf.tab_centres.end(), [&](float c) { return c < at.x; });
      return DockDrop{
          .kind = DockDropKind::Tabs, .leaf = leaf.leaf, .index = static_cast<std::size_t>(before)};
    }
    if (leaf.body.contains(at)) {
      if (auto side = dock_body_side(leaf.body, at))
        return DockDrop{.kind = DockDropKind::Split, .leaf = leaf.leaf, .side = *side};
      return DockDrop{.kind = DockDropKind::Tabs, .leaf = leaf.leaf, .index = leaf.tab_centres.size()};
    }
  }
  // There is no drop on a separator or on a floating window's title bar.
  if (surface_has_leaves || !frame.surfaces[*frame.hovered].contains(at)) return std::nullopt;
  return DockDrop{.kind = DockDropKind::Tabs, .leaf = {*frame.hovered, 0}};
}

void paint_drop(const DockFrame& frame, const DockDrop& drop) {
  if (drop.kind == DockDropKind::Window) return paint_highlight(drop.window);
  const LeafFrame* leaf = leaf_frame(frame, drop.leaf);
  // For an empty surface find_drop names node 0, which has no drawn leaf, so the whole surface is
  // marked.
  if (!leaf) return paint_highlight(frame.surfaces[drop.leaf.surface]);
  if (drop.kind == DockDropKind::Split) return paint_highlight(dock_side_preview(leaf->body, drop.side));
  paint_highlight({leaf->bar.min, leaf->body.max});
}

Point pointer() {
  return from_imgui(ImGui::GetIO().MousePos);
}

bool pointer_released() {
  return ImGui::IsMouseReleased(ImGuiMouseButton_Left);
}

}  // namespace vel::dock_detail
