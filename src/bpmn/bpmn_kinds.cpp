/*
 * Maps BPMN shapes and flows onto the element and relationship types of the model, and creates
 * them there. Constant tables hold the names, hints and types; small lookups read them, while
 * placing a shape or connecting two elements writes to the model. Several kinds share one element
 * type, so the exact kind is kept on the view's node rather than on the element. Connecting reuses
 * a fitting relationship between the same ends before it adds one, and passes a refusal by the
 * model on as a failure text.
 */
#include "bpmn/bpmn_kinds.hpp"

#include "model/model_error.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel {
namespace {

using K = BpmnKind;
using T = ElementType;

struct KindRow {
  std::string_view display_name;
  // Empty for a kind without a model element; place_bpmn_shape then makes a note in the view.
  std::optional<ElementType> type;
  std::string_view default_name;
  std::string_view hint;
};

constexpr std::string_view task_hint = "Process; toegewezen aan de Role of Actor eromheen";
constexpr std::string_view automated_hint = "Process; toe te wijzen aan een Application Component";
constexpr std::string_view event_hint = "Event; triggering naar of vanuit een Process";

// Indexed by BpmnKind.
constexpr std::array<KindRow, 20> kind_rows = {{
    {"Pool", T::BusinessActor, "Deelnemer", "Business Actor; toegewezen aan de processen erin"},
    {"Lane", T::Role, "Rol", "Role; toegewezen aan de activiteiten erin"},
    {"Task", T::Process, "Taak", task_hint},
    {"User task", T::Process, "Taak", task_hint},
    {"Manual task", T::Process, "Taak", task_hint},
    {"Service task", T::Process, "Taak", automated_hint},
    {"Script task", T::Process, "Taak", automated_hint},
    {"Sub-process", T::Process, "Subproces", "Process; composition van de activiteiten erin"},
    {"Call activity", T::Process, "Proces", "Process (hergebruik): geef hem de naam van een bestaand proces"},
    {"Start event", T::Event, "", event_hint},
    {"Intermediate event", T::Event, "", event_hint},
    {"End event", T::Event, "", event_hint},
    {"Exclusive gateway (XOR)", T::Junction, "", "Or-junction"},
    {"Parallel gateway (AND)", T::Junction, "", "And-junction"},
    {"Inclusive gateway (OR)", T::Junction, "", "Or-junction"},
    {"Data object", T::BusinessObject, "Gegevens", "Business Object; access (read/write)"},
    {"Data store", T::DataObject, "Gegevensopslag", "Data Object; access"},
    {"Message", T::BusinessObject, "Bericht", "Business Object; associatie met de message flow"},
    {"Group", T::Grouping, "Groep", "Grouping; aggregation van wat erin staat"},
    {"Text annotation", std::nullopt, "Toelichting", "Notitie in de view (niet in de repository)"},
}};

// No range check: the table needs a row for each kind, in the order of the enum. A new kind
// inserted in one place only would shift the names and types of those after it.
const KindRow& row(BpmnKind k) {
  return kind_rows[static_cast<std::size_t>(k)];
}

// The order inside these arrays is also the order in which bpmn_kinds_for_element_type returns
// kinds.
constexpr std::array participants = {K::Pool, K::Lane};
constexpr std::array activities = {K::Task,       K::UserTask,   K::ManualTask,  K::ServiceTask,
                                   K::ScriptTask, K::SubProcess, K::CallActivity};
constexpr std::array events = {K::StartEvent, K::IntermediateEvent, K::EndEvent};
constexpr std::array gateways = {K::ExclusiveGateway, K::ParallelGateway, K::InclusiveGateway};
constexpr std::array data = {K::DataObject, K::DataStore, K::Message};
constexpr std::array other = {K::Group, K::Annotation};

struct DefaultKind {
  ElementType type;
  BpmnKind kind;
};
// Picks one kind where an element type has several: Process belongs to seven kinds and becomes a
// plain Task, and a Junction becomes an exclusive gateway. An element type that is not listed has
// no default.
constexpr std::array<DefaultKind, 9> default_kinds = {{
    {T::BusinessActor, K::Pool},
    {T::Role, K::Lane},
    {T::Process, K::Task},
    {T::Event, K::IntermediateEvent},
    {T::Junction, K::ExclusiveGateway},
    {T::BusinessObject, K::DataObject},
    {T::DataObject, K::DataStore},
    {T::Artifact, K::DataStore},
    {T::Grouping, K::Group},
}};

struct FlowRow {
  std::string_view name;
  RelationshipType type;
};
// Indexed by BpmnFlowTool, so the order must match that enum. For the data association only the
// name is used, as connect_bpmn_flow branches off before it reads the type.
constexpr std::array<FlowRow, 4> flow_rows = {{
    {"Sequence flow", {RelationshipKind::Triggering}},
    {"Message flow", {RelationshipKind::Flow}},
    {"Data-associatie", {RelationshipKind::Access}},
    {"Associatie", {RelationshipKind::Association}},
}};

constexpr std::string_view data_association_refusal =
    "Een data-associatie loopt tussen een activiteit of event en een data-object";

// The first relationship from source to target that `matches` accepts.
template <class Matches>
Relationship* find_relationship_between(Model& model, const Id& source, const Id& target, Matches matches) {
  for (auto& r : model.relationships)
    if (r.source == source && r.target == target && matches(r.kind)) return &r;
  return nullptr;
}

// Combines the access already stored with the direction just drawn. Plain Access gives way to the
// drawn kind, and equal kinds stay as they are. Read plus Write becomes ReadWrite, and ReadWrite
// stays so whichever direction is drawn.
AccessKind merged_access(AccessKind old, AccessKind drawn) {
  if (old == AccessKind::Access || old == drawn) return drawn;
  return AccessKind::ReadWrite;
}

// The stored relationship runs from the activity to the data item whichever way the user drew it;
// the drawing direction survives only as the access kind. From task to data object gives Write,
// from data object to task gives Read.
Result<Id> connect_data_association(Model& model, const Element& first, const Element& second) {
  bool first_data = is_bpmn_data_side(first.kind);
  bool second_data = is_bpmn_data_side(second.kind);
  // Exactly one end must be data, so two data items are refused just like two activities.
  if (first_data == second_data) return Result<Id>::failure(std::string(data_association_refusal));
  AccessKind drawn = second_data ? AccessKind::Write : AccessKind::Read;
  const Id activity = first_data ? second.id : first.id;
  const Id data_item = first_data ? first.id : second.id;
  // Matches on Access of whatever kind, so drawing the opposite direction widens the existing
  // relationship instead of adding a second one.
  if (Relationship* r = find_relationship_between(model, activity, data_item, [](RelationshipType t) {
        return t.kind == RelationshipKind::Access;
      })) {
    r->kind.access = merged_access(r->kind.access, drawn);
    return r->id;
  }
  auto added = add_relationship(model, RelationshipType::access_of(drawn), activity, data_item);
  if (!added) return Result<Id>::failure("Data-associatie: " + format_model_error(added.error()));
  return *added;
}

}  // namespace

const std::array<BpmnKindGroup, 6> BPMN_KIND_GROUPS = {{
    {"Deelnemers", participants},
    {"Activiteiten", activities},
    {"Events", events},
    {"Gateways", gateways},
    {"Data", data},
    {"Overig", other},
}};

std::optional<ElementType> bpmn_kind_element_type(BpmnKind kind) {
  return row(kind).type;
}
std::string_view bpmn_kind_display_name(BpmnKind kind) {
  return row(kind).display_name;
}
std::string_view bpmn_kind_hint(BpmnKind kind) {
  return row(kind).hint;
}
std::string_view bpmn_kind_default_name(BpmnKind kind) {
  return row(kind).default_name;
}

std::optional<BpmnKind> default_bpmn_kind(ElementType type) {
  for (const auto& d : default_kinds)
    if (d.type == type) return d.kind;
  return std::nullopt;
}

// Goes through the groups in order. Junction gives the three gateways, BusinessObject gives the
// data object and the message. A type without a kind, such as Artifact, gives an empty list even
// though it has a default kind. The annotation has no element type and so does not match.
std::vector<BpmnKind> bpmn_kinds_for_element_type(ElementType type) {
  std::vector<BpmnKind> kinds;
  for (const auto& group : BPMN_KIND_GROUPS)
    for (BpmnKind k : group.kinds)
      if (bpmn_kind_element_type(k) == type) kinds.push_back(k);
  return kinds;
}

bool is_gateway_kind(BpmnKind kind) {
  return kind == K::ExclusiveGateway || kind == K::ParallelGateway || kind == K::InclusiveGateway;
}

// Returns the id of the new element, or nothing when the kind became a note. An empty result is
// therefore not a failure.
std::optional<Id> place_bpmn_shape(Model& model, Diagram& view, BpmnKind kind, Rect rect) {
  std::optional<ElementType> type = bpmn_kind_element_type(kind);
  if (!type) {
    view.notes.push_back(Note{rect, std::string(bpmn_kind_default_name(kind))});
    return std::nullopt;
  }
  Id id = add_element(model, *type, std::string(bpmn_kind_default_name(kind)));
  // True for exclusive and inclusive gateways, false for the parallel one and for shapes that are
  // no gateway. Exclusive and inclusive thus look the same in the model, and only the node's kind
  // tells them apart.
  find_element_mut(model, id)->or_junction = kind == K::ExclusiveGateway || kind == K::InclusiveGateway;
  Node node;
  node.element = id;
  node.rect = rect;
  node.bpmn = kind;
  // The index is registered before the push, when size() is still the position the node is about
  // to get. With three nodes present, the new one is registered at 3 and lands there. Both steps
  // must stay together.
  view.node_index.register_append(id, view.nodes.size());
  view.nodes.push_back(node);
  return id;
}

std::string_view bpmn_flow_tool_name(BpmnFlowTool tool) {
  return flow_rows[static_cast<std::size_t>(tool)].name;
}

bool is_bpmn_data_side(ElementType type) {
  return type == T::BusinessObject || type == T::DataObject || type == T::Artifact || type == T::Material ||
         type == T::Deliverable;
}

// Gives the id of the relationship that now stands for the flow, whether found or added. Both
// elements must exist, and this is checked before the model is changed.
Result<Id> connect_bpmn_flow(Model& model, BpmnFlowTool tool, const Id& first, const Id& second) {
  const Element* a = find_element(model, first);
  const Element* b = find_element(model, second);
  if (!a || !b) return Result<Id>::failure("element bestaat niet");
  if (tool == BpmnFlowTool::DataAssociation) return connect_data_association(model, *a, *b);

  RelationshipType type = flow_rows[static_cast<std::size_t>(tool)].type;
  // Only the same direction counts as existing: a flow from A to B does not stop one from B to A
  // from being added.
  if (const Relationship* r = find_relationship_between(
          model, first, second, [&](RelationshipType t) { return t.same_kind(type); }))
    return r->id;
  auto added = add_relationship(model, type, first, second);
  // The refusal is prefixed with the tool's name, so the message tells which flow could not be
  // made.
  if (!added)
    return Result<Id>::failure(std::string(bpmn_flow_tool_name(tool)) + ": " +
                               format_model_error(added.error()));
  return *added;
}

}  // namespace vel
