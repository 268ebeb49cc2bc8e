/*
 * Creates models, views and their records, finds records by id, and compares documents by content.
 * Lookups of elements, relationships, nodes and connections share one pattern: a position helper
 * passes the list, its id index and the field to match to the index, and the finder turns the
 * position into a pointer, or into none. Appending an element or connection also registers its
 * position, so list and index have to grow together. Pointers and references handed out point into
 * vectors, so they must not be kept across a change to that list.
 */
#include "model/records.hpp"

namespace vel {

// Fields are listed by hand, so a new field of the model counts in comparisons only once it is
// added here. The lists compare in order: the same elements in another order make two models
// unequal.
bool operator==(const Model& a, const Model& b) {
  return a.name == b.name && a.elements == b.elements && a.relationships == b.relationships;
}

bool operator==(const Diagram& a, const Diagram& b) {
  return a.id == b.id && a.name == b.name && a.nodes == b.nodes && a.connections == b.connections &&
         a.view_refs == b.view_refs && a.folder == b.folder && a.notation == b.notation && a.notes == b.notes;
}

bool operator==(const Document& a, const Document& b) {
  return a.model == b.model && a.diagrams == b.diagrams && a.folders == b.folders;
}

// Starts with an empty model and one empty view, which lies in no folder.
Document new_document() {
  Document doc;
  doc.model = new_model("Nieuwe repository", {}, {});
  doc.diagrams.push_back(new_diagram_from_str("Standaardview"));
  return doc;
}

// Takes the lists as given, without looking for repeated ids or missing ends, and registers
// nothing in the indexes, which start in their default state.
Model new_model(std::string name, std::vector<Element> elements, std::vector<Relationship> relationships) {
  Model m;
  m.name = std::move(name);
  m.elements = std::move(elements);
  m.relationships = std::move(relationships);
  return m;
}

Diagram new_diagram(std::string name) {
  Diagram d;
  d.id = new_id();
  d.name = std::move(name);
  return d;
}

Id add_element(Model& model, ElementType kind, std::string name) {
  Element e;
  e.id = new_id();
  e.kind = kind;
  e.name = std::move(name);
  // The size before the push is the position the new element will get: with 3 elements it
  // registers 3. Registering after the push would record one position too many.
  model.element_index.register_append(e.id, model.elements.size());
  model.elements.push_back(std::move(e));
  // Read from the stored record, because `e` has been moved from by now.
  return model.elements.back().id;
}

Connection& add_connection(Diagram& view, const Id& relationship, Routing routing) {
  // A connection that is already there keeps its own routing and bendpoints; `routing` counts only
  // for a new one. This keeps a relationship from being drawn twice in the view.
  if (auto found = find_connection_mut(view, relationship)) return *found->first;
  return append_connection(view, relationship, routing);
}

void add_view_ref(Diagram& view, const Id& referenced, Point c) {
  // The box is 140 wide and 60 high around the centre: a centre of (100, 100) gives corners (30,
  // 70) and (170, 130). Neither a repeated reference nor a missing view is checked here.
  view.view_refs.push_back(ViewRef{referenced, Rect{{c.x - 70, c.y - 30}, {c.x + 70, c.y + 30}}});
}

std::optional<std::size_t> element_position_by_id(const IdIndex& cache, const std::vector<Element>& list,
                                                  const Id& id) {
  return cache.find(list, id, [](const Element& e) -> const Id& { return e.id; });
}

std::optional<std::size_t> relationship_position_by_id(const IdIndex& cache,
                                                       const std::vector<Relationship>& list, const Id& id) {
  return cache.find(list, id, [](const Relationship& r) -> const Id& { return r.id; });
}

// Nodes have no id of their own, so the element they show serves as the key.
std::optional<std::size_t> node_position_by_element(const IdIndex& cache, const std::vector<Node>& list,
                                                    const Id& element) {
  return cache.find(list, element, [](const Node& n) -> const Id& { return n.element; });
}

std::optional<std::size_t> connection_position_by_relationship(const IdIndex& cache,
                                                               const std::vector<Connection>& list,
                                                               const Id& relationship) {
  return cache.find(list, relationship, [](const Connection& c) -> const Id& { return c.relationship; });
}

const Element* find_element(const Model& model, const Id& id) {
  auto p = element_position_by_id(model.element_index, model.elements, id);
  return p ? &model.elements[*p] : nullptr;
}

Element* find_element_mut(Model& model, const Id& id) {
  auto p = element_position_by_id(model.element_index, model.elements, id);
  return p ? &model.elements[*p] : nullptr;
}

const Relationship* find_relationship(const Model& model, const Id& id) {
  auto p = relationship_position_by_id(model.relationship_index, model.relationships, id);
  return p ? &model.relationships[*p] : nullptr;
}

Relationship* find_relationship_mut(Model& model, const Id& id) {
  auto p = relationship_position_by_id(model.relationship_index, model.relationships, id);
  return p ? &model.relationships[*p] : nullptr;
}

// Answers copies of both ids, so the result stays valid when the relationship is changed or
// removed afterwards.
std::optional<std::pair<Id, Id>> relationship_endpoints(const Model& model, const Id& id) {
  const Relationship* r = find_relationship(model, id);
  if (!r) return std::nullopt;
  return std::pair{r->source, r->target};
}

const Node* find_node(const Diagram& view, const Id& element) {
  auto p = node_position_by_element(view.node_index, view.nodes, element);
  return p ? &view.nodes[*p] : nullptr;
}

Node* find_node_mut(Diagram& view, const Id& element) {
  auto p = node_position_by_element(view.node_index, view.nodes, element);
  return p ? &view.nodes[*p] : nullptr;
}

bool contains_element(const Diagram& view, const Id& element) {
  return find_node(view, element) != nullptr;
}

std::optional<std::pair<Connection*, std::size_t>> find_connection_mut(Diagram& view,
                                                                       const Id& relationship) {
  auto p = connection_position_by_relationship(view.connection_index, view.connections, relationship);
  if (!p) return std::nullopt;
  return std::pair{&view.connections[*p], *p};
}

const Connection* find_connection(const Diagram& view, const Id& relationship) {
  auto p = connection_position_by_relationship(view.connection_index, view.connections, relationship);
  return p ? &view.connections[*p] : nullptr;
}

// Walks the list from the front, so the first view wins if an id occurs twice.
const Diagram* find_diagram(const Document& doc, const Id& id) {
  for (const auto& d : doc.diagrams)
    if (d.id == id) return &d;
  return nullptr;
}

Diagram* find_diagram_mut(Document& doc, const Id& id) {
  for (auto& d : doc.diagrams)
    if (d.id == id) return &d;
  return nullptr;
}

}  // namespace vel
