/*
 * Forwards the static physics calls to the world of the current engine, which is looked up again
 * on each call, so no pointer to it is kept here. With no engine, queries find nothing, getters
 * answer false or zero, and setters do nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace fr {

namespace {
PhysicsWorld* World() {
  Engine* e = Engine::Current();
  return e ? &PhysicsWorld::Of(*e) : nullptr;
}
}  // namespace

// On a miss `hit` keeps what it held before, so read it only after a true result.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask) {
  PhysicsWorld* w = World();
  return w && w->Raycast(origin, direction, maxDistance, &hit, layerMask);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask) {
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask) {
  // The null hit asks for yes or no only; the ray itself is cast the same way.
  PhysicsWorld* w = World();
  return w && w->Raycast(origin, direction, maxDistance, nullptr, layerMask);
}

void Physics::Raycasts(std::span<RaycastRequest> rays) {
  if (PhysicsWorld* w = World()) {
    w->Raycasts(rays);
    return;
  }
  // Requests may be reused, so an old hit must not pass for a new one.
  for (RaycastRequest& r : rays) r.hit = false;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, int layerMask) {
  PhysicsWorld* w = World();
  return w ? w->OverlapSphere(centre, radius, layerMask) : std::vector<Collider*>{};
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (PhysicsWorld* w = World()) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  PhysicsWorld* w = World();
  return w && w->IsIgnoring(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* w = World()) w->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* w = World();
  // The world answers the opposite question, hence the negation; with no world the pair counts as
  // not ignored.
  return w && !w->LayersCollide(layerA, layerB);
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = World();
  return w ? w->gravity() : Vec3(0);
}

void Physics::SetGravity(const Vec3& g) {
  if (PhysicsWorld* w = World()) w->SetGravity(g);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = World()) w->SyncTransforms();
}

}  // namespace fr
