#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/document_revision.hpp"
#include "model/records.hpp"
#include "panels/gathered_lists.hpp"

namespace vel {

// One related element of a kind, attached to the shown element (the subject) through a relationship of one
// type, which the block keeps in step with the user's choice.
struct LinkedItemBlock {
  Id subject;
  ElementType kind = ElementType::BusinessActor;
  RelationshipKind relationship = RelationshipKind::Association;
  bool subject_is_source = true;
  std::string_view label;
};

// The relationship a block manages and the element at its other end.
struct ItemLink {
  Id relationship;
  Id element;
  friend bool operator==(const ItemLink&, const ItemLink&) = default;
};

// The first relationship in model order of the block's type (any sub-value) with the subject at its end and
// an element of the block's kind at the other.
std::optional<ItemLink> find_item_link(const Model& model, const LinkedItemBlock& block);

struct LinkOutcome {
  std::optional<Id> linked;            // the element linked after the change
  std::optional<std::string> refusal;  // why the chosen element could not be linked
  DocumentChange change;               // the relationships added and removed
};

// Links the chosen element, or none, in place of the current one. The link to the chosen element (one that
// exists, or a new one) is in place before the old one is deleted, and takes the old one's place in model
// order, so the block keeps showing the choice; a refusal changes nothing and leaves the old link.
LinkOutcome link_chosen_item(Document& document, const LinkedItemBlock& block,
                             const std::optional<Id>& chosen);

// The names typed into the blocks' new-item fields, one per label and subject, kept between frames.
using NewItemNames = std::map<std::string, std::string, std::less<>>;

// What the blocks keep between frames: the names typed into their new-item fields, and what they show that
// takes the whole model to work out: the links until the relationships or the elements' kinds change, the
// choices of a kind until the model or an element of that kind changes.
struct LinkedItemState {
  NewItemNames names;
  std::optional<std::uint64_t> revision;
  std::map<ElementType, std::vector<ChoiceEntry>> choices;  // the elements of a kind, in name order
  std::map<std::string, std::optional<ItemLink>, std::less<>>
      links;  // each block's link, by label and subject
};

// A field of width 150 on the name, with the hint "nieuwe {}", and "Toevoegen", enabled while the name is
// not blank; answers a click on it.
bool show_new_linked_item_field(std::string& name, ElementType kind);

// The block: its label, the chooser of the elements of its kind, and the row that adds a new one by name.
// Answers the element linked after this frame's edits, noting what they changed in `revision`; a refusal
// becomes the status text.
std::optional<Id> new_linked_item(Document& document, CanvasState& canvas, LinkedItemState& kept,
                                  DocumentRevision& revision, const LinkedItemBlock& block);

}  // namespace vel
