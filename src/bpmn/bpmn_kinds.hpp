#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.hpp"
#include "model/result.hpp"

namespace vel {

// What each BPMN shape and flow stands for in the repository. A BPMN view stores only elements and
// relationships; a node's `bpmn` kind and a relationship's type are all that make them BPMN.

struct BpmnKindGroup {
  std::string_view title;
  std::span<const BpmnKind> kinds;
};

// The six palette groups in order; every kind lies in exactly one.
extern const std::array<BpmnKindGroup, 6> BPMN_KIND_GROUPS;

std::optional<ElementType> bpmn_kind_element_type(BpmnKind kind);  // none for Annotation
std::string_view bpmn_kind_display_name(BpmnKind kind);
std::string_view bpmn_kind_hint(BpmnKind kind);
// The name a new element of the kind gets; empty for events and gateways, the note text for Annotation.
std::string_view bpmn_kind_default_name(BpmnKind kind);
// The shape an existing element of the type gets in a BPMN view; none for types without a shape.
std::optional<BpmnKind> default_bpmn_kind(ElementType type);
// The kinds, in group order, whose element type is the given one.
std::vector<BpmnKind> bpmn_kinds_for_element_type(ElementType type);
bool is_gateway_kind(BpmnKind kind);

// Adds a new shape of the kind to the view at the rectangle: an element with its node, or for Annotation a
// note. Answers the new element, none when a note was appended (it is the view's last note).
std::optional<Id> place_bpmn_shape(Model& model, Diagram& view, BpmnKind kind, Rect rect);

enum class BpmnFlowTool : std::uint8_t { SequenceFlow, MessageFlow, DataAssociation, Association };

std::string_view bpmn_flow_tool_name(BpmnFlowTool tool);
// Element types on the data side of a data association; every other type is on the activity side.
bool is_bpmn_data_side(ElementType type);

// The relationship that stands for the flow from the first to the second element: an existing one is
// reused, else one is added. A refusal changes nothing and answers the Dutch message.
Result<Id> connect_bpmn_flow(Model& model, BpmnFlowTool tool, const Id& first, const Id& second);

}  // namespace vel
