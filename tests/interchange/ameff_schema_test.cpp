// Exports are checked against the official exchange schema with xmllint, offline, and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "interchange/ameff_test_support.hpp"
#include "interchange/ameff_writer.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/relationship_rules.hpp"
#include "model/view_builder.hpp"
#include "support/xml_schema.hpp"

namespace vel {
namespace {

namespace fs = std::filesystem;
using test::put_folder;
using test::put_node;

// A document with every element kind, every relationship kind with its variants, properties, folders,
// nesting and connections of every routing.
Document everything_document() {
  Document doc;
  Model& m = doc.model;
  m.name = "Alles & nog wat <3>";
  std::vector<Id> ids;
  for (ElementType kind : all_element_types())
    ids.push_back(add_element(m, kind, std::string(element_type_display_name(kind)) + " \"x\""));
  // This lookup works only while all_element_types() lists the kinds in enum order starting at 0,
  // because ids is filled in the order of that list.
  auto of = [&](ElementType kind) { return ids[static_cast<std::size_t>(kind)]; };
  Element& actor = *find_element_mut(m, of(ElementType::BusinessActor));
  // The empty name and the special characters below are there to strain the writer. XML 1.0 allows
  // no character U+0001, not even as a reference, so the documentation can only validate if the
  // writer keeps that character out of its output, while the newline, the tab and the escaped &
  // may stay.
  actor.name = "";
  actor.criticality = Criticality::High;
  actor.owner = "Afdeling <IT>";
  actor.cost = 1234.5;
  actor.documentation = "Regel\x01 een\nregel twee\t& meer";
  find_element_mut(m, of(ElementType::Junction))->or_junction = true;
  auto relate = [&](RelationshipType kind, ElementType s, ElementType t) {
    auto r = add_relationship(m, kind, of(s), of(t));
    EXPECT_TRUE(r.ok()) << relationship_type_display_name(kind);
    return r.ok() ? *r : Id{};
  };
  // Every kind once, between the first pair of kinds that allows it.
  for (int k = 0; k < relationship_kind_count; ++k) {
    RelationshipType kind = RelationshipType::of(static_cast<RelationshipKind>(k));
    // The flag stands in for a break out of two nested loops: once a pair has been found, the
    // remaining pairs are skipped, so each kind adds at most one relationship here.
    bool done = false;
    for (ElementType s : all_element_types())
      for (ElementType t : all_element_types())
        if (!done && is_relationship_allowed(kind, s, t)) {
          relate(kind, s, t);
          done = true;
        }
  }
  for (AccessKind a : {AccessKind::Read, AccessKind::Write, AccessKind::ReadWrite})
    relate(RelationshipType::access_of(a), ElementType::ApplicationComponent, ElementType::DataObject);
  Id directed = relate(RelationshipType::association(true), ElementType::Goal, ElementType::Stakeholder);
  find_relationship_mut(m, directed)->raci = RaciLetter::Informed;
  find_relationship_mut(m, directed)->name = "gericht \x02 & zo";
  Id assigned = relate(RelationshipType::of(RelationshipKind::Assignment), ElementType::ApplicationComponent,
                       ElementType::Process);
  Id composed =
      relate(RelationshipType::of(RelationshipKind::Composition), ElementType::Grouping, ElementType::Node);
  Id served = relate(RelationshipType::of(RelationshipKind::Serving), ElementType::Service,
                     ElementType::BusinessActor);

  Id top = put_folder(doc, "Map & co");
  Id sub = put_folder(doc, "Sub", top);
  Diagram all = new_diagram("Alles");
  // A grid of eight nodes to a row, starting at y 400 to stay below the Grouping, which ends at y
  // 300. Index 9 lands at x 160, y 500 and reaches to (280, 555).
  for (std::size_t i = 0; i < ids.size(); ++i) {
    float x = static_cast<float>(i % 8) * 160, y = static_cast<float>(i / 8) * 100 + 400;
    put_node(all, ids[i], {{x, y}, {x + 120, y + 55}});
  }
  // The two pointers reach into the view's nodes, so they are taken only after the last put_node
  // on this view; adding a node later could move them. The negative, fractional corner makes the
  // export shift and round its coordinates.
  Node* grouping = find_node_mut(all, of(ElementType::Grouping));
  grouping->rect = {{-30.4f, -10}, {400, 300}};
  Node* node = find_node_mut(all, of(ElementType::Node));
  node->rect = {{0, 20}, {120, 80}};
  // Parent is the id of the enclosing element and nesting the id of the relationship that the
  // nesting stands for. The rectangle stays in view coordinates, not relative to the parent.
  node->parent = of(ElementType::Grouping);
  node->nesting = composed;
  all.connections.push_back({assigned, Routing::Orthogonal, {}});
  // The point at x -50 lies further left than any node, so a shift worked out from the nodes alone
  // would still leave it negative.
  all.connections.push_back({directed, Routing::Manual, {{-50, 700.5f}, {900, 20}}});
  all.connections.push_back({served, Routing::Straight, {{3, 3}}});
  // The same relationship already nests Node in Grouping, so this view holds it both as a nesting
  // and as a connection.
  all.connections.push_back({composed, Routing::Straight, {}});
  all.folder = sub;
  doc.diagrams.push_back(std::move(all));
  // The three views cover a folder inside a folder, a top folder and no folder at all; the last
  // one also has no nodes, so an empty view is validated too.
  Diagram small = new_diagram("Klein");
  put_node(small, of(ElementType::Goal), {{100, 100}, {220, 155}});
  small.folder = top;
  doc.diagrams.push_back(std::move(small));
  doc.diagrams.push_back(new_diagram("Leeg"));
  return doc;
}

class AmeffSchema : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so without xmllint the tests fail
  // here instead of starting an empty program path.
  void SetUp() override {
    auto found = test::find_program("xmllint");
    ASSERT_TRUE(found) << "xmllint is not installed (scripts/setup installs it)";
    xmllint_ = *found;
  }

  void expect_valid(const std::string& text, const std::string& what) {
    test::Validation v = test::validate_with_schema(xmllint_, "archimate-3.1/exchange.xsd", text);
    EXPECT_TRUE(v.valid) << what << ":\n" << v.output;
  }

  std::string xmllint_;
};

TEST_F(AmeffSchema, ExportsOfEveryKindValidateInBothForms) {
  Document doc = everything_document();
  expect_valid(write_ameff(doc), "model form");
  // The view form takes the position of the view in doc.diagrams, so the loop exports each view
  // once, including the empty one.
  for (std::size_t v = 0; v < doc.diagrams.size(); ++v) expect_valid(write_ameff(doc, v), "view form");
  Document empty;
  expect_valid(write_ameff(empty), "empty model");
}

TEST_F(AmeffSchema, ExportsOfImportedFixturesValidate) {
  for (const auto& entry : fs::directory_iterator(std::string(VELMORAND_TEST_FIXTURES) + "/exchange")) {
    AmeffImport imported = test::import_ok(test::read_fixture(entry.path().filename().string()));
    expect_valid(write_ameff(imported.document), entry.path().filename().string());
  }
}

// Export is compared with export, not with the fixture's own text, so a fixture may use other
// spellings or layout. What must hold is that one pass through the reader and writer reaches a
// form that a second pass leaves alone.
TEST(AmeffRoundTrip, ExportImportExportGivesTheSameText) {
  std::vector<std::pair<std::string, std::string>> exports = {
      {"everything document", write_ameff(everything_document())}};
  for (const auto& entry : fs::directory_iterator(std::string(VELMORAND_TEST_FIXTURES) + "/exchange")) {
    AmeffImport imported = test::import_ok(test::read_fixture(entry.path().filename().string()));
    exports.emplace_back(entry.path().filename().string(), write_ameff(imported.document));
  }
  for (const auto& [what, first] : exports) {
    AmeffImport again = test::import_ok(first);
    // The reader must have nothing to report about text that the writer itself produced.
    EXPECT_TRUE(again.messages.empty()) << what;
    // Ids may differ between the two documents, so they are compared by order of first appearance.
    // A reference that ends up at another element still shows, because it then gets a different
    // number.
    EXPECT_EQ(test::with_numbered_ids(write_ameff(again.document)), test::with_numbered_ids(first)) << what;
  }
}

}  // namespace
}  // namespace vel
