// One frame of the engine core with many idle objects: what a big course costs when nothing on
// it moves. Target: under 1 ms for 10 000 objects.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

/// An idle component: present, enabled, doing nothing per frame, like most course pieces.
class Idle : public fr::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameOfIdleObjects(benchmark::State& state) {
  fr::Engine engine;
  const int count = int(state.range(0));
  fr::GameObject* course = engine.CreateObject("Course");
  for (int i = 0; i < count; ++i) {
    fr::GameObject* o = engine.CreateObject("Piece", course);
    o->AddComponent<Idle>();
  }
  engine.RunFrames(2);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfIdleObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
