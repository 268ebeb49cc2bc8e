/*
 * Appends ready-made records straight to a diagram, model or document, without checking that the
 * ids given exist. A relationship shown in a view takes two calls: put_relationship for the model,
 * then put_connection with the id it returns.
 */
#pragma once

#include <optional>

#include "model/records.hpp"

namespace vel::test {

// Small helpers for building views in tests without going through the canvas.
inline Node& put_node(Diagram& view, const Id& element, Rect rect = {{0, 0}, {100, 60}},
                      std::optional<Id> parent = std::nullopt, std::optional<Id> nesting = std::nullopt) {
  view.nodes.push_back(Node{element, rect, parent, nesting, std::nullopt, std::nullopt});
  // Refers into view.nodes, so use it before the next put_node, which may move the nodes.
  return view.nodes.back();
}

inline void put_connection(Diagram& view, const Id& relationship) {
  view.connections.push_back(Connection{relationship, Routing::Straight, {}});
}

inline Id put_relationship(Model& model, RelationshipKind kind, const Id& source, const Id& target) {
  Relationship r;
  r.id = new_id();
  r.kind = RelationshipType::of(kind);
  r.source = source;
  r.target = target;
  model.relationships.push_back(r);
  return r.id;
}

inline Id put_folder(Document& doc, const char* name, std::optional<Id> parent = std::nullopt) {
  doc.folders.push_back(Folder{new_id(), name, parent});
  return doc.folders.back().id;
}

}  // namespace vel::test
