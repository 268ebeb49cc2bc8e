#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/document_revision.hpp"
#include "model/id.hpp"
#include "model/id_index.hpp"
#include "model/records.hpp"
#include "panels/properties/impact_properties.hpp"

namespace vel {

// The owners of the model's elements as the owner field offers them, kept in step with the changes of the
// document: each element's owner as last counted and the number of elements per owner, so that a change of a
// few elements counts just those again instead of every element of the model. An owner is kept once, in a
// slot, and each element holds the slot of its owner: a model holds far fewer owners than elements.
struct ModelOwners {
  static constexpr std::uint32_t no_owner = 0xFFFFFFFEu;
  struct Owner {
    std::string name;  // trimmed
    std::size_t elements = 0;
  };
  IdPositionMap of_element;  // the slot of each element's owner; elements without an owner are absent or
                             // hold no_owner
  std::vector<Owner> slots;  // a slot of no elements is free
  std::unordered_map<std::string, std::uint32_t> slot_of;  // the slot of each owner of some element
  std::vector<std::uint32_t> free_slots;
  OwnerChoices choices;
};

// Counts the owners of every element anew.
void count_model_owners(ModelOwners& owners, std::span<const Element> elements);

// Counts the listed elements again, each as the model holds it now; an element the model no longer holds
// counts for no owner. An id may repeat.
void recount_element_owners(ModelOwners& owners, const Model& model, std::span<const Id> elements);

// What the owner field's "▾" menu offers, worked out only as far as the pane asks, kept in line with the
// document revision. Whether it offers anything for the owner typed takes a walk over the elements that ends
// at the first owner it would offer; the menu itself takes the owners of every element, counted once and
// then followed change by change. The element that gave a yes is remembered: after a listed change only it
// and the listed elements are asked again, and after a whole change it is asked before any walk, so that
// only a no, or a yes it no longer gives, takes a walk. The owners are counted with the open of a document
// (`prepare`), when the menu or the field is used, or once the walks have cost about what counting does.
class OwnerOffer {
 public:
  static constexpr int walks_before_counting = 8;

  // Brings what is kept in line with the revision.
  void follow(const Model& model, const DocumentRevision& revision);
  // The same, and the owners counted when they are not.
  void prepare(const Model& model, const DocumentRevision& revision);
  // Whether the menu offers any owner for the owner typed.
  bool offers_any(const Model& model, std::string_view typed);
  // The owners of the model, counted when they are not yet.
  const OwnerChoices& choices(const Model& model);
  bool counted() const { return owners_.has_value(); }
  // The element whose owner gave the last yes that was walked for or followed, if any.
  std::optional<Id> offered_by() const { return walked_ ? walked_->offered : std::nullopt; }

 private:
  // The answer for the owner typed, with the element whose owner gave the yes. Unsettled after a whole
  // change, or a listed one that took away the yes: that element is then asked again, and only if it no
  // longer answers yes are the elements walked.
  struct Walked {
    std::string typed;
    std::optional<Id> offered;
    bool settled = true;
  };
  std::optional<std::uint64_t> revision_;
  std::optional<ModelOwners> owners_;
  std::optional<Walked> walked_;
  int walks_ = 0;  // since the owners were last dropped
};

}  // namespace vel
