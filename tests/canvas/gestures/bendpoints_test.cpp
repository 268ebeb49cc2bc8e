/*
 * Tests editing the bends of a connection with the pointer: which handles show, which one a
 * pointer position hits, and what an edit does to the stored points. A hit is turned into a
 * BendEdit, and edit_bendpoints applies it and remembers the bend being dragged in
 * state.dragged_bendpoint. Later calls with an empty edit keep moving that bend until the release
 * clears the index. Handles and pointer are in screen coordinates, while bends are stored in model
 * coordinates.
 */
#include "canvas/gestures/bendpoints.hpp"

#include <gtest/gtest.h>

#include "canvas/viewport.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/view_builder.hpp"
#include "paint/routing.hpp"

namespace vel {
namespace {

using test::put_node;

// Two nodes with a Manual connection between them: A at (0, 0)-(100, 60), B at (400, 0)-(500, 60); the
// straight route runs along y = 30 from x = 100 to x = 400. The camera shows model point (0, 0) at (40, 40).
struct Bendpoints : ::testing::Test {
  Document doc = new_document();
  CanvasState state;
  // Refers into doc, so doc must be declared before it; the ids below likewise need the model to
  // exist when they are initialised.
  Diagram& view = doc.diagrams.front();
  Id a = add_element(doc.model, ElementType::Goal, "A");
  Id b = add_element(doc.model, ElementType::Goal, "B");
  Id r = *add_relationship(doc.model, RelationshipType::of(RelationshipKind::Influence), a, b);

  Bendpoints() {
    put_node(view, a, {{0, 0}, {100, 60}});
    put_node(view, b, {{400, 0}, {500, 60}});
    add_connection(view, r, Routing::Manual);
    state.canvas_rect = {{0, 0}, {1000, 800}};
    state.selection = Selection::relationship(r);
  }
  // Looks the connection up on each call, so no reference is held across an edit. It requires that
  // the view still has a connection for r.
  std::vector<Point>& bends() { return find_connection_mut(view, r)->first->bendpoints; }
  Point screen(Point model) const { return to_screen(canvas_transform(state), model); }
  // Takes the pointer in model coordinates and converts it, so tests can state positions in the
  // same units as the bends.
  bool edit(const BendEdit& e, Point pointer_model, bool released = false) {
    return edit_bendpoints(state, doc.model, view, e, screen(pointer_model), released);
  }
};

TEST_F(Bendpoints, OnlyASelectedManualConnectionShowsHandles) {
  bends() = {{250, 200}};
  const BendHandles handles = bend_handles(doc.model, view, state);
  ASSERT_EQ(handles.bends.size(), 1u);
  EXPECT_EQ(handles.bends[0], screen({250, 200}));
  // One bend splits the route into two segments, each with a handle at its middle. The route has
  // three points, the ends at indices 0 and 2 and the bend between them.
  ASSERT_EQ(handles.segments.size(), 2u);
  const auto route = connection_points(doc.model, view, r)->points;
  EXPECT_EQ(handles.segments[0], screen({(route[0].x + 250) / 2, (route[0].y + 200) / 2}));
  EXPECT_EQ(handles.segments[1], screen({(route[2].x + 250) / 2, (route[2].y + 200) / 2}));
  // The bend stays stored while the routing changes, so it is the routing, not an empty list, that
  // hides the handles.
  for (Routing routing : {Routing::Straight, Routing::Orthogonal}) {
    find_connection_mut(view, r)->first->routing = routing;
    const BendHandles none = bend_handles(doc.model, view, state);
    EXPECT_TRUE(none.bends.empty() && none.segments.empty());
  }
  find_connection_mut(view, r)->first->routing = Routing::Manual;
  state.selection = Selection::element(a);
  EXPECT_TRUE(bend_handles(doc.model, view, state).segments.empty());
}

TEST_F(Bendpoints, HandlesTakeThePointerBeforeNodesAndBendsBeforeSegments) {
  bends() = {{50, 30}, {250, 30}};  // the first bend lies inside A
  const auto order = node_ids_by_depth(view);
  // The pointer is 2 units off the bend in both directions and still hits it, although node A lies
  // there too.
  EXPECT_EQ(canvas_item_or_bend_at(doc.model, view, state, order, screen({52, 32})),
            (CanvasHit{CanvasHit::Kind::Bend, r, 0}));
  // Segment 0 runs from A to the first bend, so the middle between the bends, (50 + 250) / 2 =
  // 150, belongs to segment 1.
  EXPECT_EQ(canvas_item_or_bend_at(doc.model, view, state, order, screen({150, 30})),
            (CanvasHit{CanvasHit::Kind::Segment, r, 1}));
  EXPECT_EQ(canvas_item_or_bend_at(doc.model, view, state, order, screen({20, 10})).kind,
            CanvasHit::Kind::Node);
}

TEST_F(Bendpoints, DraggingASegmentMiddleInsertsABendThatFollowsThePointer) {
  EXPECT_TRUE(edit({.insert_at_segment = 0}, {250, 31}));
  EXPECT_EQ(bends(), (std::vector<Point>{{260, 40}}));  // (250, 30) snapped, then moved to the pointer
  EXPECT_EQ(state.dragged_bendpoint, 0u);
  // An empty edit continues the drag. The result fits a grid of 20: 307 / 20 = 15.35 gives 300,
  // and 133 / 20 = 6.65 gives 140.
  EXPECT_TRUE(edit({}, {307, 133}));
  EXPECT_EQ(bends(), (std::vector<Point>{{300, 140}}));
  EXPECT_FALSE(edit({}, {303, 138}));  // snaps to where it is already
  // The release call still applies its own move before the drag ends, so the last pointer position
  // is not lost.
  EXPECT_TRUE(edit({}, {333, 171}, true));
  EXPECT_EQ(bends(), (std::vector<Point>{{340, 180}}));
  EXPECT_FALSE(state.dragged_bendpoint);
  EXPECT_FALSE(edit({}, {100, 100}));
  EXPECT_EQ(bends(), (std::vector<Point>{{340, 180}}));
}

TEST_F(Bendpoints, WithoutSnappingTheInsertedMiddleIsRounded) {
  state.snap_to_grid = false;
  bends() = {{251, 201}};
  state.dragged_bendpoint.reset();
  // Segment 1 runs from the bend to B's border; its middle is inserted at index 1.
  const Point middle = bend_handles(doc.model, view, state).segments[1];
  const Point model_middle = screen_to_model(state, middle);
  // Without a pointer the new bend stays at the segment's middle instead of following a position.
  EXPECT_TRUE(edit_bendpoints(state, doc.model, view, {.insert_at_segment = 1}, std::nullopt, false));
  ASSERT_EQ(bends().size(), 2u);
  EXPECT_EQ(bends()[1], snap_model_point(model_middle, false));
  EXPECT_EQ(state.dragged_bendpoint, 1u);
}

TEST_F(Bendpoints, DoubleClickingABendRemovesOnlyThatOne) {
  bends() = {{150, 100}, {250, 100}, {350, 100}};
  // Bend 1 is marked as dragged when it is removed. If the index were kept, it would now point at
  // (350, 100), and the next pointer move would shift the wrong bend.
  state.dragged_bendpoint = 1;
  EXPECT_TRUE(edit({.remove_bend = 1}, {250, 100}));
  EXPECT_EQ(bends(), (std::vector<Point>{{150, 100}, {350, 100}}));
  EXPECT_FALSE(state.dragged_bendpoint);
  // An index past the end is ignored and reported as no change.
  EXPECT_FALSE(edit({.remove_bend = 5}, {250, 100}));
  EXPECT_EQ(bends().size(), 2u);
}

TEST_F(Bendpoints, DraggingABendMovesItToThePointer) {
  bends() = {{150, 100}, {250, 100}};
  EXPECT_TRUE(edit({.drag_bend = 1}, {260, 220}));
  // Only the dragged bend is snapped; the other keeps its x of 150, which is not a multiple of 20.
  EXPECT_EQ(bends(), (std::vector<Point>{{150, 100}, {260, 220}}));
  // The first hit starts a drag or an insertion, the second asks for a removal. A segment in the
  // second place removes nothing, because only a bend can be removed.
  EXPECT_EQ(bend_edit_of({CanvasHit::Kind::Bend, r, 1}, {}).drag_bend, 1u);
  EXPECT_EQ(bend_edit_of({CanvasHit::Kind::Segment, r, 2}, {}).insert_at_segment, 2u);
  EXPECT_EQ(bend_edit_of({}, {CanvasHit::Kind::Bend, r, 0}).remove_bend, 0u);
  EXPECT_FALSE(bend_edit_of({CanvasHit::Kind::Node, a}, {CanvasHit::Kind::Segment, r, 0}).remove_bend);
}

}  // namespace
}  // namespace vel
