/*
 * Checks what the view renderer paints and what it leaves out, mostly for ArchiMate views and once
 * for an organigram, along with the bounds reported for a view's content. Tests fill a SampleView,
 * paint it and compare the recorded shapes by type, colour, stroke and rectangle. A box's fill and
 * its outline are told apart by alpha: fills takes rectangles with a visible fill, outlines takes
 * unfilled ones on an exact rectangle. Painting order matters too, since several tests read the
 * first or last shape. The culling tests paint through ClippedRecorder and look at whether
 * anything was recorded.
 */
#include <gtest/gtest.h>

#include "paint/view_renderer_fixture.hpp"

namespace vel {
namespace {

using testing::all_of;
using testing::blue;
using testing::ClippedRecorder;
using testing::paint_sample;
using testing::SampleView;
using testing::texts_of;

// The ring around a highlighted node; nodes painted without highlights don't show it.
constexpr Colour orange = rgb(0xFF, 0x8C, 0x00);
// The outline of an unselected element box, as opposed to the label, which is painted in the ink
// colour.
constexpr Colour text_grey = rgb(0x3C, 0x3C, 0x3C);

// The filled rectangles, and the outlines of one screen rectangle, in painting order.
std::vector<const RectShape*> fills(const std::vector<Shape>& shapes) {
  // Alpha decides, so a faded fill still counts while a transparent one, as on a highlight ring,
  // does not.
  std::vector<const RectShape*> out;
  for (auto* r : all_of<RectShape>(shapes))
    if (r->fill.a > 0) out.push_back(r);
  return out;
}
// The rectangle must match exactly, in screen coordinates with the offset added. A box that
// carries fill and stroke in one shape, as in the organigram, is not found here; its stroke is
// read from the result of fills.
std::vector<const RectShape*> outlines(const std::vector<Shape>& shapes, const Rect& rect) {
  std::vector<const RectShape*> out;
  for (auto* r : all_of<RectShape>(shapes))
    if (r->fill.a == 0 && r->stroke.visible() && r->rect == rect) out.push_back(r);
  return out;
}

TEST(ViewContentBounds, TakesInNodesLabelRoomAndRoutes) {
  SampleView empty;
  EXPECT_FALSE(view_content_bounds(empty.doc, empty.view()));

  SampleView flat;
  flat.node(ElementType::Goal, "leeg", {{50, 50}, {50, 50}});
  // A node without width and height gives no content, just as a view without nodes does.
  EXPECT_FALSE(view_content_bounds(flat.doc, flat.view()));

  SampleView bpmn(Notation::Bpmn);
  const Id start = bpmn.node(ElementType::Event, "Start", {{100, 100}, {140, 140}});
  bpmn.view().nodes.back().bpmn = BpmnKind::StartEvent;
  // The event measures 40 by 40 from {100, 100}. The bounds take in room for the label below it,
  // 40 more on either side and 20 underneath, which gives 60 to 180 across and 100 to 160 down.
  EXPECT_EQ(view_content_bounds(bpmn.doc, bpmn.view()), (Rect{{60, 100}, {180, 160}}));

  // A nesting's connection is not drawn but still counts; so do view references and notes.
  const Id inner = bpmn.node(ElementType::Process, "Taak", {{300, 300}, {400, 340}});
  const Id nesting = bpmn.connect(RelationshipKind::Triggering, start, inner);
  bpmn.view().nodes.back().parent = start;
  bpmn.view().nodes.back().nesting = nesting;
  bpmn.view().notes.push_back(Note{{{-20, 0}, {10, 30}}, "n"});
  const auto box = view_content_bounds(bpmn.doc, bpmn.view());
  ASSERT_TRUE(box);
  // The minimum comes from the note at {-20, 0} and the maximum from the nested task's corner
  // {400, 340}, so the bounds grow in both directions.
  EXPECT_EQ(box->min, (Point{-20, 0}));
  EXPECT_EQ(box->max, (Point{400, 340}));
}

TEST(ViewRenderer, EmptyViewDrawsNothing) {
  SampleView s;
  EXPECT_TRUE(paint_sample(s).empty());
}

TEST(ViewRenderer, CullsNodesFarOutsideTheClipByAMarginThatFollowsTheZoom) {
  // The margin around the clip reaches 100 screen units at zoom 2 but not at zoom 1, although the
  // node covers the same left and right screen positions in both runs.
  for (const auto& [zoom, drawn] : {std::pair{2.0f, true}, std::pair{1.0f, false}}) {
    SampleView s;
    // At either zoom the node's right edge lies 100 screen units left of the clip.
    s.node(ElementType::Goal, "Doel", {{-200 / zoom, 0}, {-100 / zoom, 40}});
    ClippedRecorder painter({{0, 0}, {800, 600}});
    paint_view(painter, s.doc, s.view(), {}, {zoom, {0, 0}}, {zoom, black, white}, {});
    EXPECT_EQ(!painter.recorder.shapes().empty(), drawn) << "zoom " << zoom;
  }
}

// Both nodes lie left of the clip and the line between them runs at x = -850, so neither nodes nor
// line may be recorded.
TEST(ViewRenderer, CullsConnectionsOutsideTheClip) {
  SampleView s;
  const Id a = s.node(ElementType::Goal, "a", {{-900, 0}, {-800, 40}});
  const Id b = s.node(ElementType::Goal, "b", {{-900, 200}, {-800, 240}});
  s.connect(RelationshipKind::Association, a, b);
  ClippedRecorder painter({{0, 0}, {800, 600}});
  paint_view(painter, s.doc, s.view(), {}, {1, {0, 0}}, {1, black, white}, {});
  EXPECT_TRUE(painter.recorder.shapes().empty());
}

// A connection can't be left out just because both its ends are. The boxes lie at least 800 units
// outside the clip, so whatever is recorded belongs to the line. The straight one enters the clip
// at about y = 118, the orthogonal one runs along y = 20 to x = 450 and then down, and the manual
// one is brought in by its bend at {400, 100}.
TEST(ViewRenderer, DrawsConnectionsThatCrossTheClipBetweenEndsOutsideIt) {
  struct Case {
    const char* what;
    Rect second;
    Routing routing;
    std::vector<Point> bendpoints;
  };
  const Case cases[] = {
      {"a straight line across", {{1700, 300}, {1800, 340}}, Routing::Straight, {}},
      {"an orthogonal route across", {{1700, 500}, {1800, 540}}, Routing::Orthogonal, {}},
      {"a bend point on screen", {{-900, 200}, {-800, 240}}, Routing::Manual, {{400, 100}}},
  };
  for (const Case& c : cases) {
    SampleView s;
    const Id a = s.node(ElementType::Goal, "a", {{-900, 0}, {-800, 40}});
    const Id b = s.node(ElementType::Goal, "b", c.second);
    s.connect(RelationshipKind::Association, a, b);
    s.view().connections.back().routing = c.routing;
    s.view().connections.back().bendpoints = c.bendpoints;
    ClippedRecorder painter({{0, 0}, {800, 600}});
    paint_view(painter, s.doc, s.view(), {}, {1, {0, 0}}, {1, black, white}, {});
    EXPECT_FALSE(painter.recorder.shapes().empty()) << c.what;
  }
}

// The offset {5, 5} is added at zoom 1, which moves the corner {10, 20} to {15, 25}. Fill and
// outline are two rectangles on the same area, with the stroke placed inside so that the box does
// not grow beyond its node.
TEST(ViewRenderer, ArchiMateBoxFillOutlineIconAndLabel) {
  SampleView s;
  s.node(ElementType::BusinessActor, "Klant", {{10, 20}, {130, 75}});
  const auto shapes = paint_sample(s, {}, 1.0f, {5, 5});
  const auto filled = fills(shapes);
  ASSERT_FALSE(filled.empty());
  EXPECT_EQ(filled.front()->fill, rgb(0xFF, 0xFF, 0xB5));
  EXPECT_EQ(filled.front()->rect, (Rect{{15, 25}, {135, 80}}));
  EXPECT_EQ(filled.front()->radii, CornerRadii{});
  const auto lined = outlines(shapes, {{15, 25}, {135, 80}});
  ASSERT_EQ(lined.size(), 1u);
  EXPECT_EQ(lined.front()->stroke, (Stroke{1.0f, text_grey}));
  EXPECT_EQ(lined.front()->placement, StrokePlacement::Inside);
  const auto texts = all_of<TextShape>(shapes);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts_of(shapes), (std::vector<std::string>{"Klant"}));
  EXPECT_FLOAT_EQ(texts.front()->text.sections.front().font_size, 13.0f);
  EXPECT_EQ(texts.front()->text.sections.front().colour, black);
}

// The box is the first filled rectangle painted, so the test reads front() and leaves the number
// of later ones open. The display name in the message tells which row failed, as the loop goes on
// after a mismatch.
TEST(ViewRenderer, FillsAndCornersByKind) {
  struct Case {
    ElementType kind;
    Colour fill;
    std::uint8_t radius;
  };
  const Case cases[] = {
      {ElementType::Capability, rgb(0xF5, 0xDE, 0xAA), 10},
      {ElementType::Process, rgb(0xE8, 0xE8, 0xE8), 10},
      {ElementType::Junction, rgb(0xE8, 0xE8, 0xE8), 0},
      {ElementType::Location, rgb(0xFB, 0xB8, 0x75), 0},
      {ElementType::DataObject, rgb(0xB5, 0xFF, 0xFF), 0},
      {ElementType::Artifact, rgb(0xC9, 0xE7, 0xB7), 0},
      {ElementType::Value, rgb(0xCC, 0xCC, 0xFF), 0},
      {ElementType::WorkPackage, rgb(0xFF, 0xE0, 0xE0), 10},
      {ElementType::Deliverable, rgb(0xFF, 0xE0, 0xE0), 0},
      {ElementType::Plateau, rgb(0xE0, 0xFF, 0xE0), 0},
  };
  for (const auto& c : cases) {
    SampleView s;
    s.node(c.kind, "x", {{0, 0}, {120, 60}});
    const auto shapes = paint_sample(s);
    const auto filled = fills(shapes);
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(filled.front()->fill, c.fill) << element_type_display_name(c.kind);
    EXPECT_EQ(filled.front()->radii, CornerRadii::same(c.radius)) << element_type_display_name(c.kind);
  }
}

// Painted with an ink other than black to show that both the dashes and the label follow it. The
// first dash runs from {0, 0} to {6, 0}, starting at the box's corner.
TEST(ViewRenderer, GroupingHasNoFillADashedOutlineAndInkLabel) {
  SampleView s;
  s.node(ElementType::Grouping, "Groep", {{0, 0}, {200, 100}});
  ShapeRecorder rec(testing::carried_font());
  const Colour ink = rgb(200, 210, 220);
  paint_view(rec, s.doc, s.view(), {}, {}, {1, ink, black}, {});
  // A reference into the recorder, which therefore has to stay alive until the last check.
  const auto& shapes = rec.shapes();
  EXPECT_TRUE(fills(shapes).empty());
  // Read from the unflattened list, where the dashes still form one group; all_of below looks
  // inside it.
  ASSERT_TRUE(std::holds_alternative<GroupShape>(shapes.front().kind));  // the dashes
  const auto dashes = all_of<LineSegmentShape>(shapes);
  ASSERT_FALSE(dashes.empty());
  EXPECT_EQ(dashes.front()->stroke, (Stroke{1.0f, ink}));
  EXPECT_EQ(dashes.front()->points[0], (Point{0, 0}));
  EXPECT_EQ(dashes.front()->points[1], (Point{6, 0}));
  EXPECT_EQ(all_of<TextShape>(shapes).front()->text.sections.front().colour, ink);
}

// The limit is strict: a height of 90 still centres the label. At 95 the text starts at y = 14; at
// 90 it starts at 45 less half the text's height, moved down by 4.
TEST(ViewRenderer, LabelAtTheTopOnlyAbove90) {
  for (const auto& [height, at_top] : {std::pair{95.0f, true}, std::pair{90.0f, false}}) {
    SampleView s;
    s.node(ElementType::Goal, "Doel", {{0, 0}, {150, height}});
    const auto shapes = paint_sample(s);
    const auto texts = all_of<TextShape>(shapes);
    ASSERT_EQ(texts.size(), 1u);
    const float top = texts.front()->position.y;
    if (at_top) {
      EXPECT_FLOAT_EQ(top, 14.0f);
    } else {
      EXPECT_NEAR(top, height / 2 - texts.front()->text.size.y / 2 + 4, 1e-4f);
    }
  }
}

TEST(ViewRenderer, SelectedNodesAndNotesAreOutlinedBlue) {
  SampleView s;
  const Id a = s.node(ElementType::BusinessObject, "a", {{0, 0}, {100, 60}});
  const Id b = s.node(ElementType::Goal, "b", {{200, 0}, {300, 60}});
  s.node(ElementType::Goal, "c", {{400, 0}, {500, 60}});
  s.view().notes.push_back(Note{{{0, 100}, {90, 140}}, ""});
  s.view().notes.push_back(Note{{{100, 100}, {190, 140}}, "tekst"});
  const IndexedIds multi(std::vector<Id>{b});
  // The first node is selected through the single selection and the second through the set of ids;
  // both must look the same. The emphasis holds a pointer to multi, so multi must outlive it.
  RenderEmphasis e{Selection::element(a), &multi, std::nullopt};
  auto shapes = paint_sample(s, e);
  const Rect rects[] = {{{0, 0}, {100, 60}}, {{200, 0}, {300, 60}}, {{400, 0}, {500, 60}}};
  const Stroke strokes[] = {{2.5f, blue}, {2.5f, blue}, {1.0f, text_grey}};
  for (int i = 0; i < 3; ++i) {
    const auto lined = outlines(shapes, rects[i]);
    // Exactly one outline per box shows that the blue stroke replaces the grey one instead of
    // being painted over it.
    ASSERT_EQ(lined.size(), 1u);
    EXPECT_EQ(lined.front()->stroke, strokes[i]);
  }
  // the BusinessObject's header line takes the selected stroke
  EXPECT_EQ(all_of<LineSegmentShape>(shapes).front()->stroke, (Stroke{2.5f, blue}));

  // Notes are selected by their index in the view, here the second. Assigning a new emphasis also
  // drops the earlier node selection.
  e = {Selection::note(1), {}, std::nullopt};
  shapes = paint_sample(s, e);
  std::vector<Stroke> brackets;
  // An open path of four points picks out a note's bracket among the other paths. They come in the
  // order of the notes.
  for (auto* p : all_of<PathShape>(shapes))
    if (p->points.size() == 4 && !p->closed) brackets.push_back(p->stroke);
  ASSERT_EQ(brackets.size(), 2u);
  EXPECT_EQ(brackets[0], (Stroke{1.2f, black}));
  EXPECT_EQ(brackets[1], (Stroke{2.5f, blue}));
  // The last text painted is the second note's.
  EXPECT_EQ(texts_of(shapes).back(), "tekst");
}

// One of two connected nodes is a hit. The hit keeps its full colour and gets a ring, while the
// other node, the note and the line are multiplied by 0.25.
TEST(ViewRenderer, HighlightsFadeTheRestAndRingTheHits) {
  SampleView s;
  const Id hit = s.node(ElementType::Goal, "hit", {{0, 0}, {100, 60}});
  const Id other = s.node(ElementType::Goal, "ander", {{200, 0}, {300, 60}});
  s.connect(RelationshipKind::Serving, hit, other);
  s.view().notes.push_back(Note{{{0, 100}, {90, 140}}, "n"});
  const std::vector<Id> hits{hit};
  RenderEmphasis e{Selection::none(), {}, hits};
  auto shapes = paint_sample(s, e);
  const auto filled = fills(shapes);
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[0]->fill.a, 255);
  EXPECT_EQ(filled[1]->fill, multiply_colour(rgb(0xCC, 0xCC, 0xFF), 0.25f));
  std::vector<const RectShape*> rings;
  for (auto* r : all_of<RectShape>(shapes))
    if (r->stroke.colour == orange) rings.push_back(r);
  ASSERT_EQ(rings.size(), 1u);
  // The ring uses the node's own rectangle but is placed outside it, so it surrounds the normal
  // outline instead of covering it.
  EXPECT_EQ(rings.front()->rect, (Rect{{0, 0}, {100, 60}}));
  EXPECT_EQ(rings.front()->placement, StrokePlacement::Outside);
  EXPECT_EQ(rings.front()->stroke.width, 2.5f);
  EXPECT_EQ(rings.front()->fill, transparent);
  // the note and the connection, one of whose ends is not a hit, are faded
  for (auto* t : all_of<TextShape>(shapes))
    if (row_text(t->text.rows.front()) == "n") {
      EXPECT_EQ(t->override_colour, multiply_colour(black, 0.25f));
    }
  // Counted because the colour check sits inside the loop and would pass unnoticed if no line had
  // been painted.
  int lines = 0;
  for (auto* p : all_of<PathShape>(shapes))
    if (p->points.size() == 2) {
      ++lines;
      EXPECT_EQ(p->stroke.colour, multiply_colour(black, 0.25f));
    }
  EXPECT_EQ(lines, 1);

  // a selected hit shows the blue outline and no ring
  e.selection = Selection::element(hit);
  shapes = paint_sample(s, e);
  for (auto* r : all_of<RectShape>(shapes)) EXPECT_NE(r->stroke.colour, orange);
}

TEST(ViewRenderer, ConnectionsSkipNestingsAndMarkTheSelectedOne) {
  SampleView s;
  const Id outer = s.node(ElementType::ApplicationComponent, "buiten", {{0, 0}, {400, 300}});
  const Id inner = s.node(ElementType::ApplicationComponent, "binnen", {{20, 40}, {120, 100}});
  const Id far = s.node(ElementType::ApplicationComponent, "ver", {{600, 0}, {700, 60}});
  const Id nesting = s.connect(RelationshipKind::Composition, outer, inner);
  // The connection stays in the view's list; the node's parent and nesting fields say that
  // containment already shows this relationship, and that is what keeps its line from being
  // painted.
  s.view().nodes[1].parent = outer;
  s.view().nodes[1].nesting = nesting;
  const Id drawn = s.connect(RelationshipKind::Serving, outer, far);
  const auto plain = paint_sample(s);
  // Selects the Serving connection by its relationship's id, not by a position in the view.
  const auto selected = paint_sample(s, {Selection::relationship(drawn), {}, std::nullopt});
  // only the Serving line is drawn: its shapes differ between the two paintings, in colour only
  EXPECT_EQ(plain.size(), selected.size());
  // Looks at both line segments and paths, so the test does not depend on which of the two shapes
  // carries the line.
  bool blue_line = false;
  for (auto* l : all_of<LineSegmentShape>(selected)) blue_line |= l->stroke.colour == blue;
  for (auto* p : all_of<PathShape>(selected)) blue_line |= p->stroke.colour == blue;
  EXPECT_TRUE(blue_line);
  // nothing of the nesting connection runs between the inner node and its container
  for (auto* l : all_of<LineSegmentShape>(plain)) EXPECT_GE(std::max(l->points[0].x, l->points[1].x), 400.0f);
}

// The referenced diagram is not added to the document, so its name can come from the passed list
// alone. The second reference has a fresh id that the list lacks, and shows a question mark.
TEST(ViewRenderer, ViewReferenceShowsTheNameOrAQuestionMark) {
  SampleView s;
  Diagram other = new_diagram("Andere view");
  s.view().view_refs.push_back(ViewRef{other.id, {{0, 0}, {140, 60}}});
  s.view().view_refs.push_back(ViewRef{new_id(), {{200, 0}, {340, 60}}});
  const std::vector<std::pair<Id, std::string>> names = {{other.id, other.name}};
  const auto shapes = paint_sample(s, {}, 1.0f, {}, names);
  EXPECT_EQ(texts_of(shapes), (std::vector<std::string>{"Andere view", "?"}));
  const auto filled = fills(shapes);
  ASSERT_FALSE(filled.empty());
  EXPECT_EQ(filled.front()->fill, rgb(0xF4, 0xF4, 0xF8));
  EXPECT_EQ(filled.front()->radii, CornerRadii::same(2));
}

// Painted at zoom 2, so the radii and font sizes are those of that zoom. The department keeps the
// yellow fill a BusinessActor has in ArchiMate, while the function is white with rounder corners
// and smaller text. Here the fill and the stroke belong to one rectangle, which is why the stroke
// is read from filled[0].
TEST(ViewRenderer, OrgChartBoxesForDepartmentsAndFunctions) {
  SampleView s(Notation::Organigram);
  s.node(ElementType::BusinessActor, "Afdeling", {{0, 0}, {160, 60}});
  s.node(ElementType::Role, "Functie", {{0, 100}, {160, 150}});
  const auto shapes = paint_sample(s, {}, 2.0f);
  const auto filled = fills(shapes);
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[0]->fill, rgb(0xFF, 0xFF, 0xB5));
  EXPECT_EQ(filled[0]->radii, CornerRadii::same(8));
  EXPECT_EQ(filled[0]->stroke, (Stroke{1.2f, text_grey}));
  EXPECT_EQ(filled[1]->fill, white);
  EXPECT_EQ(filled[1]->radii, CornerRadii::same(24));
  const auto texts = all_of<TextShape>(shapes);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_FLOAT_EQ(texts[0]->text.sections.front().font_size, 27.0f);
  EXPECT_FLOAT_EQ(texts[1]->text.sections.front().font_size, 24.0f);
}

}  // namespace
}  // namespace vel
