#include "model/operations/node_hierarchy.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace vel {

namespace {

using DepthMemo = std::unordered_map<Id, std::size_t, IdHash>;

// The depth of the element's node (0 without one), filling the memo for every element on the way up. A walk
// that meets an element of its own path again has gone round a cycle: each element of the cycle gets its
// length, the same answer as a single walk that stops on meeting its start again.
std::size_t depth_of(const Diagram& view, const Id& element, DepthMemo& memo) {
  if (auto known = memo.find(element); known != memo.end()) return known->second;
  const Node* node = find_node(view, element);
  if (!node || !node->parent) return memo[element] = 0;
  if (auto known = memo.find(*node->parent); known != memo.end()) {
    const std::size_t depth = known->second + 1;
    return memo[element] = depth;
  }
  std::vector<Id> path{element};
  std::unordered_map<Id, std::size_t, IdHash> on_path{{element, 0}};
  std::size_t settled = 0;  // path entries from here on have their depth in the memo
  auto settle_top = [&](std::size_t depth) {
    memo[path.back()] = depth;
    settled = path.size() - 1;
  };
  // Every path entry has a node: the first was looked up above, the others before they joined.
  while (true) {
    node = find_node(view, path.back());
    if (!node->parent) {
      settle_top(0);
      break;
    }
    const Id parent = *node->parent;
    if (auto known = memo.find(parent); known != memo.end()) {
      settle_top(known->second + 1);
      break;
    }
    if (auto met = on_path.find(parent); met != on_path.end()) {
      const std::size_t length = path.size() - met->second;
      for (std::size_t i = met->second; i < path.size(); ++i) memo[path[i]] = length;
      settled = met->second;
      break;
    }
    if (!find_node(view, parent)) {
      settle_top(1);
      break;
    }
    on_path.emplace(parent, path.size());
    path.push_back(parent);
  }
  for (std::size_t i = settled; i-- > 0;) {
    const std::size_t above = memo[path[i + 1]];
    memo[path[i]] = above + 1;
  }
  return memo[element];
}

std::unordered_map<Id, std::vector<const Node*>, IdHash> children_by_parent(const Diagram& view) {
  std::unordered_map<Id, std::vector<const Node*>, IdHash> children;
  for (const auto& n : view.nodes)
    if (n.parent) children[*n.parent].push_back(&n);
  return children;
}

// Grows `into` to hold `other`; a NaN coordinate on either side gives way to the other side.
void unite(Rect& into, const Rect& other) {
  into.min.x = std::fmin(into.min.x, other.min.x);
  into.min.y = std::fmin(into.min.y, other.min.y);
  into.max.x = std::fmax(into.max.x, other.max.x);
  into.max.y = std::fmax(into.max.y, other.max.y);
}

Rect grown(const Rect& r, float margin) {
  return {{r.min.x - margin, r.min.y - margin}, {r.max.x + margin, r.max.y + margin}};
}

// Of the nodes under a point, met in list order, the first in hit-testing order: the deepest, and of
// equally deep ones the later in the list. Only the nodes under the point are measured.
struct TopmostNode {
  DepthMemo memo;
  std::optional<Id> found;
  std::size_t found_depth = 0;

  void meet(const Diagram& view, const Node& node) {
    const std::size_t depth = depth_of(view, node.element, memo);
    if (found && depth < found_depth) return;
    found = node.element;
    found_depth = depth;
  }
};

}  // namespace

std::size_t node_depth(const Diagram& view, const Id& element) {
  DepthMemo memo;
  return depth_of(view, element, memo);
}

std::vector<Id> node_ids_by_depth(const Diagram& view) {
  DepthMemo memo;
  std::vector<std::pair<std::size_t, Id>> pairs;
  pairs.reserve(view.nodes.size());
  for (const auto& n : view.nodes) pairs.emplace_back(depth_of(view, n.element, memo), n.element);
  std::ranges::stable_sort(pairs, {}, &std::pair<std::size_t, Id>::first);
  std::vector<Id> ids;
  ids.reserve(pairs.size());
  for (const auto& [depth, id] : pairs) ids.push_back(id);
  return ids;
}

std::optional<Id> node_at_point(const Diagram& view, Point point, std::span<const Id> excluded) {
  TopmostNode topmost;
  for (const Node& node : view.nodes)
    if (node.rect.contains(point) && std::ranges::find(excluded, node.element) == excluded.end())
      topmost.meet(view, node);
  return topmost.found;
}

std::optional<Id> node_at_point_among(const Diagram& view, Point point,
                                      std::span<const std::size_t> positions) {
  TopmostNode topmost;
  for (const std::size_t p : positions)
    if (p < view.nodes.size() && view.nodes[p].rect.contains(point)) topmost.meet(view, view.nodes[p]);
  return topmost.found;
}

std::vector<Id> node_descendants(const Diagram& view, const Id& element) {
  return node_descendants(view, std::span<const Id>(&element, 1));
}

std::vector<Id> node_descendants(const Diagram& view, std::span<const Id> elements) {
  std::unordered_map<Id, std::vector<Id>, IdHash> children;
  for (const auto& n : view.nodes)
    if (n.parent) children[*n.parent].push_back(n.element);
  std::vector<Id> answer;
  IdSet met;
  for (const Id& root : elements) {
    if (!met.insert(root).second) continue;
    // Everything under an element met before was met with it.
    std::size_t i = answer.size();
    answer.push_back(root);
    for (; i < answer.size(); ++i) {
      auto found = children.find(answer[i]);
      if (found == children.end()) continue;
      for (const Id& child : found->second)
        if (met.insert(child).second) answer.push_back(child);
    }
  }
  return answer;
}

void move_descendants(Diagram& view, const Id& element, Point displacement) {
  move_descendants(view, std::span<const Id>(&element, 1), displacement);
}

IdSet move_descendants(Diagram& view, std::span<const Id> elements, Point displacement) {
  const std::vector<Id> moved = node_descendants(view, elements);
  IdSet moving(moved.begin(), moved.end());
  for (auto& node : view.nodes) {
    if (!moving.contains(node.element)) continue;
    node.rect.min.x += displacement.x;
    node.rect.min.y += displacement.y;
    node.rect.max.x += displacement.x;
    node.rect.max.y += displacement.y;
  }
  return moving;
}

std::vector<Id> remove_descendants(Diagram& view, const Id& element) {
  std::vector<Id> removed = node_descendants(view, element);
  remove_ids_in_set(view.nodes, IdSet(removed.begin(), removed.end()));
  return removed;
}

void remove_ids_in_set(std::vector<Node>& nodes, const IdSet& elements) {
  std::erase_if(nodes, [&](const Node& n) { return elements.contains(n.element); });
}

std::optional<Rect> children_bounds(const Diagram& view, const Id& element) {
  const auto children = children_by_parent(view);
  // A lane contributes its own content, so lanes in lanes nest the computation; it runs on an explicit
  // stack because a file may nest lanes arbitrarily deep. A lane met again inside itself counts as empty.
  struct Frame {
    Id element;
    const std::vector<const Node*>* children;
    std::size_t next = 0;
    std::optional<Rect> bounds;
  };
  std::unordered_map<Id, std::optional<Rect>, IdHash> done;
  IdSet open;
  std::vector<Frame> stack;
  auto push = [&](const Id& id) -> bool {
    auto found = children.find(id);
    if (found == children.end()) {
      done[id] = std::nullopt;
      return false;
    }
    open.insert(id);
    stack.push_back(Frame{id, &found->second});
    return true;
  };
  auto contribute = [](Frame& frame, const Rect& r) {
    if (frame.bounds)
      unite(*frame.bounds, r);
    else
      frame.bounds = r;
    ++frame.next;
  };
  if (!push(element)) return std::nullopt;
  while (true) {
    Frame& frame = stack.back();
    if (frame.next == frame.children->size()) {
      open.erase(frame.element);
      done[frame.element] = frame.bounds;
      if (stack.size() == 1) return frame.bounds;
      stack.pop_back();
      continue;
    }
    const Node& child = *(*frame.children)[frame.next];
    if (child.bpmn != BpmnKind::Lane) {
      contribute(frame, grown(child.rect, 10));
      continue;
    }
    auto computed = done.find(child.element);
    if (computed == done.end() && !open.contains(child.element) && push(child.element)) continue;
    computed = done.find(child.element);
    if (computed != done.end() && computed->second) {
      contribute(frame, *computed->second);
    } else {
      const Point corner = child.rect.min;
      contribute(frame, Rect{corner, {corner.x + 80, corner.y + 40}});
    }
  }
}

void fit_ancestors_around_node(Diagram& view, const Id& element) {
  Node* current = find_node_mut(view, element);
  // A chain of containers has fewer links than the view has nodes; a cycle stops there.
  for (std::size_t step = 0; current && current->parent && step < view.nodes.size(); ++step) {
    Node* parent = find_node_mut(view, *current->parent);
    if (!parent) return;
    const float margin = current->bpmn == BpmnKind::Lane ? 0 : 10;
    Rect& r = parent->rect;
    r.min.x = std::fmin(r.min.x, current->rect.min.x - margin);
    r.min.y = std::fmin(r.min.y, current->rect.min.y - margin);
    r.max.x = std::fmax(r.max.x, current->rect.max.x + margin);
    r.max.y = std::fmax(r.max.y, current->rect.max.y + margin);
    current = parent;
  }
}

}  // namespace vel
