/*
 * Restores the shape of BPMN pools and passes ERD views on to the table fitting. For BPMN it picks
 * one width, lays out the lanes of each pool, and then pushes overlapping pools apart; the pushing
 * comes last because the lanes decide how high a pool becomes. Whether anything changed is found
 * by comparing the node rectangles from before and after.
 */
#include "canvas/placement/auto_layout.hpp"

#include <algorithm>
#include <cmath>

#include "canvas/float_order.hpp"
#include "canvas/gestures/containers.hpp"
#include "canvas/gestures/node_moves.hpp"
#include "canvas/placement/placement.hpp"
#include "erd/erd_tables.hpp"
#include "model/operations/node_hierarchy.hpp"

namespace vel {
namespace {

// The strip at a pool's left that its lanes leave free: they start this far in and are this much
// narrower than the pool.
constexpr float lane_band = 30;
constexpr float min_last_lane_height = 60;
constexpr float height_tolerance = 0.5f;

std::vector<Rect> node_rects(const Diagram& view) {
  std::vector<Rect> rects;
  rects.reserve(view.nodes.size());
  for (const auto& n : view.nodes) rects.push_back(n.rect);
  return rects;
}

// Compares by position, so between the snapshot and this call no node may be added, removed or
// reordered.
bool rects_changed(const Diagram& view, const std::vector<Rect>& before) {
  for (std::size_t i = 0; i < view.nodes.size(); ++i)
    if (!(view.nodes[i].rect == before[i])) return true;
  return false;
}

bool is_one_of(const std::vector<Id>& ids, const Id& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A selected lane speaks for its pool: a lane 670 wide gives a width of 700. Without a selected
// pool or lane the widest pool decides.
float common_width(const Diagram& view, const std::vector<Id>& pools, const Selection& selection) {
  if (selection.kind == Selection::Kind::Element) {
    if (const Node* n = find_node(view, selection.id)) {
      if (n->bpmn == BpmnKind::Lane && n->parent && is_one_of(pools, *n->parent))
        return n->rect.width() + lane_band;
      if (is_one_of(pools, selection.id)) return n->rect.width();
    }
  }
  float w = 0;
  for (const Rect& r : node_rects_of_elements(pools, view)) w = std::max(w, r.width());
  return w;
}

// The last lane takes up what the pool's height differs from its lanes', but not below its content.
void hand_height_to_last_lane(Diagram& view, const Rect& pool, const std::vector<Id>& lanes) {
  float total = 0;
  for (const Id& l : lanes) total += find_node(view, l)->rect.height();
  // Written as a negation so that a height that is not a number also leaves the lanes alone.
  if (!(std::fabs(pool.height() - total) > height_tolerance)) return;
  Node& last = *find_node_mut(view, lanes.back());
  float floor = min_last_lane_height;
  if (auto b = children_bounds(view, last.element)) floor = std::max(b->max.y - last.rect.min.y, floor);
  // A pool of 300 with two lanes of 110 makes the last lane 190. Shrunk to 150 it would leave 40,
  // so the minimum of 60 holds, or more if the content reaches lower.
  const float height = std::max(floor, pool.height() - (total - last.rect.height()));
  last.rect.max.y = last.rect.min.y + height;
}

void lay_out_pool(Diagram& view, const Id& pool_id, float width, const Selection& selection) {
  const Node* pool = find_node(view, pool_id);
  if (!pool) return;
  const Point corner = pool->rect.min;
  const std::vector<Id> lanes = pool_lane_ids(view.nodes, pool_id);
  // The common width is a lower bound: content of the lanes, or nodes directly in the pool, that
  // reach further right widen this pool beyond it.
  float w = width;
  for (const Id& l : lanes)
    if (auto b = children_bounds(view, l)) w = std::fmax(w, b->max.x - corner.x);
  for (const auto& n : view.nodes)
    if (n.parent == pool_id && n.bpmn != BpmnKind::Lane) w = std::fmax(w, n.rect.max.x - corner.x);
  if (lanes.empty()) {
    find_node_mut(view, pool_id)->rect.max.x = corner.x + w;
    return;
  }
  // Must come before the lanes are stacked, because the pool's height is then replaced by the sum
  // of theirs and the height the user gave it would be lost.
  if (selection.is_element(pool_id)) hand_height_to_last_lane(view, pool->rect, lanes);
  float y = corner.y;
  const float x = corner.x + lane_band;
  for (const Id& l : lanes) {
    const Rect r = find_node(view, l)->rect;
    if (x != r.min.x || y != r.min.y) move_descendants(view, l, {x - r.min.x, y - r.min.y});
    Node& lane = *find_node_mut(view, l);
    lane.rect.max.x = lane.rect.min.x + w - lane_band;
    y = lane.rect.max.y;
  }
  Node& p = *find_node_mut(view, pool_id);
  p.rect.max.x = p.rect.min.x + w;
  p.rect.max.y = y;
}

// Each pool is compared with the one above it after that one has moved, so a push carries on
// downwards. A pool at y 200 under one that ends at 220 moves 20 plus the pool gap; pools beside
// each other stay.
void stack_pools(Diagram& view, const std::vector<Id>& pools) {
  auto tops = node_tops(pools, view);
  stable_sort_by_edge(tops);
  for (std::size_t i = 1; i < tops.size(); ++i) {
    const Rect a = find_node(view, tops[i - 1].second)->rect;
    const Rect b = find_node(view, tops[i].second)->rect;
    if (b.min.y <= a.max.y && b.max.y >= a.min.y && b.max.x >= a.min.x && a.max.x >= b.min.x)
      move_descendants(view, tops[i].second, {0, a.max.y + pool_gap - b.min.y});
  }
}

}  // namespace

bool layout_bpmn_view(Diagram& view, const Selection& selection) {
  const std::vector<Id> pools = top_level_pool_ids(view.nodes);
  if (pools.empty()) return false;
  const std::vector<Rect> before = node_rects(view);
  const float width = common_width(view, pools, selection);
  for (const Id& pool : pools) lay_out_pool(view, pool, width, selection);
  stack_pools(view, pools);
  return rects_changed(view, before);
}

bool run_automatic_layout(const Model& model, Diagram& view, const Selection& selection) {
  if (view.notation == Notation::Bpmn) return layout_bpmn_view(view, selection);
  if (view.notation != Notation::Erd) return false;
  const std::vector<Rect> before = node_rects(view);
  fit_erd_tables(model, view);
  return rects_changed(view, before);
}

bool run_automatic_layouts(Document& document) {
  bool changed = false;
  // The layout call stands before `changed`, as the other order would skip the remaining views
  // after the first change.
  for (auto& view : document.diagrams)
    changed = run_automatic_layout(document.model, view, Selection::none()) || changed;
  return changed;
}

}  // namespace vel
