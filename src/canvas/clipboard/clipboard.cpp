/*
 * Copies part of a view into a self-contained record and pastes it with remapped ids.
 * copy_selection gathers the nodes first, since the elements, connections and relationships are
 * chosen from them. paste_clipboard runs in a fixed order around two maps from copied to pasted
 * ids: paste_nodes fills the element map, paste_relationships uses it to fill the relationship
 * map, and the connections and nestings need both. An id missing from a map means that item was
 * not pasted, and what depends on it is dropped. paste_offset is a separate call that keeps its
 * count in the record.
 */
#include "canvas/clipboard/clipboard.hpp"

#include <algorithm>

#include "bpmn/bpmn_kinds.hpp"
#include "canvas/connections/relationship_creation.hpp"
#include "canvas/placement/existing_placement.hpp"
#include "canvas/placement/placement.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel {
namespace {

constexpr float paste_step = 40;
constexpr NodeSize plain_node_size{140, 60};

using IdMap = std::unordered_map<Id, Id, IdHash>;

std::vector<Node> clone_nodes_of_elements(const Diagram& view, const IdSet& copied) {
  std::vector<Node> nodes;
  for (const Id& id : node_ids_by_depth(view)) {
    if (!copied.contains(id)) continue;
    Node node = *find_node(view, id);
    // A node whose container was not copied becomes a top-level node, and its nesting relationship
    // goes with the parent. Otherwise the record would name a container the target view may not
    // have.
    if (!node.parent || !copied.contains(*node.parent)) {
      node.parent.reset();
      node.nesting.reset();
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

std::vector<Element> clone_elements_of_nodes(const Model& model, const std::vector<Node>& nodes) {
  std::vector<Element> elements;
  for (const Node& node : nodes)
    if (const Element* e = find_element(model, node.element)) elements.push_back(*e);
  return elements;
}

std::vector<Connection> clone_connections_within(const Model& model, const Diagram& view,
                                                 const IdSet& copied) {
  std::vector<Connection> connections;
  for (const Connection& c : view.connections) {
    const Relationship* r = find_relationship(model, c.relationship);
    // The ends come from the relationship, so a connection whose relationship is gone from the
    // model cannot be tested and is not copied.
    if (r && copied.contains(r->source) && copied.contains(r->target)) connections.push_back(c);
  }
  return connections;
}

std::vector<Relationship> clone_relationships_by_ids(const Model& model, const std::vector<Id>& ids) {
  std::vector<Relationship> relationships;
  for (const Id& id : ids)
    if (const Relationship* r = find_relationship(model, id)) relationships.push_back(*r);
  return relationships;
}

template <class Item>
std::vector<Item> clone_at(const std::vector<Item>& items, std::span<const std::size_t> indices) {
  std::vector<Item> copies;
  for (std::size_t i : indices)
    if (i < items.size()) copies.push_back(items[i]);
  return copies;
}

std::string clipboard_text_parts(const std::vector<Element>& elements, const std::vector<Note>& notes) {
  std::vector<const std::string*> parts;
  for (const Element& e : elements) parts.push_back(&e.name);
  for (const Note& n : notes) parts.push_back(&n.text);
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += '\n';
    text += *parts[i];
  }
  return text;
}

Rect moved(const Rect& r, Point offset) {
  return {{r.min.x + offset.x, r.min.y + offset.y}, {r.max.x + offset.x, r.max.y + offset.y}};
}

// The shape kinds a copied node gets in the view's notation; none when the notation has no shape for it.
struct PastedShape {
  std::optional<BpmnKind> bpmn;
  std::optional<DmnKind> dmn;
};
// The node's own kind wins when it belongs to the view's notation, so a paste between two BPMN
// views keeps the exact kind. Otherwise existing_element_shape picks a shape from the element, and
// an empty result makes paste_nodes skip the node.
std::optional<PastedShape> pasted_shape(Notation notation, const Node& copy, const Element& element) {
  if (notation == Notation::Bpmn && copy.bpmn) return PastedShape{copy.bpmn, std::nullopt};
  if (notation == Notation::Dmn && copy.dmn) return PastedShape{std::nullopt, copy.dmn};
  const std::optional<ExistingShape> shape = existing_element_shape(notation, element);
  if (!shape) return std::nullopt;
  return PastedShape{shape->bpmn, shape->dmn};
}

// A node that gains a shape kind takes that kind's size; one that loses its kind becomes a plain node.
NodeSize pasted_size(const Node& copy, const PastedShape& shape) {
  // A copied BPMN node that becomes a DMN shape takes the DMN size at the second test. If it gets
  // no kind at all, it falls to the third test and becomes 140 by 60. A node that keeps its kind
  // keeps its copied size through the last return.
  if (shape.bpmn && !copy.bpmn) return bpmn_node_size(*shape.bpmn);
  if (!shape.bpmn && shape.dmn && !copy.dmn) return dmn_node_size(*shape.dmn);
  if ((copy.bpmn && !shape.bpmn) || (copy.dmn && !shape.dmn)) return plain_node_size;
  return {copy.rect.width(), copy.rect.height()};
}

// add_element is given only the kind and the name, so the other fields are carried over one by
// one. A field added to Element has to be listed here too, or pasted copies lose it.
Id new_element_from_copy(Model& model, const Element& copy) {
  const Id id = add_element(model, copy.kind, copy.name + " (kopie)");
  Element& e = *find_element_mut(model, id);
  e.documentation = copy.documentation;
  e.criticality = copy.criticality;
  e.owner = copy.owner;
  e.cost = copy.cost;
  e.or_junction = copy.or_junction;
  e.columns = copy.columns;
  e.decision_table = copy.decision_table;
  return id;
}

// Step 1: the nodes, with their target elements recorded in the element map.
void paste_nodes(Document& document, Diagram& view, const Clipboard& clipboard, bool duplicate, Point offset,
                 IdMap& elements, std::vector<Id>& reused, PasteResult& result) {
  std::unordered_map<Id, const Element*, IdHash> copied;
  for (const Element& e : clipboard.elements) copied.emplace(e.id, &e);
  IdSet shown;  // the view's elements before the paste, asked once rather than by a search per node
  if (!duplicate)
    for (const Node& n : view.nodes) shown.insert(n.element);
  for (const Node& copy : clipboard.nodes) {
    const auto found = copied.find(copy.element);
    if (found == copied.end()) continue;
    const Element& element = *found->second;
    const auto shape = pasted_shape(view.notation, copy, element);
    if (!shape) {
      ++result.skipped;
      continue;
    }
    Id target;
    // Reuse needs three things: an ordinary paste, an element still in this model, and no node for
    // it in the view before the paste. Otherwise a new element is made, so that the view does not
    // show the same element twice.
    if (!duplicate && find_element(document.model, element.id) && !shown.contains(element.id)) {
      target = element.id;
      reused.push_back(target);
    } else {
      target = new_element_from_copy(document.model, element);
    }
    // Reused elements are entered too, mapped to themselves, and paste_relationships recognises
    // them by that. A skipped node does not get here, so its relationships and nestings fall away
    // without being counted as refused.
    elements[element.id] = target;
    const NodeSize size = pasted_size(copy, *shape);
    // The centre is moved and the size laid out around it, so a node that changes size stays
    // centred. A copy centred on (170, 130) with offset (40, 40) and size 140 by 60 gets (140,
    // 140) to (280, 200). Parent and nesting stay unset until both maps are filled.
    const Point c = copy.rect.center();
    Node node;
    node.element = target;
    node.rect = {{c.x + offset.x - size.width / 2, c.y + offset.y - size.height / 2},
                 {c.x + offset.x + size.width / 2, c.y + offset.y + size.height / 2}};
    node.bpmn = shape->bpmn;
    node.dmn = shape->dmn;
    append_node(view, std::move(node));
    result.nodes.push_back(target);
  }
}

const Id* mapped(const IdMap& map, const Id& id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}

// Step 2: the relationships between pasted ends, reused between reused elements, else made anew.
IdMap paste_relationships(Model& model, const Clipboard& clipboard, const IdMap& elements,
                          PasteResult& result) {
  IdMap relationships;
  for (const Relationship& copy : clipboard.relationships) {
    const Id* source = mapped(elements, copy.source);
    const Id* target = mapped(elements, copy.target);
    if (!source || !target) continue;
    // Unchanged ids on both sides mean both ends were reused, so the existing relationship serves
    // again if the model still has it. If one end became a new element, a new relationship is
    // needed for the new pair.
    if (*source == copy.source && *target == copy.target && find_relationship(model, copy.id)) {
      relationships[copy.id] = copy.id;
      continue;
    }
    const auto added = add_relationship(model, copy.kind, *source, *target);
    if (!added) {
      ++result.refused;
      continue;
    }
    find_relationship_mut(model, *added)->name = copy.name;
    relationships[copy.id] = *added;
  }
  return relationships;
}

// Steps 3 and 4: the connections with their routing and moved bend points, then the nestings.
void paste_connections_and_nesting(Diagram& view, const Clipboard& clipboard, const IdMap& elements,
                                   const IdMap& relationships, Point offset) {
  IdSet drawn;
  for (const Connection& c : view.connections) drawn.insert(c.relationship);
  for (const Connection& copy : clipboard.connections) {
    const Id* relationship = mapped(relationships, copy.relationship);
    if (!relationship) continue;
    // The insert tells whether the relationship was still undrawn, so no second connection is
    // added for it. If it already has one, the copied routing and bend points replace that
    // connection's own. The lookup below is dereferenced unchecked and relies on the connection
    // existing by now.
    if (drawn.insert(*relationship).second) append_connection(view, *relationship, copy.routing);
    Connection& c = *find_connection_mut(view, *relationship)->first;
    c.routing = copy.routing;
    c.bendpoints.clear();
    for (const Point& p : copy.bendpoints) c.bendpoints.push_back({p.x + offset.x, p.y + offset.y});
  }
  // Nesting waits until nodes and relationships are pasted. It needs the node, its container and
  // the nesting relationship; if that relationship was refused, the node stays at the top level.
  for (const Node& copy : clipboard.nodes) {
    if (!copy.parent || !copy.nesting) continue;
    const Id* element = mapped(elements, copy.element);
    const Id* parent = mapped(elements, *copy.parent);
    const Id* nesting = mapped(relationships, *copy.nesting);
    if (!element || !parent || !nesting) continue;
    if (Node* node = find_node_mut(view, *element)) {
      node->parent = *parent;
      node->nesting = *nesting;
    }
  }
}

// A reused element brings its other relationships to elements the view shows: BPMN and DMN views as they
// draw them, element by element; other views every such relationship. Either way one pass over the model's
// relationships serves all reused elements together.
void connect_reused_elements(Document& document, Diagram& view, const std::vector<Id>& reused,
                             Routing default_routing) {
  if (reused.empty()) return;
  if (view.notation == Notation::Bpmn || view.notation == Notation::Dmn) {
    PlacementLookups lookups(view, reused);
    for (const Id& element : reused) {
      if (view.notation == Notation::Bpmn)
        add_flow_connections(document.model, view, element, Routing::Orthogonal, lookups);
      else
        add_connections_for_element(document.model, view, element, Routing::Straight, lookups);
    }
    return;
  }
  const IdSet arriving(reused.begin(), reused.end());
  IdSet shown, drawn;
  for (const Node& n : view.nodes) shown.insert(n.element);
  for (const Connection& c : view.connections) drawn.insert(c.relationship);
  for (const Relationship& r : document.model.relationships) {
    if (!arriving.contains(r.source) && !arriving.contains(r.target)) continue;
    // The shown set was filled after the nodes were pasted, so two pasted elements can be
    // connected as well. The insert comes last in the test, so an id counts as drawn only when its
    // connection is appended. Connections made from the clipboard are passed over and keep their
    // copied routing.
    if (!shown.contains(r.source) || !shown.contains(r.target) || !drawn.insert(r.id).second) continue;
    append_connection(view, r.id, default_routing);
  }
}

}  // namespace

std::optional<Clipboard> copy_selection(const Document& document, const Diagram& view,
                                        std::span<const Id> nodes, std::span<const std::size_t> notes,
                                        std::span<const std::size_t> view_refs) {
  IdSet copied;
  for (const Id& id : node_descendants(view, nodes))
    if (find_node(view, id)) copied.insert(id);
  Clipboard clipboard;
  clipboard.nodes = clone_nodes_of_elements(view, copied);
  clipboard.elements = clone_elements_of_nodes(document.model, clipboard.nodes);
  clipboard.connections = clone_connections_within(document.model, view, copied);
  // Relationship ids come from two sources: a nesting may have no connection in the view, and
  // without its relationship the paste could not restore it. The listed set keeps a relationship
  // that is both drawn and nested from being copied twice.
  std::vector<Id> relationship_ids;
  IdSet listed;
  for (const Connection& c : clipboard.connections)
    if (listed.insert(c.relationship).second) relationship_ids.push_back(c.relationship);
  for (const Node& n : clipboard.nodes)
    if (n.nesting && listed.insert(*n.nesting).second) relationship_ids.push_back(*n.nesting);
  clipboard.relationships = clone_relationships_by_ids(document.model, relationship_ids);
  clipboard.notes = clone_at(view.notes, notes);
  clipboard.view_refs = clone_at(view.view_refs, view_refs);
  if (clipboard.nodes.empty() && clipboard.notes.empty() && clipboard.view_refs.empty()) return std::nullopt;
  clipboard.text = clipboard_text_parts(clipboard.elements, clipboard.notes);
  return clipboard;
}

Point paste_offset(Clipboard& clipboard, const Document& document, const Diagram& view) {
  const auto node_in_place = [&](const Node& copy) {
    const Node* node = find_element(document.model, copy.element) ? find_node(view, copy.element) : nullptr;
    return node && node->rect == copy.rect;
  };
  const auto same_rect = [](const auto& items, const Rect& rect) {
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.rect == rect; });
  };
  const bool in_view = std::any_of(clipboard.nodes.begin(), clipboard.nodes.end(), node_in_place) ||
                       std::any_of(clipboard.notes.begin(), clipboard.notes.end(),
                                   [&](const Note& n) { return same_rect(view.notes, n.rect); }) ||
                       std::any_of(clipboard.view_refs.begin(), clipboard.view_refs.end(),
                                   [&](const ViewRef& v) { return same_rect(view.view_refs, v.rect); });
  // The index creates a zero count for a view not pasted into before. With the copied shapes still
  // in place, n runs 1, 2, 3 and the offsets are 40, 80, 120; elsewhere it runs 0, 1, 2 and they
  // are 0, 40, 80. Each call advances the count, so call it once per paste.
  std::uint32_t& count = clipboard.paste_counts[view.id];
  const std::uint32_t n = in_view && count == 0 ? 1 : count;
  count = n + 1;
  return {paste_step * static_cast<float>(n), paste_step * static_cast<float>(n)};
}

PasteResult paste_clipboard(Document& document, Diagram& view, const Clipboard& clipboard, bool duplicate,
                            Routing default_routing, Point offset) {
  PasteResult result;
  IdMap elements;
  std::vector<Id> reused;
  paste_nodes(document, view, clipboard, duplicate, offset, elements, reused, result);
  const IdMap relationships = paste_relationships(document.model, clipboard, elements, result);
  paste_connections_and_nesting(view, clipboard, elements, relationships, offset);
  // Fitting waits for the nestings, because pasted nodes have no parent before that step.
  for (const Id& id : result.nodes) fit_ancestors_around_node(view, id);
  connect_reused_elements(document, view, reused, default_routing);
  for (const Note& copy : clipboard.notes) {
    view.notes.push_back(Note{moved(copy.rect, offset), copy.text});
    result.notes.push_back(view.notes.size() - 1);
  }
  for (const ViewRef& copy : clipboard.view_refs) {
    // A reference to the target view itself is left out without being counted, so a paste does not
    // make a view refer to itself.
    if (copy.view == view.id) continue;
    view.view_refs.push_back(ViewRef{copy.view, moved(copy.rect, offset)});
    result.view_refs.push_back(view.view_refs.size() - 1);
  }
  return result;
}

}  // namespace vel
