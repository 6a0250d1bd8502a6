// A level played headless: how many game seconds pass per wall second on the idle-runner
// course (the crowd grows as it runs). Target: a real-time factor of at least 500.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "level/LevelRunner.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GameTypes.h"
#include "progress/StaticVariables.h"

namespace {

/// Plays game level `level` (a real course of the game) from the start press to its page.
void BM_PlayLevel(benchmark::State& state) {
  fr::RegisterGameTypes();
  const int level = int(state.range(0));
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    fr::PlayerPrefs::SetBackend(std::make_unique<fr::MemoryPrefsBackend>());
    fr::StaticVariables::_iUnlockedLevel = level;
    fr::StaticVariables::_iSelectedLevel = level;
    fr::SceneManager::Reset();
    fr::Log::Clear();
    fr::Engine engine;
    const auto t0 = std::chrono::steady_clock::now();
    const fr::LevelRunResult r = fr::LevelRunner::Play(engine, fr::LevelRunner::Options{});
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gameSeconds += r.seconds + 2.7;  // the pop-up and start wait count as played time too
    benchmark::DoNotOptimize(r.collected);
  }
  state.counters["realtime_factor"] = gameSeconds / wallSeconds;
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayLevel)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
