/*
 * Starts the program: the heap settings come first, then the window icon, without which it exits
 * with status 1, and then the shell runs with the app that the callback makes.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "platform/data_directory.hpp"
#include "platform/heap_settings.hpp"
#include "platform/sdl/sdl_shell.hpp"
#include "platform/window_icon.hpp"

int main(int argc, char** argv) {
  vel::use_program_heap_settings();
  auto icon = vel::window_icon();
  if (!icon) {
    std::fprintf(stderr, "windows/icoon.png is geldig\n");
    return 1;
  }
  vel::ShellOptions options{"Velmorand", "velmorand", 1200, 800, std::move(*icon)};
  vel::UserDirectories dirs = vel::user_directories_from_environment();
  vel::take_over_former_directory(dirs, "Velmorand", "Quindarel");
  // Skips the program name; the min keeps the range empty when argc is 0.
  std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  return vel::run_shell(options, vel::data_directory(dirs, "Velmorand"),
                        [&](vel::ShellServices& shell) { return vel::make_app(shell, arguments); });
}
