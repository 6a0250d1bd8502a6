/*
 * Routes a body's motion calls either to the physics world or to the object itself. A unit_ of
 * zero or more marks a registered body, whose velocities are read from world_; otherwise the
 * getters return the local fields. The setters and forces use whichever world World() finds and,
 * without one, fall back to local state, except that forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace fr {

namespace {
PhysicsWorld* CurrentWorld() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

// A registered body keeps to the world that holds it, whichever engine is current; the result may
// be null otherwise.
PhysicsWorld* Rigidbody::World() const { return unit_ >= 0 ? world_ : CurrentWorld(); }

Rigidbody::~Rigidbody() {
  if (world_ && unit_ >= 0) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  if (Engine* e = Engine::Current()) PhysicsWorld::Of(*e).Register(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = World()) w->Unregister(*this);
}

Vec3 Rigidbody::velocity() const { return unit_ >= 0 ? world_->Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
  if (PhysicsWorld* world = World())
    world->SetVelocity(*this, v);
  else
    velocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const { return unit_ >= 0 ? world_->AngularVelocity(*this) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (PhysicsWorld* world = World())
    world->SetAngularVelocity(*this, w);
  else
    angularVelocity_ = w;
}

Vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::MovePosition(const Vec3& p) {
  if (PhysicsWorld* world = World())
    world->MovePosition(*this, p);
  else
    transform().SetPosition(p);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (PhysicsWorld* world = World()) world->AddForce(*this, force, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vec3 pos = position();
  const float distance = glm::length(pos - centre);
  if (radius > 0 && distance >= radius) return;
  // Falloff uses the true centre: force 100, radius 10 and distance 4 give 60.
  const float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
  Vec3 dir = pos - (centre - Vec3(0, upwardsModifier, 0));
  const float len = glm::length(dir);
  // A body exactly at the lowered centre has no direction, so it is pushed straight up.
  dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
  AddForce(dir * strength, mode);
}

}  // namespace fr
