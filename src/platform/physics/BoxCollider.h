#pragma once
#include "platform/physics/Collider.h"

namespace fr {

/// A box of `size` edge lengths around `center`, turned and scaled with its object.
class BoxCollider final : public Collider {
 public:
  /// Edge lengths in the object's own units; 1 × 1 × 1 by default.
  Vec3 size{1, 1, 1};

  Shape LocalShape() const override;
};

}  // namespace fr
