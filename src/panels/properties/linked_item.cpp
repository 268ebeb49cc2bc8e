/*
 * Draws a block that ties a subject element to one other element, and turns a changed choice into
 * relationship edits. The link is not stored as such: it is whichever matching relationship comes
 * first in model order, so an edit must keep that place. new_linked_item refreshes its kept lists
 * by document revision, draws the combo and the add row, and passes a changed choice to
 * link_chosen_item. The resulting DocumentChange is noted in the revision, by which the kept lists
 * are later judged stale.
 */
#include "panels/properties/linked_item.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <vector>

#include "model/operations/relationship_operations.hpp"
#include "model/text/id_text.hpp"
#include "model/text/unicode.hpp"
#include "panels/choice_entries.hpp"
#include "ui/text_labels.hpp"

namespace vel {

namespace {

constexpr float new_name_width = 150.0f;

RelationshipType block_type(const LinkedItemBlock& block) {
  return RelationshipType::of(block.relationship);
}

// The far end of the relationship when it is one the block may manage.
std::optional<Id> linked_end(const Model& model, const LinkedItemBlock& block, const Relationship& r) {
  // Only the main kind is compared, so a sub-value of the type does not matter.
  if (r.kind.kind != block.relationship) return std::nullopt;
  const Id& near = block.subject_is_source ? r.source : r.target;
  const Id& far = block.subject_is_source ? r.target : r.source;
  // Direction counts: with the subject as source, a relationship pointing at the subject is not a
  // link of this block.
  if (near != block.subject) return std::nullopt;
  const Element* other = find_element(model, far);
  if (!other || other->kind != block.kind) return std::nullopt;
  return far;
}

std::optional<std::size_t> position_of_link_to(const Model& model, const LinkedItemBlock& block,
                                               const Id& element) {
  // An empty linked_end never equals an id, so relationships the block may not manage are passed
  // over here.
  for (std::size_t i = 0; i < model.relationships.size(); ++i)
    if (linked_end(model, block, model.relationships[i]) == element) return i;
  return std::nullopt;
}

}  // namespace

std::optional<ItemLink> find_item_link(const Model& model, const LinkedItemBlock& block) {
  for (const Relationship& r : model.relationships)
    if (std::optional<Id> far = linked_end(model, block, r)) return ItemLink{r.id, *far};
  return std::nullopt;
}

LinkOutcome link_chosen_item(Document& document, const LinkedItemBlock& block,
                             const std::optional<Id>& chosen) {
  Model& model = document.model;
  const std::optional<ItemLink> link = find_item_link(model, block);
  const std::optional<Id> current = link ? std::optional(link->element) : std::nullopt;
  // Two empty values are equal too, so choosing none where nothing is linked also ends here, with
  // the model untouched.
  if (chosen == current) return {current, std::nullopt};
  std::optional<Id> kept;
  // The kept link is listed as changed: it may move in model order.
  DocumentChange change = records_change({}, {});
  if (chosen) {
    if (std::optional<std::size_t> at = position_of_link_to(model, block, *chosen)) {
      kept = model.relationships[*at].id;
    } else {
      // The new relationship runs the way linked_end reads it; swapped ends would make a link the
      // block never finds again.
      const Id& source = block.subject_is_source ? block.subject : *chosen;
      const Id& target = block.subject_is_source ? *chosen : block.subject;
      ModelResult<Id> added = add_relationship(model, block_type(block), source, target);
      // Nothing has been deleted yet, so a refused relationship leaves the old link standing as
      // the current one.
      if (!added) return {current, format_model_error(added.error()), {}};
      kept = *added;
    }
    change.relationships.push_back(*kept);
  }
  // Without an old link there is nothing to delete, and no earlier match that the new link would
  // have to replace.
  if (!link) return {chosen, std::nullopt, std::move(change)};
  // Read before the deletion, after which the old id can no longer be looked up.
  const std::optional<std::size_t> old_position =
      relationship_position_by_id(model.relationship_index, model.relationships, link->relationship);
  change.relationships.push_back(link->relationship);
  change.layout = delete_relationship(document, link->relationship).layout;
  // The chosen link moves into the gap left by the old one. From A, old, B, new the old position
  // is 1; deletion leaves A, B, new, and the rotation gives A, new, B. Otherwise another matching
  // relationship at B would become the first and be shown instead of the choice.
  if (kept && old_position) {
    auto& list = model.relationships;
    auto moved = std::find_if(list.begin(), list.end(), [&](const Relationship& r) { return r.id == *kept; });
    const auto place = list.begin() + static_cast<std::ptrdiff_t>(*old_position);
    if (moved != list.end() && place < moved) std::rotate(place, moved, moved + 1);
  }
  return {chosen, std::nullopt, std::move(change)};
}

bool show_new_linked_item_field(std::string& name, ElementType kind) {
  const std::string hint = "nieuwe " + std::string(element_type_display_name(kind));
  ImGui::SetNextItemWidth(new_name_width);
  ImGui::InputTextWithHint("##nieuwe-naam", hint.c_str(), &name);
  ImGui::SameLine();
  // Tested after the input field, so text typed in this frame already enables the button.
  const bool blank = is_blank(name);
  ImGui::BeginDisabled(blank);
  const bool clicked = ImGui::Button("Toevoegen");
  ImGui::EndDisabled();
  return clicked && !blank;
}

std::optional<Id> new_linked_item(Document& document, CanvasState& canvas, LinkedItemState& kept,
                                  DocumentRevision& revision, const LinkedItemBlock& block) {
  Model& model = document.model;
  // With an unchanged revision both kept maps are used as they are, which spares a walk over the
  // model in each frame.
  if (kept.revision != revision.value()) {
    // The links follow the relationships and their ends: changes of the records' own fields leave them. The
    // choices of a kind follow its elements' names.
    const ChangesSince since =
        kept.revision ? revision.changes_since(*kept.revision) : ChangesSince{.model = true, .whole = true};
    if (since.model) {
      kept.links.clear();
      kept.choices.clear();
    }
    // A changed element drops just the list of its present kind; an id that is no longer in the
    // model is skipped.
    for (const Id& id : since.elements)
      if (const Element* element = find_element(model, id)) kept.choices.erase(element->kind);
    kept.revision = revision.value();
  }
  const std::string scope = std::string(block.label) + id_text(block.subject);
  auto known_link = kept.links.find(scope);
  // A block without a link is kept as an empty value, so its absence is not searched for again
  // either.
  if (known_link == kept.links.end())
    known_link = kept.links.emplace(scope, find_item_link(model, block)).first;
  auto known_choices = kept.choices.find(block.kind);
  if (known_choices == kept.choices.end()) {
    std::vector<ChoiceEntry> gathered = collect_elements_of_kind(model.elements, block.kind);
    sort_choices_by_name(gathered);
    known_choices = kept.choices.emplace(block.kind, std::move(gathered)).first;
  }
  const std::optional<Id> current =
      known_link->second ? std::optional(known_link->second->element) : std::nullopt;
  const std::vector<ChoiceEntry>& choices = known_choices->second;
  std::optional<Id> chosen = current;
  std::optional<Id> added;

  ImGui::PushID(scope.c_str());
  ImGui::TextUnformatted(block.label.data(), block.label.data() + block.label.size());
  const std::string preview(choice_preview(chosen, choices));
  if (begin_text_combo("##gekoppeld", preview)) {
    show_choice_entries(chosen, choices);
    ImGui::EndCombo();
  }
  const std::string key = "nieuw-gekoppeld" + scope;
  auto stored = kept.names.find(key);
  std::string name = stored == kept.names.end() ? std::string() : stored->second;
  if (show_new_linked_item_field(name, block.kind)) {
    // The new element overrides what the combo chose in this frame, and goes through the same
    // linking step below.
    chosen = add_element_from_str(model, block.kind, unicode_trim(name));
    added = chosen;
    name.clear();
  }
  // Only unfinished names are kept; a cleared or added one loses its entry.
  if (name.empty()) {
    if (stored != kept.names.end()) kept.names.erase(stored);
  } else {
    kept.names.insert_or_assign(key, std::move(name));
  }
  ImGui::PopID();

  if (chosen == current) return current;
  // What the model holds changes under the kept lists: work them out anew.
  kept.revision.reset();
  // The choice lists drawn above may be out of date from here on; the reset makes the next call
  // rebuild them.
  LinkOutcome outcome = link_chosen_item(document, block, chosen);
  if (outcome.refusal) canvas.status = std::move(outcome.refusal);
  // Noted even when the link was refused, because the new element stays in the model.
  if (added) {
    outcome.change.model = true;
    outcome.change.elements.push_back(*added);
  }
  revision.note(std::move(outcome.change));
  return outcome.linked;
}

}  // namespace vel
