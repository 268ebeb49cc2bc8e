#pragma once

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "model/geometry.hpp"
#include "ui/dock/dock_state.hpp"

// Where the parts of a dock tree lie on screen and where a dragged tab would land.
namespace vel {

// The two halves of a split node's rectangle, with `gap` pixels between them for the separator.
std::pair<Rect, Rect> split_dock_rect(Rect area, DockNodeKind kind, float fraction, float gap);

// The rectangle of every node of the tree laid out over `area`.
template <class Tab>
std::vector<Rect> layout_dock_tree(const DockTree<Tab>& tree, Rect area, float gap) {
  std::vector<Rect> rects(tree.nodes.size());
  if (tree.empty()) return rects;
  rects[0] = area;
  std::vector<DockNodeId> pending{0};
  while (!pending.empty()) {
    const auto& node = tree.nodes[pending.back()];
    Rect rect = rects[pending.back()];
    pending.pop_back();
    if (node.kind == DockNodeKind::Leaf) continue;
    std::tie(rects[node.first], rects[node.second]) = split_dock_rect(rect, node.kind, node.fraction, gap);
    pending.push_back(node.first);
    pending.push_back(node.second);
  }
  return rects;
}

// The split fraction that puts the separator (`gap` pixels) of a node laid out over `area` under `pointer`,
// kept so that both parts stay at least `min_size` pixels wide (or high).
float dock_fraction_at(Rect area, DockNodeKind kind, Point pointer, float gap, float min_size);

// A tab dropped on a leaf's body goes to the side whose outer quarter holds the point (the nearest edge wins
// in the corners); none means the middle, where it joins the leaf's tabs.
std::optional<DockSplit> dock_body_side(Rect body, Point point);

// The part of a leaf's body that a drop to that side would give the new tab.
Rect dock_side_preview(Rect body, DockSplit side);

}  // namespace vel
