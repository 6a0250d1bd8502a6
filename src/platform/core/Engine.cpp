#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FrameBudget.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

namespace {
Engine* gCurrent = nullptr;
int64_t gFixedSteps = 0;
constexpr float kTimeEpsilon = 1e-5f;
constexpr int kMaxStepsPerFrame = 8;

/// Calls `call` on each system, walked by index: one may be added while another runs (the
/// first tween of a run can start from a trigger or a button press). With a frame budget
/// active, each call is charged to its system's part.
template <class F> void ForSystems(std::vector<std::unique_ptr<EngineSystem>>& systems, F call) {
  FrameBudget* budget = FrameBudget::Active();
  for (size_t i = 0; i < systems.size(); ++i) {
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

namespace detail {
int64_t FixedStepCount() { return gFixedSteps; }
}  // namespace detail

struct Engine::Invocation {
  Ref<Component> target;
  std::string name;
  float due = 0;
  float repeat = 0;
  bool unscaled = false;
  bool cancelled = false;
};

struct Engine::RoutineState {
  RoutineId id = 0;
  Ref<Component> owner;
  std::vector<Routine::Handle> stack;  // outermost first; the last one is running or waiting
  bool cancelled = false;
  bool running = false;
  bool finished = false;

  void DestroyFrames() {
    while (!stack.empty()) {
      stack.back().destroy();
      stack.pop_back();
    }
  }
};

Engine::Engine() {
  previous_ = gCurrent;
  gCurrent = this;
  Time::Reset();
  gFixedSteps = 0;
}

Engine::~Engine() {
  // Tear the scene down with its lifecycle calls, then the systems it used.
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
  for (auto& r : routines_) r->DestroyFrames();
  routines_.clear();
  invokes_.clear();
  while (!systems_.empty()) systems_.pop_back();
  gCurrent = previous_;
}

Engine& Engine::Get() { return *gCurrent; }
Engine* Engine::Current() { return gCurrent; }

// --- objects ---------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  return Adopt(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<GameObject> Engine::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

namespace {
void SetLive(GameObject& o, bool live, std::vector<GameObject*>* out) {
  // `live_` is private; Engine is a friend of GameObject but not this helper, so the caller
  // sets the flag. This walk only collects the tree.
  (void)live;
  out->push_back(&o);
  for (const auto& c : o.children()) SetLive(*c, live, out);
}
}  // namespace

GameObject* Engine::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
  GameObject* raw = tree.get();
  raw->parent_ = parent;
  raw->RefreshHierarchy();
  if (parent)
    parent->children_.push_back(std::move(tree));
  else
    roots_.push_back(std::move(tree));
  std::vector<GameObject*> all;
  SetLive(*raw, true, &all);
  for (GameObject* o : all) o->live_ = true;
  if (raw->activeInHierarchy()) WakeTree(*raw);
  return raw;
}

GameObject* Engine::AttachDetached(GameObject& parent, std::unique_ptr<GameObject> child) {
  if (parent.live_) return Adopt(std::move(child), &parent);
  GameObject* raw = child.get();
  raw->parent_ = &parent;
  raw->RefreshHierarchy();
  parent.children_.push_back(std::move(child));
  return raw;
}

namespace {

}  // namespace

std::unique_ptr<GameObject> Engine::CloneShape(const GameObject& src, CloneContext& cc,
                                               std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto copy = std::make_unique<GameObject>(src.name);
  copy->tag = src.tag;
  copy->layer = src.layer;
  cc.map[src.Handle().index] = copy.get();
  Transform& t = copy->transform();
  t.localPosition = src.transform().localPosition;
  t.localRotation = src.transform().localRotation;
  t.localScale = src.transform().localScale;
  cc.map[src.transform().Handle().index] = &t;
  for (const auto& c : src.components()) {
    if (c.get() == &src.transform()) continue;
    const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c)));
    if (!info || !info->create) {
      Log::Error("Instantiate: component '" + c->TypeName() + "' on '" + src.Path() +
                 "' is not a registered type and is left out of the copy");
      continue;
    }
    std::unique_ptr<Component> nc = info->create();
    Component* raw = nc.get();
    raw->SetEnabled(c->enabled());
    copy->AddComponent(std::move(nc));  // detached: no lifecycle yet
    cc.map[c->Handle().index] = raw;
    pairs.emplace_back(c.get(), raw);
  }
  for (const auto& child : src.children()) {
    auto cchild = CloneShape(*child, cc, pairs);
    cchild->parent_ = copy.get();
    cchild->activeSelf_ = child->activeSelf();
    cchild->RefreshHierarchy();
    copy->children_.push_back(std::move(cchild));
  }
  return copy;
}

std::unique_ptr<GameObject> Engine::CloneDetached(const GameObject& original) {
  CloneContext cc;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::unique_ptr<GameObject> copy = CloneShape(original, cc, pairs);
  for (auto& [src, dst] : pairs)
    for (const TypeInfo* t = TypeRegistry::Find(std::type_index(typeid(*src))); t; t = t->base)
      for (const FieldInfo& f : t->fields) f.copy(*dst, *src, cc);
  copy->activeSelf_ = original.activeSelf();
  copy->RefreshHierarchy();
  return copy;
}

GameObject* Engine::FinishClone(const GameObject& original, GameObject* parent, const Vec3* position,
                                const Quat* rotation) {
  std::unique_ptr<GameObject> copy = CloneDetached(original);
  // The copy joins the scene switched off and is placed before it wakes, so Awake and OnEnable
  // see the final pose.
  GameObject* raw = copy.get();
  raw->activeSelf_ = false;
  raw->RefreshHierarchy();
  Adopt(std::move(copy), parent);
  if (position) raw->transform().SetPosition(*position);
  if (rotation) raw->transform().SetRotation(*rotation);
  if (original.activeSelf()) raw->SetActive(true);
  return raw;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  return FinishClone(original, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
  return FinishClone(original, parent, &position, &rotation);
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || object->destroying_) return;
  if (delay <= 0) object->destroying_ = true;
  destroys_.push_back({Ref<GameObject>(object), {}, Time::time + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  destroys_.push_back({{}, Ref<Component>(component), Time::time});
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  object->destroying_ = true;
  DestroyTree(*object);
}

void Engine::DestroyTree(GameObject& object) {
  object.destroying_ = true;
  if (object.live_ && object.activeInHierarchy()) DisableTree(object, true);
  std::vector<GameObject*> all;
  SetLive(object, false, &all);
  for (GameObject* o : all) {
    o->destroying_ = true;
    for (const auto& c : o->components_) {
      StopRoutines(*c);
      CancelAllInvokes(*c);
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      c->destroyed_ = true;
    }
  }
  std::unique_ptr<GameObject> owned = Detach(object);
  compactNeeded_ = true;
  owned.reset();
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  owned->parent_ = nullptr;
  owned->RefreshHierarchy();
  return owned;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    const size_t slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& r : roots_)
      if (r->name == rootName && r->activeSelf())
        if (Transform* t = r->transform().Find(nameOrPath.substr(slash + 1)))
          if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    return nullptr;
  }
  std::vector<const GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf()) continue;
    if (o->name == nameOrPath && !o->destroying_) return const_cast<GameObject*>(o);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::vector<const GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf()) continue;
    if (o->tag == tag && !o->destroying_) out.push_back(const_cast<GameObject*>(o));
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

void Engine::DestroyNonPersistent() {
  std::vector<GameObject*> doomed;
  for (const auto& r : roots_)
    if (!r->persistent_) doomed.push_back(r.get());
  for (GameObject* o : doomed) DestroyImmediate(o);
  // Destroys still queued for the old scene's objects have nothing left to do.
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object && !d.component; });
}

int Engine::ObjectCount() const {
  int n = 0;
  std::vector<const GameObject*> stack;
  for (const auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    ++n;
    for (const auto& c : o->children()) stack.push_back(c.get());
  }
  return n;
}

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
    if (!o || !o->live_ || !o->activeInHierarchy()) continue;
    std::vector<Ref<Component>> comps;
    for (const auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& cref : comps) {
      Component* c = cref.Get();
      if (!c || c->destroyed_ || !o->activeInHierarchy()) continue;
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
  c.enableCalled_ = true;
  c.OnEnable();
  if (c.isTransform_) return;
  if (!(c.emptyHooks_ & Component::kEmptyFixedUpdate)) fixedUpdates_.emplace_back(&c);
  if (!(c.emptyHooks_ & Component::kEmptyUpdate)) updates_.emplace_back(&c);
  if (!(c.emptyHooks_ & Component::kEmptyLateUpdate)) lateUpdates_.emplace_back(&c);
  if (!c.started_) pendingStarts_.emplace_back(&c);
}

void Engine::OnComponentDisabled(Component& c) {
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
    batch.swap(pendingStarts_);
    for (auto& r : batch) {
      Component* c = r.Get();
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
  while (physicsAccumulator_ + kTimeEpsilon >= Time::fixedDeltaTime && steps < kMaxStepsPerFrame) {
    physicsAccumulator_ -= Time::fixedDeltaTime;
    PhysicsStep();
    ++steps;
  }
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
    endFns.swap(frameEnd_);
    for (auto& fn : endFns) fn();
  }
  ForSystems(systems_, [](EngineSystem& s) { s.OnFrameEnd(); });
}

void Engine::PhysicsStep() {
  Time::inFixedStep = true;
  const float frameDelta = Time::deltaTime;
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
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
      compactNeeded_ = true;
    }
  }
}

// --- delayed calls ---------------------------------------------------------------------------

void Engine::Invoke(Component& target, std::string_view name, float delay, float repeat, bool unscaled) {
  if (!target.HasOperation(name)) {
    Log::Error("Invoke: '" + target.TypeName() + "' on '" + target.gameObject().Path() + "' has no operation '" +
               std::string(name) + "'");
    return;
  }
  auto inv = std::make_unique<Invocation>();
  inv->target = Ref<Component>(&target);
  inv->name = std::string(name);
  inv->due = (unscaled ? Time::unscaledTime : Time::time) + std::max(0.0f, delay);
  inv->repeat = repeat;
  inv->unscaled = unscaled;
  invokes_.push_back(std::move(inv));
}

void Engine::CancelInvoke(const Component& target, std::string_view name) {
  for (auto& inv : invokes_)
    if (inv->target.Handle() == target.Handle() && inv->name == name) inv->cancelled = true;
}

void Engine::CancelAllInvokes(const Component& target) {
  for (auto& inv : invokes_)
    if (inv->target.Handle() == target.Handle()) inv->cancelled = true;
}

bool Engine::IsInvoking(const Component& target, std::string_view name) const {
  for (const auto& inv : invokes_)
    if (!inv->cancelled && inv->target.Handle() == target.Handle() && inv->name == name) return true;
  return false;
}

void Engine::RunDueInvokes() {
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    Invocation* inv = invokes_[i].get();
    if (inv->cancelled) continue;
    const float now = inv->unscaled ? Time::unscaledTime : Time::time;
    if (now + kTimeEpsilon < inv->due) continue;
    Component* c = inv->target.Get();
    if (!c) {
      inv->cancelled = true;
      continue;
    }
    if (inv->repeat > 0)
      inv->due += inv->repeat;
    else
      inv->cancelled = true;
    const std::string name = inv->name;  // the call may add invocations and move the vector
    c->CallOperation(name);
  }
  std::erase_if(invokes_, [](const auto& inv) { return inv->cancelled; });
}

// --- routines --------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  if (!owner.gameObject().IsLive() || !owner.gameObject().activeInHierarchy() || owner.destroyed_) {
    Log::Error("StartCoroutine: '" + owner.gameObject().Path() + "' is not active; the routine does not start");
    return 0;
  }
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto state = std::make_unique<RoutineState>();
  state->id = nextRoutineId_++;
  state->owner = Ref<Component>(&owner);
  state->stack.push_back(h);
  RoutineState* raw = state.get();
  routines_.push_back(std::move(state));
  const RoutineId id = raw->id;
  ResumeRoutine(*raw);
  return id;
}

bool Engine::ResumeRoutine(RoutineState& r) {
  r.running = true;
  while (!r.stack.empty()) {
    Routine::Handle h = r.stack.back();
    h.promise().wait = WaitKind::None;
    h.resume();
    if (r.cancelled) break;
    if (h.done()) {
      h.destroy();
      r.stack.pop_back();
      continue;  // the awaiting parent goes on at once
    }
    auto& p = h.promise();
    if (p.wait == WaitKind::Child) {
      Routine::Handle child = std::exchange(p.child, {});
      if (child) {
        r.stack.push_back(child);
        continue;
      }
    }
    break;
  }
  r.running = false;
  if (r.cancelled || r.stack.empty()) {
    r.DestroyFrames();
    r.finished = true;
    return false;
  }
  return true;
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id && !r->finished) {
      r->cancelled = true;
      if (!r->running) {
        r->DestroyFrames();
        r->finished = true;
      }
    }
}

void Engine::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (!r->finished && r->owner.Handle() == owner.Handle()) {
      r->cancelled = true;
      if (!r->running) {
        r->DestroyFrames();
        r->finished = true;
      }
    }
}

int Engine::RoutineCount() const {
  int n = 0;
  for (const auto& r : routines_)
    if (!r->finished) ++n;
  return n;
}

void Engine::RunDueRoutines(bool fixedStep) {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* r = routines_[i].get();
    if (r->finished || r->running || r->stack.empty()) continue;
    if (!r->owner) {
      r->DestroyFrames();
      r->finished = true;
      continue;
    }
    auto& p = r->stack.back().promise();
    bool due = false;
    if (fixedStep) {
      due = p.wait == WaitKind::NextFixedStep && gFixedSteps > p.suspendedStep;
    } else if (Time::frameCount > p.suspendedFrame) {
      switch (p.wait) {
        case WaitKind::Seconds: due = Time::time + kTimeEpsilon >= p.until; break;
        case WaitKind::SecondsUnscaled: due = Time::unscaledTime + kTimeEpsilon >= p.until; break;
        case WaitKind::Until: due = !p.predicate || p.predicate(); break;
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::None: due = true; break;
        default: break;
      }
    }
    if (due) ResumeRoutine(*routines_[i]);
  }
  std::erase_if(routines_, [](const auto& r) { return r->finished && !r->running; });
}

}  // namespace fr
