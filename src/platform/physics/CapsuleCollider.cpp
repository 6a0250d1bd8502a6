/*
 * Describes the capsule before scaling, with its axis held to 0..2 so it can index a vector.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace fr {

Collider::Shape CapsuleCollider::LocalShape() const {
  Shape s;
  s.kind = Shape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = std::clamp(direction, 0, 2);
  return s;
}

}  // namespace fr
