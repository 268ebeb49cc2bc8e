/*
 * Plays mouse and keyboard input on the drawn canvas and checks what it leaves behind: the
 * document, the number of undo steps and the records the revision lists as changed. Tests aim in
 * model coordinates, which the fixture turns into screen positions, and run a few more frames
 * after a gesture before they count its steps. Where the listed changes matter, the revision is
 * read just before the action and handed to changes_since() afterwards, so that earlier changes
 * stay out of the comparison.
 */
#include <algorithm>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "canvas/gestures/containers.hpp"
#include "canvas/viewport.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "model/view_builder.hpp"
#include "support/drawn_text.hpp"
#include "support/item_locator.hpp"

namespace vel::test {
namespace {

// The application on one ArchiMate view with a Business Actor node at (0, 0)-(100, 60) and a Grouping at
// (300, 0)-(600, 300), drawn once so that the canvas has its place.
class CanvasEditing : public AppFixture {
 protected:
  Id actor;
  Id group;

  void SetUp() override {
    Model& model = state.document.model;
    actor = add_element(model, ElementType::BusinessActor, "Klant");
    group = add_element(model, ElementType::Grouping, "Groep");
    Diagram& view = state.document.diagrams[0];
    view.nodes.push_back(Node{actor, {{0, 0}, {100, 60}}});
    view.nodes.push_back(Node{group, {{300, 0}, {600, 300}}});
    // Installing the document makes the nodes pushed in above part of the starting state: the
    // history begins empty, so the tests can count their steps from 0.
    install_document(state, state.document, std::nullopt);
    frames(1);
  }

  Diagram& view() { return state.document.diagrams[0]; }
  // Uses the canvas transform of the moment, so a position has to be worked out again once the
  // view has moved or zoomed.
  ImVec2 screen(Point model) const {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return {p.x, p.y};
  }
  // The first step only crosses the drag threshold; the movement counts from there.
  void drag(Point from, Point to) {
    const ImVec2 a = screen(from), b = screen(to);
    // Two pixels more than the threshold, so the first move surely starts the drag. The later
    // moves carry the same extra and it cancels out: with a threshold of 6 the pointer goes from
    // a.x + 8 to b.x + 8, a movement of b.x - a.x.
    const float start = ImGui::GetIO().MouseDragThreshold + 2;
    run({input::MouseMove{a}, input::MouseDown{0}, input::MouseMove{ImVec2(a.x + start, a.y)},
         input::MouseMove{ImVec2((a.x + b.x) / 2 + start, (a.y + b.y) / 2)},
         input::MouseMove{ImVec2(b.x + start, b.y)}, input::MouseUp{0}});
    // Callers count undo steps straight after a drag, so the frames that takes are run here.
    frames(kSnapshotFrames);
  }
  void press_key(int key) { run({input::KeyDown{key}, input::KeyUp{key}}); }
  std::size_t steps() const { return state.history.undo_entries().size(); }
  // Whether the changes since the revision list the records, not the whole document.
  static bool lists(const ChangesSince& since, const std::vector<Id>& elements,
                    const std::vector<Id>& relationships = {}) {
    const auto has = [](const std::vector<Id>& listed, const Id& id) {
      return std::ranges::find(listed, id) != listed.end();
    };
    // A whole change names no records and therefore never passes. Records listed beyond the
    // expected ones are accepted, and an empty expectation holds by itself, so a test can ask
    // about relationships alone.
    return !since.whole &&
           std::ranges::all_of(elements, [&](const Id& id) { return has(since.elements, id); }) &&
           std::ranges::all_of(relationships, [&](const Id& id) { return has(since.relationships, id); });
  }
  // The element must have a node in the first view, since the result of the search is used
  // unchecked.
  Rect rect(const Id& id) { return find_node(view(), id)->rect; }
};

TEST_F(CanvasEditing, PlacingByClickIsOneStepAndUndoTakesItAway) {
  const std::uint64_t before = state.revision.value();
  state.canvas.canvas_mode = mode::PlaceElement{ElementType::ApplicationComponent};
  run(click(screen({660, 360})));
  ASSERT_EQ(view().nodes.size(), 3u);
  const Id placed = view().nodes.back().element;
  EXPECT_TRUE(lists(state.revision.changes_since(before), {placed}));
  // Centred on the click, a node of 140 by 60 would start at (590, 330); the grid moves that
  // corner to (600, 340).
  EXPECT_EQ(rect(placed), (Rect{{600, 340}, {740, 400}}));
  EXPECT_TRUE(std::holds_alternative<mode::Select>(state.canvas.canvas_mode));
  ASSERT_TRUE(state.canvas.rename_editor);
  run(click(screen({150, 350})));  // a press elsewhere commits the unchanged display name
  frames(kSnapshotFrames);
  EXPECT_FALSE(state.canvas.rename_editor);
  EXPECT_EQ(find_element(state.document.model, placed)->name, "Application Component");
  // Placing the node and then committing its unchanged name together count as one step, not two.
  EXPECT_EQ(steps(), 1u);
  const std::uint64_t placed_revision = state.revision.value();
  undo(state);
  EXPECT_EQ(find_element(state.document.model, placed), nullptr);
  // The undo has to list the element it removed as well, or a cache that follows the listed
  // records would keep its rows.
  EXPECT_TRUE(lists(state.revision.changes_since(placed_revision), {placed}));
}

TEST_F(CanvasEditing, DraggingIsOneStepAndNestsOnTheDrop) {
  const std::uint64_t before = state.revision.value();
  // The movement is (400, 100), which takes the node from (0, 0) to (400, 100). There it covers
  // (400, 100)-(500, 160), wholly inside the grouping, so the drop nests it and adds one
  // relationship.
  drag({50, 30}, {450, 130});
  EXPECT_EQ(rect(actor).min, (Point{400, 100}));
  EXPECT_EQ(find_node(view(), actor)->parent, group);
  ASSERT_EQ(state.document.model.relationships.size(), 1u);
  const Id nesting = state.document.model.relationships[0].id;
  EXPECT_TRUE(lists(state.revision.changes_since(before), {}, {nesting}));
  EXPECT_EQ(state.revision.changes_since(before).layout_views, std::vector<Id>{view().id})
      << "the moves and the drop change only the view's layout";
  EXPECT_EQ(steps(), 1u);
  const std::uint64_t dropped = state.revision.value();
  // One undo takes back the move, the nesting and the relationship together.
  undo(state);
  EXPECT_TRUE(state.revision.changes_since(dropped).layout_views.empty()) << "an undo may change any view";
  EXPECT_EQ(rect(actor).min, (Point{0, 0}));
  EXPECT_TRUE(state.document.model.relationships.empty());
}

// A task dragged from one lane into the other ends its assignment to the first lane and gets one from the
// second: both are listed.
TEST_F(CanvasEditing, ATaskMovedToAnotherLaneListsTheEndedAndTheNewAssignment) {
  Document doc = new_document();
  Diagram& lanes = doc.diagrams[0];
  lanes.notation = Notation::Bpmn;
  const auto put = [&](ElementType type, Rect rect, BpmnKind kind) {
    const Id id = add_element(doc.model, type, "x");
    put_node(lanes, id, rect).bpmn = kind;
    return id;
  };
  const Id pool = put(ElementType::BusinessActor, {{0, 0}, {640, 220}}, BpmnKind::Pool);
  const Id lane = put(ElementType::Role, {{30, 0}, {640, 110}}, BpmnKind::Lane);
  const Id other_lane = put(ElementType::Role, {{30, 110}, {640, 220}}, BpmnKind::Lane);
  const Id task = put(ElementType::Process, {{100, 20}, {220, 90}}, BpmnKind::Task);
  for (const auto& [node, target] : {std::pair{lane, pool}, {other_lane, lane}, {task, lane}})
    ASSERT_EQ(reparent_node(Routing::Manual, doc, lanes, node, target, {}), std::nullopt);
  install_document(state, std::move(doc), std::nullopt);
  frames(2);
  // Copied before the drag, because the drop replaces the node's nesting and the old id could not
  // be read from it afterwards.
  const Id first = *find_node(view(), task)->nesting;
  const std::uint64_t before = state.revision.value();
  // Read from the installed document rather than from the numbers above, so the drop point is
  // right wherever the lane lies now.
  const Rect into = rect(other_lane);
  drag(rect(task).center(), {into.min.x + 200, (into.min.y + into.max.y) / 2});
  ASSERT_EQ(find_node(view(), task)->parent, other_lane);
  EXPECT_FALSE(find_relationship(state.document.model, first));
  const Id second = *find_node(view(), task)->nesting;
  // The first assignment no longer exists but must still be listed, as its removal is a change
  // too.
  EXPECT_TRUE(lists(state.revision.changes_since(before), {}, {first, second}));
}

TEST_F(CanvasEditing, ClicksThatChangeNothingAddNoStepAndNoSerialisation) {
  // Selecting the node and clicking on empty canvas touch only the canvas state, so neither the
  // revision nor the history may move.
  const std::uint64_t revision = state.revision.value();
  run(click(screen({50, 30})));
  run(click(screen({150, 350})));
  frames(kSnapshotFrames);
  EXPECT_EQ(state.revision.value(), revision);
  EXPECT_EQ(steps(), 0u);
  drag({50, 30}, {52, 31});  // a drag that snaps back where it was
  EXPECT_EQ(rect(actor).min, (Point{0, 0}));
  EXPECT_EQ(steps(), 0u);
}

TEST_F(CanvasEditing, ResizingAtACornerIsOneStep) {
  // The click selects the node; its resize handles are there only for a selection.
  run(click(screen({50, 30})));
  // The pointer moves by (60, 40) and keeps its distance of 5 from the corner, so the corner goes
  // from (100, 60) to (160, 100).
  drag({105, 65}, {165, 105});  // the handle takes the pointer 5 units beside its corner
  EXPECT_EQ(rect(actor), (Rect{{0, 0}, {160, 100}}));
  EXPECT_EQ(steps(), 1u);
}

TEST_F(CanvasEditing, ACornerHandleShowsTheDiagonalResizeCursor) {
  run(click(screen({50, 30})));
  // The corner points lie 5 units outside the node. Opposite corners share a cursor, and the last
  // point, inside the node, must give the plain arrow again.
  const std::pair<Point, ImGuiMouseCursor> cases[] = {
      {{-5, -5}, ImGuiMouseCursor_ResizeNWSE},  {{105, 65}, ImGuiMouseCursor_ResizeNWSE},
      {{105, -5}, ImGuiMouseCursor_ResizeNESW}, {{-5, 65}, ImGuiMouseCursor_ResizeNESW},
      {{50, 30}, ImGuiMouseCursor_Arrow},
  };
  for (const auto& [at, cursor] : cases) {
    run({input::MouseMove{screen(at)}});
    EXPECT_EQ(ImGui::GetMouseCursor(), cursor) << at.x << "," << at.y;
  }
}

TEST_F(CanvasEditing, F2TypingAndEnterRenamesInOneStep) {
  run(click(screen({50, 30})));
  press_key(f2_key);
  ASSERT_TRUE(state.canvas.rename_editor);
  // The name field needs these frames to take the keyboard; text typed earlier would not reach it.
  frames(2);
  const std::uint64_t before = state.revision.value();
  // F2 opens the field with the whole name selected, so the typing replaces "Klant" instead of
  // adding to it.
  run(typing("Leverancier"));
  EXPECT_EQ(state.revision.value(), before) << "the editor's own text is no change of the document";
  press_key(enter_key);
  frames(kSnapshotFrames);
  EXPECT_FALSE(state.canvas.rename_editor);
  EXPECT_EQ(find_element(state.document.model, actor)->name, "Leverancier");
  EXPECT_TRUE(lists(state.revision.changes_since(before), {actor}));
  EXPECT_EQ(steps(), 1u);
}

TEST_F(CanvasEditing, EscapeLeavesTheNameAndDoubleClickOpensTheEditor) {
  const ImVec2 at = screen({50, 30});
  // Two presses at one spot without a frame of waiting between them make a double click. Unlike F2
  // it opens the editor without selecting the text.
  run({input::MouseMove{at}, input::MouseDown{0}, input::MouseUp{0}, input::MouseDown{0}, input::MouseUp{0}});
  ASSERT_TRUE(state.canvas.rename_editor);
  EXPECT_FALSE(state.canvas.rename_editor->select_all);
  frames(2);
  run(typing("xyz"));
  press_key(escape_key);
  frames(kSnapshotFrames);
  EXPECT_FALSE(state.canvas.rename_editor);
  EXPECT_EQ(find_element(state.document.model, actor)->name, "Klant");
  EXPECT_EQ(steps(), 0u);
}

// Ctrl+Z in the name field takes back the typing, a character a press; the document's history is left
// alone.
TEST_F(CanvasEditing, CtrlZInTheNameFieldUndoesTheTyping) {
  // Leaves one step in the document's history, which a Ctrl+Z that slipped past the name field
  // would wrongly take back.
  drag({50, 30}, {50, 130});
  ASSERT_EQ(steps(), 1u);
  run(click(screen({50, 130})));
  press_key(f2_key);
  frames(2);
  run(typing("xyz"));
  ASSERT_EQ(state.canvas.rename_editor->text, "xyz");
  run(chord('z', true));
  ASSERT_TRUE(state.canvas.rename_editor);
  EXPECT_EQ(state.canvas.rename_editor->text, "xy");
  // Three presses are expected and the fourth is spare. The loop ends as soon as the old name is
  // back, and also if the editor closes, which the assertion after it reports.
  for (int i = 0; i < 4 && state.canvas.rename_editor && state.canvas.rename_editor->text != "Klant"; ++i)
    run(chord('z', true));  // the typed y and x, then the replaced selection
  ASSERT_TRUE(state.canvas.rename_editor);
  EXPECT_EQ(state.canvas.rename_editor->text, "Klant");
  EXPECT_EQ(rect(actor).min, (Point{0, 100})) << "the move stays";
  EXPECT_EQ(steps(), 1u);
  // Committing the name the actor already has must add no step to that of the move.
  press_key(enter_key);
  frames(kSnapshotFrames);
  EXPECT_EQ(find_element(state.document.model, actor)->name, "Klant");
  EXPECT_EQ(steps(), 1u);
}

// Typing part of another actor's name lists it under the field, whole and readable; a click on the entry
// merges the edited actor into it.
TEST_F(CanvasEditing, TheMergeListShowsItsEntriesAndTakesAClick) {
  // ImGui hides what follows "##" in a label, so this name shows whether the list draws names in
  // full.
  const Id other = add_element(state.document.model, ElementType::BusinessActor, "Klant##2 (zakelijk)");
  add_element(state.document.model, ElementType::Process, "Klantreis");  // another kind: not offered
  install_document(state, state.document, std::nullopt);
  frames(1);
  run(click(screen({50, 30})));
  press_key(f2_key);
  frames(2);
  run(typing("Kla"));
  frames(1);
  const ImGuiWindow* list = window_named_like("naam-bewerken/suggesties");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->Active);
  // The expected text has no spaces because only visible glyphs are collected: first the heading,
  // then the single entry.
  EXPECT_EQ(drawn_text(*list->DrawList), "Bestaand(samenvoegen)Klant##2(zakelijk)");
  const std::vector<DrawnGlyph> glyphs = drawn_glyphs(*list->DrawList);
  const float line = ImGui::GetTextLineHeight();
  for (const DrawnGlyph& g : glyphs) {
    EXPECT_GE(g.at.y, list->InnerClipRect.Min.y - 1.0f) << "shown inside the list";
    EXPECT_LE(g.at.y + line - 4.0f, list->InnerClipRect.Max.y) << "shown inside the list";
  }
  EXPECT_LE(list->Size.y, 3.0f * line + 2.0f * ImGui::GetStyle().WindowPadding.y) << "fitted to two lines";

  const std::uint64_t before = state.revision.value();
  // The last glyph drawn is the closing bracket of the entry, so the click lands on the entry and
  // not on the heading.
  run(click(ImVec2(glyphs.back().at.x, glyphs.back().at.y + line / 2.0f)));
  frames(kSnapshotFrames);
  EXPECT_FALSE(state.canvas.rename_editor);
  EXPECT_EQ(find_element(state.document.model, actor), nullptr);
  const ChangesSince merged = state.revision.changes_since(before);
  EXPECT_FALSE(merged.whole) << "the merge lists what it changed";
  EXPECT_TRUE(merged.layout && merged.layout_views.empty()) << "any view that showed the merged one";
  EXPECT_NE(std::find(merged.elements.begin(), merged.elements.end(), actor), merged.elements.end());
  EXPECT_NE(std::find(merged.elements.begin(), merged.elements.end(), other), merged.elements.end());
  // The surviving actor takes over the node of the merged one, at the same place.
  EXPECT_EQ(find_node(view(), other)->rect, (Rect{{0, 0}, {100, 60}}));
  EXPECT_EQ(state.canvas.selection, Selection::element(other));
  EXPECT_EQ(steps(), 1u);
}

TEST_F(CanvasEditing, AnOpenedBpmnViewIsLaidOutBeforeItsFirstFrame) {
  Document doc = new_document();
  Diagram& v = doc.diagrams[0];
  v.notation = Notation::Bpmn;
  const Id pool = add_element(doc.model, ElementType::BusinessActor, "P");
  const Id lane = add_element(doc.model, ElementType::Role, "L");
  v.nodes.push_back(Node{pool, {{0, 0}, {640, 220}}, {}, {}, BpmnKind::Pool});
  v.nodes.push_back(Node{lane, {{30, 0}, {640, 220}}, pool, {}, BpmnKind::Lane});
  const auto path = temp.path() / "proces.quindar";
  ASSERT_TRUE(write_document_file(doc, path.string()));  // the lane lands on the grid at 40
  auto read = read_document_file(path.string());
  ASSERT_TRUE(read);
  install_document(state, std::move(*read), path);
  frames(1);
  // The file holds the lane at 40, so 30 can only come from the layout done on opening.
  EXPECT_EQ(find_node(state.document.diagrams[0], lane)->rect.min.x, 30);
  // One click inside the lane and one beyond the pool: neither may turn the layout done on opening
  // into an undo step or mark the document as changed.
  run(click(screen({100, 100})));
  run(click(screen({650, 380})));
  frames(kSnapshotFrames);
  EXPECT_EQ(steps(), 0u);
  EXPECT_EQ(state.window_title.find("gewijzigd"), std::string::npos);
}

}  // namespace
}  // namespace vel::test
