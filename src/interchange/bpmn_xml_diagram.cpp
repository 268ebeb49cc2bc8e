/*
 * Writes the drawing part of a BPMN export: a shape for the written nodes and the notes, then an
 * edge for the written flows, all on one plane. It must run after the collaboration and the
 * processes, because written_flows is filled while those are written and an edge whose id is
 * missing there is skipped. Shapes depend in the same way on ctx.written. The ids are built here a
 * second time and must stay equal to those in the process text.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "interchange/bpmn_xml_text.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "paint/routing.hpp"

namespace vel {

namespace {

// A coordinate rounded half away from zero, written as a whole number; a value that is not a number is 0.
std::string coordinate(float value) {
  // Infinity becomes 0 too, not just NaN. For example 12.5 gives "13" and -12.5 gives "-13".
  const float rounded = std::isfinite(value) ? std::round(value) : 0.0f;
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Also closes the shape, so the caller must have opened bpmndi:BPMNShape and ended its start tag.
void bounds(BpmnXmlText& xml, const Rect& r) {
  xml.out() += "<dc:Bounds";
  xml.attribute("x", coordinate(r.min.x));
  xml.attribute("y", coordinate(r.min.y));
  // The size is rounded by itself, not taken from rounded corners: from 10.4 to 20.6 gives x 10
  // and width 10.
  xml.attribute("width", coordinate(r.max.x - r.min.x));
  xml.attribute("height", coordinate(r.max.y - r.min.y));
  xml.out() += "/></bpmndi:BPMNShape>\n";
}

// The suffixes must match the ids flow_node_content puts in written_flows, or the data edges
// disappear from the diagram.
std::string flow_xml_id(const BpmnFlow& f) {
  std::string id = relationship_xml_id(f.relationship);
  if (f.kind == BpmnXmlFlowKind::DataInput) id += "_in";
  if (f.kind == BpmnXmlFlowKind::DataOutput) id += "_out";
  return id;
}

void node_shapes(const BpmnExportContext& ctx, BpmnXmlText& xml) {
  for (const Id& element : node_ids_by_depth(ctx.view)) {
    const Node* node = find_node(ctx.view, element);
    const auto kind = bpmn_kind_of(ctx, element);
    // Only elements the text holds get a shape, so that every shape refers to something.
    if (!node || !kind || !ctx.written.contains(element)) continue;
    const std::string id = element_xml_id(element);
    xml.open(3, "bpmndi:BPMNShape");
    xml.attribute("id", id + "_di");
    xml.attribute("bpmnElement", id);
    if (*kind == BpmnKind::Pool || *kind == BpmnKind::Lane) xml.attribute("isHorizontal", "true");
    if (*kind == BpmnKind::SubProcess) xml.attribute("isExpanded", "true");
    xml.out() += '>';
    bounds(xml, node->rect);
  }
  // A note is known by its index alone; text_annotations counts the same way, so shape note_0_di
  // refers to annotation note_0.
  for (std::size_t i = 0; i < ctx.view.notes.size(); ++i) {
    const std::string id = "note_" + std::to_string(i);
    xml.open(3, "bpmndi:BPMNShape");
    xml.attribute("id", id + "_di");
    xml.attribute("bpmnElement", id);
    xml.out() += '>';
    bounds(xml, ctx.view.notes[i].rect);
  }
}

void edges(const BpmnExportContext& ctx, BpmnXmlText& xml,
           const std::unordered_set<std::string>& written_flows) {
  std::unordered_set<Id> drawn;
  for (const BpmnFlow& f : ctx.flows) {
    if (!drawn.insert(f.relationship).second) continue;
    const std::string id = flow_xml_id(f);
    if (!written_flows.contains(id)) continue;
    const Connection* connection = find_connection(ctx.view, f.relationship);
    const Relationship* r = find_relationship(ctx.document.model, f.relationship);
    if (!connection || !r) continue;
    // The ends come from the relationship, not from the flow, because a data flow has the activity
    // as its source whichever way the relationship runs.
    const Node* source = find_node(ctx.view, r->source);
    const Node* target = find_node(ctx.view, r->target);
    if (!source || !target) continue;
    if (f.kind == BpmnXmlFlowKind::MessageFlow && ctx.pools.empty()) continue;
    std::vector<Point> points =
        route_connection(connection->routing, connection->bendpoints, source->rect, target->rect);
    touch_bpmn_outlines(points, bpmn_kind_of(ctx, r->source), source->rect, bpmn_kind_of(ctx, r->target),
                        target->rect);
    // The route runs from the relationship's source to its target; for a data input (10,5),
    // (40,5), (40,30) is written as (40,30), (40,5), (10,5).
    if (f.kind == BpmnXmlFlowKind::DataInput) std::reverse(points.begin(), points.end());
    xml.open(3, "bpmndi:BPMNEdge");
    xml.attribute("id", id + "_di");
    xml.attribute("bpmnElement", id);
    xml.end_line(">");
    for (const Point& p : points) {
      xml.open(4, "di:waypoint");
      xml.attribute("x", coordinate(p.x));
      xml.attribute("y", coordinate(p.y));
      xml.end_line("/>");
    }
    xml.close(3, "bpmndi:BPMNEdge");
  }
}

}  // namespace

void write_bpmn_diagram(const BpmnExportContext& ctx, BpmnXmlText& xml,
                        const std::unordered_set<std::string>& written_flows) {
  xml.open(1, "bpmndi:BPMNDiagram");
  xml.attribute("id", "diagram");
  xml.end_line(">");
  xml.open(2, "bpmndi:BPMNPlane");
  xml.attribute("id", "plane");
  // The plane must name an element that exists: the collaboration is written only when there are
  // pools, and without pools process_main is.
  xml.attribute("bpmnElement", ctx.pools.empty() ? "process_main" : "collaboration");
  xml.end_line(">");
  node_shapes(ctx, xml);
  edges(ctx, xml, written_flows);
  xml.close(2, "bpmndi:BPMNPlane");
  xml.close(1, "bpmndi:BPMNDiagram");
}

}  // namespace vel
