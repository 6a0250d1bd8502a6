// Cost of the effects a full crowd carries: every runner has dust puffs, speed lines and a
// trail, so a level with a large crowd simulates a few hundred systems each frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"

namespace {

void BM_CrowdEffectsFrame(benchmark::State& state) {
  fr::Engine engine;
  const int runners = int(state.range(0));
  std::vector<fr::GameObject*> bodies;
  for (int i = 0; i < runners; ++i) {
    fr::GameObject* runner = engine.CreateObject("Runner");
    auto* lines = runner->AddComponent<fr::ParticleSystem>();
    lines->rateOverTime = 60;
    lines->startLifetime = 0.5f;
    lines->maxParticles = 50;
    auto* puff = runner->AddComponent<fr::ParticleSystem>();
    puff->rateOverTime = 20;
    puff->gravityModifier = 0.3f;
    puff->simulationSpace = fr::ParticleSimulationSpace::World;
    runner->AddComponent<fr::TrailRenderer>()->time = 0.3f;
    bodies.push_back(runner);
  }
  engine.RunSeconds(1.0f);  // reach the steady particle counts
  for (auto _ : state) {
    for (fr::GameObject* b : bodies) b->transform().Translate({0, 0, 0.1f}, true);
    engine.RunFrames(1);
  }
  state.SetItemsProcessed(state.iterations() * runners);
}
BENCHMARK(BM_CrowdEffectsFrame)->Arg(50)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
