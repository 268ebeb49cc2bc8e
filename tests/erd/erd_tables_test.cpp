/*
 * Exercises the rules for tables and databases in an ERD: new columns, labels, connecting tables,
 * placing a table in a database, fitting sizes and listing a database's tables. Artifacts act as
 * tables and DataObjects as databases. Membership lives in two places, a realization from table to
 * database in the model and the parent, nesting and connection in the view, so the placement tests
 * check both. Nodes have to be put in the view before the lookups over it are built.
 */
#include "erd/erd_tables.hpp"

#include <gtest/gtest.h>

#include "../model/view_builder.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel::erd_tables_test {
namespace {

using enum ElementType;
using M = Multiplicity;
using test::put_node;

TEST(ErdColumns, NewColumnsAreNumberedAfterTheIdColumn) {
  EXPECT_EQ(new_column(0), (Column{"id", "INTEGER", true, true, false, std::nullopt}));
  EXPECT_EQ(new_column(0), default_id_column());
  // The number in the name is the index plus one: index 1 gives kolom2, index 2 gives kolom3.
  EXPECT_EQ(new_column(1), (Column{"kolom2", "VARCHAR(100)", false, false, false, std::nullopt}));
  EXPECT_EQ(new_column(2).name, "kolom3");
}

TEST(ErdColumns, Labels) {
  EXPECT_EQ(cardinality_label(M::ExactlyOne, M::ZeroOrMany), "1 : 0..*");
  EXPECT_EQ(cardinality_label(M::ZeroOrOne, M::OneOrMany), "0..1 : 1..*");
  EXPECT_EQ(multiplicity_chooser_text(M::OneOrMany), "1..* (één of meer)");
  EXPECT_EQ(erd_relationship_tool_label(ErdRelationshipTool::ManyToMany), "N : M");
}

struct ErdTest : ::testing::Test {
  Document doc = new_document();
  // Refers into `doc`, so `doc` must be declared first, and the elements below are added through
  // it in declaration order.
  Model& model = doc.model;
  Id a = add_element(model, Artifact, "A");
  Id b = add_element(model, Artifact, "B");
  Id db = add_element(model, DataObject, "Database");
  Id other_db = add_element(model, DataObject, "Archief");
  // Stands apart from `doc.diagrams`; the functions under test get the model and this view as
  // separate arguments.
  Diagram view = new_diagram("ERD");

  // The pointer is followed unchecked, so the id must exist; tests for absence call
  // find_relationship themselves.
  const Relationship& rel(const Id& id) { return *find_relationship(model, id); }
  const vel::Node& node(const Id& id) { return *find_node(view, id); }
  // Builds fresh lookups for each drop, because the previous one may have changed the view. No
  // target means dropped outside everything, and `keep` names relationships that must survive in
  // the model. The result is a message, or nullopt when there is none.
  std::optional<std::string> drop(const Id& table, std::optional<Id> target, std::vector<Id> keep = {}) {
    PlacementLookups lookups(view, std::span<const Id>(&table, 1));
    return place_table_in_database(model, view, table, target, Routing::Orthogonal, keep, lookups);
  }
};

TEST_F(ErdTest, ConnectingReusesTheAssociationAndKeepsItsCardinality) {
  Id r = *connect_erd_tables(model, ErdRelationshipTool::OneToMany, a, b);
  EXPECT_EQ(rel(r).source, a);
  EXPECT_EQ(rel(r).kind, RelationshipType::association(false));
  EXPECT_EQ(rel(r).cardinality, (Cardinality{M::ExactlyOne, M::ZeroOrMany}));
  // Asked for in the other direction, the existing association is found again, and the cardinality
  // it already has is neither swapped nor overwritten.
  EXPECT_EQ(*connect_erd_tables(model, ErdRelationshipTool::OneToMany, b, a), r);
  EXPECT_EQ(rel(r).cardinality, (Cardinality{M::ExactlyOne, M::ZeroOrMany}));
  EXPECT_EQ(model.relationships.size(), 1u);
}

TEST_F(ErdTest, ConnectingAlongAReversedAssociationSwapsThePair) {
  Id r = *add_relationship(model, RelationshipType::association(false), b, a);
  EXPECT_EQ(*connect_erd_tables(model, ErdRelationshipTool::OneToOne, a, b), r);
  // From a to b the tool gives ExactlyOne and ZeroOrOne. The association runs from b to a, so the
  // pair is turned round to keep each multiplicity with its own table.
  EXPECT_EQ(rel(r).cardinality, (Cardinality{M::ZeroOrOne, M::ExactlyOne}));
}

TEST_F(ErdTest, ConnectingRefusals) {
  struct Case {
    Id first;
    Id second;
    std::string message;
  };
  const Case cases[] = {
      {a, db, "Een relatie in een ERD loopt van tabel naar tabel"},
      {a, a, "Een relatie naar dezelfde tabel leg je vast met een foreign key-kolom"},
      {a, new_id(), "element bestaat niet"},
  };
  for (const auto& c : cases) {
    auto r = connect_erd_tables(model, ErdRelationshipTool::OneToMany, c.first, c.second);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
  }
  // Checked after all cases: a refusal must not leave a half-made relationship behind.
  EXPECT_TRUE(model.relationships.empty());
}

TEST_F(ErdTest, TableDroppedOnATableInADatabaseJoinsThatDatabase) {
  put_node(view, db, {{0, 0}, {420, 260}});
  put_node(view, b, {{20, 40}, {220, 91}});
  put_node(view, a, {{40, 60}, {240, 111}});
  ASSERT_EQ(drop(b, db), std::nullopt);
  Id realization = *node(b).nesting;
  EXPECT_EQ(rel(realization).kind.kind, RelationshipKind::Realization);

  // The target is table b, not the database; a ends up under b's parent.
  EXPECT_EQ(drop(a, b), std::nullopt);
  EXPECT_EQ(node(a).parent, db);
  ASSERT_TRUE(node(a).nesting);
  const Relationship& r = rel(*node(a).nesting);
  EXPECT_EQ(r.source, a);
  EXPECT_EQ(r.target, db);
  // A nested table still gets a connection for its realization in the view.
  EXPECT_NE(find_connection(view, r.id), nullptr);
  EXPECT_EQ(find_connection(view, r.id)->routing, Routing::Orthogonal);

  // Dropped again on its own database: nothing changes.
  std::size_t count = model.relationships.size();
  EXPECT_EQ(drop(a, db), std::nullopt);
  EXPECT_EQ(model.relationships.size(), count);
}

TEST_F(ErdTest, LeavingADatabaseDropsTheRealizationUnlessKept) {
  put_node(view, db, {{0, 0}, {420, 260}});
  put_node(view, a, {{40, 60}, {240, 111}});
  put_node(view, b, {{400, 400}, {600, 451}});
  drop(a, db);
  Id realization = *node(a).nesting;

  drop(a, b);  // b lies in no database
  EXPECT_EQ(node(a).parent, std::nullopt);
  EXPECT_EQ(node(a).nesting, std::nullopt);
  EXPECT_EQ(find_connection(view, realization), nullptr);
  EXPECT_EQ(find_relationship(model, realization), nullptr);

  drop(a, db);
  // The first realization was deleted on leaving, so the second drop made another one and its id
  // has to be fetched again.
  realization = *node(a).nesting;
  drop(a, std::nullopt, {realization});
  EXPECT_EQ(node(a).parent, std::nullopt);
  // Keeping concerns the model alone: the connection goes from the view either way.
  EXPECT_EQ(find_connection(view, realization), nullptr);
  EXPECT_NE(find_relationship(model, realization), nullptr);
}

TEST_F(ErdTest, ADatabaseIsNeverNested) {
  put_node(view, db, {{0, 0}, {420, 260}});
  put_node(view, other_db, {{10, 10}, {100, 100}});
  // No message comes back; the nesting is simply not made, even though the rectangle lies inside
  // db.
  EXPECT_EQ(drop(other_db, db), std::nullopt);
  EXPECT_EQ(node(other_db).parent, std::nullopt);
  EXPECT_TRUE(model.relationships.empty());
}

TEST_F(ErdTest, ConnectionsOfAPlacedTable) {
  Id assoc = *add_relationship(model, RelationshipType::association(false), b, a);
  Id real = *add_relationship(model, RelationshipType::of(RelationshipKind::Realization), a, db);
  // Joins a table to a database but is no realization, so it gets no connection below.
  Id unrelated = *add_relationship(model, RelationshipType::association(false), a, db);
  put_node(view, b);
  put_node(view, db);
  put_node(view, a);
  PlacementLookups lookups(view, std::span<const Id>(&a, 1));
  add_erd_connections_for_table(model, view, a, lookups);
  ASSERT_EQ(view.connections.size(), 2u);
  EXPECT_EQ(view.connections[0].relationship, assoc);
  EXPECT_EQ(view.connections[1].relationship, real);
  EXPECT_EQ(view.connections[1].routing, Routing::Orthogonal);
  EXPECT_EQ(find_connection(view, unrelated), nullptr);
}

TEST_F(ErdTest, FittingSizesTablesAndRaisesDatabases) {
  find_element_mut(model, b)->columns = {new_column(0), new_column(1), new_column(2), new_column(3)};
  put_node(view, db, {{0, 100}, {420, 400}});
  put_node(view, a, {{20, 130}, {100, 140}}, db);
  put_node(view, b, {{20, 200}, {320, 300}}, db);
  fit_erd_tables(model, view);
  EXPECT_EQ(node(a).rect, (Rect{{20, 130}, {140, 181}}));  // no columns: one row high, at least 120 wide
  // Four columns make 108 high against 51 for a single row, which is 19 for each of the three
  // extra rows. The width of 300 exceeds the minimum and stays.
  EXPECT_EQ(node(b).rect, (Rect{{20, 200}, {320, 308}}));
  EXPECT_EQ(node(db).rect.min.y, 100);  // 30 above the topmost table
  EXPECT_EQ(node(db).rect.max.x, 420);

  // Index 1 is table a, the second node put in the view. With its top at 100, the database has to
  // rise to 100 - 30 = 70.
  view.nodes[1].rect = {{20, 100}, {140, 151}};
  fit_erd_tables(model, view);
  EXPECT_EQ(node(db).rect.min.y, 70);
  // Fitting a view that already fits must change nothing, or repeated calls would make the diagram
  // creep.
  Diagram fitted = view;
  fit_erd_tables(model, view);
  EXPECT_EQ(view, fitted);
}

TEST_F(ErdTest, TablesOfADatabaseInNameOrderOnce) {
  Id order = add_element(model, Artifact, "order");
  Id klant = add_element(model, Artifact, "Klant");
  Id adres = add_element(model, Artifact, "adres");
  for (const Id& t : {order, klant, adres, klant})
    add_relationship(model, RelationshipType::of(RelationshipKind::Realization), t, db);
  add_relationship(model, RelationshipType::of(RelationshipKind::Realization), a, other_db);
  // Klant was passed twice but is listed once, and table a belongs to the other database. The
  // order ignores case: by character code, "Klant" would come before "adres".
  EXPECT_EQ(tables_of_database(model, db), (std::vector<Id>{adres, klant, order}));
}

}  // namespace
}  // namespace vel::erd_tables_test
