/*
 * Checks the findings of validate_model: their sentences, severities, targets and order, and next
 * to them element_label, unused_element_ids and cleanup_candidates. The tests build small
 * documents with put_element and put_view, and shown turns each issue into the sentence that
 * issue_message gives for it. One test compares a complete list, so that an extra or misplaced
 * finding fails it; several others count a fragment with count_with and so ignore unrelated
 * findings. The last test reads its document from a fixture file.
 */
#include "analysis/validation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "document/document_reader.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

using test::put_node;
using test::put_relationship;
using Sev = IssueSeverity;

// The default text keeps a new element clear of the missing documentation tip, so a test passes
// its own text only when it wants that tip or an empty field.
Id put_element(Model& model, ElementType kind, const char* name, const char* documentation = "Beschreven") {
  const Id id = add_element(model, kind, name);
  // Relies on add_element appending: the last element of the model must be the one just made.
  model.elements.back().documentation = documentation;
  return id;
}

// The reference points into doc.diagrams and may dangle once another view is added, so callers
// finish with a view, or copy its id, before they call this again.
Diagram& put_view(Document& doc, const char* name, Notation notation = Notation::ArchiMate) {
  doc.diagrams.push_back(new_diagram(name));
  doc.diagrams.back().notation = notation;
  return doc.diagrams.back();
}

// A finding as the window shows it.
struct Shown {
  std::string message;
  Sev severity = Sev::Error;
  IssueTarget target;
  friend bool operator==(const Shown&, const Shown&) = default;
  // Prints severity and sentence but not the target. When two findings differ only in their
  // target, a failed comparison shows two lines that look the same.
  friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << static_cast<int>(s.severity) << " " << s.message;
  }
};

// Takes the findings apart from the document, so that findings made earlier can be worded against
// a document that has changed since.
std::vector<Shown> shown(const Document& doc, const std::vector<ValidationIssue>& issues) {
  std::vector<Shown> out;
  for (const ValidationIssue& issue : issues)
    out.push_back({issue_message(doc, issue), issue.severity, issue.target});
  return out;
}
std::vector<Shown> shown(const Document& doc) {
  return shown(doc, validate_model(doc));
}

// Counts findings, not occurrences: a sentence that holds the text twice still counts once.
std::size_t count_with(const std::vector<Shown>& issues, const std::string& text) {
  return static_cast<std::size_t>(std::count_if(issues.begin(), issues.end(), [&](const Shown& i) {
    return i.message.find(text) != std::string::npos;
  }));
}

TEST(Validation, NewDocumentHasOnlyTheEmptyViewTip) {
  const Document doc = new_document();
  const std::vector<Shown> expected = {
      {"View \"Standaardview\" is leeg", Sev::Tip, IssueTarget::view(doc.diagrams[0].id)}};
  EXPECT_EQ(shown(doc), expected);
}

// One document with a fault of every kind; the whole list, in its sorted order, with every text and target.
TEST(Validation, EveryFindingTextInSortedOrder) {
  Document doc;
  Model& m = doc.model;
  const Id jan = put_element(m, ElementType::BusinessActor, "Jan");
  // Equal to "Jan" once outer spaces and case are ignored. The finding falls on this later
  // element, not on the first, and quotes the name as typed, spaces included.
  const Id jan_again = put_element(m, ElementType::BusinessActor, " JAN ");
  const Id role = put_element(m, ElementType::Role, "Jan");  // same name, other kind: no duplicate
  // A name of spaces alone counts as no name. The documentation is empty too, yet the expected
  // list holds no documentation tip for this element.
  const Id nameless = put_element(m, ElementType::BusinessActor, "   ", "");
  // Documentation of one space counts as none.
  const Id kassa = put_element(m, ElementType::ApplicationComponent, "Kassa", " ");
  const Id missing = new_id();

  put_relationship(m, RelationshipKind::Serving, role, jan);
  // The middle one of three equal relationships. The expected list has a single finding for the
  // three, aimed at this second one, so the third adds nothing.
  const Id serving_twice = put_relationship(m, RelationshipKind::Serving, role, jan);
  put_relationship(m, RelationshipKind::Serving, role, jan);
  const Id composition = put_relationship(m, RelationshipKind::Composition, kassa, jan);
  const Id dangling = put_relationship(m, RelationshipKind::Flow, jan, missing);

  Diagram& main = put_view(doc, "Hoofd");
  put_node(main, jan);
  // No relationship is passed for the nesting, so it is an error, even though Serving
  // relationships join the same two elements.
  put_node(main, role, {{10, 10}, {50, 40}}, jan);
  // Gives two errors: the view shows an element that does not exist, and that element, labelled
  // "?", is nested without a relationship.
  put_node(main, missing, {{20, 20}, {60, 50}}, jan);
  main.view_refs.push_back(ViewRef{new_id(), {}});
  // Copied now, because the put_view calls below can move the diagrams and leave main dangling.
  const Id main_id = main.id;
  // Nested without a relationship as well, but in a BPMN view, so no nesting error is expected.
  // The node does spare Kassa the tip about elements that are in no view.
  put_node(put_view(doc, "Proces", Notation::Bpmn), kassa, {}, jan);
  Diagram& notes_only = put_view(doc, "Notities");
  // A note alone does not fill a view: "Notities" is still reported as empty.
  notes_only.notes.push_back(Note{{}, "Alleen tekst"});
  const Id notes_id = notes_only.id;
  // A view reference does count as content, so "Verwijzing" is missing from the expected list.
  put_view(doc, "Verwijzing").view_refs.push_back(ViewRef{main_id, {}});

  // Errors come first, then warnings, then tips. Within a severity the order is not alphabetical:
  // relationships precede elements, and the tips follow the elements in model order before they
  // reach the view.
  const std::vector<Shown> expected = {
      {"Composition van Application Component \"Kassa\" naar Business Actor \"Jan\" is in ArchiMate niet "
       "toegestaan",
       Sev::Error, IssueTarget::relationship(composition)},
      {"Flow verwijst naar een element dat niet bestaat", Sev::Error, IssueTarget::relationship(dangling)},
      {"Role \"Jan\" is in view \"Hoofd\" genest zonder relatie", Sev::Error, IssueTarget::element(role)},
      {"View \"Hoofd\" toont een element dat niet bestaat", Sev::Error, IssueTarget::view(main_id)},
      {"? is in view \"Hoofd\" genest zonder relatie", Sev::Error, IssueTarget::element(missing)},
      {"View \"Hoofd\" verwijst naar een view die niet bestaat", Sev::Error, IssueTarget::view(main_id)},
      {"Serving van Role \"Jan\" naar Business Actor \"Jan\" komt meer dan eens voor", Sev::Warning,
       IssueTarget::relationship(serving_twice)},
      {"Business Actor \" JAN \" komt meer dan eens voor", Sev::Warning, IssueTarget::element(jan_again)},
      {"Business Actor \" JAN \" heeft geen relaties", Sev::Warning, IssueTarget::element(jan_again)},
      {"Business Actor heeft geen naam", Sev::Warning, IssueTarget::element(nameless)},
      {"Business Actor (zonder naam) heeft geen relaties", Sev::Warning, IssueTarget::element(nameless)},
      {"Business Actor \" JAN \" staat in geen enkele view", Sev::Tip, IssueTarget::element(jan_again)},
      {"Business Actor (zonder naam) staat in geen enkele view", Sev::Tip, IssueTarget::element(nameless)},
      {"Application Component \"Kassa\" heeft geen documentatie", Sev::Tip, IssueTarget::element(kassa)},
      {"View \"Notities\" is leeg", Sev::Tip, IssueTarget::view(notes_id)},
  };
  EXPECT_EQ(shown(doc), expected);
}

// A finding keeps the places of the records it names; when records have moved since, its sentence still
// names the same records, found by id.
TEST(Validation, SentencesNameTheirRecordsAfterTheyMoved) {
  Document doc;
  Model& m = doc.model;
  const Id jan = put_element(m, ElementType::BusinessActor, "Jan", "");
  const Id kassa = put_element(m, ElementType::ApplicationComponent, "Kassa");
  put_relationship(m, RelationshipKind::Composition, kassa, jan);
  put_relationship(m, RelationshipKind::Flow, jan, new_id());
  put_node(put_view(doc, "Hoofd"), kassa, {}, jan);
  put_view(doc, "Leeg");
  const std::vector<ValidationIssue> issues = validate_model(doc);
  const std::vector<Shown> before = shown(doc, issues);
  // Stops the test when the findings are not the six it is built on, since comparing two short or
  // empty lists would prove little.
  ASSERT_EQ(before.size(), 6u);

  // Each insertion at the front moves the older records up by one: Jan goes from place 0 to 1 and
  // Kassa from 1 to 2. A sentence made from the stored place alone would now call Jan "Eerst".
  m.elements.insert(m.elements.begin(), Element{new_id(), ElementType::Goal, "Eerst"});
  m.relationships.insert(
      m.relationships.begin(),
      Relationship{new_id(), RelationshipType::of(RelationshipKind::Influence), jan, kassa});
  doc.diagrams.insert(doc.diagrams.begin(), new_diagram("Voorop"));
  // Words the old findings again without a new validation, so whatever faults the inserted records
  // bring play no part.
  EXPECT_EQ(shown(doc, issues), before);
}

TEST(Validation, NestingWithoutRelationshipIsAnErrorOutsideBpmnAndDmn) {
  const struct {
    Notation notation;
    bool error;
  } cases[] = {{Notation::ArchiMate, true}, {Notation::Erd, true},   {Notation::Organigram, true},
               {Notation::Raci, true},      {Notation::Bpmn, false}, {Notation::Dmn, false}};
  // Each notation gets its own document with two nested nodes. Only Team lacks a relationship, so
  // a count of 1 also shows that Lid, nested through its composition, is accepted.
  for (const auto& c : cases) {
    Document doc;
    const Id outer = put_element(doc.model, ElementType::BusinessActor, "Afdeling");
    const Id inner = put_element(doc.model, ElementType::BusinessActor, "Team");
    const Id part = put_element(doc.model, ElementType::BusinessActor, "Lid");
    const Id composition = put_relationship(doc.model, RelationshipKind::Composition, outer, part);
    Diagram& view = put_view(doc, "V", c.notation);
    put_node(view, outer);
    put_node(view, inner, {}, outer);              // no relationship
    put_node(view, part, {}, outer, composition);  // stands for the composition
    EXPECT_EQ(count_with(shown(doc), "genest zonder relatie"), c.error ? 1u : 0u)
        << static_cast<int>(c.notation);
  }
}

TEST(Validation, DuplicateRelationshipsCompareKindAccessAndDirection) {
  // Both relationships run from app to data, so each case turns on the type alone: equal access or
  // equal direction makes a duplicate, while Read against Write or Serving against Flow does not.
  const struct {
    RelationshipType first, second;
    bool duplicate;
  } cases[] = {
      {RelationshipType::access_of(AccessKind::Read), RelationshipType::access_of(AccessKind::Read), true},
      {RelationshipType::access_of(AccessKind::Read), RelationshipType::access_of(AccessKind::Write), false},
      {RelationshipType::association(true), RelationshipType::association(true), true},
      {RelationshipType::association(true), RelationshipType::association(false), false},
      {RelationshipType::of(RelationshipKind::Serving), RelationshipType::of(RelationshipKind::Flow), false},
  };
  for (const auto& c : cases) {
    Document doc;
    const Id app = put_element(doc.model, ElementType::ApplicationComponent, "App");
    const Id data = put_element(doc.model, ElementType::DataObject, "Data");
    // Pushed directly with the whole type, because the kind alone would lose the access and the
    // direction that the cases compare.
    for (RelationshipType type : {c.first, c.second})
      doc.model.relationships.push_back(Relationship{new_id(), type, app, data});
    EXPECT_EQ(count_with(shown(doc), "komt meer dan eens voor"), c.duplicate ? 1u : 0u)
        << relationship_type_display_name(c.first);
  }
}

TEST(Validation, DanglingRelationshipTakesNoFurtherChecks) {
  Document doc;
  const Id a = put_element(doc.model, ElementType::ApplicationComponent, "A");
  const Id gone = new_id();
  put_relationship(doc.model, RelationshipKind::Serving, a, gone);
  put_relationship(doc.model, RelationshipKind::Serving, a, gone);
  const auto issues = shown(doc);
  // Both relationships are reported as dangling although they are equal; the duplicate check
  // passes them over.
  EXPECT_EQ(count_with(issues, "Serving verwijst naar een element dat niet bestaat"), 2u);
  EXPECT_EQ(count_with(issues, "komt meer dan eens voor"), 0u);
  EXPECT_EQ(count_with(issues, "heeft geen relaties"), 0u);  // its existing end is related
}

TEST(Validation, DuplicateNamesFoldUnicodeCase) {
  Document doc;
  put_element(doc.model, ElementType::Goal, "ÉCOLE");
  // Pairs with the first name only if the no-break space is trimmed like an ordinary one and É is
  // folded to é. "Ecole" below stays apart, since accents are kept.
  put_element(doc.model, ElementType::Goal, "\u00a0école");
  put_element(doc.model, ElementType::Goal, "Ecole");
  put_element(doc.model, ElementType::Goal, "ÉCOLE ×");
  // × (U+00D7) and ÷ (U+00F7) lie 0x20 apart, just as É (U+00C9) and é (U+00E9) do. Folding that
  // adds 0x20 over the whole range would wrongly pair these two names.
  put_element(doc.model, ElementType::Goal, "école ÷");  // × and ÷ are no case pair
  put_element(doc.model, ElementType::Goal, "МОСКВА");
  put_element(doc.model, ElementType::Goal, "москва");
  put_element(doc.model, ElementType::Goal, "Kelvin");  // the Kelvin sign lowers to k
  put_element(doc.model, ElementType::Goal, "kelvin");
  const auto issues = shown(doc);
  // Nine names hold three pairs, and each pair gives one finding, on its later member, as the next
  // three checks confirm.
  EXPECT_EQ(count_with(issues, "komt meer dan eens voor"), 3u);
  EXPECT_EQ(count_with(issues, "Goal \"\u00a0école\" komt meer dan eens voor"), 1u);
  EXPECT_EQ(count_with(issues, "Goal \"москва\" komt meer dan eens voor"), 1u);
  EXPECT_EQ(count_with(issues, "Goal \"kelvin\" komt meer dan eens voor"), 1u);
}

TEST(Validation, ElementLabel) {
  Document doc;
  const Id named = put_element(doc.model, ElementType::CourseOfAction, " Plan a ");
  const Id blank = put_element(doc.model, ElementType::BusinessActor, " \t");
  // The label quotes the name untrimmed; trimming only decides whether there is a name at all. An
  // id that is not in the model gives "?".
  EXPECT_EQ(element_label(doc, named), "Course of Action \" Plan a \"");
  EXPECT_EQ(element_label(doc, blank), "Business Actor (zonder naam)");
  EXPECT_EQ(element_label(doc, new_id()), "?");
}

TEST(Validation, UnusedElementsAreThoseWithoutANode) {
  Document doc = new_document();
  // This local hides the helper shown for the rest of the test.
  const Id shown = put_element(doc.model, ElementType::Goal, "Getoond");
  const Id connected_only = put_element(doc.model, ElementType::Goal, "Alleen verbonden");
  const Id alone = put_element(doc.model, ElementType::Goal, "Alleen");
  const Id r = put_relationship(doc.model, RelationshipKind::Influence, shown, connected_only);
  put_node(doc.diagrams[0], shown);
  // Draws the relationship but places no node for its other end, so connected_only still counts as
  // unused.
  test::put_connection(doc.diagrams[0], r);
  const std::vector<Id> expected = {connected_only, alone};
  EXPECT_EQ(unused_element_ids(doc), expected);
  // One row for each id, in the same order, with the second field starting as false.
  const std::vector<CleanupRow> rows = {{connected_only, false}, {alone, false}};
  EXPECT_EQ(cleanup_candidates(expected), rows);
}

// What a document file can hold of them: the reader refuses missing ends and refused kinds and the repair
// pass drops nodes and view references that point nowhere, so a file brings warnings, tips and nestings.
TEST(Validation, DocumentFileWithFaults) {
  auto doc = read_document_file(VELMORAND_TEST_FIXTURES "/analysis/gebreken.quindar");
  // Must stop the test on a failed read, because the lines below dereference doc.
  ASSERT_TRUE(doc) << doc.error();
  const auto issues = shown(*doc);
  std::array<std::size_t, issue_severity_count> counts{};
  // The severity's number is the index, so the three expected counts follow the order of the enum.
  for (const auto& issue : issues) ++counts[static_cast<int>(issue.severity)];
  const std::array<std::size_t, issue_severity_count> expected = {1, 6, 5};
  EXPECT_EQ(counts, expected);
  // Errors sort first, so the single error of the file stands at the front.
  EXPECT_EQ(issues[0].message, "Business Actor \"Klant\" is in view \"Landschap\" genest zonder relatie");
  EXPECT_EQ(
      count_with(issues, "Serving van Service \"Bestelservice\" naar Business Actor \"Klant\" komt meer"),
      1u);
  EXPECT_EQ(unused_element_ids(*doc).size(), 3u);
}

}  // namespace
}  // namespace vel
