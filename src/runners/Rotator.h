#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// Scenery that turns: after `beginDelay` seconds it turns about its own axes by
/// `Axis` × `rotationSpeed` × 50 degrees per second. One marked `gameDepended` never turns.
class Rotator : public Component {
 public:
  float rotationSpeed = 0;
  bool gameDepended = false;
  Vec3 Axis{0, 1, 0};
  float beginDelay = 0;  ///< seconds before it starts turning
  float delay = 0;       ///< seconds elapsed so far
  bool _enabled = false;

  void Update() override;
};

}  // namespace fr
