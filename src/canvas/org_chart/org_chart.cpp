#include "canvas/org_chart/org_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "canvas/float_order.hpp"
#include "model/model_error.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel {
namespace {

constexpr float function_gap = 10;
constexpr float function_indent = 12;
constexpr float sibling_gap = 30;
constexpr float row_gap = 50;

std::string org_label(ElementType type) {
  if (type == ElementType::Role) return "Functie";
  if (type == ElementType::BusinessActor) return "Afdeling";
  return std::string(element_type_display_name(type));
}

void detach(Model& model, Diagram& view, const Id& relationship, std::span<const Id> keep) {
  remove_relationship_from_view(view, relationship);
  if (!contains_id(keep, relationship)) remove_relationship_record(model, relationship);
}

// The maximum that ignores a not-a-number operand.
float max_of(float a, float b) {
  return std::fmax(a, b);
}

struct Layout {
  const Diagram& view;
  std::unordered_map<Id, std::vector<Id>, IdHash> functions;
  std::unordered_map<Id, std::vector<Id>, IdHash> departments;

  float width_of(const Id& id) const {
    const Node* n = find_node(view, id);
    return n ? n->rect.width() : 0;
  }
  const std::vector<Id>& list(const std::unordered_map<Id, std::vector<Id>, IdHash>& of, const Id& id) const {
    static const std::vector<Id> none;
    auto found = of.find(id);
    return found == of.end() ? none : found->second;
  }
  float column(const Id& id) const {
    const float own = width_of(id);
    float c = own;
    for (const Id& f : list(functions, id)) c = max_of(c, own / 2 + function_indent + width_of(f));
    return c;
  }
};

Layout build_layout(const Model& model, const Diagram& view) {
  Layout layout{view, {}, {}};
  for (const auto& node : view.nodes) {
    auto& functions = layout.functions[node.element];
    auto& departments = layout.departments[node.element];
    for (const Id& child : department_children(model, view, node.element)) {
      const Element* e = find_element(model, child);
      (e && e->kind == ElementType::Role ? functions : departments).push_back(child);
    }
  }
  return layout;
}

float org_subtree_width(const Layout& layout, const Id& id, std::vector<Id>& guard) {
  if (contains_id(guard, id)) return 0;
  guard.push_back(id);
  float sum = 0;
  int counted = 0;
  for (const Id& child : layout.list(layout.departments, id)) {
    const float w = org_subtree_width(layout, child, guard);
    if (w > 0) {
      sum += w;
      ++counted;
    }
  }
  guard.pop_back();
  const float row = counted == 0 ? 0 : static_cast<float>(counted - 1) * sibling_gap + sum;
  return max_of(layout.column(id), row);
}

void move_top_left(Diagram& view, const Id& id, Point corner) {
  Node* n = find_node_mut(view, id);
  if (!n) return;
  const float w = n->rect.width();
  const float h = n->rect.height();
  n->rect = rect_from_min_size(corner, w, h);
}

void place_org_subtree(const Layout& layout, Diagram& view, const Id& id, std::vector<Id>& placed, float x,
                       float y) {
  if (contains_id(placed, id)) return;
  placed.push_back(id);
  std::vector<Id> guard;
  const float width = org_subtree_width(layout, id, guard);
  const float column = layout.column(id);
  const float own = layout.width_of(id);
  const float left = x + (width - column) / 2;
  move_top_left(view, id, {left, y});
  const Node* self = find_node(view, id);
  float bottom = y + (self ? self->rect.height() : 0);
  for (const Id& f : layout.list(layout.functions, id)) {
    move_top_left(view, f, {left + own / 2 + function_indent, bottom + function_gap});
    if (const Node* n = find_node(view, f)) bottom = n->rect.max.y;
    placed.push_back(f);
  }
  std::vector<std::pair<Id, float>> row;
  for (const Id& child : layout.list(layout.departments, id)) {
    if (contains_id(placed, child)) continue;
    std::vector<Id> only_parent{id};
    row.emplace_back(child, org_subtree_width(layout, child, only_parent));
  }
  if (row.empty()) return;
  float total = static_cast<float>(row.size() - 1) * sibling_gap;
  for (const auto& [child, w] : row) total += w;
  float start = x + (width - total) / 2;
  for (const auto& [child, w] : row) {
    place_org_subtree(layout, view, child, placed, start, bottom + row_gap);
    start += w + sibling_gap;
  }
}

}  // namespace

bool is_org_hierarchy_relationship(const Model& model, const Id& relationship) {
  const Relationship* r = find_relationship(model, relationship);
  if (!r) return false;
  const Element* source = find_element(model, r->source);
  const Element* target = find_element(model, r->target);
  if (!source || !target || source->kind != ElementType::BusinessActor) return false;
  return (target->kind == ElementType::Role && r->kind.kind == RelationshipKind::Assignment) ||
         (target->kind == ElementType::BusinessActor && r->kind.kind == RelationshipKind::Composition);
}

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
  stable_sort_by_edge(records);
  std::vector<Id> ids;
  for (const auto& [left, id] : records)
    if (ids.empty() || ids.back() != id) ids.push_back(id);
  return ids;
}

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
  std::vector<Id> stack{element};
  IdSet collected;
  while (!stack.empty()) {
    const Id top = stack.back();
    stack.pop_back();
    for (const Id& child : department_children(model, view, top))
      if (child != element && collected.insert(child).second) stack.push_back(child);
  }
  if (collected.contains(*department)) return cycle;

  if (auto parent = find_org_parent_connection(model, view, element)) {
    if (parent->second == *department) return std::nullopt;
    detach(model, view, parent->first, keep);
  }
  std::optional<Id> link;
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
  std::vector<std::pair<float, Id>> roots;
  for (const auto& node : view.nodes)
    if (!find_org_parent_connection(model, view, node.element))
      roots.emplace_back(node.rect.min.x, node.element);
  if (roots.empty()) return;
  stable_sort_by_edge(roots);
  const Layout layout = build_layout(model, view);

  // The chart starts at the left edge of the leftmost root tree and the top of the highest root. A root
  // lies right of its tree's left edge by half of what the tree is wider than the root's column, so that
  // is taken off its own left edge: a second run then finds every tree where the first put it.
  float x = std::numeric_limits<float>::max();
  float y = std::numeric_limits<float>::max();
  std::vector<float> widths;
  for (const auto& [left, id] : roots) {
    std::vector<Id> guard;
    widths.push_back(org_subtree_width(layout, id, guard));
    const float tree_left = left - (widths.back() - layout.column(id)) / 2;
    if (!std::isnan(tree_left)) x = std::min(x, tree_left);
    if (const Node* n = find_node(view, id); n && !std::isnan(n->rect.min.y)) y = std::min(y, n->rect.min.y);
  }
  for (std::size_t i = 0; i < roots.size(); ++i) {
    std::vector<Id> placed;
    place_org_subtree(layout, view, roots[i].second, placed, x, y);
    x += widths[i] + sibling_gap;
  }
}

}  // namespace vel
