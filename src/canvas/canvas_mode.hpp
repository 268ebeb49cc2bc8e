#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "bpmn/bpmn_kinds.hpp"
#include "dmn/dmn_requirements.hpp"
#include "erd/erd_tables.hpp"
#include "model/catalogue.hpp"
#include "model/id.hpp"

namespace vel {

// Payload kinds of the notation tools; none of them is stored in the document.
enum class ErdNodeKind : std::uint8_t { Database, Table };
using ErdRelationKind = ErdRelationshipTool;
enum class OrgNodeKind : std::uint8_t { Department, JobFunction };

// The variants of `CanvasMode` and `PaletteTool`. A tool and the mode it sets share one type, so the
// mode of a tool is the same value.
namespace mode {
struct Select {
  friend bool operator==(const Select&, const Select&) = default;
};
struct Pan {
  friend bool operator==(const Pan&, const Pan&) = default;
};
struct PlaceElement {
  ElementType type;
  friend bool operator==(const PlaceElement&, const PlaceElement&) = default;
};
struct PlaceExisting {
  Id element;
  friend bool operator==(const PlaceExisting&, const PlaceExisting&) = default;
};
struct DrawRelationship {
  RelationshipType type;  // with its AccessKind or directed flag
  friend bool operator==(const DrawRelationship&, const DrawRelationship&) = default;
};
struct AutoRelationship {
  friend bool operator==(const AutoRelationship&, const AutoRelationship&) = default;
};
struct PlaceBpmnNode {
  BpmnKind kind;
  friend bool operator==(const PlaceBpmnNode&, const PlaceBpmnNode&) = default;
};
struct DrawBpmnFlow {
  BpmnFlowTool kind;
  friend bool operator==(const DrawBpmnFlow&, const DrawBpmnFlow&) = default;
};
struct PlaceErdNode {
  ErdNodeKind kind;
  friend bool operator==(const PlaceErdNode&, const PlaceErdNode&) = default;
};
struct DrawErdRelationship {
  ErdRelationKind kind;
  friend bool operator==(const DrawErdRelationship&, const DrawErdRelationship&) = default;
};
struct PlaceOrgNode {
  OrgNodeKind kind;
  friend bool operator==(const PlaceOrgNode&, const PlaceOrgNode&) = default;
};
struct DrawOrgLink {
  friend bool operator==(const DrawOrgLink&, const DrawOrgLink&) = default;
};
struct PlaceDmnNode {
  DmnKind kind;
  friend bool operator==(const PlaceDmnNode&, const PlaceDmnNode&) = default;
};
struct DrawDmnRequirement {
  DmnRequirement kind;
  friend bool operator==(const DrawDmnRequirement&, const DrawDmnRequirement&) = default;
};
}  // namespace mode

// What a click, drag or drop on the canvas does; the first variant is the initial and reset value.
using CanvasMode =
    std::variant<mode::Select, mode::Pan, mode::PlaceElement, mode::PlaceExisting, mode::DrawRelationship,
                 mode::AutoRelationship, mode::PlaceBpmnNode, mode::DrawBpmnFlow, mode::PlaceErdNode,
                 mode::DrawErdRelationship, mode::PlaceOrgNode, mode::DrawOrgLink, mode::PlaceDmnNode,
                 mode::DrawDmnRequirement>;

// Drag-and-drop payload types of the dragged placement tools, each carrying the tool's kind.
inline constexpr const char* palette_payload_element = "tool-element-type";
inline constexpr const char* palette_payload_bpmn = "tool-bpmn-kind";
inline constexpr const char* palette_payload_erd = "tool-erd-kind";
inline constexpr const char* palette_payload_org = "tool-org-kind";
inline constexpr const char* palette_payload_dmn = "tool-dmn-kind";

// One entry of a palette.
using PaletteTool =
    std::variant<mode::PlaceElement, mode::DrawRelationship, mode::AutoRelationship, mode::PlaceBpmnNode,
                 mode::DrawBpmnFlow, mode::PlaceErdNode, mode::DrawErdRelationship, mode::PlaceOrgNode,
                 mode::DrawOrgLink, mode::PlaceDmnNode, mode::DrawDmnRequirement>;

std::string_view erd_node_kind_label(ErdNodeKind k);
std::string_view erd_relation_kind_label(ErdRelationKind k);
std::string_view org_node_kind_label(OrgNodeKind k);
std::string_view dmn_requirement_label(DmnRequirement k);
std::string_view bpmn_kind_label(BpmnKind k);
std::string_view dmn_kind_label(DmnKind k);

// The label of a tool on palette rows and tile tooltips; never empty.
std::string_view palette_tool_label(const PaletteTool& tool);

// What the tool's item becomes in the repository; none for PlaceElement, DrawRelationship and
// AutoRelationship.
std::optional<std::string_view> archimate_meaning(const PaletteTool& tool);

CanvasMode mode_of_tool(const PaletteTool& tool);

// PlaceElement, PlaceBpmnNode, PlaceErdNode, PlaceOrgNode and PlaceDmnNode; the only modes with a bulk
// variant. PlaceExisting is not one of them.
bool is_placement_mode(const CanvasMode& mode);

// The placement tools, which a palette lets the user drag onto the canvas.
bool is_draggable_tool(const PaletteTool& tool);

// The status-bar hint of a mode and its bulk flag.
std::string canvas_status_hint(const CanvasMode& mode, bool bulk);

}  // namespace vel
