/*
 * Answers, for a batch of placements, which relationships touch an element and which ones a view
 * already draws, without a full scan for each question. Both classes keep what they gathered and
 * use a ListReading to read on from where they stopped; a start before that point means the
 * gathered data is dropped and read again. Connecting an element joins both answers with the set
 * of shown elements.
 */
#include "model/operations/element_relationships.hpp"

namespace vel {
namespace {

const Id& relationship_key(const Relationship& r) {
  return r.id;
}
const Id& connection_key(const Connection& c) {
  return c.relationship;
}

}  // namespace

IdSet elements_shown(const Diagram& view) {
  IdSet shown;
  shown.reserve(view.nodes.size());
  for (const Node& n : view.nodes) shown.insert(n.element);
  return shown;
}

// Registers the whole batch before any list is read, so that one pass serves all its elements.
RelationshipsOfElements::RelationshipsOfElements(std::span<const Id> elements) {
  slots_.reserve(elements.size());
  for (const Id& id : elements) positions_of(id);
}

// The reference holds only until another new element is added, which may move the outer vector.
std::vector<std::size_t>& RelationshipsOfElements::positions_of(const Id& element) {
  if (const std::uint32_t* slot = slots_.find(element)) return positions_[*slot];
  slots_.set(element, static_cast<std::uint32_t>(positions_.size()));
  return positions_.emplace_back();
}

std::span<const std::size_t> RelationshipsOfElements::of(const Model& model, const Id& element) {
  const auto& list = model.relationships;
  // Must be asked before positions_of registers the element: earlier passes skipped a new one's
  // relationships, so the list is read from 0.
  const bool known = slots_.find(element) != nullptr;
  const std::size_t from = known ? reading_.resume_at(list, relationship_key) : 0;
  // Records about to be read again would otherwise be listed twice, for every element and not just
  // this one.
  if (from < reading_.read)
    for (auto& positions : positions_) positions.clear();
  positions_of(element);
  index_from(model, from);
  return positions_of(element);
}

void RelationshipsOfElements::index_from(const Model& model, std::size_t first) {
  const auto& list = model.relationships;
  for (std::size_t p = first; p < list.size(); ++p) {
    const Relationship& r = list[p];
    if (const std::uint32_t* slot = slots_.find(r.source)) positions_[*slot].push_back(p);
    // A relationship from an element to itself is listed once.
    if (r.target == r.source) continue;
    if (const std::uint32_t* slot = slots_.find(r.target)) positions_[*slot].push_back(p);
  }
  reading_.finish(list, relationship_key);
}

bool RelationshipsDrawn::contains(const Diagram& view, const Id& relationship) {
  const auto& list = view.connections;
  const std::size_t from = reading_.resume_at(list, connection_key);
  if (from < reading_.read) drawn_.clear();
  if (from < list.size()) {
    drawn_.reserve(list.size());
    for (std::size_t i = from; i < list.size(); ++i) drawn_.insert(list[i].relationship);
  }
  reading_.finish(list, connection_key);
  return drawn_.contains(relationship);
}

// An appended connection is picked up at the next question, so a repeat within the batch is caught
// too.
void add_connection_once(Diagram& view, PlacementLookups& lookups, const Id& relationship, Routing routing) {
  if (!lookups.drawn.contains(view, relationship)) append_connection(view, relationship, routing);
}

void connect_element_in_view(const Model& model, Diagram& view, const Id& element, Routing routing,
                             PlacementLookups& lookups) {
  // The span points into the lookups; the loop body changes only the view and the drawn set, which
  // keeps it valid.
  for (const std::size_t p : lookups.relationships.of(model, element)) {
    const Relationship& r = model.relationships[p];
    const Id& other = r.source == element ? r.target : r.source;
    if (lookups.shown.contains(other)) add_connection_once(view, lookups, r.id, routing);
  }
}

}  // namespace vel
