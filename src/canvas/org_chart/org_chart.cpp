/*
 * Hangs departments and functions under departments, and arranges the result as side-by-side
 * trees. The hierarchy is not stored: each operation reads it from the view's connections, looks
 * up their relationships and tests the types of both ends. Arranging first takes the roots and the
 * child lists, ordered by the left edges the nodes have at that moment, then finds subtree widths
 * from the bottom up, and only then moves nodes from the top down. That order matters, because
 * placing overwrites the positions that decided the sibling order.
 */
#include "canvas/org_chart/org_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <unordered_map>

#include "canvas/float_order.hpp"
#include "model/model_error.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel {
namespace {

// Distances in the units of the node rectangles. The function gap is vertical, between a
// department and its functions; the indent runs from the department's middle to their left edge.
// The sibling gap also separates the root trees.
constexpr float function_gap = 10;
constexpr float function_indent = 12;
constexpr float sibling_gap = 30;
constexpr float row_gap = 50;

std::string org_label(ElementType type) {
  if (type == ElementType::Role) return "Functie";
  if (type == ElementType::BusinessActor) return "Afdeling";
  return std::string(element_type_display_name(type));
}

// The id is read again after the connection is gone, so it must not refer into the view's
// connections. The callers pass the copy that find_org_parent_connection answers.
void detach(Model& model, Diagram& view, const Id& relationship, std::span<const Id> keep) {
  remove_relationship_from_view(view, relationship);
  if (!contains_id(keep, relationship)) remove_relationship_record(model, relationship);
}

// The maximum that ignores a not-a-number operand.
float max_of(float a, float b) {
  return std::fmax(a, b);
}

// The department children of every department of the view, each list as department_children gives it,
// from one pass over the connections.
using ChildLists = std::unordered_map<Id, std::vector<Id>, IdHash>;

// Sorts the caller's records in place, then drops neighbouring repeats, which arise when two
// connections lead to the same child: (40, A), (10, B), (10, B) gives B, A.
std::vector<Id> ids_by_left_edge(std::vector<std::pair<float, Id>>& records) {
  stable_sort_by_edge(records);
  std::vector<Id> ids;
  for (const auto& [left, id] : records)
    if (ids.empty() || ids.back() != id) ids.push_back(id);
  return ids;
}

// Applies the same tests as department_children, so a change to one belongs in the other too. The
// map has no order of its own, but each list is sorted by itself, so the outcome does not depend
// on it.
ChildLists all_department_children(const Model& model, const Diagram& view) {
  std::unordered_map<Id, std::vector<std::pair<float, Id>>, IdHash> records;
  for (const auto& c : view.connections) {
    const Relationship* r = find_relationship(model, c.relationship);
    // A relationship from a department to itself would make it its own child.
    if (!r || r->source == r->target) continue;
    const Node* target = find_node(view, r->target);
    if (!target || !is_org_hierarchy_relationship(model, r->id)) continue;
    records[r->source].emplace_back(target->rect.min.x, r->target);
  }
  ChildLists children;
  for (auto& [department, list] : records) children.emplace(department, ids_by_left_edge(list));
  return children;
}

// The child lists are fixed when the layout is built, while node sizes are read from the view at
// each call. Moving nodes during placement therefore changes neither the sibling order nor a
// width. The view is held by reference and must outlive the layout.
struct Layout {
  const Diagram& view;
  ChildLists functions;
  ChildLists departments;
  // Subtree widths of departments on no cycle: the path above them cannot change those.
  std::unordered_map<Id, float, IdHash> widths;

  // An element without a node counts as 0 wide.
  float width_of(const Id& id) const {
    const Node* n = find_node(view, id);
    return n ? n->rect.width() : 0;
  }
  // Answers a reference into the map, or to one shared empty list for an unknown id, so no entry
  // is added by asking.
  const std::vector<Id>& list(const ChildLists& of, const Id& id) const {
    static const std::vector<Id> none;
    auto found = of.find(id);
    return found == of.end() ? none : found->second;
  }
  // The width of a department together with its functions, which start right of its middle. A
  // department 160 wide with a function of 140 needs 80 + 12 + 140 = 232; with a function of 40 it
  // needs 132, so its own 160 stands.
  float column(const Id& id) const {
    const float own = width_of(id);
    float c = own;
    for (const Id& f : list(functions, id)) c = max_of(c, own / 2 + function_indent + width_of(f));
    return c;
  }
};

// Splits each child list into functions and departments and keeps the left-to-right order within
// both. Must run before any node moves.
Layout build_layout(const Model& model, const Diagram& view) {
  Layout layout{view, {}, {}, {}};
  const ChildLists children = all_department_children(model, view);
  for (const auto& node : view.nodes) {
    auto& functions = layout.functions[node.element];
    auto& departments = layout.departments[node.element];
    auto found = children.find(node.element);
    if (found == children.end()) continue;
    for (const Id& child : found->second) {
      const Element* e = find_element(model, child);
      (e && e->kind == ElementType::Role ? functions : departments).push_back(child);
    }
  }
  return layout;
}

// One department on the path of the width walk, with the children walked so far.
struct WidthStep {
  Id id;
  // The position on the path, counted from the start of the guard.
  std::size_t depth = 0;
  // Where to go on in the child list when the walk comes back from a child.
  std::size_t next_child = 0;
  // The widths of the counted children, without the gaps between them.
  float sum = 0;
  int counted = 0;
  // The smallest depth on the path at which a walk below this step was cut: at the step's own depth or
  // above it, the step lies on a cycle, its width depends on the path and is not kept.
  std::size_t cut = std::numeric_limits<std::size_t>::max();

  // A child of width 0, such as one cut off by a cycle, adds no gap either.
  void count(float width) {
    if (width > 0) {
      sum += width;
      ++counted;
    }
  }
};

// The width of the subtree of the element when `guard` is the path above it: a department on the path
// counts 0, so cycles end. Walked with a stack of its own, each width that the path cannot change found once.
float org_subtree_width(Layout& layout, const Id& top, std::span<const Id> guard) {
  if (contains_id(guard, top)) return 0;
  // A kept width belongs to a department on no cycle, so it holds whatever the guard is.
  if (auto known = layout.widths.find(top); known != layout.widths.end()) return known->second;
  std::unordered_map<Id, std::size_t, IdHash> on_path;
  // The guard takes the first depths, so meeting one of its departments cuts the walk just as
  // meeting one of the walk's own does.
  for (std::size_t i = 0; i < guard.size(); ++i) on_path.emplace(guard[i], i);
  std::vector<WidthStep> path{{top, guard.size()}};
  on_path.emplace(top, guard.size());
  while (true) {
    WidthStep& step = path.back();
    const std::vector<Id>& children = layout.list(layout.departments, step.id);
    if (step.next_child < children.size()) {
      const Id& child = children[step.next_child++];
      if (auto met = on_path.find(child); met != on_path.end()) {
        // With A above B and B above A, the walk from A has A at depth 0 and B at depth 1. B meets
        // A and gets cut 0, hands that to A, and neither width is kept.
        step.cut = std::min(step.cut, met->second);
      } else if (auto known = layout.widths.find(child); known != layout.widths.end()) {
        step.count(known->second);
      } else {
        // The depth is read before the push, which may move the steps in memory and leave `step`
        // dangling. `child` refers into the layout's lists and survives it.
        const std::size_t depth = step.depth + 1;
        path.push_back({child, depth});
        on_path.emplace(child, depth);
      }
      continue;
    }
    // Children of 160 and 232 make a row of 30 + 392 = 422. Without the test for no children the
    // single missing gap would count as -30.
    const float row = step.counted == 0 ? 0 : static_cast<float>(step.counted - 1) * sibling_gap + step.sum;
    const float width = max_of(layout.column(step.id), row);
    // An uncut step still has the largest possible cut, so it passes this test as well.
    if (step.cut > step.depth) layout.widths.emplace(step.id, width);
    // Copied because the pop destroys the step, while its id and cut are needed after it.
    const WidthStep done = step;
    on_path.erase(done.id);
    path.pop_back();
    if (path.empty()) return width;
    // A cut reaches the steps above, but stops mattering above the cycle: if R leads to a cycle of
    // A and B, A passes up cut 1, and R at depth 0 is still kept.
    path.back().cut = std::min(path.back().cut, done.cut);
    path.back().count(width);
  }
}

// Keeps the width and height, so widths found earlier stay valid while the tree is being placed.
// An element without a node is passed over.
void move_top_left(Diagram& view, const Id& id, Point corner) {
  Node* n = find_node_mut(view, id);
  if (!n) return;
  const float w = n->rect.width();
  const float h = n->rect.height();
  n->rect = rect_from_min_size(corner, w, h);
}

// A subtree waiting to be placed at its left x and top y.
struct PlaceStep {
  Id id;
  float x = 0;
  float y = 0;
};

// Places the tree from the root in depth-first order, each element once.
void place_org_tree(Layout& layout, Diagram& view, const Id& root, float x, float y) {
  IdSet placed;
  std::vector<PlaceStep> waiting{{root, x, y}};
  while (!waiting.empty()) {
    const PlaceStep step = waiting.back();
    waiting.pop_back();
    // An element that hangs under several departments of this tree can be waiting more than once;
    // the first one taken decides its place.
    if (!placed.insert(step.id).second) continue;
    const float width = org_subtree_width(layout, step.id, {});
    const float column = layout.column(step.id);
    const float own = layout.width_of(step.id);
    // Centres the department with its function column over the subtree: a width of 422 and a
    // column of 232 put it 95 right of the subtree's left edge.
    const float left = step.x + (width - column) / 2;
    move_top_left(view, step.id, {left, step.y});
    const Node* self = find_node(view, step.id);
    float bottom = step.y + (self ? self->rect.height() : 0);
    for (const Id& f : layout.list(layout.functions, step.id)) {
      // Each function hangs below the previous one. Under a department 60 high at y 0, functions
      // 40 high come at y 70 and y 120, both 92 right of the left edge of a department 160 wide.
      move_top_left(view, f, {left + own / 2 + function_indent, bottom + function_gap});
      if (const Node* n = find_node(view, f)) bottom = n->rect.max.y;
      placed.insert(f);
    }
    std::vector<std::pair<Id, float>> row;
    for (const Id& child : layout.list(layout.departments, step.id)) {
      if (placed.contains(child)) continue;
      // The department itself is the guard, so a cycle that leads back to it adds no width to the
      // child.
      row.emplace_back(child, org_subtree_width(layout, child, std::span(&step.id, 1)));
    }
    // The row size is unsigned, so taking one from an empty row would wrap around.
    if (row.empty()) continue;
    float total = static_cast<float>(row.size() - 1) * sibling_gap;
    for (const auto& [child, w] : row) total += w;
    std::vector<PlaceStep> children;
    // Centres the row under the department. When the function column is the wider part, say 232
    // above a single child of 160, the child starts 36 to the right.
    float start = step.x + (width - total) / 2;
    for (const auto& [child, w] : row) {
      // `bottom` is by now the lower edge of the last function, so the whole row clears the column
      // and shares one top.
      children.push_back({child, start, bottom + row_gap});
      start += w + sibling_gap;
    }
    // Added in reverse, because the last entry is taken first: the leftmost subtree is then placed
    // completely before its right neighbour.
    waiting.insert(waiting.end(), children.rbegin(), children.rend());
  }
}

}  // namespace

// Judges the model alone; that the view draws the relationship is up to the callers, who start
// from its connections. A missing relationship or a missing end answers false.
bool is_org_hierarchy_relationship(const Model& model, const Id& relationship) {
  const Relationship* r = find_relationship(model, relationship);
  if (!r) return false;
  const Element* source = find_element(model, r->source);
  const Element* target = find_element(model, r->target);
  if (!source || !target || source->kind != ElementType::BusinessActor) return false;
  return (target->kind == ElementType::Role && r->kind.kind == RelationshipKind::Assignment) ||
         (target->kind == ElementType::BusinessActor && r->kind.kind == RelationshipKind::Composition);
}

// Answers copies of the ids, so the caller may remove the connection and go on using them.
std::optional<std::pair<Id, Id>> find_org_parent_connection(const Model& model, const Diagram& view,
                                                            const Id& element) {
  for (const auto& c : view.connections) {
    const Relationship* r = find_relationship(model, c.relationship);
    if (r && r->target == element && is_org_hierarchy_relationship(model, r->id))
      return std::pair{r->id, r->source};
  }
  return std::nullopt;
}

std::vector<Id> department_children(const Model& model, const Diagram& view, const Id& department) {
  std::vector<std::pair<float, Id>> records;
  for (const auto& c : view.connections) {
    const Relationship* r = find_relationship(model, c.relationship);
    if (!r || r->source != department || r->target == department) continue;
    const Node* target = find_node(view, r->target);
    if (!target || !is_org_hierarchy_relationship(model, r->id)) continue;
    records.emplace_back(target->rect.min.x, r->target);
  }
  return ids_by_left_edge(records);
}

// The checks on types and cycles come before the first change, so an element refused by them keeps
// its present department.
std::optional<std::string> hang_under_department(Model& model, Diagram& view, const Id& element,
                                                 const std::optional<Id>& department,
                                                 std::span<const Id> keep) {
  if (!department) {
    if (auto parent = find_org_parent_connection(model, view, element))
      detach(model, view, parent->first, keep);
    return std::nullopt;
  }
  const Element* e = find_element(model, element);
  const Element* d = find_element(model, *department);
  if (!e || !d) return "element bestaat niet";
  if (d->kind != ElementType::BusinessActor ||
      (e->kind != ElementType::Role && e->kind != ElementType::BusinessActor))
    return "Een " + org_label(e->kind) + " kan niet onder een " + org_label(d->kind) + " hangen";
  const RelationshipKind kind =
      e->kind == ElementType::Role ? RelationshipKind::Assignment : RelationshipKind::Composition;

  const std::string cycle = "Een afdeling kan niet onder zichzelf hangen";
  if (element == *department) return cycle;
  const ChildLists children = all_department_children(model, view);
  // Collects what hangs below the element in the view. With A above B above C, hanging A under C
  // finds C here and is refused. The collected set also ends the walk when the view already holds
  // a cycle.
  std::vector<Id> stack{element};
  IdSet collected;
  while (!stack.empty()) {
    const Id top = stack.back();
    stack.pop_back();
    auto found = children.find(top);
    if (found == children.end()) continue;
    for (const Id& child : found->second)
      if (child != element && collected.insert(child).second) stack.push_back(child);
  }
  if (collected.contains(*department)) return cycle;

  if (auto parent = find_org_parent_connection(model, view, element)) {
    // The types of the two ends fix the kind of link, so the same department means the link is
    // already right.
    if (parent->second == *department) return std::nullopt;
    detach(model, view, parent->first, keep);
  }
  std::optional<Id> link;
  // A relationship may exist in the model without a connection here, for instance one that was
  // kept. It is drawn again instead of being added a second time.
  for (const auto& r : model.relationships)
    if (r.source == *department && r.target == element && r.kind.kind == kind) {
      link = r.id;
      break;
    }
  if (!link) {
    auto added = add_relationship(model, RelationshipType::of(kind), *department, element);
    if (!added) return format_model_error(added.error());
    link = *added;
  }
  add_connection(view, *link, Routing::Straight);
  return std::nullopt;
}

void arrange_org_chart(const Model& model, Diagram& view) {
  IdSet hanging;
  for (const auto& c : view.connections) {
    const Relationship* r = find_relationship(model, c.relationship);
    if (r && is_org_hierarchy_relationship(model, r->id)) hanging.insert(r->target);
  }
  std::vector<std::pair<float, Id>> roots;
  // A root is a node of any type on which no hierarchy connection ends, so a loose function also
  // gets a place of its own. Departments that only hang in a circle yield no root and stay where
  // they are.
  for (const auto& node : view.nodes)
    if (!hanging.contains(node.element)) roots.emplace_back(node.rect.min.x, node.element);
  if (roots.empty()) return;
  stable_sort_by_edge(roots);
  // Built while the nodes still have their old positions, which give the order of the siblings.
  Layout layout = build_layout(model, view);

  // The chart starts at the left edge of the leftmost root tree and the top of the highest root. A root
  // lies right of its tree's left edge by half of what the tree is wider than the root's column, so that
  // is taken off its own left edge: a second run then finds every tree where the first put it.
  float x = std::numeric_limits<float>::max();
  float y = std::numeric_limits<float>::max();
  std::vector<float> widths;
  for (const auto& [left, id] : roots) {
    widths.push_back(org_subtree_width(layout, id, {}));
    // A root column 160 wide at x 165 in a tree 290 wide gives 165 - 65 = 100 as the left edge of
    // the tree.
    const float tree_left = left - (widths.back() - layout.column(id)) / 2;
    if (!std::isnan(tree_left)) x = std::min(x, tree_left);
    if (const Node* n = find_node(view, id); n && !std::isnan(n->rect.min.y)) y = std::min(y, n->rect.min.y);
  }
  // Placing waits until each root has been read, since it moves the nodes from which the start
  // corner is derived.
  for (std::size_t i = 0; i < roots.size(); ++i) {
    place_org_tree(layout, view, roots[i].second, x, y);
    x += widths[i] + sibling_gap;
  }
}

}  // namespace vel
