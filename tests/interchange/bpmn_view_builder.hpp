#pragma once

#include "bpmn/bpmn_kinds.hpp"
#include "model/view_builder.hpp"

namespace vel::test {

// A document with one BPMN view, filled shape by shape and flow by flow.
struct BpmnViewBuilder {
  Document doc;

  BpmnViewBuilder() {
    doc.model.name = "Model";
    Diagram view = new_diagram("Proces");
    view.notation = Notation::Bpmn;
    doc.diagrams.push_back(std::move(view));
  }
  Diagram& view() { return doc.diagrams[0]; }

  Id shape(BpmnKind kind, const char* name, Rect rect, std::optional<Id> parent = std::nullopt) {
    const ElementType type = bpmn_kind_element_type(kind).value_or(ElementType::Process);
    const Id id = add_element(doc.model, type, name);
    put_node(view(), id, rect, parent).bpmn = kind;
    return id;
  }
  // A node without a shape kind: its element type decides.
  Id plain(ElementType type, const char* name, Rect rect, std::optional<Id> parent = std::nullopt) {
    const Id id = add_element(doc.model, type, name);
    put_node(view(), id, rect, parent);
    return id;
  }
  Id flow(RelationshipType kind, const Id& source, const Id& target) {
    Relationship r;
    r.id = new_id();
    r.kind = kind;
    r.source = source;
    r.target = target;
    doc.model.relationships.push_back(r);
    put_connection(view(), r.id);
    return r.id;
  }
  Id flow(RelationshipKind kind, const Id& source, const Id& target) {
    return flow(RelationshipType::of(kind), source, target);
  }
};

}  // namespace vel::test
