#pragma once
#include "platform/physics/Collider.h"

namespace fr {

/// A ball of `radius` around `center`; the largest axis of the object's scale scales it.
class SphereCollider final : public Collider {
 public:
  /// Units; 0.5 by default.
  float radius = 0.5f;

  Shape LocalShape() const override;
};

}  // namespace fr
