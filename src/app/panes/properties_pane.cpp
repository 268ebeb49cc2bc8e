#include "app/panes/properties_pane.hpp"

#include "app/panes/notation_element_properties.hpp"
#include "app/view_deletion.hpp"
#include "app/views.hpp"
#include "app/windows/impact_window.hpp"
#include "canvas/org_chart/org_chart.hpp"
#include "panels/properties/element_properties.hpp"
#include "panels/properties/erd_sections.hpp"
#include "panels/properties/org_chart_section.hpp"
#include "panels/properties/relationship_properties.hpp"
#include "panels/properties/repository_properties.hpp"
#include "panels/properties/view_item_properties.hpp"

namespace vel {

namespace {

// What a text field changed is noted here.
void note_field_edit(AppState& state, const FieldEdit& edit, DocumentChange change) {
  if (edit.typed) note_document_change(state, std::move(change));
}

// The shown record and its place in the active view as they were before the pane's checkboxes, choosers and
// buttons, compared after them: a control that edits one of them in place needs no report of its own.
// Controls that add or remove records note what they did themselves.
// The element is kept without its decision table, and only whether it has one: the pane changes no table's
// content (the table's window notes its own edits), and a copy of a table of thousands of rules on every
// frame would make the frame's work follow the table's length.
struct ShownRecord {
  std::optional<Element> element;
  bool decision_table = false;
  std::optional<Relationship> relationship;
  std::optional<Node> node;
  std::optional<Connection> connection;
  std::optional<std::vector<Note>> notes;
};

Element without_decision_table(const Element& element) {
  return Element{element.id,    element.kind, element.name,        element.documentation, element.criticality,
                 element.owner, element.cost, element.or_junction, element.columns,       {}};
}

ShownRecord shown_record(const AppState& state, const Selection& selection) {
  const Document& document = state.document;
  const Diagram* view = active_diagram(state);
  ShownRecord shown;
  switch (selection.kind) {
    case Selection::Kind::Element:
      if (const Element* element = find_element(document.model, selection.id)) {
        shown.element = without_decision_table(*element);
        shown.decision_table = element->decision_table.has_value();
      }
      if (const Node* node = view ? find_node(*view, selection.id) : nullptr) shown.node = *node;
      break;
    case Selection::Kind::Relationship:
      if (const Relationship* r = find_relationship(document.model, selection.id)) shown.relationship = *r;
      if (const Connection* c = view ? find_connection(*view, selection.id) : nullptr) shown.connection = *c;
      break;
    case Selection::Kind::Note:
      if (view) shown.notes = view->notes;
      break;
    default:
      break;
  }
  return shown;
}

// A change of kind changes what relationships allow: a change of the model.
void note_shown_record_change(AppState& state, const Selection& selection, const ShownRecord& before) {
  const ShownRecord after = shown_record(state, selection);
  if (before.element && after.element &&
      (*before.element != *after.element || before.decision_table != after.decision_table))
    note_document_change(state, before.element->kind == after.element->kind
                                    ? element_change(selection.id)
                                    : records_change({selection.id}, {}));
  if (before.relationship && after.relationship && *before.relationship != *after.relationship)
    note_document_change(state, before.relationship->kind == after.relationship->kind
                                    ? relationship_change(selection.id)
                                    : records_change({}, {selection.id}));
  if ((before.element && after.element && before.node != after.node) ||
      (before.relationship && after.relationship && before.connection != after.connection) ||
      (before.notes && after.notes && *before.notes != *after.notes)) {
    // Nodes, connections and notes are compared in the active view, the one view the sections edit.
    const Diagram* view = active_diagram(state);
    note_document_change(state, view ? layout_change(view->id) : layout_change());
  }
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
    // Hanging under another department ends the line from the former one and draws one from the new one.
    const auto line = [&] { return find_org_parent_connection(document.model, view, element_id); };
    const auto before = line();
    if (show_org_chart_section(document, state.active_view, state.canvas, element_id)) {
      DocumentChange change = records_change({}, {});
      for (const auto& link : {before, line()})
        if (link) change.relationships.push_back(link->first);
      change.layout = true;
      note_document_change(state, std::move(change));
    }
  } else if (view.notation == Notation::Bpmn || view.notation == Notation::Dmn) {
    show_notation_element_properties(state, element_id);
  }
}

// Everything of one element: its own fields and impact attributes, the sections of the active view's
// notation, its nesting, the views that show it and its deletion.
void show_element_properties(AppState& state, const Id& element_id) {
  const ElementHeadOutcome head = show_element_head(state.document, element_id, state.element_panel,
                                                    state.relationship_ends, state.canvas, state.revision);
  if (head.changed) note_document_change(state, element_change(element_id));
  if (head.analyse) open_impact_analysis(state, element_id);
  const Selection selection = Selection::element(element_id);
  const ShownRecord before = shown_record(state, selection);
  show_notation_sections(state, element_id);
  show_element_tail(state.document, state.active_view, state.canvas, element_id, state.element_panel,
                    state.revision);
  note_shown_record_change(state, selection, before);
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
      const Selection selection = canvas.selection;
      const ShownRecord before = shown_record(state, selection);
      show_relationship_properties(document, state.active_view, canvas, state.revision);
      note_shown_record_change(state, selection, before);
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
      if (state.active_view < document.diagrams.size()) {
        const ShownRecord before = shown_record(state, canvas.selection);
        const Selection selection = canvas.selection;
        show_note_properties(document.diagrams[state.active_view], canvas.selection.index, canvas);
        note_shown_record_change(state, selection, before);
      }
      break;
    case Selection::Kind::None: {
      const RepositoryPropertiesOutcome out = show_repository_properties(document, state.active_view);
      note_field_edit(state, out.model_name, records_change({}, {}));
      note_field_edit(state, out.view_name, views_change());
      if (out.delete_view) delete_view_at(state, state.active_view);
      break;
    }
  }
}

}  // namespace vel
