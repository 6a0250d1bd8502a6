#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operation.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace fr {

/// The one engine context: owns the running objects, drives the frame, the clocks, delayed
/// calls, routines and deferred destroys, and holds the engine systems (physics, tweens, ...).
/// Exactly one exists at a time; Engine::Get() reaches it.
struct CloneContext;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* Current();

  // --- objects -------------------------------------------------------------------------
  /// A new active object in the running scene (under `parent` when given).
  GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
  /// A detached object: not in the scene, no lifecycle until Adopt (resource templates, copies
  /// being built).
  std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");
  /// Puts a detached tree into the running scene under `parent` (or as a root) and wakes it.
  GameObject* Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
  /// Hangs a detached `child` under `parent`: detached to detached while building, or into the
  /// running scene (like Adopt) when the parent is live.
  GameObject* AttachDetached(GameObject& parent, std::unique_ptr<GameObject> child);
  /// Copies a tree (template or live object): every component through the type registry,
  /// references inside the tree pointing at the copy. The copy joins the scene under `parent`.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  /// A detached copy of a tree (not in the scene), for loaders that build before they adopt.
  std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
  /// Destroys an object (and its children) at the end of this frame, or after `delay` seconds.
  void Destroy(GameObject* object, float delay = 0);
  /// Removes a component at the end of this frame.
  void Destroy(Component* component);
  /// Destroys at once (scene unloads, tests). Not for use while the object's own code runs.
  void DestroyImmediate(GameObject* object);

  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  /// First active object named `name` (or matching a slash path from a root).
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
      auto part = r->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }
  /// Destroys every root not marked persistent (the first half of a scene load).
  void DestroyNonPersistent();
  /// Number of live game objects in the running scene.
  int ObjectCount() const;

  // --- frame ---------------------------------------------------------------------------
  /// Runs one frame that took `realSeconds` of wall time.
  void Frame(float realSeconds);
  /// Runs `count` frames of `realSeconds` each (headless runs: 1/60 s).
  void RunFrames(int count, float realSeconds = 1.0f / 60.0f);
  /// Runs frames until `seconds` of scaled game time have passed (or `maxFrames`).
  void RunSeconds(float seconds, float realSeconds = 1.0f / 60.0f, int maxFrames = 1000000);
  /// Runs `fn` after this frame's destroys (scene loads use it).
  void AtFrameEnd(std::function<void()> fn);

  // --- systems -------------------------------------------------------------------------
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    const size_t slot = SystemSlot<T>();
    if (slot >= systemIndex_.size()) systemIndex_.resize(slot + 1, nullptr);
    systemIndex_[slot] = raw;
    systems_.push_back(std::move(system));
    return raw;
  }
  /// The system added as type T, or null. Asked many times a step (every ray asks for the
  /// physics world), so it is an index into a table, not a search by type name.
  template <class T>
  T* GetSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < systemIndex_.size() ? static_cast<T*>(systemIndex_[slot]) : nullptr;
  }

  /// Whether this engine's frames are drawn: a renderer is installed (Renderer::Install says
  /// so). Work whose only reader is the picture (hand trails' points, particles' motion) is
  /// skipped while it is false, so a headless run does not pay for it.
  void SetFramesDrawn(bool on) { framesDrawn_ = on; }
  bool framesDrawn() const { return framesDrawn_; }

  // --- delayed calls and routines (Component forwards here) ---------------------------
  void Invoke(Component& target, std::string_view name, float delay, float repeat, bool unscaled = false);
  void CancelInvoke(const Component& target, std::string_view name);
  void CancelAllInvokes(const Component& target);
  bool IsInvoking(const Component& target, std::string_view name) const;
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  int RoutineCount() const;

  // --- lifecycle plumbing (GameObject and Component call these) -----------------------
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void OnComponentEnabled(Component& c);
  void OnComponentDisabled(Component& c);
  void OnComponentAdded(Component& c);

 private:
  friend class Transform;
  struct Invocation;
  struct RoutineState;

  void FlushStarts();
  void PhysicsStep();
  void RunDueInvokes();
  void RunDueRoutines(bool fixedStep);
  bool ResumeRoutine(RoutineState& r);  // false when it finished
  void RunDestroys();
  void WakeTree(GameObject& object);
  void DisableTree(GameObject& object, bool stopWork);
  void DestroyTree(GameObject& object);
  void CompactBehaviours();
  /// Calls `hook` on the components of `list` listed when the pass began that are enabled,
  /// started and active; one found to leave the hook empty is dropped from `list` at the frame's end.
  void CallHook(std::vector<Ref<Component>>& list, uint8_t emptyBit, void (Component::*hook)());
  std::unique_ptr<GameObject> Detach(GameObject& object);
  static std::unique_ptr<GameObject> CloneShape(const GameObject& src, CloneContext& cc,
                                                std::vector<std::pair<const Component*, Component*>>& pairs);
  GameObject* FinishClone(const GameObject& original, GameObject* parent, const Vec3* position, const Quat* rotation);

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemIndex_;  // by SystemSlot of the type each was added as
  /// A number of its own for each system type, handed out the first time the type is named.
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = nextSystemSlot_++;
    return slot;
  }
  static inline size_t nextSystemSlot_ = 0;
  // Enabled components of active objects, in wake order, one list per hook: a component whose
  // type leaves a hook empty leaves that hook's list once the engine has seen it so.
  std::vector<Ref<Component>> fixedUpdates_;
  std::vector<Ref<Component>> updates_;
  std::vector<Ref<Component>> lateUpdates_;
  std::vector<bool> listed_;  // by handle index: kept already by the compaction under way
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<std::unique_ptr<Invocation>> invokes_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    float due;
  };
  std::vector<PendingDestroy> destroys_;
  std::vector<std::function<void()>> frameEnd_;
  RoutineId nextRoutineId_ = 1;
  float physicsAccumulator_ = 0;
  bool compactNeeded_ = false;
  bool framesDrawn_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace fr
