/*
 * Describes the box before scaling; Collider::bounds() applies the object's scale.
 */
#include "platform/physics/BoxCollider.h"

namespace fr {

Collider::Shape BoxCollider::LocalShape() const {
  Shape s;
  s.kind = Shape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace fr
