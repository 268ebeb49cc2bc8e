#pragma once

namespace vel {

// Writing past the process's file-size limit then fails with an error that the write reports, instead of
// ending the process with the signal.
void ignore_file_size_signal();

}  // namespace vel
