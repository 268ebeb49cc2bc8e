/*
 * Builds the state the program starts with and stores the settings when asked. create_app installs
 * a new document first, lays the stored settings over the defaults and then tries the document
 * named on the command line, so a failure in either of the last two still leaves a usable state.
 * Installing a document clears the status text, which is why the notice about unreadable settings
 * is set last.
 */
#include "app/create_app.hpp"

#include <filesystem>
#include <iostream>

#include "app/commands/document_commands.hpp"
#include "document/document_reader.hpp"
#include "settings/settings_store.hpp"

namespace vel {

namespace {

void open_command_line_document(AppState& state, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return;
  std::filesystem::path path = arguments.front();
  // The comparison is exact, so another extension, or this one in capitals, is passed over without
  // a message. Only the first argument is looked at.
  if (path.extension() != ".quindar") return;
  auto read = read_document_file(path.string());
  if (!read) {
    state.canvas.status = read.error();
    return;
  }
  install_document(state, std::move(*read), path);
}

// Settings that do not read leave the defaults, with a warning in the log; the next store replaces them.
// Whether they read is told.
bool apply_stored_settings(AppState& state, KeyValueStore& storage) {
  auto stored = load_settings(storage);
  // Nothing stored is no failure: the defaults stay and no notice follows.
  if (!stored) return true;
  if (!stored->ok()) {
    std::cerr << "velmorand: opgeslagen instellingen niet gelezen: " << stored->error() << '\n';
    return false;
  }
  Settings& settings = stored->value();
  state.dock = std::move(settings.dock);
  state.show_type_names = settings.show_type_names;
  state.canvas.snap_to_grid = settings.snap_to_grid;
  state.canvas.default_routing = settings.default_routing;
  state.templates = std::move(settings.templates);
  state.export_dir = std::move(settings.export_dir);
  return true;
}

}  // namespace

AppState create_app(KeyValueStore* storage, const std::vector<std::string>& arguments) {
  AppState state;
  install_document(state, new_document(), std::nullopt);
  // Running without storage counts as settings that were read.
  const bool settings_read = storage == nullptr || apply_stored_settings(state, *storage);
  open_command_line_document(state, arguments);
  // A document that did not open says so first.
  if (!settings_read && !state.canvas.status) state.canvas.status = std::string(unreadable_settings_notice);
  return state;
}

void save_app_settings(const AppState& state, KeyValueStore& storage) {
  // The fields match those that apply_stored_settings puts back; a setting added to one must be
  // added to the other to survive a restart.
  store_settings(storage, Settings{.dock = state.dock,
                                   .show_type_names = state.show_type_names,
                                   .snap_to_grid = state.canvas.snap_to_grid,
                                   .default_routing = state.canvas.default_routing,
                                   .templates = state.templates,
                                   .export_dir = state.export_dir});
}

}  // namespace vel
