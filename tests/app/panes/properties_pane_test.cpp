/*
 * Clicks and types in the Properties pane for relationships, notes, view references and the view
 * itself, and checks the document, the selection and the undo history. PaneRows works out where a
 * widget is by adding up row heights from the top of the pane, so each chain of calls mirrors the
 * rows above the widget. Most tests start with connect, which also records the snapshot that undo
 * returns to. Edits made directly in the document are followed by note_document_change, and rows()
 * then runs a frame before positions are taken.
 */
#include "app/panes/properties_pane.hpp"

#include <string_view>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/dock/dock_placement.hpp"
#include "document/snapshot.hpp"
#include "panels/properties/relationship_properties.hpp"

namespace vel::test {
namespace {

// Walks down the rows of the Properties pane as the toolkit lays them out: text lines, frames (fields,
// buttons, radio buttons, check boxes) and separators, each followed by the item spacing.
class PaneRows {
 public:
  // Starts at the first row. The row methods move this object itself and return it for chaining,
  // so a test that needs a row again copies the object first.
  explicit PaneRows(ImVec2 start) : x_(start.x), y_(start.y) {}
  PaneRows& text(int lines = 1) {
    // With a font size of 13 and a spacing of 4, two lines move down 34.
    y_ += lines * (ImGui::GetFontSize() + spacing());
    return *this;
  }
  PaneRows& frame() {
    y_ += ImGui::GetFrameHeight() + spacing();
    return *this;
  }
  PaneRows& separator() {
    // Counts only the spacing after the line; the line itself adds no height to the layout.
    y_ += spacing();
    return *this;
  }
  PaneRows& space(float height) {
    y_ += height + spacing();
    return *this;
  }
  // The centre of the button or radio button of a row of them, counted from the left, on the next frame row.
  ImVec2 in_row(const std::vector<std::string_view>& labels, std::size_t index, bool radio) const {
    const ImGuiStyle& style = ImGui::GetStyle();
    float x = x_;
    std::size_t i = 0;
    for (std::string_view label : labels) {
      const float text = ImGui::CalcTextSize(label.data(), label.data() + label.size()).x;
      const float width =
          radio ? ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + text : text + 2 * style.FramePadding.x;
      if (i++ == index) return ImVec2(radio ? x + ImGui::GetFrameHeight() / 2 : x + width / 2, centre());
      x += width + style.ItemSpacing.x;
    }
    // Reached when the index lies past the last label: the point just after the row.
    return ImVec2(x, centre());
  }
  ImVec2 button(std::string_view label) const { return in_row({label}, 0, false); }
  // A fixed step in from the left edge is enough to land inside a field or combo box.
  ImVec2 field() const { return ImVec2(x_ + 40.0f, centre()); }

 private:
  static float spacing() { return ImGui::GetStyle().ItemSpacing.y; }
  float centre() const { return y_ + ImGui::GetFrameHeight() / 2; }
  float x_;
  float y_;
};

// The canvas pane is closed, so that the Properties pane has the height of the window.
class PropertiesPane : public AppFixture {
 protected:
  Id a;
  Id b;
  Id line;

  void SetUp() override { set_pane_open(state.dock, Pane::Canvas, false); }

  // Two elements of the kind shown on the view with a relationship of the kind between them, drawn with the
  // routing.
  void connect(ElementType kind, RelationshipType type, Routing routing,
               Rect second = {{300, 200}, {400, 260}}, const char* second_name = "Doel") {
    Model& model = state.document.model;
    a = add_element_from_str(model, kind, "Bron");
    b = add_element_from_str(model, kind, second_name);
    // The relationship is put in the model directly, with an id of its own, so that kind and ends
    // are exactly those the test asks for.
    line = new_id();
    model.relationships.push_back(Relationship{line, type, a, b});
    Diagram& view = state.document.diagrams[0];
    view.nodes.push_back(Node{a, {{0, 0}, {100, 60}}});
    view.nodes.push_back(Node{b, second});
    view.connections.push_back(Connection{line, routing});
    note_document_change(state, records_change({a, b}, {line}));
    note_document_change(state, layout_change(view.id));
    state.canvas.selection = Selection::relationship(line);
    // The starting point for undo. Without it the first undo in a test would have no state with
    // the connection to go back to.
    state.history.record_snapshot(serialize_document_snapshot(state.document));
  }
  // The first row of the pane, as the last frame laid it out.
  PaneRows rows() {
    // The pane's start position is known only once a frame has been laid out with the current
    // selection.
    frames(1);
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
      if (std::string_view(window->Name).find("/eigenschappen_") != std::string_view::npos)
        return PaneRows(window->DC.CursorStartPos);
    }
    ADD_FAILURE() << "no Properties pane";
    return PaneRows(ImVec2());
  }
  // Clicks, then lets the debounced snapshot take the change.
  void click_and_settle(ImVec2 at) {
    run(click(at));
    frames(4);
  }
  // Looked up at each call, so that nothing found before an undo is used after it. Both lookups
  // are dereferenced unchecked: the relationship must exist, and for the connection be drawn in
  // the first view.
  Connection& connection() { return *find_connection_mut(state.document.diagrams[0], line)->first; }
  const Relationship& relationship() { return *find_relationship(state.document.model, line); }
};

const std::vector<std::string_view> routings = {"Standaard", "Metro", "Handmatig"};

TEST_F(PropertiesPane, SwitchingMetroToHandmatigKeepsTheElbowsAsBendPoints) {
  connect(ElementType::ApplicationComponent, RelationshipType::of(RelationshipKind::Serving),
          Routing::Orthogonal);
  PaneRows at = rows();
  at.text().text().frame().separator().text();  // title, "Naam" and its field, "Lijnstijl"
  click_and_settle(at.in_row(routings, 2, true));
  EXPECT_EQ(connection().routing, Routing::Manual);
  // The nodes leave a gap from x = 100 to x = 300. Both elbows lie halfway at 200, one at the
  // height of each node, and become the bend points.
  EXPECT_EQ(connection().bendpoints, (std::vector<Point>{{200, 40}, {200, 240}}));

  // Back to "Standaard" keeps them; "Handmatig" from there leaves them as they are.
  click_and_settle(at.in_row(routings, 0, true));
  EXPECT_EQ(connection().routing, Routing::Straight);
  EXPECT_EQ(connection().bendpoints.size(), 2u);
  click_and_settle(at.in_row(routings, 2, true));
  EXPECT_EQ(connection().bendpoints.size(), 2u);

  // The switches were Manual, Straight, Manual. Two undos lead back to the first Manual, and the
  // third to Orthogonal, which had no bend points of its own.
  undo(state);
  undo(state);
  EXPECT_EQ(connection().routing, Routing::Manual);
  undo(state);  // each switch was one step
  EXPECT_EQ(connection().routing, Routing::Orthogonal);
  EXPECT_TRUE(connection().bendpoints.empty());
}

TEST_F(PropertiesPane, KnikpuntenWissenEmptiesTheBendPoints) {
  connect(ElementType::ApplicationComponent, RelationshipType::of(RelationshipKind::Serving),
          Routing::Manual);
  connection().bendpoints = {{200, 40}};
  note_document_change(state, layout_change(state.document.diagrams[0].id));
  PaneRows at = rows();
  at.text().text().frame().separator().text().frame();
  // The hint above the button may wrap; try the lines it can take.
  for (int lines = 1; lines <= 6 && !connection().bendpoints.empty(); ++lines) {
    // A copy for each try; the steps are counted from the row above the hint every time.
    PaneRows below = at;
    below.text(lines);
    run(click(below.button("Knikpunten wissen")));
  }
  EXPECT_TRUE(connection().bendpoints.empty());
  EXPECT_EQ(connection().routing, Routing::Manual);
}

TEST_F(PropertiesPane, FacingNodesSeedNoBendPoints) {
  Diagram view = new_diagram("v");
  const Id s = new_id(), t = new_id();
  view.nodes.push_back(Node{s, {{0, 0}, {100, 60}}});
  // Both nodes stand at the same height, so the line between them is straight and has no elbow to
  // take over. Moving the second one down 200 gives the two elbows of the metro line.
  view.nodes.push_back(Node{t, {{300, 0}, {400, 60}}});
  Relationship r{new_id(), RelationshipType::of(RelationshipKind::Flow), s, t};
  EXPECT_TRUE(manual_seed_bendpoints(view, r).empty());
  view.nodes[1].rect = {{300, 200}, {400, 260}};
  EXPECT_EQ(manual_seed_bendpoints(view, r), (std::vector<Point>{{200, 40}, {200, 240}}));
  r.target = new_id();  // an end without a node
  EXPECT_TRUE(manual_seed_bendpoints(view, r).empty());
}

TEST_F(PropertiesPane, CardinalityOfTwoTablesInAnErdViewIsEditedStepByStep) {
  state.document.diagrams[0].notation = Notation::Erd;
  state.notation = Notation::Erd;
  connect(ElementType::Artifact, RelationshipType::association(false), Routing::Orthogonal);
  PaneRows at = rows();
  at.text().frame().text().frame().separator().text();  // title, "Gericht", "Naam" and its field,
                                                        // "Kardinaliteit"
  click_and_settle(at.button("Kardinaliteit toevoegen"));
  ASSERT_TRUE(relationship().cardinality);
  // What the button starts with: exactly one at the source, zero or many at the target.
  EXPECT_EQ(*relationship().cardinality, (Cardinality{Multiplicity::ExactlyOne, Multiplicity::ZeroOrMany}));

  // The button's place is now taken by the two combo boxes, so counting goes on from the same row.
  PaneRows buttons = at;
  buttons.frame().frame();  // the two combo boxes
  click_and_settle(buttons.in_row({"1 : N", "1 : 1", "N : M"}, 1, false));
  EXPECT_EQ(*relationship().cardinality, (Cardinality{Multiplicity::ExactlyOne, Multiplicity::ZeroOrOne}));

  // The target's combo box: "Doel per Bron", its entries 1, 0..1, 1..*, 0..*.
  PaneRows target = at;
  target.frame();
  run(click(target.field()));
  frames(1);
  ImGuiWindow* list = ImGui::FindWindowByName("##Combo_00");
  ASSERT_NE(list, nullptr);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float entry = ImGui::GetFontSize() + style.ItemSpacing.y;
  // Two and a half entries down is the middle of the third, "1..*": with entries of 17 high, 42.5
  // below the padding.
  click_and_settle(ImVec2(list->Pos.x + 30, list->Pos.y + style.WindowPadding.y + 2.5f * entry));
  EXPECT_EQ(*relationship().cardinality, (Cardinality{Multiplicity::ExactlyOne, Multiplicity::OneOrMany}));

  // Three edits were made, so three undos follow: back to zero or one, then to zero or many, then
  // to no cardinality.
  undo(state);
  EXPECT_EQ(*relationship().cardinality, (Cardinality{Multiplicity::ExactlyOne, Multiplicity::ZeroOrOne}));
  undo(state);
  undo(state);
  EXPECT_FALSE(relationship().cardinality);
}

TEST_F(PropertiesPane, TheTwoEndsOfTablesWithOneNameOpenTheirOwnComboBox) {
  state.document.diagrams[0].notation = Notation::Erd;
  state.notation = Notation::Erd;
  // Both tables are called "Bron", so the two combo boxes have the same label; only ids that
  // differ by end keep them apart.
  connect(ElementType::Artifact, RelationshipType::association(false), Routing::Orthogonal,
          {{300, 200}, {400, 260}}, "Bron");
  find_relationship_mut(state.document.model, line)->cardinality =
      Cardinality{Multiplicity::ExactlyOne, Multiplicity::ZeroOrMany};
  note_document_change(state, relationship_change(line));
  PaneRows at = rows();
  at.text().frame().text().frame().separator().text();
  PaneRows target = at;
  target.frame();
  run(click(target.field()));
  frames(1);
  int open_lists = 0;
  ImGuiWindow* list = nullptr;
  for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
    // Lists that were closed remain known to the toolkit, so only active ones count. Exactly one
    // may be open.
    if (std::string_view(window->Name).starts_with("##Combo_") && window->Active) {
      ++open_lists;
      list = window;
    }
  }
  ASSERT_EQ(open_lists, 1);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float entry = ImGui::GetFontSize() + style.ItemSpacing.y;
  click_and_settle(ImVec2(list->Pos.x + 30, list->Pos.y + style.WindowPadding.y + 2.5f * entry));
  // The source's side is unchanged, which shows that the list belonged to the target.
  EXPECT_EQ(*relationship().cardinality, (Cardinality{Multiplicity::ExactlyOne, Multiplicity::OneOrMany}));
}

TEST_F(PropertiesPane, AnAssociationOfTablesInAnArchiMateViewHasNoCardinality) {
  connect(ElementType::Artifact, RelationshipType::association(false), Routing::Orthogonal);
  PaneRows at = rows();
  at.text().frame().text().frame().separator().text();  // where "Kardinaliteit toevoegen" would be
  // Takes the same steps down as the ERD tests, so the click would hit the button if it were drawn
  // here.
  run(click(at.button("Kardinaliteit toevoegen")));
  EXPECT_FALSE(relationship().cardinality);
}

TEST_F(PropertiesPane, AccessKindAndDirectionAreEditedInPlace) {
  connect(ElementType::ApplicationComponent, RelationshipType::association(false), Routing::Straight);
  PaneRows at = rows();
  at.text();
  // The check box is passed as a radio button because both begin with a square of the frame
  // height.
  click_and_settle(at.in_row({"Gericht"}, 0, true));
  EXPECT_EQ(relationship().kind, RelationshipType::association(true));
  undo(state);
  EXPECT_EQ(relationship().kind, RelationshipType::association(false));

  // Fetched after the undo, which may have replaced the relationship.
  Relationship& access = *find_relationship_mut(state.document.model, line);
  access.kind = RelationshipType::access_of(AccessKind::Access);
  access.target = a;  // a component may access itself for the sake of the row
  note_document_change(state, records_change({}, {line}));
  state.canvas.selection = Selection::relationship(line);  // undo empties the selection
  // The access kinds stand on the row where "Gericht" was, so the same position serves.
  click_and_settle(at.in_row({"Access", "Read", "Write", "Read/write"}, 3, true));
  EXPECT_EQ(relationship().kind, RelationshipType::access_of(AccessKind::ReadWrite));
}

TEST_F(PropertiesPane, TypingTheNameNotesAChangeOfThatRelationshipAlone) {
  connect(ElementType::ApplicationComponent, RelationshipType::of(RelationshipKind::Serving),
          Routing::Straight);
  // Waits out the snapshot delay, so that earlier changes are in the history before its steps are
  // counted.
  frames(kSnapshotFrames + 1);
  PaneRows at = rows();
  run(click(at.text(2).field()));
  frames(1);
  // Taken once the field has the focus; the click is then not counted with the typing.
  const std::uint64_t before = state.revision.value();
  const std::size_t steps = state.history.undo_entries().size();
  run(typing("levert"));
  EXPECT_EQ(relationship().name, "levert");
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.model || since.views || since.layout);
  EXPECT_TRUE(since.elements.empty());
  ASSERT_FALSE(since.relationships.empty());
  for (const Id& id : since.relationships) EXPECT_EQ(id, line);
  // Enter ends the editing, and after the delay the six letters must have become one undo step
  // instead of six.
  run({input::KeyDown{enter_key}, input::KeyUp{enter_key}});
  frames(kSnapshotFrames + 1);
  EXPECT_EQ(state.history.undo_entries().size(), steps + 1) << "the typed name is one undo step";
}

TEST_F(PropertiesPane, DeletingFromTheRepositoryEmptiesTheSelection) {
  connect(ElementType::ApplicationComponent, RelationshipType::of(RelationshipKind::Serving),
          Routing::Straight);
  state.document.diagrams[0].connections.clear();  // not drawn here: no "Lijnstijl"
  note_document_change(state, layout_change(state.document.diagrams[0].id));
  PaneRows at = rows();
  at.text().text().frame().separator();
  run(click(at.button("Verwijderen uit repository")));
  EXPECT_FALSE(find_relationship(state.document.model, line));
  EXPECT_TRUE(state.canvas.selection.is_none());
}

TEST_F(PropertiesPane, ANoteIsDeletedWithoutMovingTheOthers) {
  Diagram& view = state.document.diagrams[0];
  for (const char* text : {"een", "twee", "drie"}) view.notes.push_back(Note{{{0, 0}, {100, 50}}, text});
  note_document_change(state, layout_change(view.id));
  // Notes are selected by their index; 1 is "twee".
  state.canvas.selection = Selection::note(1);
  PaneRows at = rows();
  // The height of the text field: four lines and the padding above and below, which makes 58 with
  // lines of 13 and a padding of 3.
  at.text().space(ImGui::GetTextLineHeight() * 4 + ImGui::GetStyle().FramePadding.y * 2);
  run(click(at.button("Verwijderen")));
  ASSERT_EQ(view.notes.size(), 2u);
  EXPECT_EQ(view.notes[0].text, "een");
  EXPECT_EQ(view.notes[1].text, "drie");
  // Index 1 now belongs to "drie"; a selection left in place would point at the wrong note.
  EXPECT_TRUE(state.canvas.selection.is_none());
}

TEST_F(PropertiesPane, AViewReferenceRenamesAndOpensItsView) {
  state.document.diagrams.push_back(new_diagram("Details"));
  // Taken after the push_back, which may move the diagrams in memory.
  Diagram& first = state.document.diagrams[0];
  add_view_ref(first, state.document.diagrams[1].id, {200, 200});
  note_document_change(state, views_change());
  note_document_change(state, layout_change(first.id));
  state.canvas.selection = Selection::view_ref(0);
  PaneRows at = rows();
  // The first row is as high as the larger of 16 and the font size.
  at.space(std::max(16.0f, ImGui::GetFontSize())).text();
  run(click(at.field()));
  // Moves the caret behind the existing name, so that " 2" is added to it.
  run({input::KeyDown{77}, input::KeyUp{77}});  // End
  run(typing(" 2"));
  // The name typed at the reference is that of the view it points to.
  EXPECT_EQ(state.document.diagrams[1].name, "Details 2");
  at.frame().space(4);
  run(click(at.button("View openen")));
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.open_views.size(), 2u);
  EXPECT_TRUE(state.canvas.selection.is_none());

  state.active_view = 0;  // opening it again adds no second tab
  // Opening the view emptied the selection, so the reference has to be selected again before its
  // rows are shown.
  state.canvas.selection = Selection::view_ref(0);
  at = rows();
  at.space(std::max(16.0f, ImGui::GetFontSize())).text().frame().space(4);
  run(click(at.button("View openen")));
  EXPECT_EQ(state.active_view, 1u);
  EXPECT_EQ(state.open_views.size(), 2u);
}

TEST_F(PropertiesPane, TheActiveViewIsDeletedOnlyWhileThereIsAnother) {
  PaneRows at = rows();
  at.text().frame().space(8).text().frame();  // "Repository", its field, 8 units, "View", its field
  run(click(at.button("View verwijderen")));
  // With one view left the click must change nothing, so that the document keeps a view to show.
  EXPECT_EQ(state.document.diagrams.size(), 1u);

  state.document.diagrams.push_back(new_diagram("Tweede"));
  note_document_change(state, views_change());
  const Id second = state.document.diagrams[1].id;
  // The position still holds, since the rows above the button are the same with two views.
  run(click(at.button("View verwijderen")));
  ASSERT_EQ(state.document.diagrams.size(), 1u);
  // The active view was the first, so "Tweede" moves up to index 0.
  EXPECT_EQ(state.document.diagrams[0].id, second);
}

}  // namespace
}  // namespace vel::test
