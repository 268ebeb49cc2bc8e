/*
 * Turns each kind of file dialog into a zenity command line and the program's result back into a
 * path. The public methods build an argument list and pass it to run, which blocks until the
 * program ends and hands over while_waiting_ to be called in the meantime. The argument builders
 * and zenity_chosen_path start no process and share no state, so they can be called by themselves.
 */
#include "platform/file_dialogs/zenity_file_dialogs.hpp"

#include "platform/file_dialogs/run_program.hpp"

namespace vel {

namespace {

// The label "Plan" with the extensions "pdf" and "png" gives "--file-filter=Plan | *.pdf *.png",
// so extensions are expected without their dot.
std::string filter_argument(const FileFilter& filter) {
  std::string argument = "--file-filter=" + filter.label + " |";
  for (const auto& extension : filter.extensions) argument += " *." + extension;
  return argument;
}

// zenity takes a start folder as a file name ending in a slash.
std::string folder_argument(const std::filesystem::path& folder) {
  std::string text = folder.string();
  // The root "/" already ends in a slash and stays as it is.
  if (!text.ends_with('/')) text += '/';
  return text;
}

}  // namespace

std::vector<std::string> zenity_open_arguments(const FileFilter& filter) {
  return {"zenity", "--file-selection", "--title=Openen", filter_argument(filter)};
}

std::vector<std::string> zenity_save_arguments(const FileFilter& filter, const std::string& suggested_name,
                                               const std::optional<std::filesystem::path>& start_folder) {
  // Without a start folder the bare name is passed, which leaves the folder to zenity.
  std::string file_name = start_folder ? (*start_folder / suggested_name).string() : suggested_name;
  return {"zenity",
          "--file-selection",
          "--save",
          "--confirm-overwrite",
          "--title=Opslaan",
          "--filename=" + file_name,
          filter_argument(filter)};
}

std::vector<std::string> zenity_folder_arguments(const std::string& title,
                                                 const std::optional<std::filesystem::path>& start_folder) {
  std::vector<std::string> arguments = {"zenity", "--file-selection", "--directory", "--title=" + title};
  if (start_folder) arguments.push_back("--filename=" + folder_argument(*start_folder));
  return arguments;
}

std::optional<std::filesystem::path> zenity_chosen_path(int exit_status, const std::string& output) {
  // This also covers -1, the status of a program that did not exit normally.
  if (exit_status != 0) return std::nullopt;
  // Only line ends at the very end are dropped: "/a/b c\n" becomes "/a/b c", while spaces stay, as
  // they can belong to the name.
  std::string path = output;
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  if (path.empty()) return std::nullopt;
  return std::filesystem::path(path);
}

std::optional<std::filesystem::path> ZenityFileDialogs::run(const std::vector<std::string>& arguments) const {
  auto result = run_program(arguments, while_waiting_, kDialogWaitSliceMs);
  // A program that could not be started gives the caller the same empty result as a dialog without
  // a choice.
  if (!result) return std::nullopt;
  return zenity_chosen_path(result->exit_status, result->output);
}

std::optional<std::filesystem::path> ZenityFileDialogs::open_file(const FileFilter& filter) {
  return run(zenity_open_arguments(filter));
}

std::optional<std::filesystem::path> ZenityFileDialogs::save_file(
    const FileFilter& filter, const std::string& suggested_name,
    const std::optional<std::filesystem::path>& start_folder) {
  return run(zenity_save_arguments(filter, suggested_name, start_folder));
}

std::optional<std::filesystem::path> ZenityFileDialogs::pick_folder(
    const std::string& title, const std::optional<std::filesystem::path>& start_folder) {
  return run(zenity_folder_arguments(title, start_folder));
}

}  // namespace vel
