#include "app/view_layouts.hpp"

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/dock/dock_placement.hpp"
#include "app/views.hpp"
#include "bpmn/bpmn_kinds.hpp"
#include "canvas/placement/auto_layout.hpp"
#include "canvas/viewport.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/snapshot.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/view_builder.hpp"

namespace vel::view_layouts_test {
namespace {

using test::chord;
using test::click;
namespace input = test::input;
using test::put_node;

// A document whose first, ArchiMate view is shown, with a BPMN view of one pool of two lanes and an ERD view
// of one table behind it.
class HiddenViewLayouts : public test::AppFixture {
 protected:
  static constexpr std::size_t bpmn_view = 1;
  static constexpr std::size_t erd_view = 2;
  Id pool, lane1, lane2, table;

  void SetUp() override {
    Document doc = new_document();
    doc.model.name = "Plan";  // the saves below rename nothing
    Diagram process = new_diagram("Proces");
    process.notation = Notation::Bpmn;
    pool = add_element(doc.model, ElementType::BusinessActor, "Klant");
    lane1 = add_element(doc.model, ElementType::Role, "Balie");
    lane2 = add_element(doc.model, ElementType::Role, "Magazijn");
    put_node(process, pool, {{0, 0}, {640, 220}}).bpmn = BpmnKind::Pool;
    put_node(process, lane1, {{30, 0}, {640, 110}}, pool).bpmn = BpmnKind::Lane;
    put_node(process, lane2, {{30, 110}, {640, 220}}, pool).bpmn = BpmnKind::Lane;
    doc.diagrams.push_back(std::move(process));
    Diagram data = new_diagram("Gegevens");
    data.notation = Notation::Erd;
    table = add_element(doc.model, ElementType::Artifact, "Bestelling");
    find_element_mut(doc.model, table)->columns.push_back(Column{.name = "id", .data_type = "INTEGER"});
    put_node(data, table, {{0, 0}, {200, 50}});
    doc.diagrams.push_back(std::move(data));
    install_document(state, std::move(doc), std::nullopt);
    frames(2);
  }
  Rect rect(std::size_t view, const Id& element) {
    const Node* node = find_node(state.document.diagrams[view], element);
    return node ? node->rect : Rect{};
  }
  // A change as a pane makes and notes it, with the input that carried it and the quiet frames after it.
  void edit(DocumentChange change) {
    note_document_change(state, std::move(change));
    run(click(ImVec2(600.0f, 400.0f)));
    frames(1);
  }
  // Shows the view for a few frames: what it shows must be what the history already holds.
  void show_view_and_expect_no_change(std::size_t view) {
    const SnapshotText current = state.history.current();
    const std::size_t steps = state.history.undo_entries().size();
    const std::uint64_t revision = state.revision.value();
    open_view(state, view);
    frames(kSnapshotFrames + 2);
    EXPECT_EQ(state.revision.value(), revision);
    EXPECT_EQ(state.history.current(), current);
    EXPECT_EQ(state.history.undo_entries().size(), steps);
  }
};

TEST_F(HiddenViewLayouts, ALaneDeletedWhileItsViewIsHiddenShrinksThePoolInTheSameStep) {
  const Rect pool_before = rect(bpmn_view, pool);
  const SnapshotText before = state.history.current();
  const std::size_t steps = state.history.undo_entries().size();
  edit(delete_element(state.document, lane1));
  EXPECT_EQ(rect(bpmn_view, pool), (Rect{{0, 0}, {640, 110}}));
  EXPECT_EQ(rect(bpmn_view, lane2), (Rect{{30, 0}, {640, 110}}));
  EXPECT_EQ(state.history.current(), serialize_document_snapshot(state.document));
  EXPECT_EQ(state.history.undo_entries().size(), steps + 1);

  const auto path = temp.path() / "Plan.quindar";
  ASSERT_TRUE(save_document(state, path));
  auto saved = read_document_file(path.string());
  ASSERT_TRUE(saved.ok());
  const Diagram* saved_view = find_diagram(*saved, state.document.diagrams[bpmn_view].id);
  ASSERT_NE(saved_view, nullptr);
  const Node* saved_pool = find_node(*saved_view, pool);
  ASSERT_NE(saved_pool, nullptr);
  EXPECT_EQ(saved_pool->rect, (Rect{{0, 0}, {640, 110}}));
  frames(kSnapshotFrames + 1);
  EXPECT_EQ(platform.window.titles.back(), "Plan.quindar - Velmorand");

  show_view_and_expect_no_change(bpmn_view);
  EXPECT_EQ(platform.window.titles.back(), "Plan.quindar - Velmorand");
  platform.window.close_request = true;
  frames(1);
  EXPECT_EQ(platform.window.cancels, 0);
  EXPECT_FALSE(state.pending_action.has_value());
  platform.window.close_request = false;

  undo(state);
  EXPECT_EQ(state.history.current(), before);
  EXPECT_EQ(rect(bpmn_view, pool), pool_before);
  EXPECT_EQ(rect(bpmn_view, lane1), (Rect{{30, 0}, {640, 110}}));
}

TEST_F(HiddenViewLayouts, ReopeningTheSavedFileAndShowingTheViewChangesNothing) {
  edit(delete_element(state.document, lane1));
  const auto path = temp.path() / "Plan.quindar";
  ASSERT_TRUE(save_document(state, path));
  auto read = read_document_file(path.string());
  ASSERT_TRUE(read.ok());
  const Diagram* process = find_diagram(*read, state.document.diagrams[bpmn_view].id);
  ASSERT_NE(process, nullptr);
  const auto position =
      static_cast<std::size_t>(process - read->diagrams.data());  // the file orders views by id
  install_document(state, std::move(*read), path);
  frames(2);
  show_view_and_expect_no_change(position);
  EXPECT_EQ(rect(position, pool), (Rect{{0, 0}, {640, 110}}));
  EXPECT_FALSE(has_unsaved_changes(state));
  EXPECT_EQ(platform.window.titles.back(), "Plan.quindar - Velmorand");
}

TEST_F(HiddenViewLayouts, AColumnAddedWhileItsErdViewIsHiddenGrowsTheTableInTheSameStep) {
  const Rect table_before = rect(erd_view, table);
  const SnapshotText before = state.history.current();
  find_element_mut(state.document.model, table)->columns.push_back(Column{.name = "klant"});
  edit(element_change(table));
  EXPECT_GT(rect(erd_view, table).height(), table_before.height());
  EXPECT_EQ(state.history.current(), serialize_document_snapshot(state.document));

  show_view_and_expect_no_change(erd_view);

  undo(state);
  EXPECT_EQ(state.history.current(), before);
  EXPECT_EQ(rect(erd_view, table), table_before);
  EXPECT_EQ(find_element(state.document.model, table)->columns.size(), 1u);
}

// A save straight after the change, before the history took it, writes the laid-out view too.
TEST_F(HiddenViewLayouts, ASaveBeforeTheSnapshotLaysOutTheTouchedViews) {
  note_document_change(state, delete_element(state.document, lane2));
  const auto path = temp.path() / "Plan.quindar";
  ASSERT_TRUE(save_document(state, path));
  EXPECT_EQ(state.saved_text, serialize_document_snapshot(state.document));
  EXPECT_EQ(rect(bpmn_view, pool), (Rect{{0, 0}, {640, 110}}));
}

// A save while a table of the shown ERD view is resized writes the view as the drag left it and lays out the
// hidden view that a change before the drag touched; the shown view is laid out on the release, in the step
// that takes the drag, and the saved file reads back as the document the release leaves.
TEST_F(HiddenViewLayouts, ASaveWhileDraggingLeavesTheShownViewToTheRelease) {
  const auto path = temp.path() / "Plan.quindar";
  ASSERT_TRUE(save_document(state, path));
  open_view(state, erd_view);
  frames(kSnapshotFrames + 2);
  const Rect fitted = rect(erd_view, table);
  const SnapshotText before = state.history.current();
  const std::size_t steps = state.history.undo_entries().size();
  const auto screen = [&](Point model) {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return ImVec2(p.x, p.y);
  };
  run(click(screen(fitted.center())));
  ASSERT_EQ(state.canvas.selection, Selection::element(table));
  note_document_change(state, delete_element(state.document, lane1));  // no quiet frame takes it alone

  const ImVec2 corner = screen({fitted.max.x + 5, fitted.max.y + 5});
  const float start = ImGui::GetIO().MouseDragThreshold + 2;
  run({input::MouseMove{corner}, input::MouseDown{0}, input::MouseMove{ImVec2(corner.x, corner.y + start)},
       input::MouseMove{ImVec2(corner.x, corner.y + start + 60)}});
  const Rect dragged = rect(erd_view, table);
  ASSERT_GT(dragged.height(), fitted.height());
  run(chord('s', true));
  EXPECT_EQ(rect(erd_view, table), dragged);
  EXPECT_EQ(rect(bpmn_view, pool), (Rect{{0, 0}, {640, 110}}));
  EXPECT_EQ(state.saved_text, serialize_document_snapshot(state.document));
  auto saved = read_document_file(path.string());
  ASSERT_TRUE(saved.ok());
  const Diagram* saved_view = find_diagram(*saved, state.document.diagrams[erd_view].id);
  ASSERT_NE(saved_view, nullptr);
  ASSERT_NE(find_node(*saved_view, table), nullptr);
  EXPECT_EQ(find_node(*saved_view, table)->rect, dragged);
  const Diagram* saved_process = find_diagram(*saved, state.document.diagrams[bpmn_view].id);
  ASSERT_NE(saved_process, nullptr);
  ASSERT_NE(find_node(*saved_process, pool), nullptr);
  EXPECT_EQ(find_node(*saved_process, pool)->rect, (Rect{{0, 0}, {640, 110}}));

  run({input::MouseUp{0}});
  frames(kSnapshotFrames + 1);
  EXPECT_EQ(rect(erd_view, table).height(), fitted.height());
  EXPECT_EQ(state.history.current(), serialize_document_snapshot(state.document));
  EXPECT_EQ(state.history.undo_entries().size(), steps + 1);
  run_automatic_layouts(*saved);
  EXPECT_EQ(*find_diagram(*saved, state.document.diagrams[erd_view].id), state.document.diagrams[erd_view]);
  EXPECT_EQ(platform.window.titles.back(), "Plan.quindar (gewijzigd) - Velmorand");

  undo(state);
  EXPECT_EQ(state.history.current(), before);
  EXPECT_EQ(rect(erd_view, table), fitted);
  EXPECT_EQ(rect(bpmn_view, lane1), (Rect{{30, 0}, {640, 110}}));
}

// With the canvas pane closed nothing lays out the active view on the release but the snapshot after it: a
// column added while a button is held and saved then still grows its table, in the step that adds it.
TEST_F(HiddenViewLayouts, TheActiveViewSkippedWhileAButtonIsHeldIsLaidOutBeforeTheNextSnapshot) {
  const auto path = temp.path() / "Plan.quindar";
  ASSERT_TRUE(save_document(state, path));
  set_pane_open(state.dock, Pane::Canvas, false);
  open_view(state, erd_view);
  frames(kSnapshotFrames + 2);
  const Rect table_before = rect(erd_view, table);
  const SnapshotText before = state.history.current();
  run({input::MouseMove{ImVec2(600.0f, 400.0f)}, input::MouseDown{0}});
  find_element_mut(state.document.model, table)->columns.push_back(Column{.name = "klant"});
  note_document_change(state, element_change(table));
  run(chord('s', true));
  EXPECT_EQ(rect(erd_view, table), table_before);
  EXPECT_EQ(state.saved_text, serialize_document_snapshot(state.document));

  run({input::MouseUp{0}});
  frames(kSnapshotFrames + 1);
  EXPECT_GT(rect(erd_view, table).height(), table_before.height());
  EXPECT_EQ(state.history.current(), serialize_document_snapshot(state.document));
  undo(state);
  EXPECT_EQ(state.history.current(), before);
  EXPECT_EQ(rect(erd_view, table), table_before);
}

TEST(ViewsToLayOut, FollowWhatTheChangesTouched) {
  Document doc = new_document();
  const Id table = add_element(doc.model, ElementType::Artifact, "t");
  const Id other = add_element(doc.model, ElementType::Artifact, "u");
  for (const Notation notation : {Notation::Bpmn, Notation::Erd, Notation::Erd, Notation::Dmn}) {
    Diagram view = new_diagram("v");
    view.notation = notation;
    doc.diagrams.push_back(std::move(view));
  }
  put_node(doc.diagrams[0], table);  // an ArchiMate view
  put_node(doc.diagrams[1], table);  // a BPMN view
  put_node(doc.diagrams[2], table);
  put_node(doc.diagrams[3], other);
  const Id& bpmn = doc.diagrams[1].id;
  const Id& dmn = doc.diagrams[4].id;
  struct Case {
    const char* name;
    ChangesSince changes;
    std::vector<std::size_t> views;
  };
  const std::vector<Case> cases = {
      {"listed views with a layout", {.layout = true, .layout_views = {bpmn, dmn}}, {1}},
      {"an element shown by an ERD view", {.elements = {table}}, {2}},
      {"a deleted element", {.model = true, .elements = {new_id(), other}}, {3}},
      {"views touched without a list", {.model = true, .elements = {table}, .layout = true}, {1, 2, 3}},
      {"the whole document", {.model = true, .whole = true}, {1, 2, 3}},
      {"relationships only", {.model = true, .relationships = {new_id()}}, {}},
      {"views renamed", {.views = true}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(views_to_lay_out(doc, c.changes), c.views) << c.name;
}

// An ERD view shows one of many listed elements whether the list is shorter or longer than the view, and
// whether the view's index of nodes knows the node's place, misses it or names another node there.
TEST(ViewsToLayOut, FindTheShownElementAmongManyListed) {
  Document doc = new_document();
  Diagram view = new_diagram("v");
  view.notation = Notation::Erd;
  std::vector<Id> shown;
  for (int i = 0; i < 40; ++i) {
    shown.push_back(add_element(doc.model, ElementType::Artifact, "t"));
    put_node(view, shown.back());
  }
  doc.diagrams.push_back(std::move(view));
  Diagram& erd = doc.diagrams[1];
  const auto listed = [&](std::size_t unshown, const Id& shown_one) {
    ChangesSince changes;
    for (std::size_t i = 0; i < unshown; ++i) changes.elements.push_back(new_id());
    changes.elements.push_back(shown_one);
    return changes;
  };
  const std::vector<std::size_t> erd_only = {1};
  for (const std::size_t unshown : {std::size_t{0}, std::size_t{10}, std::size_t{100}}) {
    EXPECT_EQ(views_to_lay_out(doc, listed(unshown, shown[25])), erd_only) << unshown;
    EXPECT_TRUE(views_to_lay_out(doc, listed(unshown, new_id())).empty()) << unshown;
  }
  ASSERT_TRUE(contains_element(erd, shown[30]));  // the index holds every node's place
  erd.nodes.erase(erd.nodes.begin());             // and now names the next node at each
  for (const std::size_t unshown : {std::size_t{0}, std::size_t{10}, std::size_t{100}}) {
    EXPECT_EQ(views_to_lay_out(doc, listed(unshown, shown[30])), erd_only) << unshown;
    EXPECT_TRUE(views_to_lay_out(doc, listed(unshown, shown[0])).empty()) << unshown;
  }
}

}  // namespace
}  // namespace vel::view_layouts_test
