// Start-up of the flockrun program, from the process start to the end of its first frame (the
// line the host logs right after it): headless (the first scene loaded and one fixed frame
// simulated) and with a window under a private X server with software GL (window, GL context,
// first scene, one frame rendered and swapped; the audio device is probed on a worker thread
// meanwhile and is not waited for). The two are printed side by side. Each iteration starts a fresh
// process on an empty data folder (a first start); configuration fetches go to a closed local
// port, as the frame loop never waits for them. Target: under 300 ms each.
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

/// Runs `args` as a child process and returns the seconds from its start until it logs
/// `marker` (the line the hosts write once their first frame is done), or -1 when it never
/// does or fails. The child's remaining output is drained and its exit awaited untimed.
double SecondsUntilLogged(const std::vector<std::string>& args, const std::string& marker) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  double seconds = -1;
  std::string seen;
  char buf[4096];
  for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) {
    if (seconds >= 0) continue;
    seen.append(buf, size_t(got));
    if (seen.find(marker) != std::string::npos)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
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

void TimeStarts(benchmark::State& state, std::vector<std::string> args, const std::string& marker) {
  args.insert(args.begin(), FLOCK_PROGRAM);
  for (const char* a : {"--frames", "1", "--config-server", "http://127.0.0.1:9/"}) args.emplace_back(a);
  for (auto _ : state) {
    DataFolder data;
    std::vector<std::string> full = args;
    full.insert(full.end(), {"--data-dir", data.path.string()});
    const double seconds = SecondsUntilLogged(full, marker);
    if (seconds < 0) {
      state.SkipWithError("flockrun failed or never finished its first frame");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_StartupToFirstSimulatedFrame(benchmark::State& state) {
  TimeStarts(state, {"--headless"}, "headless: ran 1 frames");
}
BENCHMARK(BM_StartupToFirstSimulatedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupToFirstRenderedFrame(benchmark::State& state) {
  fr::XvfbDisplay server;
  std::string error;
  if (!server.Start(1080, 1920, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TimeStarts(state, {"--width", "540", "--height", "960"}, "desktop: ran 1 frames");
}
BENCHMARK(BM_StartupToFirstRenderedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
