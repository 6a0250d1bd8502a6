// One frame of the engine core with many idle objects: what a big course costs when nothing on
// it moves. Target: under 1 ms for 10 000 objects.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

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

/// One frame with a backlog of N key taps waiting in the input queue (a dense input script): the
/// frame takes one change of the key; its cost must not grow with N.
void BM_FrameWithInputBacklog(benchmark::State& state) {
  fr::Engine engine;
  fr::InputSystem& input = fr::InputSystem::Install(engine);
  const int taps = int(state.range(0));
  auto fill = [&] {
    for (int i = 0; i < taps; ++i) {
      input.injector().PressKey(fr::Key::Space);
      input.injector().ReleaseKey(fr::Key::Space);
    }
  };
  fill();
  long frames = 0;
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    if (++frames == 2L * taps) {
      state.PauseTiming();
      fill();
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWithInputBacklog)->Arg(100)->Arg(10000)->Arg(300000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
