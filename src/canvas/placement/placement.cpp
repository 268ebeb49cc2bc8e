/*
 * Turns a click or drop of a placement tool into a new element in the model and a node for it in
 * the view. place_by_mode picks the creator for the canvas mode. The creators share one path:
 * commit the pending rename, size the rectangle, look up the node under the point, add element and
 * node, nest the node in what was found, and let finish_placement select it and open its name
 * editor. The lookup has to come before the node is added, since the new node covers the same
 * point. Annotations leave the path early and become notes, which live in the view alone.
 */
#include "canvas/placement/placement.hpp"

#include <algorithm>

#include "bpmn/bpmn_kinds.hpp"
#include "canvas/gestures/containers.hpp"
#include "canvas/overloaded.hpp"
#include "canvas/placement/existing_placement.hpp"
#include "canvas/viewport.hpp"
#include "dmn/dmn_requirements.hpp"
#include "erd/erd_tables.hpp"
#include "model/operations/node_hierarchy.hpp"

namespace vel {
namespace {

// Used by the BPMN and the DMN table, so an annotation gets the same size in both notations.
constexpr NodeSize annotation_size{140, 50};
constexpr NodeSize archimate_size{140, 60};
// Model units added to a new node's left edge while it is being nested: 300 becomes 10300.
constexpr float org_park_offset = 10'000;

// Indexed by BpmnKind.
constexpr std::array<NodeSize, 20> bpmn_sizes = {{
    {640, 220}, {600, 110}, {120, 70}, {120, 70}, {120, 70},  {120, 70},       {120, 70},
    {220, 140}, {120, 70},  {40, 40},  {40, 40},  {40, 40},   {50, 50},        {50, 50},
    {50, 50},   {40, 52},   {54, 50},  {46, 32},  {240, 160}, annotation_size,
}};

// Indexed by DmnKind.
constexpr std::array<NodeSize, 7> dmn_sizes = {{
    {140, 60},
    {130, 46},
    {140, 60},
    {130, 64},
    {260, 200},
    {240, 160},
    annotation_size,
}};

// What an organisation tool creates; the name is both the element's first name and the text its
// name editor opens on.
struct OrgTool {
  ElementType type;
  std::string_view name;
  NodeSize size;
};
// Indexed by OrgNodeKind.
constexpr std::array<OrgTool, 2> org_tools = {{
    {ElementType::BusinessActor, "Afdeling", {160, 60}},
    {ElementType::Role, "Functie", {140, 40}},
}};

// The kind's numeric value is the index and nothing checks it, so a table needs a row for each
// kind, in the order of the enumerators. The reference stays valid because the tables are
// constants of static lifetime.
template <class Table, class Kind>
const auto& row_of(const Table& table, Kind k) {
  return table[static_cast<std::size_t>(k)];
}

// A note is selected by its position, which is the last one after the append: with two notes
// present the new one has index 2. No name editor opens; the status points to the properties
// instead.
void place_note(CanvasState& state, Diagram& view, Rect rect) {
  view.notes.push_back(Note{rect, "Toelichting"});
  state.selection = Selection::note(view.notes.size() - 1);
  state.multi_selection.clear();
  state.status = "Pas de tekst van de notitie aan in Eigenschappen";
}

// An empty message is stored as well, so a placement without complaints clears what an earlier one
// reported.
void set_status(CanvasState& state, std::optional<std::string> message) {
  state.status = std::move(message);
}

// Selects the new element and opens its name editor on the default name.
void finish_placement(CanvasState& state, const Id& element, std::string old_name, std::string text) {
  state.selection = Selection::element(element);
  state.multi_selection.clear();
  // Replaces whatever editor is stored, so the creators must have applied the pending rename
  // before they get here.
  state.rename_editor = open_rename_editor(element, std::move(old_name), std::move(text), true);
}

std::optional<Id> target_under(const Diagram& view, Point point) {
  return node_at_point(view, point, {});
}

// Pools form one column of equal width: a new pool takes the first pool's left edge and the widest pool's
// width, and goes below the lowest pool when it would overlap one.
Rect align_pool(const Diagram& view, Rect rect) {
  const std::vector<Rect> pools = node_rects_of_elements(top_level_pool_ids(view.nodes), view);
  if (pools.empty()) return rect;
  float width = 0;
  // Starts from a real pool and not from 0, because all pools may lie at negative heights.
  float lowest = pools.front().max.y;
  for (const Rect& p : pools) {
    width = std::max(width, p.width());
    lowest = std::max(lowest, p.max.y);
  }
  // The left edge comes from the first pool in node order, which need not be the leftmost. With
  // pools spanning 100 to 740 and 100 to 900, the new one spans 100 to 900.
  rect.min.x = pools.front().min.x;
  rect.max.x = rect.min.x + width;
  // Tested after the sideways alignment, on the rectangle the pool will really have. Edges that
  // merely touch count as overlap.
  const bool overlaps = std::any_of(pools.begin(), pools.end(), [&](const Rect& p) {
    return rect.min.x <= p.max.x && rect.max.x >= p.min.x && rect.min.y <= p.max.y && rect.max.y >= p.min.y;
  });
  // A pool dropped clear of the others keeps its height in the view. Otherwise, with the lowest
  // edge at 500 and a height of 220, it spans 540 to 760.
  if (overlaps) {
    // Taken before the top edge moves, because the height follows from both edges.
    const float height = rect.height();
    rect.min.y = lowest + pool_gap;
    rect.max.y = rect.min.y + height;
  }
  return rect;
}

}  // namespace

NodeSize bpmn_node_size(BpmnKind kind) {
  return row_of(bpmn_sizes, kind);
}

NodeSize dmn_node_size(DmnKind kind) {
  return row_of(dmn_sizes, kind);
}

// For a 140 by 60 node at (200, 100) the corner is (130, 70) before snapping. Snapping moves the
// whole rectangle and leaves its size alone.
Rect placement_rect(Point point, float width, float height, bool snap_to_grid) {
  const Point corner = snap_model_point({point.x - width / 2, point.y - height / 2}, snap_to_grid);
  return rect_from_min_size(corner, width, height);
}

void place_new_element(CanvasState& state, Document& document, Diagram& view, ElementType type, Point point) {
  apply_pending_rename(state, document.model);
  const Rect rect = placement_rect(point, archimate_size.width, archimate_size.height, state.snap_to_grid);
  // The unsnapped point decides the container, not the rectangle.
  const std::optional<Id> target = target_under(view, point);
  const std::string name(element_type_display_name(type));
  const Id id = add_element(document.model, type, name);
  append_node(view, Node{id, rect, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  set_status(state, nest_in_archimate_parent(document, view, id, target, state.default_routing));
  // Has to follow the nesting, which settles what the node's ancestors are.
  fit_ancestors_around_node(view, id);
  // The display name counts as the old name: leaving the editor unchanged keeps it as the new element's own
  // name, and never merges the element just placed into another that bears the same name.
  finish_placement(state, id, name, name);
}

void place_bpmn_node(CanvasState& state, Document& document, Diagram& view, BpmnKind kind,
                     std::span<const Id> keep, Point point) {
  apply_pending_rename(state, document.model);
  const NodeSize size = row_of(bpmn_sizes, kind);
  Rect rect = placement_rect(point, size.width, size.height, state.snap_to_grid);
  // Handled before any element is made, so a note leaves the model unchanged.
  if (kind == BpmnKind::Annotation) {
    place_note(state, view, rect);
    return;
  }
  const std::optional<Id> target = target_under(view, point);
  // The target was found at the original point, so moving the pool into the column does not change
  // what it is nested in.
  if (kind == BpmnKind::Pool) rect = align_pool(view, rect);
  // Adds both the element and its node. The result is used without a test, so each kind that gets
  // here must be one that place_bpmn_shape accepts.
  const Id id = *place_bpmn_shape(document.model, view, kind, rect);
  set_status(state, reparent_node(state.default_routing, document, view, id, target, keep));
  fit_ancestors_around_node(view, id);
  const std::string name(bpmn_kind_default_name(kind));
  finish_placement(state, id, name, name);
}

void place_dmn_node(CanvasState& state, Document& document, Diagram& view, DmnKind kind,
                    std::span<const Id> keep, Point point) {
  apply_pending_rename(state, document.model);
  const NodeSize size = row_of(dmn_sizes, kind);
  const Rect rect = placement_rect(point, size.width, size.height, state.snap_to_grid);
  const std::optional<DmnPlacement> placement = dmn_placement(kind);
  // A kind without an element type and name of its own becomes a note.
  if (!placement) {
    place_note(state, view, rect);
    return;
  }
  const std::optional<Id> target = target_under(view, point);
  const std::string name(placement->name);
  const Id id = add_element(document.model, placement->kind, name);
  // The node records the DMN kind; the element only gets the type that the placement gives.
  append_node(view, Node{id, rect, std::nullopt, std::nullopt, std::nullopt, kind});
  set_status(state, reparent_node(state.default_routing, document, view, id, target, keep));
  fit_ancestors_around_node(view, id);
  finish_placement(state, id, name, name);
}

void place_erd_node(CanvasState& state, Document& document, Diagram& view, ErdNodeKind kind,
                    std::span<const Id> keep, Point point) {
  apply_pending_rename(state, document.model);
  const bool table = kind == ErdNodeKind::Table;
  const Rect rect = table
                        ? placement_rect(point, new_table_width, new_table_height, state.snap_to_grid)
                        : placement_rect(point, new_database_width, new_database_height, state.snap_to_grid);
  const std::optional<Id> target = target_under(view, point);
  const std::string name(table ? new_table_name : new_database_name);
  const Id id = add_element(document.model, table ? ElementType::Artifact : ElementType::DataObject, name);
  // The column must exist before fit_erd_tables runs below, as that works from the model. The
  // element was added on the line before, so the lookup finds it.
  if (table) find_element_mut(document.model, id)->columns.push_back(default_id_column());
  append_node(view, Node{id, rect, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  set_status(state, reparent_node(state.default_routing, document, view, id, target, keep));
  fit_erd_tables(document.model, view);
  finish_placement(state, id, name, name);
}

void place_org_node(CanvasState& state, Document& document, Diagram& view, OrgNodeKind kind,
                    std::span<const Id> keep, Point point) {
  apply_pending_rename(state, document.model);
  const OrgTool& tool = row_of(org_tools, kind);
  const Rect rect = placement_rect(point, tool.size.width, tool.size.height, state.snap_to_grid);
  const std::optional<Id> target = target_under(view, point);
  const std::string name(tool.name);
  const Id id = add_element(document.model, tool.type, name);
  append_node(view, Node{id, rect, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  // Dropped on the background, the node simply stays at the point.
  if (target) {
    // Far to the right, the new node comes last in its department's row when the chart is arranged.
    find_node_mut(view, id)->rect =
        rect_from_min_size({rect.min.x + org_park_offset, rect.min.y}, rect.width(), rect.height());
    state.status = reparent_node(state.default_routing, document, view, id, target, keep);
    // A message means the nesting was refused, so the node returns from its parked position to
    // where it was dropped.
    if (state.status) find_node_mut(view, id)->rect = rect;
  }
  finish_placement(state, id, name, name);
}

std::vector<Id> top_level_pool_ids(const std::vector<Node>& nodes) {
  std::vector<Id> ids;
  // Node order is kept because align_pool takes the left edge from the first entry.
  for (const auto& n : nodes)
    if (n.bpmn == BpmnKind::Pool && !n.parent) ids.push_back(n.element);
  return ids;
}

// The result can be shorter than the list, so positions in the two need not match.
std::vector<Rect> node_rects_of_elements(std::span<const Id> elements, const Diagram& view) {
  std::vector<Rect> rects;
  for (const Id& id : elements)
    if (const Node* n = find_node(view, id)) rects.push_back(n->rect);
  return rects;
}

// Reads the same sizes as the creators, so the preview agrees with the node to come, except that
// align_pool may still change a pool's width. Tools without a case of their own get the ArchiMate
// size.
std::pair<float, float> tool_preview_size(const PaletteTool& tool) {
  const NodeSize size = std::visit(
      Overloaded{
          [](const mode::PlaceBpmnNode& m) { return row_of(bpmn_sizes, m.kind); },
          [](const mode::PlaceDmnNode& m) { return row_of(dmn_sizes, m.kind); },
          [](const mode::PlaceErdNode& m) {
            return m.kind == ErdNodeKind::Table ? NodeSize{new_table_width, new_table_height}
                                                : NodeSize{new_database_width, new_database_height};
          },
          [](const mode::PlaceOrgNode& m) { return row_of(org_tools, m.kind).size; },
          [](const auto&) { return archimate_size; },
      },
      tool);
  return {size.width, size.height};
}

// True means that the mode is a placing one, not that a node appeared: place_existing_element may
// refuse the element and the answer is still true. The generic last case catches the other modes,
// so a new placing mode needs its own case here.
bool place_by_mode(CanvasState& state, Document& document, Diagram& view, const CanvasMode& mode,
                   std::span<const Id> keep, Point point) {
  return std::visit(Overloaded{
                        [&](const mode::PlaceElement& m) {
                          place_new_element(state, document, view, m.type, point);
                          return true;
                        },
                        [&](const mode::PlaceBpmnNode& m) {
                          place_bpmn_node(state, document, view, m.kind, keep, point);
                          return true;
                        },
                        [&](const mode::PlaceErdNode& m) {
                          place_erd_node(state, document, view, m.kind, keep, point);
                          return true;
                        },
                        [&](const mode::PlaceOrgNode& m) {
                          place_org_node(state, document, view, m.kind, keep, point);
                          return true;
                        },
                        [&](const mode::PlaceDmnNode& m) {
                          place_dmn_node(state, document, view, m.kind, keep, point);
                          return true;
                        },
                        [&](const mode::PlaceExisting& m) {
                          place_existing_element(state, document, view, m.element, keep, point);
                          return true;
                        },
                        [](const auto&) { return false; },
                    },
                    mode);
}

}  // namespace vel
