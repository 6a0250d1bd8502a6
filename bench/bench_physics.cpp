// One physics step of a running level: the lead runner and 18 followers running by code and
// sensing with five rays each, 40 idle runners standing on the course, 200 static course boxes.
// Target: under 0.3 ms per step (median).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace fr;

constexpr float kCourseStart = 10, kCourseEnd = 390;

/// Moves like a runner of the crowd: forward by code every step after casting its five
/// sensing rays (front low, front high, ground, left, right); loops back at the course end.
class BenchRunner : public Component {
 public:
  int environment = 0;
  int hits = 0;

  void FixedUpdate() override {
    Transform& t = transform();
    const Vec3 pos = t.position();
    const Vec3 feet = pos + Vec3(0, 0.1f, 0), head = pos + Vec3(0, 0.9f, 0), waist = pos + Vec3(0, 0.5f, 0);
    RaycastHit hit;
    hits += Physics::Raycast(feet, t.forward(), hit, 0.5f, environment);
    hits += Physics::Raycast(head, t.forward(), hit, 0.5f, environment);
    hits += Physics::Raycast(feet, -t.up(), hit, 0.35f, environment);
    hits += Physics::Raycast(waist, -t.right(), hit, 0.5f, environment);
    hits += Physics::Raycast(waist, t.right(), hit, 0.5f, environment);
    t.Translate(Vec3(0, 0, 6 * Time::deltaTime), true);
    if (t.position().z > kCourseEnd) t.Translate(Vec3(0, 0, kCourseStart - kCourseEnd), true);
  }
};

GameObject* AddBox(Engine& e, GameObject* parent, const char* layer, Vec3 pos, Vec3 size) {
  GameObject* o = e.CreateObject("Box", parent);
  o->layer = LayerMask::NameToLayer(layer);
  o->transform().localPosition = pos;
  o->AddComponent<BoxCollider>()->size = size;
  return o;
}

GameObject* AddRunner(Engine& e, GameObject* parent, Vec3 feet, bool active, bool volumes) {
  GameObject* o = e.CreateObject(active ? "Runner" : "Idle", parent);
  o->tag = "Player";
  o->layer = LayerMask::NameToLayer("Player");
  o->transform().localPosition = feet;
  auto* rb = o->AddComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  auto* cap = o->AddComponent<CapsuleCollider>();
  cap->radius = 0.25f;
  cap->height = 1;
  cap->center = Vec3(0, 0.5f, 0);
  if (active) o->AddComponent<BenchRunner>()->environment = LayerMask::GetMask("Ground", "Obstacle");
  if (volumes)  // an idle runner's approach and attach trigger volumes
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

/// The level: 100 floor segments, 60 edge walls and 40 low obstacles off the running lanes.
void BuildLevel(Engine& e, bool idleVolumes) {
  GameObject* course = e.CreateObject("Course");
  for (int i = 0; i < 100; ++i) AddBox(e, course, "Ground", {0, -0.5f, 4.0f * i + 2}, {6, 1, 4});
  for (int i = 0; i < 60; ++i) AddBox(e, course, "Ground", {i % 2 ? 3.25f : -3.25f, 1, 6.5f * (i / 2) + 3}, {0.5f, 2, 6});
  for (int i = 0; i < 40; ++i) AddBox(e, course, "Obstacle", {i % 2 ? 2.5f : -2.5f, 0.25f, 10.0f * i + 7}, {0.5f, 0.5f, 1});
  GameObject* runners = e.CreateObject("Runners");
  AddRunner(e, runners, {0, 0, 20}, true, false);
  for (int i = 0; i < 18; ++i) AddRunner(e, runners, {0.6f * float(i % 3 - 1), 0, 19.2f - 0.8f * float(i / 3)}, true, false);
  for (int i = 0; i < 40; ++i) AddRunner(e, runners, {i % 2 ? 1.0f : -1.0f, 0, 40.0f + 8.5f * i}, false, idleVolumes);
}

void RunLevel(benchmark::State& state, bool idleVolumes) {
  Engine engine;
  BuildLevel(engine, idleVolumes);
  for (int i = 0; i < 50; ++i) engine.Frame(Time::fixedDeltaTime);  // settle on the floor
  for (auto _ : state) engine.Frame(Time::fixedDeltaTime);        // exactly one physics step each
  int hits = 0;
  for (BenchRunner* r : engine.FindObjectsOfType<BenchRunner>()) hits += r->hits;
  state.counters["rayHitsPerStep"] = benchmark::Counter(double(hits) / double(state.iterations() + 50));
}

void BM_PhysicsStep_Crowd(benchmark::State& state) { RunLevel(state, false); }
void BM_PhysicsStep_CrowdWithIdleVolumes(benchmark::State& state) { RunLevel(state, true); }

BENCHMARK(BM_PhysicsStep_Crowd)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsStep_CrowdWithIdleVolumes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
