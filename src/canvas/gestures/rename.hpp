#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records.hpp"

namespace vel {

struct CanvasState;

// The name editor of one node, shown over the node while it is open.
struct RenameEditor {
  std::optional<std::size_t> highlighted;  // the suggestion picked with the arrow keys
  std::string old_name;                    // the name when the editor opened; the commit compares with it
  std::string text;
  Id element;
  bool select_all = false;  // select the whole text once the field has the keyboard
  std::uint8_t frames = 0;  // frames shown, stopping at 255
  friend bool operator==(const RenameEditor&, const RenameEditor&) = default;
};

// The name editor of the view behind a view reference.
struct ViewRenameEditor {
  std::string text;
  Id view;
  std::uint8_t frames = 0;
  friend bool operator==(const ViewRenameEditor&, const ViewRenameEditor&) = default;
};

inline constexpr std::size_t max_rename_suggestions = 8;

RenameEditor open_rename_editor(const Id& element, std::string old_name, std::string text, bool select_all);

// The query is lower-cased already; an empty query is in every name.
bool name_contains_query(std::string_view query, const Element& element);
// Existing elements of the edited element's kind whose names contain the query, in model order.
std::vector<std::pair<Id, std::string>> collect_rename_suggestions(const std::vector<Element>& elements,
                                                                   const Id& edited, std::string_view query);
// The suggestions the editor shows for its text: names that begin with it first, then name order, at most 8.
std::vector<std::pair<Id, std::string>> rename_suggestions(const Model& model, const RenameEditor& editor);

// The open editor's suggestions as last worked out, with what they were worked out from: the editor's text
// and element, and the model's element list. The model does not change under an open editor otherwise.
struct RenameSuggestionList {
  std::string text;
  Id element;
  const Element* elements = nullptr;
  std::size_t count = 0;
  std::vector<std::pair<Id, std::string>> list;
};
// The suggestions for the editor, worked out again only on its first frame or when what they come from
// changed: typing costs one pass over the model per change of the text, not one per frame.
const std::vector<std::pair<Id, std::string>>& kept_rename_suggestions(RenameSuggestionList& kept,
                                                                       const Model& model,
                                                                       const RenameEditor& editor);

// The highlighted suggestion after the arrow keys of a frame, with n suggestions shown.
std::optional<std::size_t> step_highlight(std::optional<std::size_t> highlighted, std::size_t n, bool down,
                                          bool up);

// What the commit of a typed name comes to.
struct RenameOutcome {
  std::optional<Id> merge_into;  // an element of the same kind already bears the name
  bool renamed = false;
};

// Commits the editor's text: nothing when it equals the old name or is blank, a merge when another element
// of the kind bears it, else the new name.
RenameOutcome commit_rename(Model& model, const RenameEditor& editor);

// Folds the edited element into the kept one, selects the kept one and reports it.
void merge_renamed_element(CanvasState& state, Document& document, const Id& kept, const Id& edited);

// F2 and the Rename action: opens the name editor of the selected node, or of the view behind the selected
// view reference. False when an editor is open already or nothing renameable is selected.
bool start_rename(CanvasState& state, const Document& document, const Diagram& view,
                  const std::vector<std::pair<Id, std::string>>& view_names);

// Closes the node's name editor, keeping a typed name that is not blank; never merges. Answers whether a
// name changed.
bool apply_pending_rename(CanvasState& state, Model& model);

}  // namespace vel
