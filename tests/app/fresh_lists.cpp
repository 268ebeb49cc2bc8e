/*
 * Compares lists held in the application state with the same lists built from scratch, so that a
 * stale one shows up as a test failure. A snapshot of the inputs is taken with one function, and a
 * later call of the other compares it with the present inputs to choose which groups of lists to
 * check. A changed document revision selects every group; otherwise a change of notation or
 * search, of selection, or of active view selects its own. The expected side comes from local
 * caches or plain functions, which hold nothing from earlier frames.
 */
#include "app/fresh_lists.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/views.hpp"
#include "canvas/view_lists.hpp"
#include "panels/gathered_lists.hpp"

namespace vel::test {

// The values are given in the order in which ListsInputs declares its fields. The search text
// joins query and filter label with a line break, so a change of either makes it differ; an open
// search with an empty query still gives a string, distinct from the nullopt of a closed one.
ListsInputs lists_inputs(const AppState& state) {
  const std::optional<SearchState>& search = state.search;
  return {state.revision.value(), state.notation,
          search ? std::optional(search->query + "\n" + search_type_filter_label(search->type_filter))
                 : std::nullopt,
          state.canvas.selection, state.active_view};
}

void expect_kept_lists_fresh(AppState& state, const ListsInputs* before) {
  const Document& doc = state.document;
  const SearchState* search = state.search ? &*state.search : nullptr;
  const ListsInputs now = lists_inputs(state);
  // Without `before` this is true, and the `||` in each later condition then stops before `before`
  // is dereferenced. Keep `document` first in them.
  const bool document = !before || before->revision != now.revision;
  const bool shown = document || before->notation != now.notation || before->search != now.search;

  if (shown) {
    state.element_lists.refresh(doc.model, state.revision, state.notation, search);
    ElementLists lists;
    lists.refresh(doc.model, DocumentRevision(), state.notation, search);
    EXPECT_EQ(state.element_lists.repository_groups(), lists.repository_groups()) << "repository groups";
    EXPECT_EQ(state.element_lists.model_hits(), lists.model_hits()) << "search hits";
    ViewsTreeOrder& kept_order = state.views_tree.order;
    kept_order.refresh(doc, state.notation, state.revision);
    ViewsTreeOrder order;
    order.refresh(doc, state.notation, DocumentRevision());
    // The nullopt entry asks for the top level, outside any folder; with two folders, three levels
    // are compared.
    std::vector<std::optional<Id>> levels{std::nullopt};
    for (const Folder& folder : doc.folders) levels.emplace_back(folder.id);
    for (const std::optional<Id>& level : levels) {
      EXPECT_TRUE(std::ranges::equal(kept_order.folders(level), order.folders(level)))
          << "folders in the tree";
      EXPECT_TRUE(std::ranges::equal(kept_order.views(level), order.views(level))) << "views in the tree";
    }
  }
  if (document) {
    state.raci_cells.refresh(doc.model, state.revision.value());
    RaciMatrixCache raci;
    raci.refresh(doc.model, 0);
    EXPECT_EQ(state.raci_cells.parties(), raci.parties()) << "RACI parties";
    EXPECT_EQ(state.raci_cells.activities(), raci.activities()) << "RACI activities";
    // Walks the freshly gathered parties and activities, so each pair is looked up in both caches
    // even if the kept lists already differed.
    for (const Id& activity : raci.activities())
      for (const Id& party : raci.parties()) {
        const std::optional<RaciCell> kept = state.raci_cells.cells().cell(party, activity);
        const std::optional<RaciCell> fresh = raci.cells().cell(party, activity);
        // A cell present on one side only fails here; the letters can be compared only when both
        // exist.
        EXPECT_EQ(kept.has_value(), fresh.has_value()) << "RACI cell";
        if (kept && fresh) {
          EXPECT_EQ(kept->letter, fresh->letter) << "RACI cell";
        }
      }
    EXPECT_EQ(state.view_names.names(doc.diagrams, state.revision), collect_view_ids_and_names(doc.diagrams))
        << "view names";
  }
  // The selection may name an element that is no longer in the model. Finding it here also
  // guarantees that `elements.front()` and the dereferenced lookup of the owner below are valid.
  if ((document || before->selection != now.selection) &&
      state.canvas.selection.kind == Selection::Kind::Element &&
      find_element(doc.model, state.canvas.selection.id)) {
    const Id& selected = state.canvas.selection.id;
    RelationRowsCache rows;
    // Rows gathered afresh get their own ends, so an error in the kept lookup cannot appear on
    // both sides and go unnoticed.
    RelationshipEnds ends;
    EXPECT_EQ(state.relation_rows.rows(doc, selected, state.relationship_ends, state.revision),
              rows.rows(doc, selected, ends, state.revision))
        << "relation rows";
    // The kept lookup by end, built or not, against a walk over the relationships, for the selected element
    // alone and with the model's first element.
    const std::vector<Id> wanted{selected, doc.model.elements.front().id};
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}}) {
      const std::span<const Id> at(wanted.data(), count);
      std::vector<const Relationship*> walked;
      // One pass adds a relationship once, even if both its ends are wanted or the selected
      // element is also the first. The comparison is of pointers in model order, so the kept
      // lookup must give the same objects in that order.
      for (const Relationship& r : doc.model.relationships)
        if (std::ranges::find(at, r.source) != at.end() || std::ranges::find(at, r.target) != at.end())
          walked.push_back(&r);
      EXPECT_EQ(state.relationship_ends.at(doc.model, at, state.revision), walked) << "relationships by end";
    }
    EXPECT_EQ(state.element_panel.shown_in.views.showing(doc.diagrams, selected, state.revision),
              views_showing_element(doc.diagrams, selected))
        << "views by element";
    // The kept owners the owner field offers, counted or not, against owners gathered afresh.
    OwnerOffer& owners = state.element_panel.facts.owners;
    owners.follow(doc.model, state.revision);
    const OwnerChoices fresh = owner_choices(doc.model.elements);
    const std::string& owner = find_element(doc.model, selected)->owner;
    EXPECT_EQ(owners.offers_any(doc.model, owner), !owner_suggestions(fresh, owner).empty()) << "owner offer";
    // The names are compared only if the owners have been counted; until then the offer check
    // above is the one that covers them.
    if (owners.counted()) {
      EXPECT_EQ(owners.choices(doc.model).names, fresh.names) << "owners";
    }
  }
  const Diagram* view = active_diagram(state);
  // There may be no active view, in which case nothing is compared even after a document change.
  if ((document || before->active_view != now.active_view) && view) {
    ViewElementsCache elements;
    EXPECT_EQ(state.active_view_elements.elements(*view, state.revision),
              elements.elements(*view, state.revision))
        << "elements of the active view";
  }
}

}  // namespace vel::test
