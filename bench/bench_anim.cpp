// One frame of a running crowd's animators: every runner model plays the running set, with the
// six per-step parameters set by id as the runner controller does. Target: a 100-runner crowd
// well under 1 ms per frame. `pose_only_when_drawn:1` marks the figures as the game's characters
// are, so with no renderer (as here) their state goes on but no bone is written.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace {

const char* kRig[] = {
    "Model",
    "Model/Hips",
    "Model/Hips/Torso",
    "Model/Hips/Torso/Head",
    "Model/Hips/Torso/ArmL",
    "Model/Hips/Torso/ArmL/ForearmL",
    "Model/Hips/Torso/ArmR",
    "Model/Hips/Torso/ArmR/ForearmR",
    "Model/Hips/LegL",
    "Model/Hips/LegL/ShinL",
    "Model/Hips/LegR",
    "Model/Hips/LegR/ShinR",
};

void BM_CrowdAnimatorFrame(benchmark::State& state) {
  fr::Engine engine;
  const int count = int(state.range(0));
  std::vector<fr::Animator*> animators;
  for (int i = 0; i < count; ++i) {
    fr::GameObject* root = engine.CreateObject("Runner");
    for (const char* path : kRig) {
      const std::string p = path;
      const size_t slash = p.rfind('/');
      fr::GameObject* parent =
          slash == std::string::npos ? root : &root->transform().Find(p.substr(0, slash))->gameObject();
      engine.CreateObject(p.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    }
    auto* a = root->AddComponent<fr::Animator>();
    if (!a->SetController("Runner")) {
      state.SkipWithError("the Runner controller did not load");
      return;
    }
    a->speed = 1.2f;
    a->poseOnlyWhenDrawn = state.range(1) != 0;
    a->SetBool("NotMainMenu", true);
    a->SetBool("CanRun", true);
    animators.push_back(a);
  }
  const int grounded = fr::Animator::StringToHash("Grounded"), left = fr::Animator::StringToHash("LeftWall"),
            right = fr::Animator::StringToHash("RightWall"), front = fr::Animator::StringToHash("FrontWall"),
            jump = fr::Animator::StringToHash("Jump");
  engine.RunFrames(30);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < animators.size(); ++i) {
      fr::Animator* a = animators[i];
      a->SetBool(grounded, true);
      a->SetBool(left, false);
      a->SetBool(right, false);
      a->SetBool(front, false);
      if ((frame + int(i)) % 90 == 0) a->SetTrigger(jump);
    }
    engine.Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CrowdAnimatorFrame)
    ->ArgNames({"runners", "pose_only_when_drawn"})
    ->ArgsProduct({{20, 100}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
