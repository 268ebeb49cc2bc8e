#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs/run_program.hpp"

namespace vel::test {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the tool on the bytes, written to a temporary file that is passed as the last argument.
inline std::optional<ProgramOutput> run_on_bytes(std::vector<std::string> arguments, const std::string& bytes,
                                                 const std::string& extension) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("velmorand-export-" + std::to_string(::getpid()) + "." + extension);
  std::ofstream(file, std::ios::binary) << bytes;
  arguments.push_back(file.string());
  auto output = run_program(arguments);
  std::filesystem::remove(file);
  return output;
}

// True when xmllint reads the text as well-formed XML.
inline bool xmllint_accepts(const std::string& text) {
  const auto output = run_on_bytes({"xmllint", "--noout", "--nonet"}, text, "svg");
  return output && output->exit_status == 0;
}

}  // namespace vel::test
