#pragma once

#include <cstddef>
#include <optional>

#include "model/document_revision.hpp"
#include "model/records.hpp"

namespace vel {

// The model's record counts and last records before an edit, to tell afterwards what it appended.
struct RecordsMark {
  std::size_t elements = 0;
  std::size_t relationships = 0;
  std::optional<Id> last_element;
  std::optional<Id> last_relationship;
};

inline RecordsMark mark_records(const Model& model) {
  RecordsMark mark{model.elements.size(), model.relationships.size(), std::nullopt, std::nullopt};
  if (!model.elements.empty()) mark.last_element = model.elements.back().id;
  if (!model.relationships.empty()) mark.last_relationship = model.relationships.back().id;
  return mark;
}

// Whether the lists still hold their records as marked, in their places, with at most records after them:
// a removal either shortens a list or moves another record into the last marked place.
inline bool only_appended_since(const Model& model, const RecordsMark& mark) {
  const auto kept = [](const auto& list, std::size_t count, const std::optional<Id>& last) {
    return list.size() >= count && (count == 0 || list[count - 1].id == last);
  };
  return kept(model.elements, mark.elements, mark.last_element) &&
         kept(model.relationships, mark.relationships, mark.last_relationship);
}

// The records appended since the mark, listed as a change of the model; no change when none were.
inline DocumentChange appended_records(const Model& model, const RecordsMark& mark) {
  DocumentChange change;
  for (std::size_t i = mark.elements; i < model.elements.size(); ++i)
    change.elements.push_back(model.elements[i].id);
  for (std::size_t i = mark.relationships; i < model.relationships.size(); ++i)
    change.relationships.push_back(model.relationships[i].id);
  change.model = !change.elements.empty() || !change.relationships.empty();
  return change;
}

}  // namespace vel
