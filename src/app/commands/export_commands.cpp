/*
 * Writes views as files in a chosen format, one at a time or all together, and reports the outcome
 * in the status text. The single exports first ask exportable_active_view for the name, then hand
 * a path from the dialog or the export folder to export_view_to_path. The export of all views goes
 * through the diagrams in order, gives each accepted one a path not yet used in this run and
 * counts what came of it in a tally, from which one summary is made. Both routes make the bytes in
 * memory before they touch the disk.
 */
#include "app/commands/export_commands.hpp"

#include <set>
#include <system_error>

#include "app/views.hpp"
#include "export/export_names.hpp"
#include "export/export_view.hpp"
#include "platform/safe_write.hpp"
#include "platform/system_reason.hpp"

namespace vel {

namespace {

std::string suggested_file_name(const std::string& view_name, ExportFormat format) {
  return numbered_file_name(safe_file_name(view_name), 1, export_format_extension(format));
}

// What the export of all views came to.
struct ExportTally {
  int exported = 0;
  int skipped = 0;
  std::vector<std::string> failures;
};

// The parts for skipped and failed views appear only when there are some. With 3 exported, 2
// skipped and 1 failed, the text names the folder after "3 views", then "2 overgeslagen" and "1
// mislukt" with that failure's message. Of several failures only the first is quoted, to keep the
// status short.
std::string summary_text(const ExportTally& tally, const std::filesystem::path& folder, ExportFormat format) {
  std::string text = tally.exported == 1
                         ? "1 view geëxporteerd naar " + folder.string()
                         : std::to_string(tally.exported) + " views geëxporteerd naar " + folder.string();
  if (tally.skipped > 0)
    text += "; " + std::to_string(tally.skipped) + " overgeslagen (leeg of niet als " +
            std::string(export_format_label(format)) + ")";
  if (!tally.failures.empty())
    text += "; " + std::to_string(tally.failures.size()) + " mislukt, o.a. " + tally.failures.front();
  return text;
}

// The first file name of the view in the folder that this run has not used yet.
std::filesystem::path unused_path(const std::filesystem::path& folder, const std::string& view_name,
                                  ExportFormat format, const std::set<std::filesystem::path>& used) {
  const std::string base = safe_file_name(view_name);
  // Numbers are tried from 1 up. Two views with the same name in one folder get numbers 1 and 2.
  // Only paths of this run count: files already on disk are not looked at.
  for (int number = 1;; ++number) {
    auto path = folder / numbered_file_name(base, number, export_format_extension(format));
    if (!used.contains(path)) return path;
  }
}

// Each call adds to exactly one of the three outcomes, and a failure returns to the caller so that
// the remaining views still get their turn.
void export_view_into(ExportTally& tally, const ImFont& font, const Document& document, std::size_t index,
                      ExportFormat format, const std::filesystem::path& path) {
  const std::string& name = document.diagrams[index].name;
  auto bytes = export_view(font, document, index, format);
  if (!bytes) {
    // An empty view is told from a real failure by its message, so the text must stay the same
    // constant that the export returns.
    if (bytes.error() == empty_view_message) {
      ++tally.skipped;
    } else {
      tally.failures.push_back(name + ": " + bytes.error());
    }
    return;
  }
  std::error_code error;
  // The folder is made only once there are bytes to put in it, so an empty view leaves no
  // subfolder behind. A folder that already exists is no error.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    tally.failures.push_back(name + ": " + system_reason(error));
    return;
  }
  if (Status written = write_file_safely(path, *bytes); !written) {
    tally.failures.push_back(name + ": " + written.error());
    return;
  }
  ++tally.exported;
}

}  // namespace

std::optional<std::string> exportable_active_view(AppState& state, ExportFormat format) {
  if (!active_view_is_open(state)) {
    state.canvas.status = "Open eerst de view die je wilt exporteren.";
    return std::nullopt;
  }
  const Diagram& view = state.document.diagrams[state.active_view];
  if (auto refusal = export_format_refusal(format, view)) {
    state.canvas.status = *refusal;
    return std::nullopt;
  }
  return view.name;
}

void export_active_view_with_dialog(AppState& state, FileDialogs& dialogs, const ImFont& font,
                                    ExportFormat format) {
  const auto name = exportable_active_view(state, format);
  if (!name) return;
  const FileFilter filter{std::string(export_format_label(format)),
                          {std::string(export_format_extension(format))}};
  const auto chosen = dialogs.save_file(filter, suggested_file_name(*name, format), state.export_dir);
  if (chosen) export_view_to_path(state, font, format, *chosen);
}

void export_view_to_path(AppState& state, const ImFont& font, ExportFormat format,
                         const std::filesystem::path& path) {
  // The view is not checked here: callers pass exportable_active_view first, which makes sure that
  // the index is that of an open view.
  auto bytes = export_view(font, state.document, state.active_view, format);
  if (!bytes) {
    state.canvas.status = "Exporteren mislukt: " + bytes.error();
    return;
  }
  if (Status written = write_file_safely(path, *bytes); !written) {
    state.canvas.status = "Exporteren mislukt: " + written.error();
    return;
  }
  // A bare file name has no parent folder, and the export folder is then cleared rather than set
  // to an empty path.
  if (path.has_parent_path()) {
    state.export_dir = path.parent_path();
  } else {
    state.export_dir.reset();
  }
  // The status is set before the note is added, because the note is appended to the text it holds.
  state.canvas.status = "View geëxporteerd naar " + path.string();
  if (auto note = export_view_note(state.document, state.active_view, format))
    *state.canvas.status += "; " + *note;
}

void quick_export_jpg(AppState& state, FileDialogs& dialogs, const ImFont& font) {
  std::error_code error;
  // A remembered folder may have been removed since, and then the dialog takes over. The error
  // code keeps a failing lookup from throwing; it counts as no folder.
  if (!state.export_dir || !std::filesystem::is_directory(*state.export_dir, error)) {
    export_active_view_with_dialog(state, dialogs, font, ExportFormat::Jpg);
    return;
  }
  const auto name = exportable_active_view(state, ExportFormat::Jpg);
  if (!name) return;
  // The name takes number 1 each time, so exporting the same view again writes to the same path.
  export_view_to_path(state, font, ExportFormat::Jpg,
                      *state.export_dir / suggested_file_name(*name, ExportFormat::Jpg));
}

void export_all_views(AppState& state, FileDialogs& dialogs, const ImFont& font, ExportFormat format) {
  const auto chosen = dialogs.pick_folder(
      "Map voor alle views als " + std::string(export_format_label(format)), state.export_dir);
  if (!chosen) return;
  ExportTally tally;
  std::set<std::filesystem::path> used;
  const Document& document = state.document;
  for (std::size_t index = 0; index < document.diagrams.size(); ++index) {
    const Diagram& view = document.diagrams[index];
    if (export_format_refusal(format, view)) {
      ++tally.skipped;
      continue;
    }
    const auto path = unused_path(view_export_folder(*chosen, document, view), view.name, format, used);
    export_view_into(tally, font, document, index, format, path);
    // The path is kept even when the view was empty or failed, so a later view with the same name
    // takes the next number.
    used.insert(path);
  }
  // The chosen folder itself is remembered, not the subfolder of the last view, and also when some
  // views failed.
  state.export_dir = *chosen;
  state.canvas.status = summary_text(tally, *chosen, format);
}

}  // namespace vel
