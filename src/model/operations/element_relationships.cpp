#include "model/operations/element_relationships.hpp"

namespace vel {

std::vector<std::size_t> relationships_touching(const Model& model, const Id& element) {
  std::vector<std::size_t> positions;
  for (std::size_t p = 0; p < model.relationships.size(); ++p) {
    const Relationship& r = model.relationships[p];
    if (r.source == element || r.target == element) positions.push_back(p);
  }
  return positions;
}

IdSet elements_shown(const Diagram& view) {
  IdSet shown;
  shown.reserve(view.nodes.size());
  for (const Node& n : view.nodes) shown.insert(n.element);
  return shown;
}

RelationshipsOfElements::RelationshipsOfElements(const Model& model, std::span<const Id> elements) {
  for (const Id& id : elements) positions_.try_emplace(id);
  index_from(model, 0);
}

std::span<const std::size_t> RelationshipsOfElements::of(const Model& model, const Id& element) {
  const auto& list = model.relationships;
  // Ids are unique, so the last indexed relationship still in its place means none before it moved.
  const bool in_place = indexed_ <= list.size() && (indexed_ == 0 || list[indexed_ - 1].id == last_indexed_);
  const bool known = positions_.contains(element);
  if (!known) positions_.try_emplace(element);
  if (!in_place || !known) {
    for (auto& [id, positions] : positions_) positions.clear();
    index_from(model, 0);
  } else if (indexed_ < list.size()) {
    index_from(model, indexed_);
  }
  return positions_.find(element)->second;
}

void RelationshipsOfElements::index_from(const Model& model, std::size_t first) {
  const auto& list = model.relationships;
  for (std::size_t p = first; p < list.size(); ++p) {
    const Relationship& r = list[p];
    if (auto at = positions_.find(r.source); at != positions_.end()) at->second.push_back(p);
    if (r.target == r.source) continue;
    if (auto at = positions_.find(r.target); at != positions_.end()) at->second.push_back(p);
  }
  indexed_ = list.size();
  if (indexed_ > 0) last_indexed_ = list.back().id;
}

}  // namespace vel
