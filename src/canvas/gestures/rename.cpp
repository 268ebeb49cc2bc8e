/*
 * Runs the renaming of an element from opening the editor to writing the name, and opens the
 * editor for a view reference. While the user types, the suggestions list elements of the same
 * kind whose names contain the text. commit_rename either writes the name or, when another element
 * of that kind already bears it, changes nothing and answers that element's id, which
 * merge_renamed_element can take as the one to keep. apply_pending_rename is the shorter way that
 * closes the open editor and writes its text without looking for a namesake.
 */
#include "canvas/gestures/rename.hpp"

#include <algorithm>
#include <string>

#include "canvas/canvas_state.hpp"
#include "model/operations/merge.hpp"
#include "model/text/name_order.hpp"
#include "model/text/unicode.hpp"

namespace vel {
namespace {

std::string trimmed(std::string_view text) {
  return std::string(unicode_trim(text));
}

}  // namespace

// The old name is kept beside the text because commit_rename compares the two to see whether
// anything changed.
RenameEditor open_rename_editor(const Id& element, std::string old_name, std::string text, bool select_all) {
  return RenameEditor{std::nullopt, std::move(old_name), std::move(text), element, select_all, 0};
}

// The query must already be trimmed and in lower case, as rename_suggestions passes it; only the
// name is converted here. An empty query matches every name.
bool name_contains_query(std::string_view query, const Element& element) {
  return name_sort_key(element.name).find(query) != std::string::npos;
}

std::vector<std::pair<Id, std::string>> collect_rename_suggestions(const std::vector<Element>& elements,
                                                                   const Id& edited, std::string_view query) {
  std::vector<std::pair<Id, std::string>> out;
  auto self =
      std::find_if(elements.begin(), elements.end(), [&](const Element& e) { return e.id == edited; });
  // The edited element supplies the kind to filter on, so without it there is nothing to suggest.
  if (self == elements.end()) return out;
  for (const auto& e : elements) {
    if (e.kind != self->kind || e.id == edited || is_blank(e.name) || !name_contains_query(query, e))
      continue;
    out.emplace_back(e.id, e.name);
  }
  return out;
}

std::vector<std::pair<Id, std::string>> rename_suggestions(const Model& model, const RenameEditor& editor) {
  const std::string query = unicode_lower(unicode_trim(editor.text));
  auto list = collect_rename_suggestions(model.elements, editor.element, query);
  // Sorted before the list is cut, so that the best matches survive; names that rank equal keep
  // the order of the model.
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
    return is_suggestion_before(query, a.second, b.second);
  });
  if (list.size() > max_rename_suggestions) list.resize(max_rename_suggestions);
  return list;
}

const std::vector<std::pair<Id, std::string>>& kept_rename_suggestions(RenameSuggestionList& kept,
                                                                       const Model& model,
                                                                       const RenameEditor& editor) {
  // Avoids searching the whole model on every frame. The elements are compared by address and
  // count, not by content, and the stored address is never read through. An editor in its first
  // frame always gets a new list.
  const bool same = editor.frames > 0 && kept.text == editor.text && kept.element == editor.element &&
                    kept.elements == model.elements.data() && kept.count == model.elements.size();
  if (!same)
    kept = {editor.text, editor.element, model.elements.data(), model.elements.size(),
            rename_suggestions(model, editor)};
  return kept.list;
}

// Down wins when both keys are given. With three entries, down goes from none to 0 and stays at 2
// on the last, and up from 0 leaves the list. Without a key the index is only pulled back into
// range, so 5 becomes 2 after the list has shrunk.
std::optional<std::size_t> step_highlight(std::optional<std::size_t> highlighted, std::size_t n, bool down,
                                          bool up) {
  if (n == 0) return std::nullopt;
  if (!highlighted) return down ? std::optional<std::size_t>(0) : std::nullopt;
  const std::size_t i = *highlighted;
  if (down) return std::min(i + 1, n - 1);
  if (up) return i > 0 ? std::optional<std::size_t>(i - 1) : std::nullopt;
  return std::min(i, n - 1);
}

RenameOutcome commit_rename(Model& model, const RenameEditor& editor) {
  const std::string t = trimmed(editor.text);
  // Checked before the search for a namesake, so closing the editor unchanged never leads to a
  // merge, even if another element shares the name.
  if (t == trimmed(editor.old_name)) return {};
  Element* edited = find_element_mut(model, editor.element);
  if (!edited) return {};
  const std::string wanted = unicode_lower(t);
  for (const auto& e : model.elements) {
    // Case and outer spaces don't count in the comparison. The element itself is skipped, so
    // changing only the case of its own name works.
    if (e.kind != edited->kind || e.id == edited->id || unicode_lower(unicode_trim(e.name)) != wanted)
      continue;
    // Empty text equals the name of an unnamed element; without this test, clearing a name would
    // offer that element for a merge.
    if (t.empty()) return {};
    return {e.id, false};
  }
  if (t.empty()) return {};
  edited->name = t;
  return {std::nullopt, true};
}

void merge_renamed_element(CanvasState& state, Document& document, const Id& kept, const Id& edited) {
  // The name is copied before the merge, because `k` points into the model that merge_elements
  // changes.
  const Element* k = find_element(document.model, kept);
  const std::string name = k ? k->name : std::string();
  MergeOutcome merged = merge_elements(document, kept, edited);
  const std::size_t refused = merged.refused;
  state.merge_change = std::move(merged.change);
  state.selection = Selection::element(kept);
  state.multi_selection.clear();
  state.status = "Samengevoegd met het bestaande element \"" + name + "\"";
  if (refused == 1) *state.status += "; 1 relatie verwijderd die hier niet is toegestaan";
  if (refused > 1)
    *state.status += "; " + std::to_string(refused) + " relaties verwijderd die hier niet zijn toegestaan";
}

bool start_rename(CanvasState& state, const Document& document, const Diagram& view,
                  const std::vector<std::pair<Id, std::string>>& view_names) {
  // One editor at a time: an open one keeps its text.
  if (state.rename_editor || state.view_rename_editor) return false;
  const Selection& s = state.selection;
  if (s.kind == Selection::Kind::Element) {
    const Element* e = find_element(document.model, s.id);
    // A selected element needs a node in this view for its editor to open.
    if (!e || !find_node(view, s.id)) return false;
    state.rename_editor = open_rename_editor(e->id, e->name, e->name, true);
    return true;
  }
  if (s.kind == Selection::Kind::ViewRef) {
    if (s.index >= view.view_refs.size()) return false;
    const Id& target = view.view_refs[s.index].view;
    auto named =
        std::find_if(view_names.begin(), view_names.end(), [&](const auto& p) { return p.first == target; });
    // A target missing from `view_names` still opens the editor, with empty text.
    state.view_rename_editor =
        ViewRenameEditor{named == view_names.end() ? std::string() : named->second, target, 0};
    return true;
  }
  return false;
}

bool apply_pending_rename(CanvasState& state, Model& model) {
  if (!state.rename_editor) return false;
  // The editor is closed before the text is judged, so it's gone even when the answer is false.
  // The reset is needed because an optional that was moved from still holds a value.
  const RenameEditor editor = std::move(*state.rename_editor);
  state.rename_editor.reset();
  const std::string t = trimmed(editor.text);
  Element* e = find_element_mut(model, editor.element);
  if (t.empty() || !e || e->name == t) return false;
  e->name = t;
  return true;
}

}  // namespace vel
