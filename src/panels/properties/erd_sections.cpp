/*
 * Draws the ERD part of the properties: a column editor for a table and a list of tables for a
 * database. Column fields write straight into the model, while moves, removals and newly chosen
 * references are collected as the rows are drawn and carried out afterwards. A new foreign key
 * then becomes a relationship, and a line in the view if both tables are there. The lists gathered
 * from the repository live in ErdSectionLists and are renewed only if the changes since their
 * revision can touch them. Clipboard text and the wish to save a script go back to the caller in
 * ErdSectionRequests.
 */
#include "panels/properties/erd_sections.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "erd/erd_tables.hpp"
#include "erd/sql_scripts.hpp"
#include "model/text/id_text.hpp"
#include "panels/choice_entries.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/long_text_field.hpp"

namespace vel {

namespace {

enum class ColumnMove { Up, Down, Delete };

// One click on a row's buttons, kept until the rows are drawn: moving or erasing a column during
// the loop would shift the rows still to come.
struct ColumnAction {
  ColumnMove move;
  std::size_t index;
};

// Offers the known SQL types next to the free text field; a choice replaces the whole text.
void type_menu(std::string& data_type) {
  if (ImGui::Button("▾")) ImGui::OpenPopup("typen");
  // EndPopup may follow only a BeginPopup that answered true.
  if (!ImGui::BeginPopup("typen")) return;
  for (std::string_view type : SQL_TYPES)
    if (ImGui::Selectable(std::string(type).c_str())) {
      data_type = type;
      ImGui::CloseCurrentPopup();
    }
  ImGui::EndPopup();
}

// Speaks of the item drawn last, so it must directly follow its widget. The "%s" keeps a percent
// sign in the text from being read as a format.
void hover_text(const char* text) {
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text);
}

// One column: name, type and its menu; the three flags; the referenced table; moving and removing. What
// the name and type fields did goes into `typed`.
void column_row_editor(Column& column, const std::vector<ChoiceEntry>& tables,
                       std::vector<Id>& new_references, std::size_t index,
                       std::optional<ColumnAction>& action, std::size_t count, FieldEdit& typed) {
  ImGui::SetNextItemWidth(110);
  take_field_edit(typed, input_text_with_hint("##naam", "naam", column.name));
  ImGui::SameLine();
  ImGui::SetNextItemWidth(90);
  take_field_edit(typed, input_text_with_hint("##type", "type", column.data_type));
  ImGui::SameLine();
  type_menu(column.data_type);

  ImGui::Checkbox("PK", &column.primary_key);
  hover_text("Primary key");
  ImGui::SameLine();
  ImGui::Checkbox("Verplicht", &column.not_null);
  hover_text("NOT NULL");
  ImGui::SameLine();
  ImGui::Checkbox("Uniek", &column.unique);

  // The combo writes into the column itself, so the old reference is copied to tell a new choice
  // from a standing one.
  const std::optional<Id> before = column.references;
  ImGui::SetNextItemWidth(160);
  const std::string preview(choice_preview(column.references, tables));
  if (begin_text_combo("FK naar", preview)) {
    show_choice_entries(column.references, tables);
    ImGui::EndCombo();
  }
  // Picking the same table again or clearing the reference adds nothing, so neither leads to a new
  // link.
  if (column.references && column.references != before) new_references.push_back(*column.references);

  ImGui::BeginDisabled(index == 0);
  if (ImGui::Button("↑")) action = ColumnAction{ColumnMove::Up, index};
  ImGui::EndDisabled();
  ImGui::SameLine();
  // Adding one to the index avoids count - 1, which would wrap around for a count of zero. In a
  // table of 3 columns the last has index 2, and 2 + 1 >= 3 disables its button.
  ImGui::BeginDisabled(index + 1 >= count);
  if (ImGui::Button("↓")) action = ColumnAction{ColumnMove::Down, index};
  ImGui::EndDisabled();
  ImGui::SameLine();
  if (ImGui::Button("Verwijderen")) action = ColumnAction{ColumnMove::Delete, index};
}

// Whether the elements touched leave the list of tables as it is: each a table listed under its name, or
// neither a table nor listed.
bool tables_unchanged(const Model& model, const std::vector<ChoiceEntry>& tables,
                      std::span<const Id> touched) {
  for (const Id& id : touched) {
    const Element* element = find_element(model, id);
    const bool table = element && element->kind == ElementType::Artifact;
    const auto listed = std::ranges::find(tables, id, &ChoiceEntry::id);
    // An element that is not listed must not be a table now; a listed one must still be a table
    // and bear the listed name, because the list is sorted by name. Renaming a listed Klant to
    // Order thus answers false. Testing !table first also keeps a missing element from being read
    // for its name.
    if (listed == tables.end() ? table : !table || listed->name != element->name) return false;
  }
  return true;
}

// Whether the elements touched leave a database's tables as they are: none of them is a table, listed or
// not, whose name could move it in the list.
bool database_tables_unchanged(const Model& model, const std::vector<Id>& tables,
                               std::span<const Id> touched) {
  for (const Id& id : touched) {
    const Element* element = find_element(model, id);
    // The list holds ids without names, so a rename cannot be told from another edit, and a
    // touched table always counts as a change. A listed id counts too, since its element may be
    // gone or have become another kind.
    if ((element && element->kind == ElementType::Artifact) || std::ranges::find(tables, id) != tables.end())
      return false;
  }
  return true;
}

void apply_column_action(std::vector<Column>& columns, const ColumnAction& action) {
  const std::size_t i = action.index;
  // An index past the end is ignored, so the cases below may use columns[i] freely.
  if (i >= columns.size()) return;
  switch (action.move) {
    case ColumnMove::Up:
      // The first column has nothing above it; the test keeps i - 1 from wrapping around.
      if (i > 0) std::swap(columns[i - 1], columns[i]);
      break;
    case ColumnMove::Down:
      // Swapping exchanges whole columns, so flags and references travel with the name.
      if (i + 1 < columns.size()) std::swap(columns[i], columns[i + 1]);
      break;
    case ColumnMove::Delete:
      columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(i));
      break;
  }
}

}  // namespace

ErdSectionRequests show_erd_table_section(Document& document, std::size_t active_view, CanvasState& canvas,
                                          LinkedItemState& linked_items, const Id& table_id,
                                          ErdSectionLists& lists, DocumentRevision& revision) {
  ErdSectionRequests requests;
  // Null when there is no active view; the uses below allow for that.
  Diagram* view = active_view < document.diagrams.size() ? &document.diagrams[active_view] : nullptr;
  ImGui::Separator();
  const Node* node = view ? find_node(*view, table_id) : nullptr;
  // The database is found through the node that encloses the table in this view, so the same table
  // may show its database in one view and the linking block in another.
  const Element* database = node && node->parent ? find_element(document.model, *node->parent) : nullptr;
  if (database) {
    show_text_in_row("In database " + database->name);
    show_weak_wrapped("ArchiMate: dit Artifact realiseert het Data Object");
  } else {
    new_linked_item(document, canvas, linked_items, revision,
                    {table_id, ElementType::DataObject, RelationshipKind::Realization, true,
                     "Hoort bij database (realization)"});
  }
  ImGui::Separator();
  show_strong_label("Kolommen");

  if (lists.tables_revision != revision.value()) {
    // A list that was never filled counts as wholly out of date.
    const ChangesSince since = lists.tables_revision ? revision.changes_since(*lists.tables_revision)
                                                     : ChangesSince{.model = true, .whole = true};
    // Typing in a column field touches the table but leaves its name alone, so the list survives
    // it. Only a change of the model's make-up or of a table's name or kind gathers it again.
    if (since.model || !tables_unchanged(document.model, lists.tables, since.elements)) {
      lists.tables = collect_database_choices(document.model.elements);
      sort_choices_by_name(lists.tables);
    }
    lists.tables_revision = revision.value();
  }
  const std::vector<ChoiceEntry>& tables = lists.tables;
  // Looked up only now, because the block above is handed the whole document and may change the
  // elements this points into.
  Element* table = find_element_mut(document.model, table_id);
  if (!table) return requests;
  std::vector<Id> new_references;
  std::optional<ColumnAction> action;
  // Stays true during the loop, as the rows only record moves and removals.
  const std::size_t count = table->columns.size();
  const std::string scope = "kolom" + id_text(table_id);
  for (std::size_t i = 0; i < count; ++i) {
    // Table id and row number together identify the widgets, so that row 0 of one table does not
    // share editing state with row 0 of the next.
    ImGui::PushID(scope.c_str());
    ImGui::PushID(static_cast<int>(i));
    column_row_editor(table->columns[i], tables, new_references, i, action, count, requests.columns);
    ImGui::PopID();
    ImGui::PopID();
    ImGui::Spacing();
  }
  // Runs after the last row, when no reference to a column is in use any more.
  if (action) apply_column_action(table->columns, *action);

  // The new column is told how many there are already: 0 for the first, 3 for the fourth.
  if (ImGui::Button("+ Kolom")) table->columns.push_back(new_column(table->columns.size()));
  ImGui::SameLine();
  if (ImGui::Button("SQL kopiëren")) {
    // Made after the steps above, so the script includes a column moved, removed or added in this
    // same frame.
    requests.clipboard_text = create_table_sql(document.model, table_id);
    canvas.status = "SQL gekopieerd";
  }
  hover_text("CREATE TABLE-statement van deze tabel");
  // Comes last because it may add relationships to the model. Without new references it notes an
  // empty change.
  revision.note(link_referenced_tables(document, view, canvas, table_id, new_references));
  return requests;
}

DocumentChange link_referenced_tables(Document& document, Diagram* view, CanvasState& canvas, const Id& table,
                                      const std::vector<Id>& new_references) {
  DocumentChange change;
  for (const Id& referenced : new_references) {
    // A table that refers to itself gets no link.
    if (referenced == table) continue;
    // The referenced table goes first, as the "one" side. If Order gets a column that refers to
    // Klant, the link runs from Klant to Order.
    auto linked = connect_erd_tables(document.model, ErdRelationshipTool::OneToMany, referenced, table);
    if (!linked) {
      // A refusal does not stop the others; with several, the last one's text remains in the
      // status.
      canvas.status = linked.error();
      continue;
    }
    change.model = true;
    change.relationships.push_back(*linked);
    // The line is drawn only between two nodes that the view holds, and only once: a second column
    // with the same reference finds the connection already there.
    if (view && find_node(*view, referenced) && find_node(*view, table) && !find_connection(*view, *linked)) {
      view->connections.push_back(Connection{*linked, Routing::Orthogonal, {}});
      change.layout = true;
    }
  }
  return change;
}

ErdSectionRequests show_erd_database_section(Document& document, std::size_t active_view, CanvasState& canvas,
                                             const Id& database, ErdSectionLists& lists,
                                             const DocumentRevision& revision) {
  ErdSectionRequests requests;
  ImGui::Separator();
  // The list belongs to one database, so another id makes it stale even at the same revision.
  if (lists.database_revision != revision.value() || lists.database != database) {
    // The changes since the stamp say nothing about another database's tables, so a switch counts
    // as a change of everything.
    const ChangesSince since = lists.database_revision && lists.database == database
                                   ? revision.changes_since(*lists.database_revision)
                                   : ChangesSince{.model = true, .whole = true};
    if (since.model || !database_tables_unchanged(document.model, lists.database_tables, since.elements))
      lists.database_tables = tables_of_database(document.model, database);
    lists.database_revision = revision.value();
    lists.database = database;
  }
  const std::vector<Id>& tables = lists.database_tables;
  show_strong_label("Tabellen (" + std::to_string(tables.size()) + ")");
  show_weak_wrapped("ArchiMate: Artifacts die dit Data Object realiseren");
  // The click is acted on after the loop, once all rows are drawn.
  std::optional<Id> clicked;
  for (const Id& id : tables) {
    const Element* table = find_element(document.model, id);
    // An id without an element is skipped instead of drawn.
    if (!table) continue;
    ImGui::PushID(id_text(id).c_str());
    if (show_selectable_label(table->name + " (" + std::to_string(table->columns.size()) + " kolommen)",
                              false))
      clicked = id;
    ImGui::PopID();
  }
  const Diagram* view = active_view < document.diagrams.size() ? &document.diagrams[active_view] : nullptr;
  // Only a table with a node in the active view can be selected there; a click on another has no
  // effect.
  if (clicked && view && find_node(*view, *clicked)) {
    canvas.selection = Selection::element(*clicked);
    canvas.multi_selection.clear();
  }
  if (ImGui::Button("SQL kopiëren")) {
    requests.clipboard_text = database_sql_script(document.model, database);
    canvas.status = "SQL gekopieerd";
  }
  ImGui::SameLine();
  // Passes on only which database is meant; nothing is written here.
  if (ImGui::Button("SQL opslaan…")) requests.save_database_sql = database;
  return requests;
}

}  // namespace vel
