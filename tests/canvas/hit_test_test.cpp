/*
 * Asks what lies under a screen point and checks which item wins where several overlap. Points are
 * mostly chosen in model units and converted with the canvas transform, so zoom, pan and canvas
 * position take part in the answer. The canvas mode and the selection count as well: handles of
 * the selected node go before the node itself, and in Select mode so do notes and view references.
 * Connections are tested through a background click, which sets the selection.
 */
#include "canvas/hit_test.hpp"

#include <gtest/gtest.h>

#include "canvas/viewport.hpp"
#include "model/operations/node_hierarchy.hpp"

namespace vel {
namespace {

// Two nodes side by side and a straight connection between them along y = 50, from x = 100 to x = 300.
struct LineFixture {
  Document doc = new_document();
  Id relationship = new_id();
  CanvasState state;

  LineFixture() {
    const Id a = add_element(doc.model, ElementType::Goal, "a");
    const Id b = add_element(doc.model, ElementType::Goal, "b");
    doc.model.relationships.push_back(
        Relationship{relationship, RelationshipType::of(RelationshipKind::Influence), a, b});
    Diagram& v = doc.diagrams.front();
    v.nodes.push_back(Node{a, {{0, 0}, {100, 100}}});
    v.nodes.push_back(Node{b, {{300, 0}, {400, 100}}});
    v.connections.push_back(Connection{relationship});
    // The canvas offset and the pan keep screen and model points apart, so mixing them up makes a
    // test fail.
    state.canvas_rect = {{10, 20}, {810, 620}};
    state.pan_offset = {40, 40};
  }

  Point screen_of(Point model) const { return to_screen(canvas_transform(state), model); }
};

TEST(CanvasHitTest, ConnectionsWithinSixScreenUnitsAtAnyZoom) {
  for (float zoom : {0.2f, 0.5f, 1.0f, 3.0f, 4.0f}) {
    for (const auto& [screen_distance, hit] : {std::pair{5.0f, true}, std::pair{7.0f, false}}) {
      LineFixture f;
      f.state.zoom = zoom;
      f.state.selection = Selection::note(0);
      f.state.multi_selection = {new_id(), new_id()};
      Point p = f.screen_of({200, 50});
      // Added after the conversion, so the distance stays 5 or 7 screen units at every zoom. In
      // model units, 5 is 25 at zoom 0.2 but 1.25 at zoom 4. A miss clears the old selection, just
      // as a hit replaces it.
      p.y += screen_distance;
      select_by_background_click(f.state, f.doc.model, f.doc.diagrams.front(), p);
      SCOPED_TRACE(zoom);
      EXPECT_EQ(f.state.selection, hit ? Selection::relationship(f.relationship) : Selection::none());
      EXPECT_TRUE(f.state.multi_selection.empty());
    }
  }
}

TEST(CanvasHitTest, NodesTakeThePointerBeforeConnectionsAndNestedBeforeContainers) {
  LineFixture f;
  Diagram& v = f.doc.diagrams.front();
  const Id container = add_element(f.doc.model, ElementType::Grouping, "g");
  const Id nested = add_element(f.doc.model, ElementType::Goal, "n");
  // the nested node comes first in the list; depth order still puts it on top
  v.nodes.push_back(Node{nested, {{150, 30}, {250, 70}}, container});
  v.nodes.push_back(Node{container, {{120, 0}, {280, 100}}});
  const auto order = node_ids_by_depth(v);
  // {200, 50} lies on the nested node, its container and the connection, while {130, 50} is left
  // of the nested node. In Pan mode the first point gives an empty hit, although the connection
  // runs under it.
  EXPECT_EQ(canvas_item_at(v, f.state, order, f.screen_of({200, 50})),
            (CanvasHit{CanvasHit::Kind::Node, nested}));
  EXPECT_EQ(canvas_item_at(v, f.state, order, f.screen_of({130, 50})),
            (CanvasHit{CanvasHit::Kind::Node, container}));
  EXPECT_EQ(canvas_item_at(v, f.state, order, f.screen_of({500, 500})), CanvasHit{});
  f.state.canvas_mode = mode::Pan{};
  EXPECT_EQ(canvas_item_at(v, f.state, order, f.screen_of({200, 50})), CanvasHit{});
}

TEST(CanvasHitTest, NotesAndViewRefsOverNodesOnlyInSelectMode) {
  LineFixture f;
  Diagram& v = f.doc.diagrams.front();
  v.view_refs.push_back(ViewRef{new_id(), {{10, 10}, {60, 40}}});
  v.notes.push_back(Note{{{20, 20}, {50, 50}}, "a"});
  v.notes.push_back(Note{{{30, 30}, {90, 90}}, "b"});
  const auto order = node_ids_by_depth(v);
  // {40, 40} lies in a node, the view reference and both notes; the later note wins, hence index
  // 1. {15, 15} misses the notes, and the view reference goes before the node.
  EXPECT_EQ(canvas_item_at(v, f.state, order, f.screen_of({40, 40})),
            (CanvasHit{CanvasHit::Kind::Note, {}, 1}));
  EXPECT_EQ(canvas_item_at(v, f.state, order, f.screen_of({15, 15})), (CanvasHit{CanvasHit::Kind::ViewRef}));
  f.state.canvas_mode = mode::AutoRelationship{};
  EXPECT_EQ(canvas_item_at(v, f.state, order, f.screen_of({40, 40})).kind, CanvasHit::Kind::Node);
}

TEST(CanvasHitTest, HandlesOfTheSelectedItemWinOverEverything) {
  LineFixture f;
  f.state.zoom = 2.0f;
  Diagram& v = f.doc.diagrams.front();
  const Id second = v.nodes[1].element;
  f.state.selection = Selection::element(second);
  const auto handles = selection_handle_rects(v, f.state);
  ASSERT_EQ(handles.size(), 4u);
  // Handles are measured in screen units: 4 on each side of the corner, at zoom 2 as well. The
  // point 3.5 to the right is 1.75 model units past the node's edge, so it can hit the handle but
  // not the node.
  const Point bottom_right = f.screen_of({400, 100});
  EXPECT_EQ(handles[2].second,
            (Rect{{bottom_right.x - 4, bottom_right.y - 4}, {bottom_right.x + 4, bottom_right.y + 4}}));
  const auto order = node_ids_by_depth(v);
  EXPECT_EQ(canvas_item_at(v, f.state, order, {bottom_right.x + 3.5f, bottom_right.y}),
            (CanvasHit{CanvasHit::Kind::NodeHandle, second, 0, Corner::BottomRight}));
  // also in Pan mode, where nodes have no region
  f.state.canvas_mode = mode::Pan{};
  EXPECT_EQ(canvas_item_at(v, f.state, order, bottom_right).kind, CanvasHit::Kind::NodeHandle);
  // an index past the end selects nothing with corners
  f.state.selection = Selection::note(3);
  EXPECT_TRUE(selection_handle_rects(v, f.state).empty());
}

}  // namespace
}  // namespace vel
