// A level played headless: how many game seconds pass per wall second on the idle-runner
// course (level 10, the crowd grows as it runs) and on a giant level (level 40), each played
// with no input and by the autopilot (which plays level 40's giant fight). Target: a
// real-time factor of at least 300.
//
// BM_FrameBudget plays a giant level (40, and 65, the heaviest fight) with the autopilot, drawn at
// 540 × 960 with software GL under a private X server (Xvfb + Mesa llvmpipe), and splits the time
// of its frames into the parts of a frame (counters in microseconds per frame): input, scripts,
// physics steps, animation, tweens, effects, frame building, interface painting, GL submission
// (the backend's work and the swap) and the rest. `fight_*` counters are the last 8 game seconds
// before the level's page, the giant fight with the whole crowd; `level_*` the whole level from
// the start press. The GL part's wall time includes the main thread's wait for llvmpipe's
// rasteriser threads: `*_gl_main_cpu` is the main thread's own CPU time in it, and `*_main_cpu`
// the main thread's CPU time for the whole frame.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameBudget.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"

namespace {

/// Plays game level `level` (a real course of the game) from the start press to its page;
/// with a second argument of 1 the autopilot plays it, as `flockrun --headless --autopilot`
/// does (level 40 played with no input loses its crowd 14 s in, before the giant fight; the
/// autopilot takes it through the fight to the complete page).
void BM_PlayLevel(benchmark::State& state) {
  fr::RegisterGameTypes();
  const int level = int(state.range(0));
  fr::LevelRunner::Options options;
  options.autopilot = state.range(1) ? 1 : 0;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    fr::PlayerPrefs::SetBackend(std::make_unique<fr::MemoryPrefsBackend>());
    fr::StaticVariables::_iUnlockedLevel = level;
    fr::StaticVariables::_iSelectedLevel = level;
    fr::SceneManager::Reset();
    fr::Log::Clear();
    fr::Engine engine;
    const auto t0 = std::chrono::steady_clock::now();
    if (options.autopilot) fr::Random::InitState(options.seed);  // the autopilot's run repeats
    const fr::LevelRunResult r = fr::LevelRunner::Play(engine, options);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gameSeconds += r.seconds + 2.7;  // the pop-up and start wait count as played time too
    benchmark::DoNotOptimize(r.collected);
  }
  state.counters["realtime_factor"] = gameSeconds / wallSeconds;
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayLevel)
    ->ArgNames({"level", "autopilot"})
    ->Args({10, 0})
    ->Args({40, 0})
    ->Args({10, 1})
    ->Args({40, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_FrameBudget(benchmark::State& state) {
  using fr::FramePart;
  fr::XvfbDisplay server;
  fr::Window window;
  std::string error;
  if (!server.Start(1080, 1920, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  fr::WindowOptions windowOptions;
  windowOptions.vsync = false;
  if (!window.Open(windowOptions, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  fr::RegisterGameTypes();
  fr::Log::SetEcho(false);
  constexpr size_t kParts = size_t(FramePart::Count);
  const char* names[kParts] = {"input",   "scripts",        "physics",   "animation",     "tweens",
                               "effects", "frame_building", "interface", "gl_submission", "other"};
  const int levelNumber = int(state.range(0));
  std::array<double, kParts> level{}, fight{};
  double levelFrame = 0, fightFrame = 0, levelCpu = 0, fightCpu = 0, levelGlCpu = 0, fightGlCpu = 0;
  int levelFrames = 0, fightFrames = 0;
  for (auto _ : state) {
    fr::PlayerPrefs::SetBackend(std::make_unique<fr::MemoryPrefsBackend>());
    fr::StaticVariables::_iUnlockedLevel = levelNumber;
    fr::StaticVariables::_iSelectedLevel = levelNumber;
    fr::SceneManager::Reset();
    fr::Random::InitState(1);
    fr::Engine engine;
    fr::Renderer::Install(engine, std::make_unique<fr::GlRenderBackend>(window));
    fr::FrameBudget budget;
    budget.Assign<fr::InputSystem>(FramePart::Input);
    budget.Assign<fr::PhysicsWorld>(FramePart::Physics);
    budget.Assign<fr::TweenSystem>(FramePart::Tweens);
    budget.Assign<fr::Animator>(FramePart::Animation);
    budget.Assign<fr::ParticleSystem>(FramePart::Effects);
    budget.Assign<fr::TrailRenderer>(FramePart::Effects);
    budget.Assign<fr::Canvas>(FramePart::Interface);
    budget.Assign<fr::Button>(FramePart::Interface);
    budget.Assign<fr::Image>(FramePart::Interface);
    budget.Assign<fr::RawImage>(FramePart::Interface);
    budget.Assign<fr::Text>(FramePart::Interface);
    budget.Assign<fr::FloatingJoystick>(FramePart::Interface);
    budget.TimedInside<fr::Renderer>();
    budget.TrackThreadCpu(FramePart::GlSubmission);
    // The budget after every frame of the run, to take the fight's stretch at the end.
    struct Mark {
      std::array<double, kParts> seconds;
      double glCpu;  // the main thread's CPU seconds in the GL part so far
      double wall;   // seconds since the budget started
      double cpu;    // the main thread's CPU seconds since the budget started
      float time;
    };
    std::vector<Mark> marks;
    bool started = false;
    fr::FrameBudget::Clock::time_point runStart;
    double cpuStart = 0;
    fr::LevelRunner::Options options;
    options.autopilot = 1;
    options.stop = [&] {
      {
        fr::FrameBudget::Scope scope(FramePart::GlSubmission);
        window.SwapBuffers();
      }
      if (!started && fr::Time::time > 0) {
        started = true;  // the budget runs from the run's first frame after the level loaded
        fr::FrameBudget::SetActive(&budget);
        runStart = fr::FrameBudget::Clock::now();
        cpuStart = fr::FrameBudget::ThreadCpuNow();
      }
      // A frame's whole cost: from one call here to the next (the frame and its swap).
      if (started)
        marks.push_back({budget.seconds, budget.threadCpuSeconds[size_t(FramePart::GlSubmission)],
                         std::chrono::duration<double>(fr::FrameBudget::Clock::now() - runStart).count(),
                         fr::FrameBudget::ThreadCpuNow() - cpuStart, fr::Time::time});
      return false;
    };
    const fr::LevelRunResult r = fr::LevelRunner::Play(engine, options);
    fr::FrameBudget::SetActive(nullptr);
    if (!r.error.empty() || marks.size() < 600) {
      state.SkipWithError(("level " + std::to_string(levelNumber) + " did not play").c_str());
      return;
    }
    const Mark& last = marks.back();
    const Mark* from = &marks.front();
    for (const Mark& m : marks)
      if (m.time >= last.time - 8.0f) {
        from = &m;
        break;
      }
    const int n = int(&last - from);
    for (size_t k = 0; k < kParts; ++k) {
      level[k] += last.seconds[k];
      fight[k] += last.seconds[k] - from->seconds[k];
    }
    levelFrame += last.wall;
    levelCpu += last.cpu;
    fightCpu += last.cpu - from->cpu;
    levelGlCpu += last.glCpu;
    fightGlCpu += last.glCpu - from->glCpu;
    levelFrames += int(marks.size()) - 1;
    fightFrame += last.wall - from->wall;
    fightFrames += n;
  }
  const double us = 1e6;
  for (size_t k = 0; k < kParts; ++k) {
    state.counters[std::string("fight_") + names[k]] = us * fight[k] / fightFrames;
    state.counters[std::string("level_") + names[k]] = us * level[k] / levelFrames;
  }
  double fightParts = 0;
  for (double v : fight) fightParts += v;
  state.counters["fight_frame"] = us * fightFrame / fightFrames;
  state.counters["fight_unaccounted"] = us * (fightFrame - fightParts) / fightFrames;
  state.counters["level_frame"] = us * levelFrame / levelFrames;
  state.counters["fight_main_cpu"] = us * fightCpu / fightFrames;
  state.counters["level_main_cpu"] = us * levelCpu / levelFrames;
  state.counters["fight_gl_main_cpu"] = us * fightGlCpu / fightFrames;
  state.counters["level_gl_main_cpu"] = us * levelGlCpu / levelFrames;
  state.counters["fight_frames"] = fightFrames / double(state.iterations());
  window.Close();
}
BENCHMARK(BM_FrameBudget)->Arg(40)->Arg(65)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
