#pragma once

#include <gtest/gtest.h>

#include "../model/view_builder.hpp"
#include "canvas/canvas_state.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/records.hpp"

namespace vel::test {

// A new document with its one view and the canvas state, with the canvas at the screen's origin.
struct CanvasViewFixture : ::testing::Test {
  Document doc = new_document();
  CanvasState state;
  Diagram& view = doc.diagrams.front();

  CanvasViewFixture() { state.canvas_rect = {{0, 0}, {1000, 800}}; }

  // An element of the type with a node at the rectangle.
  Id add_shown(ElementType type, const char* name, Rect rect = {{0, 0}, {100, 60}}) {
    const Id id = add_element(doc.model, type, name);
    put_node(view, id, rect);
    return id;
  }
  Id relate(RelationshipType kind, const Id& source, const Id& target) {
    return *add_relationship(doc.model, kind, source, target);
  }
};

}  // namespace vel::test
