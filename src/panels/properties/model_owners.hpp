#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>

#include "model/id.hpp"
#include "model/records.hpp"
#include "panels/properties/impact_properties.hpp"

namespace vel {

// The owners of the model's elements as the owner field offers them, kept in step with the changes of the
// document: each element's owner as last counted and the number of elements per owner, so that a change of a
// few elements counts just those again instead of every element of the model.
struct ModelOwners {
  std::unordered_map<Id, std::string, IdHash> of_element;  // trimmed; elements without an owner are absent
  std::unordered_map<std::string, std::size_t> elements_per_owner;
  OwnerChoices choices;
};

// Counts the owners of every element anew.
void count_model_owners(ModelOwners& owners, std::span<const Element> elements);

// Counts the listed elements again, each as the model holds it now; an element the model no longer holds
// counts for no owner. An id may repeat.
void recount_element_owners(ModelOwners& owners, const Model& model, std::span<const Id> elements);

}  // namespace vel
