#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/records.hpp"

namespace vel {

// The kinds a node of the kind may change into: those of the same element type, in palette order.
std::vector<BpmnKind> bpmn_kind_choices(BpmnKind current);
// Gives the node the kind; a gateway kind also sets the element's or-junction flag.
void set_bpmn_kind(Element& element, Node& node, BpmnKind kind);

// The element properties that a BPMN view adds: the BPMN kind of the element's node, chosen among the kinds
// of the same element type (a gateway's choice sets the element's or-junction flag), and what it is in
// ArchiMate.
void show_bpmn_properties(Element& element, Node& node);

// The ArchiMate types a DMN kind may take, in the order offered; empty for kinds without a choice.
std::span<const ElementType> dmn_type_choices(DmnKind kind);

// The element properties that a DMN view adds: the DMN kind, the element's ArchiMate type where the kind
// offers a choice (a refusal goes to the status text), and for a decision the decision-table button. Returns
// true when that button was clicked.
bool show_dmn_properties(Model& model, const Id& element, DmnKind kind, std::optional<std::string>& status);

}  // namespace vel
