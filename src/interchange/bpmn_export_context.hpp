#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/records.hpp"

namespace vel {

// What a relationship of a BPMN view becomes in the exported process model. For DataInput and DataOutput
// the source is always the activity and the target the data node.
enum class BpmnXmlFlowKind : std::uint8_t { SequenceFlow, MessageFlow, DataInput, DataOutput, Association };

struct BpmnFlow {
  Id relationship;
  BpmnXmlFlowKind kind = BpmnXmlFlowKind::Association;
  Id source;
  Id target;
};

// Everything the writing steps of one BPMN export read: the shape kind of every exported node, the pools, the
// flows, and where each node lies (pool, sub-process, nearest lane, process).
struct BpmnExportContext {
  const Document& document;
  const Diagram& view;
  std::unordered_map<Id, BpmnKind> kinds;
  std::vector<Id> pools;
  std::vector<BpmnFlow> flows;
  // Flows the BPMN rules do not allow where they stand (a message flow within one participant or to a node
  // that cannot send or receive, a sequence flow between processes or out of a sub-process), kept as
  // associations.
  std::size_t flows_as_association = 0;
  std::unordered_map<Id, std::optional<Id>> pool_of;
  std::unordered_map<Id, std::optional<Id>> subprocess_of;
  std::unordered_map<Id, std::optional<Id>> lane_of;
  std::unordered_map<Id, std::string> process_of;
  // Elements that get an element of their own in the text (participant, lane, flow element or root element).
  std::unordered_set<Id> written;
};

BpmnExportContext build_bpmn_export_context(const Document& document, const Diagram& view);

std::optional<BpmnKind> bpmn_kind_of(const BpmnExportContext& ctx, const Id& element);
bool is_bpmn_flow_node(BpmnKind kind);
bool is_bpmn_activity(BpmnKind kind);
bool is_bpmn_data_node(BpmnKind kind);

std::string element_xml_id(const Id& id);
std::string relationship_xml_id(const Id& id);
std::string process_xml_id(const Id& pool);

// The first ancestor of the element's node mapped as a pool.
std::optional<Id> find_containing_pool(const BpmnExportContext& ctx, const Id& element);
// The first ancestor mapped as a sub-process below the nearest pool.
std::optional<Id> find_enclosing_subprocess(const BpmnExportContext& ctx, const Id& element);
std::string process_id_of(const BpmnExportContext& ctx, const Id& element);
std::string annotation_process_id(const BpmnExportContext& ctx);
// A process for what lies in no pool: the view has no pool, or a flow node lies outside every pool.
bool main_process_needed(const BpmnExportContext& ctx);

}  // namespace vel
