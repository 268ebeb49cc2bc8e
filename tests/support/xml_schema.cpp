/*
 * Runs external programs for tests and collects their result. A program is found on PATH, spawned
 * with its own argument and environment lists, and its output is read back from a temporary file.
 * Schema validation builds on this: it writes the text to a file, runs xmllint on it and takes
 * exit status 0 as valid.
 */
#include "support/xml_schema.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace vel::test {

namespace fs = std::filesystem;

std::optional<std::string> find_program(std::string_view name) {
  const char* path = std::getenv("PATH");
  // The fallback serves an unset PATH; one that is set but empty finds nothing.
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    auto colon = dirs.find(':');
    fs::path candidate = fs::path(dirs.substr(0, colon)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
  }
  return std::nullopt;
}

ProgramRun run_program_capturing(const std::vector<std::string>& args,
                                 const std::vector<std::string>& extra_env) {
  // With the process id, the counter keeps the report names of successive runs apart.
  static int serial = 0;
  const fs::path report = fs::temp_directory_path() /
                          ("velmorand-run-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  std::vector<std::string> arg_texts = args;
  std::vector<char*> argv;
  for (auto& a : arg_texts) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_texts = extra_env;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    bool replaced = false;
    // The name is compared with its "=", so an extra "TMPDIR=/x" replaces TMPDIR but leaves
    // TMPDIR2 alone.
    for (const auto& extra : extra_env)
      if (entry.starts_with(extra.substr(0, extra.find('=') + 1))) replaced = true;
    if (!replaced) env_texts.emplace_back(entry);
  }
  // Pointers are taken only once env_texts is complete, since growing it could move the strings
  // they point into.
  std::vector<char*> env;
  for (auto& e : env_texts) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A file, unlike a pipe, cannot fill up and block the child while this process waits for it.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // Must follow the open, so that the error stream joins the report and not the former output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid;
  int status = -1;
  // No PATH search happens here: argv[0] must be a path, as find_program gives. If the spawn
  // fails, status stays -1, which does not count as a normal exit, so the caller gets -1, as for a
  // program ended by a signal.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(report);
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(report);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

Validation validate_with_schema(const std::string& xmllint, const std::string& schema,
                                const std::string& text) {
  const fs::path dir = fs::temp_directory_path() / ("velmorand-schema-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "export.xml";
  std::ofstream(file, std::ios::binary) << text;
  const std::string schemas = VELMORAND_SCHEMAS;
  ProgramRun run = run_program_capturing(
      {xmllint, "--noout", "--nonet", "--schema", schemas + "/" + schema, file.string()},
      {"XML_CATALOG_FILES=" + schemas + "/catalog.xml"});
  fs::remove_all(dir);
  return {run.status == 0, run.output};
}

}  // namespace vel::test
