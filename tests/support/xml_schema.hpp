#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel::test {

// The path of an executable found on PATH.
std::optional<std::string> find_program(std::string_view name);

struct Validation {
  bool valid = false;
  std::string output;
};

// Runs xmllint on the text against the schema under the tests' schema folder (relative path), offline and
// with the schema catalogue, from an argument list (no shell).
Validation validate_with_schema(const std::string& xmllint, const std::string& schema,
                                const std::string& text);

// Runs a program with the arguments (no shell) and gives its exit status and what it wrote on both streams.
struct ProgramRun {
  int status = -1;
  std::string output;
};
ProgramRun run_program_capturing(const std::vector<std::string>& args,
                                 const std::vector<std::string>& extra_env = {});

}  // namespace vel::test
