/*
 * Describes the sphere in local units, without applying the object's scale.
 */
#include "platform/physics/SphereCollider.h"

namespace fr {

Collider::Shape SphereCollider::LocalShape() const {
  Shape s;
  s.kind = Shape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace fr
