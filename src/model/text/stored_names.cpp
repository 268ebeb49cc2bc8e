/*
 * Keeps one fixed table of names per enumeration and hands it out through a specialization of
 * `stored_names` for that enumeration's type. The type asked for picks the table, which matters
 * because some names occur in more than one of them. A table holds bare names with no enumerator
 * beside them, so a name's position is all that ties it to a value, and reordering or inserting
 * names shifts what the later positions mean. The tables are constants that nothing here changes,
 * so no call has to come before another.
 */
#include "model/text/stored_names.hpp"

#include <array>

namespace vel {

namespace {

// The stated size guards one direction only: a 44th name without raising the 43 does not compile,
// but removing a name and keeping the 43 leaves an empty text at the last position. Change both
// together; this holds for the other tables as well. Positions count from 0, so "Resource" is 0
// and "Junction" is 42.
constexpr std::array<std::string_view, 43> element_type_names = {"Resource",
                                                                 "Capability",
                                                                 "ValueStream",
                                                                 "CourseOfAction",
                                                                 "Process",
                                                                 "Function",
                                                                 "Event",
                                                                 "Service",
                                                                 "Role",
                                                                 "Collaboration",
                                                                 "Path",
                                                                 "Grouping",
                                                                 "Location",
                                                                 "BusinessActor",
                                                                 "BusinessInterface",
                                                                 "BusinessObject",
                                                                 "Product",
                                                                 "ApplicationComponent",
                                                                 "ApplicationInterface",
                                                                 "DataObject",
                                                                 "Node",
                                                                 "Device",
                                                                 "SystemSoftware",
                                                                 "TechnologyInterface",
                                                                 "CommunicationNetwork",
                                                                 "DistributionNetwork",
                                                                 "Equipment",
                                                                 "Facility",
                                                                 "Artifact",
                                                                 "Material",
                                                                 "Stakeholder",
                                                                 "Driver",
                                                                 "Assessment",
                                                                 "Goal",
                                                                 "Outcome",
                                                                 "Principle",
                                                                 "Requirement",
                                                                 "Meaning",
                                                                 "Value",
                                                                 "WorkPackage",
                                                                 "Deliverable",
                                                                 "Plateau",
                                                                 "Junction"};
// "Access" at position 5 names the relationship as a whole; whether it reads or writes is not part
// of this name but has its own table below.
constexpr std::array<std::string_view, 11> relationship_kind_names = {
    "Composition", "Aggregation", "Assignment", "Realization",    "Serving",    "Access",
    "Influence",   "Triggering",  "Flow",       "Specialization", "Association"};
// Reading and writing together is one name of its own at position 3, not a combination of two
// entries. "Access" at 0 is the same text as in the relationship table, so the text alone does not
// tell which enumeration it belongs to.
constexpr std::array<std::string_view, 4> access_kind_names = {"Access", "Read", "Write", "ReadWrite"};
// "DataObject" is at position 15 here and at 19 among the element types, so a position found in
// one table must not be used in the other.
constexpr std::array<std::string_view, 20> bpmn_kind_names = {"Pool",
                                                              "Lane",
                                                              "Task",
                                                              "UserTask",
                                                              "ManualTask",
                                                              "ServiceTask",
                                                              "ScriptTask",
                                                              "SubProcess",
                                                              "CallActivity",
                                                              "StartEvent",
                                                              "IntermediateEvent",
                                                              "EndEvent",
                                                              "ExclusiveGateway",
                                                              "ParallelGateway",
                                                              "InclusiveGateway",
                                                              "DataObject",
                                                              "DataStore",
                                                              "Message",
                                                              "Group",
                                                              "Annotation"};
// The names run from the lowest level to the highest. "None" is a level with a text of its own at
// position 0, not an empty text.
constexpr std::array<std::string_view, 5> criticality_names = {"None", "Limited", "Medium", "High",
                                                               "Extreme"};
constexpr std::array<std::string_view, 4> raci_names = {"Responsible", "Accountable", "Consulted",
                                                        "Informed"};
// Abbreviations are written with only their first letter as a capital, such as "Bpmn" and "Dmn",
// while "ArchiMate" keeps its inner capital.
constexpr std::array<std::string_view, 6> notation_names = {"ArchiMate",  "Bpmn", "Erd",
                                                            "Organigram", "Dmn",  "Raci"};
constexpr std::array<std::string_view, 3> routing_names = {"Straight", "Orthogonal", "Manual"};
// Each name joins a lower and an upper bound: "ZeroOrMany" at position 2 is the pair of none and
// no limit.
constexpr std::array<std::string_view, 4> multiplicity_names = {"ZeroOrOne", "ExactlyOne", "ZeroOrMany",
                                                                "OneOrMany"};
// "Group" and "Annotation" are at 5 and 6 here but at 18 and 19 in the BPMN table.
constexpr std::array<std::string_view, 7> dmn_kind_names = {
    "Decision", "InputData", "KnowledgeModel", "KnowledgeSource", "DecisionService", "Group", "Annotation"};
// "Collect" carries no aggregation in its name; how collected outputs are combined is named
// separately, in the next table.
constexpr std::array<std::string_view, 7> hit_policy_names = {"Unique",  "Any",       "Priority",   "First",
                                                              "Collect", "RuleOrder", "OutputOrder"};
// "List" at position 0 gives the case without a calculation a name too, so it needs no empty text.
constexpr std::array<std::string_view, 5> aggregation_names = {"List", "Sum", "Min", "Max", "Count"};

}  // namespace

// The returned span points into the table and copies nothing. The table exists for the whole run
// of the program, so the span and the texts in it may be kept. The span also carries the table's
// length, here 43, which bounds the positions a caller may index.
template <>
std::span<const std::string_view> stored_names<ElementType>() {
  return element_type_names;
}
template <>
std::span<const std::string_view> stored_names<RelationshipKind>() {
  return relationship_kind_names;
}
template <>
std::span<const std::string_view> stored_names<AccessKind>() {
  return access_kind_names;
}
template <>
std::span<const std::string_view> stored_names<BpmnKind>() {
  return bpmn_kind_names;
}
template <>
std::span<const std::string_view> stored_names<Criticality>() {
  return criticality_names;
}
template <>
std::span<const std::string_view> stored_names<RaciLetter>() {
  return raci_names;
}
template <>
std::span<const std::string_view> stored_names<Notation>() {
  return notation_names;
}
template <>
std::span<const std::string_view> stored_names<Routing>() {
  return routing_names;
}
template <>
std::span<const std::string_view> stored_names<Multiplicity>() {
  return multiplicity_names;
}
template <>
std::span<const std::string_view> stored_names<DmnKind>() {
  return dmn_kind_names;
}
template <>
std::span<const std::string_view> stored_names<HitPolicy>() {
  return hit_policy_names;
}
template <>
std::span<const std::string_view> stored_names<Aggregation>() {
  return aggregation_names;
}

}  // namespace vel
