#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/document_revision.hpp"
#include "model/records.hpp"
#include "panels/choice_entries.hpp"
#include "panels/pane_widgets.hpp"
#include "panels/properties/linked_item.hpp"

namespace vel {

// What an ERD section asks of the platform in a frame, which the application carries out after the panes,
// and what its column fields did.
struct ErdSectionRequests {
  std::optional<std::string> clipboard_text;
  std::optional<Id> save_database_sql;  // the database whose script goes to a file the user picks
  FieldEdit columns;                    // what the fields of the columns' names and types did
};

// What the ERD sections gather from the whole repository, kept until a change since the revision they saw
// can touch it: the tables the column editors offer, by name, and the tables of the database last shown.
struct ErdSectionLists {
  std::optional<std::uint64_t> tables_revision;
  std::vector<ChoiceEntry> tables;
  std::optional<std::uint64_t> database_revision;
  Id database;
  std::vector<Id> database_tables;
};

// The table of an ERD view: the database its node lies in, or else the block that links it to one by a
// Realization; the column editor, "+ Kolom" and "SQL kopiëren", and the foreign-key links that a newly
// chosen reference makes.
ErdSectionRequests show_erd_table_section(Document& document, std::size_t active_view, CanvasState& canvas,
                                          LinkedItemState& linked_items, const Id& table,
                                          ErdSectionLists& lists, DocumentRevision& revision);

// Each newly chosen reference other than the table itself links the referenced table (the one side) to the
// table by an Association with a cardinality, reusing one that exists, and draws it with Orthogonal routing
// when the view shows both tables. A refusal becomes the status text. Answers the change, listing the links.
DocumentChange link_referenced_tables(Document& document, Diagram* view, CanvasState& canvas, const Id& table,
                                      const std::vector<Id>& new_references);

// The database of an ERD view: its tables as links that select them, and its SQL script.
ErdSectionRequests show_erd_database_section(Document& document, std::size_t active_view, CanvasState& canvas,
                                             const Id& database, ErdSectionLists& lists,
                                             const DocumentRevision& revision);

}  // namespace vel
