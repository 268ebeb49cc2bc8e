#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/services.hpp"
#include "platform/application.hpp"

namespace vel {

// The application object the shell drives: it owns the state and borrows the shell's services.
class App : public Application {
 public:
  App(AppState state, ShellServices& shell);
  void update_frame() override;
  void store_settings(KeyValueStore& storage) override;

 private:
  AppState state_;
  Services services_;
};

// The shell's creator: sets the program's style and builds the application state once the window exists.
std::unique_ptr<Application> make_app(ShellServices& shell, const std::vector<std::string>& arguments);

}  // namespace vel
