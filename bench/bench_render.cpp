// Drawing a course-sized scene: 200 boxes and 60 capsules (the runners' bodies) on a floor,
// at the 540 × 960 window size. BM_GlFrame draws with the real GL backend under a private X
// server with software GL (Xvfb + Mesa llvmpipe): frame time includes the swap, and the draw
// calls are reported as a counter (alike objects are instanced: expect 3, one per mesh kind),
// at each quality level (0: no multisampling, 1: 2x, 2: 4x).
// BM_BuildFrame is the CPU side alone: gathering and batching the scene, no GL.
// BM_MenuAndGiantFight draws the main menu and the heaviest level scene (level 65's giant
// fight with its full crowd) side by side in one run, each at 540 × 960 at the player's
// default quality, and reports both frame rates and their ratio (target: the fight at 80 % of
// the menu's rate or better).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "level/GameManager.h"
#include "level/GiantEndPlayerHealthHandler.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Quality.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "runners/PlayerScript.h"

namespace {

using namespace fr;

void BuildCourse(Engine& engine) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 6, -8};
  cam->transform().SetLocalEulerAngles({25, 0, 0});
  cam->AddComponent<Camera>()->backgroundColor = {0.55f, 0.75f, 0.95f, 1};
  GameObject* sun = engine.CreateObject("Sun");
  sun->transform().SetLocalEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  auto add = [&](PrimitiveMesh mesh, Vec3 pos, Vec3 scale, Color color) {
    GameObject* go = engine.CreateObject("Part");
    go->transform().localPosition = pos;
    go->transform().localScale = scale;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
  };
  add(PrimitiveMesh::Plane, {0, 0, 40}, {1, 1, 10}, {0.8f, 0.8f, 0.85f, 1});
  for (int i = 0; i < 200; ++i)
    add(PrimitiveMesh::Box, {float(i % 5) * 2 - 4, 0.5f, 4 + float(i / 5) * 2}, {1.5f, 1, 0.6f},
        {0.9f, float(i % 3) * 0.3f, 0.2f, 1});
  for (int i = 0; i < 60; ++i)
    add(PrimitiveMesh::Capsule, {float(i % 10) * 0.6f - 3, 0.5f, 1 + float(i / 10) * 0.6f}, {0.25f, 0.25f, 0.25f},
        {0.2f, 0.5f, 1, 1});
}

/// A private X server and a 540 × 960 window on it without vsync; false (the benchmark marked
/// skipped) when either cannot be had.
bool OpenBenchWindow(benchmark::State& state, XvfbDisplay& server, Window& window) {
  std::string error;
  if (!server.Start(1080, 1920, &error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  WindowOptions options;
  options.vsync = false;
  if (!window.Open(options, &error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void BM_GlFrame(benchmark::State& state) {
  XvfbDisplay server;
  Window window;
  if (!OpenBenchWindow(state, server, window)) return;
  {
    Engine engine;
    Renderer& renderer = Renderer::Install(engine, std::make_unique<GlRenderBackend>(window));
    BuildCourse(engine);
    Quality::SetLevel(int(state.range(0)));
    engine.RunFrames(2);
    for (auto _ : state) {
      engine.Frame(1.0f / 60.0f);
      window.SwapBuffers();
    }
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    state.counters["meshes"] = renderer.stats().meshes;
  }
  Quality::SetLevel(1);
  window.Close();
}
BENCHMARK(BM_GlFrame)->ArgName("quality")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The game scene itself with a full crowd: level 40 started, every idle runner of the course
/// joined at once (18 followers shown), drawn at 540 × 960 with software GL.
void BM_GameSceneFullCrowd(benchmark::State& state) {
  XvfbDisplay server;
  Window window;
  if (!OpenBenchWindow(state, server, window)) return;
  {
    RegisterGameTypes();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    SceneManager::Reset();
    StaticVariables::_iUnlockedLevel = 40;
    StaticVariables::_iSelectedLevel = 40;
    Engine engine;
    InputSystem::Install(engine);
    Renderer& renderer = Renderer::Install(engine, std::make_unique<GlRenderBackend>(window));
    if (!LevelRunner::LoadGameScene(engine).empty()) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    GameManager* gm = GameManager::Instance.Get();
    gm->MaxPlayerRowsAvailableToShow = 6;
    int joined = 0;
    for (PlayerScript* p : engine.FindObjectsOfType<PlayerScript>())
      if (p->PlayerDied && joined < 18) {
        gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(p), 0));
        ++joined;
      }
    LevelRunner::DismissTargetAndStart(engine, LevelRunner::Options{});
    engine.RunFrames(30);
    for (auto _ : state) {
      engine.Frame(1.0f / 60.0f);
      window.SwapBuffers();
    }
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    state.counters["meshes"] = renderer.stats().meshes;
    state.counters["followers"] = joined;
  }
  window.Close();
}
BENCHMARK(BM_GameSceneFullCrowd)->Unit(benchmark::kMillisecond)->UseRealTime();

/// What one scene's timed frames drew and took.
struct SceneDraw {
  double fps = 0;
  double frameMs = 0;    ///< wall time of a frame, engine frame and swap
  double engineMs = 0;   ///< of that, the engine's frame (simulation, frame building, GL calls)
  double cpuMs = 0;      ///< CPU time of a frame summed over the process's threads (llvmpipe's included)
  double mainCpuMs = 0;  ///< of that, the main thread's (simulation, frame building, GL calls, vertex work)
  RenderStats stats;     ///< of the last frame
};

/// Draws `frames` frames of 1/60 s of `engine` into `window`; with FLOCK_BENCH_SHOTS set to a
/// folder, the last one is also written there as `<name>.png`, to look at what was measured.
/// CPU seconds the whole process has used so far, all its threads.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

/// CPU seconds the calling thread has used so far.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

SceneDraw DrawFrames(Engine& engine, Window& window, Renderer& renderer, int frames, const char* name) {
  using Clock = std::chrono::steady_clock;
  SceneDraw d;
  Clock::duration inEngine{};
  const double cpu0 = ProcessCpuSeconds(), main0 = ThreadCpuSeconds();
  const auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) {
    const auto a = Clock::now();
    engine.Frame(1.0f / 60.0f);
    inEngine += Clock::now() - a;
    window.SwapBuffers();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  d.fps = frames / seconds;
  d.frameMs = 1000 * seconds / frames;
  d.engineMs = 1000 * std::chrono::duration<double>(inEngine).count() / frames;
  d.cpuMs = 1000 * (ProcessCpuSeconds() - cpu0) / frames;
  d.mainCpuMs = 1000 * (ThreadCpuSeconds() - main0) / frames;
  d.stats = renderer.stats();
  if (const char* dir = std::getenv("FLOCK_BENCH_SHOTS")) {
    engine.Frame(1.0f / 60.0f);
    Screenshot::Capture(renderer.backend(), std::filesystem::path(dir) / (std::string(name) + ".png"));
    window.SwapBuffers();
  }
  return d;
}

void FreshGameState(int level) {
  RegisterGameTypes();
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  SceneManager::Reset();
  Log::Clear();
  Random::InitState(1);
  StaticVariables::_iUnlockedLevel = level;
  StaticVariables::_iSelectedLevel = level;
}

/// The main menu ("MenuScene": the character on its stand, the title and the menu's controls).
SceneDraw DrawMenu(Window& window, int frames) {
  FreshGameState(1);
  Engine engine;
  InputSystem::Install(engine);
  Renderer& renderer = Renderer::Install(engine, std::make_unique<GlRenderBackend>(window));
  SceneManager::LoadSceneNow("MenuScene");
  engine.RunFrames(60);
  return DrawFrames(engine, window, renderer, frames, "menu");
}

/// Level 65 played headless by the autopilot (fixed 1/60 s frames, nothing drawn) up to its
/// giant fight, the crowd at the giant and the health bar starting to drain; then its frames
/// are drawn with GL: the giant striking runners one by one, their blasts, the crowd, its
/// trails and the fight's interface.
SceneDraw DrawGiantFight(Window& window, int frames, std::string* error) {
  FreshGameState(65);
  Engine engine;
  InputSystem::Install(engine);
  auto null = std::make_unique<NullRenderBackend>();
  null->SetSurface(window.pixelWidth(), window.pixelHeight());
  Renderer& renderer = Renderer::Install(engine, std::move(null));
  LevelRunner::Options options;
  options.autopilot = 1;
  options.stop = [] {
    const GiantEndPlayerHealthHandler* h = GiantEndPlayerHealthHandler::Instance.Get();
    return h && h->Health < 1;
  };
  const LevelRunResult r = LevelRunner::Play(engine, options);
  if (!r.error.empty() || !options.stop()) {
    *error = r.error.empty() ? "level 65 ended (" + std::string(OutcomeName(r.outcome)) + ") before its giant fight"
                             : r.error;
    return {};
  }
  Renderer::Install(engine, std::make_unique<GlRenderBackend>(window));
  engine.RunFrames(2);
  return DrawFrames(engine, window, renderer, frames, "giant_fight");
}

void BM_MenuAndGiantFight(benchmark::State& state) {
  XvfbDisplay server;
  Window window;
  if (!OpenBenchWindow(state, server, window)) return;
  SceneDraw menu, fight;
  int rounds = 0;
  for (auto _ : state) {
    // One round: the menu, then the fight (240 frames: 4 of its 5 s of strikes).
    const SceneDraw m = DrawMenu(window, 180);
    std::string error;
    const SceneDraw f = DrawGiantFight(window, 240, &error);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(m.frameMs / 1000 + f.frameMs / 1000);
    menu.frameMs += m.frameMs;
    menu.engineMs += m.engineMs;
    menu.cpuMs += m.cpuMs;
    fight.cpuMs += f.cpuMs;
    menu.mainCpuMs += m.mainCpuMs;
    fight.mainCpuMs += f.mainCpuMs;
    fight.frameMs += f.frameMs;
    fight.engineMs += f.engineMs;
    menu.stats = m.stats;
    fight.stats = f.stats;
    ++rounds;
  }
  if (rounds == 0) return;
  const double menuMs = menu.frameMs / rounds, fightMs = fight.frameMs / rounds;
  state.counters["menu_fps"] = 1000 / menuMs;
  state.counters["fight_fps"] = 1000 / fightMs;
  state.counters["ratio"] = menuMs / fightMs;
  state.counters["menu_ms"] = menuMs;
  state.counters["fight_ms"] = fightMs;
  state.counters["menu_engine_ms"] = menu.engineMs / rounds;
  state.counters["fight_engine_ms"] = fight.engineMs / rounds;
  state.counters["menu_cpu_ms"] = menu.cpuMs / rounds;
  state.counters["fight_cpu_ms"] = fight.cpuMs / rounds;
  state.counters["menu_main_cpu_ms"] = menu.mainCpuMs / rounds;
  state.counters["fight_main_cpu_ms"] = fight.mainCpuMs / rounds;
  state.counters["menu_calls"] = menu.stats.drawCalls;
  state.counters["fight_calls"] = fight.stats.drawCalls;
  state.counters["menu_triangles"] = menu.stats.triangles;
  state.counters["fight_meshes"] = fight.stats.meshes;
  state.counters["fight_triangles"] = fight.stats.triangles;
  state.counters["fight_particles"] = fight.stats.particles;
  state.counters["fight_trails"] = fight.stats.trails;
  state.counters["fight_texts"] = fight.stats.canvasTexts;
  window.Close();
}
BENCHMARK(BM_MenuAndGiantFight)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BuildFrame(benchmark::State& state) {
  Engine engine;
  BuildCourse(engine);
  engine.RunFrames(1);
  int batches = 0;
  for (auto _ : state) {
    RenderStats stats;
    RenderFrame frame = FrameBuilder::Build(engine, 540, 960, &stats);
    batches = stats.batches;
    benchmark::DoNotOptimize(frame);
  }
  state.counters["batches"] = batches;
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
