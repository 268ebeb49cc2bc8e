/*
 * Pins down the text that write_ameff produces for small documents built by hand. One test
 * compares a whole file byte for byte; the others search the text for single attributes or compare
 * the positions of two fragments to check order. Together they fix how names and properties are
 * written, how a view is shifted and rounded to whole coordinates, which connections get bend
 * points, and what the single-view form leaves out. Ids are new in each run, so expected text is
 * put together with the same id functions the vocabulary tests check.
 */
#include "interchange/ameff_writer.hpp"

#include <gtest/gtest.h>

#include "interchange/ameff_test_support.hpp"
#include "interchange/ameff_vocabulary.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/text/id_text.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

using test::put_connection;
using test::put_folder;
using test::put_node;

// Unlike put_relationship, this goes through add_relationship and its rules, so the tests can only
// use pairs of kinds that are allowed. A refusal is reported as a failure and gives an empty id.
Id relate(Model& m, RelationshipType kind, const Id& source, const Id& target) {
  auto added = add_relationship(m, kind, source, target);
  EXPECT_TRUE(added.ok());
  return added.ok() ? *added : Id{};
}

// The bend point lines of a connection, trimmed and joined by "|".
std::string bendpoint_lines(const std::string& text, const std::string& connection_id) {
  // If the connection is not in the text, find gives npos and substr throws. A connection that was
  // not written therefore fails the test instead of passing for one without bend points.
  std::istringstream lines(text.substr(text.find("<connection identifier=\"" + connection_id + "\"")));
  std::string line, found;
  std::getline(lines, line);
  // A connection without bend points closes itself on its first line. Without this return the loop
  // would run on and collect lines that belong to whatever follows.
  if (line.ends_with(" />")) return found;
  while (std::getline(lines, line) && line.find("</connection>") == std::string::npos)
    found += line.substr(line.find('<')) + "|";
  return found;
}

constexpr std::string_view header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<model xmlns=\"http://www.opengroup.org/xsd/archimate/3.0/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.opengroup.org/xsd/archimate/3.0/ "
    "http://www.opengroup.org/xsd/archimate/3.1/archimate3_Diagram.xsd\" identifier=\"id-model\">\n";

// Sections without content are left out altogether rather than written as empty tags.
TEST(AmeffWriter, EmptyModelHasOnlyItsName) {
  Document doc;
  doc.model.name = "Leeg";
  EXPECT_EQ(write_ameff(doc), std::string(header) + "  <name>Leeg</name>\n</model>\n");
}

TEST(AmeffWriter, WholeTextOfASmallModel) {
  Document doc;
  doc.model.name = "R&D <plan>";
  Model& m = doc.model;
  // An element without a name is exported under the display name of its kind, here "Business
  // Actor".
  Id actor = add_element(m, ElementType::BusinessActor, "");
  Id process = add_element(m, ElementType::Process, "Verwerk \"alles\" 'nu'");
  Id app = add_element(m, ElementType::ApplicationComponent, "App");
  Element& p = *find_element_mut(m, process);
  p.documentation = "regel 1\nregel 2";
  p.cost = 2500;
  // The blank owner yields neither a property nor a property definition; the expected text defines
  // only cost and RACI, the two that are used.
  p.owner = "  ";
  // This assignment has two effects on the text: it makes the process an ApplicationProcess, and
  // further down it is the relationship that nests the process inside the app.
  Id assigned = relate(m, RelationshipType::of(RelationshipKind::Assignment), app, process);
  Id served = relate(m, RelationshipType::of(RelationshipKind::Serving), process, actor);
  find_relationship_mut(m, served)->raci = RaciLetter::Accountable;
  Id folder = put_folder(doc, "Map");
  Diagram view = new_diagram("Plaat");
  view.folder = folder;
  // The leftmost x is -40 and the topmost y is 10, so the whole view moves by 60 and 10 to start
  // at (20, 20). The actor at (300, 300) is thus written at (360, 310), and the bend point (60,
  // 330) at (120, 340).
  put_node(view, app, {{-40, 10}, {160, 210}});
  // The width of 120.5 is written as 121. The nested node is written with view coordinates, (60,
  // 60), and not with its distance to the app.
  put_node(view, process, {{0, 50}, {120.5f, 110}}, app, assigned);
  put_node(view, actor, {{300, 300}, {420, 360}});
  // This connection must not appear in the text, because the nesting of the process in the app
  // already shows the assignment.
  put_connection(view, assigned);
  put_connection(view, served);
  // back() is the serving connection only because it was added last; adding another connection in
  // between would change the wrong one.
  view.connections.back().routing = Routing::Manual;
  view.connections.back().bendpoints = {{60, 330}};
  // "Boven" goes in first, so "Plaat" gets index 1, which returns in its view, node and connection
  // ids. In the organizations the order is different: the folder with view 1 comes before view 0,
  // which has no folder.
  doc.diagrams.push_back(new_diagram("Boven"));
  doc.diagrams.push_back(std::move(view));
  const std::string a = ameff_id(actor), pr = ameff_id(process), ap = ameff_id(app);
  // Attribute order, indentation and the space before "/>" all count in this comparison. Double
  // quotes in a name become &quot; while single quotes stay, and the line break in the
  // documentation is kept without added indentation.
  const std::string text =
      std::string(header) +
      "  <name>R&amp;D &lt;plan&gt;</name>\n"
      "  <elements>\n"
      "    <element identifier=\"" +
      a +
      "\" xsi:type=\"BusinessActor\">\n"
      "      <name>Business Actor</name>\n"
      "    </element>\n"
      "    <element identifier=\"" +
      pr +
      "\" xsi:type=\"ApplicationProcess\">\n"
      "      <name>Verwerk &quot;alles&quot; 'nu'</name>\n"
      "      <documentation>regel 1\nregel 2</documentation>\n"
      "      <properties>\n"
      "        <property propertyDefinitionRef=\"propid-kosten\"><value "
      "xml:lang=\"nl\">2500</value></property>\n"
      "      </properties>\n"
      "    </element>\n"
      "    <element identifier=\"" +
      ap +
      "\" xsi:type=\"ApplicationComponent\">\n"
      "      <name>App</name>\n"
      "    </element>\n"
      "  </elements>\n"
      "  <relationships>\n"
      "    <relationship identifier=\"" +
      ameff_id(assigned) + "\" source=\"" + ap + "\" target=\"" + pr +
      "\" xsi:type=\"Assignment\" />\n"
      "    <relationship identifier=\"" +
      ameff_id(served) + "\" source=\"" + pr + "\" target=\"" + a +
      "\" xsi:type=\"Serving\">\n"
      "      <properties>\n"
      "        <property propertyDefinitionRef=\"propid-raci\"><value xml:lang=\"nl\">A</value></property>\n"
      "      </properties>\n"
      "    </relationship>\n"
      "  </relationships>\n"
      "  <organizations>\n"
      "    <item>\n"
      "      <label xml:lang=\"nl\">Views</label>\n"
      "      <item>\n"
      "        <label xml:lang=\"nl\">Map</label>\n"
      "        <item identifierRef=\"id-view-1\"/>\n"
      "      </item>\n"
      "      <item identifierRef=\"id-view-0\"/>\n"
      "    </item>\n"
      "  </organizations>\n"
      "  <propertyDefinitions>\n"
      "    <propertyDefinition identifier=\"propid-kosten\" type=\"number\"><name "
      "xml:lang=\"nl\">Kosten</name></propertyDefinition>\n"
      "    <propertyDefinition identifier=\"propid-raci\" type=\"string\"><name "
      "xml:lang=\"nl\">RACI</name></propertyDefinition>\n"
      "  </propertyDefinitions>\n"
      "  <views>\n"
      "    <diagrams>\n"
      "      <view identifier=\"id-view-0\" xsi:type=\"Diagram\">\n"
      "        <name>Boven</name>\n"
      "      </view>\n"
      "      <view identifier=\"id-view-1\" xsi:type=\"Diagram\">\n"
      "        <name>Plaat</name>\n"
      "        <node identifier=\"" +
      ameff_node_id(1, app) + "\" elementRef=\"" + ap +
      "\" xsi:type=\"Element\" x=\"20\" y=\"20\" w=\"200\" h=\"200\">\n"
      "          <node identifier=\"" +
      ameff_node_id(1, process) + "\" elementRef=\"" + pr +
      "\" xsi:type=\"Element\" x=\"60\" y=\"60\" w=\"121\" h=\"60\" />\n"
      "        </node>\n"
      "        <node identifier=\"" +
      ameff_node_id(1, actor) + "\" elementRef=\"" + a +
      "\" xsi:type=\"Element\" x=\"360\" y=\"310\" w=\"120\" h=\"60\" />\n"
      "        <connection identifier=\"" +
      ameff_connection_id(1, served) + "\" relationshipRef=\"" + ameff_id(served) +
      "\" xsi:type=\"Relationship\" source=\"" + ameff_node_id(1, process) + "\" target=\"" +
      ameff_node_id(1, actor) +
      "\">\n"
      "          <bendpoint x=\"120\" y=\"340\" />\n"
      "        </connection>\n"
      "      </view>\n"
      "    </diagrams>\n"
      "  </views>\n"
      "</model>\n";
  EXPECT_EQ(write_ameff(doc), text);
}

TEST(AmeffWriter, OffsetLeavesContentThatStartsAt20WhereItIs) {
  Document doc;
  Id a = add_element(doc.model, ElementType::Goal, "a");
  Id b = add_element(doc.model, ElementType::Goal, "b");
  Diagram view = new_diagram("v");
  // The content starts at (0, 0), so it moves by 20 in both directions.
  put_node(view, a, {{0, 0}, {120, 60}});
  put_node(view, b, {{300, 200}, {400, 260}});
  doc.diagrams.push_back(view);
  EXPECT_NE(write_ameff(doc).find("x=\"20\" y=\"20\" w=\"120\" h=\"60\""), std::string::npos);
  // Content that starts beyond 20 is not pulled back: with (40, 35) as the smallest corner the
  // shift is zero.
  doc.diagrams[0].nodes[0].rect = {{40, 35}, {160, 95}};
  EXPECT_NE(write_ameff(doc).find("x=\"40\" y=\"35\" w=\"120\" h=\"60\""), std::string::npos);
  // The two directions are shifted apart from each other: x by 60.5, y by 10. The second node goes
  // from x 300 to 360.5 and is written as 361, so rounding comes after the shift. The first one is
  // 120.5 wide and is written as 121.
  doc.diagrams[0].nodes[0].rect = {{-40.5f, 10}, {80, 70}};
  std::string text = write_ameff(doc);
  EXPECT_NE(text.find("x=\"20\" y=\"20\" w=\"121\" h=\"60\""), std::string::npos) << text;
  EXPECT_NE(text.find("x=\"361\" y=\"210\" w=\"100\" h=\"60\""), std::string::npos) << text;
}

TEST(AmeffWriter, BendPointsByRouting) {
  Document doc;
  Model& m = doc.model;
  Id a = add_element(m, ElementType::Goal, "a"), b = add_element(m, ElementType::Goal, "b"),
     c = add_element(m, ElementType::Goal, "c");
  Id ab = relate(m, RelationshipType::association(false), a, b);
  Id ac = relate(m, RelationshipType::association(false), a, c);
  Id bc = relate(m, RelationshipType::association(false), b, c);
  Diagram view = new_diagram("v");
  put_node(view, a, {{20, 20}, {120, 70}});
  put_node(view, b, {{320, 220}, {420, 270}});
  put_node(view, c, {{70, 220}, {170, 270}});
  // The stored point (0, 0) lies before all nodes and moves the view by 20. The centres of a and b
  // are (70, 45) and (370, 245), so their elbow turns halfway at x 220, written as (240, 65) and
  // (240, 265). The nodes a and c overlap in x from 70 to 120, and their Orthogonal connection is
  // expected without bends.
  view.connections = {
      {ab, Routing::Orthogonal, {{0, 0}}}, {ac, Routing::Orthogonal, {}}, {bc, Routing::Straight, {{5, 5}}}};
  doc.diagrams.push_back(view);
  std::string text = write_ameff(doc);
  // The elbow's middle points, shifted by nothing since the view starts at 20; the stored point of an
  // Orthogonal or Straight connection counts for the offset only.
  EXPECT_EQ(bendpoint_lines(text, ameff_connection_id(0, ab)),
            "<bendpoint x=\"240\" y=\"65\" />|<bendpoint x=\"240\" y=\"265\" />|");
  EXPECT_EQ(bendpoint_lines(text, ameff_connection_id(0, ac)), "");
  // The stored point (5, 5) is not written, since a Straight connection has no bends whatever it
  // holds.
  EXPECT_EQ(bendpoint_lines(text, ameff_connection_id(0, bc)), "");
}

TEST(AmeffWriter, ViewFormHoldsWhatTheViewShowsDrawsOrNests) {
  Document doc;
  Model& m = doc.model;
  Id d = add_element(m, ElementType::Goal, "niet getoond");
  Id g = add_element(m, ElementType::Grouping, "groep");
  Id a = add_element(m, ElementType::Goal, "a");
  Id b = add_element(m, ElementType::Goal, "b");
  // This relationship ends at an element the view does not show, and no connection draws it, so
  // both it and d must stay out of the export.
  Id undrawn = relate(m, RelationshipType::association(false), a, d);
  Id nests = relate(m, RelationshipType::of(RelationshipKind::Aggregation), g, b);
  Id drawn = relate(m, RelationshipType::association(false), a, b);
  put_folder(doc, "Map");
  // Three other views come first so that the exported one has index 3. Its ids keep that index
  // even though it is the only view in the text.
  for (int i = 0; i < 3; ++i) doc.diagrams.push_back(new_diagram("andere"));
  Diagram view = new_diagram("vierde");
  // The child is put in the view before its parent, and the order in the view differs from that in
  // the model. Elements and relationships must follow the model, with g before a and nests before
  // drawn, while the nodes follow the view.
  put_node(view, b, {{40, 40}, {100, 80}}, g, nests);
  put_node(view, a, {{300, 0}, {400, 60}});
  put_node(view, g, {{20, 20}, {200, 200}});
  put_connection(view, drawn);
  put_connection(view, nests);
  doc.diagrams.push_back(std::move(view));
  const std::string text = write_ameff(doc, 3);
  auto count = [&](std::string_view what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(text.find(ameff_id(d) + "\""), std::string::npos);
  EXPECT_EQ(text.find(ameff_id(undrawn)), std::string::npos);
  EXPECT_LT(text.find("<element identifier=\"" + ameff_id(g)),
            text.find("<element identifier=\"" + ameff_id(a)));
  EXPECT_LT(text.find("<relationship identifier=\"" + ameff_id(nests)),
            text.find("<relationship identifier=\"" + ameff_id(drawn)));
  // The space after the tag name keeps <views> from being counted as a view.
  EXPECT_EQ(count("<view "), 1u);
  EXPECT_NE(text.find("<view identifier=\"id-view-3\" xsi:type=\"Diagram\">"), std::string::npos);
  EXPECT_EQ(count("<connection "), 1u);  // the nesting is shown by the nodes
  // The document does have a folder, but the form for one view writes no folders.
  EXPECT_EQ(text.find("<organizations>"), std::string::npos);
  // The top-level nodes in view order, a before g, and b inside g although it comes first in the view.
  EXPECT_LT(text.find("<node identifier=\"" + ameff_node_id(3, a)),
            text.find("<node identifier=\"" + ameff_node_id(3, g)));
  EXPECT_LT(text.find("<node identifier=\"" + ameff_node_id(3, g)),
            text.find("<node identifier=\"" + ameff_node_id(3, b)));
}

}  // namespace
}  // namespace vel
