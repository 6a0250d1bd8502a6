// The frame loop (docs/frame.md has its order) and the lifecycle calls it drives: objects
// woken and switched off, starts, the per-hook component lists, physics steps and destroys.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineState.h"
#include "platform/core/FrameBudget.h"

namespace fr {

namespace {
// Caps the catch-up after a slow frame, so that costly steps cannot make each following frame owe
// still more steps.
constexpr int kMaxStepsPerFrame = 8;

/// Calls `call` on each system, walked by index: one may be added while another runs (the
/// first tween of a run can start from a trigger or a button press). With a frame budget
/// active, each call is charged to its system's part.
template <class F>
void ForSystems(std::vector<std::unique_ptr<EngineSystem>>& systems, F call) {
  FrameBudget* budget = FrameBudget::Active();
  for (size_t i = 0; i < systems.size(); ++i) {
    // Refers to the system itself, not the vector slot, so it stays valid when an added system
    // makes the vector reallocate.
    EngineSystem& s = *systems[i];
    if (!budget || budget->IsTimedInside(typeid(s))) {
      call(s);
      continue;
    }
    const auto t0 = FrameBudget::Clock::now();
    call(s);
    budget->Add(budget->PartOf(typeid(s), FramePart::Other), FrameBudget::Clock::now() - t0);
  }
}
}  // namespace

// --- lifecycle -------------------------------------------------------------------------------

void Engine::WakeTree(GameObject& root) {
  // Collect first: Awake and OnEnable may create, move or switch off objects.
  std::vector<Ref<GameObject>> objects;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf_) continue;
    objects.emplace_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (auto& ref : objects) {
    GameObject* o = ref.Get();
    // Checked again at each turn, since a hook that ran earlier in this loop may have destroyed or
    // switched off the object.
    if (!o || !o->live_ || !o->activeInHierarchy()) continue;
    std::vector<Ref<Component>> comps;
    for (const auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& cref : comps) {
      Component* c = cref.Get();
      if (!c || c->destroyed_ || !o->activeInHierarchy()) continue;
      // Marked before the call, so waking the object again from inside Awake does not run Awake
      // twice. OnEnable follows directly, before the next component's Awake, unless Awake switched
      // the component or its object off.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enableCalled_ && o->activeInHierarchy()) OnComponentEnabled(*c);
    }
  }
}

void Engine::DisableTree(GameObject& root, bool stopWork) {
  std::vector<GameObject*> stack{&root};
  std::vector<Ref<Component>> comps;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o != &root && !o->activeSelf_) continue;  // was not active before either
    for (const auto& c : o->components_) comps.emplace_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (auto& cref : comps) {
    Component* c = cref.Get();
    if (!c) continue;
    // Done for disabled components too, as their routines and delayed calls may still be pending.
    if (stopWork) {
      StopRoutines(*c);
      CancelAllInvokes(*c);
    }
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
      // Its entry in the update list goes at the frame's end; switched on again before then,
      // it is listed twice until that compaction keeps one.
      compactNeeded_ = true;
    }
  }
}

void Engine::OnActivated(GameObject& object) { WakeTree(object); }
void Engine::OnDeactivated(GameObject& object) { DisableTree(object, true); }

void Engine::OnComponentEnabled(Component& c) {
  // Set before OnEnable, so that a component switching itself off in that hook still gets its
  // OnDisable. It is listed below all the same, and CallHook and compaction pass over it by this
  // flag.
  c.enableCalled_ = true;
  c.OnEnable();
  // Transforms are never listed, so they get no Start or per-frame hooks.
  if (c.isTransform_) return;
  if (!(c.emptyHooks_ & Component::kEmptyFixedUpdate)) fixedUpdates_.emplace_back(&c);
  if (!(c.emptyHooks_ & Component::kEmptyUpdate)) updates_.emplace_back(&c);
  if (!(c.emptyHooks_ & Component::kEmptyLateUpdate)) lateUpdates_.emplace_back(&c);
  if (!c.started_) pendingStarts_.emplace_back(&c);
}

void Engine::OnComponentDisabled(Component& c) {
  // Keeps OnEnable and OnDisable paired. Unlike DisableTree, this leaves routines and delayed
  // calls alone.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
  compactNeeded_ = true;
}

void Engine::OnComponentAdded(Component& c) {
  if (!c.owner_->activeInHierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy()) OnComponentEnabled(c);
}

void Engine::FlushStarts() {
  if (pendingStarts_.empty()) return;
  FrameBudget::Scope scope(FramePart::Scripts);
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    // A Start may enable more components; those land in the emptied queue and the outer loop takes
    // them in the next batch.
    batch.swap(pendingStarts_);
    for (auto& r : batch) {
      Component* c = r.Get();
      // One that is switched off now loses its place here, but started_ stays false, so
      // OnComponentEnabled queues it again later.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::CompactBehaviours() {
  if (!compactNeeded_) return;
  // A component switched off and on again within one frame is listed twice; keep the first.
  // `listed_` marks the handles kept so far (cleared again for the next list).
  std::vector<uint32_t> kept;
  // With A switched off and on, a list A, B, A becomes A, B; entries that are dead, disabled or
  // marked empty for this hook go too.
  auto compact = [&](std::vector<Ref<Component>>& list, uint8_t emptyBit) {
    std::vector<Ref<Component>> unique;
    unique.reserve(list.size());
    for (auto& r : list) {
      Component* c = r.Get();
      if (!c || !c->enableCalled_ || (c->emptyHooks_ & emptyBit)) continue;
      const uint32_t index = r.Handle().index;
      if (index >= listed_.size()) listed_.resize(index + 1, false);
      if (listed_[index]) continue;
      listed_[index] = true;
      kept.push_back(index);
      unique.push_back(r);
    }
    for (uint32_t index : kept) listed_[index] = false;
    kept.clear();
    list.swap(unique);
  };
  compact(fixedUpdates_, Component::kEmptyFixedUpdate);
  compact(updates_, Component::kEmptyUpdate);
  compact(lateUpdates_, Component::kEmptyLateUpdate);
  compactNeeded_ = false;
}

void Engine::CallHook(std::vector<Ref<Component>>& list, uint8_t emptyBit, void (Component::*hook)()) {
  FrameBudget* budget = FrameBudget::Active();
  // The length is fixed first and entries are reached by index, because a hook may enable
  // components: those are appended, possibly reallocating the list, and wait for the next pass.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i].Get();
    if (c && c->enableCalled_ && c->started_ && c->isActiveAndEnabled()) {
      if (budget) {
        const auto t0 = FrameBudget::Clock::now();
        (c->*hook)();
        budget->Add(budget->PartOf(typeid(*c), FramePart::Scripts), FrameBudget::Clock::now() - t0);
      } else {
        (c->*hook)();
      }
      if (c->emptyHooks_ & emptyBit) compactNeeded_ = true;
    }
  }
}

// --- frame -----------------------------------------------------------------------------------

void Engine::Frame(float realSeconds) {
  // A long stall advances both clocks by at most maximumDeltaTime. A negative timeScale counts as
  // 0 below, which stops scaled time.
  realSeconds = std::clamp(realSeconds, 0.0f, Time::maximumDeltaTime);
  ++Time::frameCount;
  Time::unscaledDeltaTime = realSeconds;
  Time::unscaledTime += realSeconds;
  Time::deltaTime = realSeconds * std::max(0.0f, Time::timeScale);
  Time::time += Time::deltaTime;

  ForSystems(systems_, [](EngineSystem& s) { s.OnFrameStart(); });
  FlushStarts();

  // Physics steps that the scaled clock has accrued.
  physicsAccumulator_ += Time::deltaTime;
  int steps = 0;
  // With a fixed step of 0.02 and nothing carried in, a frame of 0.05 runs two steps and carries
  // 0.01 over. The epsilon lets a step run when rounding leaves the sum a hair short.
  while (physicsAccumulator_ + kTimeEpsilon >= Time::fixedDeltaTime && steps < kMaxStepsPerFrame) {
    physicsAccumulator_ -= Time::fixedDeltaTime;
    PhysicsStep();
    ++steps;
  }
  // With 0.5 accrued and steps of 0.02, eight steps use 0.16 and the remaining 0.34 is cut to
  // 0.02; the time cut off is never simulated.
  if (steps == kMaxStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, Time::fixedDeltaTime);

  FlushStarts();
  CallHook(updates_, Component::kEmptyUpdate, &Component::Update);

  {
    FrameBudget::Scope scope(FramePart::Scripts);
    RunDueInvokes();
    RunDueRoutines(false);
  }
  ForSystems(systems_, [](EngineSystem& s) { s.OnTweens(); });

  CallHook(lateUpdates_, Component::kEmptyLateUpdate, &Component::LateUpdate);

  ForSystems(systems_, [](EngineSystem& s) { s.OnRender(); });
  {
    FrameBudget::Scope scope(FramePart::Other);
    RunDestroys();
    CompactBehaviours();
    std::vector<std::function<void()>> endFns;
    // Swapped out, so a function that calls AtFrameEnd again is queued for the next frame.
    endFns.swap(frameEnd_);
    for (auto& fn : endFns) fn();
  }
  ForSystems(systems_, [](EngineSystem& s) { s.OnFrameEnd(); });
}

void Engine::PhysicsStep() {
  Time::inFixedStep = true;
  const float frameDelta = Time::deltaTime;
  // Hooks and fixed-step routines read deltaTime as the fixed step; the frame's value is put back
  // at the end.
  Time::deltaTime = Time::fixedDeltaTime;
  Time::fixedTime += Time::fixedDeltaTime;
  ++gFixedSteps;
  FlushStarts();
  CallHook(fixedUpdates_, Component::kEmptyFixedUpdate, &Component::FixedUpdate);
  {
    FrameBudget::Scope scope(FramePart::Scripts);
    RunDueRoutines(true);
  }
  ForSystems(systems_, [](EngineSystem& s) { s.OnPhysicsStep(Time::fixedDeltaTime); });
  Time::deltaTime = frameDelta;
  Time::inFixedStep = false;
}

void Engine::RunFrames(int count, float realSeconds) {
  for (int i = 0; i < count; ++i) Frame(realSeconds);
}

void Engine::RunSeconds(float seconds, float realSeconds, int maxFrames) {
  const float end = Time::time + seconds;
  // maxFrames ends the loop when timeScale is 0 and the scaled clock stands still.
  for (int i = 0; i < maxFrames && Time::time + kTimeEpsilon < end; ++i) Frame(realSeconds);
}

void Engine::AtFrameEnd(std::function<void()> fn) { frameEnd_.push_back(std::move(fn)); }

void Engine::RunDestroys() {
  // Destroys requested by OnDestroy of this batch are handled in the same pass.
  for (size_t i = 0; i < destroys_.size();) {
    if (destroys_[i].due > Time::time + kTimeEpsilon) {
      ++i;
      continue;
    }
    // Copied out and erased before any hook runs, since a hook may queue another destroy and
    // reallocate the vector. The index stays put, as the next entry has moved into its place.
    PendingDestroy d = destroys_[i];
    destroys_.erase(destroys_.begin() + long(i));
    if (GameObject* o = d.object.Get()) {
      DestroyTree(*o);
    } else if (Component* c = d.component.Get()) {
      GameObject& owner = c->gameObject();
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
      StopRoutines(*c);
      CancelAllInvokes(*c);
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      auto& list = owner.components_;
      // Frees the component, so c must not be used after this.
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
      compactNeeded_ = true;
    }
  }
}

}  // namespace fr
