#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/geometry.hpp"

// The state of a docking-tab layout, generic over the tab type: a main area that is a tree of splits whose
// leaves hold tab groups, and floating windows that each hold a tree of their own. Plain data, drawn by
// dock_view.hpp.
namespace vel {

using DockNodeId = std::size_t;  // position in DockTree::nodes

// Horizontal puts `first` to the left of `second`, Vertical puts it on top.
enum class DockNodeKind : std::uint8_t { Leaf, Horizontal, Vertical };
enum class DockSplit : std::uint8_t { Left, Right, Above, Below };

template <class Tab>
struct DockNode {
  DockNodeKind kind = DockNodeKind::Leaf;
  float fraction = 0.5f;  // splits: the share of `first` in the node's width or height
  DockNodeId first = 0;
  DockNodeId second = 0;
  std::vector<Tab> tabs;  // leaves: never empty
  std::size_t active = 0;
  friend bool operator==(const DockNode&, const DockNode&) = default;
};

template <class Tab>
struct DockTree {
  std::vector<DockNode<Tab>> nodes;  // nodes[0] is the root; a tree without tabs has no nodes
  bool empty() const { return nodes.empty(); }
  friend bool operator==(const DockTree&, const DockTree&) = default;
};

template <class Tab>
struct DockWindow {
  Rect rect;  // outer rectangle of the floating window, in screen pixels
  DockTree<Tab> tree;
  friend bool operator==(const DockWindow&, const DockWindow&) = default;
};

// Surface 0 is the main area, surface i + 1 floating window i.
using DockSurface = std::size_t;
inline constexpr DockSurface main_surface = 0;

struct DockPlace {
  DockSurface surface = main_surface;
  DockNodeId node = 0;
  friend bool operator==(const DockPlace&, const DockPlace&) = default;
};

struct DockTabPlace {
  DockPlace leaf;
  std::size_t tab = 0;
  friend bool operator==(const DockTabPlace&, const DockTabPlace&) = default;
};

template <class Tab>
struct DockState {
  DockTree<Tab> main;
  std::vector<DockWindow<Tab>> windows;
  std::optional<DockPlace> focus;  // the leaf the user worked in last
  friend bool operator==(const DockState&, const DockState&) = default;
};

// Where a moved tab goes: into a leaf's tabs at a position (an empty surface gets its first leaf), to one
// side of a leaf (splitting it in halves), or into a new floating window.
enum class DockDropKind : std::uint8_t { Tabs, Split, Window };
struct DockDrop {
  DockDropKind kind = DockDropKind::Tabs;
  DockPlace leaf;
  std::size_t index = 0;  // Tabs: insert position, clamped to the tab count
  DockSplit side = DockSplit::Left;
  Rect window;  // Window: its rectangle
};

struct DockSplitParts {
  DockNodeId former;  // the node now holding the split node's former content
  DockNodeId added;   // the node holding the new tabs
};

template <class Tab>
DockTree<Tab>& dock_tree(DockState<Tab>& state, DockSurface surface) {
  return surface == main_surface ? state.main : state.windows[surface - 1].tree;
}
template <class Tab>
const DockTree<Tab>& dock_tree(const DockState<Tab>& state, DockSurface surface) {
  return surface == main_surface ? state.main : state.windows[surface - 1].tree;
}
inline std::size_t dock_surface_count(std::size_t window_count) {
  return window_count + 1;
}

template <class Tab>
DockTree<Tab> new_dock_tree(std::vector<Tab> tabs) {
  DockTree<Tab> tree;
  tree.nodes.push_back({.tabs = std::move(tabs)});
  return tree;
}

// A state whose main area is one leaf holding the tab.
template <class Tab>
DockState<Tab> new_dock_state(Tab tab) {
  DockState<Tab> state;
  state.main = new_dock_tree<Tab>({std::move(tab)});
  state.focus = DockPlace{};
  return state;
}

// Divides the node in two: the new tabs go first for Left and Above, second for Right and Below; the first
// part takes `fraction` of the width (Left, Right) or height (Above, Below). The new part gets the focus.
template <class Tab>
DockSplitParts split_dock_node(DockState<Tab>& state, DockPlace at, DockSplit side, float fraction,
                               std::vector<Tab> tabs) {
  assert(fraction >= 0.0f && fraction <= 1.0f && !tabs.empty());
  auto& nodes = dock_tree(state, at.surface).nodes;
  DockSplitParts parts{nodes.size(), nodes.size() + 1};
  // Taken out first: growing the list may move the node that would be read from.
  auto former = std::move(nodes[at.node]);
  nodes.push_back(std::move(former));
  nodes.push_back({.tabs = std::move(tabs)});
  bool added_first = side == DockSplit::Left || side == DockSplit::Above;
  bool across = side == DockSplit::Left || side == DockSplit::Right;
  nodes[at.node] = {.kind = across ? DockNodeKind::Horizontal : DockNodeKind::Vertical,
                    .fraction = fraction,
                    .first = added_first ? parts.added : parts.former,
                    .second = added_first ? parts.former : parts.added};
  state.focus = DockPlace{at.surface, parts.added};
  return parts;
}

template <class Tab>
std::optional<DockTabPlace> find_dock_tab(const DockState<Tab>& state, const Tab& tab) {
  for (DockSurface s = 0; s < dock_surface_count(state.windows.size()); ++s) {
    const auto& nodes = dock_tree(state, s).nodes;
    for (DockNodeId n = 0; n < nodes.size(); ++n)
      for (std::size_t t = 0; t < nodes[n].tabs.size(); ++t)
        if (nodes[n].tabs[t] == tab) return DockTabPlace{{s, n}, t};
  }
  return std::nullopt;
}

// Whether the place names an existing tab.
template <class Tab>
bool holds_dock_tab(const DockState<Tab>& state, const DockTabPlace& place) {
  if (place.leaf.surface >= dock_surface_count(state.windows.size())) return false;
  const auto& nodes = dock_tree(state, place.leaf.surface).nodes;
  return place.leaf.node < nodes.size() && nodes[place.leaf.node].kind == DockNodeKind::Leaf &&
         place.tab < nodes[place.leaf.node].tabs.size();
}

namespace dock_detail {

// Renumbers the nodes reachable from the root in pre-order and drops the others; gives each old node's new
// id.
template <class Tab>
std::vector<std::optional<DockNodeId>> compact(DockTree<Tab>& tree) {
  std::vector<std::optional<DockNodeId>> renumbered(tree.nodes.size());
  std::vector<DockNode<Tab>> kept;
  std::vector<DockNodeId> pending{0};
  while (!pending.empty()) {
    DockNodeId old = pending.back();
    pending.pop_back();
    renumbered[old] = kept.size();
    kept.push_back(std::move(tree.nodes[old]));
    if (kept.back().kind != DockNodeKind::Leaf) {
      pending.push_back(kept.back().second);
      pending.push_back(kept.back().first);
    }
  }
  for (auto& node : kept)
    if (node.kind != DockNodeKind::Leaf) {
      node.first = *renumbered[node.first];
      node.second = *renumbered[node.second];
    }
  tree.nodes = std::move(kept);
  return renumbered;
}

// Removes an emptied leaf: its parent takes the sibling's content. Gives each old node's new id, none for
// gone.
template <class Tab>
std::vector<std::optional<DockNodeId>> remove_leaf(DockTree<Tab>& tree, DockNodeId leaf) {
  if (leaf == 0) {
    std::vector<std::optional<DockNodeId>> gone(tree.nodes.size());
    tree.nodes.clear();
    return gone;
  }
  DockNodeId parent = 0;
  while (tree.nodes[parent].first != leaf && tree.nodes[parent].second != leaf) ++parent;
  DockNodeId sibling =
      tree.nodes[parent].first == leaf ? tree.nodes[parent].second : tree.nodes[parent].first;
  tree.nodes[parent] = std::move(tree.nodes[sibling]);
  auto renumbered = compact(tree);
  renumbered[sibling] = renumbered[parent];
  return renumbered;
}

// Takes the tab out; emptied leaves and floating windows disappear. `keep` (and the focus) follow the
// renumbering and become none when their node disappeared.
template <class Tab>
Tab take_tab(DockState<Tab>& state, DockTabPlace from, std::optional<DockPlace>& keep) {
  auto& tree = dock_tree(state, from.leaf.surface);
  auto& leaf = tree.nodes[from.leaf.node];
  Tab tab = std::move(leaf.tabs[from.tab]);
  leaf.tabs.erase(leaf.tabs.begin() + static_cast<std::ptrdiff_t>(from.tab));
  if (leaf.active > from.tab || (leaf.active == leaf.tabs.size() && leaf.active > 0)) --leaf.active;
  if (!leaf.tabs.empty()) return tab;

  auto renumbered = remove_leaf(tree, from.leaf.node);
  bool window_gone = from.leaf.surface != main_surface && tree.empty();
  if (window_gone)
    state.windows.erase(state.windows.begin() + static_cast<std::ptrdiff_t>(from.leaf.surface - 1));
  auto follow = [&](std::optional<DockPlace>& place) {
    if (!place) return;
    if (place->surface == from.leaf.surface) {
      auto node = place->node < renumbered.size() ? renumbered[place->node] : std::nullopt;
      place = node ? std::optional<DockPlace>(DockPlace{place->surface, *node}) : std::nullopt;
    } else if (window_gone && place->surface > from.leaf.surface) {
      --place->surface;
    }
  };
  follow(keep);
  follow(state.focus);
  return tab;
}

}  // namespace dock_detail

// Removes the tab and gives it back; an emptied leaf gives its place to its sibling, an emptied floating
// window closes. Node ids of that surface may change.
template <class Tab>
Tab remove_dock_tab(DockState<Tab>& state, DockTabPlace place) {
  std::optional<DockPlace> none;
  return dock_detail::take_tab(state, place, none);
}

template <class Tab>
void activate_dock_tab(DockState<Tab>& state, DockTabPlace place) {
  dock_tree(state, place.leaf.surface).nodes[place.leaf.node].active = place.tab;
  state.focus = place.leaf;
}

// Moves a tab as a drop asks; a drop that would leave everything where it is does nothing.
template <class Tab>
void move_dock_tab(DockState<Tab>& state, DockTabPlace from, const DockDrop& to) {
  auto& source = dock_tree(state, from.leaf.surface).nodes[from.leaf.node];
  bool same_leaf = to.kind != DockDropKind::Window && to.leaf == from.leaf;
  if (same_leaf && to.kind == DockDropKind::Tabs) {
    Tab tab = std::move(source.tabs[from.tab]);
    source.tabs.erase(source.tabs.begin() + static_cast<std::ptrdiff_t>(from.tab));
    std::size_t index = std::min(to.index > from.tab ? to.index - 1 : to.index, source.tabs.size());
    source.tabs.insert(source.tabs.begin() + static_cast<std::ptrdiff_t>(index), std::move(tab));
    activate_dock_tab(state, {from.leaf, index});
    return;
  }
  bool alone = source.tabs.size() == 1;
  if (same_leaf && alone) return;
  if (to.kind == DockDropKind::Window && alone && from.leaf.surface != main_surface &&
      state.windows[from.leaf.surface - 1].tree.nodes.size() == 1)
    return;  // already alone in a floating window

  std::optional<DockPlace> target = to.leaf;
  Tab tab = dock_detail::take_tab(state, from, target);
  if (to.kind == DockDropKind::Window) {
    state.windows.push_back({to.window, new_dock_tree<Tab>({std::move(tab)})});
    state.focus = DockPlace{state.windows.size(), 0};
    return;
  }
  auto& tree = dock_tree(state, target->surface);
  if (tree.empty()) {
    tree = new_dock_tree<Tab>({std::move(tab)});
    state.focus = DockPlace{target->surface, 0};
  } else if (to.kind == DockDropKind::Split) {
    split_dock_node(state, *target, to.side, 0.5f, {std::move(tab)});
  } else {
    auto& tabs = tree.nodes[target->node].tabs;
    std::size_t index = std::min(to.index, tabs.size());
    tabs.insert(tabs.begin() + static_cast<std::ptrdiff_t>(index), std::move(tab));
    activate_dock_tab(state, {*target, index});
  }
}

// Whether every tree is a proper tree (each node reached once from the root, children in range, leaves with
// tabs and an active tab among them, fractions within 0..1), no floating window is empty, the focus names a
// node and no tab stands twice. A stored state is refused unless it holds.
template <class Tab>
bool is_valid_dock_state(const DockState<Tab>& state) {
  std::vector<const Tab*> seen;
  auto valid_tree = [&](const DockTree<Tab>& tree) {
    std::vector<bool> reached(tree.nodes.size(), false);
    std::vector<DockNodeId> pending;
    if (!tree.empty()) pending.push_back(0);
    std::size_t count = 0;
    while (!pending.empty()) {
      DockNodeId id = pending.back();
      pending.pop_back();
      if (id >= tree.nodes.size() || reached[id]) return false;
      reached[id] = true;
      ++count;
      const auto& node = tree.nodes[id];
      if (node.kind == DockNodeKind::Leaf) {
        if (node.tabs.empty() || node.active >= node.tabs.size()) return false;
        for (const Tab& tab : node.tabs) {
          for (const Tab* other : seen)
            if (*other == tab) return false;
          seen.push_back(&tab);
        }
      } else {
        if (!node.tabs.empty() || !(node.fraction >= 0.0f && node.fraction <= 1.0f)) return false;
        pending.push_back(node.first);
        pending.push_back(node.second);
      }
    }
    return count == tree.nodes.size();
  };
  if (!valid_tree(state.main)) return false;
  for (const auto& window : state.windows)
    if (window.tree.empty() || !valid_tree(window.tree) || !std::isfinite(window.rect.min.x) ||
        !std::isfinite(window.rect.min.y) || !std::isfinite(window.rect.max.x) ||
        !std::isfinite(window.rect.max.y))
      return false;
  if (!state.focus) return true;
  if (state.focus->surface >= dock_surface_count(state.windows.size())) return false;
  return state.focus->node < dock_tree(state, state.focus->surface).nodes.size();
}

}  // namespace vel
