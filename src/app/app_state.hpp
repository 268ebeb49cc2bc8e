#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/validation.hpp"
#include "app/dock/dock_layout.hpp"
#include "app/dock/dock_placement.hpp"
#include "app/file_action.hpp"
#include "app/raci_editor/raci_state.hpp"
#include "app/windows/impact_results.hpp"
#include "app/windows/template_windows.hpp"
#include "canvas/canvas_state.hpp"
#include "canvas/clipboard/clipboard.hpp"
#include "canvas/view_lists.hpp"
#include "dmn/table_check.hpp"
#include "document/history.hpp"
#include "model/catalogue.hpp"
#include "model/document_revision.hpp"
#include "model/id.hpp"
#include "model/records.hpp"
#include "panels/element_lists.hpp"
#include "panels/properties/element_properties.hpp"
#include "panels/properties/erd_sections.hpp"
#include "panels/relations_pane.hpp"
#include "panels/search/search.hpp"
#include "panels/views/views_tree.hpp"
#include "platform/file_stamp.hpp"
#include "raci/raci_matrix_lists.hpp"
#include "settings/template.hpp"

namespace vel {

// How many quiet frames after input, or after a save, the document is still offered to the history.
inline constexpr std::uint8_t kSnapshotFrames = 3;

// The revisions of the two snapshot texts the window title compared last, with the outcome: two large equal
// texts are compared byte by byte only after one of them was replaced.
struct SnapshotComparison {
  std::uint64_t history_revision = 0;
  std::uint64_t saved_revision = 0;
  bool differ = false;
  friend bool operator==(const SnapshotComparison&, const SnapshotComparison&) = default;
};

// What the decision-table window measured of its content in the frame before, and the size it gave itself
// from it: it grows with its content and never shrinks while open; once the user sizes the window, it keeps
// that size.
struct DecisionTableLayout {
  float table_width = 0.0f;  // the grid's table, whole
  float table_height = 0.0f;
  float grid_height = 0.0f;      // the grid as shown
  float other_height = 0.0f;     // the content apart from the grid, whole
  float below_height = 0.0f;     // what lies below the grid (help line, check, test run), whole
  float messages_height = 0.0f;  // the most the check messages took, kept so the test row stays in place
  float fitted_width = 0.0f;     // none yet while zero
  float fitted_height = 0.0f;
  bool cut = false;  // the content is higher than the screen allows
  bool sized_by_user = false;
  // The rule cell (rule, column) whose field held the keyboard's focus in the last frame.
  std::optional<std::pair<std::size_t, std::size_t>> focused_cell;
};

// The open decision-table window: the decision element and the typed test values, one per input column;
// the decision's DRD inputs as of the stamp, and the check and test run of its table.
struct DecisionTableWindow {
  Id element_id;
  std::vector<std::string> test_inputs;
  std::optional<DocumentStamp> drd_stamp;
  std::vector<std::string> drd_inputs;
  CheckedTable checked;
  DecisionTableLayout layout;
};

// The findings of the last validation with their number per severity, kept while the validation window is
// open and computed anew whenever the document may have changed since.
struct ValidationResults {
  std::uint64_t document_revision = 0;  // when computed, or last found to hold
  std::vector<ValidationIssue> issues;
  std::array<std::size_t, issue_severity_count> counts{};
  std::vector<ViewFact> view_facts;  // of the document validated
};

// The one record the per-frame update works on. It owns the document and everything the window remembers
// between frames; the stored settings supply `show_type_names`, the canvas's `snap_to_grid` and
// `default_routing`, and `export_dir`.
struct AppState {
  Document document;
  std::vector<Id> open_views;  // views open as tabs, in opening order; an id may name a deleted view
  CanvasState canvas;
  // The internal clipboard: none until the first copy or cut that copied something, then kept for the run.
  std::optional<Clipboard> clipboard;
  History history{SnapshotText()};
  DockLayout dock = default_dock_layout();
  std::optional<std::filesystem::path> path;
  std::optional<FileStamp> file_stamp;  // of the file at `path` when the program last read or wrote it
  bool overwrite_question = false;      // a save waits: the file changed on disk since then
  std::optional<std::filesystem::path> export_dir;
  SnapshotText saved_text;  // snapshot of the document as last created, opened or saved (set_saved_text)
  std::uint64_t saved_revision = 0;          // raised by every change of saved_text
  std::string window_title;                  // the title last sent to the window
  SnapshotComparison title_comparison;       // of the history's current snapshot with the saved text
  std::vector<std::string> import_messages;  // of the last exchange import; shown while not empty
  std::vector<Template> templates;           // the user's own view templates
  std::optional<TemplatesWindow> templates_window;
  std::optional<SaveTemplateWindow> save_template_window;
  std::optional<DecisionTableWindow> decision_table_window;
  ElementPanelState element_panel;
  ErdSectionLists erd_lists;  // worked out from the document; never stored  // the cost field's text and the
                              // linked items' new names
  std::size_t active_view = 0;
  bool show_type_names = false;
  bool close_confirmed = false;               // the Quit action ran: every frame asks the window to close
  std::optional<DockSide> hovered_dock_side;  // the edge zone under a dragged tab
  std::optional<FileAction> pending_action;
  Notation notation = Notation::ArchiMate;
  std::optional<Pane> dragged_pane;  // the pane whose tab the pointer button is held on
  std::uint8_t snapshot_countdown = 0;
  std::optional<SearchState> search;    // the open search of the canvas pane; none while closed
  std::optional<Id> repository_anchor;  // the row a Shift click in the repository list selects from
  ElementLists element_lists;           // the repository's groups and the open search's hits; never stored
  // The document's one revision: every change of the document is noted in it (note_document_change), and
  // whatever is worked out from the document keys on it. The debounced snapshot serialises the document
  // only when it moved on from the revision of the last snapshot.
  DocumentRevision revision;
  std::uint64_t snapshot_revision = 0;
  std::uint64_t layout_revision = 0;               // the views the changes up to it touched are laid out
  std::optional<std::vector<CleanupRow>> cleanup;  // the clean-up dialog's rows; present while it is open
  bool validation_open = false;
  IssueCategories validation_categories{true, true, false};  // kept until the program ends
  std::optional<ValidationResults> validation;
  Id impact_target;                                   // the element of the impact window
  std::optional<ImpactFilter> impact_filter;          // the impact window is open exactly while it is set
  std::optional<Criticality> impact_min_criticality;  // none means "alles"
  ImpactResults impact_results;  // of the open impact window, worked out from the document; never stored
  std::optional<RaciMatrixWindow> raci_window;
  std::optional<RaciRename> raci_rename;   // the RACI view header being renamed
  bool raci_rename_focus = false;          // the rename field asks for the keyboard once per start
  RaciMatrixCache raci_cells;              // worked out from the document; never stored
  RelationRowsCache relation_rows;         // worked out from the document; never stored
  RelationshipEnds relationship_ends;      // worked out from the document; never stored
  ViewsTree views_tree;                    // the Views pane's renames, open folders and order
  ViewNamesCache view_names;               // worked out from the document; never stored
  ViewElementsCache active_view_elements;  // worked out from the document; never stored
  // What the panes asked of the platform in this frame, carried out after the panes.
  std::optional<std::string> clipboard_request;
  std::optional<Id> save_database_sql_request;
};

// The one way a change of the document reaches the revision.
inline void note_document_change(AppState& state, DocumentChange change) {
  state.revision.note(std::move(change));
}

}  // namespace vel
