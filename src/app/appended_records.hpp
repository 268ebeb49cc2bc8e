#pragma once

#include <cstddef>

#include "model/document_revision.hpp"
#include "model/records.hpp"

namespace vel {

// The model's record counts before an edit that only appends records to its lists.
struct RecordCounts {
  std::size_t elements = 0;
  std::size_t relationships = 0;
};

inline RecordCounts count_records(const Model& model) {
  return {model.elements.size(), model.relationships.size()};
}

// The records appended since `before`, listed as a change of the model; no change when none were.
inline DocumentChange appended_records(const Model& model, RecordCounts before) {
  DocumentChange change;
  for (std::size_t i = before.elements; i < model.elements.size(); ++i)
    change.elements.push_back(model.elements[i].id);
  for (std::size_t i = before.relationships; i < model.relationships.size(); ++i)
    change.relationships.push_back(model.relationships[i].id);
  change.model = !change.elements.empty() || !change.relationships.empty();
  return change;
}

}  // namespace vel
