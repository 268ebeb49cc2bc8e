#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "model/document_revision.hpp"
#include "model/records.hpp"

namespace vel {

// The model's lists before an edit that appends records and may remove some named relationships, to tell
// afterwards what it did.
struct RecordsMark {
  std::size_t elements = 0;
  std::size_t relationships = 0;
  std::optional<Id> last_element;
  // The last relationship that the edit may not remove, with its position.
  std::optional<Id> last_kept_relationship;
  std::size_t last_kept_at = 0;
  std::vector<std::pair<Id, std::size_t>>
      removable;  // relationships the edit may remove, with their positions
};

inline RecordsMark mark_records(const Model& model, std::span<const Id> removable = {}) {
  RecordsMark mark;
  mark.elements = model.elements.size();
  mark.relationships = model.relationships.size();
  if (!model.elements.empty()) mark.last_element = model.elements.back().id;
  for (const Id& id : removable)
    if (const auto at = relationship_position_by_id(model.relationship_index, model.relationships, id))
      mark.removable.emplace_back(id, *at);
  const auto is_removable = [&](std::size_t at) {
    for (const auto& named : mark.removable)
      if (named.second == at) return true;
    return false;
  };
  for (std::size_t at = mark.relationships; at-- > 0;)
    if (!is_removable(at)) {
      mark.last_kept_relationship = model.relationships[at].id;
      mark.last_kept_at = at;
      break;
    }
  return mark;
}

// What the edit did since the mark, listed: the records it appended and the named relationships it removed.
// None when it did anything else to the lists: any other removal either shortens a list or moves another
// record into the place where the last kept one belongs.
inline std::optional<DocumentChange> appended_records(const Model& model, const RecordsMark& mark) {
  DocumentChange change;
  std::size_t removed_before_kept = 0;
  for (const auto& [id, at] : mark.removable) {
    if (find_relationship(model, id)) continue;
    change.relationships.push_back(id);
    if (at < mark.last_kept_at) ++removed_before_kept;
  }
  const std::size_t kept = mark.relationships - change.relationships.size();
  if (model.elements.size() < mark.elements || model.relationships.size() < kept) return std::nullopt;
  if (mark.elements > 0 && model.elements[mark.elements - 1].id != mark.last_element) return std::nullopt;
  if (mark.last_kept_relationship &&
      model.relationships[mark.last_kept_at - removed_before_kept].id != *mark.last_kept_relationship)
    return std::nullopt;
  for (std::size_t i = mark.elements; i < model.elements.size(); ++i)
    change.elements.push_back(model.elements[i].id);
  for (std::size_t i = kept; i < model.relationships.size(); ++i)
    change.relationships.push_back(model.relationships[i].id);
  change.model = !change.elements.empty() || !change.relationships.empty();
  return change;
}

}  // namespace vel
