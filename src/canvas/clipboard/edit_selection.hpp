#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "canvas/clipboard/clipboard.hpp"
#include "model/records.hpp"

namespace vel {

// The selection as the edit actions see it: the multi-selection, then the selected element when it is not
// in it yet; the selected note or view reference. A selected relationship is not part of it.
struct CanvasSelection {
  std::vector<Id> nodes;
  std::vector<std::size_t> notes;
  std::vector<std::size_t> view_refs;
};

CanvasSelection current_canvas_selection(const CanvasState& state);

// The selected elements: the multi-selection in its order, then the selected element when it is not among
// them.
std::vector<Id> selected_element_ids(const CanvasState& state);

// Every node of the view, containers first; the name editor closes without its typed name. Notes and view
// references are not selected.
void select_all_in_view(CanvasState& state, const Diagram& view);

// Takes the selection out of the view: selected nodes with everything nested in them, a connection (in an
// org chart a hierarchy line detaches the function or department instead), a view reference or a note;
// connections left without an end go too. Elements stay in the repository; `keep` lists the relationships
// that other views draw. The selection is emptied; `status` is not touched.
void remove_selection_from_view(CanvasState& state, Document& document, Diagram& view,
                                std::span<const Id> keep);

// Selects what a paste added and, when it lies partly outside the visible canvas, centres the view on it.
void select_pasted_items(CanvasState& state, const PasteResult& result, const Diagram& view);

// The status text after a paste: nothing pasted, the skipped elements and the relationships left out.
std::optional<std::string> paste_report(const PasteResult& result);

// Selects the pasted items and reports the paste in `status`.
void report_paste_result(CanvasState& state, const PasteResult& result, const Diagram& view);

}  // namespace vel
