/*
 * Checks the BPMN export by building small documents, writing a view to text and looking at that
 * text. BpmnViewBuilder makes the views and returns the ids of what it adds; the tests compose the
 * expected fragments from those ids. Most tests search for fragments, one compares the complete
 * output, and unresolved_references checks that the ids fit together. The BpmnXmlReaders tests
 * hand the output to xmllint and to a node script, so they need both programs installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>

#include "document/document_reader.hpp"
#include "interchange/bpmn_view_builder.hpp"
#include "interchange/bpmn_xml_writer.hpp"
#include "model/text/id_text.hpp"
#include "support/xml_schema.hpp"

namespace vel {
namespace {

namespace fs = std::filesystem;
using test::BpmnViewBuilder;

// A failed write is recorded and gives an empty text, and the calling test runs on. On an empty
// text a check that something is absent holds by itself, so the failure recorded here is what
// marks the test.
std::string xml_of(const Document& doc, std::size_t view = 0) {
  auto written = write_bpmn_xml(doc, view);
  EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.error());
  return written.ok() ? written->text : std::string();
}

// An empty part is found in any text, so callers pass a fragment that says something.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The id of an element in the export; the matching shape in the plane carries the same id followed
// by _di.
std::string el(const Id& id) {
  return "el_" + id_text(id);
}
// The id of a relationship in the export. A data association adds _in or _out to it, because one
// relationship can give two associations.
std::string rel(const Id& id) {
  return "rel_" + id_text(id);
}

// Every reference of the document names an id that the document has.
std::vector<std::string> unresolved_references(const std::string& text) {
  // Two passes look for references, one for those written as attributes and one for those written
  // as element text. An entry of the result reads "sourceRef=el_1" in the first case and
  // "sourceRef:el_1" in the second, so a failure shows where to look.
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str()));
  // The ids are gathered before a reference is looked up, since a reference may stand ahead of the
  // element that it names.
  std::set<std::string> ids;
  for (pugi::xpath_node n : doc.select_nodes("//@id")) ids.insert(n.attribute().value());
  std::vector<std::string> missing;
  for (const char* attribute : {"bpmnElement", "sourceRef", "targetRef", "processRef", "dataObjectRef",
                                "dataStoreRef", "categoryValueRef"})
    for (pugi::xpath_node n : doc.select_nodes((std::string("//@") + attribute).c_str()))
      if (!ids.contains(n.attribute().value()))
        missing.push_back(std::string(attribute) + "=" + n.attribute().value());
  // sourceRef and targetRef are in both lists: a sequence flow has them as attributes, a data
  // association as child elements. Matching on local-name() finds the elements whatever their
  // namespace, which a plain name in XPath would not do here.
  for (const char* element : {"incoming", "outgoing", "flowNodeRef", "sourceRef", "targetRef"})
    for (pugi::xpath_node n : doc.select_nodes((std::string("//*[local-name()='") + element + "']").c_str()))
      if (!ids.contains(n.node().text().get()))
        missing.push_back(std::string(element) + ":" + n.node().text().get());
  return missing;
}

// This leans on new_document() giving one view that is not BPMN: index 1 is past the end and index
// 0 exists but has the wrong notation.
TEST(BpmnXml, RefusesAMissingViewAndOtherNotations) {
  Document doc = new_document();
  EXPECT_EQ(write_bpmn_xml(doc, 1).error(), "deze view bestaat niet");
  EXPECT_EQ(write_bpmn_xml(doc, 0).error(), "alleen een BPMN-view kan naar .bpmn");
}

// The output is compared as a whole, so a change in indentation, attribute order or namespaces
// shows up here first. The view name becomes the name of the main process, and the note becomes a
// text annotation in the process and a shape in the plane.
TEST(BpmnXml, AnEmptyViewIsTheMainProcessWithItsPlane) {
  BpmnViewBuilder b;
  b.view().name = "Leeg & \"stil\"";
  // The corners are fractions to pin the rounding. Left 0.4 and top -2.5 give x 0 and y -3, the
  // width 100.6 - 0.4 = 100.2 gives 100, and the height 40 + 2.5 = 42.5 gives 43. Cutting off the
  // fraction would give y -2.
  b.view().notes.push_back({{{0.4f, -2.5f}, {100.6f, 40}}, "Let op <dit>"});
  EXPECT_EQ(xml_of(b.doc),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<definitions xmlns=\"http://www.omg.org/spec/BPMN/20100524/MODEL\" "
            "xmlns:bpmndi=\"http://www.omg.org/spec/BPMN/20100524/DI\" "
            "xmlns:dc=\"http://www.omg.org/spec/DD/20100524/DC\" "
            "xmlns:di=\"http://www.omg.org/spec/DD/20100524/DI\" "
            "id=\"definitions\" targetNamespace=\"urn:quindarel\" exporter=\"Velmorand\" "
            "exporterVersion=\"0.1.0\">\n"
            "  <process id=\"process_main\" name=\"Leeg &amp; &quot;stil&quot;\" isExecutable=\"false\">\n"
            "    <textAnnotation id=\"note_0\"><text>Let op &lt;dit&gt;</text></textAnnotation>\n"
            "  </process>\n"
            "  <bpmndi:BPMNDiagram id=\"diagram\">\n"
            "    <bpmndi:BPMNPlane id=\"plane\" bpmnElement=\"process_main\">\n"
            "      <bpmndi:BPMNShape id=\"note_0_di\" bpmnElement=\"note_0\"><dc:Bounds x=\"0\" y=\"-3\" "
            "width=\"100\" "
            "height=\"43\"/></bpmndi:BPMNShape>\n"
            "    </bpmndi:BPMNPlane>\n"
            "  </bpmndi:BPMNDiagram>\n"
            "</definitions>\n");
}

// One read-write access becomes two data associations, one for each direction. The input
// association needs a target inside the task, so the task gets a property for it to point to.
TEST(BpmnXml, ReadWriteAccessGivesAPropertyWithAnInputAndAnOutputAndOneEdge) {
  BpmnViewBuilder b;
  Id task = b.shape(BpmnKind::Task, "Verwerk", {{0, 0}, {120, 80}});
  Id data = b.shape(BpmnKind::DataObject, "Dossier", {{300, 0}, {340, 50}});
  Id access = b.flow(RelationshipType::access_of(AccessKind::ReadWrite), task, data);
  const std::string text = xml_of(b.doc);
  const std::string id = id_text(task);
  EXPECT_TRUE(contains(text, "<task id=\"" + el(task) +
                                 "\" name=\"Verwerk\">\n"
                                 "      <property id=\"property_" +
                                 id +
                                 "\" name=\"__targetRef_placeholder\"/>\n"
                                 "      <dataInputAssociation id=\"" +
                                 rel(access) + "_in\"><sourceRef>" + el(data) +
                                 "</sourceRef><targetRef>property_" + id +
                                 "</targetRef></dataInputAssociation>\n"
                                 "      <dataOutputAssociation id=\"" +
                                 rel(access) + "_out\"><targetRef>" + el(data) +
                                 "</targetRef></dataOutputAssociation>\n"
                                 "    </task>\n"))
      << text;
  // Both associations stem from a single connection in the view, so just the input one gets an
  // edge; a second edge would draw the same line twice.
  EXPECT_TRUE(contains(text, "<bpmndi:BPMNEdge id=\"" + rel(access) + "_in_di\""));
  EXPECT_FALSE(contains(text, "_out_di"));
  // The input edge runs from the data object to the task.
  const auto first_waypoint = text.find("<di:waypoint x=\"");
  // Stops the test here, because compare throws when it starts past the end of the text.
  ASSERT_NE(first_waypoint, std::string::npos);
  // The relationship runs from task to data, but the edge starts at x 300, the left side of the
  // data object, and not at 120, the right side of the task. The 20 characters include the closing
  // quote, so 3000 does not match.
  EXPECT_TRUE(text.compare(first_waypoint, 20, "<di:waypoint x=\"300\"") == 0)
      << text.substr(first_waypoint, 40);
}

// The nesting is pool, lane, sub-process, tasks. The tasks and the flow between them have to land
// within the sub-process element instead of directly in the process.
TEST(BpmnXml, ATaskInASubProcessIsWrittenInsideItWithItsSequenceFlow) {
  BpmnViewBuilder b;
  Id pool = b.shape(BpmnKind::Pool, "Bank", {{0, 0}, {800, 400}});
  Id lane = b.shape(BpmnKind::Lane, "Balie", {{30, 0}, {800, 400}}, pool);
  Id sub = b.shape(BpmnKind::SubProcess, "Controle", {{100, 50}, {500, 300}}, lane);
  Id a = b.shape(BpmnKind::Task, "A", {{120, 100}, {220, 160}}, sub);
  Id c = b.shape(BpmnKind::Task, "C", {{300, 100}, {400, 160}}, sub);
  Id seq = b.flow(RelationshipKind::Triggering, a, c);
  const std::string text = xml_of(b.doc);
  const auto sub_start = text.find("<subProcess id=\"" + el(sub) + "\"");
  // The view has one sub-process, so the first closing tag belongs to it.
  const auto sub_end = text.find("</subProcess>");
  ASSERT_NE(sub_start, std::string::npos);
  for (const std::string& inside : {"<task id=\"" + el(a) + "\"", "<sequenceFlow id=\"" + rel(seq) + "\""}) {
    const auto at = text.find(inside);
    // A fragment that is missing fails too: find then gives npos, which is not below sub_end.
    EXPECT_TRUE(at > sub_start && at < sub_end) << inside;
  }
  // The lane lists the sub-process that stands directly in it. Task A has the sub-process as its
  // parent, so the lane does not name it.
  EXPECT_TRUE(contains(text, "<flowNodeRef>" + el(sub) + "</flowNodeRef>"));
  EXPECT_FALSE(contains(text, "<flowNodeRef>" + el(a) + "</flowNodeRef>"));
  EXPECT_TRUE(contains(text, "isExpanded=\"true\""));
  EXPECT_TRUE(unresolved_references(text).empty());
}

// The nodes have no shape kind, so their element types decide what they become: the roles come out
// as lanes, and the application component gets no shape at all. The second half adds a node
// outside the pool and writes the same document again.
TEST(BpmnXml, LanesInLanesAndTheMainProcess) {
  BpmnViewBuilder b;
  Id pool = b.plain(ElementType::BusinessActor, "Klant", {{0, 0}, {600, 300}});
  Id outer = b.plain(ElementType::Role, "Buiten", {{30, 0}, {600, 300}}, pool);
  Id inner = b.plain(ElementType::Role, "Binnen", {{60, 0}, {600, 150}}, outer);
  Id task = b.plain(ElementType::Process, "Taak", {{100, 20}, {200, 80}}, inner);
  b.plain(ElementType::ApplicationComponent, "Weg", {{700, 0}, {800, 60}});
  const std::string text = xml_of(b.doc);
  // The inner lane sits in a child lane set that takes its id from the lane around it.
  EXPECT_TRUE(contains(text, "<childLaneSet id=\"childLaneSet_" + id_text(outer) + "\">"));
  EXPECT_TRUE(contains(text, "<lane id=\"" + el(inner) +
                                 "\" name=\"Binnen\">\n"
                                 "            <flowNodeRef>" +
                                 el(task) + "</flowNodeRef>\n"))
      << text;
  EXPECT_EQ(text.find("<flowNodeRef>"), text.rfind("<flowNodeRef>"));  // listed under the inner lane only
  // With the pool holding the nodes that are written, the main process has no participant. The
  // application component stands outside the pool as well, but as it is left out it does not bring
  // one in.
  EXPECT_FALSE(contains(text, "participant_main"));
  EXPECT_FALSE(contains(text, "Weg"));  // an element type without a shape is left out

  // This event has no parent, so it belongs to the main process. Next to another pool that process
  // needs a participant of its own, named after the view.
  b.shape(BpmnKind::StartEvent, "", {{700, 100}, {736, 136}});
  const std::string with_main = xml_of(b.doc);
  EXPECT_TRUE(contains(with_main,
                       "<participant id=\"participant_main\" name=\"Proces\" processRef=\"process_main\"/>"));
  EXPECT_TRUE(contains(with_main, "<process id=\"process_main\" name=\"Proces\" isExecutable=\"false\">"));
  EXPECT_TRUE(contains(with_main, "isHorizontal=\"true\""));
}

// The kind of a flow and the place of its ends decide what is written. A Flow between pools is a
// message flow and a Triggering within one pool is a sequence flow. The other three become
// associations: a Flow within one pool, a Flow that ends at a data object, and a Triggering from
// one pool to another.
TEST(BpmnXml, FlowsTheRulesDoNotAllowWhereTheyStandBecomeAssociations) {
  BpmnViewBuilder b;
  Id p1 = b.shape(BpmnKind::Pool, "Een", {{0, 0}, {600, 200}});
  Id p2 = b.shape(BpmnKind::Pool, "Twee", {{0, 300}, {600, 500}});
  Id a = b.shape(BpmnKind::Task, "A", {{100, 50}, {200, 110}}, p1);
  Id c = b.shape(BpmnKind::Task, "C", {{300, 50}, {400, 110}}, p1);
  Id d = b.shape(BpmnKind::Task, "D", {{100, 350}, {200, 410}}, p2);
  Id data = b.shape(BpmnKind::DataObject, "Dossier", {{450, 50}, {490, 100}}, p1);
  Id within = b.flow(RelationshipKind::Flow, a, c);
  Id across = b.flow(RelationshipKind::Flow, a, d);
  Id to_data = b.flow(RelationshipKind::Flow, d, data);
  Id seq_across = b.flow(RelationshipKind::Triggering, c, d);
  Id seq = b.flow(RelationshipKind::Triggering, a, c);
  // Calls the writer itself instead of xml_of, because the count of flows turned into associations
  // is in the result and not in the text.
  auto written = write_bpmn_xml(b.doc, 0);
  ASSERT_TRUE(written.ok());
  const std::string& text = written->text;
  EXPECT_EQ(written->flows_as_association, 3u);
  EXPECT_TRUE(contains(text, "<messageFlow id=\"" + rel(across) + "\""));
  EXPECT_TRUE(contains(text, "<sequenceFlow id=\"" + rel(seq) + "\""));
  for (const Id& r : {within, to_data, seq_across})
    EXPECT_TRUE(contains(text, "<association id=\"" + rel(r) + "\"")) << rel(r);
  EXPECT_TRUE(unresolved_references(text).empty());
}

// The view has one kind of intermediate event, while BPMN tells throwing from catching. Being the
// target of a message flow makes the event a catching one; the sender, and the event without any
// message, are written as throwing.
TEST(BpmnXml, AnIntermediateEventThatReceivesAMessageCatchesIt) {
  BpmnViewBuilder b;
  Id p1 = b.shape(BpmnKind::Pool, "Een", {{0, 0}, {600, 200}});
  Id p2 = b.shape(BpmnKind::Pool, "Twee", {{0, 300}, {600, 500}});
  Id sends = b.shape(BpmnKind::IntermediateEvent, "Verstuurd", {{100, 50}, {140, 90}}, p1);
  Id receives = b.shape(BpmnKind::IntermediateEvent, "Ontvangen", {{100, 350}, {140, 390}}, p2);
  Id plain = b.shape(BpmnKind::IntermediateEvent, "Wacht", {{300, 350}, {340, 390}}, p2);
  b.flow(RelationshipKind::Flow, sends, receives);
  const std::string text = xml_of(b.doc);
  EXPECT_TRUE(contains(text, "<intermediateThrowEvent id=\"" + el(sends) + "\""));
  EXPECT_TRUE(contains(text, "<intermediateCatchEvent id=\"" + el(receives) + "\""));
  EXPECT_TRUE(contains(text, "<intermediateThrowEvent id=\"" + el(plain) + "\""));
}

// The two places differ in line ends and tabs. In an attribute they become character references,
// since an XML reader turns the bare characters into spaces; in an element text the line end stays
// as it is. The apostrophe needs no escape because the attributes stand in double quotes.
TEST(BpmnXml, NamesAreEscapedInAttributesAndTexts) {
  BpmnViewBuilder b;
  // The h is no hexadecimal digit, so the escape ends before it. The control character cannot
  // stand in XML 1.0 and is dropped, which leaves "gh".
  b.shape(BpmnKind::Task, "a & b <c> \"d\" 'e'\nf\tg\x01h", {{0, 0}, {100, 60}});
  b.view().notes.push_back({{{0, 100}, {100, 160}}, "regel 1\nregel 2 & meer"});
  const std::string text = xml_of(b.doc);
  EXPECT_TRUE(contains(text, "name=\"a &amp; b &lt;c&gt; &quot;d&quot; 'e'&#10;f&#9;gh\""));
  EXPECT_TRUE(contains(text, "<text>regel 1\nregel 2 &amp; meer</text>"));
}

// The task is added before the pool, so the order of the view is not containers first. A lane
// without a pool and an annotation shape get no shape in the plane.
TEST(BpmnXml, ShapesComeContainersFirstAndOnlyForWrittenElements) {
  BpmnViewBuilder b;
  Id task = b.shape(BpmnKind::Task, "T", {{200, 0}, {300, 60}});
  Id pool = b.shape(BpmnKind::Pool, "P", {{0, 200}, {600, 400}});
  Id lane = b.shape(BpmnKind::Lane, "L", {{30, 200}, {600, 400}}, pool);
  Id stray_lane = b.shape(BpmnKind::Lane, "Los", {{0, 500}, {300, 600}});
  Id annotation = b.shape(BpmnKind::Annotation, "A", {{400, 0}, {500, 60}});
  const std::string text = xml_of(b.doc);
  // The _di suffix makes this find the shapes; without it the search would stop at the elements,
  // which come earlier in the text.
  EXPECT_LT(text.find(el(pool) + "_di"), text.find(el(lane) + "_di"));
  EXPECT_TRUE(contains(text, el(task) + "_di"));
  EXPECT_FALSE(contains(text, el(stray_lane) + "_di"));
  EXPECT_FALSE(contains(text, el(annotation) + "_di"));
  EXPECT_TRUE(unresolved_references(text).empty());
}

// A view with every shape kind and every kind of flow, in an order that puts artifacts first.
Document every_kind_document() {
  // The group and its association come first in the view, although the BPMN schema wants the flow
  // elements of a process ahead of its artifacts. Writing in view order would therefore fail the
  // validation.
  BpmnViewBuilder b;
  Id group = b.shape(BpmnKind::Group, "Groep", {{0, 900}, {200, 1000}});
  Id pool = b.shape(BpmnKind::Pool, "Organisatie", {{0, 0}, {1400, 600}});
  Id lane1 = b.shape(BpmnKind::Lane, "Balie", {{30, 0}, {1400, 300}}, pool);
  Id lane2 = b.shape(BpmnKind::Lane, "Backoffice", {{30, 300}, {1400, 600}}, pool);
  Id start = b.shape(BpmnKind::StartEvent, "", {{60, 40}, {96, 76}}, lane1);
  std::vector<Id> activities;
  const BpmnKind tasks[] = {BpmnKind::Task,        BpmnKind::UserTask,   BpmnKind::ManualTask,
                            BpmnKind::ServiceTask, BpmnKind::ScriptTask, BpmnKind::CallActivity};
  // The six activities stand in a row, each 100 wide with 30 between them: the first at x 120, the
  // second at 250, the last at 770.
  float x = 120;
  for (BpmnKind kind : tasks) {
    activities.push_back(b.shape(kind, "Stap", {{x, 30}, {x + 100, 90}}, lane1));
    x += 130;
  }
  Id sub = b.shape(BpmnKind::SubProcess, "Deel", {{60, 320}, {500, 580}}, lane2);
  Id inner = b.shape(BpmnKind::Task, "Binnen", {{100, 380}, {200, 440}}, sub);
  Id inner_end = b.shape(BpmnKind::EndEvent, "", {{300, 390}, {336, 426}}, sub);
  Id middle = b.shape(BpmnKind::IntermediateEvent, "", {{600, 400}, {636, 436}}, lane2);
  Id xor_gate = b.shape(BpmnKind::ExclusiveGateway, "", {{700, 400}, {740, 440}}, lane2);
  Id and_gate = b.shape(BpmnKind::ParallelGateway, "", {{800, 400}, {840, 440}}, lane2);
  Id or_gate = b.shape(BpmnKind::InclusiveGateway, "", {{900, 400}, {940, 440}}, lane2);
  Id end = b.shape(BpmnKind::EndEvent, "Klaar", {{1000, 400}, {1036, 436}}, lane2);
  Id data = b.shape(BpmnKind::DataObject, "Formulier", {{1100, 350}, {1140, 400}}, lane2);
  // By its rectangle the store lies in the Backoffice lane, but it gets no parent, so it tests a
  // data store outside any pool.
  Id store = b.shape(BpmnKind::DataStore, "Archief", {{1200, 350}, {1260, 410}});
  Id message = b.shape(BpmnKind::Message, "Bericht", {{1100, 700}, {1140, 730}});
  Id other = b.shape(BpmnKind::Pool, "Klant", {{0, 650}, {1000, 850}});
  // A task without a parent belongs to the main process, so that process takes part next to the
  // two pools.
  Id outside = b.shape(BpmnKind::Task, "Buiten", {{1300, 700}, {1400, 760}});
  Id assoc = b.flow(RelationshipKind::Association, group, activities[0]);
  (void)assoc;
  b.flow(RelationshipKind::Triggering, start, activities[0]);
  // Links each activity to the next, five flows for six activities. Writing i + 1 < size() instead
  // of i < size() - 1 avoids wrapping below zero for an empty list.
  for (std::size_t i = 0; i + 1 < activities.size(); ++i)
    b.flow(RelationshipKind::Triggering, activities[i], activities[i + 1]);
  b.flow(RelationshipKind::Triggering, activities.back(), sub);
  b.flow(RelationshipKind::Triggering, inner, inner_end);
  b.flow(RelationshipKind::Triggering, sub, middle);
  b.flow(RelationshipKind::Triggering, middle, xor_gate);
  b.flow(RelationshipKind::Triggering, xor_gate, and_gate);
  b.flow(RelationshipKind::Triggering, and_gate, or_gate);
  b.flow(RelationshipKind::Triggering, or_gate, end);
  // The accesses cover reading, writing and both, from a task in a lane, from one in a sub-process
  // and from an event.
  b.flow(RelationshipType::access_of(AccessKind::ReadWrite), activities[1], data);
  b.flow(RelationshipType::access_of(AccessKind::Read), activities[2], store);
  b.flow(RelationshipType::access_of(AccessKind::Write), inner, data);
  // In BPMN a catching event has data output and a throwing one has data input. This write fits
  // because the flow from the other pool to middle, added further down, makes middle a catching
  // event.
  b.flow(RelationshipType::access_of(AccessKind::Write), middle, data);
  // These message flows have an activity, a message shape or a whole pool as their source, and a
  // pool, a task of the main process or an event among their targets.
  b.flow(RelationshipKind::Flow, activities[3], other);
  b.flow(RelationshipKind::Flow, message, activities[4]);
  b.flow(RelationshipKind::Flow, other, outside);
  b.flow(RelationshipKind::Flow, other, middle);
  b.flow(RelationshipKind::Association, message, activities[0]);
  b.view().notes.push_back({{{1200, 100}, {1380, 160}}, "Notitie"});
  // Counting from the association at 0, connection 3 is the flow from the second to the third
  // activity. A flow added ahead of it would shift the index and bend another connection.
  Connection& bent = b.view().connections[3];
  bent.routing = Routing::Manual;
  bent.bendpoints = {{250, 120.5f}, {300, 120.5f}};
  return b.doc;
}

// Holds what the tests with outside programs share: the path of xmllint, the check of one export,
// and the documents to export.
class BpmnXmlReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    auto found = test::find_program("xmllint");
    // A fatal failure in SetUp keeps the test body from running, so the tests can count on
    // xmllint_ being filled.
    ASSERT_TRUE(found) << "xmllint is needed (scripts/setup installs it)";
    xmllint_ = *found;
  }
  // The schema alone is not enough: a reference typed as a QName, such as bpmnElement, passes it
  // whatever it names. The second check covers those, and comparing with an empty list prints the
  // references that are left over.
  void expect_valid(const std::string& text, const std::string& what) {
    test::Validation v = test::validate_with_schema(xmllint_, "bpmn-2.0/BPMN20.xsd", text);
    EXPECT_TRUE(v.valid) << what << ":\n" << v.output;
    EXPECT_EQ(unresolved_references(text), std::vector<std::string>{}) << what;
  }
  // Gives the document with the shape and flow kinds and one read from a fixture file. If the
  // fixture cannot be read, that is recorded and the first document is still tested.
  std::vector<Document> documents() {
    std::vector<Document> docs;
    docs.push_back(every_kind_document());
    auto fixture = read_document_file(std::string(VELMORAND_TEST_FIXTURES) + "/canvas/notaties.quindar");
    EXPECT_TRUE(fixture.ok());
    if (fixture.ok()) docs.push_back(std::move(*fixture));
    return docs;
  }
  std::string xmllint_;
};

TEST_F(BpmnXmlReaders, EveryBpmnViewValidatesAgainstTheSchema) {
  std::size_t views = 0;
  for (const Document& doc : documents())
    for (std::size_t v = 0; v < doc.diagrams.size(); ++v) {
      if (doc.diagrams[v].notation != Notation::Bpmn) continue;
      expect_valid(xml_of(doc, v), doc.diagrams[v].name);
      ++views;
    }
  // Keeps the test from passing with too little to validate. The built document has one BPMN view,
  // so at least one more has to come from the fixture.
  EXPECT_GE(views, 2u);
}

// Writes each BPMN view to a file of its own and lets one run of the node script read them
// together.
TEST_F(BpmnXmlReaders, EveryBpmnViewReadsWithoutWarnings) {
  const auto node = test::find_program("node");
  ASSERT_TRUE(node) << "node is needed to read the exports with bpmn-moddle";
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("velmorand-bpmn-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<std::string> args = {
      *node, std::string(VELMORAND_TEST_SOURCES) + "/interchange/read_with_bpmn_moddle.mjs",
      VELMORAND_NODE_PACKAGES};
  std::size_t n = 0;
  for (const Document& doc : documents())
    for (std::size_t v = 0; v < doc.diagrams.size(); ++v) {
      if (doc.diagrams[v].notation != Notation::Bpmn) continue;
      // The file number runs on across documents, because v starts at 0 again for each one and
      // would give the same name twice.
      const fs::path file = dir / ("view" + std::to_string(n++) + ".bpmn");
      // The stream is a temporary that closes at the end of the statement, so the file is complete
      // before node opens it.
      std::ofstream(file, std::ios::binary) << xml_of(doc, v);
      args.push_back(file.string());
    }
  const test::ProgramRun run = test::run_program_capturing(args);
  // The directory goes before the results are checked; what a failure needs to show is already in
  // run.
  fs::remove_all(dir);
  EXPECT_EQ(run.status, 0) << run.output;
  // Output counts as a failure even when the status is 0, so a warning that does not end the
  // script still shows.
  EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace vel
