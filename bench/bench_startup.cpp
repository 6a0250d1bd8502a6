// Start-up of the flockrun program, process start to first frame and exit: headless (the
// first scene loaded and one fixed frame simulated) and with a window under a private X server
// with software GL (window, GL context, first scene, one frame rendered and swapped). Each
// iteration starts a fresh process on an empty data folder; configuration fetches go to a
// closed local port, as the frame loop never waits for them. Target: under 300 ms each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/XvfbDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// Runs `args` as a child process with output discarded; its exit status, or -1.
int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A fresh data folder per run, so every start is a first start.
struct DataFolder {
  fs::path path;
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "flock-startup-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~DataFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void TimeStarts(benchmark::State& state, std::vector<std::string> args) {
  args.insert(args.begin(), FLOCK_PROGRAM);
  for (const char* a : {"--frames", "1", "--config-server", "http://127.0.0.1:9/"}) args.emplace_back(a);
  for (auto _ : state) {
    state.PauseTiming();
    DataFolder data;
    std::vector<std::string> full = args;
    full.insert(full.end(), {"--data-dir", data.path.string()});
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const int status = Run(full);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (status != 0) {
      state.SkipWithError(("flockrun exited with " + std::to_string(status)).c_str());
      return;
    }
  }
}

void BM_StartupToFirstSimulatedFrame(benchmark::State& state) { TimeStarts(state, {"--headless", "--quiet"}); }
BENCHMARK(BM_StartupToFirstSimulatedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupToFirstRenderedFrame(benchmark::State& state) {
  fr::XvfbDisplay server;
  std::string error;
  if (!server.Start(1080, 1920, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TimeStarts(state, {"--width", "540", "--height", "960"});
}
BENCHMARK(BM_StartupToFirstRenderedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
