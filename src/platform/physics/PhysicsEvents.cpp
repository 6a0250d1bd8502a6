// Delivery of a step's trigger entries and exits and new solid contacts to the components of
// both sides (and of a body's object when the collider sits below it), from the list the step
// collected in PhysicsStep.cpp.
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"

namespace fr {

/// The objects told about a collider's contacts: its own, and its body's when that differs.
std::vector<Ref<GameObject>> PhysicsWorld::Impl::ReceiversOf(const Collider& c) const {
  std::vector<Ref<GameObject>> out{Ref<GameObject>(&c.gameObject())};
  if (const Unit* u = UnitAt(c.unit_))
    if (Rigidbody* rb = Resolve<Rigidbody>(u->rigidbody); rb && &rb->gameObject() != &c.gameObject())
      out.emplace_back(&rb->gameObject());
  return out;
}

template <class Fn>
void PhysicsWorld::Impl::SendTo(const std::vector<Ref<GameObject>>& receivers, Fn&& call) {
  for (const auto& r : receivers) {
    GameObject* o = r.Get();
    if (!o || !o->activeInHierarchy()) continue;
    std::vector<Ref<Component>> comps;
    comps.reserve(o->components().size());
    for (const auto& c : o->components()) comps.emplace_back(c.get());
    for (auto& cr : comps)
      if (Component* c = cr.Get()) call(*c);
  }
}

Collision PhysicsWorld::Impl::CollisionWith(const Collider& other, const Touch& t, bool otherIsB) const {
  Collision col;
  col.collider = const_cast<Collider*>(&other);
  if (const Unit* u = UnitAt(other.unit_); u && u->kind == UnitKind::Body)
    col.rigidbody = Resolve<Rigidbody>(u->rigidbody);
  col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other.gameObject();
  col.point = t.point;
  col.normal = otherIsB ? t.normal : -t.normal;
  col.relativeVelocity = otherIsB ? t.relativeVelocity : -t.relativeVelocity;
  return col;
}

/// Delivers the step's events. Handlers may switch objects off or destroy them, so every
/// event checks that both colliders are still in the world before it is sent.
void PhysicsWorld::Impl::Deliver() {
  std::vector<Event> batch;
  batch.swap(events);
  for (const Event& e : batch) {
    Ref<Collider> refA(Resolve<Collider>(e.touch.a)), refB(Resolve<Collider>(e.touch.b));
    Collider* a = refA.Get();
    Collider* b = refB.Get();
    if (!a || !b || !a->IsInWorld() || !b->IsInWorld()) continue;
    const auto toA = ReceiversOf(*a);
    const auto toB = ReceiversOf(*b);
    switch (e.kind) {
      case EventKind::TriggerEnter:
      case EventKind::TriggerExit: {
        const bool enter = e.kind == EventKind::TriggerEnter;
        const auto send = [enter](const std::vector<Ref<GameObject>>& to, const Ref<Collider>& other) {
          SendTo(to, [&](Component& c) {
            if (Collider* o = other.Get()) enter ? c.OnTriggerEnter(*o) : c.OnTriggerExit(*o);
          });
        };
        send(toA, refB);
        if (refA && refB) send(toB, refA);
        break;
      }
      case EventKind::CollisionEnter: {
        Collision forA = CollisionWith(*b, e.touch, true);
        Collision forB = CollisionWith(*a, e.touch, false);
        SendTo(toA, [&](Component& c) {
          if (refB) c.OnCollisionEnter(forA);
        });
        if (refA && refB)
          SendTo(toB, [&](Component& c) {
            if (refA) c.OnCollisionEnter(forB);
          });
        break;
      }
    }
  }
}

}  // namespace fr
