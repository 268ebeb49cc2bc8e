/*
 * Runs the search on the canvas: it gathers hits, draws the search and replace bars, applies
 * replacements and moves the selection from hit to hit. An empty state.search means that the
 * search is closed; the helpers dereference it and count on their callers to have checked. Within
 * a frame, replacing comes before stepping, and the lists are refreshed in between, so that a step
 * works on the names as they have become.
 */
#include "app/panes/canvas_search.hpp"

#include <imgui.h>

#include <vector>

#include "app/views.hpp"
#include "canvas/viewport.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "panels/gathered_lists.hpp"
#include "panels/search/search_bar.hpp"

namespace vel {

namespace {

// Brings the lists in line with the document and the search as they are now.
void refresh_lists(AppState& state) {
  state.element_lists.refresh(state.document.model, state.revision, state.notation,
                              state.search ? &*state.search : nullptr);
}

// Takes the ids of the active view in depth order and keeps those that match, so stepping follows
// that order. Without a view or an active search there are no hits.
std::vector<Id> view_hits_of(const AppState& state) {
  const Diagram* view = active_diagram(state);
  if (!view || !search_is_active(*state.search)) return {};
  std::vector<Id> hits = node_ids_by_depth(*view);
  filter_search_hits(hits, state.document,
                     state.element_lists.element_search(*state.search, state.document.model));
  return hits;
}

// Replaces in the shown hit; answers the step that then shows the next hit: past it while it still matches,
// else onto the hit that took its place.
int replace_in_shown_hit(AppState& state, std::span<const Id> view_hits) {
  const SearchState& search = *state.search;
  // The index may lie beyond a list that has become shorter, so it is capped at the last hit. The
  // list must not be empty, or the subtraction would wrap around.
  const Id hit = view_hits[std::min(search.hit_index, view_hits.size() - 1)];
  Model& model = state.document.model;
  if (replace_in_element_names(search, model, std::span(&hit, 1)) == 0) {
    state.canvas.status = "De zoektekst staat niet in deze naam";
  } else {
    note_document_change(state, element_change(hit));
  }
  const Element* element = find_element(model, hit);
  // With hits A, B, C and B shown at index 1: if B no longer matches, the new list is A, C and
  // step 0 lands on C; if B still matches, step 1 goes to index 2, again C.
  return element && element_matches_search(search, *element) ? 1 : 0;
}

void replace_in_all_hits(AppState& state) {
  const std::vector<Id> hits = state.element_lists.model_hits();
  const std::size_t changed = replace_in_element_names(*state.search, state.document.model, hits);
  // The change lists every hit, including those whose name stayed the same.
  if (changed > 0) note_document_change(state, DocumentChange{.elements = hits});
  if (changed == 0) {
    state.canvas.status = "De zoektekst staat in geen enkele naam";
  } else if (changed == 1) {
    state.canvas.status = "1 naam gewijzigd";
  } else {
    state.canvas.status = std::to_string(changed) + " namen gewijzigd";
  }
}

}  // namespace

// An existing search keeps its text, and opening without replace leaves an earlier replacement in
// place.
void open_search(AppState& state, bool replace) {
  if (!state.search) state.search.emplace();
  state.search->focus_requested = true;
  if (replace && !state.search->replacement) state.search->replacement.emplace();
}

void step_search_hit(AppState& state, std::span<const Id> view_hits, int step) {
  if (view_hits.empty()) return;
  SearchState& search = *state.search;
  const auto n = static_cast<long long>(view_hits.size());
  // Signed arithmetic with n added keeps the result in range when stepping back: with 3 hits,
  // index 0 and step -1 give (0 - 1 + 3) % 3 = 2, the last hit.
  const long long index = (static_cast<long long>(search.hit_index % view_hits.size()) + step % n + n) % n;
  search.hit_index = static_cast<std::size_t>(index);
  const Diagram* view = active_diagram(state);
  const Node* node = view ? find_node(*view, view_hits[search.hit_index]) : nullptr;
  if (!node) return;
  CanvasState& canvas = state.canvas;
  canvas.selection = Selection::element(node->element);
  canvas.multi_selection.clear();
  centre_canvas_on(canvas, node->rect.center());
}

void show_search_bars(AppState& state) {
  if (!state.search) {
    state.canvas.search_hits.reset();
    return;
  }
  refresh_lists(state);
  std::vector<Id> hits = view_hits_of(state);

  const std::size_t model_count = state.element_lists.search_results().count();
  // The bars note their own changes (the replacements below): input that went to them changed nothing else.
  ImGui::BeginGroup();
  SearchBarRequests bar = show_search_bar(*state.search, hits.size(), model_count);
  const ReplaceBarRequests replace = show_replace_bar(*state.search, hits.size(), model_count);
  ImGui::EndGroup();
  ImGui::Separator();

  // The bars may have changed the search, so the lists are brought in line before a replacement
  // uses them.
  refresh_lists(state);
  // The step that follows from replacing takes the place of one asked for by the search bar.
  if (replace.replace_one && !hits.empty()) bar.step = replace_in_shown_hit(state, hits);
  if (replace.replace_all) replace_in_all_hits(state);
  if (replace.replace_one || replace.replace_all) refresh_lists(state);
  hits = view_hits_of(state);

  if (bar.step) step_search_hit(state, hits, *bar.step);
  if (bar.close) {
    state.search.reset();
    state.canvas.search_hits.reset();
    // The code below dereferences state.search, so a closed search has to leave here.
    return;
  }
  if (search_is_active(*state.search)) {
    // An active search without hits leaves an empty list on the canvas, which differs from having
    // no list at all.
    state.canvas.search_hits = std::move(hits);
  } else {
    state.canvas.search_hits.reset();
  }
}

}  // namespace vel
