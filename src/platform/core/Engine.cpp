// The engine context: made and torn down, and the objects of the running scene created,
// copied, destroyed and found. The frame loop is in EngineFrame.cpp, delayed calls and routines
// in EngineRoutines.cpp (EngineState.h is what they share).
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineState.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

namespace {
// The engine that Get() returns. A newly built engine takes its place here and keeps the former
// one in previous_, so nested engines have to be destroyed in reverse order of creation.
Engine* gCurrent = nullptr;
}  // namespace

int64_t gFixedSteps = 0;

namespace detail {
int64_t FixedStepCount() { return gFixedSteps; }
}  // namespace detail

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
  // Restored last: the OnDestroy hooks and system destructors run above can still reach this
  // engine through Get().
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
// Lists parents before their children and includes switched-off objects: Adopt has to mark those
// live too, and DestroyTree has to tear them down.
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
  // The whole tree is live before anything wakes: WakeTree passes over objects that are not, and
  // an Awake may reach for any other part of the tree.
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

namespace {}  // namespace

// First of two passes. It builds the objects and components and records each source handle with
// its copy in cc.map, but copies no registered fields, since a component on the root may refer to
// a child that is not built yet. CloneDetached copies the fields once the map is complete.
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
    // The new object already has its transform, filled in above, so a second one must not be
    // added.
    if (c.get() == &src.transform()) continue;
    // Looked up by the exact runtime type: an unregistered subclass of a registered component is
    // left out, not copied as its base.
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
  // Second pass: walks from each component's own type up through its bases, so inherited fields
  // are copied too. The finished map in cc is what lets a reference inside the source tree become
  // one inside the copy.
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
  // A copy of a switched-off original stays off, and its Awake waits until the object is
  // activated.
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

// An immediate destroy marks the object at once, so a search by plain name or tag skips it and a
// repeated call returns early. A delayed one leaves it unmarked: it can still be found, and
// destroyed sooner, after which the old entry's Ref resolves to null and is dropped.
void Engine::Destroy(GameObject* object, float delay) {
  if (!object || object->destroying_) return;
  if (delay <= 0) object->destroying_ = true;
  // Requested at time 10, a delay of 2 falls due at 12; a negative delay counts as 0.
  destroys_.push_back({Ref<GameObject>(object), {}, Time::time + std::max(0.0f, delay)});
}

// The component is not marked yet, so its hooks can go on running until RunDestroys removes it.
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
  // The OnDisable calls of the active tree run before its first OnDestroy, while parents and
  // children are still linked.
  if (object.live_ && object.activeInHierarchy()) DisableTree(object, true);
  std::vector<GameObject*> all;
  SetLive(object, false, &all);
  for (GameObject* o : all) {
    o->destroying_ = true;
    for (const auto& c : o->components_) {
      StopRoutines(*c);
      CancelAllInvokes(*c);
      // A component that was never awoken gets no OnDestroy. The flag is set before the call, so
      // isActiveAndEnabled() is already false inside the hook.
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      c->destroyed_ = true;
    }
  }
  std::unique_ptr<GameObject> owned = Detach(object);
  // The hook lists may still hold Refs to these components; they resolve to null until compaction
  // drops them.
  compactNeeded_ = true;
  owned.reset();
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  // Reached for the root of a detached tree, which is in no list: its holder keeps ownership and
  // DestroyTree frees nothing.
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  owned->parent_ = nullptr;
  owned->RefreshHierarchy();
  return owned;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  // For "Level/Door/Key" the slash is at 5: active roots named "Level" are tried in order and
  // "Door/Key" is looked up below each.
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
  // Pushed in reverse so that they pop in order, giving a depth-first walk with each parent ahead
  // of its children.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    // Dropping a switched-off object drops its whole subtree, so testing each object's own switch
    // is enough.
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
  // Gathered first because DestroyImmediate erases from roots_.
  std::vector<GameObject*> doomed;
  for (const auto& r : roots_)
    if (!r->persistent_) doomed.push_back(r.get());
  for (GameObject* o : doomed) DestroyImmediate(o);
  // Destroys still queued for the old scene's objects have nothing left to do.
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object && !d.component; });
}

// Switched-off objects count as well.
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
}  // namespace fr
