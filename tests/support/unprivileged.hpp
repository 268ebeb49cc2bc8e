#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace vel::test {

// The user that runs `as_unprivileged`: the test's own user, or "nobody" when the tests run as root, whom
// file permissions do not bind.
inline uid_t unprivileged_uid() {
  return ::geteuid() == 0 ? 65534 : ::geteuid();
}

// Gives a file to the unprivileged user.
inline void give_to_unprivileged(const std::filesystem::path& file) {
  if (::geteuid() == 0) (void)::chown(file.c_str(), unprivileged_uid(), unprivileged_uid());
}

// Runs the check in a child process as the unprivileged user; true when it returned true there.
template <class Check>
bool as_unprivileged(Check check) {
  pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(unprivileged_uid()) != 0 || ::setuid(unprivileged_uid()) != 0))
      _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vel::test
