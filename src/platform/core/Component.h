#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Operation.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace fr {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// A piece of behaviour attached to a game object. The engine calls the lifecycle hooks:
/// Awake when the object is first active, OnEnable, Start once before the first step or frame,
/// FixedUpdate per physics step, Update per frame, LateUpdate, OnDisable, OnDestroy, and the
/// trigger and collision hooks of the physics world.
class Component : public Object {
 public:
  /// Bits of the hooks the engine calls on every step or frame.
  enum EmptyHook : uint8_t { kEmptyFixedUpdate = 1, kEmptyUpdate = 2, kEmptyLateUpdate = 4 };

  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Switches the component on or off (OnEnable / OnDisable when its object is active).
  void SetEnabled(bool on);
  /// True when enabled and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  bool CompareTag(std::string_view tag) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The three per-step and per-frame hooks do nothing here; a component whose type leaves one
  // of them alone is marked on the first call and the engine stops calling it.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}

  /// Calls operation `name` on this component after `delay` seconds of scaled time.
  void Invoke(std::string_view name, float delay);
  /// Calls `name` after `delay`, then every `rate` seconds.
  void InvokeRepeating(std::string_view name, float delay, float rate);
  /// Drops the pending calls of `name` on this component.
  void CancelInvoke(std::string_view name);
  /// Drops every pending call on this component.
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  /// Returns 0 (and does not run it) when the object is not active.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  /// Calls the operation `name` (registered with the type registry, or answered by an override).
  /// Returns false when this component has no such operation.
  virtual bool CallOperation(std::string_view name, const OpArg& arg = {});
  /// True when CallOperation(name) would find something.
  virtual bool HasOperation(std::string_view name) const;
  /// Registered type name, or the C++ name when the type is not registered.
  std::string TypeName() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool isTransform_ = false;
  uint8_t emptyHooks_ = 0;  // EmptyHook bits: hooks this component's type does not override
};

}  // namespace fr

#include "platform/core/GameObject.h"

namespace fr {
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->IsLive() && owner_->activeInHierarchy();
}
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace fr
