#include "app/panes/properties_pane.hpp"

#include "app/panes/notation_element_properties.hpp"
#include "app/view_deletion.hpp"
#include "app/views.hpp"
#include "app/windows/impact_window.hpp"
#include "panels/properties/element_properties.hpp"
#include "panels/properties/erd_sections.hpp"
#include "panels/properties/org_chart_section.hpp"
#include "panels/properties/relationship_properties.hpp"
#include "panels/properties/repository_properties.hpp"
#include "panels/properties/view_item_properties.hpp"

namespace vel {

namespace {

// Keys and clicks that went to text fields of the document are noted here with what the fields changed.
void note_field_edit(AppState& state, const FieldEdit& edit, DocumentChange change) {
  if (edit.typed) note_document_change(state, std::move(change));
  if (edit.holds_keyboard) state.keys_reported = true;
  if (edit.took_pointer) state.pointer_reported = true;
}

void take_requests(AppState& state, const Id& element, ErdSectionRequests requests) {
  if (requests.clipboard_text) state.clipboard_request = std::move(requests.clipboard_text);
  if (requests.save_database_sql) state.save_database_sql_request = requests.save_database_sql;
  note_field_edit(state, requests.columns, element_change(element));
}

// The sections that only a view of one notation shows for its element.
void show_notation_sections(AppState& state, const Id& element_id) {
  Document& document = state.document;
  if (state.active_view >= document.diagrams.size()) return;
  const Element* element = find_element(document.model, element_id);
  if (!element) return;
  const Diagram& view = document.diagrams[state.active_view];
  if (view.notation == Notation::Erd && element->kind == ElementType::Artifact) {
    take_requests(
        state, element_id,
        show_erd_table_section(document, state.active_view, state.canvas, state.element_panel.linked_items,
                               element_id, state.erd_lists, state.revision));
  } else if (view.notation == Notation::Erd && element->kind == ElementType::DataObject) {
    take_requests(state, element_id,
                  show_erd_database_section(document, state.active_view, state.canvas, element_id,
                                            state.erd_lists, state.revision));
  } else if (view.notation == Notation::Organigram &&
             (element->kind == ElementType::Role || element->kind == ElementType::BusinessActor) &&
             find_node(view, element_id)) {
    show_org_chart_section(document, state.active_view, state.canvas, element_id);
  } else if (view.notation == Notation::Bpmn || view.notation == Notation::Dmn) {
    show_notation_element_properties(state, element_id);
  }
}

// Everything of one element: its own fields and impact attributes, the sections of the active view's
// notation, its nesting, the views that show it and its deletion.
void show_element_properties(AppState& state, const Id& element_id) {
  const ElementHeadOutcome head =
      show_element_head(state.document, element_id, state.element_panel, state.canvas, state.revision);
  if (head.changed) note_document_change(state, element_change(element_id));
  if (head.holds_keyboard) state.keys_reported = true;
  if (head.took_pointer) state.pointer_reported = true;
  if (head.analyse) open_impact_analysis(state, element_id);
  show_notation_sections(state, element_id);
  show_element_tail(state.document, state.active_view, state.canvas, element_id, state.element_panel,
                    state.revision);
}

}  // namespace

void show_properties_tab(AppState& state) {
  CanvasState& canvas = state.canvas;
  Document& document = state.document;
  if (!canvas.multi_selection.empty()) {
    show_several_items_properties(canvas.multi_selection.size());
    return;
  }
  switch (canvas.selection.kind) {
    case Selection::Kind::Element:
      show_element_properties(state, canvas.selection.id);
      break;
    case Selection::Kind::Relationship: {
      const Id relationship = canvas.selection.id;
      note_field_edit(state, show_relationship_properties(document, state.active_view, canvas),
                      relationship_change(relationship));
      break;
    }
    case Selection::Kind::ViewRef: {
      const ViewReferenceOutcome out =
          show_view_reference_properties(document, state.active_view, canvas.selection.index);
      note_field_edit(state, out.name, views_change());
      if (out.open) open_view(state, *out.open);
      break;
    }
    case Selection::Kind::Note:
      if (state.active_view < document.diagrams.size())
        note_field_edit(
            state, show_note_properties(document.diagrams[state.active_view], canvas.selection.index, canvas),
            layout_change());
      break;
    case Selection::Kind::None: {
      const RepositoryPropertiesOutcome out = show_repository_properties(document, state.active_view);
      note_field_edit(state, out.model_name, whole_document_change());
      note_field_edit(state, out.view_name, views_change());
      if (out.delete_view) delete_view_at(state, state.active_view);
      break;
    }
  }
}

}  // namespace vel
