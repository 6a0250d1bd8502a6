#pragma once
#include "platform/physics/Collider.h"

namespace fr {

/// A capsule around `center` along one local axis: `height` end to end including the two
/// half-ball caps of `radius`. The runners' bodies are capsules (radius about 0.25, height 1).
class CapsuleCollider final : public Collider {
 public:
  /// Units; 0.5 by default.
  float radius = 0.5f;
  /// Units, end to end; never less than twice the radius in effect. 2 by default.
  float height = 2;
  /// Axis: 0 = x, 1 = y (default), 2 = z.
  int direction = 1;

  Shape LocalShape() const override;
};

}  // namespace fr
