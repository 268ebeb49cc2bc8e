#include "panels/properties/model_owners.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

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

void offer(OwnerChoices& choices, const std::string& owner) {
  std::string key = name_sort_key(owner);
  const auto at = static_cast<std::ptrdiff_t>(choice_position(choices, key, owner));
  choices.names.emplace(choices.names.begin() + at, owner);
  choices.keys.insert(choices.keys.begin() + at, std::move(key));
}

void add_owner(ModelOwners& owners, const Id& element, std::string_view owner) {
  std::uint32_t slot;
  if (const auto found = owners.slot_of.find(std::string(owner)); found != owners.slot_of.end()) {
    slot = found->second;
  } else {
    if (owners.free_slots.empty()) {
      slot = static_cast<std::uint32_t>(owners.slots.size());
      owners.slots.emplace_back();
    } else {
      slot = owners.free_slots.back();
      owners.free_slots.pop_back();
    }
    owners.slots[slot] = {std::string(owner), 0};
    owners.slot_of.emplace(owner, slot);
    offer(owners.choices, owners.slots[slot].name);
  }
  ++owners.slots[slot].elements;
  owners.of_element.set(element, slot);
}

void drop_owner(ModelOwners& owners, std::uint32_t slot) {
  ModelOwners::Owner& owner = owners.slots[slot];
  if (--owner.elements > 0) return;
  const std::size_t at = choice_position(owners.choices, name_sort_key(owner.name), owner.name);
  if (at < owners.choices.names.size() && owners.choices.names[at] == owner.name) {
    owners.choices.names.erase(owners.choices.names.begin() + static_cast<std::ptrdiff_t>(at));
    owners.choices.keys.erase(owners.choices.keys.begin() + static_cast<std::ptrdiff_t>(at));
  }
  owners.slot_of.erase(owner.name);
  owner.name.clear();
  owners.free_slots.push_back(slot);
}

// The distinct owners met while counting, each with its slot: a small open-addressing table of the texts,
// keyed by a cheap mix of their length and their first and last bytes, since it is asked for every owner of
// the model. The texts are those of the elements, which stay while counting.
class MetOwners {
 public:
  // The slot of the owner, or the given one when the owner is met for the first time.
  std::uint32_t slot(std::string_view owner, std::uint32_t next) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    std::size_t at = home(owner);
    for (; !slots_[at].first.empty(); at = (at + 1) & (slots_.size() - 1))
      if (slots_[at].first == owner) return slots_[at].second;
    slots_[at] = {owner, next};
    ++size_;
    return next;
  }
  bool met(std::string_view owner) {
    const std::size_t before = size_;
    slot(owner, 0);
    return size_ == before;
  }

 private:
  std::size_t home(std::string_view owner) const {
    std::uint64_t first = 0, last = 0;
    const std::size_t part = std::min<std::size_t>(owner.size(), 8);
    std::memcpy(&first, owner.data(), part);
    std::memcpy(&last, owner.data() + owner.size() - part, part);
    const std::uint64_t mixed =
        (first * 0x9E3779B97F4A7C15ull) ^ (last + owner.size()) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(mixed ^ (mixed >> 29)) & (slots_.size() - 1);
  }
  void grow() {
    std::vector<std::pair<std::string_view, std::uint32_t>> old(slots_.size() * 2);
    old.swap(slots_);
    size_ = 0;
    for (const auto& [owner, slot] : old)
      if (!owner.empty()) this->slot(owner, slot);
  }

  std::vector<std::pair<std::string_view, std::uint32_t>> slots_ =
      std::vector<std::pair<std::string_view, std::uint32_t>>(64);
  std::size_t size_ = 0;
};

}  // namespace

void count_model_owners(ModelOwners& owners, std::span<const Element> elements) {
  owners = ModelOwners();
  MetOwners met;
  std::size_t owned = 0;
  for (const Element& element : elements) owned += !element.owner.empty();
  owners.of_element.reserve(owned);
  for (const Element& element : elements) {
    if (element.owner.empty()) continue;
    const std::string_view owner = unicode_trim(element.owner);
    if (owner.empty()) continue;
    const auto next = static_cast<std::uint32_t>(owners.slots.size());
    const std::uint32_t slot = met.slot(owner, next);
    if (slot == next) owners.slots.push_back({std::string(owner), 0});
    ++owners.slots[slot].elements;
    owners.of_element.set(element.id, slot);
  }
  // Each distinct owner lower-cased once; key then bytes is the name order.
  std::vector<std::pair<std::string, std::uint32_t>> keyed;
  keyed.reserve(owners.slots.size());
  for (std::uint32_t slot = 0; slot < owners.slots.size(); ++slot) {
    owners.slot_of.emplace(owners.slots[slot].name, slot);
    keyed.emplace_back(name_sort_key(owners.slots[slot].name), slot);
  }
  std::ranges::sort(keyed, [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return owners.slots[a.second].name < owners.slots[b.second].name;
  });
  for (auto& [key, slot] : keyed) {
    owners.choices.names.push_back(owners.slots[slot].name);
    owners.choices.keys.push_back(std::move(key));
  }
}

void recount_element_owners(ModelOwners& owners, const Model& model, std::span<const Id> elements) {
  for (const Id& id : elements) {
    const Element* element = find_element(model, id);
    const std::string_view now = element ? unicode_trim(element->owner) : std::string_view();
    const std::uint32_t* was = owners.of_element.find(id);
    if (was && *was != ModelOwners::no_owner) {
      if (owners.slots[*was].name == now) continue;
      drop_owner(owners, *was);
      owners.of_element.set(id, ModelOwners::no_owner);
    }
    if (!now.empty()) add_owner(owners, id, now);
  }
}

namespace {

bool is_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text of ASCII characters without the white space at its ends, as the Unicode trim gives it.
std::string_view ascii_trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Whether the text of ASCII letters holds the lower-cased text in any case: its lower-cased form is its
// ASCII letters lowered.
bool ascii_holds_folded(std::string_view text, std::string_view folded) {
  if (folded.size() > text.size()) return false;
  for (std::size_t at = 0; at + folded.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < folded.size() && ascii_lower(text[at + i]) == folded[i]) ++i;
    if (i == folded.size()) return true;
  }
  return false;
}

// The owner typed as the menu compares it: trimmed, and lower-cased for the search.
struct TypedOwner {
  explicit TypedOwner(std::string_view typed)
      : trimmed(unicode_trim(typed)), folded(name_sort_key(trimmed)), folded_ascii(is_ascii(folded)) {}
  std::string_view trimmed;
  std::string folded;
  bool folded_ascii;
};

// Whether the menu would offer the element's owner for the owner typed.
bool offers_owner_of(const Element& element, const TypedOwner& typed) {
  const std::string_view owner = unicode_trim(element.owner);
  if (owner.empty() || owner == typed.trimmed) return false;
  return typed.folded.empty() || name_sort_key(owner).find(typed.folded) != std::string::npos;
}

// The first element whose owner, other than the one typed, the menu would offer, walking the elements until
// it; each distinct owner is lower-cased once.
const Element* walk_for_offered_owner(const Model& model, const TypedOwner& typed) {
  const std::string_view trimmed = typed.trimmed;
  const std::string& folded = typed.folded;
  MetOwners passed;
  for (const Element& element : model.elements) {
    if (element.owner.empty()) continue;
    if (is_ascii(element.owner)) {
      const std::string_view owner = ascii_trim(element.owner);
      if (owner.empty() || owner == trimmed) continue;
      if (folded.empty() || (typed.folded_ascii && ascii_holds_folded(owner, folded))) return &element;
      continue;
    }
    const std::string_view owner = unicode_trim(element.owner);
    if (owner.empty() || owner == trimmed) continue;
    if (folded.empty()) return &element;
    if (passed.met(owner)) continue;
    if (name_sort_key(owner).find(folded) != std::string::npos) return &element;
  }
  return nullptr;
}

// Whether the element of the id is in the model and the menu would offer its owner for the owner typed.
bool offers_owner_of(const Model& model, const Id& id, const TypedOwner& typed) {
  const Element* element = find_element(model, id);
  return element && offers_owner_of(*element, typed);
}

}  // namespace

void OwnerOffer::follow(const Model& model, const DocumentRevision& revision) {
  if (revision_ == revision.value()) return;
  const ChangesSince since =
      revision_ ? revision.changes_since(*revision_) : ChangesSince{.model = true, .whole = true};
  revision_ = revision.value();
  if (since.whole) {
    owners_.reset();
    walks_ = 0;
    // The element that answered yes is asked again before any walk.
    if (walked_) walked_->settled = false;
    return;
  }
  // An undo or redo of an owner, or another pane's change of one, lists the element without a change of the
  // model.
  if (since.elements.empty()) return;
  if (owners_) recount_element_owners(*owners_, model, since.elements);
  if (!walked_ || !walked_->settled) return;
  // Only a listed element can take away the element that answered yes, or answer yes where none did.
  const TypedOwner typed(walked_->typed);
  const bool yes = walked_->offered.has_value();
  if (yes && (std::ranges::find(since.elements, *walked_->offered) == since.elements.end() ||
              offers_owner_of(model, *walked_->offered, typed)))
    return;
  walked_->offered.reset();
  for (const Id& id : since.elements) {
    if (offers_owner_of(model, id, typed)) {
      walked_->offered = id;
      return;
    }
  }
  // A yes taken away with no listed element giving another: only a walk tells whether an unlisted one does.
  if (yes) walked_->settled = false;
}

void OwnerOffer::prepare(const Model& model, const DocumentRevision& revision) {
  follow(model, revision);
  choices(model);
}

const OwnerChoices& OwnerOffer::choices(const Model& model) {
  if (!owners_) {
    owners_.emplace();
    count_model_owners(*owners_, model.elements);
    walked_.reset();
  }
  return owners_->choices;
}

bool OwnerOffer::offers_any(const Model& model, std::string_view typed) {
  if (!owners_ && walked_) {
    if (walked_->settled && walked_->typed == typed) return walked_->offered.has_value();
    if (walked_->offered && offers_owner_of(model, *walked_->offered, TypedOwner(typed))) {
      walked_->typed = typed;
      walked_->settled = true;
      return true;
    }
  }
  if (!owners_ && walks_ < walks_before_counting) {
    ++walks_;
    const Element* offered = walk_for_offered_owner(model, TypedOwner(typed));
    walked_ = Walked{std::string(typed), offered ? std::optional(offered->id) : std::nullopt, true};
    return offered != nullptr;
  }
  return !owner_suggestions(choices(model), typed).empty();
}

}  // namespace vel
