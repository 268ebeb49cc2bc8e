#pragma once

#include <SDL.h>

#include <string>

#include "platform/file_dialogs/file_dialogs.hpp"

struct ImFontAtlas;

namespace vel {

// The last resort when the desktop has no file dialog: a path typed into a field that fills the window. Each
// dialog runs its own little frame loop with a second toolkit context, so that it blocks like the others.
class PathFieldDialogs : public FileDialogs {
 public:
  PathFieldDialogs(SDL_Window* window, ImFontAtlas* fonts, const char* glsl_version)
      : window_(window), fonts_(fonts), glsl_version_(glsl_version) {}

  std::optional<std::filesystem::path> open_file(const FileFilter& filter) override;
  std::optional<std::filesystem::path> save_file(
      const FileFilter& filter, const std::string& suggested_name,
      const std::optional<std::filesystem::path>& start_folder) override;
  std::optional<std::filesystem::path> pick_folder(
      const std::string& title, const std::optional<std::filesystem::path>& start_folder) override;

 private:
  std::optional<std::filesystem::path> ask(const std::string& heading, std::string text);

  SDL_Window* window_;
  ImFontAtlas* fonts_;
  const char* glsl_version_;
};

}  // namespace vel
