/*
 * Sets SIGXFSZ to ignored for the whole process, which programs it starts inherit.
 */
#include "platform/file_size_signal.hpp"

#include <csignal>

namespace vel {

void ignore_file_size_signal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace vel
