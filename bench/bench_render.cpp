// Drawing a course-sized scene: 200 boxes and 60 capsules (the runners' bodies) on a floor,
// at the 540 × 960 window size. BM_GlFrame draws with the real GL backend under a private X
// server with software GL (Xvfb + Mesa llvmpipe): frame time includes the swap, and the draw
// calls are reported as a counter (alike objects are instanced: expect 3, one per mesh kind),
// at each quality level (0: no multisampling, 1: 2x, 2: 4x).
// BM_BuildFrame is the CPU side alone: gathering and batching the scene, no GL.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "level/GameManager.h"
#include "level/LevelRunner.h"
#include "platform/content/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GameTypes.h"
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
