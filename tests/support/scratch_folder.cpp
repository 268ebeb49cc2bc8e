#include <stdlib.h>

#include <filesystem>
#include <system_error>

// Whatever the tests write lies in the build tree: the temporary folder of the test program, and of every
// program it starts, is a folder there.
namespace {

[[maybe_unused]] const bool scratch_folder_set = [] {
  const std::filesystem::path folder = std::filesystem::path(VELMORAND_TEST_OUTPUT) / "scratch";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return ::setenv("TMPDIR", folder.c_str(), 1) == 0;
}();

}  // namespace
