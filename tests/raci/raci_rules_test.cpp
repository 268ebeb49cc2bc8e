/*
 * Checks the rules that turn relationships between a party and an activity into RACI letters, and
 * back. The cell tests read a letter, ask for the next one and store it, after which the
 * relationships themselves are inspected, since those hold the letters. Further tests place rows
 * and columns in a view, write the matrix as CSV, list the problems of a row and sort the elements
 * offered. They share a fixture that can put relationships in the model directly, which lets a
 * test start from states that set_raci_letter itself would not leave behind.
 */
#include "raci/raci_rules.hpp"

#include <gtest/gtest.h>

#include "model/relationship_rules.hpp"
#include "model/text/id_text.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

// A new document with shorthands for filling it; view() is its first diagram, which new_document
// is relied on to supply.
struct RaciDoc {
  Document doc = new_document();
  Diagram& view() { return doc.diagrams[0]; }
  Id add(ElementType kind, const char* name) { return add_element(doc.model, kind, name); }
  // Appends the relationship without going through set_raci_letter or any check of the kinds, so
  // the order of the calls is the order in the model. That order matters where the first letter
  // wins.
  Id relate(RelationshipType kind, const Id& s, const Id& t, std::optional<RaciLetter> letter = std::nullopt,
            const char* name = "") {
    Relationship r;
    r.id = new_id();
    r.kind = kind;
    r.source = s;
    r.target = t;
    r.raci = letter;
    r.name = name;
    doc.model.relationships.push_back(r);
    return r.id;
  }
  // Gives the relationships from s to t, in this direction only and in model order. The pointers
  // point into the model's vector, so ask again after anything that adds or removes relationships.
  std::vector<const Relationship*> between(const Id& s, const Id& t) {
    std::vector<const Relationship*> out;
    for (const Relationship& r : doc.model.relationships)
      if (r.source == s && r.target == t) out.push_back(&r);
    return out;
  }
};

const RelationshipType assignment = RelationshipType::of(RelationshipKind::Assignment);

TEST(RaciCell, AnUnletteredAssignmentIsRAndTheFirstLetterWins) {
  RaciDoc d;
  const Id actor = d.add(ElementType::BusinessActor, "Klant"),
           process = d.add(ElementType::Process, "Bestellen");
  EXPECT_FALSE(raci_cell(d.doc.model, actor, process));
  d.relate(RelationshipType::of(RelationshipKind::Serving), actor, process);
  // A Serving is neither an Assignment nor lettered, so the cell stays empty.
  EXPECT_FALSE(raci_cell(d.doc.model, actor, process));
  d.relate(assignment, actor, process);
  auto cell = raci_cell(d.doc.model, actor, process);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->letter, RaciLetter::Responsible);
  EXPECT_TRUE(cell->unlettered_assignment);
  d.relate(RelationshipType::association(true), actor, process, RaciLetter::Consulted);
  d.relate(RelationshipType::association(true), actor, process, RaciLetter::Informed);
  // Three relationships now compete: the unlettered Assignment, then Consulted, then Informed. A
  // stored letter goes before the R that is merely implied, and the first stored one goes before
  // the later one.
  EXPECT_EQ(raci_cell_letter(d.doc.model, actor, process), RaciLetter::Consulted);
  const RaciCellIndex index(d.doc.model);
  EXPECT_EQ(index.cell(actor, process)->letter, RaciLetter::Consulted);
  EXPECT_FALSE(index.cell(actor, process)->unlettered_assignment);
  // The party has to be the source and the activity the target; the reverse pair is no cell.
  EXPECT_FALSE(index.cell(process, actor));
}

TEST(NextRaciLetter, FiveClicksRunRACIAndBackToEmpty) {
  RaciDoc d;
  const Id actor = d.add(ElementType::BusinessActor, "Klant"),
           process = d.add(ElementType::Process, "Bestellen");
  std::vector<std::optional<RaciLetter>> seen;
  for (int click = 0; click < 5; ++click) {
    const auto next = next_raci_letter(raci_cell(d.doc.model, actor, process));
    ASSERT_TRUE(set_raci_letter(d.doc, actor, process, next));
    seen.push_back(raci_cell_letter(d.doc.model, actor, process));
    // Changing the letter must not pile up relationships: there is one while the cell has a letter
    // and none once it is empty.
    EXPECT_LE(d.between(actor, process).size(), 1u);
  }
  EXPECT_EQ(seen, (std::vector<std::optional<RaciLetter>>{RaciLetter::Responsible, RaciLetter::Accountable,
                                                          RaciLetter::Consulted, RaciLetter::Informed,
                                                          std::nullopt}));
  EXPECT_TRUE(d.between(actor, process).empty());
  // An unlettered Assignment gets its R stored and stays.
  const Id kept = d.relate(assignment, actor, process);
  // The cell already counts as R, but the letter is not stored yet. The next letter is therefore R
  // and not A, so that the first click records what the cell shows.
  EXPECT_EQ(next_raci_letter(raci_cell(d.doc.model, actor, process)), RaciLetter::Responsible);
  ASSERT_TRUE(set_raci_letter(d.doc, actor, process, RaciLetter::Responsible));
  ASSERT_EQ(d.between(actor, process).size(), 1u);
  // The same id shows that the Assignment was changed in place and not replaced by a new one.
  EXPECT_EQ(d.between(actor, process)[0]->id, kept);
  EXPECT_EQ(d.between(actor, process)[0]->raci, RaciLetter::Responsible);
}

TEST(SetRaciLetter, KindsNamesAndWhatIsLeftAlone) {
  RaciDoc d;
  const Id actor = d.add(ElementType::BusinessActor, "Klant"),
           process = d.add(ElementType::Process, "Bestellen");
  const Id serving = d.relate(RelationshipType::of(RelationshipKind::Serving), actor, process);
  d.relate(assignment, actor, process, RaciLetter::Accountable);
  // Going from A to C changes the kind as well: the Assignment makes way for a directed
  // Association, named after its letter. The unlettered Serving between the same two elements
  // stays, still first.
  ASSERT_TRUE(set_raci_letter(d.doc, actor, process, RaciLetter::Consulted));
  auto rs = d.between(actor, process);
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(rs[0]->id, serving);
  EXPECT_EQ(rs[1]->kind, RelationshipType::association(true));
  EXPECT_EQ(rs[1]->name, "Consulted");

  // A name that is no letter name stays; a letter name follows the letter.
  struct Case {
    const char* name;
    const char* after;
  };
  for (const Case& c :
       {Case{"Eigenaar", "Eigenaar"}, Case{"r", "Accountable"}, Case{" Responsible ", "Accountable"}}) {
    // A fresh document for each name, so between(a, p)[0] is sure to be the relationship of this
    // case. The last two cases show that a letter name is recognised in its short form, in lower
    // case and with spaces around it.
    RaciDoc e;
    const Id a = e.add(ElementType::BusinessActor, "A"), p = e.add(ElementType::Process, "P");
    e.relate(assignment, a, p, std::nullopt, c.name);
    ASSERT_TRUE(set_raci_letter(e.doc, a, p, RaciLetter::Accountable));
    EXPECT_EQ(e.between(a, p)[0]->name, c.after);
    EXPECT_EQ(e.between(a, p)[0]->kind, assignment);
  }
}

TEST(SetRaciLetter, RAndAWithoutAnAllowedAssignmentAreADirectedAssociation) {
  RaciDoc d;
  // Find a party and activity kind pair that allows no Assignment, if the table has one.
  for (ElementType party : {ElementType::BusinessActor, ElementType::Role})
    for (ElementType activity : {ElementType::Process, ElementType::Function}) {
      // Pairs that allow an Assignment are passed over, so if the table allows it for all four,
      // this part checks nothing.
      if (is_relationship_allowed(assignment, party, activity)) continue;
      const Id p = d.add(party, "p"), a = d.add(activity, "a");
      ASSERT_TRUE(set_raci_letter(d.doc, p, a, RaciLetter::Responsible));
      EXPECT_EQ(d.between(p, a)[0]->kind, RelationshipType::association(true));
    }
  // A missing end is refused before anything is removed.
  const Id actor = d.add(ElementType::BusinessActor, "Klant"), gone = d.add(ElementType::Process, "weg");
  d.relate(assignment, actor, gone, RaciLetter::Accountable);
  const std::size_t before = d.doc.model.relationships.size();
  // Takes away gone, the element added last, while the relationship to it stays behind. The order
  // above matters: adding another element after gone would make this remove the wrong one.
  d.doc.model.elements.pop_back();
  auto failed = set_raci_letter(d.doc, actor, gone, RaciLetter::Informed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(format_model_error(failed.error()), "element " + id_text(gone) + " bestaat niet");
  // Storing Informed would normally replace the Accountable one, so an unchanged count shows that
  // the refusal came before any change.
  EXPECT_EQ(d.doc.model.relationships.size(), before);
}

TEST(RaciViewLayout, PlaceMoveAndRemove) {
  RaciDoc d;
  std::vector<Id> rows, columns;
  for (const char* n : {"a", "b", "c"}) rows.push_back(d.add(ElementType::Process, n));
  for (const char* n : {"x", "y"}) columns.push_back(d.add(ElementType::Role, n));
  for (const Id& id : rows) ASSERT_TRUE(place_in_raci_view(d.doc.model, d.view(), id, std::nullopt));
  for (const Id& id : columns) ASSERT_TRUE(place_in_raci_view(d.doc.model, d.view(), id, std::nullopt));
  // The rows start at y 150 and are 28 high, so the third is at 150 + 2 * 28 = 206; the columns
  // start at x 220 and are 40 wide, so the second is at 260.
  EXPECT_EQ(find_node(d.view(), rows[2])->rect.min.y, 206);
  EXPECT_EQ(find_node(d.view(), columns[1])->rect.min.x, 260);
  ASSERT_TRUE(place_in_raci_view(d.doc.model, d.view(), rows[0], 2));
  // The index counts gaps in the order before the move. From a, b, c, index 2 is the gap between b
  // and c, so moving a there gives b, a, c; counted after taking a out, it would have ended up
  // last.
  EXPECT_EQ(raci_view_axes(d.doc.model, d.view()).rows, (std::vector<Id>{rows[1], rows[0], rows[2]}));
  // An index past the end means the last place.
  ASSERT_TRUE(place_in_raci_view(d.doc.model, d.view(), rows[1], 9));
  EXPECT_EQ(raci_view_axes(d.doc.model, d.view()).rows, (std::vector<Id>{rows[0], rows[2], rows[1]}));
  remove_from_raci_view(d.doc.model, d.view(), rows[0]);
  // The rows after the removed one move up to close the gap, to 150 and 150 + 28 = 178. The
  // element leaves the view but stays in the model.
  EXPECT_EQ(find_node(d.view(), rows[2])->rect.min.y, 150);
  EXPECT_EQ(find_node(d.view(), rows[1])->rect.min.y, 178);
  EXPECT_TRUE(find_element(d.doc.model, rows[0]));

  const Id object = d.add(ElementType::BusinessObject, "o");
  auto refused = place_in_raci_view(d.doc.model, d.view(), object, std::nullopt);
  EXPECT_EQ(refused.error(),
            "Een Business Object hoort niet in een RACI-matrix: alleen Processes en Functions (verticaal) en "
            "Business Actors en Roles (horizontaal)");
  EXPECT_EQ(place_in_raci_view(d.doc.model, d.view(), new_id(), std::nullopt).error(),
            "Dit element bestaat niet meer");
}

TEST(RaciCsv, HeaderRowsProblemsAndQuoting) {
  RaciDoc d;
  // The names are picked for the quoting: a separator, a leading "=" that a spreadsheet would take
  // for a formula, a bare carriage return, and quotes. In the output the "=" gets an apostrophe in
  // front and the quotes are doubled.
  const Id p1 = d.add(ElementType::BusinessActor, "Klant;zaken"), p2 = d.add(ElementType::Role, "=SOM(1)");
  const Id p3 = d.add(ElementType::Role, "regel\rterug");
  const Id a1 = d.add(ElementType::Process, "Bestellen"), a2 = d.add(ElementType::Function, "\"Leveren\"");
  ASSERT_TRUE(set_raci_letter(d.doc, p1, a1, RaciLetter::Accountable));
  ASSERT_TRUE(set_raci_letter(d.doc, p2, a1, RaciLetter::Accountable));
  ASSERT_TRUE(set_raci_letter(d.doc, p1, a2, RaciLetter::Accountable));
  // An unlettered Assignment, written as R in the second row. With one A and one R that row has no
  // remarks.
  d.relate(assignment, p2, a2);
  // The last activity is an id that no element has: it still gets a row, with an empty name and
  // type and no letters.
  const std::vector<Id> parties{p1, p2, p3}, activities{a1, a2, new_id()};
  EXPECT_EQ(raci_csv(d.doc.model, activities, parties),
            "Activiteit;Type;\"Klant;zaken\";\"'=SOM(1)\";\"regel\rterug\";Opmerkingen\n"
            "Bestellen;Process;A;A;;meer dan één A, geen R\n"
            "\"\"\"Leveren\"\"\";Function;A;R;;\n"
            ";;;;;geen A, geen R\n");
  // Without parties the letter columns disappear, and the A stored for this activity no longer
  // counts: the remarks are about the parties shown.
  EXPECT_EQ(raci_csv(d.doc.model, std::vector<Id>{a1}, {}),
            "Activiteit;Type;Opmerkingen\nBestellen;Process;geen A, geen R\n");
}

TEST(RaciRowProblems, OverASetOfPartiesTheRowsOwnCellsGiveWhatTheListGives) {
  RaciDoc d;
  const Id p1 = d.add(ElementType::BusinessActor, "Klant"), p2 = d.add(ElementType::Role, "Beheer");
  const Id p3 = d.add(ElementType::Role, "Team"), a = d.add(ElementType::Process, "Bestellen");
  ASSERT_TRUE(set_raci_letter(d.doc, p1, a, RaciLetter::Accountable));
  ASSERT_TRUE(set_raci_letter(d.doc, p2, a, RaciLetter::Accountable));
  d.relate(assignment, p3, a);  // counts as R
  d.relate(assignment, a, p1);  // the other way round: no cell of the row
  const RaciCellIndex cells(d.doc.model);
  // The subsets include no party at all and one that is not in the model, so the two overloads are
  // also compared where no cell is found.
  const std::vector<std::vector<Id>> subsets = {{}, {p1}, {p1, p2}, {p3}, {p1, p3}, {p1, p2, p3}, {new_id()}};
  for (const auto& parties : subsets)
    EXPECT_EQ(raci_row_problems(cells, a, IdSet(parties.begin(), parties.end())),
              raci_row_problems(cells, a, parties))
        << parties.size();
  // Both parties hold an A, and the R of p3 does not count because p3 is not in the set.
  EXPECT_EQ(raci_row_problems(cells, a, IdSet{p1, p2}),
            (std::vector<std::string>{"meer dan één A", "geen R"}));
}

TEST(BuildRaciMatrixList, KindsInOrderThenNames) {
  RaciDoc d;
  const Id r = d.add(ElementType::Role, "anna"), b = d.add(ElementType::BusinessActor, "Zeeman");
  const Id c = d.add(ElementType::BusinessActor, "bakker");
  d.add(ElementType::Process, "niet");
  // The kinds follow the order of the list passed in, so "anna", a Role, comes last. Within a
  // kind, case is ignored: "bakker" goes before "Zeeman", where a comparison of bytes would put
  // the capital first.
  EXPECT_EQ(build_raci_matrix_list(d.doc.model.elements, {ElementType::BusinessActor, ElementType::Role}),
            (std::vector<Id>{c, b, r}));
}

}  // namespace
}  // namespace vel
