#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/catalogue.hpp"
#include "model/data_model_records.hpp"
#include "model/decision_table.hpp"
#include "model/geometry.hpp"
#include "model/id.hpp"
#include "model/id_index.hpp"
#include "model/optional_box.hpp"

namespace vel {

struct Element {
  Id id;
  ElementType kind = ElementType::BusinessActor;
  std::string name;
  std::string documentation;
  std::optional<Criticality> criticality;
  std::string owner;
  std::optional<double> cost;
  bool or_junction = false;
  std::vector<Column> columns;
  OptionalBox<DecisionTable> decision_table;  // held by few elements
  friend bool operator==(const Element&, const Element&) = default;
};

struct Relationship {
  Id id;
  RelationshipType kind;
  Id source;
  Id target;
  std::string name;
  std::optional<RaciLetter> raci;
  std::optional<Cardinality> cardinality;
  friend bool operator==(const Relationship&, const Relationship&) = default;
};

struct Node {
  Id element;
  Rect rect;
  std::optional<Id> parent;   // element of the containing node in the same view
  std::optional<Id> nesting;  // relationship the containment stands for
  std::optional<BpmnKind> bpmn;
  std::optional<DmnKind> dmn;
  friend bool operator==(const Node&, const Node&) = default;
};

struct Connection {
  Id relationship;
  Routing routing = Routing::Straight;
  std::vector<Point> bendpoints;
  friend bool operator==(const Connection&, const Connection&) = default;
};

struct ViewRef {
  Id view;
  Rect rect;
  friend bool operator==(const ViewRef&, const ViewRef&) = default;
};

struct Note {
  Rect rect;
  std::string text;
  friend bool operator==(const Note&, const Note&) = default;
};

struct Folder {
  Id id;
  std::string name;
  std::optional<Id> parent;
  friend bool operator==(const Folder&, const Folder&) = default;
};

struct Model {
  std::string name;
  std::vector<Element> elements;
  std::vector<Relationship> relationships;

  IdIndex element_index;  // caches, never stored
  IdIndex relationship_index;
};

// A view.
struct Diagram {
  Id id;
  std::string name;
  std::vector<Node> nodes;
  std::vector<Connection> connections;
  std::vector<ViewRef> view_refs;
  std::optional<Id> folder;
  Notation notation = Notation::ArchiMate;
  std::vector<Note> notes;

  IdIndex node_index;        // by element, never stored
  IdIndex connection_index;  // by relationship, never stored
};

// Adds the node at the end of the view, keeping the view's index of nodes by element.
inline void append_node(Diagram& view, Node node) {
  view.node_index.register_append(node.element, view.nodes.size());
  view.nodes.push_back(std::move(node));
}

// Adds a connection at the end of the view, keeping the view's index of connections by relationship.
inline Connection& append_connection(Diagram& view, const Id& relationship, Routing routing) {
  view.connection_index.register_append(relationship, view.connections.size());
  return view.connections.emplace_back(Connection{relationship, routing, {}});
}

struct Document {
  Model model;
  std::vector<Diagram> diagrams;
  std::vector<Folder> folders;
};

// Record content equality; the id caches play no part.
bool operator==(const Model& a, const Model& b);
bool operator==(const Diagram& a, const Diagram& b);
bool operator==(const Document& a, const Document& b);

// Constructors.
Document new_document();
Model new_model(std::string name, std::vector<Element> elements, std::vector<Relationship> relationships);
Diagram new_diagram(std::string name);
inline Diagram new_diagram_from_str(std::string_view name) {
  return new_diagram(std::string(name));
}

// Appends.
Id add_element(Model& model, ElementType kind, std::string name);
inline Id add_element_from_str(Model& model, ElementType kind, std::string_view name) {
  return add_element(model, kind, std::string(name));
}
// The view's connection of the relationship, added at the end when it has none.
Connection& add_connection(Diagram& view, const Id& relationship, Routing routing);
void add_view_ref(Diagram& view, const Id& referenced, Point center);

// Position lookups through the caches.
std::optional<std::size_t> element_position_by_id(const IdIndex& cache, const std::vector<Element>& list,
                                                  const Id& id);
std::optional<std::size_t> relationship_position_by_id(const IdIndex& cache,
                                                       const std::vector<Relationship>& list, const Id& id);
std::optional<std::size_t> node_position_by_element(const IdIndex& cache, const std::vector<Node>& list,
                                                    const Id& element);
std::optional<std::size_t> connection_position_by_relationship(const IdIndex& cache,
                                                               const std::vector<Connection>& list,
                                                               const Id& relationship);

// Record lookups; none for an id that no record has.
const Element* find_element(const Model& model, const Id& id);
Element* find_element_mut(Model& model, const Id& id);
const Relationship* find_relationship(const Model& model, const Id& id);
Relationship* find_relationship_mut(Model& model, const Id& id);
std::optional<std::pair<Id, Id>> relationship_endpoints(const Model& model, const Id& id);
const Node* find_node(const Diagram& view, const Id& element);
Node* find_node_mut(Diagram& view, const Id& element);
bool contains_element(const Diagram& view, const Id& element);
std::optional<std::pair<Connection*, std::size_t>> find_connection_mut(Diagram& view, const Id& relationship);
const Connection* find_connection(const Diagram& view, const Id& relationship);

// Views and folders are found by searching their lists.
const Diagram* find_diagram(const Document& doc, const Id& id);
Diagram* find_diagram_mut(Document& doc, const Id& id);

}  // namespace vel
