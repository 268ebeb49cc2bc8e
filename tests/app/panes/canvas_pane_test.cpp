#include "app/panes/canvas_pane.hpp"

#include <algorithm>

#include "app/app_fixture.hpp"
#include "app/views.hpp"
#include "canvas/viewport.hpp"

namespace vel::test {
namespace {

ImVec2 im(Point p) {
  return {p.x, p.y};
}

// The application with the default view showing two nodes joined by a connection (a straight line along
// y = 30 from x = 100 to x = 300) and a second ArchiMate view, drawn once so that the canvas has its place.
class CanvasPane : public AppFixture {
 protected:
  Id left;
  Id right;
  Id line;

  void SetUp() override {
    Model& model = state.document.model;
    left = add_element(model, ElementType::ApplicationComponent, "Links");
    right = add_element(model, ElementType::ApplicationComponent, "Rechts");
    line = new_id();
    model.relationships.push_back(
        Relationship{line, RelationshipType::of(RelationshipKind::Serving), left, right});
    Diagram& view = state.document.diagrams[0];
    view.nodes.push_back(Node{left, {{0, 0}, {100, 60}}});
    view.nodes.push_back(Node{right, {{300, 0}, {400, 60}}});
    view.connections.push_back(Connection{line});
    const Id view_id = view.id;
    Diagram second = new_diagram("Tweede");
    state.document.diagrams.push_back(std::move(second));  // leaves `view` dangling
    note_document_change(state, records_change({left, right}, {line}));
    note_document_change(state, layout_change(view_id));
    note_document_change(state, views_change());
    frames(1);
  }

  ImVec2 screen(Point model) const { return im(to_screen(canvas_transform(state.canvas), model)); }
  Point model_at(ImVec2 s) const { return screen_to_model(state.canvas, {s.x, s.y}); }

  void drag(Point from, Point to) {
    const ImVec2 a = screen(from), b = screen(to);
    run({input::MouseMove{a}, input::MouseDown{0}, input::MouseMove{ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2)},
         input::MouseMove{b}, input::MouseUp{0}});
  }
  void wheel(ImVec2 at, float notches, bool ctrl) {
    run({input::MouseMove{at}});
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = ctrl;
    io.MouseWheel = notches;
    frames(1);
    io.KeyCtrl = false;
  }
  // The centre of the label, or of the close button, of the first tab of the strip above the canvas.
  ImVec2 first_tab(bool close_button) const {
    const ImGuiStyle& style = ImGui::GetStyle();
    const Rect& r = state.canvas.canvas_rect;
    const float y = r.min.y - style.ItemSpacing.y - ImGui::GetFontSize() / 2;
    const float label = ImGui::CalcTextSize(state.document.diagrams[0].name.c_str()).x;
    if (!close_button) return ImVec2(r.min.x + label / 2, y);
    const float button = ImGui::CalcTextSize("×").x + 2 * style.FramePadding.x;
    return ImVec2(r.min.x + label + style.ItemSpacing.x + button / 2, y);
  }
};

TEST_F(CanvasPane, TheCanvasFillsThePaneBelowTheTabs) {
  const Rect& r = state.canvas.canvas_rect;
  EXPECT_FALSE(is_empty_rect(r));
  EXPECT_GT(r.width(), 300.0f);
  EXPECT_GT(r.height(), 200.0f);
}

TEST_F(CanvasPane, ClicksSelectNodesConnectionsAndNothing) {
  run(click(screen({50, 30})));
  EXPECT_EQ(state.canvas.selection, Selection::element(left));

  run(click(screen({200, 34})));  // 4 screen units from the line
  EXPECT_EQ(state.canvas.selection, Selection::relationship(line));

  state.canvas.multi_selection = {left, right};
  run(click(screen({200, 37})));  // 7 units: nothing
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_TRUE(state.canvas.multi_selection.empty());

  // A secondary click on an element of the multi-selection keeps it.
  state.canvas.multi_selection = {left, right};
  run({input::MouseMove{screen({350, 30})}, input::MouseDown{1}, input::MouseUp{1}});
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_EQ(state.canvas.multi_selection, (std::vector<Id>{left, right}));
}

TEST_F(CanvasPane, ViewReferencesAndNotesLieAboveNodes) {
  Diagram& view = state.document.diagrams[0];
  view.notes.push_back(Note{{{40, 20}, {90, 50}}, "notitie"});
  view.view_refs.push_back(ViewRef{view.id, {{300, 100}, {440, 160}}});
  note_document_change(state, layout_change(view.id));
  run(click(screen({60, 30})));
  EXPECT_EQ(state.canvas.selection, Selection::note(0));
  run(click(screen({320, 120})));
  EXPECT_EQ(state.canvas.selection, Selection::view_ref(0));
}

TEST_F(CanvasPane, RectangleSelectsTheNodesItMeets) {
  drag({-20, -20}, {120, 80});
  EXPECT_EQ(state.canvas.selection, Selection::element(left));
  EXPECT_FALSE(state.canvas.selection_rect);

  drag({420, 80}, {100, -10});  // drawn backwards, only touching the left node's edge
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_EQ(state.canvas.multi_selection, (std::vector<Id>{left, right}));

  drag({150, 100}, {250, 200});  // covers nothing
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_TRUE(state.canvas.multi_selection.empty());
}

TEST_F(CanvasPane, DraggingANodeSelectsItWithoutOpeningARectangle) {
  state.canvas.multi_selection = {left, right};
  drag({350, 30}, {360, 140});  // a node of the multi-selection keeps it
  EXPECT_EQ(state.canvas.multi_selection, (std::vector<Id>{left, right}));
  state.canvas.multi_selection.clear();
  drag({350, 30}, {500, 200});
  EXPECT_EQ(state.canvas.selection, Selection::element(right));
  EXPECT_FALSE(state.canvas.selection_rect);
}

TEST_F(CanvasPane, ZoomKeepsTheModelPointUnderThePointer) {
  const ImVec2 at = screen({250, 150});
  const Point before = model_at(at);
  wheel(at, 3.0f, true);
  EXPECT_NEAR(state.canvas.zoom, 1.331f, 1e-4f);
  const Point after = model_at(at);
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);

  wheel(at, 40.0f, true);
  EXPECT_EQ(state.canvas.zoom, max_zoom);
  EXPECT_NEAR(model_at(at).x, before.x, 1e-2f);
  wheel(at, -80.0f, true);
  EXPECT_EQ(state.canvas.zoom, min_zoom);
  EXPECT_NEAR(model_at(at).y, before.y, 1e-2f);
}

TEST_F(CanvasPane, APinchZoomsAroundThePointerAsCtrlAndTheWheelDo) {
  const ImVec2 at = screen({250, 150});
  const Point before = model_at(at);
  run({input::MouseMove{at}});
  platform.touch = {.active = true, .pointer = {at.x, at.y}, .pinch_factor = 1.5f};
  frames(1);
  platform.touch = {};
  EXPECT_NEAR(state.canvas.zoom, 1.5f, 1e-5f);
  EXPECT_NEAR(model_at(at).x, before.x, 1e-3f);
  EXPECT_NEAR(model_at(at).y, before.y, 1e-3f);
  frames(1);  // the factor belongs to its frame only
  EXPECT_NEAR(state.canvas.zoom, 1.5f, 1e-5f);
}

TEST_F(CanvasPane, TheWheelPansAndPanModeDrags) {
  const Point start = state.canvas.pan_offset;
  wheel(screen({250, 150}), -1.0f, false);
  EXPECT_EQ(state.canvas.pan_offset.y, start.y - 50.0f);
  EXPECT_EQ(state.canvas.zoom, 1.0f);

  state.canvas.canvas_mode = mode::Pan{};
  const Point before = state.canvas.pan_offset;
  const ImVec2 a = screen({50, 30});  // over a node: in Pan mode nodes take no pointer
  run({input::MouseMove{a}, input::MouseDown{0}, input::MouseMove{ImVec2(a.x + 10, a.y)},
       input::MouseMove{ImVec2(a.x + 30, a.y + 20)}, input::MouseUp{0}});
  EXPECT_EQ(state.canvas.pan_offset.x, before.x + 30);
  EXPECT_EQ(state.canvas.pan_offset.y, before.y + 20);
  EXPECT_TRUE(state.canvas.selection.is_none());
}

// A drag that starts on a handle of the selected item takes that handle, in Pan mode as in Select mode: a
// corner resizes the node, view reference or note, a bend point or segment middle of a Manual connection
// moves or adds a bend point, and the view stays where it was. In Pan mode a drag anywhere else pans and
// leaves the document as it was, also one over the selected item itself.
TEST_F(CanvasPane, AHandleTakesTheDragInEveryModeAndPanModePansElsewhere) {
  Diagram& view = state.document.diagrams[0];
  view.notes.push_back(Note{{{0, 200}, {80, 260}}, "notitie"});
  view.view_refs.push_back(ViewRef{state.document.diagrams[1].id, {{200, 200}, {340, 260}}});
  view.connections[0].routing = Routing::Manual;
  state.canvas.snap_to_grid = false;  // the moved corners and bend points follow the pointer exactly
  // Model points, one for each thing a drag can hold: a corner that moves, or a bend point.
  const Point node_corner{100, 60}, note_corner{80, 260}, ref_corner{340, 260};
  // The pointer moves 40 across and 20 down. A pan counts from the frame the drag starts, which moves it 4
  // past the threshold; a resize from the pointer's place on that frame; a bend point follows the pointer.
  const Point panned{36, 20}, resized{32, 20}, pointer{40, 20};
  const Point bend{200, 120};
  const Point segment_middle{200, 30};  // the straight line's middle, before any bend point
  enum class Held { Nothing, NodeCorner, NoteCorner, RefCorner, Bend, Segment };
  const struct {
    const char* name;
    CanvasMode mode;
    Selection selected;
    std::vector<Point> bends;
    Point grab;
    Held held;
  } cases[] = {
      {"node corner, Select", mode::Select{}, Selection::element(left), {}, node_corner, Held::NodeCorner},
      {"node corner, Pan", mode::Pan{}, Selection::element(left), {}, node_corner, Held::NodeCorner},
      {"note corner, Pan", mode::Pan{}, Selection::note(0), {}, note_corner, Held::NoteCorner},
      {"view reference corner, Pan", mode::Pan{}, Selection::view_ref(0), {}, ref_corner, Held::RefCorner},
      {"bend point, Pan", mode::Pan{}, Selection::relationship(line), {bend}, bend, Held::Bend},
      {"segment middle, Pan", mode::Pan{}, Selection::relationship(line), {}, segment_middle, Held::Segment},
      {"bend point, Select", mode::Select{}, Selection::relationship(line), {bend}, bend, Held::Bend},
      {"inside the selected node, Pan", mode::Pan{}, Selection::element(left), {}, {50, 30}, Held::Nothing},
      {"inside the selected note, Pan", mode::Pan{}, Selection::note(0), {}, {40, 230}, Held::Nothing},
      {"the background, Pan", mode::Pan{}, Selection::none(), {}, {200, 150}, Held::Nothing},
      {"the line of a selected connection, Pan",
       mode::Pan{},
       Selection::relationship(line),
       {bend},
       {175, 105},
       Held::Nothing},
  };
  const Document start = state.document;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state.document = start;
    state.document.diagrams[0].connections[0].bendpoints = c.bends;
    note_document_change(state, whole_document_change());
    frames(1);
    const Document before = state.document;
    state.canvas.canvas_mode = c.mode;
    state.canvas.selection = c.selected;
    const Point offset = state.canvas.pan_offset;
    const ImVec2 a = screen(c.grab);
    // Small steps, so that the drag starts with the press still on the handle.
    run({input::MouseMove{a}, input::MouseDown{0}, input::MouseMove{ImVec2(a.x + 4, a.y)},
         input::MouseMove{ImVec2(a.x + 8, a.y)}, input::MouseMove{ImVec2(a.x + 40, a.y + 20)},
         input::MouseUp{0}});
    const Diagram& after = state.document.diagrams[0];
    if (c.held == Held::Nothing) {
      EXPECT_EQ(state.canvas.pan_offset, (Point{offset.x + panned.x, offset.y + panned.y}));
      EXPECT_TRUE(state.document == before);
      continue;
    }
    EXPECT_EQ(state.canvas.pan_offset, offset);
    const Point moved{c.grab.x + resized.x, c.grab.y + resized.y};
    switch (c.held) {
      case Held::NodeCorner:
        EXPECT_EQ(after.nodes[0].rect, (Rect{{0, 0}, moved}));
        break;
      case Held::NoteCorner:
        EXPECT_EQ(after.notes[0].rect, (Rect{{0, 200}, moved}));
        break;
      case Held::RefCorner:
        EXPECT_EQ(after.view_refs[0].rect, (Rect{{200, 200}, moved}));
        break;
      default:  // a bend point lands where the pointer is
        EXPECT_EQ(after.connections[0].bendpoints,
                  (std::vector<Point>{{c.grab.x + pointer.x, c.grab.y + pointer.y}}));
        break;
    }
  }
}

TEST_F(CanvasPane, EscapeReturnsToSelectAndClearsTheStatus) {
  state.canvas.canvas_mode = mode::Pan{};
  state.canvas.status = "iets mislukt";
  state.canvas.selection = Selection::element(left);
  run({input::KeyDown{escape_key}, input::KeyUp{escape_key}});
  EXPECT_EQ(state.canvas.canvas_mode, CanvasMode(mode::Select{}));
  EXPECT_FALSE(state.canvas.status);
  EXPECT_EQ(state.canvas.selection, Selection::element(left));
}

TEST_F(CanvasPane, DoubleClickOnAViewReferenceOpensItsView) {
  const Id second = state.document.diagrams[1].id;
  state.document.diagrams[0].view_refs.push_back(ViewRef{second, {{300, 100}, {440, 160}}});
  note_document_change(state, layout_change(state.document.diagrams[0].id));
  const ImVec2 at = screen({350, 130});
  run({input::MouseMove{at}, input::MouseDown{0}, input::MouseUp{0}, input::MouseDown{0}, input::MouseUp{0}});
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.open_views.back(), second);
  EXPECT_FALSE(state.canvas.open_view_request);
  EXPECT_TRUE(state.canvas.selection.is_none());
}

TEST_F(CanvasPane, TabsSwitchAndCloseWithinTheNotation) {
  std::size_t bpmn = new_view_of_notation(state, Notation::Bpmn, std::nullopt);
  open_view(state, bpmn);
  open_view(state, 1);  // tabs: Standaardview, Proces 1 (not shown), Tweede (active)
  state.canvas.selection = Selection::element(left);
  frames(1);
  run(click(first_tab(false)));
  EXPECT_EQ(state.active_view, 0u);
  EXPECT_TRUE(state.canvas.selection.is_none());

  run(click(first_tab(true)));  // closing the active tab activates the latest tab of the notation
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.open_views.size(), 2u);

  close_view_tab(state, state.document.diagrams[1].id);  // no tab of the notation is left
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.open_views, (std::vector<Id>{state.document.diagrams[bpmn].id}));
  run(click(screen({50, 30})));  // the hint instead of the canvas: nothing to click
  EXPECT_TRUE(state.canvas.selection.is_none());
}

TEST_F(CanvasPane, AnEmptyNameKeepsItsTabSmall) {
  state.document.diagrams[0].name = "";
  note_document_change(state, views_change());
  open_view(state, 1);
  frames(1);
  const ImGuiStyle& style = ImGui::GetStyle();
  const Rect& r = state.canvas.canvas_rect;
  const float button = ImGui::CalcTextSize("×").x + 2 * style.FramePadding.x;
  run(click(ImVec2(r.min.x + 8 + style.ItemSpacing.x + button / 2, r.min.y - style.ItemSpacing.y - 8)));
  EXPECT_EQ(state.open_views, (std::vector<Id>{state.document.diagrams[1].id}));
}

}  // namespace
}  // namespace vel::test

namespace vel::test {
namespace {

// The document with one view of every notation but RACI, opened from the command line as the program does,
// each view drawn in turn through its tab.
class NotationsFixture : public AppFixture {
 protected:
  void SetUp() override { state = create_app(nullptr, {VELMORAND_TEST_FIXTURES "/canvas/notaties.quindar"}); }

  // Indices drawn inside the canvas on the last frame.
  static unsigned drawn_in(const Rect& canvas) {
    unsigned count = 0;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; i < data->CmdListsCount; ++i)
      for (const ImDrawCmd& command : data->CmdLists[i]->CmdBuffer)
        if (command.ClipRect.x >= canvas.min.x && command.ClipRect.y >= canvas.min.y &&
            command.ClipRect.z <= canvas.max.x && command.ClipRect.w <= canvas.max.y)
          count += command.ElemCount;
    return count;
  }
};

TEST_F(NotationsFixture, EveryViewOpensAndDraws) {
  ASSERT_FALSE(state.canvas.status) << *state.canvas.status;
  std::vector<Notation> notations;
  for (std::size_t i = 0; i < state.document.diagrams.size(); ++i) {
    const Diagram& view = state.document.diagrams[i];
    notations.push_back(view.notation);
    EXPECT_FALSE(view.nodes.empty()) << view.name;
    EXPECT_FALSE(view.connections.empty()) << view.name;
    open_view(state, i);
    state.canvas.canvas_rect = empty_rect();
    frames(1);
    ASSERT_FALSE(is_empty_rect(state.canvas.canvas_rect)) << view.name;
    const unsigned with_contents = drawn_in(state.canvas.canvas_rect);
    // The same view without its contents draws only the paper: the difference is the view's own drawing.
    const Diagram kept = view;
    Diagram& emptied = state.document.diagrams[i];
    emptied.nodes.clear();
    emptied.connections.clear();
    emptied.view_refs.clear();
    emptied.notes.clear();
    note_document_change(state, layout_change(emptied.id));
    frames(1);
    EXPECT_GT(with_contents, drawn_in(state.canvas.canvas_rect) + 1000) << view.name;
    state.document.diagrams[i] = kept;
    note_document_change(state, layout_change(kept.id));
  }
  std::sort(notations.begin(), notations.end());
  EXPECT_EQ(notations, (std::vector<Notation>{Notation::ArchiMate, Notation::Bpmn, Notation::Erd,
                                              Notation::Organigram, Notation::Dmn}));
}

}  // namespace
}  // namespace vel::test

namespace vel::test {
namespace {

// A Grouping 2e8 wide and a Flow between nodes 1.8e8 apart: the frame draws the dashes of what shows.
TEST_F(AppFixture, AViewSpanningHundredsOfMillionsOfUnitsDraws) {
  state = create_app(nullptr, {VELMORAND_TEST_FIXTURES "/canvas/far_apart.quindar"});
  ASSERT_FALSE(state.canvas.status) << *state.canvas.status;
  frames(2);
  EXPECT_FALSE(is_empty_rect(state.canvas.canvas_rect));
}

}  // namespace
}  // namespace vel::test
