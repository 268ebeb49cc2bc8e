#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"
#include "panels/properties/linked_item.hpp"

namespace vel {

// What an ERD section asks of the platform in a frame; the application carries it out after the panes.
struct ErdSectionRequests {
  std::optional<std::string> clipboard_text;
  std::optional<Id> save_database_sql;  // the database whose script goes to a file the user picks
};

// The table of an ERD view: the database its node lies in, or else the block that links it to one by a
// Realization; the column editor, "+ Kolom" and "SQL kopiëren", and the foreign-key links that a newly
// chosen reference makes.
ErdSectionRequests show_erd_table_section(Document& document, std::size_t active_view, CanvasState& canvas,
                                          NewItemNames& new_item_names, const Id& table);

// Each newly chosen reference other than the table itself links the referenced table (the one side) to the
// table by an Association with a cardinality, reusing one that exists, and draws it with Orthogonal routing
// when the view shows both tables. A refusal becomes the status text.
void link_referenced_tables(Document& document, Diagram* view, CanvasState& canvas, const Id& table,
                            const std::vector<Id>& new_references);

// The database of an ERD view: its tables as links that select them, and its SQL script.
ErdSectionRequests show_erd_database_section(Document& document, std::size_t active_view, CanvasState& canvas,
                                             const Id& database);

}  // namespace vel
