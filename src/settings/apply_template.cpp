/*
 * Turns a template into a new view with its own elements and relationships, and turns a view back
 * into a template. Templates refer to elements by position, documents by id; apply_template maps
 * positions to ids through the list of created elements, template_from_view maps ids back to node
 * positions. Containment takes three steps on the way in: parents are set as the template claims,
 * parents without a nesting relationship are dropped, and remaining cycles are cut.
 */
#include "settings/apply_template.hpp"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/operations/relationship_operations.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

// Cuts the containment of the node at which a walk up the parent links meets its own path again; one cut
// per cycle suffices.
void cut_parent_cycles(Diagram& view) {
  const std::size_t n = view.nodes.size();
  std::unordered_map<Id, std::size_t> position;
  for (std::size_t i = 0; i < n; ++i) position.emplace(view.nodes[i].element, i);
  // OnPath marks the present walk, Done the earlier ones, which are known to end. A walk stops at
  // a Done node, so no node is walked twice.
  enum class Mark : unsigned char { Unseen, OnPath, Done };
  std::vector<Mark> mark(n, Mark::Unseen);
  std::vector<std::size_t> path;
  for (std::size_t start = 0; start < n; ++start) {
    path.clear();
    std::size_t at = start;
    while (mark[at] == Mark::Unseen) {
      mark[at] = Mark::OnPath;
      path.push_back(at);
      Node& node = view.nodes[at];
      if (!node.parent) break;
      auto parent = position.find(*node.parent);
      if (parent == position.end()) break;
      if (mark[parent->second] == Mark::OnPath) {
        // For A in B and B in A, the walk from A reaches B, finds A on its path and cuts B's
        // parent; A stays in B. The nesting goes too, since it describes the parent that is gone.
        node.parent.reset();
        node.nesting.reset();
        break;
      }
      at = parent->second;
    }
    for (std::size_t i : path) mark[i] = Mark::Done;
  }
}

}  // namespace

AppliedTemplate apply_template(const Template& t, Document& doc, std::string view_name) {
  AppliedTemplate outcome;
  outcome.view = doc.diagrams.size();
  doc.diagrams.push_back(new_diagram(std::move(view_name)));
  Diagram& view = doc.diagrams.back();
  const std::size_t count = t.elements.size();

  std::vector<Id> created;
  created.reserve(count);
  // Elements are created before the nodes because a parent position may point further down the
  // list.
  for (const TemplateElement& e : t.elements) created.push_back(add_element(doc.model, e.kind, e.name));
  for (std::size_t i = 0; i < count; ++i) {
    const TemplateElement& e = t.elements[i];
    Node node{created[i], e.rect, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    if (e.parent && *e.parent < count) node.parent = created[*e.parent];
    view.nodes.push_back(std::move(node));
  }

  for (const TemplateRelationship& r : t.relationships) {
    // A position outside the element list is skipped and does not count as refused.
    if (r.source >= count || r.target >= count) continue;
    auto added = add_relationship(doc.model, r.kind, created[r.source], created[r.target]);
    if (!added) {
      ++outcome.refused;
      continue;
    }
    add_connection(view, *added, r.routing).bendpoints = r.bendpoints;
    if (!r.nesting) continue;
    // Nodes were added in element order, so the template position is also the node position.
    Node& child = view.nodes[r.target];
    // Nesting counts only if it starts at the parent the node claims.
    if (child.parent == created[r.source]) child.nesting = *added;
  }
  // Must wait until the relationships are done: a refused nesting leaves its node without one, and
  // the parent is dropped here.
  for (Node& node : view.nodes)
    if (!node.nesting) node.parent.reset();
  cut_parent_cycles(view);
  return outcome;
}

Template template_from_view(const Document& doc, const Diagram& view, std::string_view name,
                            std::string_view description) {
  Template t{std::string(unicode_trim(name)), std::string(unicode_trim(description)), {}, {}};
  auto position_of = [&](const Id& element) {
    return node_position_by_element(view.node_index, view.nodes, element);
  };
  std::unordered_set<Id> nestings;
  for (const Node& node : view.nodes)
    if (node.nesting) nestings.insert(*node.nesting);
  for (const Node& node : view.nodes) {
    const Element* element = find_element(doc.model, node.element);
    TemplateElement e;
    // A node whose element is missing still takes its place in the list, or the positions of the
    // nodes after it would no longer match.
    if (element) {
      e.kind = element->kind;
      e.name = element->name;
    }
    e.rect = node.rect;
    if (node.parent) e.parent = position_of(*node.parent);
    t.elements.push_back(std::move(e));
  }
  for (const Connection& c : view.connections) {
    const Relationship* r = find_relationship(doc.model, c.relationship);
    if (!r) continue;
    auto source = position_of(r->source), target = position_of(r->target);
    if (!source || !target) continue;
    t.relationships.push_back({r->kind, *source, *target, nestings.contains(r->id), c.routing, c.bendpoints});
  }
  return t;
}

}  // namespace vel
