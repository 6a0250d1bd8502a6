/*
 * Links a component to its owner and the engine: timers and coroutines are handed on to the
 * engine, and operations are looked up by name in the type registry. transform() and CompareTag()
 * use owner_ without a check, so they need a component already attached to an object.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on || isTransform_) return;
  enabled_ = on;
  // The flag is stored in either case; the engine is told only for a live, active owner, so
  // setting it on a detached tree runs no hooks.
  if (!owner_ || !owner_->IsLive() || !owner_->activeInHierarchy()) return;
  if (Engine* e = Engine::Current()) {
    if (on)
      e->OnComponentEnabled(*this);
    else
      e->OnComponentDisabled(*this);
  }
}

// Reached when a class does not override the hook, and also when its override calls the base;
// either way the bit is set. The two hooks below work alike.
void Component::FixedUpdate() { emptyHooks_ |= kEmptyFixedUpdate; }
void Component::Update() { emptyHooks_ |= kEmptyUpdate; }
void Component::LateUpdate() { emptyHooks_ |= kEmptyLateUpdate; }

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::Invoke(std::string_view name, float delay) { Engine::Get().Invoke(*this, name, delay, 0); }
void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  // A rate of 0 or below is passed as 0, the same as a single Invoke.
  Engine::Get().Invoke(*this, name, delay, rate > 0 ? rate : 0);
}
void Component::CancelInvoke(std::string_view name) { Engine::Get().CancelInvoke(*this, name); }
void Component::CancelInvoke() { Engine::Get().CancelAllInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Get().IsInvoking(*this, name); }

RoutineId Component::StartCoroutine(Routine routine) { return Engine::Get().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { Engine::Get().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(*this); }

namespace {
const OperationFn* FindOp(const Component& c, std::string_view name) {
  // Starts at the object's real type and climbs to the bases, so a derived operation hides a base
  // one of the same name.
  for (const TypeInfo* t = TypeRegistry::Find(std::type_index(typeid(c))); t; t = t->base)
    if (const OperationFn* op = t->FindOperation(name)) return op;
  return nullptr;
}
}  // namespace

bool Component::CallOperation(std::string_view name, const OpArg& arg) {
  if (const OperationFn* op = FindOp(*this, name)) {
    (*op)(*this, arg);
    return true;
  }
  return false;
}

bool Component::HasOperation(std::string_view name) const { return FindOp(*this, name) != nullptr; }

std::string Component::TypeName() const {
  if (const TypeInfo* t = TypeRegistry::Find(std::type_index(typeid(*this)))) return t->name;
  if (isTransform_) return "Transform";
  return typeid(*this).name();
}

}  // namespace fr
