/*
 * Works out what a BPMN export of one view needs before any text is written: the kind of each
 * element, the pool, lane, sub-process and process it belongs to, the form of each flow, and which
 * elements are written. build_bpmn_export_context fills one context step by step, each step
 * reading the results of earlier ones. The lookups use the stored maps and compute the answer when
 * an entry is missing, so they also work while the context is half built. Elements without a BPMN
 * kind stay out of all the maps.
 */
#include "interchange/bpmn_export_context.hpp"

#include "bpmn/bpmn_kinds.hpp"
#include "model/text/id_text.hpp"

namespace vel {

namespace {

// What an ancestor's kind means to a walk: go on upwards, answer with this ancestor, or end with
// none.
enum class Walk : std::uint8_t { Pass, Found, Stop };

// Walks the parent links above the element's node, at most as many steps as the view has nodes, so that a
// cycle ends the walk; ends with none at an ancestor without parent or without node.
template <class Examine>
std::optional<Id> walk_up(const BpmnExportContext& ctx, const Id& element, Examine examine) {
  const Node* at = find_node(ctx.view, element);
  for (std::size_t step = 0; at && step < ctx.view.nodes.size(); ++step) {
    if (!at->parent) return std::nullopt;
    const Id ancestor = *at->parent;
    at = find_node(ctx.view, ancestor);
    if (!at) return std::nullopt;
    switch (examine(bpmn_kind_of(ctx, ancestor))) {
      case Walk::Found:
        return ancestor;
      case Walk::Stop:
        return std::nullopt;
      case Walk::Pass:
        break;
    }
  }
  return std::nullopt;
}

// The nearest pool above the element, past any lanes and sub-processes. An ancestor without a BPMN
// kind equals no kind and is passed over too.
std::optional<Id> walk_to_pool(const BpmnExportContext& ctx, const Id& element) {
  return walk_up(ctx, element, [](auto kind) { return kind == BpmnKind::Pool ? Walk::Found : Walk::Pass; });
}

std::optional<Id> walk_to_subprocess(const BpmnExportContext& ctx, const Id& element) {
  return walk_up(ctx, element, [](auto kind) {
    // A pool bounds the search, so a sub-process outside the element's own pool is not taken as
    // its scope.
    if (kind == BpmnKind::Pool) return Walk::Stop;
    return kind == BpmnKind::SubProcess ? Walk::Found : Walk::Pass;
  });
}

std::optional<Id> walk_to_lane(const BpmnExportContext& ctx, const Id& element) {
  return walk_up(ctx, element, [](auto kind) { return kind == BpmnKind::Lane ? Walk::Found : Walk::Pass; });
}

template <class Map>
std::optional<Id> cached(const Map& map, const Id& element,
                         std::optional<Id> (*walk)(const BpmnExportContext&, const Id&),
                         const BpmnExportContext& ctx) {
  // An entry that holds none is an answer too: the element is known to have no such ancestor. Only
  // a missing entry leads to a walk.
  auto found = map.find(element);
  return found != map.end() ? found->second : walk(ctx, element);
}

// A kind set on the node itself wins over the default for the element's kind. None means that the
// element takes no part in the export.
std::optional<BpmnKind> mapped_kind(const Model& model, const Node& node) {
  if (node.bpmn) return node.bpmn;
  const Element* element = find_element(model, node.element);
  return element ? default_bpmn_kind(element->kind) : std::nullopt;
}

bool is_kind(const BpmnExportContext& ctx, const Id& element, bool (*test)(BpmnKind)) {
  auto kind = bpmn_kind_of(ctx, element);
  return kind && test(*kind);
}

// Gives each connection a first flow kind from its relationship. Kinds and pools must be filled
// before; the checks that need processes and sub-processes come later, in flow_allowed.
void build_flows(BpmnExportContext& ctx) {
  std::unordered_set<Id> nestings;
  for (const Node& node : ctx.view.nodes)
    if (node.nesting) nestings.insert(*node.nesting);
  for (const Connection& c : ctx.view.connections) {
    if (nestings.contains(c.relationship)) continue;
    const Relationship* r = find_relationship(ctx.document.model, c.relationship);
    if (!r || !ctx.kinds.contains(r->source) || !ctx.kinds.contains(r->target)) continue;
    const bool flow_nodes =
        is_kind(ctx, r->source, is_bpmn_flow_node) && is_kind(ctx, r->target, is_bpmn_flow_node);
    auto add = [&](BpmnXmlFlowKind kind) { ctx.flows.push_back({r->id, kind, r->source, r->target}); };
    switch (r->kind.kind) {
      case RelationshipKind::Access:
        if (is_kind(ctx, r->source, is_bpmn_flow_node) && is_kind(ctx, r->target, is_bpmn_data_node)) {
          // Write gives an output only, ReadWrite both an input and an output, and any other
          // access an input only. One relationship can thus stand in the list twice.
          if (r->kind.access != AccessKind::Write) add(BpmnXmlFlowKind::DataInput);
          if (r->kind.access == AccessKind::Write || r->kind.access == AccessKind::ReadWrite)
            add(BpmnXmlFlowKind::DataOutput);
        } else {
          add(BpmnXmlFlowKind::Association);
        }
        break;
      case RelationshipKind::Triggering:
        add(flow_nodes ? BpmnXmlFlowKind::SequenceFlow : BpmnXmlFlowKind::Association);
        break;
      case RelationshipKind::Flow:
        // Messages pass between participants, so in a view without pools a Flow becomes an
        // association.
        add(ctx.pools.empty() ? BpmnXmlFlowKind::Association : BpmnXmlFlowKind::MessageFlow);
        break;
      default:
        add(BpmnXmlFlowKind::Association);
    }
  }
}

// The first rule that fits decides: a pool has its own process, an element inside a pool takes
// that pool's, and a flow node outside all pools goes to process_main, as does everything when
// there are no pools.
std::string compute_process_of(const BpmnExportContext& ctx, const Id& element) {
  const auto kind = bpmn_kind_of(ctx, element);
  if (kind == BpmnKind::Pool) return process_xml_id(element);
  if (auto pool = find_containing_pool(ctx, element)) return process_xml_id(*pool);
  if ((kind && is_bpmn_flow_node(*kind)) || ctx.pools.empty()) return "process_main";
  // A data node outside all pools joins the process of the first flow node in the list that reads
  // or writes it. The source is always a flow node, so the nested call ends at one of the rules
  // above.
  for (const BpmnFlow& f : ctx.flows)
    if ((f.kind == BpmnXmlFlowKind::DataInput || f.kind == BpmnXmlFlowKind::DataOutput) &&
        f.target == element)
      return process_id_of(ctx, f.source);
  return process_xml_id(ctx.pools.front());
}

// A node that can send or receive a message: a pool or an activity or event, not a gateway.
bool is_interaction_node(BpmnKind kind) {
  return kind == BpmnKind::Pool || (is_bpmn_flow_node(kind) && !is_gateway_kind(kind));
}

// Elements outside all pools share the one participant "main", so no message flow is allowed
// between two of them.
std::string participant_of(const BpmnExportContext& ctx, const Id& element) {
  if (bpmn_kind_of(ctx, element) == BpmnKind::Pool) return id_text(element);
  auto pool = find_containing_pool(ctx, element);
  return pool ? id_text(*pool) : std::string("main");
}

// A sequence flow has to stay within one process and one innermost sub-process; a message flow has
// to join two different participants. Other kinds are always allowed.
bool flow_allowed(const BpmnExportContext& ctx, const BpmnFlow& f) {
  if (f.kind == BpmnXmlFlowKind::SequenceFlow)
    return process_id_of(ctx, f.source) == process_id_of(ctx, f.target) &&
           find_enclosing_subprocess(ctx, f.source) == find_enclosing_subprocess(ctx, f.target);
  if (f.kind == BpmnXmlFlowKind::MessageFlow)
    return is_kind(ctx, f.source, is_interaction_node) && is_kind(ctx, f.target, is_interaction_node) &&
           participant_of(ctx, f.source) != participant_of(ctx, f.target);
  return true;
}

// A lane is written only when its chain of parents leads to a pool through lanes alone; one inside
// a sub-process is not. The step limit ends a cycle of parents.
bool lane_written(const BpmnExportContext& ctx, const Id& lane) {
  const Node* at = find_node(ctx.view, lane);
  for (std::size_t step = 0; at && step < ctx.view.nodes.size(); ++step) {
    if (!at->parent || !find_node(ctx.view, *at->parent)) return false;
    const auto kind = bpmn_kind_of(ctx, *at->parent);
    if (kind == BpmnKind::Pool) return true;
    if (kind != BpmnKind::Lane) return false;
    at = find_node(ctx.view, *at->parent);
  }
  return false;
}

// A flow element is written when its process is written and, inside a sub-process, when that sub-process is
// written in the same process.
bool member_written(const BpmnExportContext& ctx, const Id& element, bool main_written) {
  std::optional<Id> at = element;
  // The limit ends a cycle of sub-processes, which then counts as not written. The at() calls find
  // their entries because the element and each sub-process above it have a kind.
  for (std::size_t step = 0; at && step <= ctx.view.nodes.size(); ++step) {
    const std::string& process = ctx.process_of.at(*at);
    if (process == "process_main" && !main_written) return false;
    const std::optional<Id> scope = ctx.subprocess_of.at(*at);
    if (!scope) return true;
    // They can differ: in a view with pools, an unconnected data object in a sub-process outside
    // them gets the first pool's process, while the sub-process is in process_main.
    if (ctx.process_of.at(*scope) != process) return false;
    at = scope;
  }
  return false;
}

}  // namespace

std::optional<BpmnKind> bpmn_kind_of(const BpmnExportContext& ctx, const Id& element) {
  auto found = ctx.kinds.find(element);
  if (found == ctx.kinds.end()) return std::nullopt;
  return found->second;
}

// Depends on the order in which BpmnKind declares its values; a kind added between these two
// counts as a flow node.
bool is_bpmn_flow_node(BpmnKind kind) {
  return kind >= BpmnKind::Task && kind <= BpmnKind::InclusiveGateway;
}

// The part of the flow node range that ends at CallActivity, so it depends on the declaration
// order as well.
bool is_bpmn_activity(BpmnKind kind) {
  return kind >= BpmnKind::Task && kind <= BpmnKind::CallActivity;
}

bool is_bpmn_data_node(BpmnKind kind) {
  return kind == BpmnKind::DataObject || kind == BpmnKind::DataStore;
}

std::string element_xml_id(const Id& id) {
  return "el_" + id_text(id);
}

std::string relationship_xml_id(const Id& id) {
  return "rel_" + id_text(id);
}

std::string process_xml_id(const Id& pool) {
  return "process_" + id_text(pool);
}

std::optional<Id> find_containing_pool(const BpmnExportContext& ctx, const Id& element) {
  return cached(ctx.pool_of, element, walk_to_pool, ctx);
}

std::optional<Id> find_enclosing_subprocess(const BpmnExportContext& ctx, const Id& element) {
  return cached(ctx.subprocess_of, element, walk_to_subprocess, ctx);
}

std::string process_id_of(const BpmnExportContext& ctx, const Id& element) {
  auto found = ctx.process_of.find(element);
  return found != ctx.process_of.end() ? found->second : compute_process_of(ctx, element);
}

std::string annotation_process_id(const BpmnExportContext& ctx) {
  return ctx.pools.empty() ? "process_main" : process_xml_id(ctx.pools.front());
}

// Besides a view without pools, a single flow node outside every pool is enough to need
// process_main.
bool main_process_needed(const BpmnExportContext& ctx) {
  if (ctx.pools.empty()) return true;
  for (const auto& [element, kind] : ctx.kinds)
    if (is_bpmn_flow_node(kind) && !find_containing_pool(ctx, element)) return true;
  return false;
}

BpmnExportContext build_bpmn_export_context(const Document& document, const Diagram& view) {
  BpmnExportContext ctx{document, view, {}, {}, {}, 0, {}, {}, {}, {}, {}};
  // emplace keeps an existing entry, so when an element has several nodes the first one with a
  // kind decides.
  for (const Node& node : view.nodes)
    if (auto kind = mapped_kind(document.model, node)) ctx.kinds.emplace(node.element, *kind);
  // Pools keep the view's node order, which makes the first of them the fallback process for
  // elements without a place of their own.
  for (const Node& node : view.nodes)
    if (bpmn_kind_of(ctx, node.element) == BpmnKind::Pool) ctx.pools.push_back(node.element);
  build_flows(ctx);

  for (const auto& [element, kind] : ctx.kinds) {
    ctx.pool_of.emplace(element, walk_to_pool(ctx, element));
    ctx.subprocess_of.emplace(element, walk_to_subprocess(ctx, element));
    ctx.lane_of.emplace(element, walk_to_lane(ctx, element));
  }
  // Gathered in a separate map because compute_process_of can look into ctx.process_of; that map
  // stays empty until all answers are known, so none depends on the iteration order.
  std::unordered_map<Id, std::string> processes;
  for (const auto& [element, kind] : ctx.kinds) processes.emplace(element, compute_process_of(ctx, element));
  ctx.process_of = std::move(processes);

  // A flow that breaks the rules for its kind is kept as an association, and the changes are
  // counted.
  for (BpmnFlow& f : ctx.flows) {
    if (flow_allowed(ctx, f)) continue;
    f.kind = BpmnXmlFlowKind::Association;
    ++ctx.flows_as_association;
  }

  const bool main_written = main_process_needed(ctx);
  for (const auto& [element, kind] : ctx.kinds) {
    bool written = false;
    // Pools and messages are written without further conditions; annotations do not enter the set.
    if (kind == BpmnKind::Pool || kind == BpmnKind::Message) {
      written = true;
    } else if (kind == BpmnKind::Lane) {
      written = lane_written(ctx, element);
    } else if (kind != BpmnKind::Annotation) {
      written = member_written(ctx, element, main_written);
    }
    if (written) ctx.written.insert(element);
  }
  // A flow whose end has no element of its own in the text would point at nothing.
  std::erase_if(ctx.flows, [&](const BpmnFlow& f) {
    return !ctx.written.contains(f.source) || !ctx.written.contains(f.target);
  });
  return ctx;
}

}  // namespace vel
