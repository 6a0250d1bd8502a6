// Peak memory of the flockrun program while the autopilot plays one level headless from the
// game scene's load to its end page: the child process's peak resident set (ru_maxrss), for an
// early, a middle and the last level. Target: under 150 MB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_PeakMemoryPlayingLevel(benchmark::State& state) {
  const std::string level = std::to_string(state.range(0));
  std::vector<std::string> args = {FLOCK_PROGRAM, "--headless", "--quiet", "--autopilot", "--level", level};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  long peakKb = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      state.SkipWithError("cannot start flockrun");
      return;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("flockrun failed");
      return;
    }
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_PeakMemoryPlayingLevel)->ArgName("level")->Arg(1)->Arg(40)->Arg(65)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
