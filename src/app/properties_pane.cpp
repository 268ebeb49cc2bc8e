/*
 * Chooses the properties section by what is selected on the canvas, where a selection of several
 * items goes before the single one. The sections work on the document directly; what they return,
 * a view to open or the wish to delete the active view, is carried out here once the section has
 * been drawn.
 */
#include "app/properties_pane.hpp"

#include "app/view_deletion.hpp"
#include "app/views.hpp"
#include "panels/properties/relationship_properties.hpp"
#include "panels/properties/repository_properties.hpp"
#include "panels/properties/view_item_properties.hpp"

namespace vel {

void show_properties_tab(AppState& state) {
  CanvasState& canvas = state.canvas;
  Document& document = state.document;
  if (!canvas.multi_selection.empty()) {
    show_several_items_properties(canvas.multi_selection.size());
    return;
  }
  switch (canvas.selection.kind) {
    case Selection::Kind::Element:
      break;
    case Selection::Kind::Relationship:
      show_relationship_properties(document, state.active_view, canvas);
      break;
    case Selection::Kind::ViewRef:
      if (auto view = show_view_reference_properties(document, state.active_view, canvas.selection.index))
        open_view(state, *view);
      break;
    case Selection::Kind::Note:
      // Notes belong to a view, so the index of the active view is checked before it is used.
      if (state.active_view < document.diagrams.size())
        show_note_properties(document.diagrams[state.active_view], canvas.selection.index, canvas);
      break;
    case Selection::Kind::None:
      if (show_repository_properties(document, state.active_view)) delete_view_at(state, state.active_view);
      break;
  }
}

}  // namespace vel
