/*
 * Defines the vocabulary of the model: small enums for kinds, layers and notations, and a value
 * type that pairs a relationship kind with what it carries. The numeric value of several enums
 * doubles as an index into a name table or a letter string, so enumerator order, the counts and
 * those tables must change together. The lookup functions declared at the end map values to text
 * or to a layer.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vel {

enum class ElementType : std::uint8_t {
  Resource,
  Capability,
  ValueStream,
  CourseOfAction,
  Process,
  Function,
  Event,
  Service,
  Role,
  Collaboration,
  Path,
  Grouping,
  Location,
  BusinessActor,
  BusinessInterface,
  BusinessObject,
  Product,
  ApplicationComponent,
  ApplicationInterface,
  DataObject,
  Node,
  Device,
  SystemSoftware,
  TechnologyInterface,
  CommunicationNetwork,
  DistributionNetwork,
  Equipment,
  Facility,
  Artifact,
  Material,
  Stakeholder,
  Driver,
  Assessment,
  Goal,
  Outcome,
  Principle,
  Requirement,
  Meaning,
  Value,
  WorkPackage,
  Deliverable,
  Plateau,
  Junction,
};
// Sizes the row table and the list of kinds, and must equal the number of enumerators: Junction,
// the last, has value 42.
inline constexpr int element_type_count = 43;

enum class Layer : std::uint8_t {
  Strategy,
  Common,
  Business,
  Application,
  Technology,
  Motivation,
  ImplementationMigration
};
inline constexpr int layer_count = 7;

enum class RelationshipKind : std::uint8_t {
  Composition,
  Aggregation,
  Assignment,
  Realization,
  Serving,
  Access,
  Influence,
  Triggering,
  Flow,
  Specialization,
  Association,
};
inline constexpr int relationship_kind_count = 11;
// One distinct letter per RelationshipKind, in enum order: Serving has value 4 and takes v. A new
// kind needs its letter at the same position, since letter() indexes this string directly.
inline constexpr std::string_view relationship_letters = "cgirvantfso";

enum class AccessKind : std::uint8_t { Access, Read, Write, ReadWrite };

// A relationship kind with the value it carries: an AccessKind for Access, `directed` for Association.
// Kinds without a carried value keep the defaults, so == compares kind and carried value together.
struct RelationshipType {
  RelationshipKind kind = RelationshipKind::Association;
  AccessKind access = AccessKind::Access;
  bool directed = false;

  // Leaves the carried value at its default, so of(Access) equals access_of(AccessKind::Access)
  // and of(Association) is undirected.
  static RelationshipType of(RelationshipKind k) { return {k, AccessKind::Access, false}; }
  static RelationshipType access_of(AccessKind a) { return {RelationshipKind::Access, a, false}; }
  static RelationshipType association(bool directed) {
    return {RelationshipKind::Association, AccessKind::Access, directed};
  }

  int index() const { return static_cast<int>(kind); }
  char letter() const { return relationship_letters[index()]; }
  // Ignores the carried value: a Read and a Write access are the same kind here yet differ under
  // ==.
  bool same_kind(const RelationshipType& o) const { return kind == o.kind; }
  friend bool operator==(const RelationshipType&, const RelationshipType&) = default;
};

enum class Notation : std::uint8_t { ArchiMate, Bpmn, Erd, Organigram, Dmn, Raci };
// The values index the three names in routing_display_name, so a new routing needs a name there at
// the same position.
enum class Routing : std::uint8_t { Straight, Orthogonal, Manual };
enum class Criticality : std::uint8_t { None, Limited, Medium, High, Extreme };
enum class RaciLetter : std::uint8_t { Responsible, Accountable, Consulted, Informed };
enum class BpmnKind : std::uint8_t {
  Pool,
  Lane,
  Task,
  UserTask,
  ManualTask,
  ServiceTask,
  ScriptTask,
  SubProcess,
  CallActivity,
  StartEvent,
  IntermediateEvent,
  EndEvent,
  ExclusiveGateway,
  ParallelGateway,
  InclusiveGateway,
  DataObject,
  DataStore,
  Message,
  Group,
  Annotation,
};
enum class DmnKind : std::uint8_t {
  Decision,
  InputData,
  KnowledgeModel,
  KnowledgeSource,
  DecisionService,
  Group,
  Annotation
};
enum class HitPolicy : std::uint8_t { Unique, Any, Priority, First, Collect, RuleOrder, OutputOrder };
enum class Aggregation : std::uint8_t { List, Sum, Min, Max, Count };
enum class Multiplicity : std::uint8_t { ZeroOrOne, ExactlyOne, ZeroOrMany, OneOrMany };

// Every element kind in catalogue order.
const std::array<ElementType, element_type_count>& all_element_types();

std::string_view element_type_display_name(ElementType t);
Layer element_type_layer(ElementType t);
std::string_view layer_display_name(Layer l);
std::string_view relationship_type_display_name(RelationshipType t);
std::string_view relationship_kind_display_name(RelationshipKind k);
std::string_view access_kind_display_name(AccessKind k);  // "Access", "Read", "Write", "Read/write"
std::string_view routing_display_name(Routing r);         // "Standaard", "Metro", "Handmatig"

}  // namespace vel
