#include "app/create_app.hpp"

#include <filesystem>

#include "app/document_commands.hpp"
#include "document/document_reader.hpp"

namespace vel {

namespace {

void open_command_line_document(AppState& state, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return;
  std::filesystem::path path = arguments.front();
  if (path.extension() != ".quindar") return;
  auto read = read_document_file(path.string());
  if (!read) {
    state.canvas.status = read.error();
    return;
  }
  install_document(state, std::move(*read), path);
}

}  // namespace

AppState create_app(const std::vector<std::string>& arguments) {
  AppState state;
  install_document(state, new_document(), std::nullopt);
  open_command_line_document(state, arguments);
  return state;
}

}  // namespace vel
