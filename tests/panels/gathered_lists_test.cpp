/*
 * Checks the functions that gather from a document what lists, choices and palettes offer:
 * repository rows per layer and notation, search hits, views, relationships, actors, databases and
 * RACI parties. The fixture tests fill a small document through helpers and compare whole results,
 * order included. Several inputs hold something that must be left out, such as an element of
 * another kind or an id that has no element. The palette and grid tests need no document.
 */
#include "panels/gathered_lists.hpp"

#include <gtest/gtest.h>

#include "model/document_revision.hpp"
#include "model/view_builder.hpp"
#include "panels/element_lists.hpp"

namespace vel {
namespace {

using test::put_node;
using test::put_relationship;

struct Gathered : ::testing::Test {
  Document doc = new_document();
  // Refers into doc, so doc has to be declared, and thereby built, first. A change made through
  // either name is seen through both.
  Model& model = doc.model;

  Id add(ElementType kind, const char* name) { return add_element_from_str(model, kind, name); }
  // The id must be in the model, since the result of the lookup is dereferenced unchecked.
  const Element& element(const Id& id) { return *find_element(model, id); }
  // The names of the repository list's group of the layer, worked out afresh.
  std::vector<std::string> listed(Layer layer, Notation notation, const SearchState* search = nullptr) {
    ElementLists lists;
    lists.refresh(model, DocumentRevision(), notation, search);
    std::vector<std::string> names;
    for (const Id& id : lists.group_ids(layer)) names.push_back(element(id).name);
    return names;
  }
};

TEST_F(Gathered, RepositoryListKeepsTheLayerAndTheKindsOfTheNotation) {
  add(ElementType::BusinessActor, "Klant");
  add(ElementType::Process, "Bestellen");
  add(ElementType::Role, "Verkoper");
  add(ElementType::DataObject, "Order");
  add(ElementType::Artifact, "orders.db");
  add(ElementType::Node, "Server");
  struct Case {
    Layer layer;
    Notation notation;
    std::vector<std::string> expected;
  };
  // Names are sorted without regard to capitals: "orders.db" stands before "Server", while by
  // bytes 'S' (53) would precede 'o' (6F). A notation can also drop kinds within a layer, as Erd
  // does with the Node and Organigram with the Process.
  Case cases[] = {
      {Layer::Business, Notation::ArchiMate, {"Klant"}},
      {Layer::Common, Notation::ArchiMate, {"Bestellen", "Verkoper"}},
      {Layer::Technology, Notation::ArchiMate, {"orders.db", "Server"}},
      {Layer::Technology, Notation::Erd, {"orders.db"}},
      {Layer::Application, Notation::Erd, {"Order"}},
      {Layer::Common, Notation::Organigram, {"Verkoper"}},
      {Layer::Business, Notation::Organigram, {"Klant"}},
      {Layer::Common, Notation::Raci, {"Bestellen", "Verkoper"}},
      {Layer::Technology, Notation::Raci, {}},
      {Layer::Technology, Notation::Bpmn, {"orders.db"}},
      {Layer::Common, Notation::Dmn, {"Bestellen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.layer) << " " << static_cast<int>(c.notation));
    EXPECT_EQ(listed(c.layer, c.notation), c.expected);
  }
}

TEST_F(Gathered, SearchNarrowsTheRepositoryListAndTheHits) {
  Id klant = add(ElementType::BusinessActor, "Klant");
  Id leverancier = add(ElementType::BusinessActor, "Leverancier");
  Id klantdienst = add(ElementType::Service, "Klantdienst");
  const SearchState query{.query = "klant"};
  // Klantdienst matches too, but its kind belongs to another layer, so the Business group shows
  // one name while the hits below hold both, in model order.
  EXPECT_EQ(listed(Layer::Business, Notation::ArchiMate, &query), std::vector<std::string>{"Klant"});
  ElementLists lists;
  lists.refresh(model, DocumentRevision(), Notation::ArchiMate, &query);
  EXPECT_EQ(lists.model_hits(), (std::vector<Id>{klant, klantdienst}));
  const ElementSearch search(query);

  Id gone = new_id();
  std::vector<Id> hits = {klantdienst, gone, leverancier, klant};
  // Filtering keeps the order it is given, here the reverse of the model's, and drops both the id
  // without an element and the element that does not match.
  filter_search_hits(hits, doc, search);
  EXPECT_EQ(hits, (std::vector<Id>{klantdienst, klant}));
}

TEST_F(Gathered, ViewsShowingAnElementInViewOrder) {
  Id klant = add(ElementType::BusinessActor, "Klant");
  doc.diagrams.push_back(new_diagram("Tweede"));
  doc.diagrams.push_back(new_diagram("Derde"));
  // The later view gets its node first, so the expected result follows the views and not the order
  // of placing.
  put_node(doc.diagrams[2], klant);
  put_node(doc.diagrams[0], klant);
  EXPECT_EQ(views_showing_element(doc.diagrams, klant), (std::vector<std::size_t>{0, 2}));
  EXPECT_TRUE(views_showing_element(doc.diagrams, new_id()).empty());
}

TEST_F(Gathered, RelationRowsOfAnElement) {
  Id klant = add(ElementType::BusinessActor, "Klant");
  Id rol = add(ElementType::Role, "Koper");
  Id proces = add(ElementType::Process, "Bestellen");
  Id assigned = put_relationship(model, RelationshipKind::Assignment, klant, rol);
  put_relationship(model, RelationshipKind::Assignment, rol, proces);  // not the element's
  Id serving = put_relationship(model, RelationshipKind::Serving, proces, klant);
  Id self = put_relationship(model, RelationshipKind::Association, klant, klant);
  put_relationship(model, RelationshipKind::Flow, klant, new_id());  // the other end is gone
  // The flag is true when the element is the source, and the kind and name in a row are those of
  // the other end. The association with itself gives one row, as outgoing.
  EXPECT_EQ(
      collect_relation_rows(model.relationships, klant, doc),
      (std::vector<RelationRow>{
          {true, RelationshipType::of(RelationshipKind::Assignment), ElementType::Role, assigned, "Koper"},
          {false, RelationshipType::of(RelationshipKind::Serving), ElementType::Process, serving,
           "Bestellen"},
          {true, RelationshipType::of(RelationshipKind::Association), ElementType::BusinessActor, self,
           "Klant"},
      }));
}

TEST_F(Gathered, ChoicesOfActorsDatabasesAndKinds) {
  Id directie = add(ElementType::BusinessActor, "Directie");
  Id rol = add(ElementType::Role, "Rol");
  Id verkoop = add(ElementType::BusinessActor, "Verkoop");
  Id db = add(ElementType::Artifact, "crm.db");
  Diagram& view = doc.diagrams[0];
  put_node(view, verkoop);
  put_node(view, rol);
  put_node(view, new_id());  // a node whose element is gone
  put_node(view, directie);
  // Of the four nodes one is left: Verkoop is the actor passed in to be excluded, Rol is no actor
  // and the third node has no element.
  EXPECT_EQ(collect_view_actors(view.nodes, doc, verkoop),
            (std::vector<ChoiceEntry>{{directie, "Directie"}}));
  EXPECT_EQ(collect_database_choices(model.elements), (std::vector<ChoiceEntry>{{db, "crm.db"}}));
  EXPECT_EQ(collect_elements_of_kind(model.elements, ElementType::BusinessActor),
            (std::vector<ChoiceEntry>{{directie, "Directie"}, {verkoop, "Verkoop"}}));
  EXPECT_TRUE(collect_elements_of_kind(model.elements, ElementType::Goal).empty());
}

TEST_F(Gathered, RaciSortKeysAndParties) {
  Id actor = add(ElementType::BusinessActor, "Émile");
  Id role = add(ElementType::Role, "Beheerder");
  add(ElementType::Process, "Bestellen");
  ElementType kinds[] = {ElementType::Role, ElementType::BusinessActor};
  auto keys = collect_kind_sort_keys(model.elements, kinds);
  // The number in a key is the place of its kind in the given array, so the role gets 0 and the
  // actor 1. The keys are lower-cased but not yet sorted: "émile" still stands before "beheerder",
  // as in the model.
  EXPECT_EQ(keys, (std::vector<KindSortKey>{{"émile", actor, 1}, {"beheerder", role, 0}}));
  EXPECT_EQ(ids_from_sort_keys(keys), (std::vector<Id>{actor, role}));

  Id gone = new_id();
  struct Case {
    bool actors;
    bool roles;
    std::vector<Id> expected;
  };
  // An id without an element goes with the roles: it stays when roles are shown and falls out when
  // only actors are.
  Case cases[] = {{true, true, {actor, role, gone}},
                  {true, false, {actor}},
                  {false, true, {role, gone}},
                  {false, false, {}}};
  for (const auto& c : cases) {
    std::vector<Id> parties = {actor, role, gone};
    filter_raci_matrix_parties(parties, doc, c.actors, c.roles);
    EXPECT_EQ(parties, c.expected) << c.actors << c.roles;
  }
}

TEST(PaletteTools, OneElementToolPerKindOfTheLayerAndAChainWithItsLead) {
  ElementType kinds[] = {ElementType::BusinessActor, ElementType::Process, ElementType::BusinessObject};
  // Process belongs to the Common layer, so three kinds give two tools.
  auto tools = palette_tools_of_layer(kinds, Layer::Business);
  EXPECT_EQ(tools, (std::vector<PaletteTool>{mode::PlaceElement{ElementType::BusinessActor},
                                             mode::PlaceElement{ElementType::BusinessObject}}));
  auto chained = chain_palette_tools(mode::AutoRelationship{}, tools);
  ASSERT_EQ(chained.size(), 3u);
  EXPECT_EQ(chained[0], PaletteTool(mode::AutoRelationship{}));
  EXPECT_EQ(chain_palette_tools(std::nullopt, tools), tools);
}

TEST(SnapPointsToGrid, RoundsToTheNearestTwentyHalvesAwayFromZero) {
  // 29.9 / 20 = 1.495 rounds to 1 and gives 20, while 30 / 20 = 1.5 rounds to 2 and gives 40. On
  // the negative side -10 / 20 = -0.5 goes to -1 and gives -20.
  Point points[] = {{29.9f, -10}, {30, 10}, {-30, 0}};
  EXPECT_EQ(snap_points_to_grid(points), (std::vector<Point>{{20, -20}, {40, 20}, {-40, 0}}));
}

}  // namespace
}  // namespace vel
