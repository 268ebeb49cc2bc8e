#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/dock/dock_geometry.hpp"
#include "ui/dock/dock_state.hpp"

// Drawing a dock state with Dear ImGui: tab bars with a close control on every tab, resizing separators, tab
// drags onto another tab bar, to one side of a leaf or out into a floating window, and the floating windows.
namespace vel {

// What a tab's button saw this frame.
struct DockTabResponse {
  bool hovered = false;
  bool held = false;  // the pointer button is down on the tab
  bool pressed = false;
};

struct DockScroll {
  bool horizontal = true;
  bool vertical = true;
};

// The program's side of the dock: what each tab is called and shows.
template <class Tab>
class DockViewer {
 public:
  virtual ~DockViewer() = default;
  virtual std::string title(const Tab& tab) = 0;
  // Stable per tab; the tab's widgets get their ids from it, so they keep their state wherever the tab is
  // docked.
  virtual ImGuiID id(const Tab& tab) = 0;
  virtual void content(Tab& tab) = 0;
  virtual void tab_response(const Tab&, const DockTabResponse&) {}
  // In which directions the dock's scroll area around the content scrolls.
  virtual DockScroll scroll(const Tab&) { return {}; }
};

namespace dock_detail {

inline constexpr float separator_gap = 4.0f;

struct DockPayload {
  DockTabPlace place;
  ImGuiID tab_id;
};

struct LeafFrame {
  DockPlace leaf;
  Rect bar;
  Rect body;
  std::vector<float> tab_centres;
};

// What one frame of drawing found out; the state changes only after everything is drawn.
struct DockFrame {
  std::vector<Rect> surfaces;  // area of each surface
  std::vector<LeafFrame> leaves;
  std::optional<DockSurface> hovered;
  std::optional<DockTabPlace> pressed;
  std::optional<DockTabPlace> closed;
};

struct TabButton {
  DockTabResponse response;
  bool closed = false;
  float width = 0;
};

TabButton draw_tab(DockTabPlace place, Rect bar, float x, const std::string& title, ImGuiID id, bool active,
                   bool focused);
std::optional<float> draw_separator(int node, Rect area, DockNodeKind kind, float fraction);
void begin_leaf_bar(Rect bar);
void end_leaf_bar();
void begin_body(Rect body, ImGuiID id, DockScroll scroll);
void end_body();
Rect begin_main(DockFrame& frame);
void end_main(DockFrame& frame);
bool begin_window(DockFrame& frame, const std::string& title, ImGuiID id, Rect& rect, Rect& area);
void end_window(DockFrame& frame, DockSurface surface);
std::optional<DockPayload> dragged_tab();
std::optional<DockDrop> find_drop(const DockFrame& frame, Point pointer, DockPlace source);
void paint_drop(const DockFrame& frame, const DockDrop& drop);
Point pointer();
bool pointer_released();

template <class Tab>
void draw_leaf(DockState<Tab>& state, DockPlace place, Rect rect, DockViewer<Tab>& viewer, DockFrame& frame) {
  auto& node = dock_tree(state, place.surface).nodes[place.node];
  Rect bar{rect.min, {rect.max.x, rect.min.y + ImGui::GetFrameHeight()}};
  LeafFrame leaf{place, bar, {{rect.min.x, bar.max.y}, rect.max}, {}};
  bool focused = state.focus == place;
  float x = bar.min.x;
  begin_leaf_bar(bar);
  for (std::size_t t = 0; t < node.tabs.size(); ++t) {
    DockTabPlace tab_place{place, t};
    TabButton button = draw_tab(tab_place, bar, x, viewer.title(node.tabs[t]), viewer.id(node.tabs[t]),
                                t == node.active, focused);
    leaf.tab_centres.push_back(x + button.width / 2);
    x += button.width;
    if (button.response.pressed) frame.pressed = tab_place;
    if (button.closed) frame.closed = tab_place;
    viewer.tab_response(node.tabs[t], button.response);
  }
  end_leaf_bar();
  Tab& shown = node.tabs[node.active];
  begin_body(leaf.body, viewer.id(shown), viewer.scroll(shown));
  viewer.content(shown);
  end_body();
  frame.leaves.push_back(std::move(leaf));
}

template <class Tab>
void draw_tree(DockState<Tab>& state, DockSurface surface, Rect area, DockViewer<Tab>& viewer,
               DockFrame& frame) {
  auto& tree = dock_tree(state, surface);
  auto rects = layout_dock_tree(tree, area, separator_gap);
  ImGui::PushID(static_cast<int>(surface));
  for (DockNodeId n = 0; n < tree.nodes.size(); ++n) {
    auto& node = tree.nodes[n];
    if (node.kind == DockNodeKind::Leaf) {
      draw_leaf(state, {surface, n}, rects[n], viewer, frame);
    } else if (auto fraction = draw_separator(static_cast<int>(n), rects[n], node.kind, node.fraction)) {
      node.fraction = *fraction;
    }
  }
  ImGui::PopID();
}

template <class Tab>
const Tab* tab_at(const DockState<Tab>& state, DockTabPlace place) {
  if (!holds_dock_tab(state, place)) return nullptr;
  return &dock_tree(state, place.leaf.surface).nodes[place.leaf.node].tabs[place.tab];
}

// The first leaf's first tab names a floating window: tabs are unique, so no two windows share a name.
template <class Tab>
const DockNode<Tab>& first_leaf(const DockTree<Tab>& tree) {
  DockNodeId n = 0;
  while (tree.nodes[n].kind != DockNodeKind::Leaf) n = tree.nodes[n].first;
  return tree.nodes[n];
}

template <class Tab>
void apply_frame(DockState<Tab>& state, DockViewer<Tab>& viewer, const DockFrame& frame) {
  if (auto payload = dragged_tab()) {
    const Tab* tab = tab_at(state, payload->place);
    auto drop = tab && viewer.id(*tab) == payload->tab_id ? find_drop(frame, pointer(), payload->place.leaf)
                                                          : std::nullopt;
    if (drop) {
      paint_drop(frame, *drop);
      if (pointer_released()) {
        move_dock_tab(state, payload->place, *drop);
        return;
      }
    }
  }
  if (frame.closed && holds_dock_tab(state, *frame.closed))
    remove_dock_tab(state, *frame.closed);
  else if (frame.pressed && holds_dock_tab(state, *frame.pressed))
    activate_dock_tab(state, *frame.pressed);
}

}  // namespace dock_detail

// Draws the main area over the rest of the current window's content region and every floating window, then
// applies what the user did: a closed tab, a chosen tab, a dropped tab, a moved separator. The current window
// should not come to the front when clicked, or it would hide the floating windows.
template <class Tab>
void draw_dock(DockState<Tab>& state, DockViewer<Tab>& viewer) {
  using namespace dock_detail;
  DockFrame frame;
  ImGui::PushID("dock");
  Rect area = begin_main(frame);
  draw_tree(state, main_surface, area, viewer, frame);
  end_main(frame);
  for (std::size_t w = 0; w < state.windows.size(); ++w) {
    auto& window = state.windows[w];
    const auto& leaf = first_leaf(window.tree);
    Rect content;
    if (begin_window(frame, viewer.title(leaf.tabs[leaf.active]), viewer.id(leaf.tabs.front()), window.rect,
                     content))
      draw_tree(state, w + 1, content, viewer, frame);
    end_window(frame, w + 1);
  }
  ImGui::PopID();
  apply_frame(state, viewer, frame);
}

}  // namespace vel
