/*
 * Starts a child process with its standard output on a pipe, gathers what it writes until the pipe
 * closes, then collects its exit status. The calling thread is blocked throughout, and the
 * callback runs on that same thread between polls, so a slow callback delays the reading. The
 * output is read to its end before waitpid, since a child facing a full pipe would not get to its
 * exit.
 */
#include "platform/file_dialogs/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace vel {

std::optional<ProgramOutput> run_program(const std::vector<std::string>& arguments,
                                         const std::function<void()>& while_waiting, int slice_ms) {
  if (arguments.empty()) return std::nullopt;
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 does not carry the close-on-exec flag, so it alone stays open in the
  // started program.
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  if (spawned != 0) {
    ::close(pipe_ends[0]);
    return std::nullopt;
  }
  ProgramOutput result;
  char buffer[4096];
  for (;;) {
    if (while_waiting) {
      pollfd output{.fd = pipe_ends[0], .events = POLLIN, .revents = 0};
      int ready = ::poll(&output, 1, slice_ms);
      if (ready == 0 || (ready < 0 && errno == EINTR)) {
        while_waiting();
        continue;
      }
    }
    // A read of 0 means that no write end is left open, which is why the parent closed its own
    // above.
    ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  // A child ended by a signal skips this and leaves exit_status at -1.
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  return result;
}

std::optional<ProgramOutput> run_program(const std::vector<std::string>& arguments) {
  return run_program(arguments, {}, 0);
}

bool program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    // With "/a:/b" the second pass finds no colon, takes "/b" and leaves rest empty, which ends
    // the loop.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace vel
