// What one step of a level costs as runners are added, on the game scene of level 40 with the
// game's own runner prefabs. Each measured iteration is one engine frame of exactly one
// physics step (FixedUpdates, rays, the Bullet step, contacts, Updates), with the level started
// and the crowd running.
//   BM_StepWithIdleRunners/N: N idle runners standing on a floor beside the course (10, 100,
//     1000): their bodies and join volumes, which every step pays for.
//     physics_us is the world's part of each measured frame (its step: sync, Bullet, triggers,
//     contacts, event delivery), physics_alone_us the same step run on its own as many times
//     after the frames (no scripts or animation in between, so its data stays in the caches),
//     physics_cold_us the same with the caches emptied before each step (96 MB walked through:
//     every step then pays for its memory as one in a large scene does);
//     touching_pairs counts the trigger and contact pairs of the last step.
//   BM_StepWithCrowdOf/N: a running crowd of exactly N (19, 50, 100: the lead and N - 1
//     followers) on a floor of its own beside the course, every runner in its formation place
//     and running (the shown-rows limit lifted so that all N stay on). physics_us as above.
//   BM_StepWithCrowd/N/rows: N idle runners (1 to 60) placed in the lead's path, which the
//     crowd takes in through their own join volumes in the 3 s before measuring (crowd_entries
//     counts the crowd list), with the game's shown-rows limit (4 rows of 3 on this level) and
//     with the limit lifted (rows=20); the difference is what the limit buys: runners past the
//     shown rows are switched off once they reach their place.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "level/GameManager.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "runners/PlayerAttachTrigger.h"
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

/// A floor of its own, 40 m to the side of the course, large enough for 1000 runners in rows of 10.
void AddSideFloor(Engine& engine) {
  GameObject* floor = engine.CreateObject("SideFloor");
  floor->layer = LayerMask::NameToLayer("Ground");
  floor->transform().localPosition = Vec3(60, -0.5f, 80);
  floor->AddComponent<BoxCollider>()->size = Vec3(60, 1, 400);
}

/// Times the physics world's step inside the engine's frames: one system runs just before the
/// world (added before the scene made the world), one just after.
struct PhysicsClock {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  double micros = 0;
  int steps = 0;
  bool on = false;
  struct Start final : EngineSystem {
    explicit Start(PhysicsClock& c) : clock(c) {}
    PhysicsClock& clock;
    void OnPhysicsStep(float) override { clock.start = Clock::now(); }
  };
  struct Stop final : EngineSystem {
    explicit Stop(PhysicsClock& c) : clock(c) {}
    PhysicsClock& clock;
    void OnPhysicsStep(float) override {
      if (!clock.on) return;
      clock.micros += std::chrono::duration<double, std::micro>(Clock::now() - clock.start).count();
      ++clock.steps;
    }
  };
  void Before(Engine& engine) { engine.AddSystem(std::make_unique<Start>(*this)); }
  void After(Engine& engine) { engine.AddSystem(std::make_unique<Stop>(*this)); }
  double PerStep() const { return steps ? micros / steps : 0; }
};

/// One physics step alone, in microseconds, averaged over `steps` steps; `cold`: with the
/// caches emptied before each step, which is not timed.
double PhysicsStepMicros(Engine& engine, int steps, bool cold = false) {
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  static std::vector<char> sweep(size_t(96) << 20);
  double micros = 0;
  for (int i = 0; i < steps; ++i) {
    if (cold)
      for (size_t k = 0; k < sweep.size(); k += 64) ++sweep[k];
    const auto start = std::chrono::steady_clock::now();
    world.OnPhysicsStep(kStep);
    micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  benchmark::DoNotOptimize(sweep.data());
  return micros / steps;
}

void BM_StepWithIdleRunners(benchmark::State& state) {
  Engine engine;
  PhysicsClock clock;
  clock.Before(engine);
  if (!LoadLevel(state, engine)) return;
  clock.After(engine);
  const int count = int(state.range(0));
  AddSideFloor(engine);
  AddIdleRunners(engine, count, Vec3(40, 0, 0), 2.0f);
  StartAndSettle(engine);
  clock.on = true;
  for (auto _ : state) engine.Frame(kStep);
  clock.on = false;
  state.counters["active_runners"] = ActiveRunners(engine);
  state.counters["touching_pairs"] = PhysicsWorld::Of(engine).TouchingPairCount();
  state.counters["physics_us"] = clock.PerStep();
  state.counters["physics_alone_us"] = PhysicsStepMicros(engine, int(state.iterations()));
  state.counters["physics_cold_us"] = PhysicsStepMicros(engine, 100, true);
}
BENCHMARK(BM_StepWithIdleRunners)
    ->ArgName("idle")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

void BM_StepWithCrowdOf(benchmark::State& state) {
  Engine engine;
  PhysicsClock clock;
  clock.Before(engine);
  if (!LoadLevel(state, engine)) return;
  clock.After(engine);
  const int size = int(state.range(0));
  GameManager* gm = GameManager::Instance.Get();
  AddSideFloor(engine);
  StartAndSettle(engine);
  PlayerScript* lead = gm->Lead();
  if (!lead) {
    state.SkipWithError("no lead runner");
    return;
  }
  // The level's own crowd moves to the side floor with its lead, away from the course's
  // obstacles, and the rest join there as a runner touching an idle runner's volume joins.
  const Vec3 shift = Vec3(60, 0, 0) - lead->transform().position() * Vec3(1, 0, 1);
  int running = 0;
  for (const auto& r : gm->player)
    if (PlayerScript* p = r.Get(); p && !p->PlayerDied) {
      p->transform().localPosition += shift;
      ++running;
    }
  gm->MaxPlayerRowsAvailableToShow = size / 3 + 2;
  const Vec3 at = lead->transform().position() + Vec3(-1.5f, 0, -6.0f);
  for (PlayerScript* p : AddIdleRunners(engine, std::max(0, size - running), at, 0.6f, 6)) {
    if (auto* attach = p->GetComponentInChildren<PlayerAttachTrigger>()) attach->gameObject().SetActive(false);
    gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(p), 0));
  }
  engine.RunSeconds(3.0f, kStep);
  clock.on = true;
  for (auto _ : state) engine.Frame(kStep);
  clock.on = false;
  int crowd = 0;
  for (const auto& r : gm->player) crowd += r && !r->PlayerDied && r->gameObject().activeInHierarchy();
  state.counters["crowd_running"] = crowd;
  state.counters["touching_pairs"] = PhysicsWorld::Of(engine).TouchingPairCount();
  state.counters["physics_us"] = clock.PerStep();
  state.counters["physics_alone_us"] = PhysicsStepMicros(engine, int(state.iterations()));
  state.counters["physics_cold_us"] = PhysicsStepMicros(engine, 100, true);
}
BENCHMARK(BM_StepWithCrowdOf)
    ->ArgName("crowd")
    ->Arg(19)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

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
