/*
 * Checks what a drop on the canvas does and how view references and notes are then moved, resized
 * and removed. A drop first gives a preview rectangle centred on the pointer, and applying the
 * same drop at the same point must fill that very rectangle. The tests work on the first diagram
 * of a new document, with a canvas state that carries selection, status message and zoom from call
 * to call.
 */
#include "canvas/placement/canvas_drops.hpp"

#include <gtest/gtest.h>

#include "canvas/gestures/view_items.hpp"
#include "canvas/viewport.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

struct CanvasDrops : ::testing::Test {
  Document doc = new_document();
  CanvasState state;
  Diagram& view() { return doc.diagrams.front(); }
};

// At (105, 47) a box of 140 by 60 starts at (35, 17), which snaps on the grid of 20 to (40, 20). A
// drop that succeeds also clears the old status, so a message from an earlier action does not
// linger.
TEST_F(CanvasDrops, AViewReferenceLandsWhereItsPreviewShowed) {
  const Id other = new_id();
  const CanvasDrop drop = ViewDrop{other};
  const Rect preview = drop_preview_rect(drop, {105, 47}, true);
  EXPECT_EQ(preview, (Rect{{40, 20}, {180, 80}}));
  state.status = "oud";
  EXPECT_TRUE(apply_canvas_drop(state, doc, view(), drop, {}, {105, 47}));
  ASSERT_EQ(view().view_refs.size(), 1u);
  EXPECT_EQ(view().view_refs[0], (ViewRef{other, preview}));
  EXPECT_FALSE(state.status);

  EXPECT_FALSE(apply_canvas_drop(state, doc, view(), ViewDrop{view().id}, {}, {0, 0}));
  EXPECT_EQ(state.status, "Een view kan niet naar zichzelf verwijzen");
  EXPECT_EQ(view().view_refs.size(), 1u);
}

TEST_F(CanvasDrops, PreviewsTakeThePayloadsSize) {
  struct Case {
    CanvasDrop drop;
    float width, height;
  };
  const Case cases[] = {
      {PaletteTool{mode::PlaceBpmnNode{BpmnKind::Pool}}, 640, 220},
      {PaletteTool{mode::PlaceDmnNode{DmnKind::DecisionService}}, 260, 200},
      {PaletteTool{mode::PlaceErdNode{ErdNodeKind::Table}}, 200, 51},
      {PaletteTool{mode::PlaceOrgNode{OrgNodeKind::JobFunction}}, 140, 40},
      {PaletteTool{mode::PlaceElement{ElementType::Goal}}, 140, 60},
      {ElementListDrop{{new_id(), new_id()}}, 140, 60},
  };
  for (const Case& c : cases) {
    const Rect r = drop_preview_rect(c.drop, {1000, 1000}, true);
    EXPECT_EQ(r.width(), c.width);
    EXPECT_EQ(r.height(), c.height);
    EXPECT_EQ(r.min, snap_model_point({1000 - c.width / 2, 1000 - c.height / 2}, true));
  }
}

TEST_F(CanvasDrops, ElementIdsTravelWholeInThePayload) {
  const std::vector<Id> ids{new_id(), new_id(), new_id()};
  EXPECT_EQ(ids_from_payload(ids.data(), ids.size() * sizeof(Id)), ids);
  // Three bytes after the first id are too few for a second one, so the incomplete tail is
  // dropped.
  EXPECT_EQ(ids_from_payload(ids.data(), sizeof(Id) + 3), std::vector<Id>{ids[0]});
}

TEST_F(CanvasDrops, DroppedElementsArePlacedAsAList) {
  const Id a = add_element(doc.model, ElementType::Goal, "a"),
           b = add_element(doc.model, ElementType::Goal, "b");
  EXPECT_TRUE(apply_canvas_drop(state, doc, view(), ElementListDrop{{a, b}}, {}, {100, 100}));
  EXPECT_EQ(view().nodes.size(), 2u);
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{a, b}));
}

TEST_F(CanvasDrops, ViewReferencesAndNotesMoveInGridStepsAndResizeToTheMinimum) {
  view().view_refs.push_back(ViewRef{new_id(), {{40, 20}, {180, 80}}});
  view().notes.push_back(Note{{{0, 200}, {140, 250}}, "n"});
  const auto move = view_item_gesture({CanvasHit::Kind::ViewRef, {}, 0}, true);
  ASSERT_TRUE(move);
  EXPECT_FALSE(view_item_gesture({CanvasHit::Kind::ViewRef, {}, 0}, false)) << "moves in Select mode only";
  start_view_item_gesture(state, view(), *move);
  EXPECT_FALSE(continue_view_item_gesture(state, view(), {7, 3})) << "under half a step stays";
  // Small moves add up: 7 + 7 = 14 and 3 + 8 = 11 both round to a step of 20, although 7 or 8
  // alone is under half a step.
  EXPECT_TRUE(continue_view_item_gesture(state, view(), {7, 8}));
  EXPECT_EQ(view().view_refs[0].rect, (Rect{{60, 40}, {200, 100}}));

  state.zoom = 2;
  const auto resize = view_item_gesture({CanvasHit::Kind::NoteHandle, {}, 0, Corner::BottomRight}, false);
  ASSERT_TRUE(resize) << "a selected item's handles work in every mode";
  start_view_item_gesture(state, view(), *resize);
  // The drag is far longer than the note of 140 by 50, so the corner stops at 40 by 30 while the
  // top left stays at (0, 200).
  continue_view_item_gesture(state, view(), {-400, -400});
  EXPECT_EQ(view().notes[0].rect, (Rect{{0, 200}, {40, 230}}));
}

TEST_F(CanvasDrops, RemovingAViewReferenceMovesTheLaterOnesUp) {
  const Id first = new_id(), second = new_id(), third = new_id();
  for (const Id& v : {first, second, third}) view().view_refs.push_back(ViewRef{v, {{0, 0}, {140, 60}}});
  // The selection holds an index. Once entry 1 is gone the third reference takes that index, so a
  // selection left as it was would point at another item.
  state.selection = Selection::view_ref(1);
  EXPECT_TRUE(remove_view_ref_at(state, view(), 1));
  ASSERT_EQ(view().view_refs.size(), 2u);
  EXPECT_EQ(view().view_refs[1].view, third);
  EXPECT_TRUE(state.selection.is_none());
  EXPECT_FALSE(remove_note_at(state, view(), 0)) << "an index past the list changes nothing";
}

}  // namespace
}  // namespace vel
