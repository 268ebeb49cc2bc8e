/*
 * Operates the Properties pane of a selected element through scripted clicks and typing, and
 * checks the edits, their undo steps and the lists the pane keeps between frames. Those lists
 * follow the changes noted on the revision and are brought up to date when a frame runs, so a test
 * that edits the document directly notes its change first. settle() does both and also records a
 * snapshot, the state to which undoing the next edit returns. Items are found by a path of id
 * scopes, many of which contain an element's id. Derived fixtures put a BPMN task or an ERD table
 * in the view and select that instead.
 */
#include "panels/properties/element_properties.hpp"

#include <set>
#include <tuple>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/dock/dock_placement.hpp"
#include "app/fresh_lists.hpp"
#include "document/document_file.hpp"
#include "document/snapshot.hpp"
#include "interchange/ameff_files.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/text/id_text.hpp"
#include "support/item_locator.hpp"

namespace vel::test {
namespace {

// One application component "Kassa" drawn in the view and selected; the canvas pane is closed so that the
// Properties pane has the window's height.
class ElementProperties : public AppFixture {
 protected:
  // Tests that install another document assign this again, because element() and the id scopes of
  // the fields are built on it.
  Id kassa;

  void SetUp() override {
    set_pane_open(state.dock, Pane::Canvas, false);
    kassa = add_element_from_str(state.document.model, ElementType::ApplicationComponent, "Kassa");
    state.document.diagrams[0].nodes.push_back(Node{kassa, {{0, 0}, {120, 60}}});
    state.canvas.selection = Selection::element(kassa);
    settle();
  }
  // Looked up by id at each call, since adding elements or an undo can move the element in memory.
  // The id must exist in the current document, as the result is dereferenced at once.
  Element& element() { return *find_element_mut(state.document.model, kassa); }
  // The test's own changes of the document, noted as a pane notes its changes, and recorded.
  void settle() {
    note_document_change(state, whole_document_change());
    // Recorded here so that the setup does not become part of the next edit's step: after one undo
    // the elements the test added are still there.
    state.history.record_snapshot(serialize_document_snapshot(state.document));
    frames(4);
  }
  // A point on the item of the Properties pane drawn inside the id scopes of the path.
  ImVec2 at(std::initializer_list<std::string_view> path) {
    // One frame first, so that the pane shows the selection and the changes made since the last
    // one.
    frames(1);
    ImGuiWindow* pane = window_named_like("/eigenschappen_");
    EXPECT_NE(pane, nullptr);
    if (!pane) return ImVec2();
    // The search moves the mouse over the pane, running input for the points it tries. The point
    // it finds holds only as long as the layout of the pane stays the same.
    const std::optional<ImVec2> found =
        locate_item(pane, item_id(pane, path), [&](ImVec2 p) { run({input::MouseMove{p}}); });
    EXPECT_TRUE(found);
    // When nothing is found the test goes on with (0, 0), after the expectation above has recorded
    // the failure.
    return found.value_or(ImVec2());
  }
  std::string element_scope() { return "element" + id_text(kassa); }
  ImVec2 impact_item(std::string_view label) {
    const std::string impact = "impact" + id_text(kassa);
    return at({element_scope(), impact, "##impact", label});
  }
  // Clicks the entry of the open drop-down list or menu, counted from the top.
  void choose_entry(const char* window_part, int index) {
    frames(1);
    ImGuiWindow* list = window_named_like(window_part);
    // A fatal assertion inside a helper ends only the helper, so the calling test goes on without
    // an entry chosen.
    ASSERT_NE(list, nullptr);
    const ImGuiStyle& style = ImGui::GetStyle();
    // Entries lie one font size plus the item spacing apart, and index counts from zero. With a
    // font of 13 and a spacing of 4, the middle of entry 4 lies 4.5 * 17 = 76.5 below the window's
    // padding.
    const float entry = ImGui::GetFontSize() + style.ItemSpacing.y;
    run(click(ImVec2(list->Pos.x + 30, list->Pos.y + style.WindowPadding.y + (index + 0.5f) * entry)));
    frames(4);
  }
  // Selecting everything and pressing Backspace empties the field before the typing, so an empty
  // text would clear it too. The field still has the focus afterwards; leave_field() ends the
  // edit.
  void retype(ImVec2 field, const std::string& text) {
    run(click(field));
    run(chord('a', true));
    run({input::KeyDown{42}, input::KeyUp{42}});  // Backspace
    run(typing(text));
  }
  // Enter ends the edit, and the tests count a single undo step for everything typed before it.
  void leave_field() {
    run({input::KeyDown{enter_key}, input::KeyUp{enter_key}});
    frames(4);
  }
};

TEST_F(ElementProperties, CriticalityIsChosenAndRemovedEachChoiceOneUndoStep) {
  run(click(impact_item("##kriticiteit")));
  choose_entry("##Combo_", 4);  // onbekend, geen, beperkt, gemiddeld, hoog
  EXPECT_EQ(element().criticality, Criticality::High);
  run(click(impact_item("##kriticiteit")));
  // Entry 0, onbekend, stands for no value: the optional becomes empty, while geen is an entry of
  // its own.
  choose_entry("##Combo_", 0);
  EXPECT_FALSE(element().criticality);
  undo(state);
  EXPECT_EQ(element().criticality, Criticality::High);
  undo(state);
  EXPECT_FALSE(element().criticality);
}

TEST_F(ElementProperties, TheOwnerMenuOffersEachOwnerOnceInNameOrder) {
  Model& model = state.document.model;
  // The double Finance and the spaces around ICT put the gathering to the test. In the order of
  // adding, entry 1 would be Facilities; with its leading space kept, " ICT " would sort first and
  // push Facilities to entry 1 as well. Only trimmed and sorted names put Finance there.
  for (const char* owner : {"Finance", "Facilities", "Finance", " ICT "}) {
    const Id other = add_element_from_str(model, ElementType::Process, "p");
    find_element_mut(model, other)->owner = owner;
  }
  settle();
  state.canvas.selection = Selection::element(kassa);
  run(click(impact_item("▾")));
  frames(1);
  ImGuiWindow* menu = window_named_like("##Popup_");
  ASSERT_NE(menu, nullptr);
  choose_entry("##Popup_", 1);  // Facilities, Finance, ICT
  EXPECT_EQ(element().owner, "Finance");
  undo(state);
  EXPECT_EQ(element().owner, "");
}

TEST_F(ElementProperties, OwnersAndInheritedCriticalityFollowChangesOfTheDocument) {
  Model& model = state.document.model;
  const Id kern = add_element_from_str(model, ElementType::Process, "Kernproces");
  find_element_mut(model, kern)->criticality = Criticality::High;
  find_element_mut(model, kern)->owner = "Finance";
  const Id serving = *add_relationship(model, RelationshipType::of(RelationshipKind::Serving), kassa, kern);
  settle();
  ElementPanelState::RepositoryFacts& facts = state.element_panel.facts;
  EXPECT_EQ(facts.owners.choices(state.document.model).names, std::vector<std::string>{"Finance"});
  // Kassa has no criticality of its own. It serves a process whose criticality is High, and takes
  // that level over through the relationship.
  ASSERT_TRUE(facts.inherited);
  EXPECT_EQ(facts.inherited->criticality, Criticality::High);

  find_element_mut(model, kern)->owner = "ICT";
  delete_relationship(state.document, serving);
  // One note covers both edits. With the relationship gone nothing passes a level on to Kassa, so
  // the inherited value has to disappear and not keep its last content.
  note_document_change(state, whole_document_change());
  frames(1);
  EXPECT_EQ(facts.owners.choices(state.document.model).names, std::vector<std::string>{"ICT"});
  EXPECT_FALSE(facts.inherited);
}

TEST_F(ElementProperties, TheOwnersOfferedFollowAnUndoAndARedoOfATypedOwner) {
  const Id kern = add_element_from_str(state.document.model, ElementType::Process, "Kernproces");
  find_element_mut(state.document.model, kern)->owner = "ICT";
  settle();
  // What the "▾" menu of an empty owner field offers: every owner of the model.
  const auto offered = [&] {
    state.canvas.selection = Selection::element(kern);  // an undo or redo empties the selection
    frames(1);
    // The empty text plays the part of an empty field, so no owner is filtered out, although the
    // selected process has ICT as its own owner.
    const auto suggestions =
        owner_suggestions(state.element_panel.facts.owners.choices(state.document.model), "");
    return std::vector<std::string>(suggestions.begin(), suggestions.end());
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(offered(), V{"ICT"});
  // Back to Kassa, because offered() has selected the process and the path to the owner field
  // contains Kassa's id.
  state.canvas.selection = Selection::element(kassa);
  retype(impact_item("##eigenaar"), "Finance");
  leave_field();
  EXPECT_EQ(offered(), (V{"Finance", "ICT"}));
  undo(state);
  ASSERT_EQ(element().owner, "");
  EXPECT_EQ(offered(), V{"ICT"}) << "the undone owner is no longer offered";
  redo(state);
  ASSERT_EQ(element().owner, "Finance");
  EXPECT_EQ(offered(), (V{"Finance", "ICT"})) << "the restored owner is offered again";
}

// Another document brings its owners, whether opened or imported.
TEST_F(ElementProperties, TheOwnersOfferedAreThoseOfADocumentOpenedOrImported) {
  // The owner Inkoop occurs in this document alone, so when it is offered later it can only have
  // come out of the file.
  Document other = new_document();
  find_element_mut(other.model, add_element_from_str(other.model, ElementType::Process, "Inkopen"))->owner =
      "Inkoop";
  const std::filesystem::path file = temp.path() / "ander.quindar", exchange = temp.path() / "ander.xml";
  ASSERT_TRUE(write_document_file(other, file.string()).ok());
  ASSERT_TRUE(export_model_ameff_file(other, exchange).ok());
  for (const FileAction action : {FileAction::Open, FileAction::ImportExchange}) {
    Document own = new_document();
    kassa = add_element_from_str(own.model, ElementType::ApplicationComponent, "Kassa");
    find_element_mut(own.model, kassa)->owner = "Finance";
    install_document(state, std::move(own), std::nullopt);
    state.canvas.selection = Selection::element(kassa);
    frames(1);
    // Asked before the file is opened, so that a list with Finance has already been made and must
    // be replaced.
    ASSERT_EQ(state.element_panel.facts.owners.choices(state.document.model).names,
              std::vector<std::string>{"Finance"});
    // The answer has to be queued before the action runs, since the action takes it from the
    // dialogs.
    platform.dialogs.answers.push_back(action == FileAction::Open ? file : exchange);
    run_file_action(state, platform.dialogs, action);
    ASSERT_FALSE(state.canvas.status) << *state.canvas.status;
    state.import_messages.clear();
    ASSERT_EQ(state.document.model.elements.size(), 1u);  // the exchange import gives ids of its own
    state.canvas.selection = Selection::element(state.document.model.elements[0].id);
    frames(1);
    EXPECT_EQ(state.element_panel.facts.owners.choices(state.document.model).names,
              std::vector<std::string>{"Inkoop"});
  }
}

// An opened document comes with its owners counted, its relationships indexed by end and its views by
// element, so that the first clicks into it walk nothing; all follow the edits, undo and redo like ones
// built later.
TEST_F(ElementProperties, AnOpenedDocumentHasItsLookupsReadyAndTheyFollowChanges) {
  Document own = new_document();
  Model& model = own.model;
  kassa = add_element_from_str(model, ElementType::ApplicationComponent, "Kassa");
  const Id kern = add_element_from_str(model, ElementType::Process, "Kernproces");
  const Id data = add_element_from_str(model, ElementType::DataObject, "Bon");
  find_element_mut(model, kern)->owner = "ICT";
  find_element_mut(model, data)->owner = " Finance ";
  ASSERT_TRUE(add_relationship(model, RelationshipType::of(RelationshipKind::Serving), kassa, kern));
  ASSERT_TRUE(add_relationship(model, RelationshipType::of(RelationshipKind::Access), kern, data));
  own.diagrams[0].nodes.push_back(Node{kassa, {{0, 0}, {120, 60}}});
  install_document(state, std::move(own), std::nullopt);
  // Checked before any frame runs after the install, because drawing the pane could build the
  // lookups itself and hide that the install had not.
  EXPECT_TRUE(state.relationship_ends.built());
  EXPECT_TRUE(state.element_panel.facts.owners.counted());
  EXPECT_TRUE(state.element_panel.shown_in.views.built());
  const auto expect_fresh = [&](const char* after) {
    SCOPED_TRACE(after);
    state.canvas.selection = Selection::element(kassa);  // an undo or redo empties the selection
    frames(1);
    expect_kept_lists_fresh(state, nullptr);
  };
  expect_fresh("the open");
  // Without its spaces this is the owner of Bon as well. The undo takes Finance away from Kassa
  // but must leave it among the owners, because Bon still carries it.
  retype(impact_item("##eigenaar"), "Finance");
  leave_field();
  expect_fresh("an owner typed");
  undo(state);
  expect_fresh("its undo");
  redo(state);
  expect_fresh("its redo");
  // The process is an end of both relationships and the only element with the owner ICT, so its
  // deletion touches the lookup by end and the owners together.
  state.revision.note(delete_element(state.document, kern));
  frames(4);
  expect_fresh("a deletion");
  undo(state);
  expect_fresh("the deletion's undo");
}

TEST_F(ElementProperties, TheViewsLineFollowsWhatTheViewsShow) {
  // Being a reference, this reads the text that the pane holds at the moment of each check. The
  // string first is a copy and stays valid when the vector of views grows.
  const std::string& line = state.element_panel.shown_in.text;
  const std::string first = "In views: " + state.document.diagrams[0].name;
  EXPECT_EQ(line, first);
  Diagram second = new_diagram("Tweede");
  second.nodes.push_back(Node{kassa, {{0, 0}, {120, 60}}});
  state.document.diagrams.push_back(std::move(second));
  noted_changes.keep(state);  // changed behind the application's back, to show the line waits for the note
  frames(1);
  EXPECT_EQ(line, first) << "kept until the revision notes a change of the views";
  note_document_change(state, views_change());
  frames(1);
  EXPECT_EQ(line, first + ", Tweede");
  state.document.diagrams[0].nodes.clear();
  // The change names no view, so all of them are checked again: the first drops out and the second
  // remains.
  note_document_change(state, layout_change());
  frames(1);
  EXPECT_EQ(line, "In views: Tweede");
}

TEST_F(ElementProperties, TheViewsLineChecksAgainTheViewsALayoutChangeNames) {
  const std::string& line = state.element_panel.shown_in.text;
  std::vector<Diagram>& views = state.document.diagrams;
  const std::string first = views[0].name;
  views.push_back(new_diagram("Tweede"));
  views.push_back(new_diagram("Derde"));
  note_document_change(state, views_change());
  frames(1);
  ASSERT_EQ(line, "In views: " + first);

  // A move is a layout change too, but the view shows the same elements after it, so checking it
  // again must give the same answer.
  move_descendants(views[0], kassa, {20, 0});
  note_document_change(state, layout_change(views[0].id));
  frames(1);
  EXPECT_EQ(line, "In views: " + first) << "a move";

  views[2].nodes.push_back(Node{kassa, {{0, 0}, {120, 60}}});
  note_document_change(state, layout_change(views[2].id));
  frames(1);
  EXPECT_EQ(line, "In views: " + first + ", Derde") << "a node added to another view";

  views[1].nodes.push_back(Node{kassa, {{0, 0}, {120, 60}}});
  note_document_change(state, layout_change(views[0].id));
  noted_changes.keep(state);  // noted short on purpose, to show the line trusts the views a change names
  frames(1);
  EXPECT_EQ(line, "In views: " + first + ", Derde") << "a view the change does not name keeps its answer";
  // Now Tweede is found as well. It comes before Derde because the line follows the order of the
  // views and not the order in which the nodes were noticed.
  note_document_change(state, layout_change());
  frames(1);
  EXPECT_EQ(line, "In views: " + first + ", Tweede, Derde") << "a change that names no view";

  views[0].nodes.clear();
  views[2].nodes.clear();
  // Both changes have to count in the one frame that follows. If only the last were remembered,
  // Derde would not be checked again and the line would read "Tweede, Derde".
  note_document_change(state, layout_change(views[2].id));
  note_document_change(state, layout_change(views[0].id));
  frames(1);
  EXPECT_EQ(line, "In views: Tweede") << "nodes taken out of two views, noted before one frame";
}

TEST_F(ElementProperties, ClickingIntoTheNameAndTypingNotesAChangeOfThatElementAlone) {
  // Located before the revision is read, since the search itself runs frames and moves the mouse.
  const ImVec2 field = at({element_scope(), "##naam"});
  const std::uint64_t before = state.revision.value();
  run(click(field));
  frames(1);
  EXPECT_EQ(state.revision.value(), before) << "a click into a field changes nothing";
  const std::size_t steps = state.history.undo_entries().size();
  run(typing("xy"));
  // Searched for instead of comparing the whole name, because the place of the click decides where
  // in "Kassa" the caret lands.
  EXPECT_NE(element().name.find("xy"), std::string::npos);
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.model);
  EXPECT_FALSE(since.layout);
  ASSERT_FALSE(since.elements.empty());
  // Typing two characters can note the same element more than once, so each id is compared and not
  // the list as a whole.
  for (const Id& id : since.elements) EXPECT_EQ(id, kassa);
  leave_field();
  EXPECT_EQ(state.history.undo_entries().size(), steps + 1) << "the typed name is one undo step";
}

TEST_F(ElementProperties, TheCostFieldReadsDutchAmountsAndShowsThemInItsOwnNotation) {
  const ImVec2 field = impact_item("##kosten");
  // The point groups the thousands and the comma starts the decimals, which makes this 1234.5. The
  // field later shows the amount without the grouping and without the last zero.
  retype(field, "1.234,50");
  EXPECT_EQ(element().cost, 1234.5);  // at once, while typing
  leave_field();
  EXPECT_EQ(state.element_panel.cost.cost_text, "1234,5");

  // With the point as a grouping sign this means fifteen hundred, not one and a half.
  retype(field, "1.500");
  leave_field();
  EXPECT_EQ(element().cost, 1500.0);
  EXPECT_EQ(state.element_panel.cost.cost_text, "1500");

  // Text that is no amount keeps the cost and says so when the field is left.
  retype(field, "12abc");
  // The beginning of the text, 12, would be an amount by itself. The whole text is not, so the
  // cost from before the edit has to stand.
  EXPECT_EQ(element().cost, 1500.0);
  leave_field();
  EXPECT_EQ(element().cost, 1500.0);
  EXPECT_EQ(state.canvas.status,
            "Geen bedrag: \"12abc\" (schrijf bijvoorbeeld 1.234,50); de kosten blijven € 1.500");
  EXPECT_EQ(state.element_panel.cost.cost_text, "1500");

  retype(field, "1234,5");
  leave_field();
  EXPECT_EQ(element().cost, 1234.5);
  EXPECT_EQ(state.element_panel.cost.cost_text, "1234,5");

  // Each typed amount was one step.
  undo(state);
  // The refused text made no step. The amounts were 1234,5, then 1500, then 1234,5 again, so three
  // undos lead to 1500, to 1234,5 and to no cost at all.
  EXPECT_EQ(element().cost, 1500.0);
  undo(state);
  EXPECT_EQ(element().cost, 1234.5);
  undo(state);
  EXPECT_FALSE(element().cost);
  state.canvas.selection = Selection::element(kassa);  // undo empties the selection
  frames(1);
  EXPECT_EQ(state.element_panel.cost.cost_text, "");  // the field follows the undone cost
}

TEST_F(ElementProperties, ImpactanalyseOpensTheWindowOnTheElement) {
  run(click(at({element_scope(), "Impactanalyse…"})));
  ASSERT_TRUE(state.impact_filter);
  EXPECT_EQ(state.impact_target, kassa);
}

TEST_F(ElementProperties, DeletingFromTheRepositoryRemovesItFromEveryView) {
  state.document.diagrams.push_back(new_diagram("Tweede"));
  state.document.diagrams[1].nodes.push_back(Node{kassa, {{0, 0}, {120, 60}}});
  // Two notes for two changes: the list of views has grown, and the new view has a node that
  // lookups by element need to know.
  note_document_change(state, views_change());
  note_document_change(state, layout_change(state.document.diagrams[1].id));
  // The path has one part because this button is drawn directly in the pane, outside the scope of
  // the element.
  const ImVec2 button = at({"Verwijderen uit repository"});
  run(click(button));
  EXPECT_FALSE(find_element(state.document.model, kassa));
  EXPECT_TRUE(state.document.diagrams[0].nodes.empty());
  EXPECT_TRUE(state.document.diagrams[1].nodes.empty());
  EXPECT_TRUE(state.canvas.selection.is_none());
}

TEST_F(ElementProperties, TheNestingRelationshipChangesKindInOneUndoStep) {
  Model& model = state.document.model;
  const Id platform = add_element_from_str(model, ElementType::ApplicationComponent, "Platform");
  const Id nesting =
      *add_relationship(model, RelationshipType::of(RelationshipKind::Composition), platform, kassa);
  Diagram& view = state.document.diagrams[0];
  // The platform goes in front of its child, and its rectangle encloses Kassa's (0, 0)-(120, 60).
  // Inserting at the front moves the other nodes, so parent and nesting are set through fresh
  // lookups.
  view.nodes.insert(view.nodes.begin(), Node{platform, {{-20, -40}, {300, 200}}});
  find_node_mut(view, kassa)->parent = platform;
  find_node_mut(view, kassa)->nesting = nesting;
  settle();
  state.canvas.selection = Selection::element(kassa);
  run(click(at({"via relatie"})));
  choose_entry("##Combo_", 1);  // Composition, Aggregation, …
  // Found under the same id: the kind changes in place, so the nesting of Kassa's node still
  // refers to an existing relationship.
  EXPECT_EQ(find_relationship(model, nesting)->kind, RelationshipType::of(RelationshipKind::Aggregation));
  undo(state);
  EXPECT_EQ(find_relationship(model, nesting)->kind, RelationshipType::of(RelationshipKind::Composition));
}

// A service task in a BPMN view: the application that performs it, the service it realises and that
// service's product are linked from its section.
class BpmnTaskLinks : public ElementProperties {
 protected:
  Id task;
  void SetUp() override {
    // The base setup comes first and adds Kassa as element 0. The task becomes element 1, so
    // whatever a test adds starts at index 2.
    ElementProperties::SetUp();
    Diagram& view = state.document.diagrams[0];
    view.notation = Notation::Bpmn;
    task = add_element_from_str(state.document.model, ElementType::Process, "Factuur sturen");
    view.nodes.push_back(Node{task, {{200, 0}, {320, 70}}, {}, {}, BpmnKind::ServiceTask});
    state.canvas.selection = Selection::element(task);
    settle();
  }
  // Adds a new element by name in the block of the label about the subject.
  void add_new(std::string_view label, const Id& subject, const std::string& name) {
    const std::string scope = std::string(label) + id_text(subject);
    run(click(at({scope, "##nieuwe-naam"})));
    run(typing(name));
    // Looking for the button moves the mouse without clicking, so the typed name is still in the
    // field when the button is pressed.
    run(click(at({scope, "Toevoegen"})));
    frames(4);
  }
};

TEST_F(BpmnTaskLinks, ApplicationServiceAndProductAreLinkedEachInOneUndoStep) {
  Model& model = state.document.model;
  add_new("Uitgevoerd door applicatie", task, "Facturatie");
  add_new("Realiseert service", task, "Factureren");
  ASSERT_EQ(model.elements.size(), 4u);
  const Id application = model.elements[2].id, service = model.elements[3].id;
  EXPECT_EQ(model.elements[2].kind, ElementType::ApplicationComponent);
  EXPECT_EQ(model.elements[3].kind, ElementType::Service);
  const std::uint64_t before = state.revision.value();
  // This block is about the service, not the task, so it can be used only after the service has
  // been linked.
  add_new("Service hoort bij product", service, "Administratie");
  ASSERT_EQ(model.elements.size(), 5u);
  const Id product = model.elements[4].id;
  EXPECT_EQ(model.elements[4].kind, ElementType::Product);
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.whole);
  // The change stays narrow: the service is an end of the new link, yet only the product counts as
  // a changed element.
  EXPECT_EQ(since.elements, std::vector<Id>{product});
  EXPECT_EQ(since.relationships, std::vector<Id>{model.relationships.back().id});

  ASSERT_EQ(model.relationships.size(), 3u);
  const auto link = [&](std::size_t i) {
    const Relationship& r = model.relationships[i];
    return std::tuple(r.kind.kind, r.source, r.target);
  };
  // The directions differ by kind: the application and the product are the sources of their links,
  // while the task is the source of the link to its service.
  EXPECT_EQ(link(0), std::tuple(RelationshipKind::Assignment, application, task));
  EXPECT_EQ(link(1), std::tuple(RelationshipKind::Realization, task, service));
  EXPECT_EQ(link(2), std::tuple(RelationshipKind::Aggregation, product, service));

  // Adding the product and linking it is one step, so a single undo goes from 5 elements and 3
  // relationships back to 4 and 2.
  undo(state);
  EXPECT_EQ(model.elements.size(), 4u);
  EXPECT_EQ(model.relationships.size(), 2u);
}

TEST_F(BpmnTaskLinks, TheBlocksFollowChangesMadeElsewhere) {
  add_new("Realiseert service", task, "Factureren");
  Model& model = state.document.model;
  ASSERT_EQ(model.relationships.size(), 1u);
  const LinkedItemState& kept = state.element_panel.linked_items;
  // The pane keeps a block's link under the same text that serves as its id scope, the label
  // followed by the id of the subject. at() throws if the block has not been drawn.
  const std::string scope = "Realiseert service" + id_text(task);
  ASSERT_TRUE(kept.links.at(scope));
  EXPECT_EQ(kept.choices.at(ElementType::Service).size(), 1u);

  // Only the link goes. The service Factureren stays in the model, so with Aanmanen there are two
  // to choose from, and the one added last comes first by name.
  delete_relationship(state.document, model.relationships[0].id);
  add_element_from_str(model, ElementType::Service, "Aanmanen");
  note_document_change(state, whole_document_change());
  frames(1);
  EXPECT_FALSE(kept.links.at(scope));
  EXPECT_EQ(kept.choices.at(ElementType::Service).size(), 2u);
  EXPECT_EQ(kept.choices.at(ElementType::Service)[0].name, "Aanmanen");
}

TEST_F(BpmnTaskLinks, TheLinksStayThroughChangesOfNamesAndAreFoundAgainAfterAChangeOfTheModel) {
  add_new("Realiseert service", task, "Factureren");
  Model& model = state.document.model;
  ASSERT_EQ(model.relationships.size(), 1u);
  const Id service = model.relationships[0].target;
  const LinkedItemState& kept = state.element_panel.linked_items;
  const std::string scope = "Realiseert service" + id_text(task);

  // Neither a new name for the service nor one for the relationship alters which element is
  // linked, so the link must stay. The choices do contain names and have to show the new one.
  find_element_mut(model, service)->name = "Facturen innen";
  note_document_change(state, element_change(service));
  model.relationships[0].name = "levert";
  note_document_change(state, relationship_change(model.relationships[0].id));
  frames(1);
  ASSERT_TRUE(kept.links.at(scope));
  EXPECT_EQ(kept.links.at(scope)->element, service);
  EXPECT_EQ(kept.choices.at(ElementType::Service)[0].name, "Facturen innen");

  // A change of an element of another kind leaves the services' choices as they were gathered: the service's
  // name set here without a change noted for it stays unseen.
  find_element_mut(model, service)->name = "Innen";
  find_element_mut(model, task)->name = "Factuur versturen";
  note_document_change(state, element_change(task));
  noted_changes.keep(state);  // noted short on purpose
  frames(1);
  EXPECT_EQ(kept.choices.at(ElementType::Service)[0].name, "Facturen innen");

  // The deletion returns the change that describes it, and noting that change is enough for the
  // next frame to drop the link.
  note_document_change(state, delete_relationship(state.document, model.relationships[0].id));
  frames(1);
  EXPECT_FALSE(kept.links.at(scope));
}

// An ERD table outside any database node.
// A function in an org chart that hangs under one department and is moved under another.
TEST_F(ElementProperties, AFunctionMovedUnderAnotherDepartmentListsBothLines) {
  Model& model = state.document.model;
  Diagram& view = state.document.diagrams[0];
  view.notation = Notation::Organigram;
  // Kassa's node is taken out, so the chart holds only the two departments and the function.
  view.nodes.clear();
  const Id first = add_element_from_str(model, ElementType::BusinessActor, "Afdeling A");
  const Id second = add_element_from_str(model, ElementType::BusinessActor, "Afdeling B");
  const Id role = add_element_from_str(model, ElementType::Role, "Functie");
  const Id line = *add_relationship(model, RelationshipType::of(RelationshipKind::Assignment), first, role);
  view.nodes = {Node{first, {{0, 0}, {120, 60}}}, Node{second, {{200, 0}, {320, 60}}},
                Node{role, {{0, 100}, {120, 160}}}};
  view.connections.push_back(Connection{line, Routing::Straight, {}});
  state.canvas.selection = Selection::element(role);
  settle();
  const std::uint64_t before = state.revision.value();
  run(click(at({"valt-onder" + id_text(role), "##afdeling"})));
  choose_entry("##Combo_", 2);  // (geen), Afdeling A, Afdeling B
  ASSERT_EQ(model.relationships.size(), 1u);
  const Relationship& moved = model.relationships[0];
  EXPECT_EQ(moved.source, second);
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.whole);
  // The connection in the view refers to its line by id, so moving the function counts as a layout
  // change besides the change of the relationship.
  EXPECT_TRUE(since.layout);
  // Compared as sets, because neither the order of the ids nor a repeat matters. The id of the
  // line from before the move has to be listed next to that of the line found now, so that lists
  // about either are refreshed.
  EXPECT_EQ(std::set<Id>(since.relationships.begin(), since.relationships.end()),
            (std::set<Id>{line, moved.id}));
  undo(state);
  ASSERT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(model.relationships[0].id, line);
}

// An ERD view with one table whose node has no parent, so that its database is linked through a
// block of the pane. The table is selected and recorded before each test.
class ErdTableLink : public ElementProperties {
 protected:
  Id table;
  void SetUp() override {
    ElementProperties::SetUp();
    Diagram& view = state.document.diagrams[0];
    view.notation = Notation::Erd;
    table = add_element_from_str(state.document.model, ElementType::Artifact, "Bestelling");
    view.nodes.push_back(Node{table, {{200, 0}, {400, 51}}});
    state.canvas.selection = Selection::element(table);
    settle();
  }
  // Built like the scopes of the BPMN blocks: the label, followed by the id of the element the
  // block is about.
  std::string block_scope() { return "Hoort bij database (realization)" + id_text(table); }
};

TEST_F(ErdTableLink, ANewDatabaseIsAddedAndLinkedInOneUndoStep) {
  const ImVec2 field = at({block_scope(), "##nieuwe-naam"});
  run(click(field));
  // The spaces around the name are there to be cut off: the new element has to be called
  // "Verkoop".
  run(typing("  Verkoop "));
  run(click(at({block_scope(), "Toevoegen"})));
  frames(4);
  Model& model = state.document.model;
  // Kassa, the table and the new database, which was added last and is therefore at the back.
  ASSERT_EQ(model.elements.size(), 3u);
  const Element& database = model.elements.back();
  EXPECT_EQ(database.kind, ElementType::DataObject);
  EXPECT_EQ(database.name, "Verkoop");
  ASSERT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(model.relationships[0].kind, RelationshipType::of(RelationshipKind::Realization));
  EXPECT_EQ(model.relationships[0].source, table);
  EXPECT_EQ(model.relationships[0].target, database.id);
  EXPECT_TRUE(state.element_panel.linked_items.names.empty());  // the field is emptied

  undo(state);
  EXPECT_EQ(model.elements.size(), 2u);
  EXPECT_TRUE(model.relationships.empty());
}

TEST_F(ErdTableLink, ChoosingAnotherDatabaseMovesTheLink) {
  Model& model = state.document.model;
  const Id sales = add_element_from_str(model, ElementType::DataObject, "Verkoop");
  const Id stock = add_element_from_str(model, ElementType::DataObject, "Magazijn");
  add_relationship(model, RelationshipType::of(RelationshipKind::Realization), table, sales);
  // Records the link to Verkoop, so that the undo below returns to this link and not to a table
  // without one.
  settle();
  run(click(at({block_scope(), "##gekoppeld"})));
  // The choices are sorted by name after the entry for none, so Magazijn is entry 1 although it
  // was added after Verkoop.
  choose_entry("##Combo_", 1);  // (geen), Magazijn, Verkoop
  // Still one relationship: the choice takes the place of the old link and does not add a second
  // one beside it.
  ASSERT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(model.relationships[0].target, stock);
  undo(state);
  ASSERT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(model.relationships[0].target, sales);
}

}  // namespace
}  // namespace vel::test
