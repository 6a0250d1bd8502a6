// Peak memory of the flockrun program while the autopilot plays one level headless from the
// game scene's load to its end page: the child process's peak resident set (ru_maxrss), for an
// early, a middle and the last level; and of the whole session from the first scene to level 1
// and to level 65. Target: under 150 MB, and the 65-level session within a few MB of the first.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs flockrun with `args` (output dropped) and returns its peak resident set in kB; 0 (and
// the state skipped with why) when it cannot start or fails.
long PeakKbOf(benchmark::State& state, std::vector<std::string> args) {
  args.insert(args.begin(), FLOCK_PROGRAM);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    state.SkipWithError("cannot start flockrun");
    return 0;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError("flockrun failed");
    return 0;
  }
  return usage.ru_maxrss;
}

void BM_PeakMemoryPlayingLevel(benchmark::State& state) {
  long peakKb = 0;
  for (auto _ : state)
    peakKb = std::max(
        peakKb, PeakKbOf(state, {"--headless", "--quiet", "--autopilot", "--level", std::to_string(state.range(0))}));
  state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_PeakMemoryPlayingLevel)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(40)
    ->Arg(65)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The whole session on one engine, from the first scene through the menus and pages to the
// level given (the autopilot's session): its peak must stay what one level needs, however many
// levels were played before.
void BM_PeakMemorySession(benchmark::State& state) {
  long peakKb = 0;
  for (auto _ : state)
    peakKb = std::max(peakKb, PeakKbOf(state, {"--headless", "--quiet", "--autopilot", "--until-level",
                                               std::to_string(state.range(0))}));
  state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_PeakMemorySession)->ArgName("until_level")->Arg(1)->Arg(65)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
