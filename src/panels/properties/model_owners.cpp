#include "panels/properties/model_owners.hpp"

#include <string_view>

#include "model/text/name_order.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

// Where the owner stands or would stand among the choices: by its lower-cased key, then by its bytes.
std::size_t choice_position(const OwnerChoices& choices, const std::string& key, std::string_view owner) {
  std::size_t low = 0, high = choices.names.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = choices.keys[middle].compare(key);
    if (order < 0 || (order == 0 && choices.names[middle] < owner)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

void add_owner(ModelOwners& owners, std::string_view owner) {
  if (++owners.elements_per_owner[std::string(owner)] > 1) return;
  std::string key = name_sort_key(owner);
  const auto at = static_cast<std::ptrdiff_t>(choice_position(owners.choices, key, owner));
  owners.choices.names.emplace(owners.choices.names.begin() + at, owner);
  owners.choices.keys.insert(owners.choices.keys.begin() + at, std::move(key));
}

void drop_owner(ModelOwners& owners, const std::string& owner) {
  const auto counted = owners.elements_per_owner.find(owner);
  if (counted == owners.elements_per_owner.end() || --counted->second > 0) return;
  const std::size_t at = choice_position(owners.choices, name_sort_key(owner), owner);
  if (at < owners.choices.names.size() && owners.choices.names[at] == owner) {
    owners.choices.names.erase(owners.choices.names.begin() + static_cast<std::ptrdiff_t>(at));
    owners.choices.keys.erase(owners.choices.keys.begin() + static_cast<std::ptrdiff_t>(at));
  }
  owners.elements_per_owner.erase(counted);
}

}  // namespace

void count_model_owners(ModelOwners& owners, std::span<const Element> elements) {
  owners.of_element.clear();
  owners.elements_per_owner.clear();
  for (const Element& element : elements) {
    const std::string_view owner = unicode_trim(element.owner);
    if (owner.empty()) continue;
    owners.of_element.insert_or_assign(element.id, std::string(owner));
    ++owners.elements_per_owner[std::string(owner)];
  }
  owners.choices = owner_choices(elements);
}

void recount_element_owners(ModelOwners& owners, const Model& model, std::span<const Id> elements) {
  for (const Id& id : elements) {
    const Element* element = find_element(model, id);
    const std::string_view now = element ? unicode_trim(element->owner) : std::string_view();
    const auto was = owners.of_element.find(id);
    if (was != owners.of_element.end()) {
      if (was->second == now) continue;
      drop_owner(owners, was->second);
      owners.of_element.erase(was);
    }
    if (now.empty()) continue;
    owners.of_element.emplace(id, std::string(now));
    add_owner(owners, now);
  }
}

}  // namespace vel
