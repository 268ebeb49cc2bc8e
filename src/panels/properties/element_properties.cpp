/*
 * Draws the general properties of one element with ImGui and writes each edit straight into the
 * document model. The head holds the element's own fields and the criticality it inherits; the
 * tail holds its nesting relationship, the views that show it and its deletion. Both keep what is
 * costly to gather in ElementPanelState, stamped with the document revision, and ask the revision
 * what changed since that stamp, so that they redo only the part concerned. The head gets a const
 * revision and can only report a changed field to its caller, while the tail notes its own
 * changes.
 */
#include "panels/properties/element_properties.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/impact.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/relationship_rules.hpp"
#include "model/text/id_text.hpp"
#include "panels/criticality_widgets.hpp"
#include "panels/gathered_lists.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/long_text_field.hpp"

namespace vel {

namespace {

constexpr int documentation_rows = 4;

void show_header(const Element& element) {
  show_element_symbol(element.kind);
  ImGui::SameLine();
  const std::string title = std::string(element_type_display_name(element.kind)) + " (" +
                            std::string(layer_display_name(element_type_layer(element.kind))) + ")";
  ImGui::TextUnformatted(title.c_str());
}

void show_name_and_documentation(Element& element) {
  ImGui::TextUnformatted("Naam");
  // A negative width is measured from the right edge, so the field fills the row.
  ImGui::SetNextItemWidth(-1.0f);
  // The text after ## serves as ImGui's id alone and is not drawn, as the label already stands
  // above the field.
  input_text("##naam", element.name);
  ImGui::TextUnformatted("Documentatie");
  // The frame padding counts twice, above and below the text: with lines of 16 pixels and a
  // padding of 3 the field is 16 * 4 + 3 * 2 = 70 pixels high.
  const float height = ImGui::GetTextLineHeight() * documentation_rows + ImGui::GetStyle().FramePadding.y * 2;
  input_text_multiline("##documentatie", element.documentation, ImVec2(-1.0f, height));
}

// The nesting of the element's node in the active view, when it stands for a relationship between two
// elements that exist.
struct Nesting {
  // Both pointers are borrowed from the model, and find_nesting sets neither to null.
  const Element* parent;
  const Relationship* relationship;
};

std::optional<Nesting> find_nesting(const Document& document, const Diagram& view, const Element& element) {
  if (view.notation == Notation::Erd) return std::nullopt;
  const Node* node = find_node(view, element.id);
  // These tests guard the dereferences of the node's optional parent and nesting below.
  if (!node || !node->parent || !node->nesting) return std::nullopt;
  const Relationship* relationship = find_relationship(document.model, *node->nesting);
  const Element* parent = find_element(document.model, *node->parent);
  if (!relationship || !parent) return std::nullopt;
  return Nesting{parent, relationship};
}

void show_nesting(Document& document, const Diagram& view, const Element& element, CanvasState& canvas,
                  DocumentRevision& revision) {
  const std::optional<Nesting> nesting = find_nesting(document, view, element);
  if (!nesting) return;
  ImGui::Separator();
  show_text_in_row("Genest in " + nesting->parent->name);
  const RelationshipType current = nesting->relationship->kind;
  // Copied, since the change below alters the model that the nesting points into.
  const Id relationship = nesting->relationship->id;
  std::optional<RelationshipType> chosen;
  const std::string preview(relationship_type_display_name(current));
  if (ImGui::BeginCombo("via relatie", preview.c_str())) {
    // The types on offer depend on the kinds of both ends and are worked out only while the combo
    // is open.
    const std::vector<RelationshipType> kinds =
        nesting_relationship_types(nesting->parent->kind, element.kind);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      // The position serves as id, so that two entries with the same text stay separate items.
      ImGui::PushID(static_cast<int>(i));
      const std::string entry(relationship_type_display_name(kinds[i]));
      if (ImGui::Selectable(entry.c_str(), kinds[i] == current)) chosen = kinds[i];
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  // Picking the type it already has is no change and must not reach the revision.
  if (!chosen || *chosen == current) return;
  // A refusal only sets the status text. A success names the relationship in the revision, which
  // makes the head rebuild its graph and trace the inherited criticality again.
  if (ModelResult<Unit> changed = set_relationship_kind(document.model, relationship, *chosen); !changed)
    canvas.status = format_model_error(changed.error());
  else
    revision.note(records_change({}, {relationship}));
}

std::string views_text(std::span<const Diagram> views, std::span<const std::size_t> showing) {
  std::string joined;
  // The positions are used unchecked, so they must come from this same list of views. With views
  // A, B and C and positions 0 and 2 the text is "In views: A, C".
  for (std::size_t at : showing) {
    if (!joined.empty()) joined += ", ";
    joined += views[at].name;
  }
  return joined.empty() ? "In geen enkele view" : "In views: " + joined;
}

// Tries the hint before searching the whole list. The tail passes the active view as hint; a
// position past the end or one that holds another view merely leads to the search.
std::optional<std::size_t> view_position(std::span<const Diagram> views, const Id& view, std::size_t hint) {
  if (hint < views.size() && views[hint].id == view) return hint;
  for (std::size_t i = 0; i < views.size(); ++i)
    if (views[i].id == view) return i;
  return std::nullopt;
}

// Checks the listed views again and keeps the answer of the others; false when a listed view is gone.
bool follow_listed_views(std::span<const Diagram> views, std::span<const Id> listed, std::size_t hint,
                         const Id& element, std::vector<std::size_t>& showing) {
  for (const Id& id : listed) {
    const std::optional<std::size_t> at = view_position(views, id, hint);
    // Views handled earlier in the loop may already have altered `showing`; the caller replaces it
    // whole on false.
    if (!at) return false;
    // As `showing` is ascending, one search gives both whether the view is in it and where it
    // belongs. For {0, 3} and position 2 it finds the 3, so `was` is false and inserting there
    // gives {0, 2, 3}.
    const auto place = std::lower_bound(showing.begin(), showing.end(), *at);
    const bool was = place != showing.end() && *place == *at;
    const bool shows = contains_element(views[*at], element);
    if (shows && !was) showing.insert(place, *at);
    if (!shows && was) showing.erase(place);
  }
  return true;
}

}  // namespace

ElementHeadOutcome show_element_head(Document& document, const Id& id, ElementPanelState& panel,
                                     CanvasState& canvas, const DocumentRevision& revision) {
  Element* element = find_element_mut(document.model, id);
  if (!element) return {};
  ElementPanelState::RepositoryFacts& facts = panel.facts;
  const ImpactFilter filter = default_impact_filter();
  if (facts.revision != revision.value()) {
    // Without an earlier revision everything counts as changed, so the first frame fills all the
    // facts.
    const ChangesSince since =
        facts.revision ? revision.changes_since(*facts.revision) : ChangesSince{.model = true, .whole = true};
    // An undo or redo of an owner, or another pane's change of one, lists the element without a change of the
    // model.
    if (since.whole)
      count_model_owners(facts.owners, document.model.elements);
    else
      recount_element_owners(facts.owners, document.model, since.elements);
    // The graph follows the access kinds of the relationships.
    const bool relationships_moved = since.model || !since.relationships.empty();
    if (relationships_moved || !facts.graph) facts.graph.emplace(document.model, filter);
    // Forgetting the element forces the trace below, even when the same element stays on show.
    if (relationships_moved || !since.elements.empty()) facts.element.reset();
    facts.revision = revision.value();
  }
  // An empty facts.element equals no id, so a reset and a switch to another element both end up
  // here. The graph exists by now: the first pass through the block above has built it.
  if (facts.element != id) {
    facts.element = id;
    facts.inherited = inherited_criticality(document.model, *facts.graph, id, filter.depth);
  }
  // The id is part of every widget's identity, so that the editing state of a field does not pass
  // to the next element shown.
  ImGui::PushID(("element" + id_text(id)).c_str());
  show_header(*element);
  // Copies from before the widgets, which write into the element itself; the comparison below
  // needs the old values.
  const std::string name = element->name, documentation = element->documentation, owner = element->owner;
  const std::optional<Criticality> criticality = element->criticality;
  const std::optional<double> cost = element->cost;
  show_name_and_documentation(*element);
  show_impact_properties(*element, facts.owners.choices, panel.cost, canvas.status);
  ElementHeadOutcome out;
  // Comparing values instead of asking each widget also catches a change made through a popup or
  // combo. Text that is typed and undone within the same frame counts as unchanged.
  out.changed = element->owner != owner || element->name != name || element->documentation != documentation ||
                element->criticality != criticality || element->cost != cost;
  if (facts.inherited) show_inherited_criticality(document.model, *facts.inherited);
  out.analyse = ImGui::Button("Impactanalyse…");
  ImGui::PopID();
  return out;
}

void show_element_tail(Document& document, std::size_t active_view, CanvasState& canvas, const Id& id,
                       ElementPanelState& panel, DocumentRevision& revision) {
  ElementPanelState::ShownIn& shown_in = panel.shown_in;
  if (!shown_in.revision || shown_in.element != id || *shown_in.revision != revision.value()) {
    // As in the head, no earlier revision means that everything changed.
    const ChangesSince since = shown_in.revision ? revision.changes_since(*shown_in.revision)
                                                 : ChangesSince{.model = true, .whole = true};
    // A layout change that names its views lets only those be checked again; one that names none
    // calls for the full search below.
    const bool listed = since.layout && !since.layout_views.empty();
    bool again = shown_in.element != id || since.model || since.views || (since.layout && !listed);
    // The cheap check comes after the tests above, since it may only build on a list that belongs
    // to this element and to these views. If a named view is gone, it falls back to the full
    // search.
    if (!again && listed)
      again = !follow_listed_views(document.diagrams, since.layout_views, active_view, id, shown_in.showing);
    // Must come before the text, which is made from these positions.
    if (again) shown_in.showing = views_showing_element(document.diagrams, id);
    if (again || listed) shown_in.text = views_text(document.diagrams, shown_in.showing);
    shown_in.element = id;
    shown_in.revision = revision.value();
  }
  // Refers to the panel's own text, not to the document, so a change of the nesting below leaves
  // it intact.
  const std::string& views = shown_in.text;
  const Element* element = find_element(document.model, id);
  if (!element) return;
  // With no active view the position is out of range, and the nesting is left out.
  if (active_view < document.diagrams.size())
    show_nesting(document, document.diagrams[active_view], *element, canvas, revision);
  ImGui::Separator();
  show_wrapped_label(views);
  const bool remove = ImGui::Button("Verwijderen uit repository");
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Uit de repository en uit alle views. Delete haalt alleen uit deze view.");
  if (!remove) return;
  // Deletion is the last step, because `element` must not be used after it.
  revision.note(delete_element(document, id));
  // The selection could still name the deleted element, so both kinds are emptied.
  canvas.selection = Selection::none();
  canvas.multi_selection.clear();
}

}  // namespace vel
