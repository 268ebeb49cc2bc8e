/*
 * Checks how clicks, drags and Escape change the selection held in the canvas state. One item sits
 * in the selection and several nodes in the multi-selection, so most checks look at both: a new
 * choice in one must not leave the other behind. A selection rectangle lives in the state across
 * calls, from press to release, and after the release it is gone and its nodes are selected. The
 * helpers for view lists at the end work on a row of views and need no canvas state.
 */
#include "canvas/gestures/selection_rules.hpp"

#include <gtest/gtest.h>

#include "canvas/view_lists.hpp"

namespace vel {
namespace {

// The container encloses the nested node, and apart stands clear of both. With the canvas at the
// origin and no pan, screen points equal model points at zoom 1, so drags can be written in node
// coordinates.
struct Fixture {
  Id container = new_id();
  Id nested = new_id();
  Id apart = new_id();
  Diagram view = new_diagram("v");
  CanvasState state;

  Fixture() {
    view.nodes.push_back(Node{container, {{0, 0}, {200, 200}}});
    view.nodes.push_back(Node{nested, {{20, 40}, {120, 100}}, container});
    view.nodes.push_back(Node{apart, {{300, 0}, {400, 60}}});
    state.canvas_rect = {{0, 0}, {800, 600}};
    state.pan_offset = {0, 0};
  }

  // One call per frame: press, move, release. The press has to come first because it sets the
  // fixed corner of the rectangle.
  void drag(Point from, Point to) {
    run_selection_rect(state, view, {.started = true, .dragging = true, .press = from, .pointer = from});
    run_selection_rect(state, view, {.dragging = true, .press = from, .pointer = to});
    run_selection_rect(state, view, {.stopped = true, .press = from, .pointer = to});
  }
};

TEST(SelectionByClick, PrimaryClickSelectsOnlyThatNode) {
  Fixture f;
  f.state.multi_selection = {f.container, f.nested, f.apart};
  select_node_by_click(f.state, f.nested, PointerButton::Primary);
  EXPECT_EQ(f.state.selection, Selection::element(f.nested));
  EXPECT_TRUE(f.state.multi_selection.empty());
}

// On a node that is already selected, a secondary click changes nothing: the three nodes stay and
// the single selection stays empty. On a node outside the selection it selects just that node.
TEST(SelectionByClick, SecondaryClickKeepsASelectionThatHoldsTheNode) {
  Fixture f;
  f.state.multi_selection = {f.container, f.nested, f.apart};
  select_node_by_click(f.state, f.apart, PointerButton::Secondary);
  EXPECT_EQ(f.state.multi_selection.size(), 3u);
  EXPECT_TRUE(f.state.selection.is_none());

  f.state.multi_selection.clear();
  f.state.selection = Selection::element(f.container);
  select_node_by_click(f.state, f.container, PointerButton::Secondary);
  EXPECT_EQ(f.state.selection, Selection::element(f.container));
  select_node_by_click(f.state, f.apart, PointerButton::Secondary);
  EXPECT_EQ(f.state.selection, Selection::element(f.apart));
}

TEST(SelectionByClick, DragStartKeepsTheMultiSelectionOnlyWhenItHoldsTheNode) {
  Fixture f;
  f.state.multi_selection = {f.container, f.nested};
  select_node_on_drag_start(f.state, f.nested);
  EXPECT_EQ(f.state.multi_selection.size(), 2u);
  select_node_on_drag_start(f.state, f.apart);
  EXPECT_EQ(f.state.selection, Selection::element(f.apart));
  EXPECT_TRUE(f.state.multi_selection.empty());
}

TEST(SelectionByClick, ViewRefsAndNotesBySelectionIndex) {
  Fixture f;
  f.state.multi_selection = {f.container, f.nested};
  // The call gets no view to check the index against, so 2 is stored as given.
  select_view_ref_by_click(f.state, 2);
  EXPECT_EQ(f.state.selection, Selection::view_ref(2));
  EXPECT_TRUE(f.state.multi_selection.empty());
  select_note_by_click(f.state, 0);
  EXPECT_EQ(f.state.selection, Selection::note(0));
}

TEST(SelectionRectangle, RulesOfWhatItSelects) {
  struct Case {
    const char* name;
    Point from;
    Point to;
    int expected;  // 0 nothing, 1 only `apart`, 2 container and nested
  };
  const Case cases[] = {
      {"touching an edge selects", {400, 60}, {450, 90}, 1},
      {"dragged up and left is the same rectangle", {450, 90}, {400, 60}, 1},
      {"container and nested node both", {10, 50}, {30, 60}, 2},
      {"covering nothing clears", {500, 300}, {600, 400}, 0},
  };
  for (const auto& c : cases) {
    Fixture f;
    // Both selections start filled, so each case also shows that the old ones are replaced. One
    // hit becomes the single selection, two go into the multi-selection, and none clears both.
    // Partial overlap is enough: x from 10 to 30 just crosses the nested node's left edge at 20.
    f.state.selection = Selection::note(0);
    f.state.multi_selection = {f.container, f.apart};
    f.drag(c.from, c.to);
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(f.state.selection_rect);
    if (c.expected == 0) {
      EXPECT_TRUE(f.state.selection.is_none());
      EXPECT_TRUE(f.state.multi_selection.empty());
    } else if (c.expected == 1) {
      EXPECT_EQ(f.state.selection, Selection::element(f.apart));
      EXPECT_TRUE(f.state.multi_selection.empty());
    } else {
      EXPECT_TRUE(f.state.selection.is_none());
      EXPECT_EQ(f.state.multi_selection, (std::vector<Id>{f.container, f.nested}));
    }
  }
}

TEST(SelectionRectangle, CornersAreModelPointsUnderThePointer) {
  Fixture f;
  // A screen point becomes a model point by taking off the pan and dividing by the zoom: (140 -
  // 40) / 2 = 50 for the start, and (240 - 40) / 2 = 100 for the moving corner.
  f.state.zoom = 2.0f;
  f.state.pan_offset = {40, 40};
  run_selection_rect(f.state, f.view, {.started = true, .dragging = true, .press = Point{140, 40}});
  ASSERT_TRUE(f.state.selection_rect);
  EXPECT_EQ(f.state.selection_rect->start, (Point{50, 0}));
  run_selection_rect(f.state, f.view, {.dragging = true, .pointer = Point{240, 140}});
  EXPECT_EQ(f.state.selection_rect->current, (Point{100, 50}));
  // no pointer: the corner stays
  run_selection_rect(f.state, f.view, {.dragging = true});
  EXPECT_EQ(f.state.selection_rect->current, (Point{100, 50}));
}

TEST(SelectionRectangle, ClearedOutsideSelectModeWithoutSelecting) {
  Fixture f;
  // The rectangle covers all three nodes, so selecting by it would show in the result. In Pan mode
  // it is dropped, even on the release frame.
  f.state.selection_rect = SelectionRect{{0, 0}, {500, 500}};
  f.state.selection = Selection::element(f.apart);
  f.state.canvas_mode = mode::Pan{};
  run_selection_rect(f.state, f.view, {.stopped = true});
  EXPECT_FALSE(f.state.selection_rect);
  EXPECT_EQ(f.state.selection, Selection::element(f.apart));
}

TEST(CanvasKeys, EscapeReturnsToSelectAndDropsDrawingAndStatus) {
  CanvasState state;
  state.canvas_mode = mode::DrawRelationship{RelationshipType::of(RelationshipKind::Flow)};
  state.connect_from = new_id();
  state.status = "iets";
  state.selection = Selection::note(1);
  apply_escape_key(state);
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::Select{}});
  EXPECT_FALSE(state.connect_from);
  EXPECT_FALSE(state.status);
  EXPECT_EQ(state.selection, Selection::note(1));
}

TEST(ViewLists, OtherViewRelationshipsLeaveOutTheActiveViewAndKeepRepeats) {
  // The views are copies of one diagram and share its id, so the active view can only be told
  // apart by its index. Leaving out index 1 drops c and lists a and b twice, in view order.
  std::vector<Diagram> views(3, new_diagram("v"));
  const Id a = new_id(), b = new_id(), c = new_id();
  views[0].connections = {{a}, {b}};
  views[1].connections = {{c}};
  views[2].connections = {{b}, {a}};
  EXPECT_EQ(collect_connection_relationship_ids(views, 1), (std::vector<Id>{a, b, b, a}));
  EXPECT_EQ(collect_connection_relationship_ids(views, 0), (std::vector<Id>{c, b, a}));
  views[1].name = "tweede";
  const auto names = collect_view_ids_and_names(views);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1], std::make_pair(views[1].id, std::string("tweede")));
}

}  // namespace
}  // namespace vel
