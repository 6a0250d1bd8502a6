/*
 * Ties a collider's life to the physics world and computes its scaled shape and world box.
 * Enabling registers it, creating no entry without a running engine; disabling unregisters it, and
 * destruction makes the world forget it. bounds() takes the subclass's LocalShape, scales it and
 * projects it on the world axes.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace fr {

namespace {
constexpr float kMinDimension = 1e-4f;

PhysicsWorld* CurrentWorld() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider::Shape Collider::Shape::Scaled(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  Shape out = *this;
  switch (kind) {
    case Kind::Box:
      out.size = glm::max(glm::abs(size) * s, Vec3(kMinDimension));
      break;
    case Kind::Sphere:
      out.radius = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), kMinDimension);
      break;
    case Kind::Capsule: {
      const int a = std::clamp(direction, 0, 2);
      // The two axes across the capsule: for axis 1 these are z and x. Scale (2, 3, 1) turns
      // radius 0.5 and height 2 into 1 and 6.
      const float cross = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      out.direction = a;
      out.radius = std::max(std::abs(radius) * cross, kMinDimension);
      out.height = std::max(std::abs(height) * s[a], 2 * out.radius);
      break;
    }
  }
  return out;
}

Collider::~Collider() {
  // Normally OnDisable has taken the collider out already; this covers removal without it.
  if (world_ && unit_ >= 0) world_->Unregister(*this);
}

void Collider::OnEnable() {
  if (Engine* e = Engine::Current()) PhysicsWorld::Of(*e).Register(*this);
}

void Collider::OnDisable() {
  // A registered collider leaves the world that holds it, which need not be the current engine's.
  if (PhysicsWorld* w = unit_ >= 0 ? world_ : CurrentWorld()) w->Unregister(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* w = CurrentWorld()) w->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Mat4 m = transform().LocalToWorldMatrix();
  const Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
  const Shape local = LocalShape();
  const Shape s = local.Scaled(scale);
  // Unit axes of the object in the world.
  Vec3 axis[3];
  // An axis scaled to zero has no direction, so it becomes a zero vector instead of a division by
  // zero.
  for (int i = 0; i < 3; ++i) axis[i] = scale[i] > 0 ? Vec3(m[i]) / scale[i] : Vec3(0);
  Bounds b;
  b.center = Vec3(m * Vec4(local.center, 1.0f));
  Vec3 half(0);
  switch (s.kind) {
    case Shape::Kind::Box:
      // Sums each half edge's reach along the world axes: a 2 x 2 x 2 box turned 45 degrees about
      // y reaches about 1.414 in x.
      for (int i = 0; i < 3; ++i) half += glm::abs(axis[i]) * (s.size[i] * 0.5f);
      break;
    case Shape::Kind::Sphere:
      half = Vec3(s.radius);
      break;
    case Shape::Kind::Capsule:
      // The core segment's reach plus the radius all round; Scaled keeps the height at two radii
      // or more, so the segment is not negative.
      half = glm::abs(axis[s.direction]) * (s.height * 0.5f - s.radius) + Vec3(s.radius);
      break;
  }
  b.size = half * 2.0f;
  return b;
}

}  // namespace fr
