/*
 * Exercises the reading of exchange-format text into a document: which elements, relationships,
 * views and folders arise, which records are left out, and which texts are refused as a whole.
 * Inline records are wrapped by exchange_model and read through import_ok; texts that must be
 * refused go to read_ameff, so that the error can be compared. The file's identifiers are not
 * looked up in the result: the checks find records by element name or by position, which follows
 * the order in the file. The last test covers float_attribute on its own, without a document.
 */
#include "interchange/ameff_reader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "interchange/ameff_test_support.hpp"
#include "interchange/xml_tree.hpp"
#include "model/relationship_rules.hpp"
#include "model/text/id_text.hpp"

namespace vel {
namespace {

using test::exchange_model;
using test::import_ok;
using ::testing::ElementsAre;

// Returns the first element with this name. The result is a reference, so a failed search still
// has to refer to something: it records a test failure and hands out a blank static element that
// outlives the call, which lets the remaining checks run.
const Element& element_named(const Document& doc, std::string_view name) {
  for (const auto& e : doc.model.elements)
    if (e.name == name) return e;
  ADD_FAILURE() << "no element " << name;
  static const Element none;
  return none;
}

// Goes from name to element to node, because a node refers to its element by id. The reader keeps
// one node per element in a view, so the id is enough to find it.
const Node* node_of(const Diagram& view, const Document& doc, std::string_view name) {
  return find_node(view, element_named(doc, name).id);
}

TEST(AmeffReader, FixturesOfAnotherToolImportWithTheirSkips) {
  // messages counts the records reported as left out, so a 0 states that the file was imported
  // without any such notice.
  struct Case {
    std::string file;
    std::size_t elements, relationships, views, messages;
  } cases[] = {
      {"Basic_Model.xml", 2, 1, 1, 0},
      {"Basic_Model_Metadata.xml", 2, 1, 1, 0},
      {"Basic_Model_Organization.xml", 2, 1, 1, 0},
      {"Basic_Model_Properties.xml", 2, 1, 1, 0},
      {"Model_View.xml", 5, 5, 1, 0},
      {"location.xml", 3, 2, 1, 0},
      // A Gap, and three relationships that end on a relationship, which the repository cannot hold.
      {"everything.xml", 60, 21, 2, 4},
  };
  for (const auto& c : cases) {
    AmeffImport imported = import_ok(test::read_fixture(c.file));
    const Document& doc = imported.document;
    EXPECT_EQ(doc.model.elements.size(), c.elements) << c.file;
    EXPECT_EQ(doc.model.relationships.size(), c.relationships) << c.file;
    EXPECT_EQ(doc.diagrams.size(), c.views) << c.file;
    EXPECT_EQ(imported.messages.size(), c.messages) << c.file;
  }
  AmeffImport everything = import_ok(test::read_fixture("everything.xml"));
  // Stops here on any other count, since the checks below index up to messages[3].
  ASSERT_EQ(everything.messages.size(), 4u);
  EXPECT_EQ(everything.messages[0], "Gap \"Gap\" overgeslagen (bestaat niet in ArchiMate 4)");
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_THAT(everything.messages[i],
                ::testing::MatchesRegex("relatie overgeslagen: element .* bestaat niet"));
}

TEST(AmeffReader, ViewsOfAFixtureKeepTheirLayout) {
  AmeffImport imported = import_ok(test::read_fixture("location.xml"));
  const Document& doc = imported.document;
  EXPECT_EQ(doc.model.name, "location");
  const Diagram& view = doc.diagrams[0];
  EXPECT_EQ(view.name, "Default View");
  ASSERT_EQ(view.nodes.size(), 3u);
  // The position and size in the file become two corners: a node of 120 by 55 at (210, 160) ends
  // at (330, 215).
  EXPECT_EQ(node_of(view, doc, "B")->rect, (Rect{{210, 160}, {330, 215}}));
  ASSERT_EQ(view.connections.size(), 2u);
  EXPECT_EQ(view.connections[0].routing, Routing::Manual);
  EXPECT_THAT(view.connections[0].bendpoints, ElementsAre(Point{108, 180}));
  EXPECT_EQ(element_named(doc, "A").kind, ElementType::ApplicationComponent);
}

TEST(AmeffReader, RecordsThatCannotBeKeptAreSkippedWithTheirMessages) {
  // r3 below tests something only while the rules forbid Triggering from a Goal to a Business
  // Actor. Should that rule change, the test stops here with the cause instead of failing later on
  // a count of relationships.
  ASSERT_FALSE(is_relationship_allowed(RelationshipType::of(RelationshipKind::Triggering), ElementType::Goal,
                                       ElementType::BusinessActor));
  // Of the six elements two stay. The Gap is reported, while the ones without identifier or type,
  // and the empty one, vanish without a message. r2 has a type that yields no relationship and is
  // dropped just as silently.
  AmeffImport imported = import_ok(exchange_model(R"(
<elements>
  <element identifier="gap" xsi:type="Gap"><name>Kloof</name></element>
  <element xsi:type="BusinessActor"><name>zonder identifier</name></element>
  <element identifier="no-type"><name>zonder type</name></element>
  <element/>
  <element identifier="goal" xsi:type="Goal"><name>Doel</name></element>
  <element identifier="actor" xsi:type="BusinessActor"><name>Actor</name></element>
</elements>
<relationships>
  <relationship identifier="r1" source="gap" target="actor" xsi:type="Serving"/>
  <relationship identifier="r2" source="goal" target="actor" xsi:type="UsedBy"/>
  <relationship identifier="r3" source="goal" target="actor" xsi:type="Triggering"/>
  <relationship identifier="r4" source="goal" target="actor" xsi:type="Association"/>
  <relationship identifier="r5" source="r4" target="actor" xsi:type="Association"/>
  <relationship identifier="r7" source="actor" target="r4" xsi:type="Association"/>
  <relationship identifier="r6" target="actor" xsi:type="Flow"/>
</relationships>)"));
  const Document& doc = imported.document;
  ASSERT_EQ(doc.model.elements.size(), 2u);
  ASSERT_EQ(doc.model.relationships.size(), 1u);
  // Messages follow the order of the file, so r7 comes before r6. r1 refers to an element that was
  // itself skipped and r6 has no source at all; both are reported as a missing end. r5 and r7
  // refer to r4, which is a relationship and no element, so their message names that identifier.
  EXPECT_THAT(
      imported.messages,
      ElementsAre("Gap \"Kloof\" overgeslagen (bestaat niet in ArchiMate 4)",
                  "Serving overgeslagen: bron of doel ontbreekt",
                  "relatie overgeslagen: Triggering van Goal naar Business Actor is niet toegestaan",
                  "relatie overgeslagen: element r4 bestaat niet",  // the file's identifier of the end
                  "relatie overgeslagen: element r4 bestaat niet",
                  "Flow overgeslagen: bron of doel ontbreekt"));
}

TEST(AmeffReader, KindsAttributesAndProperties) {
  // The property definitions stand after the elements and relationships that use them, so a
  // reference such as k cannot be resolved in a single pass from top to bottom. A definition
  // counts by its name, whatever its case or outer blanks: KOSTEN sets the cost. Anders matches no
  // field and is ignored.
  AmeffImport imported = import_ok(exchange_model(R"(
<elements>
  <element identifier="a" xsi:type="ApplicationComponent"><name> App </name>
    <documentation>  Uitleg
regel 2 </documentation>
    <properties>
      <property propertyDefinitionRef="k"><value>€ 1.234,56</value></property>
      <property propertyDefinitionRef="e"><value> Jan </value></property>
      <property propertyDefinitionRef="c"><value>HOOG</value></property>
      <property propertyDefinitionRef="x"><value>genegeerd</value></property>
    </properties>
  </element>
  <element identifier="b" xsi:type="DataObject"><name>Data</name>
    <properties>
      <property propertyDefinitionRef="k"><value>ca. 300</value></property>
      <property propertyDefinitionRef="c"><value>hoog</value></property>
      <property propertyDefinitionRef="c"><value>heel hoog</value></property>
    </properties>
  </element>
  <element identifier="c" xsi:type="DataObject"><name>Data 2</name>
    <properties><property propertyDefinitionRef="k"><value>onbekend</value></property></properties>
  </element>
  <element identifier="j" xsi:type="OrJunction"/>
  <element identifier="j2" xsi:type="Junction"/>
</elements>
<relationships>
  <relationship identifier="r1" source="a" target="b" xsi:type="Access"/>
  <relationship identifier="r2" source="a" target="b" xsi:type="Access" accessType="ReadWrite"/>
  <relationship identifier="r3" source="a" target="b" xsi:type="Association" isDirected="true">
    <name>gericht</name>
    <properties>
      <property propertyDefinitionRef="k"><value>R</value></property>
      <property propertyDefinitionRef="r"><value>consulted</value></property>
      <property propertyDefinitionRef="r"><value>A</value></property>
    </properties>
  </relationship>
  <relationship identifier="r4" source="a" target="b" xsi:type="Association" isDirected="false"/>
</relationships>
<propertyDefinitions>
  <propertyDefinition identifier="k" type="number"><name> KOSTEN </name></propertyDefinition>
  <propertyDefinition identifier="e" type="string"><name>Eigenaar</name></propertyDefinition>
  <propertyDefinition identifier="c" type="string"><name>kriticiteit</name></propertyDefinition>
  <propertyDefinition identifier="r" type="string"><name>RACI</name></propertyDefinition>
  <propertyDefinition identifier="x" type="string"><name>Anders</name></propertyDefinition>
</propertyDefinitions>)"));
  const Document& doc = imported.document;
  const Element& app = element_named(doc, "App");
  // Outer blanks go, but the line break inside the text stays.
  EXPECT_EQ(app.documentation, "Uitleg\nregel 2");
  // The amount is in Dutch notation: in 1.234,56 the dot groups the thousands and the comma starts
  // the decimals. The euro sign is passed over.
  EXPECT_EQ(app.cost, 1234.56);
  EXPECT_EQ(app.owner, "Jan");
  EXPECT_EQ(app.criticality, Criticality::High);
  const Element& data = element_named(doc, "Data");
  EXPECT_EQ(data.cost, 0.3);
  // Of two values for the criticality the later one counts: hoog alone would give High, but heel
  // hoog is no known level and leaves the field empty.
  EXPECT_EQ(data.criticality, std::nullopt);
  // Text without a digit gives no cost, which is something else than a cost of 0.
  EXPECT_EQ(element_named(doc, "Data 2").cost, std::nullopt);
  ASSERT_EQ(doc.model.elements.size(), 5u);
  // Junctions are found by position, as they have no name here. OrJunction is no kind of its own
  // but a Junction with a flag set.
  EXPECT_EQ(doc.model.elements[3].kind, ElementType::Junction);
  EXPECT_TRUE(doc.model.elements[3].or_junction);
  EXPECT_FALSE(doc.model.elements[4].or_junction);
  EXPECT_EQ(doc.model.elements[3].name, "");
  const auto& r = doc.model.relationships;
  ASSERT_EQ(r.size(), 4u);
  // Without an accessType the relationship is plain Access.
  EXPECT_EQ(r[0].kind, RelationshipType::access_of(AccessKind::Access));
  EXPECT_EQ(r[1].kind, RelationshipType::access_of(AccessKind::ReadWrite));
  EXPECT_EQ(r[2].kind, RelationshipType::association(true));
  EXPECT_EQ(r[2].name, "gericht");
  // The value may be the whole word in lower case. Here the earlier value stands: the A that
  // follows does not replace it, unlike with the criticality above.
  EXPECT_EQ(r[2].raci, RaciLetter::Consulted);
  EXPECT_EQ(r[3].kind, RelationshipType::association(false));
}

TEST(AmeffReader, NodesConnectionsAndTheNestingPass) {
  // n5 lies inside a label and inside the node of a Gap, neither of which yields a node. The
  // reader still descends into them, which is how B gets into the view. k3 refers to a
  // relationship that does not exist and yields no connection.
  AmeffImport imported = import_ok(exchange_model(R"(
<elements>
  <element identifier="g" xsi:type="Grouping"><name>G</name></element>
  <element identifier="a" xsi:type="BusinessActor"><name>A</name></element>
  <element identifier="b" xsi:type="BusinessActor"><name>B</name></element>
  <element identifier="s" xsi:type="BusinessService"><name>S</name></element>
  <element identifier="gap" xsi:type="Gap"><name>Gat</name></element>
</elements>
<relationships>
  <relationship identifier="c1" source="g" target="a" xsi:type="Composition"/>
  <relationship identifier="c2" source="g" target="a" xsi:type="Aggregation"/>
  <relationship identifier="v1" source="g" target="s" xsi:type="Serving"/>
  <relationship identifier="b1" source="b" target="g" xsi:type="Association"/>
  <relationship identifier="rev" source="a" target="g" xsi:type="Aggregation"/>
</relationships>
<views><diagrams>
  <view identifier="v" xsi:type="Diagram"><name>Plaat</name>
    <node identifier="n1" elementRef="g" xsi:type="Element" x="-40" y="10.5" w="300" h="3">
      <node identifier="n2" elementRef="a" xsi:type="Element" x="10" y="20" w="100" h="50"/>
      <node identifier="n3" elementRef="s" xsi:type="Element" x="10" y="80" w="100" h="50"/>
      <node identifier="lbl" xsi:type="Label" x="1" y="1" w="1" h="1">
        <node identifier="n4" elementRef="gap" xsi:type="Element">
          <node identifier="n5" elementRef="b" xsi:type="Element" x="5" y="5" w="50" h="50"/>
        </node>
      </node>
    </node>
    <node identifier="n6" elementRef="a" xsi:type="Element" x="900" y="900" w="10" h="10"/>
    <connection identifier="k1" relationshipRef="c1" xsi:type="Relationship" source="x" target="y"/>
    <connection identifier="k2" relationshipRef="c1" xsi:type="Relationship">
      <bendpoint x="1" y="2"/><bendpoint x="3.5" y="nope"/>
    </connection>
    <connection identifier="k3" relationshipRef="missing" xsi:type="Relationship"/>
    <connection identifier="k4" relationshipRef="b1" xsi:type="Relationship"/>
  </view>
</diagrams></views>)"));
  const Document& doc = imported.document;
  ASSERT_EQ(doc.diagrams.size(), 1u);
  const Diagram& view = doc.diagrams[0];
  EXPECT_EQ(view.name, "Plaat");
  ASSERT_EQ(view.nodes.size(), 4u);  // the second node of A is left out
  const Node* g = node_of(view, doc, "G");
  // The right edge is x + w, thus -40 + 300 = 260. The height of 3 is raised to 10, which puts the
  // lower edge at 10.5 + 10 = 20.5.
  EXPECT_EQ(g->rect, (Rect{{-40, 10.5f}, {260, 20.5f}}));
  const Node* a = node_of(view, doc, "A");
  // Positions in the file are absolute: A's node is written inside G's, yet its corner stays at
  // (10, 20) and is not shifted by G's (-40, 10.5).
  EXPECT_EQ(a->rect, (Rect{{10, 20}, {110, 70}}));
  // Lying inside another node is not enough to become its child; the two elements also need a
  // fitting relationship. G and A are joined by Composition and Aggregation.
  EXPECT_EQ(a->parent, g->element);
  // c1 is drawn, so the nesting stands for the first candidate not drawn yet.
  EXPECT_EQ(a->nesting, doc.model.relationships[1].id);
  // Serving does not count as nesting, so S stands on its own although its node is written inside
  // G's.
  EXPECT_EQ(node_of(view, doc, "S")->parent, std::nullopt);
  // B lies in the node of a skipped element, and so in G's node, but only an Association joins them.
  EXPECT_EQ(node_of(view, doc, "B")->parent, std::nullopt);
  // k1 and k2 both draw c1 and become one connection, and k4 draws b1. The third is not in the
  // file: it is added for the Aggregation that stands for A's nesting, after those that were read.
  ASSERT_EQ(view.connections.size(), 3u);
  EXPECT_EQ(view.connections[0].relationship, doc.model.relationships[0].id);
  EXPECT_EQ(view.connections[0].routing, Routing::Straight);
  // The points come from k2. Its second one has a y that is no number, which reads as 0.
  EXPECT_THAT(view.connections[0].bendpoints, ElementsAre(Point{1, 2}, Point{3.5f, 0}));
  EXPECT_EQ(view.connections[1].relationship, doc.model.relationships[3].id);
  EXPECT_EQ(view.connections[2].relationship, doc.model.relationships[1].id);
  EXPECT_EQ(view.connections[2].routing, Routing::Straight);
}

TEST(AmeffReader, OrganizationsFileViewsInFoldersThatHoldThem) {
  // The organizations stand before the views here, so their references point forward to records
  // that come later. The item labelled Views is the root of the view tree and becomes no folder
  // itself; Elementen gives none either.
  AmeffImport imported = import_ok(exchange_model(R"(
<organizations>
  <item><label>Elementen</label><item identifierRef="e"/></item>
  <item><label>Views</label>
    <item identifierRef="v0"/>
    <item><label>Map</label>
      <item><label>Leeg</label><item identifierRef="e"/></item>
      <item><label>Diep</label><item><label>Dieper</label><item identifierRef="v1"/></item></item>
    </item>
  </item>
</organizations>
<elements><element identifier="e" xsi:type="Goal"><name>Doel</name></element></elements>
<views><diagrams>
  <view identifier="v0" xsi:type="Diagram"><name>Nul</name></view>
  <view identifier="v1" xsi:type="Diagram"><name>Een</name></view>
  <view identifier="v2" xsi:type="Diagram"><name>Twee</name></view>
</diagrams></views>)"));
  const Document& doc = imported.document;
  // Map, Diep and Dieper remain. Leeg holds only a reference to an element and is left out. Diep
  // has no view directly in it but must stay, because Dieper, which holds v1, needs it as its
  // parent.
  ASSERT_EQ(doc.folders.size(), 3u);
  EXPECT_EQ(doc.folders[0].name, "Map");
  EXPECT_EQ(doc.folders[0].parent, std::nullopt);
  EXPECT_EQ(doc.folders[1].name, "Diep");
  EXPECT_EQ(doc.folders[1].parent, doc.folders[0].id);
  EXPECT_EQ(doc.folders[2].name, "Dieper");
  EXPECT_EQ(doc.folders[2].parent, doc.folders[1].id);
  // v0 lies directly under the root and v2 is in no item at all; both end up without a folder.
  EXPECT_EQ(doc.diagrams[0].folder, std::nullopt);
  EXPECT_EQ(doc.diagrams[1].folder, doc.folders[2].id);
  EXPECT_EQ(doc.diagrams[2].folder, std::nullopt);
}

TEST(AmeffReader, ViewsOutsideTheDiagramsWrapperGiveTheDefaultView) {
  // The view Los is ignored, as it lacks the diagrams element around it. With no view read from
  // the file the document gets a default one, so the list of diagrams is not empty.
  AmeffImport imported =
      import_ok(exchange_model(R"(<views><view identifier="v"><name>Los</name></view></views>)"));
  ASSERT_EQ(imported.document.diagrams.size(), 1u);
  EXPECT_EQ(imported.document.diagrams[0].name, "Standaardview");
  EXPECT_EQ(imported.document.diagrams[0].notation, Notation::ArchiMate);
}

TEST(AmeffReader, RefusesTextsThatAreNoExchangeModel) {
  // The texts are passed without a wrapper, since their outermost element is what decides. An XML
  // declaration alone gives no element to judge and is answered like an empty text, whereas html
  // is an element but the wrong one.
  struct Case {
    std::string text, message;
  } cases[] = {
      {"", "leeg bestand"},
      {"<?xml version=\"1.0\"?>", "leeg bestand"},
      {"<html><body/></html>", "dit is geen ArchiMate Exchange Format-bestand"},
      // An unclosed root ends the reading at its last child.
      {"<model><name>x</name>", "dit is geen ArchiMate Exchange Format-bestand"},
      {"<model>", "leeg bestand"},
      {"<model></model></model>", "ongeldige XML: te veel sluittags"},
  };
  for (const auto& c : cases) {
    auto r = read_ameff(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error(), c.message) << c.text;
  }
}

// Version 2.1 has its own namespace, with or without a prefix; version 3 files read as before.
TEST(AmeffReader, VersionTwoPointOneIsRefusedByName) {
  const std::string refusal =
      "dit is een ArchiMate Exchange Format-bestand van versie 2.1; alleen versie 3 wordt gelezen";
  // The first model declares the namespace without a prefix, the second with the prefix a and a
  // slash at the end. Neither makes a difference.
  const char* old_models[] = {
      R"(<model xmlns="http://www.opengroup.org/xsd/archimate" identifier="m"><elements>
           <element identifier="e" xsi:type="BusinessActor"><label xml:lang="nl">Klant</label></element>
         </elements></model>)",
      R"(<a:model xmlns:a="http://www.opengroup.org/xsd/archimate/" identifier="m"/>)",
  };
  for (const char* text : old_models) {
    auto read = read_ameff(text);
    ASSERT_FALSE(read.ok()) << text;
    EXPECT_EQ(read.error(), refusal);
  }
  // The version 3 namespace begins with the same characters as that of 2.1, so comparing only the
  // beginning would refuse this model too.
  EXPECT_TRUE(read_ameff(R"(<a:model xmlns:a="http://www.opengroup.org/xsd/archimate/3.0/"/>)").ok());
  // A model that names no namespace is read as well: the refusal depends on finding the old one,
  // not on missing the new one.
  EXPECT_TRUE(read_ameff("<model/>").ok());
}

TEST(AmeffReader, HostileInputsGiveMessagesAndNeverCrash) {
  // Opening and closing tags are in balance, so the text can only fail on its depth. 5000 is well
  // past the limit of 1000 that the message names. Such a limit matters to code that walks the
  // tree recursively, as each level takes up stack.
  std::string deep_nodes;
  for (int i = 0; i < 5000; ++i) deep_nodes += "<node identifier=\"n\" elementRef=\"e\">";
  for (int i = 0; i < 5000; ++i) deep_nodes += "</node>";
  auto deep =
      read_ameff(exchange_model("<views><diagrams><view>" + deep_nodes + "</view></diagrams></views>"));
  ASSERT_FALSE(deep.ok());
  // rfind from position 0 matches only at the very start, so whatever follows in the message does
  // not matter.
  EXPECT_EQ(deep.error().rfind("ongeldige XML: meer dan 1000 elementen in elkaar", 0), 0u);

  std::string deep_items;
  // The same depth through the organizations, where each level also holds a label.
  for (int i = 0; i < 5000; ++i) deep_items += "<item><label>x</label>";
  for (int i = 0; i < 5000; ++i) deep_items += "</item>";
  auto items = read_ameff(exchange_model("<organizations>" + deep_items + "</organizations>"));
  ASSERT_FALSE(items.ok());
  EXPECT_EQ(items.error().rfind("ongeldige XML: ", 0), 0u);

  // Ten levels of ten references each: expanded, the name would hold 10^10 letters.
  std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE model [\n<!ENTITY a \"aaaaaaaaaa\">\n";
  // Each entity consists of ten references to the one before: a holds ten letters, b ten times a
  // and so 100, c 1000. The text itself stays small; only expanding it would make it grow.
  for (char e = 'b'; e <= 'k'; ++e) {
    std::string refs;
    for (int i = 0; i < 10; ++i) refs += std::string("&") + char(e - 1) + ";";
    bomb += std::string("<!ENTITY ") + e + " \"" + refs + "\">\n";
  }
  // This entity refers to a file outside the text. The empty name expected below shows that none
  // of that file's content ends up in the model.
  bomb += "<!ENTITY ext SYSTEM \"file:///etc/passwd\">\n]>\n";
  bomb +=
      "<model><name>&k;&ext;</name><elements><element identifier=\"x\" xsi:type=\"Goal\"><name>&k;</name>"
      "</element></elements></model>";
  // The import succeeds, as the declarations are passed over rather than refused. The references
  // leave nothing behind, neither an expansion nor their own text, so both names are empty while
  // the element itself is kept.
  AmeffImport imported = import_ok(bomb);
  EXPECT_EQ(imported.document.model.name, "");
  ASSERT_EQ(imported.document.model.elements.size(), 1u);
  EXPECT_EQ(imported.document.model.elements[0].name, "");
}

TEST(FloatAttribute, DecimalNumbersWithinTheFloatRange) {
  // Values past the range end at this largest finite float, with their own sign, and not at
  // infinity.
  constexpr float big = std::numeric_limits<float>::max();
  // The whole value has to be a decimal number: one sign at most, digits with at most one dot, and
  // a complete exponent if there is one. Other text gives 0, and so does a blank at either end.
  // Too large is clamped, as with 1e39 or a 1 followed by 400 zeros; too small becomes 0, as with
  // 1e-400.
  struct Case {
    std::string value;
    float number;
  } cases[] = {
      {"12", 12},
      {"-3.5", -3.5f},
      {"+2.5", 2.5f},
      {"1e2", 100},
      {".5", 0.5f},
      {"5.", 5},
      {"1e39", big},
      {"-1e400", -big},
      {"1e-400", 0},
      {"1" + std::string(400, '0'), big},
      {" 5", 0},
      {"5 ", 0},
      {"abc", 0},
      {"nan", 0},
      {"inf", 0},
      {"1e", 0},
      {"0x10", 0},
      {"", 0},
      {"--1", 0},
      {"1.2.3", 0},
      {"+12", 12},
      {"-120", -120},
      {"123456789", 123456789.0f},
      {"1234567891", 1234567891.0f},
      {"-", 0},
      {"+", 0},
  };
  for (const auto& c : cases) {
    XmlAttribute x{"x", c.value};
    // The node takes its attributes as a pointer and a count, so x has to live at least as long as
    // the node.
    XmlNode node{"node", {&x, 1}, {}, {}};
    // The comparison is exact, so the parser must round to the same float as the compiler:
    // 123456789 does not fit a float and becomes 123456792 on both sides.
    EXPECT_EQ(float_attribute(node, "x"), c.number) << c.value;
  }
  // A missing attribute reads as 0 just like an unreadable one, so a caller cannot tell the two
  // apart by the result.
  EXPECT_EQ(float_attribute(XmlNode{}, "x"), 0);
}

}  // namespace
}  // namespace vel
