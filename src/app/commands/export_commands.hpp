#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/app_state.hpp"
#include "interchange/export_format.hpp"
#include "platform/file_dialogs/file_dialogs.hpp"

struct ImFont;

namespace vel {

// The commands that write views to files. Each reports its outcome in the status text; the font lays out
// the text of pictures as on the canvas.

// The name of the active view when it is open and the format takes it; else nothing, with the reason in the
// status text.
std::optional<std::string> exportable_active_view(AppState& state, ExportFormat format);

// Exports the active view to a file chosen in a save dialog.
void export_active_view_with_dialog(AppState& state, FileDialogs& dialogs, const ImFont& font,
                                    ExportFormat format);

// Exports the active view into the file at the path, replacing it; on success the export folder becomes the
// file's folder.
void export_view_to_path(AppState& state, const ImFont& font, ExportFormat format,
                         const std::filesystem::path& path);

// The active view as JPG straight into the export folder, or through the save dialog when there is none.
void quick_export_jpg(AppState& state, FileDialogs& dialogs, const ImFont& font);

// Every view the format takes into a chosen folder, the views tree mirrored as subfolders, with a summary.
void export_all_views(AppState& state, FileDialogs& dialogs, const ImFont& font, ExportFormat format);

}  // namespace vel
