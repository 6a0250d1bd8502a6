#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Operation.h"
#include "platform/core/Ref.h"

namespace fr {

class Component;
class Transform;
class Engine;

/// A named thing in a scene: a tag, a layer (0..31), its own active flag, a transform, its
/// components and its children. Active in the hierarchy only when it and every parent are.
/// Created through the engine (Engine::CreateObject, Instantiate, scene loads); the scene owns it.
class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  /// Kept up to date by every change of an active flag or a parent, so it is cheap to ask.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switches the object on or off. Switching off ends its (and its children's) routines and
  /// pending delayed calls and calls OnDisable; switching on calls Awake (first time) and OnEnable.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  /// True while the object belongs to a running scene (not a resource template or a copy still
  /// being built).
  bool IsLive() const { return live_; }
  /// Keeps the object (a root) across scene loads.
  void DontDestroyOnLoad();
  bool persistent() const { return persistent_; }
  /// True once Destroy has taken effect or has been requested for the end of this frame.
  bool IsDestroying() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First match on this object or below it, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (includeInactive || child->activeSelf())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponentInChildren(
        [&](Component& c) {
          if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        },
        includeInactive);
    return out;
  }
  /// Calls `fn(Component&)` for each component on this object and below it, in the order the
  /// searches above meet them (an object's components, then its children in turn), skipping
  /// switched-off objects unless `includeInactive`.
  template <class Fn>
  void ForEachComponentInChildren(Fn&& fn, bool includeInactive = false) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_) fn(*c);
    for (const auto& child : children_) child->ForEachComponentInChildren(fn, includeInactive);
  }
  /// First match on this object or above it.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* FindComponent(std::string_view typeName) const;

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Slash-separated names from the root, e.g. "Level/Course/Finish".
  std::string Path() const;

  /// Calls operation `name` on every component of this object that has it; true if any did.
  bool SendMessage(std::string_view name, const OpArg& arg = {});

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  /// Recomputes the cached hierarchy flag of this object and everything below it.
  void RefreshHierarchy();

  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;
  bool persistent_ = false;
  bool destroying_ = false;
};

/// Switches the object a handle names on or off; nothing when it is gone. Pages use it for
/// the panels, buttons and labels their content may or may not hold.
void SetActive(const Ref<GameObject>& object, bool active);

}  // namespace fr

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
