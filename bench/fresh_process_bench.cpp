// What a user meets when starting the program with a model, each iteration in a process of its own started
// afresh from this program, on documents of 100,000 and (with VELMORAND_BENCH_MILLION set) 1,000,000
// elements with their views in folders, read from a file in the build tree.
// - BM_OpenInFreshProcess: the first open in the fresh process (the file read and the document installed),
//   against a later open of the same text from memory in the same process (the counter vs_later_open, goal
//   at most 1.5).
// - BM_ResidentAfterOpen: the memory the process holds after the open, ten frames and the end of the work
//   the open left to other threads, per byte of the file (resident_per_file_byte, goal at most what it was
//   before the history kept a touched spare buffer: 2.47 at 100,000 elements and 2.14 at 1,000,000), beside
//   the same above what the process held before the open (held_per_file_byte).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "frame_bench_support.hpp"
#include "model_shaped_document.hpp"
#include "platform/heap_settings.hpp"

extern char** environ;

namespace vel {
namespace {

constexpr const char* child_variable = "VELMORAND_BENCH_FRESH_PROCESS";
// Where a child writes what it measured.
constexpr int result_descriptor = 3;

std::size_t status_value(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field)) return std::strtoull(line.c_str() + std::strlen(field), nullptr, 10);
  return 0;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void open_file(AppState& app, const std::string& file) {
  auto read = read_document_file(file);
  if (!read) std::_Exit(2);
  install_document(app, std::move(*read), std::filesystem::path(file));
}

// The child's side: `open <file>` writes the seconds of the first open and of a later open from memory;
// `resident <file>` the kilobytes the process holds before the open and after the open, ten frames
// and the end of every thread but this one.
void run_child(const std::string& task) {
  use_program_heap_settings();
  const std::string mode = task.substr(0, task.find(' '));
  const std::string file = task.substr(std::min(task.size(), mode.size() + 1));
  if (mode == "open") {
    AppState app = create_app(nullptr, {});
    auto start = std::chrono::steady_clock::now();
    open_file(app, file);
    const double first = seconds_since(start);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double later = 0;
    for (int round = 0; round < 2; ++round) {
      start = std::chrono::steady_clock::now();
      auto parsed = parse_document(text);
      if (!parsed) std::_Exit(2);
      install_document(app, std::move(*parsed), std::filesystem::path(file));
      later = seconds_since(start);
    }
    ::dprintf(result_descriptor, "%.9f %.9f\n", first, later);
  } else {
    FrameBench gui;
    AppState app = create_app(nullptr, {});
    gui.settle(app);
    const std::size_t before = status_value("VmRSS:");
    open_file(app, file);
    for (int frame = 0; frame < 10; ++frame) gui.frame(app);
    while (status_value("Threads:") > 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::dprintf(result_descriptor, "%zu %zu\n", before, status_value("VmRSS:"));
  }
  std::_Exit(0);
}

// In a child started by this program, the one benchmark it runs: its task, after which it ends.
void BM_FreshProcessChild(benchmark::State&) {
  run_child(std::getenv(child_variable));
}
const bool child_registered = [] {
  if (std::getenv(child_variable)) benchmark::RegisterBenchmark("BM_FreshProcessChild", BM_FreshProcessChild);
  return true;
}();

// Starts this program afresh with the task and reads the two numbers it writes.
bool run_in_fresh_process(const std::string& task, double& first, double& second) {
  int out[2];
  if (::pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_adddup2(&actions, out[1], result_descriptor);
  if (out[1] != result_descriptor) posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string variable = std::string(child_variable) + "=" + task;
  std::vector<char*> env;
  for (char** at = environ; *at; ++at) env.push_back(*at);
  env.push_back(variable.data());
  env.push_back(nullptr);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--benchmark_filter=^BM_FreshProcessChild$";
  char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t got; spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<std::size_t>(got));
  ::close(out[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  return std::sscanf(printed.c_str(), "%lf %lf", &first, &second) == 2;
}

// The lines file of the size, written once per size beside the benchmark program; the document is let go
// before any child runs.
const std::string& document_file(int elements) {
  static int written = 0;
  static std::string file;
  if (written != elements) {
    file = (std::filesystem::read_symlink("/proc/self/exe").parent_path() /
            ("fresh_process_" + std::to_string(elements) + ".quindar"))
               .string();
    if (!write_document_file(model_shaped_document(elements, views_in_folders(elements)), file)) std::abort();
    written = elements;
  }
  return file;
}

void BM_OpenInFreshProcess(benchmark::State& state) {
  const std::string& file = document_file(static_cast<int>(state.range(0)));
  double firsts = 0, laters = 0;
  for (auto _ : state) {
    double first = 0, later = 0;
    if (!run_in_fresh_process("open " + file, first, later)) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(first);
    firsts += first;
    laters += later;
  }
  state.counters["later_open_ms"] = 1000 * laters / static_cast<double>(state.iterations());
  state.counters["vs_later_open"] = firsts / laters;
}

void BM_ResidentAfterOpen(benchmark::State& state) {
  const std::string& file = document_file(static_cast<int>(state.range(0)));
  double before = 0, after = 0;
  for (auto _ : state)
    if (!run_in_fresh_process("resident " + file, before, after)) {
      state.SkipWithError("the child process failed");
      return;
    }
  const auto file_bytes = static_cast<double>(std::filesystem::file_size(file));
  state.counters["resident_per_file_byte"] = after * 1024 / file_bytes;
  state.counters["held_per_file_byte"] = (after - before) * 1024 / file_bytes;
  state.counters["resident_mb"] = after / 1024;
}

const bool registered = [] {
  for (const bool million : {false, true}) {
    if (million && !std::getenv("VELMORAND_BENCH_MILLION")) break;
    const int elements = million ? 1'000'000 : 100'000;
    const int iterations = million ? 3 : 5;
    benchmark::RegisterBenchmark("BM_OpenInFreshProcess", BM_OpenInFreshProcess)
        ->Arg(elements)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ResidentAfterOpen", BM_ResidentAfterOpen)
        ->Arg(elements)
        ->Iterations(million ? 1 : 3)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace vel
