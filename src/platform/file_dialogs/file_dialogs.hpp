#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// One filter of a file dialog: its label and the extensions it shows (without the point).
struct FileFilter {
  std::string label;
  std::vector<std::string> extensions;
};

// Called over and over, about every kDialogWaitSliceMs, while a file dialog of another process waits for the
// user: the window keeps its picture meanwhile.
using DialogWait = std::function<void()>;
inline constexpr int kDialogWaitSliceMs = 40;

// The desktop's file dialogs. Each blocks until the user answers and gives the chosen path, or nothing when
// the dialog was cancelled or could not be shown.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<std::filesystem::path> open_file(const FileFilter& filter) = 0;
  virtual std::optional<std::filesystem::path> save_file(
      const FileFilter& filter, const std::string& suggested_name,
      const std::optional<std::filesystem::path>& start_folder) = 0;
  virtual std::optional<std::filesystem::path> pick_folder(
      const std::string& title, const std::optional<std::filesystem::path>& start_folder) = 0;
};

}  // namespace vel
