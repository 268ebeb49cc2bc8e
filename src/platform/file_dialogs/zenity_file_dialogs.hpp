#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/file_dialogs/file_dialogs.hpp"

namespace vel {

// The argument lists handed to zenity, one per dialog.
std::vector<std::string> zenity_open_arguments(const FileFilter& filter);
std::vector<std::string> zenity_save_arguments(const FileFilter& filter, const std::string& suggested_name,
                                               const std::optional<std::filesystem::path>& start_folder);
std::vector<std::string> zenity_folder_arguments(const std::string& title,
                                                 const std::optional<std::filesystem::path>& start_folder);

// The path zenity printed, or nothing when it ended otherwise than with a choice.
std::optional<std::filesystem::path> zenity_chosen_path(int exit_status, const std::string& output);

// File dialogs through the zenity program, for desktops without the file chooser portal.
class ZenityFileDialogs : public FileDialogs {
 public:
  explicit ZenityFileDialogs(DialogWait while_waiting = {}) : while_waiting_(std::move(while_waiting)) {}

  std::optional<std::filesystem::path> open_file(const FileFilter& filter) override;
  std::optional<std::filesystem::path> save_file(
      const FileFilter& filter, const std::string& suggested_name,
      const std::optional<std::filesystem::path>& start_folder) override;
  std::optional<std::filesystem::path> pick_folder(
      const std::string& title, const std::optional<std::filesystem::path>& start_folder) override;

 private:
  std::optional<std::filesystem::path> run(const std::vector<std::string>& arguments) const;

  DialogWait while_waiting_;
};

}  // namespace vel
