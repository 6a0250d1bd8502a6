/*
 * Describes the physics components to the type registry field by field: the rigid body, then the
 * collider base, then the three shapes, which add their own sizes on top of it.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace fr {

void RegisterPhysicsTypes() {
  // Set once and never cleared, so a second call returns before it can register a type twice.
  static bool done = false;
  if (done) return;
  done = true;
  Reflect<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag);
  Reflect<Collider>("Collider").Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
  // Base<Collider> ties in isTrigger and center, so the shapes list just their own fields.
  Reflect<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
  Reflect<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
  Reflect<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace fr
