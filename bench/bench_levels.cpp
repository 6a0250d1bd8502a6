// The whole game played headless by the autopilot: levels 1 to 65 in order on one store, as
// `flockrun --headless --autopilot --levels 1-65` plays them. Counters: the wall time of the run,
// the game time played and the real-time factor (game seconds per wall second), and how many
// levels were completed. Target: the whole run in under 60 s on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"

namespace {

void BM_AutopilotAllLevels(benchmark::State& state) {
  fr::RegisterGameTypes();
  fr::Log::SetEcho(false);
  const int last = int(state.range(0));
  double wall = 0, game = 0, complete = 0;
  for (auto _ : state) {
    fr::PlayerPrefs::SetBackend(std::make_unique<fr::MemoryPrefsBackend>());
    fr::SceneManager::Reset();
    fr::Random::InitState(1);
    fr::LevelRunner::Options options;
    options.autopilot = 1;
    const auto t0 = std::chrono::steady_clock::now();
    const auto range = fr::LevelRunner::PlayRange(1, last, options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    game += range.summary.seconds;
    complete += range.summary.complete;
    if (!range.error.empty()) state.SkipWithError(range.error.c_str());
  }
  const double runs = double(state.iterations());
  state.counters["wall_seconds"] = wall / runs;
  state.counters["game_seconds"] = game / runs;
  state.counters["realtime_factor"] = game / wall;
  state.counters["levels_complete"] = complete / runs;
}
BENCHMARK(BM_AutopilotAllLevels)->Arg(65)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
