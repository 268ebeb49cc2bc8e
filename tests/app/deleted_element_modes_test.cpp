/*
 * Checks that a canvas mode holding an element ends when that element leaves the document, and
 * stays when the element does. A table pairs a preparation with a removal, both as member pointers
 * of the fixture, and is crossed with the two ways a mode can hold Beta. The preparation has to
 * run before the mode is armed, because it may itself delete Beta and bring it back. Then comes
 * one frame to see that the mode holds, the removal, and one more frame before the outcome is
 * read. The last test walks the same road through the panes with real clicks.
 */
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/views.hpp"
#include "app/windows/cleanup_dialog.hpp"
#include "canvas/gestures/rename.hpp"
#include "document/document_file.hpp"
#include "document/snapshot.hpp"
#include "interchange/ameff_files.hpp"
#include "model/operations/relationship_operations.hpp"
#include "support/item_locator.hpp"

namespace vel::test {
namespace {

// "Alfa" drawn in the first view, "Beta" in none; a mode names Beta when each way of removing it runs.
class DeletedElementModes : public AppFixture {
 public:
  Id alfa, beta;

  void SetUp() override {
    Model& model = state.document.model;
    alfa = add_element(model, ElementType::Process, "Alfa");
    beta = add_element(model, ElementType::Process, "Beta");
    state.document.diagrams[0].nodes.push_back(Node{alfa, {{0, 0}, {140, 60}}});
    // The elements were added without a note, and a frame of the fixture fails on an unnoted
    // change, so the document is installed as a whole before these frames are drawn.
    install_document(state, state.document, std::nullopt);
    frames(2);
  }

  // The test's own change of the document, noted and recorded as one undo step.
  void record(DocumentChange change) {
    note_document_change(state, std::move(change));
    state.history.record_snapshot(serialize_document_snapshot(state.document));
    // Equal revisions mean that the history holds the document as it stands, so the revision is
    // read only after the change was noted.
    state.snapshot_revision = state.revision.value();
  }
  // A document without Beta, written as a file of the form given.
  std::filesystem::path other_document(bool exchange) {
    Document other = new_document();
    add_element(other.model, ElementType::Process, "Gamma");
    const auto path = temp.path() / (exchange ? "ander.xml" : "ander.quindar");
    const Status written =
        exchange ? export_model_ameff_file(other, path) : write_document_file(other, path.string());
    // EXPECT and not ASSERT, since an ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(written.ok());
    return path;
  }

  // Before the mode is set: what the removal undoes or redoes.
  void nothing() {}
  // Rebuilds the history so that it starts without Beta and has one step that adds it; undoing
  // that step is then the removal. Beta is deleted from a copy, so the open document keeps it
  // under the same id.
  void add_beta_as_a_step() {
    Document without = state.document;
    delete_element(without, beta);
    state.history = History(serialize_document_snapshot(without));
    state.history.record_snapshot(serialize_document_snapshot(state.document));
  }
  // Leaves the deletion waiting as a redo: Beta is deleted, the step recorded and then undone,
  // which brings Beta back under its old id for the mode to name.
  void delete_beta_as_an_undone_step() {
    record(delete_element(state.document, beta));
    undo(state);
    ASSERT_TRUE(find_element(state.document.model, beta));
  }

  // The removals.
  void delete_in_properties() {
    state.canvas.selection = Selection::element(beta);
    // The pane has to be drawn once for the new selection before its button can be sought.
    frames(1);
    ImGuiWindow* pane = window_named_like("/eigenschappen_");
    ASSERT_NE(pane, nullptr);
    const auto button = locate_item(pane, item_id(pane, {"Verwijderen uit repository"}),
                                    [&](ImVec2 p) { run({input::MouseMove{p}}); });
    ASSERT_TRUE(button);
    run(click(*button));
  }
  // Selects Alfa and not Beta, so a shape leaves the view while the element held by the mode lives
  // on. It is the one removal in the table after which the mode must stay.
  void remove_from_the_view() {
    state.canvas.selection = Selection::element(alfa);
    run({input::MouseMove{ImVec2(700.0f, 400.0f)}, input::KeyDown{delete_key}, input::KeyUp{delete_key}});
  }
  void clean_up() {
    start_cleanup(state);
    ASSERT_TRUE(state.cleanup);
    // Beta is the one candidate, as Alfa is drawn in a view; the count of 1 in the button's text
    // below depends on that.
    for (CleanupRow& row : *state.cleanup) row.remove = true;
    frames(2);  // a dialog sized to its content is laid out on its second frame
    run(click(gui.button_from_right_in_last_row("opruimen", {"Annuleren", "Toepassen (1 verwijderen)"}, 1)));
    EXPECT_EQ(state.canvas.status, "1 element verwijderd.") << "the removal's own message stays";
  }
  void undo_step() { run(chord('z', true)); }
  void redo_step() { redo(state); }
  void start_new_document() { run_file_action(state, platform.dialogs, FileAction::New); }
  // The answer is queued before the action runs, because the action takes its path from the
  // dialogs. The action is run directly and not requested, so no question about unsaved changes
  // comes between.
  void open_other() {
    platform.dialogs.answers.push_back(other_document(false));
    run_file_action(state, platform.dialogs, FileAction::Open);
  }
  void import_other() {
    platform.dialogs.answers.push_back(other_document(true));
    run_file_action(state, platform.dialogs, FileAction::ImportExchange);
    // Messages left here would open their dialog on the next frame.
    state.import_messages.clear();
  }
  void merge_into_alfa() {
    merge_renamed_element(state.canvas, state.document, alfa, beta);
    // The merge leaves its change in the canvas state. It is taken out and noted here, which
    // leaves the slot empty; the dereference relies on the merge having succeeded.
    note_document_change(state, *std::exchange(state.canvas.merge_change, std::nullopt));
  }
};

struct Removal {
  const char* name;
  void (DeletedElementModes::*prepare)();
  void (DeletedElementModes::*remove)();
  // Whether Beta is gone afterwards; the test expects the mode to end exactly when this is true.
  bool removes = true;
  bool clicked = false;  // a click of the pointer, which itself ends a connection being drawn
};

// Fields left out keep their defaults: Beta is removed, and not by a click. The names become part
// of the test names, so they must be unique and hold only letters and digits.
const Removal removals[] = {
    {"Eigenschappen", &DeletedElementModes::nothing, &DeletedElementModes::delete_in_properties, true, true},
    {"UitDeView", &DeletedElementModes::nothing, &DeletedElementModes::remove_from_the_view, false},
    {"Opruimen", &DeletedElementModes::nothing, &DeletedElementModes::clean_up, true, true},
    {"Ongedaan", &DeletedElementModes::add_beta_as_a_step, &DeletedElementModes::undo_step},
    {"Opnieuw", &DeletedElementModes::delete_beta_as_an_undone_step, &DeletedElementModes::redo_step},
    {"Nieuw", &DeletedElementModes::nothing, &DeletedElementModes::start_new_document},
    {"Openen", &DeletedElementModes::nothing, &DeletedElementModes::open_other},
    {"Importeren", &DeletedElementModes::nothing, &DeletedElementModes::import_other},
    {"Samenvoegen", &DeletedElementModes::nothing, &DeletedElementModes::merge_into_alfa},
};

enum class Held { Placing, Drawing };

// Pairs each removal with placing, and those without a click with drawing too: nine and seven, so
// 16 cases.
std::vector<std::tuple<Removal, Held>> removals_and_modes() {
  std::vector<std::tuple<Removal, Held>> cases;
  for (const Removal& removal : removals) {
    cases.emplace_back(removal, Held::Placing);
    if (!removal.clicked) cases.emplace_back(removal, Held::Drawing);
  }
  return cases;
}

class EveryRemoval : public DeletedElementModes,
                     public ::testing::WithParamInterface<std::tuple<Removal, Held>> {};

TEST_P(EveryRemoval, EndsTheModeThatNamesTheElementAsEscapeWould) {
  const auto [removal, held] = GetParam();
  (this->*removal.prepare)();
  const CanvasMode drawing = mode::DrawRelationship{RelationshipType::of(RelationshipKind::Triggering)};
  // Placing names Beta in the mode itself. Drawing names only a relationship type, so there Beta
  // is held by connect_from, set below.
  const CanvasMode armed = held == Held::Placing ? CanvasMode{mode::PlaceExisting{beta}} : drawing;
  state.canvas.canvas_mode = state.canvas.connect_mode = armed;
  if (held == Held::Drawing) state.canvas.connect_from = beta;
  frames(1);
  ASSERT_EQ(state.canvas.canvas_mode, armed) << "a mode of an element that exists stays";

  (this->*removal.remove)();
  frames(1);
  EXPECT_EQ(find_element(state.document.model, beta) != nullptr, !removal.removes);
  if (removal.removes) {
    EXPECT_EQ(state.canvas.canvas_mode, CanvasMode{mode::Select{}});
    EXPECT_FALSE(state.canvas.connect_from);
  } else {
    EXPECT_EQ(state.canvas.canvas_mode, armed);
  }
}

INSTANTIATE_TEST_SUITE_P(DeletedElementModes, EveryRemoval, ::testing::ValuesIn(removals_and_modes()),
                         [](const auto& info) {
                           // Gives names such as OngedaanTekenen for an undo while a connection is
                           // drawn.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Held::Placing ? "Plaatsen" : "Tekenen");
                         });

// The whole road in a BPMN view: armed from the Repository pane, deleted in Eigenschappen, then a click on
// the canvas places nothing and says nothing of a missing shape.
TEST_F(DeletedElementModes, AClickAfterTheDeletionInABpmnViewSelectsAsEver) {
  Diagram proces = new_diagram("Proces");
  proces.id = new_id();
  proces.notation = Notation::Bpmn;
  state.document.diagrams.push_back(std::move(proces));
  note_document_change(state, views_change());
  // The new view was added after the first, so its index is 1.
  open_view(state, 1);
  frames(2);
  // The list holds the header of the Business group, then Alfa and Beta.
  ImGuiWindow* list = window_named_like("repository-lijst");
  ASSERT_NE(list, nullptr);
  const ImGuiStyle& style = ImGui::GetStyle();
  // Two steps skip the header and Alfa, and half a row more reaches the middle of Beta. With rows
  // of 20, spacing 4 and padding 8 the offset is 8 + 48 + 10 = 66, in a row from 56 to 76.
  const float step = ImGui::GetFrameHeight() + style.ItemSpacing.y;
  const ImVec2 row(list->Pos.x + 60.0f,
                   list->Pos.y + style.WindowPadding.y + 2 * step + ImGui::GetFrameHeight() / 2);
  run(click(row));
  ASSERT_EQ(state.canvas.canvas_mode, CanvasMode{mode::PlaceExisting{beta}});
  EXPECT_EQ(canvas_status_hint(state.canvas),
            "Klik op het canvas om het element in deze view te plaatsen. Esc annuleert.");

  // A failed ASSERT in the helper returns only from the helper, so the check that Beta is gone is
  // needed here as well.
  delete_in_properties();
  frames(1);
  EXPECT_FALSE(find_element(state.document.model, beta));
  EXPECT_FALSE(state.canvas.status);
  EXPECT_EQ(canvas_status_hint(state.canvas), canvas_status_hint(CanvasMode{mode::Select{}}, false));

  const Point centre = state.canvas.canvas_rect.center();
  run(click(ImVec2(centre.x, centre.y)));
  EXPECT_TRUE(state.document.diagrams[1].nodes.empty());
  EXPECT_FALSE(state.canvas.status);
  EXPECT_TRUE(state.canvas.selection.is_none());
}

}  // namespace
}  // namespace vel::test
