// What one step of a level costs as runners are added, on the game scene of level 40 with the
// game's own runner prefabs. Each measured iteration is one engine frame of exactly one
// physics step (FixedUpdates, rays, the Bullet step, contacts, Updates), with the level started
// and the crowd running.
//   BM_StepWithIdleRunners/N: N idle runners standing on a floor beside the course (10, 100,
//     1000): their bodies and join volumes, which every step pays for.
//   BM_StepWithCrowd/N/rows: N idle runners (1 to 60) placed in the lead's path, which the
//     crowd takes in through their own join volumes in the 3 s before measuring (crowd_entries
//     counts the crowd list), with the game's shown-rows limit (4 rows of 3 on this level) and
//     with the limit lifted (rows=20); the difference is what the limit buys: runners past the
//     shown rows are switched off once they reach their place.
#include <benchmark/benchmark.h>

#include <memory>

#include "level/GameManager.h"
#include "level/LevelRunner.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GameTypes.h"
#include "progress/StaticVariables.h"
#include "runners/PlayerScript.h"

namespace {

using namespace fr;

constexpr float kStep = 0.02f;  // one fixed step per frame

/// Level 40's game scene, loaded and showing its target pop-up.
bool LoadLevel(benchmark::State& state, Engine& engine) {
  RegisterGameTypes();
  Log::SetEcho(false);
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  SceneManager::Reset();
  StaticVariables::_iUnlockedLevel = 40;
  StaticVariables::_iSelectedLevel = 40;
  const std::string error = LevelRunner::LoadGameScene(engine);
  if (!error.empty()) state.SkipWithError(error.c_str());
  return error.empty();
}

/// `count` copies of the idle-runner prefab at `origin`, in rows of `perRow` spaced `spacing`.
std::vector<PlayerScript*> AddIdleRunners(Engine& engine, int count, Vec3 origin, float spacing, int perRow = 10) {
  std::vector<PlayerScript*> added;
  GameObject& prefab = Resources::LoadOrThrow("Runners/IdleRunner");
  for (int i = 0; i < count; ++i) {
    GameObject* o = engine.Instantiate(prefab);
    o->transform().localPosition = origin + Vec3(spacing * float(i % perRow), 0, spacing * float(i / perRow));
    if (auto* p = o->GetComponent<PlayerScript>()) added.push_back(p);
  }
  return added;
}

int ActiveRunners(Engine& engine) {
  int n = 0;
  for (PlayerScript* p : engine.FindObjectsOfType<PlayerScript>()) n += p->gameObject().activeInHierarchy();
  return n;
}

void StartAndSettle(Engine& engine) {
  LevelRunner::DismissTargetAndStart(engine, LevelRunner::Options{});
  engine.RunSeconds(1.0f, kStep);
}

void BM_StepWithIdleRunners(benchmark::State& state) {
  Engine engine;
  if (!LoadLevel(state, engine)) return;
  const int count = int(state.range(0));
  // A floor of their own, 40 m to the side of the course, large enough for 1000 in rows of 10.
  GameObject* floor = engine.CreateObject("IdleFloor");
  floor->layer = LayerMask::NameToLayer("Ground");
  floor->transform().localPosition = Vec3(60, -0.5f, 80);
  floor->AddComponent<BoxCollider>()->size = Vec3(60, 1, 400);
  AddIdleRunners(engine, count, Vec3(40, 0, 0), 2.0f);
  StartAndSettle(engine);
  for (auto _ : state) engine.Frame(kStep);
  state.counters["active_runners"] = ActiveRunners(engine);
}
BENCHMARK(BM_StepWithIdleRunners)->ArgName("idle")->Arg(10)->Arg(100)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_StepWithCrowd(benchmark::State& state) {
  Engine engine;
  if (!LoadLevel(state, engine)) return;
  const int joined = int(state.range(0));
  GameManager* gm = GameManager::Instance.Get();
  gm->MaxPlayerRowsAvailableToShow = int(state.range(1));
  GameObject* lead = gm->player.empty() ? nullptr : &gm->player.front()->gameObject();
  if (!lead) {
    state.SkipWithError("no lead runner");
    return;
  }
  // A block of idle runners just ahead of the lead, which the crowd runs into and takes in
  // through the runners' own join volumes, as on the course.
  const Vec3 at = lead->transform().position() + Vec3(-1.5f, 0, 3.0f);
  AddIdleRunners(engine, joined, at, 0.6f, 6);
  StartAndSettle(engine);
  engine.RunSeconds(2.0f, kStep);
  for (auto _ : state) engine.Frame(kStep);
  state.counters["active_runners"] = ActiveRunners(engine);
  int shown = 0;
  for (const auto& r : gm->player) shown += r && !r->PlayerDied;
  state.counters["crowd_shown"] = shown;
  state.counters["crowd_entries"] = double(gm->player.size());
}
BENCHMARK(BM_StepWithCrowd)
    ->ArgNames({"placed", "rows"})
    ->ArgsProduct({{1, 12, 30, 60}, {4, 20}})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
