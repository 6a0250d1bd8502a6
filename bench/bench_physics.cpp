// One physics step of a running level: the lead runner and 18 followers moved by code and
// sensing with five rays each (as the runner controller does every step), 40 idle runners
// standing on the course, 200 static course boxes. Target: under 0.3 ms per step (median).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace fr;

constexpr float kCourseStart = 10, kCourseEnd = 390;

/// A crowd runner's step: the five sensing rays (front low, front high, ground, left, right),
/// then the forward move by code; back to the start at the end of the course.
int SenseAndRun(Transform& t, int environment) {
  const Vec3 pos = t.position();
  const Vec3 feet = pos + Vec3(0, 0.1f, 0), head = pos + Vec3(0, 0.9f, 0), waist = pos + Vec3(0, 0.5f, 0);
  RaycastHit hit;
  int hits = 0;
  hits += Physics::Raycast(feet, t.forward(), hit, 0.5f, environment);
  hits += Physics::Raycast(head, t.forward(), hit, 0.5f, environment);
  hits += Physics::Raycast(feet, -t.up(), hit, 0.35f, environment);
  hits += Physics::Raycast(waist, -t.right(), hit, 0.5f, environment);
  hits += Physics::Raycast(waist, t.right(), hit, 0.5f, environment);
  t.Translate(Vec3(0, 0, 6 * Time::fixedDeltaTime), true);
  if (t.position().z > kCourseEnd) t.Translate(Vec3(0, 0, kCourseStart - kCourseEnd), true);
  return hits;
}

/// The same as a component, for the whole-frame measurement.
class BenchRunner : public Component {
 public:
  int environment = 0;
  void FixedUpdate() override { SenseAndRun(transform(), environment); }
};

GameObject* AddBox(Engine& e, GameObject* parent, const char* layer, Vec3 pos, Vec3 size) {
  GameObject* o = e.CreateObject("Box", parent);
  o->layer = LayerMask::NameToLayer(layer);
  o->transform().localPosition = pos;
  o->AddComponent<BoxCollider>()->size = size;
  return o;
}

GameObject* AddRunner(Engine& e, GameObject* parent, Vec3 feet, bool idleVolumes) {
  GameObject* o = e.CreateObject("Runner", parent);
  o->tag = "Player";
  o->layer = LayerMask::NameToLayer("Player");
  o->transform().localPosition = feet;
  o->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  auto* cap = o->AddComponent<CapsuleCollider>();
  cap->radius = 0.25f;
  cap->height = 1;
  cap->center = Vec3(0, 0.5f, 0);
  if (idleVolumes)  // an idle runner's approach and attach trigger volumes
    for (float depth : {6.0f, 1.5f}) {
      GameObject* v = e.CreateObject("Volume", o);
      v->layer = LayerMask::NameToLayer("Trigger");
      v->transform().localPosition = Vec3(0, 0.5f, -depth * 0.5f);
      auto* box = v->AddComponent<BoxCollider>();
      box->size = Vec3(3, 1, depth);
      box->isTrigger = true;
    }
  return o;
}

struct Level {
  std::vector<Transform*> crowd;
  int environment = 0;
};

/// 100 floor segments, 60 edge walls and 40 low obstacles beside the running lanes; the crowd
/// in rows of three behind its lead; idle runners spread along the course.
Level BuildLevel(Engine& e, bool idleVolumes) {
  Level level;
  level.environment = LayerMask::GetMask("Ground", "Obstacle");
  GameObject* course = e.CreateObject("Course");
  for (int i = 0; i < 100; ++i) AddBox(e, course, "Ground", {0, -0.5f, 4.0f * i + 2}, {6, 1, 4});
  for (int i = 0; i < 60; ++i)
    AddBox(e, course, "Ground", {i % 2 ? 3.25f : -3.25f, 1, 6.5f * (i / 2) + 3}, {0.5f, 2, 6});
  for (int i = 0; i < 40; ++i)
    AddBox(e, course, "Obstacle", {i % 2 ? 2.5f : -2.5f, 0.25f, 10.0f * i + 7}, {0.5f, 0.5f, 1});
  GameObject* runners = e.CreateObject("Runners");
  level.crowd.push_back(&AddRunner(e, runners, {0, 0, 20}, false)->transform());
  for (int i = 0; i < 18; ++i)
    level.crowd.push_back(
        &AddRunner(e, runners, {0.6f * float(i % 3 - 1), 0, 19.2f - 0.8f * float(i / 3)}, false)->transform());
  for (int i = 0; i < 40; ++i) AddRunner(e, runners, {i % 2 ? 1.0f : -1.0f, 0, 40.0f + 8.5f * i}, idleVolumes);
  return level;
}

/// The physics work of one step: every crowd runner senses and moves, then the world steps.
void RunPhysics(benchmark::State& state, bool idleVolumes) {
  Engine engine;
  Level level = BuildLevel(engine, idleVolumes);
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  int hits = 0;
  const auto step = [&] {
    for (Transform* t : level.crowd) hits += SenseAndRun(*t, level.environment);
    world.OnPhysicsStep(Time::fixedDeltaTime);
  };
  for (int i = 0; i < 50; ++i) step();  // settle on the floor
  hits = 0;
  for (auto _ : state) step();
  state.counters["rayHitsPerStep"] = double(hits) / double(state.iterations());
}

void BM_PhysicsStep_Crowd(benchmark::State& state) { RunPhysics(state, false); }
void BM_PhysicsStep_CrowdWithIdleVolumes(benchmark::State& state) { RunPhysics(state, true); }

/// The same level through whole engine frames of one physics step each (FixedUpdates and the
/// frame's other passes included).
void BM_Frame_Crowd(benchmark::State& state) {
  Engine engine;
  Level level = BuildLevel(engine, false);
  for (Transform* t : level.crowd) t->gameObject().AddComponent<BenchRunner>()->environment = level.environment;
  for (int i = 0; i < 50; ++i) engine.Frame(Time::fixedDeltaTime);
  for (auto _ : state) engine.Frame(Time::fixedDeltaTime);
}

BENCHMARK(BM_PhysicsStep_Crowd)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsStep_CrowdWithIdleVolumes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame_Crowd)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
