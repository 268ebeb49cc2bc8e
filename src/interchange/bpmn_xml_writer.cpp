/*
 * Turns one BPMN view into a whole .bpmn text: root elements, the collaboration if there are
 * pools, the processes and finally the diagram. The export context settles beforehand what a
 * relationship becomes and where a node lies; ProcessWriter reads it and recurses through nested
 * lanes and sub-processes. Flows written with an id are recorded in written_flows, which the
 * diagram step reads to decide which edges it may draw, so that step has to come last.
 */
#include "interchange/bpmn_xml_writer.hpp"

#include <array>
#include <unordered_set>

#include "interchange/bpmn_xml_text.hpp"
#include "interchange/xml_escape.hpp"
#include "model/text/id_text.hpp"

namespace vel {

namespace {

// Must follow the order of BpmnKind from Task on, since the distance from Task is the index: Task
// gives 0, "task", and the kind five places further gives "subProcess".
constexpr std::array<std::string_view, 13> kFlowNodeTags = {"task",
                                                            "userTask",
                                                            "manualTask",
                                                            "serviceTask",
                                                            "scriptTask",
                                                            "subProcess",
                                                            "callActivity",
                                                            "startEvent",
                                                            "intermediateThrowEvent",
                                                            "endEvent",
                                                            "exclusiveGateway",
                                                            "parallelGateway",
                                                            "inclusiveGateway"};

// The kind must lie between Task and twelve places further, as the index is not checked;
// flow_elements tests is_bpmn_flow_node before a kind gets here.
std::string_view flow_node_tag(BpmnKind kind) {
  return kFlowNodeTags[static_cast<std::size_t>(kind) - static_cast<std::size_t>(BpmnKind::Task)];
}

// Only a catch event may receive a message: an intermediate event at the end of a message flow catches.
std::string_view flow_node_tag(const BpmnExportContext& ctx, const Id& element, BpmnKind kind) {
  // An intermediate event that is the target of no message flow falls through to the table and
  // becomes an intermediateThrowEvent.
  if (kind == BpmnKind::IntermediateEvent)
    for (const BpmnFlow& f : ctx.flows)
      if (f.kind == BpmnXmlFlowKind::MessageFlow && f.target == element) return "intermediateCatchEvent";
  return flow_node_tag(kind);
}

// The view points into the document's own string, so it lasts no longer than the element does. An
// unknown element gives an empty name, which name_attribute leaves out.
std::string_view element_name(const BpmnExportContext& ctx, const Id& element) {
  const Element* e = find_element(ctx.document.model, element);
  return e ? std::string_view(e->name) : std::string_view();
}

std::string_view relationship_name(const BpmnExportContext& ctx, const Id& relationship) {
  const Relationship* r = find_relationship(ctx.document.model, relationship);
  return r ? std::string_view(r->name) : std::string_view();
}

// Holds references only, so a second writer can send its text to another buffer while it still
// records flows in the same written_flows; flow_node relies on this.
struct ProcessWriter {
  const BpmnExportContext& ctx;
  BpmnXmlText& xml;
  std::unordered_set<std::string>& written_flows;

  // Tells whether a node is written directly in this process and scope. The scope must be equal,
  // not merely an ancestor, so a task inside a sub-process is listed there and not again at the
  // process level. Pools, lanes and messages have their own places in the text.
  bool is_member(const Node& node, const std::string& process, const std::optional<Id>& scope) const {
    const auto kind = bpmn_kind_of(ctx, node.element);
    if (!kind || *kind == BpmnKind::Pool || *kind == BpmnKind::Lane || *kind == BpmnKind::Message)
      return false;
    // The test on written comes first because at() throws for an element without an entry.
    return ctx.written.contains(node.element) && ctx.process_of.at(node.element) == process &&
           ctx.subprocess_of.at(node.element) == scope;
  }

  // Writes the lanes directly below a container and calls itself for each of them; the recursion
  // ends at a lane without lanes of its own, where nothing is written.
  void lane_set(const Id& container, std::string_view tag, int level) {
    std::vector<Id> lanes;
    for (const Node& node : ctx.view.nodes)
      if (bpmn_kind_of(ctx, node.element) == BpmnKind::Lane && node.parent == container)
        lanes.push_back(node.element);
    if (lanes.empty()) return;
    xml.open(level, tag);
    xml.attribute("id", std::string(tag) + "_" + id_text(container));
    xml.end_line(">");
    for (const Id& lane : lanes) {
      xml.open(level + 1, "lane");
      xml.attribute("id", element_xml_id(lane));
      xml.name_attribute(element_name(ctx, lane));
      xml.end_line(">");
      // lane_of holds the nearest lane, so a node in a nested lane is referred to there and not by
      // the outer lane as well. Nodes inside a sub-process are left out, as the sub-process itself
      // stands in the lane.
      for (const Node& node : ctx.view.nodes) {
        const auto kind = bpmn_kind_of(ctx, node.element);
        if (kind && is_bpmn_flow_node(*kind) && ctx.lane_of.at(node.element) == lane &&
            !ctx.subprocess_of.at(node.element))
          xml.element_with_text(level + 2, "flowNodeRef", element_xml_id(node.element));
      }
      lane_set(lane, "childLaneSet", level + 2);
      xml.close(level + 1, "lane");
    }
    xml.close(level, tag);
  }

  // A data object takes two elements: the object and a reference that carries the element's id and
  // name, which associations and the shape point at. For a data store only the reference goes
  // here; write_root_elements writes the store, and both must build the same "dataStore_" id.
  void data_node(const Id& element, BpmnKind kind, int level) {
    const std::string id = id_text(element);
    if (kind == BpmnKind::DataObject) {
      xml.open(level, "dataObject");
      xml.attribute("id", "dataObject_" + id);
      xml.end_line("/>");
      xml.open(level, "dataObjectReference");
      xml.attribute("id", element_xml_id(element));
      xml.name_attribute(element_name(ctx, element));
      xml.attribute("dataObjectRef", "dataObject_" + id);
    } else {
      xml.open(level, "dataStoreReference");
      xml.attribute("id", element_xml_id(element));
      xml.name_attribute(element_name(ctx, element));
      xml.attribute("dataStoreRef", "dataStore_" + id);
    }
    xml.end_line("/>");
  }

  // Incoming and outgoing sequence flows, the data associations of an activity and the content of a
  // sub-process, at the level given.
  void flow_node_content(const Id& element, BpmnKind kind, const std::string& process, int level) {
    // Incoming and outgoing need separate loops because BPMN wants all incoming elements before
    // the first outgoing one. The property, the data inputs and the data outputs follow in that
    // fixed order too.
    for (const BpmnFlow& f : ctx.flows)
      if (f.kind == BpmnXmlFlowKind::SequenceFlow && f.target == element)
        xml.element_with_text(level, "incoming", relationship_xml_id(f.relationship));
    for (const BpmnFlow& f : ctx.flows)
      if (f.kind == BpmnXmlFlowKind::SequenceFlow && f.source == element)
        xml.element_with_text(level, "outgoing", relationship_xml_id(f.relationship));
    if (!is_bpmn_activity(kind)) return;
    const std::string property = "property_" + id_text(element);
    bool has_property = false;
    for (const BpmnFlow& f : ctx.flows) {
      if (f.kind != BpmnXmlFlowKind::DataInput || f.source != element) continue;
      // A data input association must name a target, so one property of the activity serves for
      // all its inputs: with three inputs it is written once and referred to three times. Without
      // inputs it is left out.
      if (!has_property) {
        xml.open(level, "property");
        xml.attribute("id", property);
        xml.attribute("name", "__targetRef_placeholder");
        xml.end_line("/>");
        has_property = true;
      }
      const std::string id = relationship_xml_id(f.relationship) + "_in";
      xml.open(level, "dataInputAssociation");
      xml.attribute("id", id);
      // The flow has the activity as its source even for an input, so the data node to read from
      // is f.target.
      xml.out() += "><sourceRef>" + element_xml_id(f.target) + "</sourceRef><targetRef>" + property +
                   "</targetRef></dataInputAssociation>\n";
      written_flows.insert(id);
    }
    for (const BpmnFlow& f : ctx.flows) {
      if (f.kind != BpmnXmlFlowKind::DataOutput || f.source != element) continue;
      const std::string id = relationship_xml_id(f.relationship) + "_out";
      xml.open(level, "dataOutputAssociation");
      xml.attribute("id", id);
      xml.out() += "><targetRef>" + element_xml_id(f.target) + "</targetRef></dataOutputAssociation>\n";
      written_flows.insert(id);
    }
    // Closes the recursion: the sub-process becomes the scope, and its direct members are written
    // at this level, which flow_node has already raised by one.
    if (kind == BpmnKind::SubProcess) flow_elements(process, element, level);
  }

  // The content goes to a buffer of its own first, because only then is it known whether the
  // element can end in "/>" or needs a closing tag.
  void flow_node(const Id& element, BpmnKind kind, const std::string& process, int level) {
    const std::string_view tag = flow_node_tag(ctx, element, kind);
    xml.open(level, tag);
    xml.attribute("id", element_xml_id(element));
    xml.name_attribute(element_name(ctx, element));
    BpmnXmlText content;
    ProcessWriter inner{ctx, content, written_flows};
    inner.flow_node_content(element, kind, process, level + 1);
    if (content.out().empty()) {
      xml.end_line("/>");
      return;
    }
    xml.end_line(">");
    xml.out() += content.out();
    xml.close(level, tag);
  }

  // The id is recorded without a suffix, as flow_xml_id builds it for sequence flows, message
  // flows and associations. Associations pass named as false because BPMN gives them no name
  // attribute.
  void flow_reference(const BpmnFlow& f, std::string_view tag, bool named, int level) {
    const std::string id = relationship_xml_id(f.relationship);
    xml.open(level, tag);
    xml.attribute("id", id);
    if (named) xml.name_attribute(relationship_name(ctx, f.relationship));
    xml.attribute("sourceRef", element_xml_id(f.source));
    xml.attribute("targetRef", element_xml_id(f.target));
    xml.end_line("/>");
    written_flows.insert(id);
  }

  // Flow elements first, then sequence flows, then the artifacts (groups and, at the process level,
  // associations), in the order the process content must have.
  void flow_elements(const std::string& process, const std::optional<Id>& scope, int level) {
    std::vector<Id> members, groups;
    for (const Node& node : ctx.view.nodes)
      if (is_member(node, process, scope)) members.push_back(node.element);
    for (const Id& element : members) {
      const BpmnKind kind = ctx.kinds.at(element);
      if (kind == BpmnKind::Group) {
        groups.push_back(element);
      } else if (is_bpmn_data_node(kind)) {
        data_node(element, kind, level);
      } else if (is_bpmn_flow_node(kind)) {
        flow_node(element, kind, process, level);
      }
    }
    // The source alone decides where a sequence flow is written. That is enough because flows
    // between processes or out of a sub-process have been turned into associations in the context.
    const std::unordered_set<Id> member_set(members.begin(), members.end());
    for (const BpmnFlow& f : ctx.flows)
      if (f.kind == BpmnXmlFlowKind::SequenceFlow && member_set.contains(f.source))
        flow_reference(f, "sequenceFlow", true, level);
    // A group has no name of its own here; it refers to the category value that
    // write_root_elements writes under the same id.
    for (const Id& group : groups) {
      xml.open(level, "group");
      xml.attribute("id", element_xml_id(group));
      xml.attribute("categoryValueRef", "categoryValue_" + id_text(group));
      xml.end_line("/>");
    }
    // Without this return an association would be written again in every sub-process of its
    // process, with the same id.
    if (scope) return;
    for (const BpmnFlow& f : ctx.flows) {
      if (f.kind != BpmnXmlFlowKind::Association) continue;
      // A message is a root element and lies in no process, so when it is the source the other end
      // picks the process.
      const Id& anchor = bpmn_kind_of(ctx, f.source) == BpmnKind::Message ? f.target : f.source;
      if (process_id_of(ctx, anchor) == process) flow_reference(f, "association", false, level);
    }
  }

  void text_annotations(int level) {
    for (std::size_t i = 0; i < ctx.view.notes.size(); ++i) {
      xml.open(level, "textAnnotation");
      xml.attribute("id", "note_" + std::to_string(i));
      xml.out() += "><text>";
      append_escaped_xml(xml.out(), ctx.view.notes[i].text);
      xml.out() += "</text></textAnnotation>\n";
    }
  }

  // The order matters: BPMN wants lane sets before flow elements and artifacts such as annotations
  // after them. Without a pool the process takes the name of the view and gets no lane set.
  void process(const std::string& id, const std::optional<Id>& pool, bool holds_annotations) {
    xml.open(1, "process");
    xml.attribute("id", id);
    xml.name_attribute(pool ? element_name(ctx, *pool) : std::string_view(ctx.view.name));
    xml.attribute("isExecutable", "false");
    xml.end_line(">");
    if (pool) lane_set(*pool, "laneSet", 2);
    flow_elements(id, std::nullopt, 2);
    if (holds_annotations) text_annotations(2);
    xml.close(1, "process");
  }
};

// Writes what the processes refer to but may not contain: categories for groups, data stores and
// messages. A node without a kind equals none of the three and is passed over.
void write_root_elements(const BpmnExportContext& ctx, BpmnXmlText& xml) {
  for (const Node& node : ctx.view.nodes) {
    const auto kind = bpmn_kind_of(ctx, node.element);
    const std::string id = id_text(node.element);
    if (kind == BpmnKind::Group) {
      xml.open(1, "category");
      xml.attribute("id", "category_" + id);
      xml.out() += "><categoryValue id=\"categoryValue_" + id + "\"";
      // The attribute is called value, so name_attribute cannot be used; the name is escaped and
      // left out when empty in the same way.
      if (const std::string_view name = element_name(ctx, node.element); !name.empty()) {
        xml.out() += " value=\"";
        append_escaped_xml_attribute(xml.out(), name);
        xml.out() += '"';
      }
      xml.out() += "/></category>\n";
    } else if (kind == BpmnKind::DataStore) {
      xml.open(1, "dataStore");
      xml.attribute("id", "dataStore_" + id);
      xml.name_attribute(element_name(ctx, node.element));
      xml.end_line("/>");
    } else if (kind == BpmnKind::Message) {
      xml.open(1, "message");
      xml.attribute("id", element_xml_id(node.element));
      xml.name_attribute(element_name(ctx, node.element));
      xml.end_line("/>");
    }
  }
}

void write_collaboration(const BpmnExportContext& ctx, ProcessWriter& writer, bool main_needed) {
  BpmnXmlText& xml = writer.xml;
  xml.open(1, "collaboration");
  xml.attribute("id", "collaboration");
  xml.end_line(">");
  for (const Id& pool : ctx.pools) {
    xml.open(2, "participant");
    xml.attribute("id", element_xml_id(pool));
    xml.name_attribute(element_name(ctx, pool));
    xml.attribute("processRef", process_xml_id(pool));
    xml.end_line("/>");
  }
  // There are pools here, so a main process means that some flow node lies outside them; it needs
  // a participant of its own to stand beside the pools.
  if (main_needed) {
    xml.open(2, "participant");
    xml.attribute("id", "participant_main");
    xml.name_attribute(ctx.view.name);
    xml.attribute("processRef", "process_main");
    xml.end_line("/>");
  }
  // Goes through the writer so that message flows are recorded in written_flows and get their
  // edges.
  for (const BpmnFlow& f : ctx.flows)
    if (f.kind == BpmnXmlFlowKind::MessageFlow) writer.flow_reference(f, "messageFlow", true, 2);
  xml.close(1, "collaboration");
}

}  // namespace

Result<BpmnXml> write_bpmn_xml(const Document& document, std::size_t view_index) {
  // Must come before the notation test, which already reads the diagram at this index.
  if (view_index >= document.diagrams.size()) return Result<BpmnXml>::failure("deze view bestaat niet");
  const Diagram& view = document.diagrams[view_index];
  if (view.notation != Notation::Bpmn) return Result<BpmnXml>::failure("alleen een BPMN-view kan naar .bpmn");

  const BpmnExportContext ctx = build_bpmn_export_context(document, view);
  const bool main_needed = main_process_needed(ctx);
  BpmnXmlText xml;
  std::unordered_set<std::string> written_flows;
  ProcessWriter writer{ctx, xml, written_flows};
  xml.out() += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml.open(0, "definitions");
  xml.attribute("xmlns", "http://www.omg.org/spec/BPMN/20100524/MODEL");
  xml.attribute("xmlns:bpmndi", "http://www.omg.org/spec/BPMN/20100524/DI");
  xml.attribute("xmlns:dc", "http://www.omg.org/spec/DD/20100524/DC");
  xml.attribute("xmlns:di", "http://www.omg.org/spec/DD/20100524/DI");
  xml.attribute("id", "definitions");
  xml.attribute("targetNamespace", "urn:quindarel");
  xml.attribute("exporter", "Velmorand");
  xml.attribute("exporterVersion", "0.1.0");
  xml.end_line(">");
  write_root_elements(ctx, xml);
  if (!ctx.pools.empty()) write_collaboration(ctx, writer, main_needed);
  // The notes go into the one process whose id matches, so that ids such as note_0 occur once in
  // the text.
  const std::string annotations = annotation_process_id(ctx);
  for (const Id& pool : ctx.pools)
    writer.process(process_xml_id(pool), pool, process_xml_id(pool) == annotations);
  if (main_needed) writer.process("process_main", std::nullopt, annotations == "process_main");
  write_bpmn_diagram(ctx, xml, written_flows);
  xml.close(0, "definitions");
  // The text is moved out, so xml must not be read after this.
  return BpmnXml{std::move(xml.out()), ctx.flows_as_association};
}

}  // namespace vel
