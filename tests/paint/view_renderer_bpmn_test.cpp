/*
 * Checks what the view renderer paints for BPMN nodes: strokes, label places, gateway and data
 * store outlines, and the switch back to an ArchiMate box. Each test makes a view of one node with
 * bpmn_view, paints it into a shape recorder and picks shapes of one type out of the record with
 * all_of. The expected numbers are screen coordinates; where they depend on the font, they are
 * worked out from the laid-out text's own size. The recorded shapes are held in a named variable
 * because all_of returns pointers into them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "paint/view_renderer_fixture.hpp"

namespace vel {
namespace {

using testing::all_of;
using testing::blue;
using testing::paint_sample;
using testing::SampleView;

constexpr Colour dark = rgb(0x1E, 0x1E, 0x1E);

// The element is a Process whatever the kind; the BPMN kind sits on the node, and takes effect
// because the view's notation is Bpmn. An empty name gives tests a shape without its label.
SampleView bpmn_view(BpmnKind kind, Rect rect, std::string name = "Naam") {
  SampleView s(Notation::Bpmn);
  s.node(ElementType::Process, std::move(name), rect);
  s.view().nodes.back().bpmn = kind;
  return s;
}

TEST(ViewRendererBpmn, EventStrokesFollowKindAndSelection) {
  struct Case {
    BpmnKind kind;
    bool selected;
    Stroke stroke;
  };
  const Case cases[] = {
      {BpmnKind::EndEvent, false, {3.5f, dark}},
      {BpmnKind::StartEvent, false, {1.3f, dark}},
      {BpmnKind::EndEvent, true, {2.5f, blue}},
      {BpmnKind::StartEvent, true, {2.5f, blue}},
  };
  for (const auto& c : cases) {
    auto s = bpmn_view(c.kind, {{100, 100}, {140, 140}});
    RenderEmphasis e;
    if (c.selected) e.selection = Selection::element(s.view().nodes.back().element);
    const auto shapes = paint_sample(s, e);
    const auto circles = all_of<CircleShape>(shapes);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles.front()->stroke, c.stroke);
    EXPECT_EQ(circles.front()->fill, white);
    // The node is 40 wide, so the stroke's outer edge stays at radius 20 however thick it is: the
    // end event's 3.5 stroke gives 20 - 1.75 = 18.25.
    EXPECT_FLOAT_EQ(circles.front()->radius, 20 - c.stroke.width / 2);
  }
}

TEST(ViewRendererBpmn, StrokesAndFontsScaleApartAtSmallZoom) {
  // At zoom 0.2 this large node still covers 100 by 60 on screen.
  auto s = bpmn_view(BpmnKind::Task, {{0, 0}, {500, 300}});
  const auto shapes = paint_sample(s, {}, 0.2f);
  const auto rects = all_of<RectShape>(shapes);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_FLOAT_EQ(rects.front()->stroke.width, 0.6f);
  EXPECT_EQ(rects.front()->radii, CornerRadii::same(2));
  const auto texts = all_of<TextShape>(shapes);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FLOAT_EQ(texts.front()->text.sections.front().font_size, 2.5f);
}

TEST(ViewRendererBpmn, SubProcessLabelAtTheTopOnlyWhenTall) {
  for (const auto& [height, at_top] : {std::pair{100.0f, true}, std::pair{80.0f, false}}) {
    auto s = bpmn_view(BpmnKind::SubProcess, {{0, 0}, {160, height}});
    const auto shapes = paint_sample(s);
    const auto texts = all_of<TextShape>(shapes);
    ASSERT_EQ(texts.size(), 1u);
    // At height 100 the label starts 6 below the top edge; at 80 it is centred on y = 40, less
    // half the text's own height.
    const float expected = at_top ? 6.0f : height / 2 - texts.front()->text.size.y / 2;
    EXPECT_NEAR(texts.front()->position.y, expected, 1e-4f);
  }
}

// The box is wider than high to show that the two offsets from the centre {25, 15} differ: 0.152 *
// 50 = 7.6 across and 6 - 2.4 = 3.6 down. Taking absolute values lets one check serve the four
// ends of the cross.
TEST(ViewRendererBpmn, GatewayCrossStaysInsideItsBox) {
  auto s = bpmn_view(BpmnKind::ExclusiveGateway, {{0, 0}, {50, 30}}, "");
  const auto shapes = paint_sample(s);
  const auto lines = all_of<LineSegmentShape>(shapes);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto* l : lines) {
    EXPECT_FLOAT_EQ(l->stroke.width, 2.5f);
    for (const Point& p : l->points) {
      EXPECT_NEAR(std::abs(p.x - 25), 0.152f * 50, 1e-4f);
      EXPECT_NEAR(std::abs(p.y - 15), 0.2f * 30 - 0.048f * 50, 1e-4f);
    }
  }
  ASSERT_EQ(all_of<PathShape>(shapes).size(), 1u);  // the diamond
  EXPECT_TRUE(all_of<PathShape>(shapes).front()->closed);
}

TEST(ViewRendererBpmn, LabelsUnderEventsInInkAndBesidePoolsRotated) {
  auto s = bpmn_view(BpmnKind::StartEvent, {{100, 100}, {140, 140}}, "Begin");
  ShapeRecorder rec(testing::carried_font());
  // Differs from the black passed next to it, so a label drawn in the wrong one of the two would
  // fail.
  const Colour ink = rgb(220, 220, 220);
  paint_view(rec, s.doc, s.view(), {}, {}, {1, ink, black}, {});
  const auto texts = all_of<TextShape>(rec.shapes());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.front()->text.sections.front().colour, ink);
  EXPECT_FLOAT_EQ(texts.front()->position.y, 143.0f);
  EXPECT_NEAR(texts.front()->position.x + texts.front()->text.size.x / 2, 120.0f, 1e-3f);

  auto pool = bpmn_view(BpmnKind::Pool, {{0, 0}, {600, 200}}, "Klant");
  const auto pool_shapes = paint_sample(pool);
  const auto label = all_of<TextShape>(pool_shapes);
  ASSERT_EQ(label.size(), 1u);
  // A quarter turn to the left makes the text run upwards from its position. Hence y is the pool's
  // middle, 100, plus half the text's length, and x centres the text's height in the band of 30.
  EXPECT_FLOAT_EQ(label.front()->angle, -std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(label.front()->position.x, (30 - label.front()->text.size.y) / 2, 1e-4f);
  EXPECT_NEAR(label.front()->position.y, 100 + label.front()->text.size.x / 2, 1e-4f);
  const auto band = all_of<LineSegmentShape>(pool_shapes);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band.front()->points[0], (Point{30, 0}));
}

// The node keeps its BPMN kind, but the notation decides; the fill is the one of a Process
// element.
TEST(ViewRendererBpmn, BpmnKindInAnotherNotationIsAnArchiMateBox) {
  auto s = bpmn_view(BpmnKind::StartEvent, {{0, 0}, {40, 40}});
  s.view().notation = Notation::ArchiMate;
  const auto shapes = paint_sample(s);
  EXPECT_EQ(all_of<RectShape>(shapes).front()->fill, rgb(0xE8, 0xE8, 0xE8));
}

// The fill is a closed path of 2 * 25 = 50 points without a stroke. The outline is a separate path
// that repeats its first point to close, hence 51. The next path is a single arc of 25.
TEST(ViewRendererBpmn, DataStoreOutlineIsTwoArcsOfTwentyFivePoints) {
  auto s = bpmn_view(BpmnKind::DataStore, {{0, 0}, {60, 50}}, "");
  const auto shapes = paint_sample(s);
  const auto paths = all_of<PathShape>(shapes);
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_TRUE(paths[0]->closed);
  EXPECT_EQ(paths[0]->points.size(), 50u);
  EXPECT_EQ(paths[0]->stroke, no_stroke);
  EXPECT_EQ(paths[1]->points.size(), 51u);
  EXPECT_EQ(paths[1]->points.front(), paths[1]->points.back());
  EXPECT_EQ(paths[2]->points.size(), 25u);
}

}  // namespace
}  // namespace vel
