/*
 * Forwards the shell's frame and settings calls to free functions, handing each the one state kept
 * between calls.
 */
#include "app/app.hpp"

#include <imgui.h>

#include "app/create_app.hpp"
#include "app/frame.hpp"
#include "ui/style.hpp"

namespace vel {

App::App(AppState state, ShellServices& shell)
    : state_(std::move(state)),
      services_{shell.window, shell.file_dialogs, shell.clipboard, shell.keyboard, shell.touch} {}

void App::update_frame() {
  // Without `vel::` the name would find this member function, which takes no arguments.
  vel::update_frame(state_, services_);
}

void App::store_settings(KeyValueStore& storage) {
  save_app_settings(state_, storage);
}

std::unique_ptr<Application> make_app(ShellServices& shell, const std::vector<std::string>& arguments) {
  // GetStyle needs a current ImGui context, so one must exist before this call.
  apply_program_style(ImGui::GetStyle());
  return std::make_unique<App>(create_app(shell.storage, arguments), shell);
}

}  // namespace vel
