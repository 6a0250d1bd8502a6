/*
 * Builds and tears down an object's components and children and keeps its cached active flag in
 * step with its ancestors. An object owns both through unique_ptr, with the transform as the first
 * component, while parent pointers are plain links upward. Only a live object tells the current
 * Engine about switches and added components, so one still being built changes silently.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

GameObject::GameObject(std::string n) : name(std::move(n)) {
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  t->isTransform_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::RefreshHierarchy() {
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  for (const auto& c : children_) c->RefreshHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent the switch changes activeSelf_ but not the effective state, so the
  // engine is not told.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  RefreshHierarchy();
  if (!live_ || !parentActive) return;
  Engine* e = Engine::Current();
  if (!e) return;
  if (active)
    e->OnActivated(*this);
  else
    e->OnDeactivated(*this);
}

void GameObject::DontDestroyOnLoad() {
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (live_)
    if (Engine* e = Engine::Current()) e->OnComponentAdded(*c);
  return c;
}

Component* GameObject::FindComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->TypeName() == typeName) return c.get();
  // A registered base type name matches its derived types too.
  if (const TypeInfo* wanted = TypeRegistry::Find(typeName)) {
    // The exact-name pass above wins over a derived type, even one added earlier. Here t climbs
    // from the component's registered type through its bases until it meets the wanted one.
    for (const auto& c : components_)
      for (const TypeInfo* t = TypeRegistry::Find(std::type_index(typeid(*c))); t; t = t->base)
        if (t == wanted) return c.get();
  }
  return nullptr;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

bool GameObject::SendMessage(std::string_view op, const OpArg& arg) {
  bool any = false;
  // Copy the handles first: an operation may add or remove components.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_) targets.emplace_back(c.get());
  // Each handle is resolved just before its call, which skips components that are gone by then.
  // CallOperation stands left of the || so that an earlier success doesn't keep later components
  // from being called.
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->HasOperation(op)) any = c->CallOperation(op, arg) || any;
  return any;
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace fr
