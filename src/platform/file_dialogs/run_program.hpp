#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// What a finished program wrote to its standard output, and how it ended.
struct ProgramOutput {
  int exit_status = -1;  // -1 when it did not exit normally
  std::string output;
};

// Runs a program found on PATH with exactly these arguments (no shell in between) and waits for it. Nothing
// when it could not be started.
std::optional<ProgramOutput> run_program(const std::vector<std::string>& arguments);
// The same, calling `while_waiting` (when given) after every `slice_ms` of the wait.
std::optional<ProgramOutput> run_program(const std::vector<std::string>& arguments,
                                         const std::function<void()>& while_waiting, int slice_ms);

// True when a program of that name is found on PATH.
bool program_on_path(const std::string& name);

}  // namespace vel
